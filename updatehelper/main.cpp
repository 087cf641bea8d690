// The update helper Quarnel: puts akt.akt in the place of the executable it is
// given, in the current folder, and asks the user to start the program again.
#include "common/io/clock.h"
#include "common/ui/restore_runtime.h"
#include "updatehelper/helper_window.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

int main(int argc, char** argv)
{
    ui::restore_runtime_compatibility();
    QApplication app(argc, argv);
    io::set_wait_scale_from_environment();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    updatehelper::HelperWindow window;
    if (!window.start(arguments.join(QLatin1Char(' ')), own, QDir::currentPath()))
        return 0;
    // The message loop: until the helper's window is closed.
    const auto open = [] {
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                return true;
        }
        return false;
    };
    while (open())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}
