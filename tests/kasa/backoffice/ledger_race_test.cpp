// Two tills, each in a process of its own, book advances on one customer's
// ledger on a real FTP server: at one moment, and with the second up to 2 s after
// the first; then with a lock left on the ledger before every round and every
// server answer late; and one of them killed while it holds the ledger's lock.
// After every round the ledger holds every entry booked once, its balance is the
// sum of them all (each entry's totals follow the one before), and each till's
// answer says what happened.
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/accounts/ledger.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/helper_process.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("521-000-00-00");
const QString ledger_lock = QStringLiteral("Firma/konta/") + nip + QStringLiteral(".lock");
// Rounds at one moment, and as many with the second till up to 2 s later
// (KASA_RACE_ROUNDS=20 the long run by hand).
constexpr int rounds_each = 10;
constexpr int answer_ms = 60000;

class LedgerRaceHelper : public AccountsTill {};

// An amount as the statement lists it.
QString shown(qint64 grosze)
{
    return QString::number(double(grosze) / 100, 'f', 2);
}

class LedgerRace : public AccountsOnServer {
protected:
    QStringList booked{QStringLiteral("0.00")};  // the registration
    qint64 sum = 0;

    void register_ledger()
    {
        choose_account(nip);
        account_transfer(QString(), QStringLiteral("open"));
        ASSERT_TRUE(write_ledger_entry(QStringLiteral("rejestracja")));
        account_transfer(QString(), QStringLiteral("close"));
    }
    // Till k (1, 2) in a process of its own, ready for its first booking; the
    // variables (the lock's times, a crash point) added to its own.
    std::unique_ptr<probe::HelperProcess> start_till(int k, const QStringList& variables = {})
    {
        auto till = std::make_unique<probe::HelperProcess>(
            QStringLiteral("LedgerRaceHelper.Till"),
            QStringList{QStringLiteral("KASA_RACE_TILL=Kasa") + QString::number(k),
                        QStringLiteral("KASA_RACE_PROFILE=") + program(QStringLiteral("serwer.log"))}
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
            read_ledger(probe::read_bytes(server.path(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt"))),
                        nip, QStringLiteral("3"));
        QStringList found;
        for (const LedgerRow& row : ledger.rows)
            found << row.amount;
        found.sort();
        booked.sort();
        EXPECT_EQ(found, booked);
        EXPECT_EQ(ledger.totals.balance, sum);
    }
};

}  // namespace

// One till of the race: its name and the server profile come from its
// variables. "book <grosze>" books an advance on account 3 and answers "zapisana",
// or else the messages it showed. With KASA_RACE_OPEN set the connection is made
// and the statement shown once, before the first command, so that a booking goes
// straight to the ledger's lock.
TEST_F(LedgerRaceHelper, Till)
{
    const QString profile = probe::helper_variable("KASA_RACE_PROFILE");
    if (profile.isEmpty())
        GTEST_SKIP() << "runs as a helper process of LedgerRace";
    ASSERT_TRUE(QFile::copy(profile, program(QStringLiteral("serwer.log"))));
    till().startup.till_name = probe::helper_variable("KASA_RACE_TILL");
    transfer::TransferState& state = till().startup.transfer;
    if (const QString stale = probe::helper_variable("KASA_RACE_STALE_MS"); !stale.isEmpty())
        state.lock_stale_ms = stale.toLongLong();
    if (const QString wait = probe::helper_variable("KASA_RACE_WAIT_MS"); !wait.isEmpty())
        state.lock_wait_ms = wait.toLongLong();
    choose_account(nip);
    const bool kept_open = !probe::helper_variable("KASA_RACE_OPEN").isEmpty();
    if (kept_open) {
        account_transfer(QString(), QStringLiteral("open"));
        show_account_statement();
    }
    probe::answer("gotowa");
    while (const std::optional<QByteArray> command = probe::next_command()) {
        office().advance_amount = command->mid(5).toLongLong();
        if (!kept_open) {
            account_transfer(QString(), QStringLiteral("open"));
            show_account_statement();
        }
        const bool booked = write_ledger_entry(QStringLiteral("zaliczka"));
        if (!kept_open)
            account_transfer(QString(), QStringLiteral("close"));
        const QStringList said = notices.take();
        probe::answer(booked ? QByteArray("zapisana") : said.join(QStringLiteral(" | ")).toUtf8());
    }
}

TEST_F(LedgerRace, TwoTillsBookingTogetherKeepEveryEntry)
{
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

// Before every round a lock is left on the ledger as a till stopped while holding
// it leaves one: empty (a release half done), another till's listed 10 minutes
// old, another till's just left (gone after the tills' stale age), and every
// server answer comes 30 ms late. The two tills, at one moment and up to 300 ms
// apart, both break it and never both hold it: every entry is booked once.
TEST_F(LedgerRace, TwoTillsBreakingALeftLockNeverBothHoldIt)
{
    ASSERT_TRUE(server.set_reply_delay(30));
    server.write_profile(folders.program());
    register_ledger();
    const QStringList times{QStringLiteral("KASA_RACE_STALE_MS=2000"), QStringLiteral("KASA_RACE_WAIT_MS=60000"),
                            QStringLiteral("KASA_RACE_OPEN=1")};
    std::unique_ptr<probe::HelperProcess> tills[2] = {start_till(1, times), start_till(2, times)};
    ASSERT_FALSE(HasFailure());
    const struct {
        const char* left;
        bool holder;
        int minutes_old;
    } locks[] = {{"empty", false, 10}, {"another till's, 10 minutes old", true, 10}, {"another till's, just left", true, 0}};
    const std::vector<probe::RaceRound> rounds = probe::race_rounds(4, 300);
    for (int round = 0; round < int(rounds.size()); ++round) {
        const probe::RaceRound& r = rounds[size_t(round)];
        const auto& left = locks[round % 3];
        SCOPED_TRACE(testing::Message() << "round " << round << ", a lock left " << left.left << ", till "
                                        << r.first + 1 << " first, the other " << r.offset_ms << " ms later");
        ASSERT_TRUE(server.leave_lock(ledger_lock, left.holder ? QStringLiteral("Kasa9_%1").arg(round) : QString(),
                                      left.minutes_old));
        book_together(tills, round, r);
        EXPECT_FALSE(QFileInfo::exists(server.path(ledger_lock)));
        if (HasFailure())
            break;
    }
}

// A till killed while it holds the ledger's lock, after taking it and after
// writing the ledger: the other till books once the lock has been left for its
// stale age (short here), and the killed till, started again, at its first
// booking, long before its own stale age. An entry written before the kill stays,
// once.
TEST_F(LedgerRace, ATillKilledHoldingTheLockHoldsNobodyUp)
{
    register_ledger();
    std::unique_ptr<probe::HelperProcess> other =
        start_till(2, {QStringLiteral("KASA_RACE_STALE_MS=300"), QStringLiteral("KASA_RACE_WAIT_MS=20000")});
    ASSERT_FALSE(HasFailure());
    const struct {
        const char* step;
        bool written;
    } kills[] = {{"shared_file.locked", false}, {"shared_file.written", true}};
    qint64 amount = 1000;
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.step);
        const QStringList killed{QStringLiteral("KASA_CRASH_AT=") + QLatin1String(kill.step)};
        for (const bool restarted : {false, true}) {
            {
                std::unique_ptr<probe::HelperProcess> dying = start_till(1, killed);
                dying->command("book " + QByteArray::number(++amount));
                EXPECT_EQ(dying->answer(answer_ms), std::nullopt);
            }
            ASSERT_TRUE(QFileInfo(server.path(ledger_lock)).isDir());
            if (kill.written)
                count(amount);
            probe::HelperProcess* next = other.get();
            std::unique_ptr<probe::HelperProcess> again;
            if (restarted) {
                again = start_till(1, {QStringLiteral("KASA_RACE_STALE_MS=600000"), QStringLiteral("KASA_RACE_WAIT_MS=1000")});
                next = again.get();
            }
            next->command("book " + QByteArray::number(++amount));
            expect_booked(next->answer(answer_ms), amount, *next);
            EXPECT_FALSE(QFileInfo::exists(server.path(ledger_lock)));
            expect_ledger();
        }
    }
}
