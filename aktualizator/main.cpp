// The release and update tool: release tool, exporter of a program's package or
// launcher of a program, by its file name and command line.
#include "aktualizator/main_program.h"
#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/ui/restore_runtime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::restore_runtime_compatibility();
    QApplication app(argc, argv);
    io::set_wait_scale_from_environment();
    aktualizator::reset_tool();
    aktualizator::wire_tool();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const aktualizator::ProgramStart start{
        QCoreApplication::applicationFilePath(), arguments.join(QLatin1Char(' ')),
        aktualizator::held_at_start(QGuiApplication::queryKeyboardModifiers(), qgetenv("AKTUALIZATOR_CTRL"))};
    return aktualizator::main_program(start);
}
