// The moment a start-up benchmark measures to: the window is shown and exposed
// and the first paint of every window on screen is done. The program then says so
// on its standard output ("shown") and ends at once, without tearing down its
// windows. A paint is done when the event loop has gone on from it to anything
// else (work queued after the paint is not start-up).
#pragma once
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace window_shown_detail {

// Notes the windows painted and says "shown" before the first other event after
// the last of the windows on screen was painted.
class FirstPaints final : public QObject {
public:
    explicit FirstPaints(const QWidget* widget) : widget_(widget) {}

    // The widget is shown and exposed and every window on screen painted.
    bool done() const
    {
        const QWidget* window = widget_->window();
        const QWindow* handle = window->windowHandle();
        if (!widget_->isVisible() || !handle || !handle->isExposed())
            return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* w : windows) {
            if (w->isVisible() && !painted_.contains(w))
                return false;
        }
        return painted_.contains(window);
    }

    static void say_shown()
    {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest
            || event->type() == QEvent::UpdateLater;
        if (paint && receiver->isWidgetType())
            painted_.insert(static_cast<QWidget*>(receiver)->window());
        else if (!paint && done())
            say_shown();
        return false;
    }

private:
    const QWidget* widget_;
    QSet<const QWidget*> painted_;
};

}  // namespace window_shown_detail

inline int report_when_shown(const QWidget* widget)
{
    if (!widget)
        return 1;
    window_shown_detail::FirstPaints paints(widget);
    QCoreApplication::instance()->installEventFilter(&paints);
    for (int turn = 0; turn < 100000 && !paints.done(); ++turn)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!paints.done())
        return 1;
    window_shown_detail::FirstPaints::say_shown();
    return 0;
}
