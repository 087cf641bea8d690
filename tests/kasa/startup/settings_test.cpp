/*
 * Checks how the settings of a till are written to and read from a block of 5001 bytes. The tests
 * fill the global till, save it, replace the till with a fresh one, load, and compare both the
 * fields and the raw bytes. That block has a head in bytes 0 to 5, packed texts and flags from
 * byte 6, filler up to 4998, the scramble flag at 4999 and a check byte at 5000. Messages shown
 * along the way tell whether a load accepted the file, wrote defaults or took the run for a first
 * start. State is shared through till(), the message list and the program folder, so a test with
 * several cases resets or clears these between them.
 */
#include "common/io/clock.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/kasa/startup/settings_fixture.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <gtest/gtest.h>

using namespace startup;
using kasa::reset_till;
using kasa::StartupState;
using kasa::till;
using kasa::Till;

namespace {

// The path holds the default firm and till names, so a test that saves under other names finds its
// block elsewhere and can't read it through this constant.
const QString sdat = QStringLiteral("Firma/Kasa/ustawienia.dat");

// A distinct value in every setting, Polish letters included.
void fill_settings(Till& t, int scramble)
{
    StartupState& s = t.startup;
    for (int r = 0; r <= 7; ++r) {
        s.report_recipients[r].address = QStringLiteral("odbiorca%1@bar.pl").arg(r);
        s.report_recipients[r].advert = QString::fromUtf8("Żurek dnia %1").arg(r);
        // The two flags are opposite in each row, for example 1 and 0 for row 1, so a load that
        // swapped them would fail the comparison.
        s.report_recipients[r].reports = r % 2;
        s.report_recipients[r].statistics = (r + 1) % 2;
        s.report_recipients[r].sales = r % 3 == 0;
        s.report_recipients[r].monthly = 1;
    }
    t.reports.internet_enabled = 1;
    s.settings_scramble_flag = scramble;
    s.kitchen_system = 1;
    s.scale_mode = 1;
    s.mini_printer = 1;
    s.advances_promotions = 1;
    // A value other than 0 or 1 shows that the whole number is kept and not just whether it is on.
    s.unshown_option = 7;
    for (int r = 0; r <= 6; ++r)
        s.server_settings.row(r) = QStringLiteral("serwer%1").arg(r);
    // Rows 3 and 4 always carry the names of init.inf.
    s.server_settings.firm = s.company_name.isEmpty() ? QStringLiteral("Firma") : s.company_name;
    s.server_settings.till = s.till_name.isEmpty() ? QStringLiteral("Kasa") : s.till_name;
    for (int r = 0; r <= 30; ++r)
        s.mail_address[r] = QString::fromUtf8("dostawca%1@łódź.pl").arg(r);
    // An empty text between filled ones still takes its closing "~" in the block. Were it left
    // out, row 18 would be read into row 17 and each later row would move up by one.
    s.mail_address[17].clear();
    s.system_monitor_flag = 1;
}

// Uses EXPECT throughout, so one run reports each field that differs, with the row number where
// there is one. Of the server rows it compares 0 to 2, because a load replaces rows 3 and 4 with
// the names of init.inf. A test that cares about rows 5 and 6, the names or the mail server has to
// compare them itself.
void expect_same_settings(const Till& a, const Till& b)
{
    const StartupState& x = a.startup;
    const StartupState& y = b.startup;
    for (int r = 0; r <= 7; ++r) {
        EXPECT_EQ(x.report_recipients[r].address, y.report_recipients[r].address) << r;
        EXPECT_EQ(x.report_recipients[r].advert, y.report_recipients[r].advert) << r;
        EXPECT_EQ(x.report_recipients[r].reports, y.report_recipients[r].reports) << r;
        EXPECT_EQ(x.report_recipients[r].statistics, y.report_recipients[r].statistics) << r;
        EXPECT_EQ(x.report_recipients[r].sales, y.report_recipients[r].sales) << r;
        EXPECT_EQ(x.report_recipients[r].monthly, y.report_recipients[r].monthly) << r;
    }
    EXPECT_EQ(a.reports.internet_enabled, b.reports.internet_enabled);
    EXPECT_EQ(x.settings_scramble_flag, y.settings_scramble_flag);
    EXPECT_EQ(x.kitchen_system, y.kitchen_system);
    EXPECT_EQ(x.scale_mode, y.scale_mode);
    EXPECT_EQ(x.mini_printer, y.mini_printer);
    EXPECT_EQ(x.advances_promotions, y.advances_promotions);
    EXPECT_EQ(x.unshown_option, y.unshown_option);
    for (int r = 0; r <= 2; ++r)
        EXPECT_EQ(x.server_settings.row(r), y.server_settings.row(r)) << r;
    for (int r = 0; r <= 30; ++r)
        EXPECT_EQ(x.mail_address[r], y.mail_address[r]) << r;
    EXPECT_EQ(x.system_monitor_flag, y.system_monitor_flag);
}

// Copies at most settings_file_size bytes; a shorter input leaves the remaining elements zero and
// a longer one is cut. The cast to quint8 matters because char may be signed, and a code such as
// 0xB3 would otherwise become negative.
SettingsBlock block_of(const QByteArray& bytes)
{
    SettingsBlock b{};
    for (int i = 0; i < bytes.size() && i < settings_file_size; ++i)
        b[i] = quint8(bytes[i]);
    return b;
}

class Settings : public SettingsFiles {
protected:
    // A till that has started once and saved these settings.
    QByteArray saved(int scramble)
    {
        // Works with the current till, so a caller that needs a known state resets it first. The
        // result is read from the default path, which fits as long as the till has the default
        // names. The save is checked with EXPECT because the ASSERT macros can't be used in a
        // function that returns a value.
        fill_settings(till(), scramble);
        EXPECT_TRUE(save_settings());
        return probe::read_bytes(program(sdat));
    }
};

}  // namespace

TEST_F(Settings, BlockRoundTripsEveryFieldPlainAndScrambled)
{
    for (int scramble : {0, 1}) {
        SCOPED_TRACE(scramble);
        // The filler is seeded before the save because it fills the unused part of the block and
        // counts in the check byte. Without a fixed seed the comparison to the byte at the end of
        // the loop could not hold.
        reset_till();
        seed_settings_filler(99);
        const QByteArray file = saved(scramble);
        ASSERT_EQ(file.size(), 5001);
        EXPECT_EQ(file.left(6), QByteArray("SSDA\0\0", 6));
        // The flag is readable without unscrambling, which a load depends on: it has to know
        // whether to unscramble before it can look at the body.
        EXPECT_EQ(quint8(file[4999]), scramble);

        // Scrambling is its own inverse, so applying scramble_block to a copy of the scrambled
        // file gives the plain block. The checks below then serve both rounds of the loop.
        SettingsBlock plain = block_of(file);
        if (scramble)
            scramble_block(plain);
        // The packed texts start at element 6, each ended by "~".
        QByteArray body;
        // The first text is the address of row 0: 16 characters and the closing "~" make 17
        // elements, at positions 6 to 22.
        for (int i = 6; i < 6 + 17; ++i)
            body.append(char(plain[i]));
        EXPECT_EQ(body, QByteArray("odbiorca0@bar.pl~"));
        // The check byte is 255 combined by exclusive or with the 4993 plain elements 6 to 4998,
        // filler included. It is taken over the plain values, so a scrambled file has to be
        // unscrambled before it can be checked.
        int check = 255;
        for (int i = 6; i <= 4998; ++i)
            check ^= plain[i];
        EXPECT_EQ(quint8(file[5000]), check);
        // Taking the messages here also empties the list, so the count after the load covers the
        // load alone. Saving and loading each announce the scrambling once when the flag is 1, and
        // not at all when it is 0.
        EXPECT_EQ(messages.take().count(QStringLiteral("Szyfrowanie danych")), scramble);

        std::unique_ptr<Till> original;
        // Hands the saved till over to original and puts a fresh one in its place. What till()
        // holds after the load therefore came from the files and not from memory left by the save.
        reset_till(original);
        load_settings();
        const QStringList shown = messages.take();
        EXPECT_EQ(shown.count(QStringLiteral("Szyfrowanie danych")), scramble);
        EXPECT_FALSE(shown.contains(QString::fromUtf8("Zapis ustawień początkowych")));
        expect_same_settings(*original, till());
        EXPECT_EQ(till().startup.ftp_host, QStringLiteral("serwer0"));
        EXPECT_EQ(till().startup.ftp_password, QStringLiteral("serwer2"));
        EXPECT_EQ(till().startup.company_folder_state, 1);

        // Saved again with the same filler, the file is the same to the byte.
        seed_settings_filler(99);
        ASSERT_TRUE(save_settings());
        EXPECT_EQ(probe::read_bytes(program(sdat)), file);
    }
}

namespace {

// Every setting with a value of its own, and the packed body that the layout gives
// for them, written out by hand: texts as their Windows-1250 codes and "~", one
// element per flag, in the order of the block.
struct HandPacked {
    QByteArray body;
    // An empty text adds just "~", which is how mail row 17 appears in the expected bytes.
    void text(const QByteArray& cp1250) { body += cp1250 + '~'; }
    void flag(int v) { body += char(v); }
};

// Sets the fields and builds the expected bytes side by side, so the order of the text and flag
// calls is itself the statement of the layout: 8 addresses, 8 adverts, 8 groups of four flags, 6
// single flags, 7 server rows, 31 mail rows and one last flag. Moving a call changes what the
// tests demand of the file. The number ranges don't overlap, so two flags written in each other's
// place are noticed.
HandPacked distinct_settings(Till& t)
{
    StartupState& s = t.startup;
    HandPacked h;
    for (int r = 0; r <= 7; ++r) {
        s.report_recipients[r].address = QStringLiteral("a%1@x.pl").arg(r);
        h.text(QByteArray("a") + QByteArray::number(r) + "@x.pl");
    }
    for (int r = 0; r <= 7; ++r) {
        s.report_recipients[r].advert = QString::fromUtf8("Żurek łódź %1").arg(r);
        // The literal is split before "d" because a hex escape takes in all the hex digits that
        // follow, and "\xF3d" would be read as one number too large for a char.
        h.text(QByteArray("\xAFurek \xB3\xF3" "d\x9F ") + QByteArray::number(r));
    }
    for (int r = 0; r <= 7; ++r) {
        s.report_recipients[r].reports = 20 + r;
        s.report_recipients[r].statistics = 40 + r;
        s.report_recipients[r].sales = 60 + r;
        s.report_recipients[r].monthly = 80 + r;
        // Flags are stored row by row, not field by field: row 3 gives 23, 43, 63, 83 next to each
        // other.
        for (int v : {20 + r, 40 + r, 60 + r, 80 + r})
            h.flag(v);
    }
    t.reports.internet_enabled = 11;
    s.kitchen_system = 12;
    s.scale_mode = 13;
    s.mini_printer = 14;
    s.advances_promotions = 15;
    s.unshown_option = 16;
    for (int v = 11; v <= 16; ++v)
        h.flag(v);
    for (int r = 0; r <= 6; ++r) {
        s.server_settings.row(r) = QStringLiteral("s%1").arg(r);
        h.text(QByteArray("s") + QByteArray::number(r));
    }
    for (int r = 0; r <= 30; ++r) {
        s.mail_address[r] = r == 17 ? QString() : QStringLiteral("m%1").arg(r);
        h.text(r == 17 ? QByteArray() : QByteArray("m") + QByteArray::number(r));
    }
    s.system_monitor_flag = 17;
    h.flag(17);
    // With the flag at 0 the body can be compared with the file as it stands. The flag isn't part
    // of the packed body, since it has its own place at 4999.
    s.settings_scramble_flag = 0;
    return h;
}

}  // namespace

// The scale simulated without a printer (2) is how this run uses the scale, not a
// setting: it is stored as the scale switched on, and a stored 2 reads as 1, so
// that the next start with a printer opens the scale.
TEST_F(Settings, TheSimulatedScaleIsStoredAndReadAsSwitchedOn)
{
    // Each call starts from a fresh till and the same filler seed, so two files can differ by
    // nothing but the scale and the check byte that follows from it.
    auto file_with_scale = [&](qint32 mode) {
        reset_till();
        seed_settings_filler(7);
        fill_settings(till(), 0);
        till().startup.scale_mode = mode;
        EXPECT_TRUE(save_settings());
        return probe::read_bytes(program(sdat));
    };
    const QByteArray off = file_with_scale(0);
    const QByteArray on = file_with_scale(1);
    EXPECT_EQ(file_with_scale(2), on);

    // The one element that tells the two apart holds the scale; a file of an
    // earlier version with 2 there loads as 1.
    qsizetype at = -1;
    // The search ends before the check byte, which also differs between the two files and would be
    // found as a second place.
    for (qsizetype i = 6; i <= 4998; ++i) {
        if (off[i] != on[i])
            at = at < 0 ? i : -2;
    }
    ASSERT_GT(at, 0);
    QByteArray two = on;
    two[at] = 2;
    // Exclusive or with 1 takes the old scale value out of the check byte and with 2 puts the new
    // one in, so the changed file is still valid. Without this the load would reject it and write
    // defaults, and the scale value would not be tested at all.
    two[5000] = char(quint8(on[5000]) ^ 1 ^ 2);
    probe::write_bytes(program(sdat), two);
    reset_till();
    load_settings();
    EXPECT_FALSE(messages.texts.contains(QString::fromUtf8("Zapis ustawień początkowych")));
    EXPECT_EQ(till().startup.scale_mode, 1);
}

TEST_F(Settings, EveryFieldHasItsPlaceInTheBlock)
{
    // Saving puts each field where the layout says.
    const HandPacked h = distinct_settings(till());
    ASSERT_TRUE(save_settings());
    const QByteArray file = probe::read_bytes(program(sdat));
    ASSERT_EQ(file.size(), 5001);
    EXPECT_EQ(file.left(6), QByteArray("SSDA\0\0", 6));
    EXPECT_EQ(file.mid(6, h.body.size()), h.body);
    EXPECT_EQ(file[4999], '\0');
    int check = 255;
    for (int i = 6; i <= 4998; ++i)
        check ^= quint8(file[i]);
    EXPECT_EQ(quint8(file[5000]), check);

    // A block made by hand, with any filler and any fourth head byte, loads into
    // the fields the layout names.
    QByteArray made = QByteArray("SSDx\0\0", 6) + h.body;
    // Fills up to element 4998 with values that depend on the position; at size 1000, 7000 keeps
    // its low byte, 88. The flag and the check byte then land at 4999 and 5000. Starting the
    // filler right after the last flag shows that the load stops reading fields where the layout
    // ends.
    while (made.size() < 4999)
        made += char(made.size() * 7);
    made += '\0';
    check = 255;
    for (int i = 6; i <= 4998; ++i)
        check ^= quint8(made[i]);
    made += char(check);
    probe::write_bytes(program(sdat), made);
    reset_till();
    load_settings();
    EXPECT_FALSE(messages.texts.contains(QString::fromUtf8("Zapis ustawień początkowych")));
    std::unique_ptr<Till> loaded;
    // Keeps the loaded till aside and fills a fresh one with the same values, which then serves as
    // the expected side. The packed bytes that distinct_settings returns are not needed a second
    // time.
    reset_till(loaded);
    distinct_settings(till());
    expect_same_settings(till(), *loaded);
    // Rows 3 and 4 carry the names of init.inf.
    for (int r : {0, 1, 2, 5, 6})
        EXPECT_EQ(loaded->startup.server_settings.row(r), till().startup.server_settings.row(r)) << r;
    EXPECT_EQ(loaded->startup.ftp_host, QStringLiteral("s0"));
    EXPECT_EQ(loaded->startup.ftp_user, QStringLiteral("s1"));
    EXPECT_EQ(loaded->startup.ftp_password, QStringLiteral("s2"));
}

TEST_F(Settings, ScramblingTwiceRestoresTheBlockAndSparesHeadAndTail)
{
    SettingsBlock block{};
    // The fixed seed makes the block the same in each run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (int i = 0; i <= 5000; ++i)
        block[i] = quint8(gen.bounded(256));
    SettingsBlock once = block;
    scramble_block(once);
    int changed = 0;
    for (int i = 0; i <= 5000; ++i) {
        // Scrambling covers elements 6 to 4997. Element 4998 counts in the check byte but stays
        // unscrambled, so the two ranges differ by one and must not be merged into one constant.
        if (i < 6 || i > 4997)
            EXPECT_EQ(once[i], block[i]) << i;
        else
            changed += once[i] != block[i];
    }
    // An element may happen to keep its value, so not all 4992 have to change; up to 91 may stay
    // as they were.
    EXPECT_GT(changed, 4900);
    SettingsBlock twice = once;
    scramble_block(twice);
    for (int i = 0; i <= 5000; ++i)
        ASSERT_EQ(twice[i], block[i]) << i;
}

TEST_F(Settings, DamagedFilesGiveTheDefaults)
{
    // A load needs at least 5001 bytes, the first three head bytes, a flag of 0 or 1 and a
    // matching check byte. Filler is covered by the check as well, so damage at 2500 counts
    // although no field lies there. A wrong flag on a good file fails because the body is then
    // unscrambled when it should not be, or left scrambled. Inverting a byte of a plain body
    // changes the computed check by 255, so it can't go unnoticed.
    const struct {
        const char* name;
        int scramble;
        int size;       // the file cut or padded to this size (0: as saved)
        int position;   // a byte changed (-1: none)
        int value;      // its new value (-1: its bits inverted)
        bool defaults;
    } cases[] = {
        {"short by one", 0, 5000, -1, 0, true},
        {"one byte more is not read", 0, 5002, -1, 0, false},
        {"empty", 0, 1, -1, 0, true},
        {"head S", 0, 0, 0, 's', true},
        {"head D", 0, 0, 2, 'E', true},
        {"head A may be anything", 0, 0, 3, 'Z', false},
        {"first body byte", 0, 0, 6, -1, true},
        {"middle filler", 0, 0, 2500, -1, true},
        {"last body byte", 0, 0, 4998, -1, true},
        {"check byte", 0, 0, 5000, -1, true},
        {"scrambled body", 1, 0, 100, -1, true},
        {"scrambled filler", 1, 0, 4000, -1, true},
        {"scramble flag off", 1, 0, 4999, 0, true},
        {"scramble flag on", 0, 0, 4999, 1, true},
        {"scramble flag neither", 0, 0, 4999, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_till();
        QByteArray file = saved(c.scramble);
        // Size 0 leaves the file as saved, so the case called empty uses a single byte instead.
        // Padding adds 0xFF bytes.
        if (c.size)
            file.resize(c.size, '\xff');
        if (c.position >= 0)
            file[c.position] = char(c.value < 0 ? ~quint8(file[c.position]) : c.value);
        probe::write_bytes(program(sdat), file);
        messages.take();

        // The fresh till matters: mail row 20 and the monitor flag are set in the saved file but
        // empty and 0 in the defaults, so they tell which of the two the load used. The init.inf
        // from the save is still there, so this isn't a first start.
        reset_till();
        load_settings();
        const QStringList shown = messages.take();
        EXPECT_EQ(shown.contains(QString::fromUtf8("Zapis ustawień początkowych")), c.defaults);
        EXPECT_EQ(till().startup.mail_address[20].isEmpty(), c.defaults);
        EXPECT_EQ(till().startup.system_monitor_flag, c.defaults ? 0 : 1);
        // The defaults are written at once, with the default server account; a
        // usable file is left as it was.
        const QByteArray now = probe::read_bytes(program(sdat));
        EXPECT_EQ(now.size(), c.defaults ? 5001 : file.size());
        if (c.defaults) {
            EXPECT_EQ(now.left(4), QByteArray("SSDA"));
            EXPECT_FALSE(till().startup.ftp_host.isEmpty());
            EXPECT_EQ(till().startup.server_settings.host, till().startup.ftp_host);
            EXPECT_EQ(till().startup.ftp_password, QStringLiteral("Rk4Vn8Hs2M"));
        }
    }
}

TEST_F(Settings, FirstStartWritesTheDefaultsTwice)
{
    load_settings();
    const StartupState& s = till().startup;
    EXPECT_EQ(messages.texts.first(), QStringLiteral("Pierwsze uruchomienie"));
    EXPECT_EQ(messages.texts.count(QString::fromUtf8("Zapis ustawień początkowych")), 1);
    // The folders are laid out by the first start and again by each of the two saves.
    EXPECT_EQ(messages.texts.count(QString::fromUtf8("Brak bazy produktów")), 3);
    EXPECT_EQ(s.company_name, QStringLiteral("Firma"));
    EXPECT_EQ(s.company_folder_state, 0);
    EXPECT_FALSE(s.install_default_account);
    EXPECT_EQ(s.server_settings.firm, QStringLiteral("Firma"));
    EXPECT_EQ(s.server_settings.till, QStringLiteral("Kasa"));
    EXPECT_FALSE(s.mail_address[0].isEmpty());
    EXPECT_FALSE(s.mail_address[2].isEmpty());
    EXPECT_TRUE(s.mail_address[3].isEmpty());
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Firma=Kasa#\r\n"));
    EXPECT_EQ(probe::read_bytes(program(sdat)).size(), 5001);

    // An init.inf naming a firm without a folder is a first start too.
    probe::write_bytes(program("init.inf"), "~Nieznana=Kasa9#\r\n");
    // The settings under Firma/Kasa still exist from the first load, yet the run counts as a first
    // start because init.inf names another firm. The till name from that file is dropped along
    // with the firm, so Kasa9 becomes Kasa.
    reset_till();
    messages.take();
    load_settings();
    EXPECT_EQ(messages.texts.first(), QStringLiteral("Pierwsze uruchomienie"));
    EXPECT_EQ(till().startup.till_name, QStringLiteral("Kasa"));
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Firma=Kasa#\r\n"));
}

TEST_F(Settings, MessagesOfALoadInTheirOrder)
{
    // Each layout of the folders reports the base files still missing; the first
    // one also writes the staff file.
    const QString sale = QString::fromUtf8("Sprzedaż nie możliwa");
    const QStringList missing = {QString::fromUtf8("Brak bazy produktów"), sale, QStringLiteral("Brak menu"), sale,
                                 QString::fromUtf8("Brak bazy klientów"), sale};
    const QString first = QStringLiteral("Pierwsze uruchomienie");
    const QString defaults = QString::fromUtf8("Zapis ustawień początkowych");
    const QString scramble = QStringLiteral("Szyfrowanie danych");
    const QString staff = QString::fromUtf8("Brak bazy pracowników");
    // The folders are laid out before the block is read, so the missing files are reported ahead
    // of the scramble message. A valid scrambled file thus gives 6 + 1 messages. A damaged one
    // gives 6 + 2 + 12: it is unscrambled first, then fails its check, and the defaults are saved
    // twice. Those two saves show no scramble message, so the defaults are stored plain. The staff
    // message appears just on the first start, as in the other cases the preceding save has
    // already made that file.
    const struct {
        const char* name;
        int saved_scrambled;  // -1: no till yet
        bool damaged;
        QStringList expected;
    } cases[] = {
        {"first start", -1, false, QStringList{first, staff} + missing + QStringList{defaults} + missing + missing},
        {"valid plain file", 0, false, missing},
        {"valid scrambled file", 1, false, missing + QStringList{scramble}},
        {"damaged scrambled file", 1, true, missing + QStringList{scramble, defaults} + missing + missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_till();
        // Files left by the previous case would change the messages, above all the staff file, so
        // each case starts from an empty program folder.
        QDir(t.program()).removeRecursively();
        QDir().mkpath(t.program());
        if (c.saved_scrambled >= 0) {
            QByteArray file = saved(c.saved_scrambled);
            if (c.damaged)
                file[300] = char(file[300] ^ 1);
            probe::write_bytes(program(sdat), file);
            reset_till();
        }
        messages.take();
        load_settings();
        EXPECT_EQ(messages.take(), c.expected);
    }
}

TEST_F(Settings, ValidFileKeepsTheSavedAccountAndTheNamesOfInitInf)
{
    const QString firm = QString::fromUtf8("Bar Łódź");
    // The folder has to exist before the load, since a firm without one in init.inf is taken for a
    // first start and its name is replaced by the default.
    QDir().mkpath(program(firm + QStringLiteral("/Kasa1")));
    // The bytes are the Windows-1250 codes of the firm name. The "d" is written as \x64 because a
    // plain d would be read as part of the escape before it.
    probe::write_bytes(program("init.inf"), "~Bar \xa3\xf3\x64\x9f=Kasa1#\r\n");
    reset_till();
    till().startup.company_name = firm;
    till().startup.till_name = QStringLiteral("Kasa1");
    fill_settings(till(), 0);
    // Whatever this row held, after the load it must match the firm in init.inf, which is the one
    // that decides the folder.
    till().startup.server_settings.firm = QStringLiteral("inna firma");
    ASSERT_TRUE(save_settings());

    reset_till();
    // Recipient 2 is row 1 of the table, as rows count from 0. A value already present before the
    // load replaces the saved odbiorca1 address, while row 0 keeps the one from the file.
    till().reports.report_recipient_2 = QStringLiteral("szef@bar.pl");
    load_settings();
    const StartupState& s = till().startup;
    EXPECT_EQ(s.company_folder_state, 2);
    EXPECT_EQ(s.ftp_user, QStringLiteral("serwer1"));
    EXPECT_EQ(s.company_name, firm);
    EXPECT_EQ(s.server_settings.firm, firm);
    EXPECT_EQ(s.server_settings.till, QStringLiteral("Kasa1"));
    EXPECT_EQ(s.company_name_copy, firm);
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Bar \xa3\xf3\x64\x9f=Kasa1#\r\n"));
    EXPECT_EQ(s.till_name_copy, QStringLiteral("Kasa1"));
    EXPECT_EQ(s.report_recipients[1].address, QStringLiteral("szef@bar.pl"));
    EXPECT_EQ(s.report_recipients[0].address, QStringLiteral("odbiorca0@bar.pl"));
    EXPECT_EQ(s.mail_address[17], QString());
}

TEST_F(Settings, NamesComeBackAtTheNextStartAsTheFoldersWereMade)
{
    // Names longer than init.inf is read to, or with the mark that ends them there
    // ("=" after the firm, "#" after the till): the folders are made with the names
    // the next start reads. Other marks read back as they are.
    const struct {
        QString firm, till, stored_firm, stored_till;
    } cases[] = {
        {QStringLiteral("Bar=Grill #1~"), QStringLiteral("Kasa=#2~"), QStringLiteral("BarGrill #1~"),
         QStringLiteral("Kasa=2~")},
        {QString::fromUtf8("Restauracja Pod Zielonym Dębem nr 2"), QStringLiteral("Kasa1"),
         QString::fromUtf8("Restauracja Pod Zielonym Dębem"), QStringLiteral("Kasa1")},
        {QString::fromUtf8("  Bar Mleczny Żak przy ul. Długiej 1"), QStringLiteral(" Kasa1 "),
         QString::fromUtf8("Bar Mleczny Żak przy ul. Długi"), QStringLiteral("Kasa1")},
    };
    // The names are trimmed before they are cut to 30 characters. In the third case the two
    // leading blanks go first, so the firm keeps its text up to "Długi"; cutting first would have
    // lost two more letters. The first case drops "=" from the firm but keeps it in the till, and
    // the other way round for "#".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored_firm.toStdString());
        reset_till();
        till().startup.company_name = c.firm;
        till().startup.till_name = c.till;
        fill_settings(till(), 0);
        ASSERT_TRUE(save_settings());
        EXPECT_EQ(till().startup.company_name, c.stored_firm);
        EXPECT_EQ(till().startup.till_name, c.stored_till);
        EXPECT_TRUE(QFileInfo(program(c.stored_firm + QLatin1Char('/') + c.stored_till)).isDir());

        reset_till();
        messages.take();
        load_settings();
        EXPECT_FALSE(messages.texts.contains(QStringLiteral("Pierwsze uruchomienie")));
        EXPECT_EQ(till().startup.company_name, c.stored_firm);
        EXPECT_EQ(till().startup.till_name, c.stored_till);
        // Row 20 is empty in the defaults, so its saved value proves that the load found the block
        // in the folder made under the shortened names.
        EXPECT_EQ(till().startup.mail_address[20], QString::fromUtf8("dostawca20@łódź.pl"));
    }
}

// Names in init.inf that lead out of the program folder (a parent folder, a path,
// a drive, a name of dots) are refused as a first start: the message, the default
// firm and till, and no folder made anywhere outside. Names given by the settings
// window fall back to the defaults the same way when the folders are laid out.
TEST_F(Settings, NamesLeadingOutOfTheProgramFolderAreAFirstStart)
{
    const char* const init_files[] = {
        "~Bistro=../../x#\r\n", "~..=x#\r\n",        "~../x=Kasa1#\r\n",      "~Bistro=..#\r\n",
        "~Bistro=.#\r\n",       "~.. =x#\r\n",       "~...=x#\r\n",           "~Bistro/Kasa1=x#\r\n",
        "~Bistro=..\\..\\x#\r\n", "~Bistro\\..=x#\r\n", "~C:=Kasa1#\r\n",          "~Bistro=C:x#\r\n",
    };
    // A firm without a folder is a first start for that reason alone. With these folders in place,
    // names such as Bistro with the till ".." have to be refused for what they say and not because
    // the firm is missing.
    QDir().mkpath(program(QStringLiteral("Bistro/Kasa1")));
    QDir().mkpath(program(QStringLiteral("C:")));
    // The first path is where Bistro/../../x leads. The last one lies inside the program folder:
    // with the till ".", the path Bistro/./Zamowienia is the same as Bistro/Zamowienia, so till
    // data would end up directly in the firm's folder.
    const QStringList outside = {program(QStringLiteral("../x")),
                                 program(QStringLiteral("../Kasa1")), program(QStringLiteral("../Nowe")),
                                 program(QStringLiteral("Bistro/Zamowienia"))};
    for (const char* init : init_files) {
        SCOPED_TRACE(init);
        probe::write_bytes(program("init.inf"), init);
        reset_till();
        messages.take();
        load_settings();
        // value(0) gives an empty text when no message was shown, so that case fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(messages.texts.value(0), QStringLiteral("Pierwsze uruchomienie"));
        EXPECT_EQ(till().startup.company_name, QStringLiteral("Firma"));
        EXPECT_EQ(till().startup.till_name, QStringLiteral("Kasa"));
        EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Firma=Kasa#\r\n"));
        for (const QString& path : outside)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }

    for (const auto& [firm, till_name] : {std::pair{"Bistro", "../x"}, std::pair{"..", "x"}, std::pair{"C:\\", "Kasa1"}}) {
        SCOPED_TRACE(firm);
        reset_till();
        till().startup.company_name = QString::fromLatin1(firm);
        till().startup.till_name = QString::fromLatin1(till_name);
        // Called directly, without a load, so the names come from the till and init.inf plays no
        // part in the refusal.
        set_data_paths();
        EXPECT_EQ(till().startup.company_name, QStringLiteral("Firma"));
        EXPECT_EQ(till().startup.till_name, QStringLiteral("Kasa"));
        for (const QString& path : outside)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}

TEST_F(Settings, TextsThatCannotBeStoredDoNotShiftOrOverflow)
{
    QByteArray good = saved(0);
    // "~" would end the text early: it is dropped, and later fields stay in place.
    till().startup.report_recipients[3].advert = QStringLiteral("pół~na~pół");
    ASSERT_TRUE(save_settings());
    reset_till();
    load_settings();
    EXPECT_EQ(till().startup.report_recipients[3].advert, QString::fromUtf8("półnapół"));
    EXPECT_EQ(till().startup.report_recipients[4].advert, QString::fromUtf8("Żurek dnia 4"));
    EXPECT_EQ(till().startup.system_monitor_flag, 1);
    // clean_setting_text shortens a text to the limit, whereas save_settings refuses one that is a
    // single character too long, as the next part shows. Code that wants a long text kept in part
    // must clean it before saving.
    EXPECT_EQ(clean_setting_text(QString(300, QLatin1Char('a')) + QLatin1Char('~')).size(), settings_text_limit);

    // Too long a text, or too much text in all, is refused and the file stays.
    good = probe::read_bytes(program(sdat));
    messages.take();
    till().startup.report_recipients[0].advert = QString(settings_text_limit + 1, QLatin1Char('x'));
    EXPECT_FALSE(save_settings());
    // Cleared so that the second refusal can come from the total alone. Each mail row is exactly
    // at the limit and would be accepted by itself, but 31 of them don't fit into the body.
    till().startup.report_recipients[0].advert.clear();
    for (int r = 0; r <= 30; ++r)
        till().startup.mail_address[r] = QString(settings_text_limit, QLatin1Char('m'));
    EXPECT_FALSE(save_settings());
    // The list holds the two refusals and nothing else. A save that goes through also reports
    // missing base files while laying out the folders, so the texts are checked before any of that
    // begins.
    EXPECT_EQ(messages.take(), QStringList(2, QString::fromUtf8("Za długie teksty w ustawieniach, nie zapisano.")));
    EXPECT_EQ(probe::read_bytes(program(sdat)), good);
}

TEST_F(Settings, LoadLeavesTheTimeStampsAloneAndSaveSetsThem)
{
    saved(0);
    const QDateTime saved_at = QFileInfo(program(sdat)).lastModified();
    EXPECT_EQ(saved_at, QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    QFile f(program(sdat));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QDateTime old(QDate(2021, 6, 1), QTime(8, 0));
    // Gives the file a time that differs from the one set by the save, so a load that wrote or
    // stamped the file again would be noticed. setFileTime needs the file to be open.
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    reset_till();
    load_settings();
    EXPECT_EQ(QFileInfo(program(sdat)).lastModified(), old);
}

TEST_F(Settings, AScrambledFileOfAnEarlierRunLoads)
{
    // No save runs first in this test, so the folder and init.inf are made by hand. Without them
    // the load would be a first start and the stored file would not be judged as it is.
    QDir().mkpath(program("Firma/Kasa"));
    probe::write_bytes(program("init.inf"), "~Firma=Kasa#\r\n");
    const QByteArray golden = probe::read_bytes(probe::TempFolders::fixture("startup/data/ustawienia_scrambled.dat"));
    ASSERT_EQ(golden.size(), 5001);
    probe::write_bytes(program(sdat), golden);
    load_settings();
    const StartupState& s = till().startup;
    EXPECT_EQ(messages.texts.count(QStringLiteral("Szyfrowanie danych")), 1);
    EXPECT_FALSE(messages.texts.contains(QString::fromUtf8("Zapis ustawień początkowych")));
    EXPECT_EQ(s.settings_scramble_flag, 1);
    EXPECT_EQ(s.report_recipients[0].address, QStringLiteral("szef@bar.pl"));
    EXPECT_EQ(s.report_recipients[2].address, QString::fromUtf8("księgowa@bar.pl"));
    EXPECT_EQ(s.report_recipients[7].address, QStringLiteral("ostatni@bar.pl"));
    EXPECT_EQ(s.report_recipients[7].advert, QString::fromUtf8("Żeberka"));
    EXPECT_EQ(s.report_recipients[0].reports, 1);
    EXPECT_EQ(s.report_recipients[0].sales, 1);
    EXPECT_EQ(s.report_recipients[7].statistics, 1);
    EXPECT_EQ(s.report_recipients[7].monthly, 1);
    EXPECT_EQ(till().reports.internet_enabled, 1);
    EXPECT_EQ(s.kitchen_system, 0);
    EXPECT_EQ(s.scale_mode, 1);
    EXPECT_EQ(s.mini_printer, 1);
    EXPECT_EQ(s.ftp_host, QStringLiteral("ftp.bar.pl"));
    EXPECT_EQ(s.ftp_user, QStringLiteral("bar"));
    EXPECT_EQ(s.ftp_password, QStringLiteral("tajne"));
    // Texts come back exactly, blanks included.
    EXPECT_EQ(s.server_settings.key, QStringLiteral(" klucz"));
    // The last mail row comes after all the other texts, so reading it correctly shows that no
    // text before it was lost or split.
    EXPECT_EQ(s.mail_address[30], QString::fromUtf8("hurtownia@łódź.pl"));
    EXPECT_EQ(s.system_monitor_flag, 1);
    // Loading changes nothing in the file.
    EXPECT_EQ(probe::read_bytes(program(sdat)), golden);
}

TEST_F(Settings, SavesReplaceTheFilesWholeThroughARename)
{
    // A second name of the old files: a rewrite in place would change what it
    // shows, a write through a new file and a rename leaves it as it was.
    const QByteArray old_block = saved(0);
    const QByteArray old_init = probe::read_bytes(program("init.inf"));
    namespace fs = std::filesystem;
    // A hard link shares the old file's content. After a rename over the original name, the link
    // still leads to the old content, while writing in place would show through both names.
    fs::create_hard_link(program(sdat).toStdString(), program("old_block").toStdString());
    fs::create_hard_link(program("init.inf").toStdString(), program("old_init").toStdString());

    // Another firm name forces a change in init.inf, but that save puts its block in the folder of
    // Bar. The name is therefore set back and saved once more, so that the block under Firma/Kasa
    // is replaced too.
    till().startup.company_name = QStringLiteral("Bar");
    till().startup.system_monitor_flag = 0;
    ASSERT_TRUE(save_settings());
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Bar=Kasa#\r\n"));
    EXPECT_EQ(probe::read_bytes(program("old_init")), old_init);
    till().startup.company_name = QStringLiteral("Firma");
    ASSERT_TRUE(save_settings());
    EXPECT_EQ(probe::read_bytes(program("old_block")), old_block);
    EXPECT_NE(probe::read_bytes(program(sdat)), old_block);
    EXPECT_EQ(probe::read_bytes(program(sdat)).size(), 5001);
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(program("Firma/Kasa")).entryList(QDir::Files), QStringList({"pracownicy.baz", "ustawienia.dat"}));
}

// The mail server's rows follow the flags behind the text "SMTP"; a block of an
// earlier version, filler after the flags, reads them empty.
TEST_F(Settings, MailServerRowsFollowTheirMark)
{
    const HandPacked h = distinct_settings(till());
    till().startup.smtp_settings = {QStringLiteral("smtp.bar.pl"), QStringLiteral("465"), QStringLiteral("kasa"),
                                    QString::fromUtf8("hasło"), QStringLiteral("kasa@bar.pl")};
    ASSERT_TRUE(save_settings());
    const QByteArray file = probe::read_bytes(program(sdat));
    // The mark and five rows take 5 + 12 + 4 + 5 + 6 + 12 = 44 bytes, directly behind the last
    // flag, with "ł" as the single byte 0xB3.
    EXPECT_EQ(file.mid(6 + h.body.size(), 44),
              QByteArray("SMTP~smtp.bar.pl~465~kasa~has\xB3o~kasa@bar.pl~"));
    reset_till();
    load_settings();
    EXPECT_EQ(till().startup.smtp_settings.host, QStringLiteral("smtp.bar.pl"));
    EXPECT_EQ(till().startup.smtp_settings.password, QString::fromUtf8("hasło"));
    EXPECT_EQ(till().startup.smtp_settings.sender, QStringLiteral("kasa@bar.pl"));

    QByteArray older = QByteArray("SSDA\0\0", 6) + h.body;
    while (older.size() < 4999)
        older += char(older.size() * 7);
    older += '\0';
    int check = 255;
    for (int i = 6; i <= 4998; ++i)
        check ^= quint8(older[i]);
    older += char(check);
    probe::write_bytes(program(sdat), older);
    // The till is deliberately not reset here. The old host must be gone after the load, so a
    // block without the mark has to empty the rows and not merely leave them alone.
    till().startup.smtp_settings.host = QStringLiteral("stary");
    load_settings();
    for (int r = 0; r < kasa::SmtpSettings::row_count; ++r)
        EXPECT_TRUE(till().startup.smtp_settings.row(r).isEmpty());
}
