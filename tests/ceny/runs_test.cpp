// Whole runs of the built price-list program: the unattended confirmation writes
// the confirmed pair, refuses to write it from till files it cannot read, and,
// killed at each step of its replacement, leaves a pair that a start finds whole;
// the demo's price lists closed by their window's close button end with status 0.
#include "ceny/price_files.h"
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "tests/ceny/fixture_till.h"
#include "tests/ceny/run_environment.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

class CenyRuns : public ::testing::Test {
protected:
    probe::TempFolders folders;
    QTemporaryDir runtime;
    const QString till_products = QStringLiteral("F/K/produkty.baz");
    const QString till_menu = QStringLiteral("F/K/menu.baz");
    const QString confirmed_products = QStringLiteral("F/K/produkty F_K.baz");
    const QString confirmed_menu = QStringLiteral("F/K/menu F_K.baz");

    QString path(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }

    // The till's own pair: the fixture till as the editor writes it.
    void write_till_pair()
    {
        io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
        Ceny& c = reset_ceny();
        fill_fixture_till(c);
        QDir().mkpath(path(QStringLiteral("F/K")));
        ASSERT_TRUE(write_price_files(c, PriceForm::edit));
        QFile::rename(path(c.products_file), path(till_products));
        QFile::rename(path(c.menu_file), path(till_menu));
        io::set_clock(QDateTime());
    }

    struct Run {
        QProcess::ExitStatus status;
        int code;
    };

    // "@F/K/zatwierdz@" to its end; crash names the step at which it kills itself.
    Run confirm(const QByteArray& crash = {})
    {
        QProcess run;
        run.setWorkingDirectory(folders.program());
        QProcessEnvironment env = ceny_run_environment(folders, runtime.path());
        if (!crash.isEmpty())
            env.insert(QStringLiteral("KASA_CRASH_AT"), QString::fromLatin1(crash));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(CENY_BIN), {QStringLiteral("@F/K/zatwierdz@")});
        EXPECT_TRUE(run.waitForFinished(20000));
        return {run.exitStatus(), run.exitCode()};
    }

    // Both files, as text that a failure prints readably.
    std::string confirmed_pair() const
    {
        return (probe::read_bytes(path(confirmed_products)) + "|" + probe::read_bytes(path(confirmed_menu)))
            .toStdString();
    }
    void set_confirmed_pair(const QByteArray& products, const QByteArray& menu)
    {
        probe::write_bytes(path(confirmed_products), products);
        probe::write_bytes(path(confirmed_menu), menu);
    }
    QStringList till_folder() const
    {
        return QDir(path(QStringLiteral("F/K"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
};

}  // namespace

TEST_F(CenyRuns, UnattendedConfirmationWritesTheFixPairAndEnds)
{
    write_till_pair();
    const Run run = confirm();
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
    const QByteArray fixed = probe::read_bytes(path(confirmed_products));
    EXPECT_TRUE(fixed.contains("*cena=13.50#")) << fixed.left(200).constData();
    EXPECT_TRUE(QFile::exists(path(confirmed_menu)));
    EXPECT_EQ(probe::read_bytes(path(QStringLiteral("einit.e"))), "@" + QByteArray(CENY_BIN) + "@@@@@\r\n");
    // Nothing but the two pairs is left in the till's folder.
    EXPECT_EQ(till_folder(), (QStringList{"menu F_K.baz", "menu.baz", "produkty F_K.baz", "produkty.baz"}));
}

TEST_F(CenyRuns, UnattendedConfirmationWritesNothingFromTillFilesItCannotRead)
{
    write_till_pair();
    const QByteArray products = probe::read_bytes(path(till_products));
    const QByteArray menu = probe::read_bytes(path(till_menu));
    // missing: no file; empty: no byte; folder: a folder in the file's place
    // (which nobody reads, root included); header: a product file without records.
    const QByteArray header = products.left(products.indexOf("\r\n") + 2);
    const struct {
        const char* products;
        const char* menu;
        QStringList lines;
    } cases[] = {
        {"missing", "missing", {"Błąd -> brak pliku F/K/produkty.baz", "Błąd -> brak pliku F/K/menu.baz"}},
        {"missing", "whole", {"Błąd -> brak pliku F/K/produkty.baz"}},
        {"whole", "missing", {"Błąd -> brak pliku F/K/menu.baz"}},
        {"empty", "whole", {"Błąd -> pusty plik F/K/produkty.baz"}},
        {"header", "whole", {"Błąd -> pusty plik F/K/produkty.baz"}},
        {"whole", "empty", {"Błąd -> pusty plik F/K/menu.baz"}},
        {"folder", "whole", {"Błąd -> odczyt pliku F/K/produkty.baz"}},
        {"whole", "folder", {"Błąd -> odczyt pliku F/K/menu.baz"}},
    };
    auto lay = [&](const QString& name, const QByteArray& state, const QByteArray& whole) {
        QDir(path(name)).removeRecursively();
        QFile::remove(path(name));
        if (state == "whole")
            probe::write_bytes(path(name), whole);
        else if (state == "empty")
            probe::write_bytes(path(name), "");
        else if (state == "header")
            probe::write_bytes(path(name), header);
        else if (state == "folder")
            QDir().mkpath(path(name));
    };
    set_confirmed_pair("confirmed products", "confirmed menu");
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.products) + " / " + k.menu);
        lay(till_products, k.products, products);
        lay(till_menu, k.menu, menu);
        const Run run = confirm();
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_NE(run.code, 0);
        EXPECT_EQ(confirmed_pair(), "confirmed products|confirmed menu");
        const QString log = text::from_cp1250(probe::read_bytes(folders.desktop() + QStringLiteral("/debug.txt")));
        for (const QString& line : k.lines)
            EXPECT_TRUE(log.contains(line + QStringLiteral("\r\n"))) << log.toStdString();
    }
}

TEST_F(CenyRuns, KilledWhileReplacingTheConfirmedPairTheStartFindsItWhole)
{
    write_till_pair();
    ASSERT_EQ(confirm().code, 0);
    const std::string written = confirmed_pair();
    const QStringList whole_folder = till_folder();
    const QByteArray till_pair = probe::read_bytes(path(till_products));
    // Killed before the product file is ready the old pair stays; after it, the
    // start puts the new one in place.
    const struct {
        const char* step;
        bool new_pair;
    } cases[] = {
        {"write_price_files.written", false},
        {"write_price_files.menu_ready", false},
        {"write_price_files.pair_ready", true},
        {"write_price_files.menu_in_place", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.step);
        set_confirmed_pair("old products", "old menu");
        const Run killed = confirm(k.step);
        EXPECT_EQ(killed.status, QProcess::CrashExit);
        // A start that has nothing to confirm (the till's product file gone)
        // still finds the pair whole.
        QFile::remove(path(till_products));
        EXPECT_NE(confirm().code, 0);
        EXPECT_EQ(confirmed_pair(), k.new_pair ? written : "old products|old menu");
        probe::write_bytes(path(till_products), till_pair);
        // The next run completes the confirmation and leaves nothing behind.
        const Run next = confirm();
        EXPECT_EQ(next.code, 0);
        EXPECT_EQ(confirmed_pair(), written);
        EXPECT_EQ(till_folder(), whole_folder);
    }
}

TEST_F(CenyRuns, ClosingThePriceListsEndsWithStatusZero)
{
    // The demo's till, its price lists closed by their window's close button.
    probe::copy_tree(QStringLiteral(DEMO_DATA), folders.program());
    const probe::ProgramRun run = probe::run_program(QStringLiteral(CENY_BIN), {}, folders.program(), folders.desktop(),
                                                     {QStringLiteral("close efrm1")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
}
