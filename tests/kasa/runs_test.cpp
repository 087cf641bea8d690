// Whole runs of the built till: a program folder laid out as the demo's (with its
// pictures), against the real FTP server, touched by a cashier's finger: the login with the PIN, the
// cash count of the day and "WYŚLIJ". The settlement reaches the server and the
// till ends with status 0, every thread it started joined first.
#include "kasa/reports/cash_count.h"
#include "kasa/reports/settlement_files.h"
#include "tests/support/ftp_server.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folders.h"
#include "tools/demo_pictures/demo_pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace cashup;

TEST(KasaRuns, TheSettlementSendEndsTheTillWithStatusZero)
{
    probe::TempFolders folders;
    probe::FtpServer server;
    ASSERT_TRUE(server.running());
    const QString program = folders.program();
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QDir(program + QStringLiteral("/serwer")).removeRecursively();
    QFile::remove(program + QStringLiteral("/README.txt"));
    // The icons and dish photos, which the till decodes on threads of its own.
    ASSERT_TRUE(demo::write_demo_pictures(program).error.isEmpty());
    probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
    // The send puts the day file and raport.txt in the firm's Nowe.
    QDir().mkpath(server.path(QStringLiteral("Bistro/Nowe")));
    server.write_profile(program);

    // Today's day file names the settling person and the cook, which the send asks for.
    const QDate today = QDate::currentDate();
    CountTable day;
    day.set_field_text(settlement, person_line, weight_field, QStringLiteral("Anna Nowak"));
    day.set_field_text(settlement, cook_line, weight_field, QStringLiteral("Jan Kowal"));
    probe::write_bytes(program + QStringLiteral("/Bistro/Kasa1/Rozliczenia/") + settlement_file_name(QStringLiteral("Kasa1"), today),
                       settlement_file_bytes(day));

    const probe::ProgramRun run = probe::run_program(
        QStringLiteral(KASA_BIN), {}, program, folders.desktop(),
        {// The cashier's slot, the PIN 7942 on the topmost keys, the login closed;
         // the start of the day may ask about the clock and open the count.
         "logpin 0", "keylog 6", "keylog 8", "keylog 3", "keylog 1", "logend -1", "? ptak -1", "? ezamknij -1",
         // The cash count's settlement page and "WYŚLIJ".
         "funkcje -1", "frozliczenia -1", "bilon 6"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(QFile::exists(server.path(QStringLiteral("Bistro/Nowe/") + settlement_file_name(QStringLiteral("Kasa1"), today))));
    EXPECT_TRUE(QFile::exists(server.path(QStringLiteral("Bistro/Nowe/raport.txt"))));
}
