// touches: a Qt input plugin that touches a built program's controls, for whole
// runs of the programs. Qt loads it into the program at start
// (QT_QPA_GENERIC_PLUGINS=touches:SCRIPT, with the plugin's folder in
// QT_PLUGIN_PATH); it follows the script, one touch a line:
//   NAME INDEX     waits until the control is shown, then clicks its middle
//   ? NAME INDEX   clicks it if it is shown now, else goes on
//   close NAME     waits until the window is shown, then closes it as its title
//                  bar's close button does
//   top NAME INDEX waits until the control is shown, then clicks its middle if
//                  it lies on top there in its window, as a finger finds it; a
//                  control that another covers there ends the program at once
//                  with status 3, saying which covers it
//   hold NAME INDEX waits until the control is shown, then presses its middle
//                  and lets go 1.5 s later by the touch's time stamps (no real
//                  wait: a finger held on it)
//   row NAME TEXT  waits until the list NAME shows a row TEXT, then clicks it
// INDEX -1 names a control without an index. On a stacked keypad (copies at
// INDEX + 100 * n) the topmost shown copy is touched, as a finger finds it.
// Each step waiting for its control says so once on standard error. The number
// of steps gone through is kept in SCRIPT.done, written as each step is taken
// (before its touch, which may end the program): a run that ended with a step
// still waiting for its control shows it there.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

struct Touch {
    QString name;
    int index = -1;
    bool optional = false;
    bool close = false;
    bool on_top = false;
    bool held = false;
    QString row;  // the text of a list's row
};

QList<Touch> read_script(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "touches: no script %s\n", qPrintable(path));
        return {};
    }
    QList<Touch> touches;
    while (!f.atEnd()) {
        QStringList words = QString::fromUtf8(f.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Touch t;
        if (!words.isEmpty() && words.first() == QLatin1String("?")) {
            t.optional = true;
            words.removeFirst();
        } else if (!words.isEmpty() && words.first() == QLatin1String("close")) {
            t.close = true;
            words.removeFirst();
        } else if (!words.isEmpty() && words.first() == QLatin1String("top")) {
            t.on_top = true;
            words.removeFirst();
        } else if (!words.isEmpty() && words.first() == QLatin1String("hold")) {
            t.held = true;
            words.removeFirst();
        } else if (!words.isEmpty() && words.first() == QLatin1String("row") && words.size() > 2) {
            words.removeFirst();
            t.row = words.mid(1).join(QLatin1Char(' ')).trimmed();
        }
        if (words.isEmpty())
            continue;
        t.name = words.value(0).trimmed();
        t.index = t.row.isEmpty() ? words.value(1, QStringLiteral("-1")).trimmed().toInt() : -1;
        touches << t;
    }
    return touches;
}

int index_of(const QWidget* w)
{
    const QVariant v = w->property("index");
    return v.isValid() ? v.toInt() : -1;
}

// The shown control of a touch: the topmost copy of a stacked key.
QWidget* shown_control(const Touch& t)
{
    QWidget* found = nullptr;
    int found_copy = -1;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all) {
        if (w->objectName() != t.name || !w->isVisible())
            continue;
        // A list's row: the list once it shows the row.
        if (!t.row.isEmpty()) {
            auto* list = qobject_cast<QListWidget*>(w);
            if (!list || list->findItems(t.row, Qt::MatchExactly).isEmpty())
                continue;
        }
        const int index = index_of(w);
        const int copy = t.index < 0 ? (index == -1 ? 0 : -1)
                                     : (index >= t.index && (index - t.index) % 100 == 0 ? (index - t.index) / 100 : -1);
        if (copy > found_copy) {
            found = w;
            found_copy = copy;
        }
    }
    return found;
}

// The control of its window that lies over a control's middle, if another does.
QWidget* covering(QWidget* w)
{
    QWidget* window = w->window();
    QWidget* top = window->childAt(w->mapTo(window, w->rect().center()));
    return top && top != w && !w->isAncestorOf(top) ? top : nullptr;
}

class Touches final : public QObject {
public:
    explicit Touches(const QString& script) : touches_(read_script(script)), done_(script + QStringLiteral(".done"))
    {
        write_done();
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &Touches::step);
        timer_.start();
    }

private:
    void step()
    {
        if (busy_)
            return;
        if (next_ >= touches_.size()) {
            timer_.stop();
            return;
        }
        const Touch& t = touches_[next_];
        QWidget* w = shown_control(t);
        if (!w && !t.optional) {
            if (!said_waiting_) {
                std::fprintf(stderr, "touches: waiting for %s %d\n", qPrintable(t.name), t.index);
                said_waiting_ = true;
            }
            return;
        }
        ++next_;
        said_waiting_ = false;
        write_done();
        if (!w)
            return;
        if (QWidget* over = t.on_top ? covering(w) : nullptr) {
            std::fprintf(stderr, "touches: %s %d lies under %s %d\n", qPrintable(t.name), t.index,
                         qPrintable(over->objectName()), index_of(over));
            std::fflush(stderr);
            std::_Exit(3);
        }
        // A touch's handler may wait for more events, this timer's among them.
        busy_ = true;
        if (t.close) {
            w->close();
        } else if (t.held) {
            QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center(), 1500);
        } else if (!t.row.isEmpty()) {
            auto* list = static_cast<QListWidget*>(w);
            const QList<QListWidgetItem*> rows = list->findItems(t.row, Qt::MatchExactly);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(rows.first()).center());
        } else {
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        }
        busy_ = false;
    }

    void write_done()
    {
        QFile f(done_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(next_));
    }

    QList<Touch> touches_;
    QString done_;
    qsizetype next_ = 0;
    bool busy_ = false;
    bool said_waiting_ = false;
    QTimer timer_;
};

}  // namespace

class TouchesPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "touches.json")
public:
    QObject* create(const QString& key, const QString& parameters) override
    {
        if (key.compare(QLatin1String("touches"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Touches(parameters);
    }
};

#include "touches.moc"
