// Entry point of every test program: an offscreen application with the program's
// default face, and no fixed waits.
#include "common/io/clock.h"
#include "common/ui/faces.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The faces the program draws with.
    ui::use_default_face();
    io::set_wait_scale(0);
    // What logic code tells the user is shown (and recorded) as in the program.
    io::set_notices(&ui::window_notices());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
