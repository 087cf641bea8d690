/*
 * Finds controls by name and index through ui::find, sends them mouse events with QTest, then runs
 * the pending events so that a test reads the result of its own click. Finger works one level
 * lower: it hands Qt time-stamped events for a whole window, on one clock that all fingers share.
 */
#include "tests/support/ui_probe.h"

#include "common/ui/kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <utility>

namespace probe {

QWidget* control(const QString& name, int index)
{
    return ui::find(name, index);
}

bool click(const QString& name, int index)
{
    QWidget* w = control(name, index);
    if (!w)
        return false;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    settle();
    return true;
}

bool press(const QString& name, int index, QPoint at)
{
    QWidget* w = control(name, index);
    if (!w)
        return false;
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    return true;
}

QString caption(const QString& name, int index)
{
    return ui::caption(control(name, index));
}

bool visible(const QString& name, int index)
{
    // A missing control and a hidden one both give false. isVisible also needs the control's
    // parents to be shown.
    QWidget* w = control(name, index);
    return w && w->isVisible();
}

QRect geometry(const QString& name, int index)
{
    QWidget* w = control(name, index);
    return w ? w->geometry() : QRect();
}

QString take_output_text()
{
    auto* output = ui::find_as<QPlainTextEdit>(QStringLiteral("output"));
    if (!output)
        return {};
    const QString shown = output->toPlainText();
    output->clear();
    return shown;
}

void settle()
{
    QCoreApplication::processEvents();
}

namespace {

class ShowWatch final : public QObject {
public:
    ShowWatch(QWidget* control, std::function<void(QWidget*)> seen) : QObject(control), seen_(std::move(seen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            seen_(static_cast<QWidget*>(watched));
        // False lets the event go on to the control, whose own handling of it comes after seen has
        // run.
        return false;
    }

private:
    std::function<void(QWidget*)> seen_;
};

}  // namespace

void on_show(QWidget* control, std::function<void(QWidget*)> seen)
{
    if (control)
        control->installEventFilter(new ShowWatch(control, std::move(seen)));
}

namespace {
// The window system's clock, running on through a test program's tests.
int g_finger_stamp = 1000000;
}  // namespace

void Finger::press(QWindow* window, QPoint at)
{
    // The exchange clears the flag, so it spares just one press the minute. From 1000000 the first
    // touch presses at 1060000 and lifts at 1060080; the next presses at 1120080, or at 1060080
    // when made meanwhile.
    g_finger_stamp += std::exchange(meanwhile_, false) ? 0 : 60000;
    qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(at)), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, g_finger_stamp);
}

void Finger::lift(QWindow* window, QPoint at)
{
    g_finger_stamp += 80;
    // The left button is named as the one that changed, while the buttons still held are already
    // none.
    qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(at)), QPointF(at), Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, g_finger_stamp);
}

void Finger::touch(QWindow* window, QPoint at)
{
    press(window, at);
    settle();
    lift(window, at);
    settle();
}

void Finger::next_made_meanwhile()
{
    meanwhile_ = true;
}

}  // namespace probe
