// The server commands of the price-list program against a real FTP server: the
// folder checks over a table of server trees, adding a till, export with the
// announcement, confirmation, the transfer status, and the fetch, the
// confirmation, adding a till and the printing copies killed at each step of
// their replacement of the working pair.
#include "ceny/price_files.h"
#include "ceny/server_commands.h"
#include "ceny/startup.h"
#include "ceny/till_list.h"
#include "common/catalog/announcement.h"
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/markers.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ceny;

namespace {

// Keeps the texts of message() in the order they come, so a test can compare the whole list and
// notice a message too many. Status lines, copy progress and output lines are dropped and never
// show up in that list.
class Recorded final : public io::Notices {
public:
    QStringList messages;
    void message(const QString& text) override { messages << text; }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// Both markers are built from the transfer library's own values, so a folder holding them passes
// the login check; tests of a refused login write a different number or leave the file out.
const QByteArray firm_marker = transfer::firm_marker_text(QString::number(transfer::firm_marker_value));
const QByteArray till_marker = transfer::till_marker_text({QString::number(transfer::till_marker_value)});

// The program folder is a temporary folder and the server has a tree of its own. Tests lay out and
// read the server's tree directly on disk, so what a command did over FTP is checked without using
// FTP again.
class CenyServer : public ::testing::Test {
protected:
    probe::TempFolders folders;
    probe::FtpServer server;
    Recorded notices;
    // Initialised after the folders and the server and before SetUp, because members are built in
    // the order they are declared. Each test has a fixture of its own and so starts from a reset
    // state.
    Ceny& c = reset_ceny();

    // The clock stands at 12.05.2026 10:00 for the whole test. The expected dates count from it:
    // 11.05 is past, 12.05 is today and 13.05 is tomorrow.
    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        io::set_notices(&notices);
        io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The notices pointer refers to a member of this fixture, which is destroyed after
        // TearDown, so it has to be taken back here.
        io::set_clock(QDateTime());
        io::set_notices(nullptr);
    }

    QString program(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }
    QString remote(const QString& name) const { return server.path(QStringLiteral("F/K/") + name); }

    // A till folder as the till sets it up, with its live pair.
    void till_tree()
    {
        // The firm's marker cs.s lies in the firm folder, the till's marker ds.x one level down
        // beside the live pair. The live files hold plain words instead of price records, since
        // the tests that use them only compare bytes.
        probe::write_bytes(server.path(QStringLiteral("F/cs.s")), firm_marker);
        probe::write_bytes(remote(QStringLiteral("ds.x")), till_marker);
        probe::write_bytes(remote(QStringLiteral("produkty.baz")), "live products");
        probe::write_bytes(remote(QStringLiteral("menu.baz")), "live menu");
    }
    void choose_fixture()
    {
        // The names go into place 1 before select_till picks that place. Afterwards
        // c.products_file and c.menu_file name the working pair, "produkty F_K.baz" and "menu
        // F_K.baz".
        fill_fixture_till(c);
        c.firm_list[1] = QStringLiteral("F");
        c.till_list[1] = QStringLiteral("K");
        select_till(c, 1);
    }
    // The names of the files stored on the server, in the order they arrived.
    QStringList stored()
    {
        const QString log = QString::fromUtf8(server.log_until("STOR", 1));
        QStringList names;
        // Takes only uploads into F/K that the log marks completed=1, so a transfer broken off is
        // not counted. The lazy group runs up to " completed=1" and therefore keeps names with
        // spaces whole, such as "produkty F_K.fix".
        const QRegularExpression store(QStringLiteral("STOR \\S*/F/K/(.+?) completed=1"));
        for (auto it = store.globalMatch(log); it.hasNext();)
            names << it.next().captured(1);
        return names;
    }
};

}  // namespace

// Runs the login check and the file exchange over one table of server trees, then tries two cases
// outside the table: half of a new pair, and an empty firm name.
TEST_F(CenyServer, FolderChecksOverServerTrees)
{
    // Login gives 1 without the firm folder, 3 without the till folder, 4 when the till marker is
    // wrong or absent and 5 when it is accepted. The exchange gives 4 after a login with nothing
    // to send, 5 when it sent the new pair, and 3 or 1 when the login fell short. A firm marker of
    // text still reaches 5, so in these rows it is the till marker that decides.
    const struct {
        const char* name;
        bool firm_folder, till_folder;
        QByteArray cs, ds;  // null: no marker file
        bool new_pair;
        int login, exchange, marker_ok;
        // Whether the exchange leaves local copies of the live pair, aprodukty.baz and amenu.baz.
        // They are expected wherever the till folder exists, even when its marker is refused.
        bool backups;
    } trees[] = {
        {"whole", true, true, firm_marker, till_marker, false, 5, 4, 1, true},
        {"whole, new pair sent", true, true, firm_marker, till_marker, true, 5, 5, 1, true},
        {"no firm folder", false, false, {}, {}, false, 1, 1, 0, false},
        {"firm marker of text", true, true, " \r\n~abc#\r\n", till_marker, false, 5, 4, 1, true},
        {"wrong till marker", true, true, firm_marker, " \r\n~12#\r\n", false, 4, 3, 0, true},
        {"no till marker", true, true, firm_marker, {}, false, 4, 3, 0, true},
        {"no till folder", true, false, firm_marker, {}, false, 3, 3, 0, false},
    };
    for (const auto& t : trees) {
        SCOPED_TRACE(t.name);
        // Each row starts from an empty server root and without the local files of the exchange. A
        // produkty.new and menu.new left over from the second row could turn a later row's 4 into
        // 5, and old backups would hide that none were made.
        QDir(server.root()).removeRecursively();
        QDir().mkpath(server.root());
        for (const char* f : {"produkty.new", "menu.new", "aprodukty.baz", "amenu.baz"})
            QFile::remove(program(QString::fromLatin1(f)));
        if (t.firm_folder)
            QDir().mkpath(server.path(QStringLiteral("F")));
        if (t.till_folder) {
            // Writing these files also creates the F/K folder, as nothing else in the row does. A
            // row without a till folder must therefore have a null ds too, or its marker would
            // bring the folder into being.
            probe::write_bytes(remote(QStringLiteral("produkty.baz")), "live products");
            probe::write_bytes(remote(QStringLiteral("menu.baz")), "live menu");
        }
        // The test is for null, not for empty: null means that no marker file is laid out, while
        // an empty array would still write an empty file.
        if (!t.cs.isNull())
            probe::write_bytes(server.path(QStringLiteral("F/cs.s")), t.cs);
        if (!t.ds.isNull())
            probe::write_bytes(remote(QStringLiteral("ds.x")), t.ds);
        if (t.new_pair) {
            probe::write_bytes(program(QStringLiteral("produkty.new")), "new products");
            probe::write_bytes(program(QStringLiteral("menu.new")), "new menu");
        }
        // A fresh state for each row, so the till_marker_ok checked below was set by this row's
        // calls and not by the row before.
        Ceny& s = reset_ceny();
        s.firm_list[1] = QStringLiteral("F");
        s.till_list[1] = QStringLiteral("K");
        select_till(s, 1);
        transfer::FtpSession ftp(s.transfer);
        // The login check is called on a session made here, while exchange_till_files gets only
        // the state. Both are run on the same tree so that their results can be compared row by
        // row.
        EXPECT_EQ(check_till_login(s, ftp, 0), t.login);
        EXPECT_EQ(exchange_till_files(s), t.exchange);
        EXPECT_EQ(s.till_marker_ok, t.marker_ok);
        EXPECT_EQ(QFile::exists(program(QStringLiteral("aprodukty.baz"))), t.backups);
        if (t.backups) {
            EXPECT_EQ(probe::read_bytes(program(QStringLiteral("amenu.baz"))), "live menu");
        }
        EXPECT_EQ(QFile::exists(remote(QStringLiteral("menu.new"))), t.new_pair);
    }
    // produkty.new alone is not sent; an empty firm only connects.
    probe::write_bytes(program(QStringLiteral("produkty.new")), "new products");
    QFile::remove(program(QStringLiteral("menu.new")));
    // The last row of the table left no till folder, so the tree is laid out again. The 4 expected
    // below then means a full login with nothing sent, not a login that failed.
    till_tree();
    Ceny& s = reset_ceny();
    s.firm_list[1] = QStringLiteral("F");
    s.till_list[1] = QStringLiteral("K");
    select_till(s, 1);
    EXPECT_EQ(exchange_till_files(s), 4);
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("produkty.new"))));
    s.firm_list[1].clear();
    EXPECT_EQ(exchange_till_files(s), 1);
    transfer::FtpSession ftp(s.transfer);
    EXPECT_EQ(check_till_login(s, ftp, -1), -1);  // no firm name: the caller's value comes back
}

TEST_F(CenyServer, AddingATillTakesItsLiveFilesAsTheWorkingPair)
{
    // No fixture till is chosen here: the state starts reset, and add_till itself must list the
    // till, fetch its files and select it.
    till_tree();
    ASSERT_TRUE(add_till(c, QStringLiteral("F"), QStringLiteral("K")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("einit.inf"))), "~F=K#\r\n");
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("produkty F_K.baz"))), "live products");
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("menu F_K.baz"))), "live menu");
    EXPECT_EQ(c.selected_till, 1);

    // Listed already: said, and the working pair stays.
    probe::write_bytes(program(QStringLiteral("produkty F_K.baz")), "edited");
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral("K")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("produkty F_K.baz"))), "edited");
    // A till without its live files, a wrong marker, a full list, empty boxes.
    QDir().mkpath(server.path(QStringLiteral("F/L")));
    // F/L has a valid till marker and lacks only the live pair, so the refusal is "Brak pliku".
    // F/M below has a readable marker with the wrong number and gets "Nieprawidłowe dane".
    probe::write_bytes(server.path(QStringLiteral("F/L/ds.x")), till_marker);
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral("L")));
    QDir().mkpath(server.path(QStringLiteral("F/M")));
    probe::write_bytes(server.path(QStringLiteral("F/M/ds.x")), " \r\n~1#\r\n");
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral("M")));
    EXPECT_FALSE(add_till(c, QString(), QStringLiteral("M")));
    // A name of a single space counts as empty and gets the same request for a name as an empty
    // box would.
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral(" ")));
    // Nine entries, T1 to T9, fill the list. F/K is not among them, so the refusal comes from the
    // lack of room and not from the till being listed already.
    QByteArray full;
    for (int i = 1; i <= 9; ++i)
        full += "~F=T" + QByteArray::number(i) + "#\r\n";
    probe::write_bytes(program(QStringLiteral("einit.inf")), full);
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral("K")));
    // One message for each of the seven calls so far, in call order: "zapis" from the one that
    // succeeded, then the reason of each refusal. A refused call does not say "zapis" as well.
    EXPECT_EQ(notices.messages, (QStringList{"zapis", "Taka kasa juz jest", "Brak pliku", "Nieprawidłowe dane",
                                             "Podaj nazwę firmy", "Podaj nazwę kasy", "Brak miejsca"}));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("einit.inf"))), full);

    // A working pair that cannot be saved (a folder where its menu file is
    // written): said, the old pair kept and the till not listed.
    probe::write_bytes(program(QStringLiteral("einit.inf")), "");
    // A folder of this name keeps the menu's temporary file from being opened for writing. The
    // list was emptied just before, so the call gets past the checks for a listed till and a full
    // list and reaches the save.
    QDir().mkpath(program(QStringLiteral("menu F_K.baz.zapis")));
    notices.messages.clear();
    EXPECT_FALSE(add_till(c, QStringLiteral("F"), QStringLiteral("K")));
    EXPECT_EQ(notices.messages, QStringList{"Zapis nieudany"});
    // The pair is kept as a whole: "edited" was written by this test and "live menu" came with the
    // first add, and neither may change. The list stays empty, so a till whose pair was not saved
    // is not listed, and no temporary product file remains.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("produkty F_K.baz"))), "edited");
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("menu F_K.baz"))), "live menu");
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("einit.inf"))), "");
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("produkty F_K.baz.zapis"))));
}

TEST_F(CenyServer, ExportUploadsTheFixPairTheWorkingPairAndTheAnnouncement)
{
    till_tree();
    choose_fixture();
    // Refused with a wrong set price, and with a date of new prices in the past.
    c.set_price_errors.insert(5);
    // Refusals for wrong prices or dates come back in message, while the outcome of a finished
    // export and a failed login come back in note.
    EXPECT_EQ(export_prices(c).message, QStringLiteral("Błędna cena zestawu."));
    c.set_price_errors.clear();
    // One day before the fixed clock, so just past the limit; a date not set at all gets the same
    // text. The check for the missing aktualizacja.baz shows that the refused exports announced
    // nothing.
    c.new_prices_date = QDate(2026, 5, 11);
    EXPECT_EQ(export_prices(c).message, QStringLiteral("Ustaw datę nowych cen"));
    c.new_prices_date = QDate();
    EXPECT_EQ(export_prices(c).message, QStringLiteral("Ustaw datę nowych cen"));
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("aktualizacja.baz"))));
    // Today passes.
    c.new_prices_date = QDate(2026, 5, 12);
    const CommandResult r = export_prices(c);
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(r.note, QStringLiteral("Ceny zostały wysłane."));
    // The announcement has to arrive last. It names the other four files, so a till that reads it
    // finds them on the server already.
    EXPECT_EQ(stored(), (QStringList{"produkty F_K.fix", "menu F_K.fix", "produkty F_K.baz", "menu F_K.baz",
                                     "aktualizacja.baz"}));
    const catalog::Announcement a = catalog::read_announcement(probe::read_bytes(remote(QStringLiteral("aktualizacja.baz"))));
    EXPECT_EQ(a.status, catalog::announcement_status::sent);
    EXPECT_EQ(a.files, (QStringList{"produkty F_K.fix", "menu F_K.fix", "produkty F_K.baz", "menu F_K.baz"}));
    EXPECT_EQ(probe::read_bytes(remote(QStringLiteral("produkty F_K.fix"))), probe::read_bytes(program(c.products_fix_file)));
    // The header is compared as bytes: \xB3 is the letter ł in Windows-1250. The hex escape ends
    // at the slash; a character 0-9 or A-F directly after it would be read as part of the escape.
    EXPECT_TRUE(probe::read_bytes(remote(QStringLiteral("produkty F_K.fix"))).startsWith("/\xB3/|12.05.2026|12.05.2026|"));

    // Not logged in: nothing goes.
    QFile::remove(server.path(QStringLiteral("F/K/ds.x")));
    EXPECT_EQ(export_prices(c).note, QStringLiteral("Nie jesteś zalogowany"));
}

TEST_F(CenyServer, ConfirmationMakesBothDatesEqualAndUploadsThePair)
{
    till_tree();
    choose_fixture();
    // No date of new prices is set here, so the 19.05.2026 expected in the header comes from the
    // fixture till.
    const CommandResult r = confirm_prices(c);
    EXPECT_EQ(r.note, QStringLiteral("Ceny zostały zatwierdzone"));
    EXPECT_FALSE(r.end_note);
    EXPECT_TRUE(r.reopen);
    const QByteArray products = probe::read_bytes(program(c.products_file));
    EXPECT_TRUE(products.startsWith("/\xB3/|19.05.2026|19.05.2026|\r\n\r\n[")) << products.left(40).constData();
    // The soup's new price has become its current one. No .fix file stays in the program folder,
    // and the server holds the same bytes as the local pair.
    EXPECT_TRUE(products.contains("*cena=13.50#"));
    EXPECT_FALSE(QFile::exists(program(c.products_fix_file)));
    EXPECT_EQ(probe::read_bytes(remote(QStringLiteral("produkty F_K.baz"))), products);
    EXPECT_EQ(probe::read_bytes(remote(QStringLiteral("menu F_K.baz"))), probe::read_bytes(program(c.menu_file)));
    EXPECT_EQ(notices.messages, QStringList{"zatwierdzanie"});

    // The header line: an empty first date, a damaged mark, no line end.
    const struct {
        // confirmed_header copies the second date over the first: |a|b| becomes |b|b|, and an
        // empty second date empties both. A line whose mark is damaged comes back unchanged, as
        // does everything after the header line, and a missing line end does no harm.
        QByteArray in, out;
    } headers[] = {
        {"/\xB3/||19.05.2026|\r\nrest", "/\xB3/|19.05.2026|19.05.2026|\r\nrest"},
        {"/\xB3/|01.01.2026||\r\n", "/\xB3/|||\r\n"},
        {"/l/|01.01.2026|02.01.2026|\r\n", "/l/|01.01.2026|02.01.2026|\r\n"},
        {"/\xB3/|a|b|", "/\xB3/|b|b|"},
    };
    for (const auto& h : headers)
        EXPECT_EQ(confirmed_header(h.in), h.out) << h.in.constData();
}

TEST_F(CenyServer, TransferStatusOfEachAnnouncementState)
{
    // Each row puts one announcement on the server and compares the whole panel text, with \r and
    // \r\n exactly as the command writes them.
    till_tree();
    choose_fixture();
    const QString header = QStringLiteral("      **** Status operacji ****");
    const QString sent = header + QStringLiteral("\r\n1.  Ceny zostały wysłane na serwer");
    const QDateTime fetched(QDate(2026, 5, 11), QTime(8, 30));
    const struct {
        QByteArray announcement;  // null: none on the server
        // The activation day of a fetched pair is taken from this local date and its distance from
        // the fixed clock: 13.05 gives "Jutro", 15.05 "za 3 dni" and 12.05 "Dzisiaj". Once the
        // prices are activated, the date shown is the announcement's own, 11.05.2026 in that row.
        QDate new_prices;
        // One more than the till's step: till_step(1) shows as 2, fetched, and till_step(2) as 3,
        // activated. A pair that was only sent is 1, and 0 stands when there is no announcement.
        int status;
        QString text;
        // The confirm buttons appear only after activation, so the office cannot confirm from the
        // panel before the till uses the prices.
        bool buttons;
    } cases[] = {
        {catalog::write_announcement(catalog::prices_sent("a", "b", "c", "d")), QDate(2026, 5, 13), 1,
         sent + "\r\rKasa pobierze dane podczas logowania kasjera", false},
        {catalog::write_announcement(catalog::till_step(1, fetched, "F/K/a", "F/K/b")), QDate(2026, 5, 13), 2,
         sent + "\r2.  Kasa pobrała 11.05.2026  08:30\r\nCeny zostaną aktywowane w dniu \r\n13.05.2026\r\n (Jutro)",
         false},
        {catalog::write_announcement(catalog::till_step(1, fetched, "F/K/a", "F/K/b")), QDate(2026, 5, 15), 2,
         sent + "\r2.  Kasa pobrała 11.05.2026  08:30\r\nCeny zostaną aktywowane w dniu \r\n15.05.2026\r\n (za 3 dni)",
         false},
        {catalog::write_announcement(catalog::till_step(1, fetched, "F/K/a", "F/K/b")), QDate(2026, 5, 12), 2,
         sent + "\r2.  Kasa pobrała 11.05.2026  08:30\r\nCeny zostaną aktywowane w dniu \r\n12.05.2026\r\n (Dzisiaj)",
         false},
        {catalog::write_announcement(catalog::till_step(2, fetched, "F/K/a", "F/K/b")), QDate(2026, 5, 12), 3,
         sent + "\r2.  Kasa pobrała ceny\r3.  Ceny aktywowane w dniu:\r    11.05.2026 o godz. 08:30", true},
        {QByteArray(), QDate(2026, 5, 12), 0, header + "\r\r   Brak danych do odczytania", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        // Removed even when the row writes its own file next, because the last row needs a server
        // without any announcement.
        QFile::remove(remote(QStringLiteral("aktualizacja.baz")));
        if (!k.announcement.isNull())
            probe::write_bytes(remote(QStringLiteral("aktualizacja.baz")), k.announcement);
        c.transfer_status = 0;
        c.new_prices_date = k.new_prices;
        const TransferStatusView v = show_transfer_status(c);
        EXPECT_EQ(v.text.toStdString(), k.text.toStdString());
        EXPECT_EQ(c.transfer_status, k.status);
        EXPECT_EQ(v.confirm_buttons, k.buttons);
    }
    // The FTP server is still running. Without the till marker the login does not succeed, and the
    // panel reports that as no connection.
    QFile::remove(remote(QStringLiteral("ds.x")));
    EXPECT_EQ(show_transfer_status(c).text, header + "\r\r   Brak połączenia z serwerem");
}

TEST_F(CenyServer, SaveAndFetchCarryTheWorkingPair)
{
    till_tree();
    choose_fixture();
    EXPECT_EQ(save_on_server(c).note, QStringLiteral("Dane zostały zapisane"));
    EXPECT_EQ(probe::read_bytes(remote(QStringLiteral("produkty F_K.baz"))), probe::read_bytes(program(c.products_file)));
    // The server's pair is given other contents than the one just uploaded; otherwise the
    // comparison after the fetch would hold even if nothing had been fetched.
    probe::write_bytes(remote(QStringLiteral("produkty F_K.baz")), "server products");
    probe::write_bytes(remote(QStringLiteral("menu F_K.baz")), "server menu");
    const CommandResult r = fetch_from_server(c);
    EXPECT_EQ(r.note, QStringLiteral("Odczyt udany"));
    EXPECT_TRUE(r.reopen);
    EXPECT_EQ(probe::read_bytes(program(c.products_file)), "server products");
    EXPECT_EQ(probe::read_bytes(program(c.menu_file)), "server menu");
    // A missing menu file on the server leaves the local pair as it was.
    probe::write_bytes(remote(QStringLiteral("produkty F_K.baz")), "newer products");
    QFile::remove(remote(QStringLiteral("menu F_K.baz")));
    const CommandResult failed = fetch_from_server(c);
    EXPECT_EQ(failed.note, QStringLiteral("Odczyt nieudany"));
    EXPECT_EQ(failed.message, QStringLiteral("Brak pliku"));
    EXPECT_EQ(probe::read_bytes(program(c.products_file)), "server products");
}

TEST_F(CenyServer, KilledWhileReplacingTheWorkingPairLeavesItWhole)
{
    till_tree();
    choose_fixture();
    probe::write_bytes(remote(QStringLiteral("produkty F_K.baz")), "server products");
    probe::write_bytes(remote(QStringLiteral("menu F_K.baz")), "server menu");
    // The expected pairs are worked out in memory before a command runs. The confirmed one is the
    // fix form with its header dates made equal, which is what confirm_prices should leave on
    // disk.
    const std::string edited =
        (product_file_bytes(c, PriceForm::edit) + '|' + menu_file_bytes(c, PriceForm::edit)).toStdString();
    const std::string confirmed =
        (confirmed_header(product_file_bytes(c, PriceForm::fix)) + '|' + menu_file_bytes(c, PriceForm::fix))
            .toStdString();
    // Both files, as text that a failure prints readably.
    auto working_pair = [&] {
        return (probe::read_bytes(program(c.products_file)) + '|' + probe::read_bytes(program(c.menu_file)))
            .toStdString();
    };
    // What each command says when it is done.
    const auto fetch = [](Ceny& s) { return fetch_from_server(s).note; };
    const auto confirm = [](Ceny& s) { return confirm_prices(s).note; };
    // Adding the till anew each time: the list is made again.
    const auto add = [](Ceny& s) {
        // With the till still in the list, add_till would refuse with "Taka kasa juz jest" and
        // never reach the replacement.
        QFile::remove(io::program_folder() + QStringLiteral("/einit.inf"));
        return add_till(s, QStringLiteral("F"), QStringLiteral("K")) ? QStringLiteral("dodana") : QString();
    };
    // The till's printing copies taken; they stay until their pair is in place.
    const auto printing = [](Ceny& s) {
        restore_printing_copies(s);
        return QFileInfo::exists(io::program_folder() + QLatin1Char('/') + s.products_file + QLatin1Char('a'))
            ? QString()
            : QStringLiteral("wzięte");
    };
    const std::string live = "live products|live menu", printed = "printed products|printed menu";
    // Killed before the new product file is ready the edited pair stays; after
    // it, the start puts the new pair in place.
    const struct {
        // The step is the crash point at which the child kills itself. In each command pair_ready
        // is the first step from which the new pair wins: a kill at menu_ready brings back the
        // edited pair, a kill at pair_ready the new one.
        const char* step;
        QString (*command)(Ceny&);
        QString done;
        std::string new_pair;
        bool replaced;
        bool printing_copies = false;  // the till's "a" copies lie beside the pair
    } cases[] = {
        {"fetch_from_server.fetched", fetch, "Odczyt udany", "server products|server menu", false},
        {"fetch_from_server.menu_ready", fetch, "Odczyt udany", "server products|server menu", false},
        {"fetch_from_server.pair_ready", fetch, "Odczyt udany", "server products|server menu", true},
        {"fetch_from_server.menu_in_place", fetch, "Odczyt udany", "server products|server menu", true},
        {"confirm_prices.header", confirm, "Ceny zostały zatwierdzone", confirmed, false},
        {"confirm_prices.menu_ready", confirm, "Ceny zostały zatwierdzone", confirmed, false},
        {"confirm_prices.pair_ready", confirm, "Ceny zostały zatwierdzone", confirmed, true},
        {"confirm_prices.menu_in_place", confirm, "Ceny zostały zatwierdzone", confirmed, true},
        {"add_till.written", add, "dodana", live, false},
        {"add_till.menu_ready", add, "dodana", live, false},
        {"add_till.pair_ready", add, "dodana", live, true},
        {"add_till.menu_in_place", add, "dodana", live, true},
        {"restore_printing_copies.written", printing, "wzięte", printed, false, true},
        {"restore_printing_copies.menu_ready", printing, "wzięte", printed, false, true},
        {"restore_printing_copies.pair_ready", printing, "wzięte", printed, true, true},
        {"restore_printing_copies.menu_in_place", printing, "wzięte", printed, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.step);
        // Puts the edited pair back under the working names, since the row before ended with a new
        // one. It is written from c, so the commands run in this process must not change c's
        // prices.
        ASSERT_TRUE(write_price_files(c, PriceForm::edit));
        if (k.printing_copies) {
            probe::write_bytes(program(c.products_file + QLatin1Char('a')), "printed products");
            probe::write_bytes(program(c.menu_file + QLatin1Char('a')), "printed menu");
        }
        // The child gets its own copy of the state and the environment. The crash point is set in
        // the child alone, so the same command can later run to its end in the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            qputenv("KASA_CRASH_AT", k.step);
            k.command(c);
            ::_exit(0);
        }
        // Waiting first makes sure the child writes no more while the files are examined. If the
        // step was never reached, the child leaves through _exit(0), which skips the fixture's
        // destructors, and WIFSIGNALED fails the row. SIGKILL cannot be caught, so nothing tidies
        // up after the kill.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        // What the next start does before it reads the till's files.
        finish_interrupted_pairs(c);
        EXPECT_EQ(working_pair(), k.replaced ? k.new_pair : edited);
        // The command again puts the new pair in place and leaves no copy behind.
        EXPECT_EQ(k.command(c), k.done);
        EXPECT_EQ(working_pair(), k.new_pair);
        // These are the endings of the files used on the way to a replacement. One left behind
        // could be taken by a later start for an interrupted pair.
        const QStringList left = QDir(folders.program()).entryList({"*.nowy", "*.pobrany", "*.zapis"}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
}

// A price file save cut short by a full disk (a file-size limit here) is no
// success: the save says "Zapis nieudany" and keeps the old pair, and a server
// command that saves first sends nothing and says so in its note.
TEST_F(CenyServer, ASaveCutShortByAFullDiskKeepsThePairAndSendsNothing)
{
    till_tree();
    choose_fixture();
    // Today's date lets the export pass its date check; otherwise it would be refused before it
    // came to the save.
    c.new_prices_date = QDate(2026, 5, 12);
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    const QByteArray products = probe::read_bytes(program(c.products_file));
    const QByteArray menu = probe::read_bytes(program(c.menu_file));
    // Makes sure the product file is well over the limit of 100 bytes set below, so the write
    // really is cut short.
    ASSERT_GT(products.size(), 200);
    // The price in memory now differs from the saved one. Without this, a save that went through
    // would write the same bytes and the comparison with the old pair would prove nothing.
    c.product(1).item_price = 1;
    const struct {
        const char* name;
        // std::function, because these lambdas capture the fixture. The plain save has no note, so
        // it returns a null string on failure, which Qt treats as equal to the empty note in the
        // table.
        std::function<QString()> run;  // the note (the save alone: whether it saved)
        const char* note;
    } commands[] = {
        {"save", [&] { return write_price_files(c, PriceForm::edit) ? QStringLiteral("saved") : QString(); }, ""},
        {"save on server", [&] { return save_on_server(c).note; }, "Zapis nieudany"},
        {"export", [&] { return export_prices(c).note; }, "Zapis nieudany"},
        {"confirm", [&] { return confirm_prices(c).note; }, "Zapis nieudany"},
    };
    for (const auto& command : commands) {
        notices.messages.clear();
        QString note;
        {
            // The limit lasts only for this block, so the checks after it run without it. held()
            // makes sure it is in force before the command starts.
            const probe::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.held());
            note = command.run();
        }
        EXPECT_EQ(note, QString::fromUtf8(command.note)) << command.name;
        // The filter is case-sensitive, so progress messages such as "zapis" are left out. Exactly
        // one "Zapis nieudany" may remain: a command that saves first must not report the failure
        // a second time.
        EXPECT_EQ(notices.messages.filter(QStringLiteral("Zapis")), QStringList{QStringLiteral("Zapis nieudany")})
            << command.name;
        EXPECT_EQ(probe::read_bytes(program(c.products_file)), products) << command.name;
        EXPECT_EQ(probe::read_bytes(program(c.menu_file)), menu) << command.name;
        EXPECT_EQ(probe::read_bytes(remote(QStringLiteral("produkty.baz"))), "live products") << command.name;
        // till_tree lays out neither the working pair nor an announcement, so either file on the
        // server would mean that a command went on to upload after its save had failed.
        EXPECT_FALSE(QFile::exists(remote(QStringLiteral("produkty F_K.baz")))) << command.name;
        EXPECT_FALSE(QFile::exists(remote(QStringLiteral("aktualizacja.baz")))) << command.name;
    }
}
