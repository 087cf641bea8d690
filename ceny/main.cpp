// The price-list program: price files of the tills, the server commands, and
// (started by the till) price printing or the unattended confirmation.
#include "ceny/wiring.h"
#include "common/io/clock.h"
#include "common/ui/restore_runtime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::restore_runtime_compatibility();
    QApplication app(argc, argv);
    io::set_wait_scale_from_environment();
    const QStringList arguments = QCoreApplication::arguments();
    return ceny::main_program(QCoreApplication::applicationFilePath(), arguments.value(1));
}
