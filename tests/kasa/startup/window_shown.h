// The moment a start-up benchmark measures to: the window is shown and exposed
// and its first paint is done. The program then says so on its standard output
// ("shown") and ends at once, without tearing down its windows.
#pragma once
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

inline int report_when_shown(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    for (int turn = 0; window && turn < 100000; ++turn) {
        const QWindow* handle = window->windowHandle();
        if (widget->isVisible() && handle && handle->isExposed())
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The first paint.
    QCoreApplication::processEvents();
    if (!window || !widget->isVisible())
        return 1;
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}
