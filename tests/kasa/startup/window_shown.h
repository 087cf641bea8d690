// The moment a start-up benchmark measures to: the window is shown and exposed
// and its first paint is done. The program then says so on its standard output
// ("shown") and ends at once, without tearing down its windows. The first paint
// is done when the window has had its paint event and the event loop has gone on
// to anything else (work queued after the paint is not start-up).
#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace window_shown_detail {

inline void say_shown()
{
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

// Notes the window's paint and says "shown" before the first other event after it.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QWidget* window) : window_(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest
            || event->type() == QEvent::UpdateLater;
        if (paint && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == window_)
            painted = true;
        else if (painted && !paint)
            say_shown();
        return false;
    }

private:
    const QWidget* window_;
};

}  // namespace window_shown_detail

inline int report_when_shown(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    window_shown_detail::FirstPaint first_paint(window);
    QCoreApplication::instance()->installEventFilter(&first_paint);
    for (int turn = 0; window && turn < 100000; ++turn) {
        const QWindow* handle = window->windowHandle();
        if (widget->isVisible() && handle && handle->isExposed() && first_paint.painted)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!window || !widget->isVisible())
        return 1;
    window_shown_detail::say_shown();
    return 0;
}
