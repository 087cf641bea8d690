#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/transfer/markers.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/services.h"
#include "kasa/startup/cashier_info.h"
#include "kasa/startup/main_program.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/demo_on_server.h"
#include "tests/support/ftp_server.h"
#include "tests/support/loopback_process.h"
#include "tests/support/ui_probe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using kasa::till;

namespace {

// How the demo's FTP server runs: the tests' own, or the run command's own
// server script with its TLS switch (KASA_DEMO_TLS=1) over the demo folder.
enum class DemoServing { tests_server, own_server_over_tls };

// The run command's server script, started over the demo folder as the run
// command starts it (the folders a till's settings save makes on the server, the
// settings told of the server): it says where it listens in serwer.log.
class DemoOwnServer {
public:
    explicit DemoOwnServer(const QString& program)
    {
        for (const char* folder : {"Bistro/Nowe", "Bistro/Kasa1/Raporty", "Bistro/Kasa1/Zamowienia"})
            QDir().mkpath(program + QStringLiteral("/serwer/") + QLatin1String(folder));
        QFile::remove(program + QStringLiteral("/serwer.log"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KASA_DEMO_TLS"), QStringLiteral("1"));
        process_.setProcessEnvironment(environment);
        process_.setStandardErrorFile(log_.filePath(QStringLiteral("serwer.txt")));
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(DEMO_DATA "/../scripts/demo-ftp-server.py"), program});
        profile = text::from_cp1250(probe::wait_until_logged(process_, program + QStringLiteral("/serwer.log"),
                                                              [](const QByteArray& log) { return !log.isEmpty(); }));
        settings_error = demo::write_demo_settings(program, demo::SettingsStep::start);
    }
    ~DemoOwnServer() { probe::end_process(process_); }
    QString log() const { return QString::fromUtf8(probe::read_bytes(log_.filePath(QStringLiteral("serwer.txt")))); }

    QString profile;
    QString settings_error;

private:
    QTemporaryDir log_;
    QProcess process_;
};

class DemoServerImport : public testing::TestWithParam<DemoServing> {};

// The demo program folder against the demo's FTP server, as the README's run
// command lays them out: the first start fetches the demo announcement and, its
// date being past, puts the new prices in place at once. With the run command's
// TLS switch the demo's own server requires TLS: serwer.log names it
// "ftpes://127.0.0.1:<port>", the certificate made at its start beside it as
// serwer.pem, and the start does the same over TLS.
TEST_P(DemoServerImport, TheDemoTillImportsItsAnnouncementAtStart)
{
    DemoOnServer demo;
    ASSERT_TRUE(demo.server.running());
    const QString& program = demo.program;
    std::optional<DemoOwnServer> own;
    QString server_root = demo.server.root();
    if (GetParam() == DemoServing::own_server_over_tls) {
        own.emplace(program);
        ASSERT_TRUE(own->profile.contains(QRegularExpression(QStringLiteral("^~serwer#\\r\\n~0#\\r\\n~ftpes://127\\.0\\.0\\.1:\\d+#"))))
            << own->profile.toStdString() << own->log().toStdString();
        EXPECT_TRUE(probe::read_bytes(program + QStringLiteral("/serwer.pem")).startsWith("-----BEGIN CERTIFICATE-----"));
        ASSERT_TRUE(own->settings_error.isEmpty()) << own->settings_error.toStdString();
        server_root = program + QStringLiteral("/serwer");
    }
    const auto server_path = [&](const QString& relative) { return server_root + QLatin1Char('/') + relative; };
    kasa::wire_till_parts();
    MessageLog messages;

    ASSERT_TRUE(startup::start_program(QString()));
    EXPECT_EQ(messages.texts.join(QLatin1Char('|')).toStdString(), "Drukarka fiskalna nie podłączona|Tryb niefiskalny");

    const QString folder = QStringLiteral("Bistro/Kasa1/");
    // The demo's key and authorisation entry are this installation's marker
    // values, and its server's markers hold them: the price-list program reaches
    // the demo till's folder.
    const QString key = till().startup.server_settings.key;
    const QString authorisation = till().startup.server_settings.authorisation;
    EXPECT_EQ(key, QString::number(transfer::firm_marker_value));
    EXPECT_EQ(authorisation, QString::number(transfer::till_marker_value));
    EXPECT_EQ(probe::read_bytes(server_path("Bistro/cs.s")), transfer::firm_marker_text(key));
    EXPECT_EQ(probe::read_bytes(server_path(folder + "ds.x")), transfer::till_marker_text({authorisation}));
    const QByteArray status = probe::read_bytes(server_path(folder + "aktualizacja.baz"));
    EXPECT_TRUE(status.startsWith("~2#\r\n~12.12.2026#\r\n~10:05#\r\n~Bistro/Kasa1/produkty Bistro_Kasa1.fix#\r\n"))
        << status.toStdString();
    EXPECT_EQ(probe::read_bytes(program + "/" + folder + "produkty.back"), probe::read_bytes(program + "/produkty.baz"));
    EXPECT_EQ(probe::read_bytes(program + "/" + folder + "produkty.baz"),
              probe::read_bytes(server_path(folder + "produkty Bistro_Kasa1.fix")));
    // The new price of the cutlet is the till's, and the cashier is told.
    EXPECT_EQ(till().catalogue.product(107).prices, 2500);
    const startup::CashierInfoWindow& news = startup::cashier_info_window();
    ASSERT_NE(news.infkoma, nullptr);
    EXPECT_TRUE(news.infkoma->text().contains(QString::fromUtf8("Dzisiaj jest zmiana cen"))) << news.infkoma->text().toStdString();

}

INSTANTIATE_TEST_SUITE_P(Demo, DemoServerImport,
                         testing::Values(DemoServing::tests_server, DemoServing::own_server_over_tls),
                         [](const testing::TestParamInfo<DemoServing>& row) {
                             return row.param == DemoServing::tests_server ? "tests_server" : "own_server_over_tls";
                         });

// The office start opens the accounts window in "biuro"; "Karta  klienta" of the
// payment screen opens it for the receipt, and a customer typed on the on-screen
// keys and "Zachowaj" lands on the demo's server with its ledger (and, with no
// order being paid, no purchase).
TEST(DemoServer, TheAccountsWindowKeepsCustomersOnTheServer)
{
    DemoOnServer demo;
    ASSERT_TRUE(demo.server.running());
    probe::FtpServer& server = demo.server;
    qputenv("KASA_OFFICE", "1");
    kasa::wire_till_parts();
    MessageLog messages;

    ASSERT_TRUE(startup::start_program(QString()));
    qunsetenv("KASA_OFFICE");
    EXPECT_EQ(till().backoffice.account_operation_mode, 4);
    EXPECT_TRUE(probe::visible(QStringLiteral("fbiuro"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("fpole"), 10));

    till().startup.advances_promotions = 1;
    // "Karta  klienta" of the payment screen settles the receipt on an account.
    till().order.receipt_total = 2400;
    QWidget* card = probe::control(QStringLiteral("kontokey"));
    ASSERT_NE(card, nullptr);
    card->show();
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
    EXPECT_EQ(till().backoffice.account_operation_mode, 3);
    EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 10));
    // The NIP 1234567890 on the digit keys (10 "1" ... 19 "0"), the firm and the
    // address on the letter keys.
    for (const int key : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 4));
    for (const int key : {47, 32, 24})  // "B" "A" "R"
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 6));
    for (const int key : {40, 28, 30, 48, 32, 50, 10, 11})  // "LIPNA 12"
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 73));  // "Zachowaj"

    const QVector<backoffice::CustomerRecord> accounts =
        backoffice::read_customer_file(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/konta.dat"))));
    ASSERT_EQ(accounts.size(), 1) << messages.texts.join(QLatin1Char('|')).toStdString() << " "
                                  << till().backoffice.account.row(0).nip.toStdString() << " "
                                  << till().backoffice.account.row(0).firm.toStdString() << " "
                                  << till().backoffice.account.row(0).address.toStdString();
    EXPECT_EQ(accounts[0].nip, QStringLiteral("1234567890"));
    EXPECT_EQ(accounts[0].rows.value(0).firm, QStringLiteral("BAR"));
    EXPECT_EQ(accounts[0].rows.value(0).address, QStringLiteral("LIPNA 12"));
    const QByteArray ledger = probe::read_bytes(server.path(QStringLiteral("Bistro/konta/1234567890.knt")));
    EXPECT_TRUE(ledger.contains("Rejestracja")) << ledger.toStdString();
    // No order on the payment screen: no purchase of nothing.
    EXPECT_FALSE(ledger.contains("Zakup")) << ledger.toStdString();
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Brak pozycji na fakturze")));

    // The office's window closes by its "X", and every other window with it: the
    // till's loop ends.
    ASSERT_TRUE(kasa::services().accounts.get().show(backoffice::AccountsMode::office));
    ASSERT_TRUE(probe::visible(QStringLiteral("fbiuro"), backoffice::office_key::close_key));
    ASSERT_TRUE(probe::click(QStringLiteral("fbiuro"), backoffice::office_key::close_key));
    EXPECT_FALSE(startup::any_form_left());

}

}  // namespace
