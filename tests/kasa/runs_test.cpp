// Whole runs of the built till: a program folder laid out as the demo's (with its
// pictures), against the real FTP server and a real mail server, touched by a
// cashier's finger from the login with the PIN on. The cash count of the day and
// "WYŚLIJ": the settlement reaches the server. The supplier orders typed on their
// letter keys and left by "Anuluj": the position is kept, and "Klucz", "Wyloguj"
// and "X" end the till. A supplier order addressed and sent by touch alone: the
// mail reaches the mailbox. Each run ends with status 0, every thread the till
// started joined first.
#include "common/text/codec.h"
#include "kasa/order/held_transaction.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/support/ftp_server.h"
#include "tests/support/program_run.h"
#include "tests/support/smtp_server.h"
#include "tests/support/temp_folders.h"
#include "tools/demo_pictures/demo_pictures.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

using namespace cashup;

namespace {

// The cashier's slot, the PIN 7942 on the topmost keys, the login closed; the
// start of the day may ask about the clock and open the count.
const QStringList login = {"logpin 0",  "keylog 6", "keylog 8",      "keylog 3",
                           "keylog 1",  "logend -1", "? ptak -1", "? ezamknij -1"};

// A run before the whole run, killed at a step (KASA_CRASH_AT) as a power cut
// would, after its touches.
struct KilledRun {
    const char* step = nullptr;
    QStringList touches;
    // What the kill leaves in the program folder.
    std::function<void(const QString& program)> after;
};

struct WholeRun {
    const char* name;
    // Laid out in the program folder before the till starts.
    std::function<void(const QString& program)> before;
    QStringList touches;
    // What the run leaves in the program folder, on the server and in the mailbox.
    std::function<void(const QString& program, const probe::FtpServer& server, const probe::SmtpServer& mail)> after;
    KilledRun killed = {};
};

// The held order's file and today's order journal of the demo's till.
QString held_file(const QString& program)
{
    return program + QStringLiteral("/Bistro/Kasa1/odlozona.tmp");
}
QByteArray todays_journal(const QString& program)
{
    return probe::read_bytes(program + QStringLiteral("/Bistro/Kasa1/Zamowienia/")
                             + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".par"));
}

const WholeRun runs[] = {
    {"AHeldOrderOutlivesAKill", [](const QString&) {},
     // Started again, the cashier still logged in: the held order shows, is
     // recalled and paid at the terminal; then the login key, "Wyloguj" and "X".
     QStringList{"logend -1", "? ptak -1", "? ezamknij -1", "kasadwa 0", "termkeyA -1", "top logstart -1",
                 "logwylog 0", "logend -1"},
     [](const QString& program, const probe::FtpServer&, const probe::SmtpServer&) {
         EXPECT_FALSE(QFile::exists(held_file(program)));
         EXPECT_TRUE(todays_journal(program).contains("Kotlet")) << todays_journal(program).constData();
     },
     // The cutlet ordered and held ("Zachowaj"), the till killed at once.
     {"hold.saved", login + QStringList{"dodaj -1", "mimg 0", "akasa -1", "termkeyB -1"},
      [](const QString& program) {
          EXPECT_TRUE(order::read_held_file(probe::read_bytes(held_file(program))).has_value());
          EXPECT_FALSE(todays_journal(program).contains("Kotlet"));
      }}},
    {"TheSettlementSendEndsTheTill",
     // Today's day file names the settling person and the cook, which the send asks
     // for. The day began with 34,00, its daily report (typed) took nothing, and
     // nothing is counted at its end: 34,00 is missing.
     [](const QString& program) {
         CountTable day;
         day.set_field_text(settlement, person_line, weight_field, QStringLiteral("Anna Nowak"));
         day.set_field_text(settlement, cook_line, weight_field, QStringLiteral("Jan Kowal"));
         day.line(start_count, 11) = CountLine{QStringLiteral("3400"), 3400, 3400};
         day.line(start_count, total_line).amount = 3400;
         day.line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), 1, 0};
         probe::write_bytes(program + QStringLiteral("/Bistro/Kasa1/Rozliczenia/")
                                + settlement_file_name(QStringLiteral("Kasa1"), QDate::currentDate()),
                            settlement_file_bytes(day));
     },
     // The cash count's settlement page and "WYŚLIJ".
     login + QStringList{"funkcje -1", "frozliczenia -1", "bilon 6"},
     [](const QString&, const probe::FtpServer& server, const probe::SmtpServer&) {
         const QString day = settlement_file_name(QStringLiteral("Kasa1"), QDate::currentDate());
         EXPECT_TRUE(QFile::exists(server.path(QStringLiteral("Bistro/Nowe/") + day)));
         EXPECT_TRUE(QFile::exists(server.path(QStringLiteral("Bistro/Nowe/raport.txt"))));
         // The day file sent holds the difference of the count.
         CountTable sent;
         read_settlement_file(probe::read_bytes(server.path(QStringLiteral("Bistro/Nowe/") + day)), sent);
         EXPECT_EQ(amount(sent, settlement, line::expected), 3400);
         EXPECT_EQ(amount(sent, settlement, line::balance), -3400);
     }},
    {"SupplierOrdersTypedOnTheirKeysThenAnulujAndTheLoginKeyEndsTheTill", [](const QString&) {},
     // The first firm's positions (the pencil), " + ", "Mąka" (M, A/a, PL @?#, ą,
     // PL @?# again, k, a), Enter, 5 over the selected 100, Enter, Enter on "szt.", "Anuluj";
     // then the login key, uncovered again, "Wyloguj" and "X".
     login
         + QStringList{"funkcje -1",  "fzamow -1",   "firma 1",     "trybtxt 6",   "listdodaj -1", "order_key 39",
                       "order_key 21", "order_key 32", "order_key 22", "order_key 32", "order_key 29", "order_key 22", "order_key 31",
                       "order_key 4",  "order_key 31", "order_key 31", "zzamknij -1", "top logstart -1",
                       "logwylog 0",   "logend -1"},
     [](const QString& program, const probe::FtpServer&, const probe::SmtpServer&) {
         const QByteArray positions = probe::read_bytes(program + QStringLiteral("/Bistro/Kasa1/zamowienia.szb"));
         EXPECT_TRUE(positions.contains(text::to_cp1250(QString::fromUtf8("~1*=Mąka*+5*+0*!szt.=?0#"))))
             << positions.toStdString();
     }},
    {"SupplierOrderAddressedByTouchAloneReachesTheMailbox", [](const QString&) {},
     // The first firm's positions and one typed ("MLEKO", 2 over the selected 100,
     // "szt."); a short touch on " Do:" opens nothing (the first row stays in
     // reach); a finger held on " Do:" opens the address book, its second address
     // chosen; one held on " Temat:" opens the subject box, "DOSTAWA" typed and
     // Enter; "Wyślij"; "Anuluj", the login key, "Wyloguj" and "X".
     login
         + QStringList{"funkcje -1",    "fzamow -1",     "firma 1",       "trybtxt 6",     "listdodaj -1",
                       "order_key 39",  "order_key 30",  "order_key 13",  "order_key 29",  "order_key 19",
                       "order_key 31",  "order_key 1",   "order_key 31",  "order_key 31",  "tloadresa -1",
                       "top lista 1",   "hold tloadresa -1", "row listaadr zamowienia@restauracja.example",
                       "listaadrx -1",  "hold tloadresb -1", "order_key 24", "order_key 19", "order_key 23",
                       "order_key 15",  "order_key 22",  "order_key 12",  "order_key 22",  "order_key 31",
                       "wyslij -1",     "zzamknij -1",   "top logstart -1", "logwylog 0",  "logend -1"},
     [](const QString&, const probe::FtpServer&, const probe::SmtpServer& mail) {
         const QByteArrayList mails = mail.messages();
         ASSERT_EQ(mails.size(), 1);
         EXPECT_EQ(mail.recipients(), QStringList{QStringLiteral("zamowienia@restauracja.example")});
         EXPECT_TRUE(mails[0].contains("Subject: DOSTAWA")) << mails[0].toStdString();
         EXPECT_TRUE(mails[0].contains("MLEKO  2  szt.")) << mails[0].toStdString();
     }},
};

void PrintTo(const WholeRun& r, std::ostream* out)
{
    *out << r.name;
}

class KasaRuns : public ::testing::TestWithParam<WholeRun> {};

}  // namespace

TEST_P(KasaRuns, EndsWithStatusZero)
{
    const WholeRun& r = GetParam();
    probe::TempFolders folders;
    probe::FtpServer server;
    probe::SmtpServer mail;
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(mail.running());
    const QString program = folders.program();
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QDir(program + QStringLiteral("/serwer")).removeRecursively();
    QFile::remove(program + QStringLiteral("/README.txt"));
    // The icons and dish photos, which the till decodes on threads of its own.
    ASSERT_TRUE(demo::write_demo_pictures(program).error.isEmpty());
    probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
    // The settlement send puts the day file and raport.txt in the firm's Nowe.
    QDir().mkpath(server.path(QStringLiteral("Bistro/Nowe")));
    server.write_profile(program);
    // The till's mail goes to this test's mail server.
    startup::load_settings();
    kasa::till().startup.smtp_settings.port = QString::number(mail.port());
    ASSERT_TRUE(startup::save_settings());
    r.before(program);

    if (r.killed.step) {
        const probe::ProgramRun killed =
            probe::run_program(QStringLiteral(KASA_BIN), {}, program, folders.desktop(), r.killed.touches,
                               {QStringLiteral("KASA_CRASH_AT=") + QLatin1String(r.killed.step)});
        ASSERT_TRUE(killed.finished);
        EXPECT_EQ(killed.status, QProcess::CrashExit);
        EXPECT_EQ(killed.touches_done, r.killed.touches.size());
        r.killed.after(program);
    }
    const probe::ProgramRun run = probe::run_program(QStringLiteral(KASA_BIN), {}, program, folders.desktop(), r.touches);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.code, 0);
    r.after(program, server, mail);
}

INSTANTIATE_TEST_SUITE_P(Till, KasaRuns, ::testing::ValuesIn(runs),
                         [](const ::testing::TestParamInfo<WholeRun>& info) { return std::string(info.param.name); });
