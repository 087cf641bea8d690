// demo_settings [--lay-out] FOLDER: the demo program folder's settings as the
// demo runs: the server account of its serwer.log in the settings' "Sieć" tab,
// and, with --lay-out (a folder just laid out), the first report recipient.
#include "tools/demo_settings/demo_settings.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool lay_out = args.removeAll(QStringLiteral("--lay-out")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: demo_settings [--lay-out] FOLDER\n");
        return 2;
    }
    const QString error =
        demo::write_demo_settings(args[0], lay_out ? demo::SettingsStep::lay_out : demo::SettingsStep::start);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
