// Two tills, each in a process of its own, book advances on one customer's
// ledger on a real FTP server: at one moment, and with the second up to 2 s after
// the first. After every round the ledger holds every entry booked once, its
// balance is the sum of them all (each entry's totals follow the one before),
// and each till's answer says what happened.
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/accounts/ledger.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/helper_process.h"

#include <QFile>
#include <memory>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("521-000-00-00");
// Rounds at one moment, and as many with the second till up to 2 s later
// (KASA_RACE_ROUNDS=20 the long run by hand).
constexpr int rounds_each = 10;
constexpr int answer_ms = 60000;

class LedgerRaceHelper : public AccountsTill {};
class LedgerRace : public AccountsOnServer {};

// An amount as the statement lists it.
QString shown(qint64 grosze)
{
    return QString::number(double(grosze) / 100, 'f', 2);
}

}  // namespace

// One till of the race: its name and the server profile come from its
// variables. "book <grosze>" books an advance on account 3 and answers "zapisana",
// or else the messages it showed.
TEST_F(LedgerRaceHelper, Till)
{
    const QString profile = probe::helper_variable("KASA_RACE_PROFILE");
    if (profile.isEmpty())
        GTEST_SKIP() << "runs as a helper process of LedgerRace";
    ASSERT_TRUE(QFile::copy(profile, program(QStringLiteral("serwer.log"))));
    till().startup.till_name = probe::helper_variable("KASA_RACE_TILL");
    choose_account(nip);
    probe::answer("gotowa");
    while (const std::optional<QByteArray> command = probe::next_command()) {
        office().advance_amount = command->mid(5).toLongLong();
        account_transfer(QString(), QStringLiteral("open"));
        show_account_statement();
        const bool booked = write_ledger_entry(QStringLiteral("zaliczka"));
        account_transfer(QString(), QStringLiteral("close"));
        const QStringList said = notices.take();
        probe::answer(booked ? QByteArray("zapisana") : said.join(QStringLiteral(" | ")).toUtf8());
    }
}

TEST_F(LedgerRace, TwoTillsBookingTogetherKeepEveryEntry)
{
    choose_account(nip);
    account_transfer(QString(), QStringLiteral("open"));
    ASSERT_TRUE(write_ledger_entry(QStringLiteral("rejestracja")));
    account_transfer(QString(), QStringLiteral("close"));
    std::unique_ptr<probe::HelperProcess> tills[2];
    for (int k = 0; k < 2; ++k) {
        tills[k] = std::make_unique<probe::HelperProcess>(
            QStringLiteral("LedgerRaceHelper.Till"),
            QStringList{QStringLiteral("KASA_RACE_TILL=Kasa") + QString::number(k + 1),
                        QStringLiteral("KASA_RACE_PROFILE=") + program(QStringLiteral("serwer.log"))});
    }
    for (auto& t : tills)
        ASSERT_EQ(t->answer(answer_ms), QByteArray("gotowa")) << t->output().constData();

    QStringList booked{QStringLiteral("0.00")};  // the registration
    qint64 sum = 0;
    const std::vector<probe::RaceRound> rounds = probe::race_rounds(rounds_each, 2000);
    for (int round = 0; round < int(rounds.size()); ++round) {
        const probe::RaceRound& r = rounds[size_t(round)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", till " << r.first + 1 << " first, the other "
                                        << r.offset_ms << " ms later");
        // Amounts no other booking has: 10.00 + round and 20.00 + round.
        const qint64 amounts[2] = {1000 + round, 2000 + round};
        const auto answers = probe::race({tills[0].get(), tills[1].get()},
                                         {"book " + QByteArray::number(amounts[0]), "book " + QByteArray::number(amounts[1])},
                                         r, answer_ms);
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(answers[size_t(k)].has_value()) << tills[k]->output().constData();
            EXPECT_EQ(*answers[size_t(k)], QByteArray("zapisana")) << "till " << k + 1;
            if (*answers[size_t(k)] == "zapisana") {
                booked << shown(amounts[k]);
                sum += amounts[k];
            }
        }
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
        if (HasFailure())
            break;
    }
    EXPECT_EQ(booked.size(), qsizetype(1 + 2 * rounds.size()));
}
