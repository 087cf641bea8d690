// Two tills, each in a process of its own with a program folder that outlives it,
// book advances on one customer's ledger on a real FTP server (at one moment also
// on servers requiring TLS, one row each), or issue invoices
// for that customer by "WYDRUK": at one moment, and with the second up to 2 s
// after the first; then with a lock left on the ledger or the invoice list before
// every round and every server answer late; and one of them killed while it holds
// the ledger's or the list's lock. After every round the ledger holds every entry
// booked once, its balance is the sum of them all (each entry's totals follow the
// one before); every invoice has a number of its own, 1..N without a gap, its
// record and its entries once; and each till's answer says what happened.
#include "common/io/folders.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/invoice_keys.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/helper_process.h"
#include "tests/support/server_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <optional>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("521-000-00-00");
const QString ledger_lock = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".lock");
const QString invoice_lock = QStringLiteral("Firma/konta/faktury.lock");
// Rounds at one moment, and as many with the second till up to 2 s later
// (KASA_RACE_ROUNDS=20 the long run by hand).
constexpr int rounds_each = 10;
constexpr int answer_ms = 60000;

// The invoice copies a till printed: the number each carries.
struct PrintedNumbers final : AccountPrints {
    QList<qint32> numbers;
    bool print_invoice(bool) override { return true; }
    bool print_invoice_sheet(const InvoiceSheet& sheet) override
    {
        numbers << sheet.number_text.trimmed().section(QLatin1Char('/'), 0, 0).toInt();
        return true;
    }
    bool print_settlement(const QString&, bool) override { return false; }
};

class LedgerRaceHelper : public AccountsTill {
protected:
    PrintedNumbers prints;
};

// An amount as the statement lists it.
QString shown(qint64 grosze)
{
    return QString::number(double(grosze) / 100, 'f', 2);
}

class LedgerRace : public AccountsOnServer, public testing::WithParamInterface<probe::ServerKind> {
protected:
    QStringList booked{QStringLiteral("0.00")};  // the registration
    qint64 sum = 0;
    int invoices = 0;
    // The server of a row that races on another kind than the fixture's own.
    std::unique_ptr<probe::ServerOfKind> other_server;

    // The race goes to a server of this kind from now on: its profile in the
    // program folder, the firm's folder on it.
    void use_server(probe::ServerKind kind)
    {
        if (kind == probe::ServerKind::plain)
            return;
        other_server = std::make_unique<probe::ServerOfKind>(kind);
        ASSERT_TRUE(other_server->running());
        other_server->write_profile(folders.program());
        QDir().mkpath(other_server->path(QStringLiteral("Firma")));
    }
    // A file or folder on the race's server.
    QString on_server(const QString& relative) const
    {
        return other_server ? other_server->path(relative) : server.path(relative);
    }

    void register_ledger()
    {
        choose_account(nip);
        std::optional<KeyLink> link(std::in_place);
        ASSERT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
        link.reset();
    }
    // Till k (1, 2) in a process of its own, ready for its first booking; the
    // variables (the lock's times, a crash point) added to its own.
    std::unique_ptr<probe::HelperProcess> start_till(int k, const QStringList& variables = {})
    {
        auto till = std::make_unique<probe::HelperProcess>(
            QStringLiteral("LedgerRaceHelper.Till"),
            QStringList{QStringLiteral("KASA_RACE_TILL=Kasa") + QString::number(k),
                        QStringLiteral("KASA_RACE_PROFILE=") + program(QStringLiteral("serwer.log")),
                        QStringLiteral("KASA_RACE_FOLDER=") + program(QStringLiteral("Kasa") + QString::number(k))}
                + variables);
        EXPECT_EQ(till->answer(answer_ms), QByteArray("gotowa")) << till->output().constData();
        return till;
    }
    // A till's answer to its booking of `amount`: booked, and counted so, when it
    // says so.
    void expect_booked(const std::optional<QByteArray>& answer, qint64 amount, const probe::HelperProcess& till)
    {
        ASSERT_TRUE(answer.has_value()) << till.output().constData();
        EXPECT_EQ(*answer, QByteArray("zapisana"));
        if (*answer == "zapisana")
            count(amount);
    }
    void count(qint64 amount)
    {
        booked << shown(amount);
        sum += amount;
    }
    // A till's answer to its invoice: printed, with the number it names; the
    // entries of an invoice for `amount` counted (the payment and the purchase;
    // its own entry's amount depends on which purchases it invoices).
    std::optional<qint32> expect_printed(const std::optional<QByteArray>& answer, qint64 amount,
                                         const probe::HelperProcess& till)
    {
        EXPECT_TRUE(answer && answer->startsWith("wydrukowana "))
            << (answer ? answer->constData() : "no answer") << till.output().constData();
        if (!answer || !answer->startsWith("wydrukowana "))
            return std::nullopt;
        ++invoices;
        count(amount);
        count(-amount);
        return answer->mid(12).toInt();
    }
    // The server's list holds the year's numbers 1..N in order, each invoice's
    // record is stored once under its number, and the ledger holds every
    // invoice's entries once, its purchases all invoiced.
    void expect_invoices()
    {
        QVector<int> all, listed, recorded;
        for (int n = 1; n <= invoices; ++n)
            all << n;
        for (const InvoiceListLine& l : read_invoice_list(probe::read_bytes(on_server(QStringLiteral("Firma/konta/faktury.lst")))))
            if (l.year == 2026)
                listed << l.number;
        EXPECT_EQ(listed, all);
        static const QRegularExpression record(QStringLiteral("^Faktura ?(\\d+) Kasa\\d 05\\.03\\.2026\\.fak$"));
        for (const QString& name : QDir(on_server(QStringLiteral("Firma/faktury"))).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = record.match(name);
            EXPECT_TRUE(m.hasMatch()) << name.toStdString();
            recorded << m.captured(1).toInt();
        }
        std::sort(recorded.begin(), recorded.end());
        EXPECT_EQ(recorded, all);
        const LedgerReading ledger =
            read_ledger(probe::read_bytes(on_server(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt"))),
                        nip, QStringLiteral("3"));
        QStringList kinds;
        for (const LedgerRow& row : ledger.rows)
            if (row.kind == QLatin1String("Faktura"))
                kinds << row.kind;
        EXPECT_EQ(kinds.size(), invoices);
        EXPECT_EQ(ledger.totals.to_invoice, 0);
    }
    // A round of the race: the two tills book amounts no other booking has, 10.00
    // + round and 20.00 + round; both say they booked, and the ledger holds it.
    void book_together(const std::unique_ptr<probe::HelperProcess> (&tills)[2], int round, const probe::RaceRound& r)
    {
        const qint64 amounts[2] = {1000 + round, 2000 + round};
        const auto answers = probe::race({tills[0].get(), tills[1].get()},
                                         {"book " + QByteArray::number(amounts[0]), "book " + QByteArray::number(amounts[1])},
                                         r, answer_ms);
        for (int k = 0; k < 2; ++k)
            expect_booked(answers[size_t(k)], amounts[k], *tills[k]);
        expect_ledger();
    }
    // The server's ledger holds every entry counted, once, and their sum.
    void expect_ledger()
    {
        const LedgerReading ledger =
            read_ledger(probe::read_bytes(on_server(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt"))),
                        nip, QStringLiteral("3"));
        QStringList found;
        for (const LedgerRow& row : ledger.rows)
            if (row.kind != QLatin1String("Faktura"))
                found << row.amount;
        found.sort();
        booked.sort();
        EXPECT_EQ(found, booked);
        EXPECT_EQ(ledger.totals.balance, sum);
    }
};

}  // namespace

// One till of the race: its name, the server profile and its program folder
// (kept from one start to the next, as a till's is) come from its variables.
// "book <grosze>" books an advance on account 3 and answers "zapisana";
// "keep <grosze>" keeps a dinner of that price sold on "Faktura" on account 3
// ("Zachowaj": its payment and purchase) and answers "zachowana";
// "invoice <grosze>" sells a dinner of that price on "Faktura" for account 3 and
// touches "WYDRUK" (the invoice key's own handler, as the preview's key calls it)
// and answers "wydrukowana <number>" with the number of the copies printed;
// either answers the messages it showed otherwise. With KASA_RACE_OPEN set the
// connection is made and the statement shown once, before the first command, so
// that a booking goes straight to the ledger's lock.
TEST_F(LedgerRaceHelper, Till)
{
    const QString profile = probe::helper_variable("KASA_RACE_PROFILE");
    if (profile.isEmpty())
        GTEST_SKIP() << "runs as a helper process of LedgerRace";
    const QString folder = probe::helper_variable("KASA_RACE_FOLDER");
    ASSERT_TRUE(QDir().mkpath(folder));
    io::set_program_folder(folder);
    ASSERT_TRUE(probe::copy_profile(profile, folder));
    till().startup.till_name = probe::helper_variable("KASA_RACE_TILL");
    till().fiscal.vat_totals.rates = {2300, 800, 500, 0, 0, 0, 0};
    kasa::services().account_prints.set(&prints);
    transfer::TransferState& state = till().startup.transfer;
    if (const QString stale = probe::helper_variable("KASA_RACE_STALE_MS"); !stale.isEmpty())
        state.lock_stale_ms = stale.toLongLong();
    if (const QString wait = probe::helper_variable("KASA_RACE_WAIT_MS"); !wait.isEmpty())
        state.lock_wait_ms = wait.toLongLong();
    choose_account(nip);
    const bool kept_open = !probe::helper_variable("KASA_RACE_OPEN").isEmpty();
    std::optional<KeyLink> link;
    if (kept_open) {
        link.emplace();
        show_account_statement(*link);
    }
    probe::answer("gotowa");
    while (const std::optional<QByteArray> command = probe::next_command()) {
        const qint64 amount = command->mid(command->indexOf(' ') + 1).toLongLong();
        if (command->startsWith("invoice ") || command->startsWith("keep ")) {
            // A new sale for the customer, as its closing left the window empty.
            choose_account(nip);
            kasa::BackofficeState& b = office();
            b.account_operation_mode = 1;
            b.invoice_mode = 1;
            order::ReceiptPosition dinner;
            dinner.name = QStringLiteral("Obiad");
            dinner.price = double(amount) / 100;
            dinner.quantity = 1;
            dinner.vat = QStringLiteral("A");
            b.held_receipt = {order::StoredOrder{}};
            b.held_receipt[0].positions = {dinner};
            till().order.payment = order::Payment{amount, amount, 0};
            if (command->startsWith("keep ")) {
                // "Zachowaj": the sale's payment and purchase kept on the account.
                receipt_to_invoice_lines(till(), b.held_receipt);
                std::optional<KeyLink> keeping(std::in_place);
                show_account_statement(*keeping);
                qint64 number = 0;
                const bool kept =
                    book_account_operation(*keeping, {LedgerKind::payment, LedgerKind::purchase}, number).done();
                keeping.reset();
                const QStringList said = notices.take();
                probe::answer(kept ? QByteArray("zachowana") : said.join(QStringLiteral(" | ")).toUtf8());
                continue;
            }
            prints.numbers.clear();
            fakturakey_Click(0);
            const QStringList said = notices.take();
            probe::answer(prints.numbers.isEmpty()
                              ? said.join(QStringLiteral(" | ")).toUtf8()
                              : "wydrukowana " + QByteArray::number(prints.numbers.constFirst()));
            continue;
        }
        office().advance_amount = amount;
        if (!kept_open) {
            link.emplace();
            show_account_statement(*link);
        }
        const bool booked = write_ledger_entry(*link, LedgerKind::advance);
        if (!kept_open)
            link.reset();
        const QStringList said = notices.take();
        probe::answer(booked ? QByteArray("zapisana") : said.join(QStringLiteral(" | ")).toUtf8());
    }
}

TEST_P(LedgerRace, TwoTillsBookingTogetherKeepEveryEntry)
{
    use_server(GetParam());
    ASSERT_FALSE(HasFailure());
    register_ledger();
    std::unique_ptr<probe::HelperProcess> tills[2] = {start_till(1), start_till(2)};
    ASSERT_FALSE(HasFailure());
    const std::vector<probe::RaceRound> rounds = probe::race_rounds(rounds_each, 2000);
    for (int round = 0; round < int(rounds.size()); ++round) {
        const probe::RaceRound& r = rounds[size_t(round)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", till " << r.first + 1 << " first, the other "
                                        << r.offset_ms << " ms later");
        book_together(tills, round, r);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(booked.size(), qsizetype(1 + 2 * rounds.size()));
}

INSTANTIATE_TEST_SUITE_P(Servers, LedgerRace, testing::ValuesIn(probe::server_kinds), probe::server_row_name);

// Before every round a lock is left on the ledger, or on the invoice list for
// tills touching "WYDRUK", as a till stopped while holding it leaves one: empty
// (a release half done), another till's listed 10 minutes old, another till's
// just left (gone after the tills' stale age), and every server answer comes
// 30 ms late. The two tills, at one moment and up to 300 ms apart, both break it
// and never both hold it: every entry is booked once, and no number is printed
// on two invoices.
TEST_F(LedgerRace, TwoTillsBreakingALeftLockNeverBothHoldIt)
{
    ASSERT_TRUE(server.set_reply_delay(30));
    server.write_profile(folders.program());
    register_ledger();
    // An invoice takes many more exchanges than a booking: fewer rounds, each lock
    // left at one moment and apart all the same.
    const struct {
        const char* work;
        QByteArray command;
        QString lock;
        QStringList times;
        int each;
    } works[] = {
        {"booking", "book ", ledger_lock,
         {QStringLiteral("KASA_RACE_STALE_MS=2000"), QStringLiteral("KASA_RACE_WAIT_MS=60000"),
          QStringLiteral("KASA_RACE_OPEN=1")}, 4},
        {"invoice", "invoice ", invoice_lock,
         {QStringLiteral("KASA_RACE_STALE_MS=2000"), QStringLiteral("KASA_RACE_WAIT_MS=60000")}, 3},
    };
    const struct {
        const char* left;
        bool holder;
        int minutes_old;
    } locks[] = {{"empty", false, 10}, {"another till's, 10 minutes old", true, 10}, {"another till's, just left", true, 0}};
    for (const auto& work : works) {
        const std::vector<probe::RaceRound> rounds = probe::race_rounds(work.each, 300);
        std::unique_ptr<probe::HelperProcess> tills[2] = {start_till(1, work.times), start_till(2, work.times)};
        ASSERT_FALSE(HasFailure());
        const bool invoicing = work.lock == invoice_lock;
        for (int round = 0; round < int(rounds.size()); ++round) {
            const probe::RaceRound& r = rounds[size_t(round)];
            const auto& left = locks[round % 3];
            SCOPED_TRACE(testing::Message() << work.work << " round " << round << ", a lock left " << left.left
                                            << ", till " << r.first + 1 << " first, the other " << r.offset_ms
                                            << " ms later");
            ASSERT_TRUE(server.leave_lock(work.lock, left.holder ? QStringLiteral("Kasa9_%1").arg(round) : QString(),
                                          left.minutes_old));
            if (!invoicing) {
                book_together(tills, round, r);
            } else {
                const qint64 amounts[2] = {1000 + round, 2000 + round};
                const auto answers = probe::race({tills[0].get(), tills[1].get()},
                                                 {work.command + QByteArray::number(amounts[0]),
                                                  work.command + QByteArray::number(amounts[1])},
                                                 r, answer_ms);
                std::optional<qint32> numbers[2];
                for (int k = 0; k < 2; ++k)
                    numbers[k] = expect_printed(answers[size_t(k)], amounts[k], *tills[k]);
                EXPECT_NE(numbers[0], numbers[1]);
                expect_invoices();
                expect_ledger();
            }
            EXPECT_FALSE(QFileInfo::exists(server.path(work.lock)));
            if (HasFailure())
                break;
        }
    }
}

// A till killed while it holds the ledger's lock, after taking it and after
// writing the ledger, or the invoice list's lock at "WYDRUK", after taking it and
// after writing its number on the list: the other till books or invoices once the
// lock has been left for its stale age (short here); the killed till, started
// again (before the other or after it), at its first touch, long before its own
// stale age, and that touch prints the invoice it was killed in, with the number
// it wrote on the list if it did. An entry written before the kill stays, once;
// the numbers stay 1..N.
TEST_F(LedgerRace, ATillKilledHoldingTheLockHoldsNobodyUp)
{
    register_ledger();
    std::unique_ptr<probe::HelperProcess> other =
        start_till(2, {QStringLiteral("KASA_RACE_STALE_MS=300"), QStringLiteral("KASA_RACE_WAIT_MS=20000")});
    ASSERT_FALSE(HasFailure());
    const QStringList soon{QStringLiteral("KASA_RACE_STALE_MS=600000"), QStringLiteral("KASA_RACE_WAIT_MS=1000")};
    const struct {
        QByteArray command;
        QString lock;
        const char* step;
        bool written;
    } kills[] = {
        {"book ", ledger_lock, "shared_file.locked", false},
        {"book ", ledger_lock, "shared_file.written", true},
        {"invoice ", invoice_lock, "shared_file.locked", false},
        {"invoice ", invoice_lock, "shared_file.written", true},
    };
    qint64 amount = 1000;
    for (const auto& kill : kills) {
        SCOPED_TRACE((kill.command + kill.step).constData());
        const bool invoicing = kill.lock == invoice_lock;
        const QStringList killed{QStringLiteral("KASA_CRASH_AT=") + QLatin1String(kill.step)};
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "the killed till first" : "the other till first, then the killed one");
            const qint64 dying_amount = ++amount;
            {
                std::unique_ptr<probe::HelperProcess> dying = start_till(1, killed);
                dying->command(kill.command + QByteArray::number(dying_amount));
                EXPECT_EQ(dying->answer(answer_ms), std::nullopt);
            }
            ASSERT_TRUE(QFileInfo(server.path(kill.lock)).isDir());
            const qint32 listed = invoicing ? highest_invoice_of_year(probe::read_bytes(server.path(
                                                                          QStringLiteral("Firma/konta/faktury.lst"))),
                                                                      2026)
                                            : 0;
            if (kill.written && !invoicing)
                count(dying_amount);
            // The killed till's first touch after its start; at "WYDRUK" it prints
            // the invoice it was killed in.
            std::unique_ptr<probe::HelperProcess> again;
            const auto killed_till_again = [&] {
                again = start_till(1, soon);
                const qint64 next = ++amount;
                again->command(kill.command + QByteArray::number(next));
                if (!invoicing)
                    return expect_booked(again->answer(answer_ms), next, *again);
                const std::optional<qint32> number = expect_printed(again->answer(answer_ms), dying_amount, *again);
                if (kill.written)
                    EXPECT_EQ(number, listed);
            };
            const auto other_till = [&] {
                const qint64 next = ++amount;
                other->command(kill.command + QByteArray::number(next));
                if (invoicing)
                    expect_printed(other->answer(answer_ms), next, *other);
                else
                    expect_booked(other->answer(answer_ms), next, *other);
            };
            if (!restarted)
                other_till();
            killed_till_again();
            EXPECT_FALSE(QFileInfo::exists(server.path(kill.lock)));
            expect_ledger();
            if (invoicing)
                expect_invoices();
        }
    }
}

// A sale kept on the account by one till is on one invoice only. Till 1 keeps
// sale 1 on the account, then invoices sale 2 and the server ends before the
// invoice's ledger entries go on: its invoice waits. Till 2 then invoices sale 3
// for the same customer, with sale 1, the purchase not invoiced yet. Till 1,
// started again, prints its waiting invoice at its first touch: sale 2 alone.
// Every sale is on paper once, each invoice's entries booked once in one change.
TEST_F(LedgerRace, AKeptSaleIsOnOneInvoiceOnly)
{
    register_ledger();
    std::unique_ptr<probe::HelperProcess> till1 = start_till(1);
    ASSERT_FALSE(HasFailure());
    const qint64 sale[] = {0, 2401, 2402, 2403, 2404};
    till1->command("keep " + QByteArray::number(sale[1]));
    ASSERT_EQ(till1->answer(answer_ms), QByteArray("zachowana")) << till1->output().constData();
    count(sale[1]);
    count(-sale[1]);
    server.end_at(probe::FtpServer::EndAt::before, QStringLiteral("RNTO"), QStringLiteral(".knt"), 1);
    till1->command("invoice " + QByteArray::number(sale[2]));
    const std::optional<QByteArray> waits = till1->answer(answer_ms);
    ASSERT_TRUE(waits.has_value()) << till1->output().constData();
    EXPECT_TRUE(waits->contains("czeka na wydruk")) << waits->constData();
    till1.reset();
    ASSERT_TRUE(server.ended());
    ASSERT_TRUE(server.start());
    server.write_profile(folders.program());

    // The ledger's lock that till 1 left is stale for till 2 soon.
    std::unique_ptr<probe::HelperProcess> till2 = start_till(2, {QStringLiteral("KASA_RACE_STALE_MS=300")});
    till2->command("invoice " + QByteArray::number(sale[3]));
    EXPECT_EQ(expect_printed(till2->answer(answer_ms), sale[3], *till2), 2);
    till1 = start_till(1);
    till1->command("invoice " + QByteArray::number(sale[4]));
    EXPECT_EQ(expect_printed(till1->answer(answer_ms), sale[2], *till1), 1);
    expect_invoices();
    expect_ledger();

    // What each invoice's record holds: its sale and the purchases it invoices.
    QMap<qint64, int> on_paper;
    for (const QString& name : QDir(server.path(QStringLiteral("Firma/faktury"))).entryList(QDir::Files)) {
        const std::optional<InvoiceRecord> r =
            read_invoice_bytes(probe::read_bytes(server.path(QStringLiteral("Firma/faktury/") + name)));
        ASSERT_TRUE(r.has_value()) << name.toStdString();
        for (const InvoiceItem& it : r->items + r->purchases)
            ++on_paper[it.unit_price];
    }
    const QMap<qint64, int> once{{sale[1], 1}, {sale[2], 1}, {sale[3], 1}};
    EXPECT_EQ(on_paper, once);
}
