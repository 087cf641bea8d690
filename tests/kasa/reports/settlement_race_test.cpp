// Two tills, each a wired demo till in a process of its own with its printer
// simulator, touch "WYŚLIJ" against one real FTP server (plain, or requiring TLS:
// one row each): at one moment, and with the second up to 2 s after the first. After every round raport.txt holds both
// tills' blocks of that round, and each till's message says what happened.
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_file.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/reports/settlement_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/helper_process.h"
#include "tests/support/server_kinds.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rounds at one moment, and as many with the second till up to 2 s later: a
// send takes a second or more, so the suite runs a few (KASA_RACE_ROUNDS=20 the
// long run by hand).
constexpr int rounds_each = 6;
constexpr int answer_ms = 120000;

// The cook's name of a round: it is in the till's block of that round.
QString cook_of(const QByteArray& round)
{
    return QStringLiteral("Kucharz ") + QString::fromLatin1(round);
}

}  // namespace

// One till of the race: its till folder, its name in raport.txt and the server
// profile come from its variables. "send <round>" sends the settlement with
// the round's cook; the answer is the last message shown.
TEST(SettlementRaceHelper, Till)
{
    const QString folder = probe::helper_variable("KASA_RACE_TILL");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a helper process of SettlementRace";
    FreshTill fresh;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    CountedEnd end;
    start_demo_till(fresh.folders.program(), printer, folder);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(probe::copy_profile(probe::helper_variable("KASA_RACE_PROFILE"), fresh.folders.program()));
    prepare_settlement_send(end, probe::helper_variable("KASA_RACE_NAME"));
    cashup::write_settlement_file();
    probe::answer("gotowa");
    while (const std::optional<QByteArray> command = probe::next_command()) {
        messages.take();
        kasa::till().reports.cash_count_line.line(cashup::settlement, cashup::cook_line).first = cook_of(command->mid(5));
        cashup::cash_count_form().bilon_Click(6);
        probe::answer(messages.texts.isEmpty() ? QByteArray() : messages.texts.last().toUtf8());
    }
    fiscal::close_printer_port();
    printer.stop();
    io::set_clock({});
}

class SettlementRace : public testing::TestWithParam<probe::ServerKind> {};

TEST_P(SettlementRace, TwoTillsSendingTogetherKeepEveryBlock)
{
    probe::ServerOfKind server(GetParam());
    ASSERT_TRUE(server.running());
    QDir().mkpath(server.path(QStringLiteral("Bistro/Nowe")));
    probe::TempFolders profile;
    server.write_profile(profile.program());
    // Names of 29 and 23 characters with the same first 20.
    const QString names[2] = {QString::fromUtf8("Bistro przy Rynku - sala duża"),
                              QStringLiteral("Bistro przy Rynku - bar")};
    std::unique_ptr<probe::HelperProcess> tills[2];
    for (int k = 0; k < 2; ++k) {
        tills[k] = std::make_unique<probe::HelperProcess>(
            QStringLiteral("SettlementRaceHelper.Till"),
            QStringList{QStringLiteral("KASA_RACE_TILL=Kasa") + QString::number(k + 1),
                        QStringLiteral("KASA_RACE_NAME=") + names[k],
                        QStringLiteral("KASA_RACE_PROFILE=") + profile.program() + QStringLiteral("/serwer.log")});
    }
    for (auto& t : tills)
        ASSERT_EQ(t->answer(answer_ms), QByteArray("gotowa")) << t->output().constData();

    const QString sent = QStringLiteral("Rozliczenie wysłane.");
    const std::vector<probe::RaceRound> rounds = probe::race_rounds(rounds_each, 2000);
    for (int round = 0; round < int(rounds.size()); ++round) {
        const probe::RaceRound& r = rounds[size_t(round)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", till " << r.first + 1 << " first, the other "
                                        << r.offset_ms << " ms later");
        const QByteArray command = "send " + QByteArray::number(round);
        const auto answers = probe::race({tills[0].get(), tills[1].get()}, {command, command}, r, answer_ms);
        for (int k = 0; k < 2; ++k)
            ASSERT_TRUE(answers[size_t(k)].has_value()) << tills[k]->output().constData();
        // Every block of the round is there, and a till that said it sent has its block.
        const QByteArray file = probe::read_bytes(server.path(QStringLiteral("Bistro/Nowe/raport.txt")));
        const std::vector<reports::ReportBlock> blocks = reports::read_report_file(file, QStringLiteral("12.12.2026"));
        EXPECT_EQ(blocks.size(), 2u) << file.constData();
        for (int k = 0; k < 2; ++k) {
            const QByteArray cook = "Kuchnia: " + cook_of(QByteArray::number(round)).toLatin1() + "\r\n";
            const bool kept = std::any_of(blocks.begin(), blocks.end(), [&](const reports::ReportBlock& b) {
                return b.till == names[k] && b.text.contains(cook);
            });
            EXPECT_TRUE(kept) << "till " << k + 1 << "\n" << file.constData();
            EXPECT_EQ(QString::fromUtf8(*answers[size_t(k)]), sent) << "till " << k + 1;
        }
        if (HasFailure())
            break;
    }
}

// The settlement's send copies the till folder to the server from "/".
INSTANTIATE_TEST_SUITE_P(Servers, SettlementRace, testing::ValuesIn(probe::rooted_server_kinds),
                         probe::server_row_name);
