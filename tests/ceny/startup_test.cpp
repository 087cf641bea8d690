// The start of the price-list program as logic: command line, einit.e, the lock,
// the till list, the unattended confirmation and the printing copies.
#include "ceny/price_files.h"
#include "ceny/startup.h"
#include "ceny/till_list.h"
#include "common/text/codec.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

// Exercises the program's start without opening a window. A command line is parsed into the
// program state, the state picks a till out of the list on disk, and that till settles the names
// of the price files that are then confirmed or replaced. The tests plant files in a temporary
// program folder, run the start functions on them and compare the state or the exact bytes left
// behind. The runtime folder variable and the clock are process-wide, so the tests that change
// them put them back at their end.
class Start : public ::testing::Test {
protected:
    probe::TempFolders folders;
    // Members are initialised in order of declaration, so the temporary folders exist before the
    // state is reset; keep this below them.
    Ceny& c = reset_ceny();
    QString program(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }
};

}  // namespace

// The @ signs enclose firm/till/mode. The mode may be left out: "@F/K@" still sets the firm and
// the till and leaves the mode empty.
TEST_F(Start, CommandLines)
{
    const struct {
        const char* line;
        const char* firm;
        const char* till;
        const char* mode;
    } cases[] = {
        {"@F/K/drukowanie@", "F", "K", "drukowanie"},
        {"@F/K@", "F", "K", ""},
        {"@F/K/zatwierdz@", "F", "K", "zatwierdz"},
        {"@F@", "", "", ""},  // three characters: ignored
        {"", "", "", ""},
    };
    for (const auto& k : cases) {
        // A fresh state for each row, as the last two rows expect empty fields and would otherwise
        // meet the values of the row before.
        Ceny& s = reset_ceny();
        read_command_line(s, QString::fromLatin1(k.line));
        EXPECT_EQ(s.command_firm, QString::fromLatin1(k.firm)) << k.line;
        EXPECT_EQ(s.command_till, QString::fromLatin1(k.till)) << k.line;
        EXPECT_EQ(s.program_mode, QString::fromLatin1(k.mode)) << k.line;
    }
}

TEST_F(Start, ProgramPathAndTheLock)
{
    ASSERT_TRUE(write_program_path(QStringLiteral("/opt/kasa/ceny")));
    // The path stands between two @ signs, with four more @ after it and a CR LF end.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("einit.e"))), QByteArray("@/opt/kasa/ceny@@@@@\r\n"));

    QTemporaryDir runtime;
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Moves the lock into the temporary folder, so that a running copy of the program on this
    // machine cannot disturb the result.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
        // The lock lives as long as this variable; the inner block ends it, so the take after the
        // block finds it released.
        auto first = take_instance_lock();
        ASSERT_TRUE(first);
        EXPECT_FALSE(take_instance_lock());
        EXPECT_TRUE(QFile::exists(runtime.path() + QStringLiteral("/ceny")));
    }
    // Released at the end: the next start takes it.
    EXPECT_TRUE(take_instance_lock());
    // A lock left by a process that is gone is stale.
    probe::write_bytes(runtime.path() + QStringLiteral("/ceny"), "999999\nceny\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // The planted file holds a process number, the program's name and this machine's host name,
    // one to a line.
    EXPECT_TRUE(take_instance_lock());
    qputenv("XDG_RUNTIME_DIR", old);
}

TEST_F(Start, TheTillList)
{
    // The fourth firm has 31 characters, Ż and thirty digits; it is read back cut to 30, Ż and
    // twenty-nine digits.
    probe::write_bytes(program(QStringLiteral("einit.inf")),
                       text::to_cp1250(QStringLiteral("~Firma=Kasa 1#\r\n~Firma=Kasa 2#\r\n~Firma=Kasa 1#\r\n"
                                                      "~Ż123456789012345678901234567890=K#\r\n")));
    c.command_firm = QStringLiteral("Firma");
    c.command_till = QStringLiteral("Kasa 1");
    EXPECT_EQ(read_till_list(c), 1);  // the lowest of two equal lines
    EXPECT_EQ(c.till_menu, (QStringList{QStringLiteral("Firma/Kasa 1"), QStringLiteral("Firma/Kasa 2"),
                                        QStringLiteral("Firma/Kasa 1"),
                                        QStringLiteral("Ż12345678901234567890123456789/K")}));
    EXPECT_EQ(c.firm_list[4].size(), 30);
    // Places count from 1 and four lines were read, equal ones included, so the first free place
    // is 5.
    EXPECT_EQ(free_till_place(c), 5);

    select_till(c, 2);
    EXPECT_EQ(c.products_file, QStringLiteral("produkty Firma_Kasa 2.baz"));
    EXPECT_EQ(c.menu_fix_file, QStringLiteral("menu Firma_Kasa 2.fix"));

    // A pair listed under another index is not added again.
    c.selected_till = 3;
    // Place 3 holds the same pair as place 1, so the file stays as it is.
    EXPECT_FALSE(append_till(c));
    c.firm_list[5] = QStringLiteral("Nowa");
    c.till_list[5] = QStringLiteral("K");
    c.selected_till = 5;
    EXPECT_TRUE(append_till(c));
    EXPECT_TRUE(probe::read_bytes(program(QStringLiteral("einit.inf"))).endsWith("~Nowa=K#\r\n"));
    // The command line's pair still decides the result after the file has grown.
    EXPECT_EQ(read_till_list(c), 1);
    EXPECT_EQ(c.till_list[5], QStringLiteral("K"));
}

TEST_F(Start, UnattendedConfirmationWritesTheFixPairInTheTillsFolder)
{
    io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
    fill_fixture_till(c);
    QDir().mkpath(program(QStringLiteral("F/K")));
    write_price_files(c, PriceForm::edit);
    // The pair goes into the till's own folder under names without the till, which is where the
    // confirmation picks it up.
    QFile::rename(program(c.products_file), program(QStringLiteral("F/K/produkty.baz")));
    QFile::rename(program(c.menu_file), program(QStringLiteral("F/K/menu.baz")));
    // Clears the prices from memory, so that what is confirmed has to come from the files.
    Ceny& s = reset_ceny();
    read_command_line(s, QStringLiteral("@F/K/zatwierdz@"));
    init_price_settings(s);
    ASSERT_TRUE(confirm_unattended(s));
    const QByteArray fixed = probe::read_bytes(program(QStringLiteral("F/K/produkty F_K.baz")));
    // \xAF is Ż in CP1250. The same price is written as 13.50 under cena and begins 13.5 under
    // ceny.
    EXPECT_TRUE(fixed.contains("~001=\xAFurek#\r\n*link=potrawa1.jpg#\r\n*cena=13.50#\r\n*ceny=13.5#")) << fixed.constData();
    EXPECT_TRUE(QFile::exists(program(QStringLiteral("F/K/menu F_K.baz"))));
    io::set_clock(QDateTime());
}

// A copy is named after its file with an "a" added. It replaces the file and disappears; the menu
// file has no copy here and keeps its content.
TEST_F(Start, PrintingTakesTheACopies)
{
    c.firm_list[1] = QStringLiteral("F");
    c.till_list[1] = QStringLiteral("K");
    select_till(c, 1);
    probe::write_bytes(program(c.products_file), "old");
    probe::write_bytes(program(c.products_file + QLatin1Char('a')), "new");
    probe::write_bytes(program(c.menu_fix_file + QLatin1Char('a')), "new menu");
    probe::write_bytes(program(c.menu_file), "menu stays");
    restore_printing_copies(c);
    EXPECT_EQ(probe::read_bytes(program(c.products_file)), "new");
    EXPECT_EQ(probe::read_bytes(program(c.menu_fix_file)), "new menu");
    EXPECT_EQ(probe::read_bytes(program(c.menu_file)), "menu stays");
    EXPECT_FALSE(QFile::exists(program(c.products_file + QLatin1Char('a'))));
}
