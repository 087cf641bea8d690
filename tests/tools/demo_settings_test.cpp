// The demo folder's settings as the demo script writes them before each start,
// read back as the till reads them.
#include "tools/demo_settings/demo_settings.h"

#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <gtest/gtest.h>
#include <tuple>

using kasa::till;

namespace {

struct DemoSettings : ::testing::Test {
    probe::TempFolders folders;
    const QString program = folders.program();

    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DIR), program);
        serve_on(2121);
    }
    // serwer.log as the script writes it for the demo's server on this port.
    void serve_on(int port) const
    {
        probe::write_bytes(program + QStringLiteral("/serwer.log"),
                           "~serwer#\r\n~0#\r\n~127.0.0.1:" + QByteArray::number(port)
                               + "#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
    }
    // The settings as the till's next start reads them.
    static const kasa::StartupState& read_back()
    {
        kasa::reset_till();
        startup::load_settings();
        return till().startup;
    }
};

// A folder just laid out shows the server of serwer.log in the "Sieć" tab and
// names the daily report's recipient; a later start follows the server to its new
// port and leaves the recipients as the owner set them; the rest stays as the
// demo gives it.
TEST_F(DemoSettings, ShowTheServerOfEachStartAndNameTheReportRecipientOnceLaidOut)
{
    ASSERT_EQ(demo::write_demo_settings(program, demo::SettingsStep::lay_out).toStdString(), "");
    const kasa::StartupState& s = read_back();
    EXPECT_EQ(s.server_settings.host, QStringLiteral("127.0.0.1:2121"));
    EXPECT_EQ(s.server_settings.login, QStringLiteral("kasa"));
    EXPECT_EQ(s.server_settings.password, QStringLiteral("haslo"));
    EXPECT_EQ(s.server_settings.authorisation, QStringLiteral("37"));
    EXPECT_EQ(s.server_settings.key, QStringLiteral("48213"));
    const kasa::ReportRecipient& first = s.report_recipients[0];
    EXPECT_EQ(first.address, QStringLiteral("biuro@restauracja.example"));
    EXPECT_EQ(std::tuple(first.reports, first.statistics, first.sales, first.monthly), std::tuple(1, 1, 0, 0));
    EXPECT_TRUE(s.report_recipients[1].address.isEmpty());
    EXPECT_EQ(std::tuple(till().reports.internet_enabled, s.kitchen_system, s.scale_mode), std::tuple(1, 1, 1));
    EXPECT_EQ(s.smtp_settings.host + QLatin1Char(':') + s.smtp_settings.port, QStringLiteral("127.0.0.1:2526"));

    // The owner takes the recipient away; the next start has the server on another port.
    till().startup.report_recipients[0] = {};
    ASSERT_TRUE(startup::save_settings());
    serve_on(2122);
    ASSERT_EQ(demo::write_demo_settings(program, demo::SettingsStep::start).toStdString(), "");
    const kasa::StartupState& later = read_back();
    EXPECT_EQ(later.server_settings.host, QStringLiteral("127.0.0.1:2122"));
    EXPECT_TRUE(later.report_recipients[0].address.isEmpty());
}

// A folder whose till has no settings to read is left alone: the tool writes no
// first-start settings of its own.
TEST_F(DemoSettings, AFolderWithoutSettingsIsLeftAlone)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("/Bistro/Kasa1/ustawienia.dat")));
    EXPECT_NE(demo::write_demo_settings(program, demo::SettingsStep::lay_out), QString());
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/Bistro/Kasa1/ustawienia.dat")));
    EXPECT_FALSE(QDir(program + QStringLiteral("/Firma")).exists());
}

}  // namespace
