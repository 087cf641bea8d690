// Whole runs of the built price-list program.
#include "ceny/price_files.h"
#include "common/io/clock.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ceny;

TEST(CenyRuns, UnattendedConfirmationWritesTheFixPairAndEnds)
{
    probe::TempFolders folders;
    QTemporaryDir runtime;
    io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    const QString program = folders.program();
    QDir().mkpath(program + QStringLiteral("/F/K"));
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    QFile::rename(program + QLatin1Char('/') + c.products_file, program + QStringLiteral("/F/K/produkty.baz"));
    QFile::rename(program + QLatin1Char('/') + c.menu_file, program + QStringLiteral("/F/K/menu.baz"));
    io::set_clock(QDateTime());

    QProcess run;
    run.setWorkingDirectory(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KASA_DESKTOP"), folders.desktop());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("KASA_WAIT_SCALE"), QStringLiteral("0"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(CENY_BIN), {QStringLiteral("@F/K/zatwierdz@")});
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0);
    const QByteArray fixed = probe::read_bytes(program + QStringLiteral("/F/K/produkty F_K.baz"));
    EXPECT_TRUE(fixed.contains("*cena=13.50#")) << fixed.left(200).constData();
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/F/K/menu F_K.baz")));
    EXPECT_EQ(probe::read_bytes(program + QStringLiteral("/einit.e")), "@" + QByteArray(CENY_BIN) + "@@@@@\r\n");
}
