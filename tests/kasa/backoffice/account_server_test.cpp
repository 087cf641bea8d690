// The account files against a real FTP server on loopback: the transfer door and
// its failures, the ledger's writes and backups, the customer database's send, the
// invoice record's upload and the office downloads.
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/ftp_server.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("521-000-00-00");

class AccountServer : public AccountsOnServer {
protected:

    bool on_server(const QString& relative) const { return QFileInfo::exists(server.path(relative)); }
    QByteArray server_bytes(const QString& relative) const { return probe::read_bytes(server.path(relative)); }
    bool local_ledger() const { return QFileInfo::exists(program(QStringLiteral("Firma/konta/x.knt"))); }
};

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

}  // namespace

// The first use on an empty firm folder makes faktury, konta and konta/backup.
TEST_F(AccountServer, FirstUseMakesTheFolders)
{
    std::optional<KeyLink> link(std::in_place);
    EXPECT_TRUE(link->ready());
    EXPECT_TRUE(link->connected());
    link.reset();
    for (const char* folder : {"Firma/faktury", "Firma/konta", "Firma/konta/backup"})
        EXPECT_TRUE(QFileInfo(server.path(QLatin1String(folder))).isDir()) << folder;
    EXPECT_TRUE(notices.take().isEmpty());
}

// Without the firm's folder nothing moves, and the connection's own text shows once.
TEST_F(AccountServer, MissingFirmStopsAtOnce)
{
    QDir(server.path(QStringLiteral("Firma"))).removeRecursively();
    probe::write_bytes(program(QStringLiteral("Firma/konta/konta.dat")), "~ 1=1+A*B<C>D<end#\r\n\r\n");
    {
        KeyLink link;
        send_account_copy(link, QStringLiteral("konta.dat"));
        EXPECT_FALSE(link.ready());
    }
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak połączenia.")});
    EXPECT_FALSE(on_server(QStringLiteral("Firma")));
}

// A connection that cannot be made (a refused login, no firm folder) says so once:
// the steps that follow do nothing until the link goes, which says nothing more.
TEST_F(AccountServer, FailedConnectionSaysSoOnce)
{
    probe::write_bytes(program(QStringLiteral("Firma/konta/konta.dat")), "~ 1=1+A*B<C>D<end#\r\n\r\n");
    server.write_profile(folders.program(), QStringLiteral("zle haslo"));
    {
        KeyLink link;
        send_account_copy(link, QStringLiteral("konta.dat"));
    }
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak połączenia.")});

    server.write_profile(folders.program());
    QDir(server.path(QStringLiteral("Firma"))).removeRecursively();
    std::optional<KeyLink> link(std::in_place);
    EXPECT_FALSE(link->connected());
    QDir().mkpath(server.path(QStringLiteral("Firma")));
    send_account_copy(*link, QStringLiteral("konta.dat"));
    fetch_account_copy(*link, QStringLiteral("konta.dat"));
    link.reset();
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak połączenia.")});
    EXPECT_FALSE(on_server(QStringLiteral("Firma/konta")));
}

// A failed step skips every later step of the link; the failure shows
// once, at the end.
TEST_F(AccountServer, FailureSkipsLaterVerbsAndShowsOnce)
{
    probe::write_bytes(program(QStringLiteral("Firma/konta/konta.dat")), "~ 1=1+A*B<C>D<end#\r\n\r\n");
    std::optional<KeyLink> link(std::in_place);
    fetch_account_copy(*link, QStringLiteral("brak.dat"));
    send_account_copy(*link, QStringLiteral("konta.dat"));
    link.reset();
    EXPECT_FALSE(on_server(QStringLiteral("Firma/konta/konta.dat")));
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("błąd połaczenia.86")});

    // The next link starts afresh.
    link.emplace();
    send_account_copy(*link, QStringLiteral("konta.dat"));
    link.reset();
    EXPECT_EQ(server_bytes(QStringLiteral("Firma/konta/konta.dat")), QByteArray("~ 1=1+A*B<C>D<end#\r\n\r\n"));
    EXPECT_TRUE(notices.take().isEmpty());
}

// Registration replaces an old ledger with its head and a zero entry; a purchase
// of 1.5 x 12.34 zł books 1851 grosze from the balance to the amount to invoice.
// Every write leaves the server ledger and a dated backup, and no local copy.
TEST_F(AccountServer, LedgerWritesOnTheServer)
{
    probe::write_bytes(server.path(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")), "0\r\nold ledger\r\n");
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    ASSERT_TRUE(link->ready());

    EXPECT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
    const QString ledger = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt");
    const QByteArray registered = server_bytes(ledger);
    EXPECT_EQ(text_of(registered), QStringLiteral("0\r\n~521-000-00-00'05.03.2026_10:15:00^3#\r\n")
                                       + QString(83, QLatin1Char('=')) + QStringLiteral(
                                           "\r\n~05.03.2026_10:15:00^Kasa1*\r\n(0)[0]<0>{0}nc\\Rejestracja|\r\n")
                                       + QString(48, QLatin1Char('-')) + QStringLiteral("#\r\n"));
    EXPECT_EQ(server_bytes(QStringLiteral("Firma/konta/backup/") + nip + QStringLiteral(".knt-5-3-2026-10-15-0.bak")),
              registered);
    EXPECT_FALSE(local_ledger());
    EXPECT_TRUE(QDir(program(QStringLiteral("Firma/konta"))).entryList({QStringLiteral("*.bak")}).isEmpty());

    show_account_statement(*link);
    EXPECT_EQ(office().account_lock_flag, QStringLiteral("0"));
    EXPECT_TRUE(local_ledger());  // a statement keeps its copy until the next fetch

    office().invoice_items = {InvoiceItem{QStringLiteral("Schabowy"), 1234, 1500, 0, 1851000, 800, 1}};
    io::advance_clock(61000);
    EXPECT_TRUE(write_ledger_entry(*link, LedgerKind::purchase));
    EXPECT_EQ(office().ledger_total, (LedgerTotals{-1851, 0, -1851, 1851}));
    EXPECT_TRUE(text_of(server_bytes(ledger))
                    .endsWith(QStringLiteral("(-1851)[0]<-1851>{1851}nc\\Zakup|\r\n*1=Schabowy+1234-1500(1851000)800/1>"
                                             "\r\n*end=\r\n")
                              + QString(48, QLatin1Char('-')) + QStringLiteral("#\r\n")));
    EXPECT_TRUE(on_server(QStringLiteral("Firma/konta/backup/") + nip + QStringLiteral(".knt-5-3-2026-10-16-1.bak")));
    EXPECT_FALSE(local_ledger());

    // The statement reads it back: the entries, the balance, and the purchase
    // waiting for its invoice.
    const Statement s = show_account_statement(*link);
    link.reset();
    EXPECT_TRUE(s.kinds.startsWith(QStringLiteral("Rejestracja\r\nZakup\r\n")));
    EXPECT_EQ(s.balance, QString::fromUtf8("Niedopłata   -18.51 "));
    EXPECT_EQ(office().purchase_items, office().invoice_items);
    EXPECT_TRUE(notices.take().isEmpty());
    EXPECT_TRUE(questions.asked.isEmpty());
}

// A settlement on an account without the credit for the receipt asks action 17;
// a ledger of another account shows the blocked account.
TEST_F(AccountServer, StatementAsksForFundsAndBlocksForeignLedgers)
{
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    write_ledger_entry(*link, LedgerKind::registration);
    office().account_operation_mode = 3;
    office().invoice_total = 1234000;
    show_account_statement(*link);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].startsWith(QStringLiteral("17 ")));
    EXPECT_TRUE(questions.asked[0].contains(QStringLiteral("Brakujaca kwota: 12.34\r\n")));

    office().account.row(0).number = QStringLiteral("4");  // the ledger names customer 3
    const Statement s = show_account_statement(*link);
    EXPECT_TRUE(s.blocked);
    EXPECT_EQ(office().account_lock_flag, QStringLiteral("1"));
    EXPECT_FALSE(write_ledger_entry(*link, LedgerKind::payment));
    link.reset();
}

// A ledger that cannot be fetched is never replaced by a partial one.
TEST_F(AccountServer, FailedFetchWritesNothing)
{
    choose_account(nip);
    office().account_lock_flag = QStringLiteral("0");
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0}};
    // A stale local copy from before is not what gets sent.
    probe::write_bytes(program(QStringLiteral("Firma/konta/x.knt")), "0\r\n~521-000-00-00'01.01.2026_00:00:00^3#\r\n");
    std::optional<KeyLink> link(std::in_place);
    EXPECT_FALSE(write_ledger_entry(*link, LedgerKind::purchase));
    link.reset();
    EXPECT_FALSE(on_server(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")));
    EXPECT_TRUE(QDir(server.path(QStringLiteral("Firma/konta/backup"))).isEmpty());
    // Without the link not even a registration is written.
    server.write_profile(folders.program(), QStringLiteral("zle haslo"));
    link.emplace();
    EXPECT_FALSE(link->ready());
    EXPECT_FALSE(write_ledger_entry(*link, LedgerKind::registration));
    link.reset();
    EXPECT_FALSE(on_server(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")));
}

// While another till holds the ledger's lock through the whole wait nothing is
// booked: the till says so, the server's ledger stays, and the lock is not taken
// away. A lock this till left (before a restart) is its own at once. A file for
// the lock, a folder for the ledger and a copy the till cannot write are each
// named in the message.
TEST_F(AccountServer, ALedgerThatCannotBeChangedBooksNothingAndSaysWhy)
{
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    ASSERT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
    show_account_statement(*link);
    const QString ledger = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt");
    const QString lock = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".lock");
    const QByteArray registered = server_bytes(ledger);
    till().startup.transfer.lock_wait_ms = 200;
    enum class Kind { held, lock_file, ledger_folder, copy_folder, own };
    const struct {
        const char* name;
        Kind kind;
        const char* message;
    } cases[] = {
        {"held by another till", Kind::held, "Konto zajęte przez inną kasę. Operacja nie zapisana."},
        {"a file for the lock", Kind::lock_file,
         "Na serwerze 521-000-00-00.lock nie jest blokadą kasy. Operacja nie zapisana."},
        {"a folder for the ledger", Kind::ledger_folder,
         "Na serwerze 521-000-00-00.knt nie jest plikiem. Operacja nie zapisana."},
        {"a copy the till cannot write", Kind::copy_folder, "Nie można zapisać pliku x.knt. Operacja nie zapisana."},
        {"left by this till", Kind::own, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(server.path(lock)).removeRecursively();
        QFile::remove(server.path(lock));
        if (c.kind == Kind::held || c.kind == Kind::own)
            ASSERT_TRUE(server.leave_lock(lock, c.kind == Kind::held ? QStringLiteral("Kasa2_5") : QStringLiteral("Kasa1_5")));
        if (c.kind == Kind::lock_file)
            probe::write_bytes(server.path(lock), "x");
        if (c.kind == Kind::ledger_folder) {
            QFile::remove(server.path(ledger));
            QDir().mkpath(server.path(ledger + QStringLiteral("/stara")));
        }
        // Where the server has no ledger yet, a registration writes the till's copy first.
        if (c.kind == Kind::copy_folder) {
            QFile::remove(server.path(ledger));
            QDir().mkpath(program(QStringLiteral("Firma/konta/x.knt/stara")));
        }
        office().advance_amount = 500;
        const bool booked =
            write_ledger_entry(*link, c.kind == Kind::copy_folder ? LedgerKind::registration : LedgerKind::advance);
        EXPECT_EQ(booked, c.message == nullptr);
        EXPECT_EQ(notices.take(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(on_server(lock), c.kind == Kind::held || c.kind == Kind::lock_file);
        if (c.kind == Kind::ledger_folder || c.kind == Kind::copy_folder) {
            QDir(server.path(ledger)).removeRecursively();
            QDir(program(QStringLiteral("Firma/konta/x.knt"))).removeRecursively();
            probe::write_bytes(server.path(ledger), registered);
        } else if (!booked) {
            EXPECT_EQ(server_bytes(ledger), registered);
            EXPECT_EQ(office().ledger_total.balance, 0);
        }
    }
    EXPECT_EQ(office().ledger_total.balance, 500);
    link.reset();
}

// An entry whose ledger reached the server while its answer was lost is found
// there by the next try and not booked again; a ledger sent that never arrived
// does not count.
TEST_F(AccountServer, LedgerBookingFindsAnEntrySentBefore)
{
    const QString ledger = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt");
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    ASSERT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
    show_account_statement(*link);
    office().advance_amount = 500;
    QVector<WrittenLedger> sent;
    const auto note = [&](const WrittenLedger& w, const LedgerReading&) {
        sent << w;
        return true;
    };
    const LedgerAccount account = open_ledger_account(kasa::till());
    const QVector<LedgerEntry> advance{open_account_entry(kasa::till(), LedgerKind::advance)};
    ASSERT_EQ(book_ledger_change(*link, account, advance, {}, note).outcome, Booking::booked);
    const QByteArray booked = server_bytes(ledger);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(book_ledger_change(*link, account, advance, sent, note).outcome, Booking::found);
    EXPECT_EQ(server_bytes(ledger), booked);
    EXPECT_EQ(book_ledger_change(*link, account, advance, {written_ledger(booked + "~lost")}, {}).outcome, Booking::booked);
    EXPECT_EQ(read_ledger(server_bytes(ledger), nip, QStringLiteral("3")).totals.balance, 1000);
    EXPECT_TRUE(notices.take().isEmpty());
    link.reset();
}

// A backup that cannot be sent keeps the local copy.
TEST_F(AccountServer, FailedBackupKeepsTheLocalCopy)
{
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    QDir().mkpath(server.path(QStringLiteral("Firma/konta/backup/") + nip + QStringLiteral(".knt-5-3-2026-10-15-0.bak")));
    EXPECT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
    link.reset();
    EXPECT_TRUE(on_server(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")));
    EXPECT_TRUE(QFileInfo::exists(program(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt-5-3-2026-10-15-0.bak"))));
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("błąd połaczenia.86")});
}

// A saved database goes to the server; a refused NIP sends nothing.
TEST_F(AccountServer, CustomerDatabaseIsSentUnlessRefused)
{
    probe::write_bytes(server.path(QStringLiteral("Firma/konta/konta.dat")), fixture_bytes("konta.dat"));
    KeyLink link;
    EXPECT_TRUE(load_account(link, 1));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Firma/konta/konta.dat"))), fixture_bytes("konta.dat"));

    office().account.row(0).nip = QStringLiteral("555-555-55-55");
    EXPECT_EQ(save_account(link, 1).outcome, SaveOutcome::duplicate_nip);
    EXPECT_EQ(server_bytes(QStringLiteral("Firma/konta/konta.dat")), fixture_bytes("konta.dat"));

    office().account.row(0).nip = QStringLiteral("111-111-11-12");
    EXPECT_EQ(save_account(link, 1).outcome, SaveOutcome::saved);
    const QByteArray sent = server_bytes(QStringLiteral("Firma/konta/konta.dat"));
    EXPECT_EQ(sent, probe::read_bytes(program(QStringLiteral("Firma/konta/konta.dat"))));
    EXPECT_TRUE(sent.startsWith("~ 1=111-111-11-12+"));
}

// The invoice record goes to the firm's faktury folder under its name of the
// invoice's day.
TEST_F(AccountServer, InvoiceRecordIsUploaded)
{
    office().invoice_number = 14;
    office().invoice_number_text = QStringLiteral("FA 14/2026");
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0}};
    std::optional<KeyLink> link(std::in_place);
    EXPECT_EQ(write_invoice_file(*link, QDate(2026, 3, 4)), RecordStore::stored);
    link.reset();
    const QByteArray local = probe::read_bytes(program(QStringLiteral("Firma/konta/y.fak")));
    EXPECT_TRUE(local.startsWith("*FA 14/2026+\r\n~ 0=Ka#\r\n"));
    EXPECT_EQ(server_bytes(QStringLiteral("Firma/faktury/Faktura 14 Kasa1 04.03.2026.fak")), local);
    EXPECT_TRUE(notices.take().isEmpty());

    server.stop();
    link.emplace();
    EXPECT_EQ(write_invoice_file(*link, QDate(2026, 3, 5)), RecordStore::unsent);
    link.reset();
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak połączenia.")});
}

// The year's next invoice number is taken on the server's list, above the highest
// number of the year that can be read there and in the till's copy; its line
// carries the invoice's mark, and the till's copy keeps its lines and gains the
// number. A line that cannot be read counts as no number (never as 0), and hides
// none of its neighbours; a list that already holds the mark gives its number
// again, writing nothing. Where the list cannot be used nothing is written and
// the reason is said: a number past nine digits, another till holding the list,
// wrong kinds on the server, the server gone.
TEST_F(AccountServer, InvoiceNumberIsTakenOnTheServersList)
{
    const QString list = QStringLiteral("Firma/konta/faktury.lst");
    const QByteArray mark = "Kasa1 00000000000000aa";
    const QString not_printed = QStringLiteral(" Faktura nie wydrukowana.");
    const auto damaged = [&](int line) {
        return QStringLiteral("Lista faktur na serwerze uszkodzona (wiersz %1).").arg(line) + not_printed;
    };
    const struct {
        const char* lists;
        QByteArray on_server, copy;
        qint32 number;  // 0: none taken, the message said
        QString said;
    } cases[] = {
        {"none yet", {}, {}, 1, {}},
        {"the server's", "~14= 2026#\r\n~9= 2025#\r\n", {}, 15, {}},
        {"the copy ahead", "~3= 2026#\r\n", "~7= 2026#\r\n", 8, {}},
        {"the copy behind, its history kept", "~9= 2025#\r\n~3= 2026#Kasa2 01\r\n", "~7= 2025#\r\n~8= 2025#\r\n~1= 2026#\r\n",
         4, {}},
        {"another year's", "~9= 2025#\r\n", {}, 1, {}},
        {"the mark's line there already", "~14= 2026#\r\n~15= 2026#Kasa1 00000000000000aa\r\n~16= 2026#\r\n", {}, 15, {}},
        {"a lower number last", "~14= 2026#\r\n~3= 2026#\r\n", {}, 15, {}},
        {"two lines run together", "~14= 2026#~15= 2026#", {}, 16, {}},
        // Numbers grow along the list: a damaged line before the year's last
        // readable one held a lower number, one after it may hide a higher one.
        {"a line without its # before the last", "~13= 2026\r\n~14= 2026#\r\n", {}, 15, {}},
        {"a damaged line before the last", "~13= 2026#\r\n~1x= 2026#\r\n~14= 2026#\r\n", {}, 15, {}},
        {"another year's damaged line last", "~14= 2026#\r\n~x= 2025#\r\n", {}, 15, {}},
        {"the mark's line before a damaged one", "~14= 2026#\r\n~15= 2026#Kasa1 00000000000000aa\r\n~1x= 2026#\r\n", {},
         15, {}},
        // The till's copy holds only numbers the server's list gave: its damaged
        // line hides none, and the copy keeps it.
        {"the copy's damaged line last", "~3= 2026#\r\n", "~7= 2026#\r\n~x= 2026#\r\n", 8, {}},
        {"letters for the number", "~14= 2026#\r\n~abc= 2026#\r\n", {}, 0, damaged(2)},
        {"no number", "~14= 2026#\r\n~= 2026#\r\n", {}, 0, damaged(2)},
        {"a negative number", "~14= 2026#\r\n~-5= 2026#\r\n", {}, 0, damaged(2)},
        {"a damaged year last", "~14= 2026#\r\n~15= 2O26#\r\n", {}, 0, damaged(2)},
        {"the last line without its #", "~14= 2026#\r\n~15= 2026", {}, 0, damaged(2)},
        {"the last line without its ~", "~14= 2026#\r\n15= 2026#\r\n", {}, 0, damaged(2)},
        {"a damaged line run on", "~9= 2025#\r\n~14= 2026#~1x= 2026#\r\n", {}, 0, damaged(2)},
        {"ten digits", "~14= 2026#\r\n~1000000000= 2026#\r\n", {}, 0, damaged(2)},
        {"a damaged line and none of the year", "~9= 2025#\r\n~1x= 2026#\r\n~10= 2025#\r\n", {}, 0, damaged(2)},
        {"the nine digits used up", "~999999999= 2026#\r\n", {}, 0,
         QString::fromUtf8("Brak wolnego numeru faktury w tym roku.") + not_printed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lists);
        QFile::remove(server.path(list));
        QFile::remove(program(list));
        if (!c.on_server.isEmpty())
            probe::write_bytes(server.path(list), c.on_server);
        if (!c.copy.isEmpty())
            probe::write_bytes(program(list), c.copy);
        std::optional<KeyLink> link(std::in_place);
        const NumberTaking taking = take_invoice_number(*link, 2026, mark);
        link.reset();
        EXPECT_FALSE(on_server(QStringLiteral("Firma/konta/faktury.lock")));
        EXPECT_FALSE(taking.maybe_taken);
        if (c.number == 0) {
            EXPECT_EQ(taking.number, std::nullopt);
            EXPECT_EQ(taking.refusal, c.said);
            EXPECT_TRUE(notices.take().isEmpty());
            EXPECT_EQ(server_bytes(list), c.on_server);
            EXPECT_EQ(probe::read_bytes(program(list)), c.copy);
            continue;
        }
        EXPECT_EQ(taking.number, c.number);
        EXPECT_TRUE(notices.take().isEmpty());
        // No number twice: none of the year's readable numbers before is taken again.
        for (const InvoiceListLine& l : read_invoice_list(c.on_server + c.copy))
            EXPECT_TRUE(l.year != 2026 || l.number != c.number || l.mark == mark) << l.number;
        const QByteArray line = invoice_list_line(c.number, 2026, mark);
        const QByteArray server_after = server_bytes(list);
        if (c.on_server.contains(line))
            EXPECT_EQ(server_after, c.on_server);
        else
            EXPECT_EQ(server_after,
                      c.on_server + (c.on_server.isEmpty() || c.on_server.endsWith('\n') ? "" : "\r\n") + line);
        EXPECT_EQ(probe::read_bytes(program(list)), c.copy + invoice_list_line(c.number, 2026));
    }

    // The list kept aside, out of the way of what stands in for it.
    const QByteArray before = server_bytes(list);
    QFile::rename(server.path(list), server.path(QStringLiteral("Firma/konta/lista")));
    const QByteArray copy = probe::read_bytes(program(list));
    const QString server_copy = program(QStringLiteral("Firma/konta/faktury.serwer"));
    const struct {
        const char* what;
        std::function<void()> make;
        QString said;
    } refusals[] = {
        {"the till's disk refusing the list's copy", [&] {
             QFile::remove(server_copy);
             QDir().mkpath(server_copy);
         },
         QStringLiteral("Nie można zapisać pliku faktury.serwer.") + not_printed},
        {"another till's lock", [&] {
             QDir(server_copy).removeRecursively();
             ASSERT_TRUE(server.leave_lock(QStringLiteral("Firma/konta/faktury.lock"), QStringLiteral("Kasa2_5")));
             till().startup.transfer.lock_wait_ms = 200;
         }, QString::fromUtf8("Serwer zajęty przez inną kasę.") + not_printed},
        {"a file for the lock", [&] {
             QDir(server.path(QStringLiteral("Firma/konta/faktury.lock"))).removeRecursively();
             probe::write_bytes(server.path(QStringLiteral("Firma/konta/faktury.lock")), "x");
         }, QString::fromUtf8("Na serwerze faktury.lock nie jest blokadą kasy.") + not_printed},
        {"a folder for the list", [&] {
             QFile::remove(server.path(QStringLiteral("Firma/konta/faktury.lock")));
             QDir().mkpath(server.path(list));
         }, QStringLiteral("Na serwerze faktury.lst nie jest plikiem.") + not_printed},
        {"the server gone", [&] { server.stop(); }, QString::fromUtf8("Brak połączenia.")},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        r.make();
        std::optional<KeyLink> link(std::in_place);
        const NumberTaking taking = take_invoice_number(*link, 2026, "Kasa1 00000000000000bb");
        link.reset();
        EXPECT_EQ(taking.number, std::nullopt);
        // What the step gives to be said, or what the link said of the connection.
        EXPECT_EQ(taking.refusal.isEmpty() ? notices.take().value(0) : taking.refusal, r.said);
        EXPECT_EQ(probe::read_bytes(program(list)), copy);
    }
    EXPECT_EQ(server_bytes(QStringLiteral("Firma/konta/lista")), before);
}

// The office downloads for a day, a month and a year: the settlements of the
// firm's tills from Nowe (the whole year for a year), the invoice records from
// faktury.
TEST_F(AccountServer, OfficeDownloadsByPeriod)
{
    for (const char* name : {"Kasa1 05.03.2026.roz", "Kasa2 05.03.2026.roz", "Kasa1 06.03.2026.roz",
                             "Kasa1 05.04.2026.roz", "Kasa1 05.03.2025.roz", "Obca 05.03.2026.roz"})
        probe::write_bytes(server.path(QStringLiteral("Firma/Nowe/") + QLatin1String(name)), name);
    for (const char* name : {"Faktura 14 Kasa1 05.03.2026.fak", "Faktura 15 Kasa1 06.03.2026.fak",
                             "Faktura 2 Kasa1 05.04.2026.fak", "Faktura 1 Kasa1 05.03.2025.fak"})
        probe::write_bytes(server.path(QStringLiteral("Firma/faktury/") + QLatin1String(name)), name);
    office().firm_till_names[0] = QStringLiteral("Kasa1");
    office().firm_till_names[1] = QStringLiteral("Kasa2");
    office().office_day = 5;
    office().office_month = 3;
    office().office_year = 2026;
    const struct {
        OfficePeriod kind;
        QStringList settlements, invoices;
    } cases[] = {
        {OfficePeriod::day, {"Kasa1 05.03.2026.roz", "Kasa2 05.03.2026.roz"}, {"Faktura 14 Kasa1 05.03.2026.fak"}},
        {OfficePeriod::month,
         {"Kasa1 05.03.2026.roz", "Kasa2 05.03.2026.roz", "Kasa1 06.03.2026.roz"},
         {"Faktura 14 Kasa1 05.03.2026.fak", "Faktura 15 Kasa1 06.03.2026.fak"}},
        {OfficePeriod::year,
         {"Kasa1 05.03.2026.roz", "Kasa2 05.03.2026.roz", "Kasa1 06.03.2026.roz", "Kasa1 05.04.2026.roz"},
         {"Faktura 14 Kasa1 05.03.2026.fak", "Faktura 15 Kasa1 06.03.2026.fak", "Faktura 2 Kasa1 05.04.2026.fak"}},
    };
    for (const auto& c : cases) {
        office().office_period_kind = int(c.kind);
        EXPECT_EQ(download_settlements(), c.settlements) << int(c.kind);
        for (const QString& name : c.settlements)
            EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Rozliczenia/") + name)), name.toLatin1());
        EXPECT_EQ(sorted(download_invoices()), sorted(c.invoices)) << int(c.kind);
        EXPECT_EQ(office().office_files, download_invoices());
        for (const QString& name : c.invoices)
            EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Firma/faktury/") + name)), name.toLatin1());
    }
    EXPECT_TRUE(notices.take().isEmpty());

    // Without the firm's folder each download shows its own text.
    QDir(server.path(QStringLiteral("Firma"))).removeRecursively();
    EXPECT_TRUE(download_settlements().isEmpty());
    EXPECT_TRUE(download_invoices().isEmpty());
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Brak połączenia.."), QString::fromUtf8("Brak połączenia,")}));
}

// The advance typed on the keypad is booked in the ledger.
TEST_F(AccountServer, AdvanceIsBookedInTheLedger)
{
    choose_account(nip);
    std::optional<KeyLink> link(std::in_place);
    write_ledger_entry(*link, LedgerKind::registration);
    show_account_statement(*link);
    link.reset();
    office().advance_amount = 1250;
    io::advance_clock(1000);
    book_advance();
    EXPECT_TRUE(text_of(server_bytes(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")))
                    .contains(QStringLiteral("(1250)[0]<1250>{0}nc\\Zaliczka|\r\n=Bar Pod Lipami*\r\n[Jan Nowak]\r\n")));
    EXPECT_EQ(office().ledger_total.balance, 1250);
}
