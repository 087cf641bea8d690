#include "common/ui/built_later.h"

#include "common/ui/kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

struct Waiting {
    QString name;
    QPointer<QWidget> form;
    std::function<void()> build;
    bool step = false;  // a step (do_later), with no form of its own
};

// In the order the windows were named.
std::vector<Waiting>& waiting()
{
    static std::vector<Waiting> builders;
    return builders;
}

// The builder running now and the empty form it may take.
struct Running {
    QString name;
    QPointer<QWidget> form;
};
Running g_running;
int g_builds_running = 0;

// A window whose empty form is gone before its builder ran is not built: whoever
// destroyed the form has done with the window.
void drop_gone()
{
    std::vector<Waiting>& all = waiting();
    std::erase_if(all, [](const Waiting& w) { return !w.step && !w.form; });
}

void run(std::vector<Waiting>::iterator it)
{
    Waiting w = std::move(*it);
    waiting().erase(it);
    if (!w.step && !w.form)
        return;
    const Running outer = g_running;
    g_running = {w.name, w.form};
    ++g_builds_running;
    w.build();
    --g_builds_running;
    g_running = outer;
}

// Sees the first paint of the window shown first and then lets the waiting
// builders run as the next turn of the event loop.
class AfterPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { build_waiting(); });
            deleteLater();
        }
        return false;
    }
};

bool is_user_input(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// While builders wait: the user's input builds every waiting window before it
// is delivered, so that the window a key or touch needs is there.
class BeforeInput final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (is_user_input(event))
            build_waiting();
        return false;
    }
};

QPointer<BeforeInput> g_before_input;

void watch_input(bool on)
{
    if (on && !g_before_input && qApp) {
        g_before_input = new BeforeInput(qApp);
        qApp->installEventFilter(g_before_input);
    } else if (!on && g_before_input) {
        g_before_input->deleteLater();
        qApp->removeEventFilter(g_before_input);
        g_before_input = nullptr;
    }
}

}  // namespace

void build_later(const QString& name, std::function<void()> build, QWidget* place)
{
    QWidget* form = make_form(name, QString(), QRect());
    if (place) {
        form->setParent(place, Qt::WindowFlags());
        form->hide();
    }
    waiting().push_back({name, form, std::move(build)});
    watch_input(true);
}

void do_later(std::function<void()> step)
{
    if (!builds_waiting()) {
        step();
        return;
    }
    waiting().push_back({QString(), nullptr, std::move(step), true});
}

bool builds_waiting()
{
    drop_gone();
    return !waiting().empty();
}

void build_waiting()
{
    drop_gone();
    while (!waiting().empty())
        run(waiting().begin());
    watch_input(false);
}

void build_waiting_after_paint(QWidget* shown)
{
    if (!shown || !builds_waiting())
        return;
    shown->installEventFilter(new AfterPaint(shown));
}

namespace detail {

bool building()
{
    return g_builds_running > 0;
}

void build_if_waiting(const QString& name)
{
    std::vector<Waiting>& all = waiting();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!it->step && it->name == name) {
            run(it);
            return;
        }
    }
}

bool is_waiting(const QString& name)
{
    const std::vector<Waiting>& all = waiting();
    return std::any_of(all.begin(), all.end(), [&](const Waiting& w) { return w.name == name && w.form; });
}

QWidget* take_waiting_form(const QString& name)
{
    if (g_running.form && g_running.name == name) {
        QWidget* form = g_running.form;
        g_running.form = nullptr;  // taken once; a second form of the name is made anew
        return form;
    }
    // A window made again while its first build still waits: that build comes first.
    build_if_waiting(name);
    return nullptr;
}

}  // namespace detail

}  // namespace ui
