// A bare Qt Widgets program that opens one window of the till's size: what the
// till's start-up is measured against (bench_startup starts it).
#include "tests/kasa/startup/window_shown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    return report_when_shown(&window);
}
