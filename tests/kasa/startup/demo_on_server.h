// The demo program folder against the demo's FTP server, laid out as the README's
// run command lays them out (the server with the folders a till's settings save
// makes for its firm and till, the settings showing that server and naming the
// daily report's recipient): no serial ports and the clock at the demo's day
// (12 December 2026, 10:05) until the end of the test.
#pragma once
#include "common/io/clock.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ftp_server.h"
#include "tools/demo_settings/demo_settings.h"

#include <QDir>
#include <QFile>

struct DemoOnServer {
    FreshTill fresh;
    probe::FtpServer server;
    const QString program = fresh.folders.program();
    QString settings_error;

    DemoOnServer()
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA), program);
        QFile::remove(program + "/README.txt");
        probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
        for (const char* folder : {"Bistro/Nowe", "Bistro/Kasa1/Raporty", "Bistro/Kasa1/Zamowienia"})
            QDir().mkpath(server.path(QLatin1String(folder)));
        server.write_profile(program);
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 5)));
        settings_error = demo::write_demo_settings(program, demo::SettingsStep::lay_out);
        kasa::reset_till();
    }
    ~DemoOnServer()
    {
        io::set_clock(QDateTime());
        for (int n = 1; n <= 7; ++n)
            qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
    }
};
