// Whole runs of the built price-list program: the unattended confirmation, and
// the price lists of the demo's till closed by their window's close button.
#include "ceny/price_files.h"
#include "common/io/clock.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ceny;

TEST(CenyRuns, UnattendedConfirmationWritesTheFixPairAndEnds)
{
    probe::TempFolders folders;
    io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    const QString program = folders.program();
    QDir().mkpath(program + QStringLiteral("/F/K"));
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    QFile::rename(program + QLatin1Char('/') + c.products_file, program + QStringLiteral("/F/K/produkty.baz"));
    QFile::rename(program + QLatin1Char('/') + c.menu_file, program + QStringLiteral("/F/K/menu.baz"));
    io::set_clock(QDateTime());

    const probe::ProgramRun run =
        probe::run_program(QStringLiteral(CENY_BIN), {QStringLiteral("@F/K/zatwierdz@")}, program, folders.desktop());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.code, 0);
    const QByteArray fixed = probe::read_bytes(program + QStringLiteral("/F/K/produkty F_K.baz"));
    EXPECT_TRUE(fixed.contains("*cena=13.50#")) << fixed.left(200).constData();
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/F/K/menu F_K.baz")));
    EXPECT_EQ(probe::read_bytes(program + QStringLiteral("/einit.e")), "@" + QByteArray(CENY_BIN) + "@@@@@\r\n");
}

TEST(CenyRuns, ClosingThePriceListsEndsWithStatusZero)
{
    probe::TempFolders folders;
    const QString program = folders.program();
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    const probe::ProgramRun run =
        probe::run_program(QStringLiteral(CENY_BIN), {}, program, folders.desktop(), {QStringLiteral("close efrm1")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
}
