// The till.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/faces.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    ui::read_font_configuration_ahead();
    startup::TillApplication app(argc, argv);
    io::set_wait_scale_from_environment();
    // Relative to where the till was started, which need not be the executable's folder.
    io::set_program_folder(QDir::currentPath());
    kasa::reset_till();
    kasa::wire_till_parts();
    ui::use_default_face_from_first_form();
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program's own name. The rest become one string, so spaces inside
    // an argument no longer mark its bounds.
    arguments.removeFirst();
    return startup::main_program(arguments.join(QLatin1Char(' ')));
}
