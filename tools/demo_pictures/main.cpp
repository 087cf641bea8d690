// demo_pictures FOLDER: writes the till's icons (FOLDER/Ikonki) and the dish
// photos that the menu and product files name (the till folder's Potrawy) into a
// demo program folder. Files that exist are kept.
#include "tools/demo_pictures/demo_pictures.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: demo_pictures FOLDER\n");
        return 2;
    }
    const demo::Written w = demo::write_demo_pictures(args[1]);
    if (!w.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(w.error));
        return 1;
    }
    std::printf("%d pictures written\n", int(w.files.size()));
    return 0;
}
