// The till.
#include "common/io/folders.h"
#include "common/ui/restore_runtime.h"
#include "kasa/till.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::restore_runtime_compatibility();
    QApplication app(argc, argv);
    io::set_program_folder(QDir::currentPath());
    reset_till();
    return 0;
}
