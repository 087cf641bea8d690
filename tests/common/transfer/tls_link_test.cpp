// The link to the firm's server by the form of its address: FTP with TLS required
// (ftpes://), TLS from the first byte (ftps://) and plain FTP (a bare host), each
// against a real pyftpdlib server on loopback. Over a trusted certificate the
// till's, the release tool's and the launcher's exchanges do what they do over
// plain FTP; a certificate that does not verify, a serwer.pem that cannot be
// read, a server without TLS, or an ftpes:// address at a port of TLS from the
// first byte, sends nothing (no login reaches the server) and says why. The end of
// the server's certificate is said ahead, once a day. TLS 1.3 is spoken where the
// server offers it, vsftpd's demand that data connections resume the control
// connection's session included; a download cut short is never taken as whole.
#include "aktualizator/packages.h"
#include "aktualizator/release_window.h"
#include "common/catalog/announcement.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/server_certificate.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/price_import.h"
#include "kasa/startup/settings.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/vsftpd_server.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QTest>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Tls = probe::FtpServer::Tls;

// What the program folder trusts: the server's own certificate (as serwer.pem),
// another certificate in its place, the system's store (no serwer.pem), or a
// serwer.pem that cannot be read: damaged, or empty.
enum class Trust { server, another, system, damaged, empty };

const char* const untrusted = "Certyfikat serwera nie jest zaufany.";
const char* const unencrypted = "Serwer nie obsługuje szyfrowania.";
// %1: the program folder's serwer.pem.
const char* const unreadable = "Nie można odczytać pliku serwer.pem: %1";
const char* const use_ftps = "Serwer oczekuje TLS od początku połączenia: użyj ftps://";

// Every file below a folder with its bytes.
std::map<QString, QByteArray> files_below(const QString& root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[path.mid(root.size())] = probe::read_bytes(path);
    }
    return out;
}

// One exchange of a program with the server, in a program folder of its own
// (serwer.log and serwer.pem already there): it prepares what it needs, runs as
// its program runs it, and tells whether the server and the folder hold its result.
struct Job {
    const char* what;
    std::function<void(const QString& program, probe::FtpServer& server)> prepare;
    std::function<void(const QString& program)> run;
    std::function<bool(const QString& program, probe::FtpServer& server)> done;
};

class TlsLink : public ::testing::Test {
protected:
    NoticeLog notices;
    AccountsSpy accounts;
    QuestionSpy questions;
    DrawerSpy drawer;
    startup::NoImportScreen screen;
    probe::ScriptedPrompt prompt;
    probe::RecordingStarter starter;
    probe::RecordingSendLog send_log;
    probe::CountingEnd program_end;
    aktualizator::Tool* tool = nullptr;
    QString working_folder;

    void SetUp() override
    {
        working_folder = QDir::currentPath();
        ui::set_prompt(&prompt);
    }
    void TearDown() override
    {
        kasa::reset_services();
        aktualizator::reset_services();
        aktualizator::reset_tool();
        ui::set_prompt(nullptr);
        io::set_clock({});
        io::set_notices(&ui::window_notices());
        startup::seed_settings_filler(0);
        QDir::setCurrent(working_folder);
        for (const char* form : {"pyt", "win_5", "frminf", "frm13i", "frm13", "Win_8", "refusal"})
            ui::destroy_form(QString::fromLatin1(form));
    }

    // The till of the account files: firm "Firma", till "Kasa1", account 3.
    void be_accounts_till(const QString& program)
    {
        kasa::reset_services();
        kasa::Till& t = kasa::reset_till();
        io::set_program_folder(program);
        t.startup.company_name = QStringLiteral("Firma");
        t.startup.till_name = QStringLiteral("Kasa1");
        io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(10, 15, 0)));
        kasa::services().accounts.set(&accounts);
        kasa::services().confirmation.set(&questions);
        kasa::services().printer.set(&drawer);
        kasa::BackofficeState& b = t.backoffice;
        b.selected_account_number = 3;
        b.account.row(0).number = QStringLiteral("3");
        b.account.row(0).nip = QStringLiteral("521-000-00-00");
        io::set_notices(&notices);
    }

    // The till at its start, firm "Bistro", till "Kasa1", on 1 February 2027.
    void be_starting_till(const QString& program)
    {
        kasa::reset_till();
        kasa::reset_services();
        kasa::services().confirmation.set(&questions);
        io::set_program_folder(program);
        startup::seed_settings_filler(1234);
        io::set_clock(QDateTime(QDate(2027, 2, 1), QTime(9, 30)));
        for (const char* seed : {"produkty.baz", "menu.baz", "baza.dat", "pracownicy.baz"})
            probe::write_bytes(program + QLatin1Char('/') + QLatin1String(seed), "seed");
        startup::load_settings();
        kasa::till().startup.company_name = QStringLiteral("Bistro");
        kasa::till().startup.till_name = QStringLiteral("Kasa1");
        startup::set_data_paths();
        io::set_notices(&notices);
    }

    // The tool in a program folder: the sender of kasa (program.dll), or the
    // launcher kasa of a terminal listening to every send.
    void be_tool(const QString& program, bool sender)
    {
        aktualizator::reset_services();
        tool = &aktualizator::reset_tool();
        aktualizator::startup(*tool, program + QStringLiteral("/kasa"),
                              sender ? QStringLiteral("~eksport@kasa@program.dll@") : QStringLiteral("@firma@"));
        aktualizator::services().starter.set(&starter);
        aktualizator::services().send_log.set(&send_log);
        aktualizator::services().program_end.set(&program_end);
        if (sender) {
            tool->export_name = QStringLiteral("kasa");
            tool->export_file = QStringLiteral("program.dll");
            tool->ui_mode = aktualizator::ui_mode::exporter;
        } else {
            tool->pass_through_argument = QStringLiteral("@firma@");
        }
        tool->update_channel = 0;
        io::set_program_folder(program);
        io::set_clock(QDateTime(QDate(2099, 7, 1), QTime(10, 0)));
        io::set_notices(&notices);
    }

    std::vector<Job> jobs()
    {
        const QString nip = QStringLiteral("521-000-00-00");
        const QString prices = QStringLiteral("Bistro/Kasa1/");
        return {
            {"the day's upload of the till folder",
             [](const QString& program, probe::FtpServer&) {
                 io::set_program_folder(program);
                 probe::write_bytes(program + QStringLiteral("/Firma/Kasa1/Raporty/r 1.txt"), "raport");
                 probe::write_bytes(program + QStringLiteral("/Firma/Kasa1/produkty.baz"), "ceny");
             },
             [this](const QString&) {
                 io::set_notices(&notices);
                 transfer::TransferState state;
                 transfer::FtpSession ftp(state);
                 ftp.open();
                 QString folder = QStringLiteral("Firma\\Kasa1");
                 transfer::kopiowanie(transfer::CopyMode::disk_copy, folder, state, &ftp);
                 folder = QStringLiteral("Firma/Kasa1");
                 transfer::kopiowanie(transfer::CopyMode::server_paste, folder, state, &ftp);
                 ftp.close();
             },
             [](const QString&, probe::FtpServer& server) {
                 return probe::read_bytes(server.path(QStringLiteral("Firma/Kasa1/Raporty/r 1.txt"))) == "raport"
                        && probe::read_bytes(server.path(QStringLiteral("Firma/Kasa1/produkty.baz"))) == "ceny";
             }},
            {"a ledger booking",
             [this](const QString& program, probe::FtpServer& server) {
                 be_accounts_till(program);
                 QDir().mkpath(server.path(QStringLiteral("Firma")));
             },
             [](const QString&) {
                 std::optional<backoffice::KeyLink> link(std::in_place);
                 backoffice::write_ledger_entry(*link, backoffice::LedgerKind::registration);
             },
             [nip](const QString&, probe::FtpServer& server) {
                 return probe::read_bytes(server.path(QStringLiteral("Firma/konta/") + nip + QStringLiteral(".knt")))
                     .contains("Rejestracja");
             }},
            {"an invoice number",
             [this](const QString& program, probe::FtpServer& server) {
                 be_accounts_till(program);
                 QDir().mkpath(server.path(QStringLiteral("Firma")));
             },
             [this](const QString&) {
                 std::optional<backoffice::KeyLink> link(std::in_place);
                 taken = backoffice::take_invoice_number(*link, 2026, "Kasa1 00000000000000aa").number;
             },
             [this](const QString&, probe::FtpServer& server) {
                 return taken == 1
                        && probe::read_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst")))
                               == backoffice::invoice_list_line(1, 2026, "Kasa1 00000000000000aa");
             }},
            {"the start-up price import",
             [this, prices](const QString& program, probe::FtpServer& server) {
                 be_starting_till(program);
                 probe::write_bytes(server.path(prices + QStringLiteral("aktualizacja.baz")),
                                    catalog::write_announcement(catalog::prices_sent(
                                        QStringLiteral("produkty A.fix"), QStringLiteral("menu A.fix"),
                                        QStringLiteral("produkty A.baz"), QStringLiteral("menu A.baz"))));
                 probe::write_bytes(server.path(prices + QStringLiteral("produkty A.fix")),
                                    "/x/|01.01.2027|01.02.2027|\r\n~1=Zupa#\r\n");
                 for (const char* name : {"menu A.fix", "produkty A.baz", "menu A.baz"})
                     probe::write_bytes(server.path(prices + QLatin1String(name)), "nowe");
                 probe::write_bytes(program + QLatin1Char('/') + prices + QStringLiteral("produkty.baz"), "stare");
                 probe::write_bytes(program + QLatin1Char('/') + prices + QStringLiteral("menu.baz"), "stare");
             },
             [this](const QString&) { startup::import_server_data(screen); },
             [prices](const QString& program, probe::FtpServer& server) {
                 return probe::read_bytes(server.path(prices + QStringLiteral("aktualizacja.baz"))).startsWith("~2#")
                        && probe::read_bytes(program + QLatin1Char('/') + prices + QStringLiteral("produkty.baz"))
                               == "/x/|01.01.2027|01.02.2027|\r\n~1=Zupa#\r\n";
             }},
            {"a release upload",
             [this](const QString& program, probe::FtpServer& server) {
                 QDir().mkpath(server.path(QStringLiteral("Aktualizacje")));
                 be_tool(program, true);
                 probe::write_bytes(program + QStringLiteral("/program.dll"), "program 1");
                 tool->send_file_list = {QStringLiteral("kasa.akt"), program + QStringLiteral("/program.dll")};
             },
             [this](const QString&) { sent = aktualizator::send_update(*tool); },
             [this](const QString&, probe::FtpServer& server) {
                 return sent == aktualizator::SendOutcome::sent
                        && probe::read_bytes(server.path(QStringLiteral("Aktualizacje/kasa/program.dll"))) == "program 1"
                        && probe::read_bytes(server.path(QStringLiteral("Aktualizacje/kasa.akt")))
                               .contains("program.dll");
             }},
            {"the release tool's install into a source, then a terminal in the launcher's folder",
             [this](const QString& program, probe::FtpServer& server) {
                 QDir().mkpath(server.path(QStringLiteral("Aktualizacje")));
                 aktualizator::reset_services();
                 tool = &aktualizator::reset_tool();
                 aktualizator::startup(*tool, program + QStringLiteral("/aktualizator"), QString());
                 aktualizator::services().starter.set(&starter);
                 aktualizator::services().send_log.set(&send_log);
                 aktualizator::services().program_end.set(&program_end);
                 tool->ui_mode = aktualizator::ui_mode::release;
                 io::set_program_folder(program);
                 io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
                 io::set_notices(&notices);
                 probe::write_bytes(program + QStringLiteral("/aktualizator"), "the tool");
                 probe::write_bytes(program + QStringLiteral("/Quarnel.dll"), "helper");
                 probe::write_bytes(program + QStringLiteral("/zrodla/kasa.g32"),
                                    probe::read_bytes(probe::TempFolders::fixture(
                                        QStringLiteral("../aktualizator/data/plain.g32"))));
             },
             [this](const QString& program) {
                 const aktualizator::ReleaseWindow& w = aktualizator::build_release_window(1);
                 QTest::keyClicks(w.listt, QStringLiteral("kasa"));
                 QTest::keyClick(w.listt, Qt::Key_Return);
                 prompt.lines = {QStringLiteral("kasa")};
                 prompt.files = {program + QStringLiteral("/zrodla/kasa.g32")};
                 aktualizator::release_window().pytanie_Click(6);
                 // The install makes the tool's folder the current one, which goes
                 // with the job; the servers of the next rows start from here.
                 QDir::setCurrent(working_folder);
             },
             [](const QString& program, probe::FtpServer& server) {
                 // The launcher's folder holds what the tool's holds beside serwer.log,
                 // and a terminal there reaches the server with it.
                 const QString folder = program + QStringLiteral("/zrodla/");
                 io::set_program_folder(folder);
                 transfer::TransferState state;
                 transfer::FtpSession ftp(state);
                 ftp.open();
                 ftp.close();
                 return ftp.error_count() == 0
                        && probe::read_bytes(folder + QStringLiteral("serwer.pem"))
                               == probe::read_bytes(program + QStringLiteral("/serwer.pem"))
                        && probe::read_bytes(server.path(QStringLiteral("Aktualizacje/kasa.ckt"))).contains("serwer.log");
             }},
            {"the launcher's update",
             [this](const QString& program, probe::FtpServer& server) {
                 probe::write_bytes(server.path(QStringLiteral("Aktualizacje/kasa/program.dll")), "nowy");
                 probe::write_bytes(server.path(QStringLiteral("Aktualizacje/kasa.akt")),
                                    "01.07.2026 10:00:00\r\nkasa.akt\r\nprogram.dll\r\n");
                 be_tool(program, false);
             },
             [this](const QString&) { aktualizator::launcher_start(*tool); },
             [this](const QString& program, probe::FtpServer&) {
                 return probe::read_bytes(program + QStringLiteral("/program.dll")) == "nowy" && starter.starts.size() == 1;
             }},
        };
    }

    std::optional<qint32> taken;
    aktualizator::SendOutcome sent = aktualizator::SendOutcome::failed;
};

}  // namespace

TEST_F(TlsLink, TheAddressChoosesTheLinkAndAnUntrustedOrPlainServerGetsNothing)
{
    const struct Case {
        const char* what;
        Tls server;
        const char* scheme;  // "" a bare host
        Trust trust;
        const char* host;    // the address's host: "" the server's 127.0.0.1
        const char* refusal;  // nullptr: every exchange as over plain FTP
    } cases[] = {
        {"ftpes, the server's certificate in serwer.pem", Tls::explicit_required, "ftpes://", Trust::server, "", nullptr},
        {"ftps, the server's certificate in serwer.pem", Tls::implicit, "ftps://", Trust::server, "", nullptr},
        {"a bare host, plain FTP", Tls::none, "", Trust::system, "", nullptr},
        {"ftpes, another certificate in serwer.pem", Tls::explicit_required, "ftpes://", Trust::another, "", untrusted},
        {"ftpes, the system's store alone", Tls::explicit_required, "ftpes://", Trust::system, "", untrusted},
        {"ftpes, the certificate made for another host name", Tls::explicit_required, "ftpes://", Trust::server,
         "localhost", untrusted},
        {"ftps, another certificate in serwer.pem", Tls::implicit, "ftps://", Trust::another, "", untrusted},
        {"ftpes to a server without TLS", Tls::none, "ftpes://", Trust::server, "", unencrypted},
        {"ftps to a server without TLS", Tls::none, "ftps://", Trust::server, "", unencrypted},
        {"ftpes, a damaged serwer.pem", Tls::explicit_required, "ftpes://", Trust::damaged, "", unreadable},
        {"ftpes, an empty serwer.pem", Tls::explicit_required, "ftpes://", Trust::empty, "", unreadable},
        {"ftps, a damaged serwer.pem", Tls::implicit, "ftps://", Trust::damaged, "", unreadable},
        {"ftpes to a server of TLS from the first byte", Tls::implicit, "ftpes://", Trust::server, "", use_ftps},
        {"ftpes to a server of TLS from the first byte, another certificate", Tls::implicit, "ftpes://",
         Trust::another, "", use_ftps},
    };
    QTemporaryDir other;
    const QString other_certificate = other.path() + QStringLiteral("/inny.pem");
    ASSERT_TRUE(probe::make_certificate(other_certificate, other.path() + QStringLiteral("/inny.key")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe::FtpServer server(QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                                probe::FtpServer::Users::one, c.server);
        ASSERT_TRUE(server.running());
        const QString host = *c.host ? QLatin1String(c.host) + QLatin1Char(':') + QString::number(server.port())
                                     : server.host();
        // A server without TLS has no certificate: the other one stands for it.
        const QString certificate = c.server == Tls::none ? other_certificate : server.certificate();
        for (const Job& job : jobs()) {
            SCOPED_TRACE(job.what);
            probe::TempFolders folders;
            const QString program = folders.program();
            server.write_profile(program, {}, {}, QLatin1String(c.scheme) + host);
            const QString pem = program + QStringLiteral("/serwer.pem");
            if (c.trust == Trust::server || c.trust == Trust::another)
                ASSERT_TRUE(QFile::copy(c.trust == Trust::server ? certificate : other_certificate, pem));
            if (c.trust == Trust::damaged)
                probe::write_bytes(pem, probe::read_bytes(certificate).left(200));
            if (c.trust == Trust::empty)
                probe::write_bytes(pem, "");
            job.prepare(program, server);
            const std::map<QString, QByteArray> before = files_below(server.root());
            io::reset_debug_log();
            notices.messages.clear();
            starter.starts.clear();
            taken.reset();
            sent = aktualizator::SendOutcome::failed;

            job.run(program);

            const QString log = text::from_cp1250(io::read_file(io::debug_log_path()));
            if (!c.refusal) {
                EXPECT_TRUE(job.done(program, server)) << notices.messages.join(QLatin1Char('|')).toStdString();
                EXPECT_FALSE(notices.messages.contains(QString::fromUtf8(untrusted))) << notices.messages.join('|').toStdString();
                EXPECT_FALSE(notices.messages.contains(QString::fromUtf8(unencrypted)));
                continue;
            }
            QString refusal = QString::fromUtf8(c.refusal);
            refusal.replace(QStringLiteral("%1"), QDir::toNativeSeparators(pem));
            EXPECT_FALSE(job.done(program, server));
            EXPECT_EQ(notices.messages.value(0), refusal) << notices.messages.join('|').toStdString();
            // The debug log gives libcurl's reason after the text.
            EXPECT_TRUE(log.contains(QRegularExpression(QRegularExpression::escape(refusal) + QStringLiteral("  \\d+: \\S"))))
                << log.toStdString();
            EXPECT_TRUE(files_below(server.root()) == before);
        }
        // Every connection has ended on the server's side: nothing logged in
        // where the link was refused, not even its user name.
        const QByteArray log = server.log_until("FTP session closed", server.log().count("FTP session opened"));
        if (c.refusal) {
            EXPECT_FALSE(log.contains("command USER")) << log.toStdString();
            EXPECT_FALSE(log.contains("command PASS"));
            EXPECT_FALSE(log.contains("logged in"));
        } else {
            EXPECT_TRUE(log.contains("logged in"));
        }
    }
}

// From 30 days before the server's certificate ends, every program's exchange says
// so once a day, in the message window and in debug.txt, with the end date of
// the certificate the server showed. The day it was said is kept in the program
// folder: the same exchange again that day (a new connection, as after a restart)
// says nothing; the next day says it again.
TEST_F(TlsLink, TheCertificatesEndIsSaidOnceADayFromThirtyDaysAhead)
{
    const struct Case {
        const char* what;
        Tls server;
        int days;  // the certificate's days from now
        bool said;
    } cases[] = {
        {"ftpes, ending in 10 days", Tls::explicit_required, 10, true},
        {"ftps, ending in 10 days", Tls::implicit, 10, true},
        {"ftpes, ending in 40 days", Tls::explicit_required, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe::FtpServer server(QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                                probe::FtpServer::Users::one, c.server);
        ASSERT_TRUE(server.renew_certificate(c.days));
        const QDateTime end = probe::certificate_end(server.certificate());
        ASSERT_TRUE(end.isValid());
        const QString words = QStringLiteral("Certyfikat serwera wygasa ") + end.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"))
                              + QLatin1Char('.');
        const QDateTime today = QDateTime::currentDateTime();
        for (const Job& job : jobs()) {
            SCOPED_TRACE(job.what);
            probe::TempFolders folders;
            const QString program = folders.program();
            server.write_profile(program);
            ASSERT_TRUE(QFile::copy(server.certificate(), program + QStringLiteral("/serwer.pem")));
            job.prepare(program, server);
            const QString said_file = program + QStringLiteral("/certyfikat.txt");
            for (const QDateTime& moment : {today, today.addSecs(60), today.addDays(1)}) {
                io::set_clock(moment);
                io::reset_debug_log();
                QFile::remove(io::debug_log_path());
                notices.messages.clear();
                job.run(program);
                const bool first_of_day = moment != today.addSecs(60);
                const int times = c.said && first_of_day ? 1 : 0;
                EXPECT_EQ(notices.messages.count(words), times)
                    << moment.toString().toStdString() << ": " << notices.messages.join('|').toStdString();
                EXPECT_EQ(text::from_cp1250(io::read_file(io::debug_log_path())).count(words), times);
                EXPECT_EQ(probe::read_bytes(said_file),
                          c.said ? moment.date().toString(QStringLiteral("dd.MM.yyyy")).toLatin1() : QByteArray());
            }
        }
    }
}

// The end of a certificate as each TLS library under libcurl writes it: OpenSSL's
// form (the day padded with a blank) and the form of the others (Schannel on
// Windows, GnuTLS); anything else, or a day that does not exist, is no date.
TEST(CertificateTime, BothFormsOfLibcurlAreRead)
{
    const struct {
        const char* text;
        QDateTime utc;
    } cases[] = {
        {"Dec  6 18:05:21 2026 GMT", QDateTime(QDate(2026, 12, 6), QTime(18, 5, 21), Qt::UTC)},
        {"Jan 31 23:59:59 2027 GMT", QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59), Qt::UTC)},
        {"2026-12-24 18:12:44 GMT", QDateTime(QDate(2026, 12, 24), QTime(18, 12, 44), Qt::UTC)},
        {"2126-03-01 00:00:00.5 GMT", QDateTime(QDate(2126, 3, 1), QTime(0, 0), Qt::UTC)},
        {"Feb 30 10:00:00 2027 GMT", {}},
        {"Xyz  6 18:05:21 2026 GMT", {}},
        {"eb  6 18:05:21 2026 GMT", {}},
        {"2026-13-01 00:00:00 GMT", {}},
        {"", {}},
        {"jutro", {}},
    };
    for (const auto& c : cases) {
        const QDateTime got = transfer::certificate_time(QString::fromLatin1(c.text));
        EXPECT_EQ(got, c.utc) << c.text;
        EXPECT_EQ(got.isValid(), c.utc.isValid()) << c.text;
    }
}

TEST_F(TlsLink, ADownloadCutShortFailsAndLeavesTheTillsFile)
{
    const struct Case {
        const char* what;
        probe::FtpServer::Downloads downloads;
        bool whole;
    } cases[] = {
        {"sent whole", probe::FtpServer::Downloads::whole, true},
        {"cut short, its size told (SIZE)", probe::FtpServer::Downloads::cut_short, false},
        {"cut short without close_notify, its size not told", probe::FtpServer::Downloads::cut_short_without_size,
         false},
    };
    QByteArray contents;
    for (int i = 0; i < 300000; ++i)
        contents += char('a' + i % 26);
    probe::FtpServer server(QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                            probe::FtpServer::Users::one, Tls::explicit_required);
    probe::write_bytes(server.path(QStringLiteral("Firma/produkty.baz")), contents);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.set_downloads(c.downloads));
        probe::TempFolders folders;
        const QString program = folders.program();
        server.write_profile(program);
        ASSERT_TRUE(QFile::copy(server.certificate(), program + QStringLiteral("/serwer.pem")));
        io::set_program_folder(program);
        probe::write_bytes(program + QStringLiteral("/produkty.baz"), "stare");
        io::set_notices(&notices);
        transfer::TransferState state;
        transfer::FtpSession ftp(state);
        ftp.open();
        ASSERT_EQ(ftp.error_count(), 0);

        EXPECT_EQ(ftp.download(QStringLiteral("Firma/produkty.baz"), QStringLiteral("produkty.baz")), c.whole);
        // The spare copy of a file that cannot be written in place is no way round.
        EXPECT_EQ(ftp.download_replacing(QStringLiteral("Firma/produkty.baz"), program + QStringLiteral("/produkty.baz")),
                  c.whole);
        ftp.close();

        EXPECT_EQ(probe::read_bytes(program + QStringLiteral("/produkty.baz")), c.whole ? contents : QByteArray("stare"));
        EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("produkty")),
                  QStringList{QStringLiteral("produkty.baz")});
    }
}

namespace {

// A till's day over one server: its reports uploaded one by one into a folder of
// the day, listed and fetched back, in two sessions as the end of day and the
// next morning's start make them; true when every file came back whole.
bool whole_day(const QString& program, int files)
{
    io::set_program_folder(program);
    for (int i = 0; i < files; ++i)
        probe::write_bytes(program + QStringLiteral("/r%1.txt").arg(i), QByteArray("raport ") + QByteArray::number(i));
    transfer::TransferState state;
    {
        transfer::FtpSession ftp(state);
        ftp.open();
        ftp.make_folder(QStringLiteral("Dzien"));
        ftp.enter(QStringLiteral("Dzien"));
        for (int i = 0; i < files; ++i)
            ftp.upload(QStringLiteral("r%1.txt").arg(i), QStringLiteral("r%1.txt").arg(i));
        ftp.close();
        if (ftp.error_count() != 0)
            return false;
    }
    transfer::FtpSession ftp(state);
    ftp.open();
    const transfer::Listing listing = ftp.enter(QStringLiteral("Dzien"));
    for (int i = 0; i < files; ++i)
        ftp.download(QStringLiteral("r%1.txt").arg(i), QStringLiteral("k%1.txt").arg(i));
    ftp.close();
    bool whole = ftp.error_count() == 0 && listing.size() == files;
    for (int i = 0; i < files; ++i)
        whole = whole
                && probe::read_bytes(program + QStringLiteral("/k%1.txt").arg(i))
                       == QByteArray("raport ") + QByteArray::number(i);
    return whole;
}

}  // namespace

TEST_F(TlsLink, AWholeDayGoesOverTls13WhereTheServerOffersIt)
{
    const int files = 40;
    const struct {
        const char* name;
        probe::VsftpdServer::Tls tls;
        const char* version;  // every connection's
        const char* other;    // no connection's
    } vsftpd_cases[] = {
        {"vsftpd, TLS 1.2 and 1.3 offered", probe::VsftpdServer::Tls::required, "SSL version: TLSv1.3",
         "SSL version: TLSv1.2"},
        {"vsftpd capped at TLS 1.2", probe::VsftpdServer::Tls::required_tls12, "SSL version: TLSv1.2",
         "SSL version: TLSv1.3"},
    };
    for (const auto& c : vsftpd_cases) {
        SCOPED_TRACE(c.name);
        // Every data connection must resume the control connection's session.
        probe::VsftpdServer server(c.tls);
        ASSERT_TRUE(server.running());
        probe::TempFolders folders;
        server.write_profile(folders.program());
        io::set_notices(&notices);
        EXPECT_TRUE(whole_day(folders.program(), files)) << notices.messages.join('|').toStdString();
        const QByteArray log = server.log();
        // Two control connections and a data connection per transfer, all of the
        // version, every data connection on a resumed session.
        EXPECT_GE(log.count(c.version), 2 * files + 2) << log.toStdString();
        EXPECT_FALSE(log.contains(c.other));
        EXPECT_FALSE(log.contains("No SSL session reuse")) << log.toStdString();
        EXPECT_TRUE(notices.messages.isEmpty()) << notices.messages.join('|').toStdString();
        notices.messages.clear();
    }
    const struct {
        const char* name;
        Tls tls;
    } pyftpdlib_cases[] = {
        {"pyftpdlib speaking TLS 1.3 alone", Tls::explicit_tls13_only},
        {"pyftpdlib speaking TLS 1.2 alone", Tls::explicit_tls12_only},
    };
    for (const auto& c : pyftpdlib_cases) {
        SCOPED_TRACE(c.name);
        probe::FtpServer server(QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                                probe::FtpServer::Users::one, c.tls);
        ASSERT_TRUE(server.running());
        probe::TempFolders folders;
        server.write_profile(folders.program());
        ASSERT_TRUE(QFile::copy(server.certificate(), folders.program() + QStringLiteral("/serwer.pem")));
        io::set_notices(&notices);
        EXPECT_TRUE(whole_day(folders.program(), files));
        EXPECT_TRUE(notices.messages.isEmpty()) << notices.messages.join('|').toStdString();
        notices.messages.clear();
    }
}

TEST_F(TlsLink, ALoginRefusedForWantOfConnectionsIsTriedAgain)
{
    // vsftpd taking one connection from this address, which another one holds.
    probe::VsftpdServer server(probe::VsftpdServer::Tls::required, 1);
    ASSERT_TRUE(server.running());
    // The holder is greeted once the connection that saw the server start is gone.
    int holder = -1;
    QByteArray greeting;
    for (QDeadlineTimer deadline(10000); !greeting.startsWith("220 ") && !deadline.hasExpired();) {
        if (holder >= 0)
            ::close(holder);
        holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(server.port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        char line[256] = {};
        const bool connected = ::connect(holder, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        greeting = connected && ::read(holder, line, sizeof line - 1) > 0 ? QByteArray(line) : QByteArray();
    }
    ASSERT_TRUE(greeting.startsWith("220 ")) << greeting.toStdString();
    const qsizetype refused_before = server.log().count("421 There are too many connections");
    // The holder lets go once the till has been refused.
    std::thread letting_go([&] {
        QDeadlineTimer deadline(20000);
        while (server.log().count("421 There are too many connections") == refused_before && !deadline.hasExpired())
            std::this_thread::yield();
        ::close(holder);
    });
    probe::TempFolders folders;
    server.write_profile(folders.program());
    io::set_program_folder(folders.program());
    io::set_notices(&notices);
    transfer::TransferState state;
    transfer::FtpSession ftp(state);
    ftp.open();
    ftp.make_folder(QStringLiteral("Dzien"));
    ftp.close();
    letting_go.join();

    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_TRUE(QFileInfo(server.path(QStringLiteral("Dzien"))).isDir());
    EXPECT_GT(server.log().count("421 There are too many connections"), refused_before);
    EXPECT_TRUE(notices.messages.isEmpty()) << notices.messages.join('|').toStdString();
}
