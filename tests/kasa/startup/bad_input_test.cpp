// The till's start-up files read back damaged: ustawienia.dat, init.inf and the
// news file. A damaged settings file gives the defaults with their message; a
// damaged init.inf gives usable names or the first start; the news are shown as
// they are.
#include "common/io/clock.h"
#include "kasa/startup/news_file.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/kasa/startup/settings_fixture.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_folders.h"

#include "common/text/codec.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using kasa::reset_till;
using kasa::till;
using startup::init_name_limit;
using startup::load_settings;
using startup::take_news_text;

namespace {

using BadStartupFiles = SettingsFiles;

const QString defaults_text = QString::fromUtf8("Zapis ustawień początkowych");

}  // namespace

TEST_F(BadStartupFiles, DamagedSettingsGiveTheDefaultsAndTheirMessage)
{
    const QString sdat = QStringLiteral("Firma/Kasa/ustawienia.dat");
    load_settings();  // the first start lays out the folders and saves the defaults
    till().startup.mail_address[20] = QStringLiteral("dostawca@bar.pl");
    ASSERT_TRUE(startup::save_settings());
    const QByteArray sound = probe::read_bytes(program(sdat));
    ASSERT_EQ(sound.size(), 5001);

    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        probe::write_bytes(program(sdat), d.bytes);
        reset_till();
        messages.take();
        load_settings();
        const QStringList shown = messages.take();
        const QByteArray now = probe::read_bytes(program(sdat));
        if (shown.contains(defaults_text)) {
            // The defaults, written at once as a whole file.
            EXPECT_TRUE(till().startup.mail_address[20].isEmpty());
            EXPECT_EQ(now.size(), 5001);
            EXPECT_TRUE(now.startsWith("SSD"));
        } else {
            // Read only when the block is whole; the file is left as it was.
            EXPECT_EQ(d.bytes.left(5001), sound);
            EXPECT_EQ(till().startup.mail_address[20], QStringLiteral("dostawca@bar.pl"));
            EXPECT_EQ(now, d.bytes);
        }
        EXPECT_FALSE(till().startup.ftp_host.isEmpty());
    }
}

TEST_F(BadStartupFiles, DamagedInitFileGivesNamesOrTheFirstStart)
{
    QDir().mkpath(program(QStringLiteral("Bistro/Kasa1")));
    for (const probe::DamagedFile& d : probe::damaged_files("~Bistro=Kasa1#\r\n")) {
        SCOPED_TRACE(d.what.toStdString());
        probe::write_bytes(program(QStringLiteral("init.inf")), d.bytes);
        reset_till();
        messages.take();
        load_settings();
        const kasa::StartupState& s = till().startup;
        if (messages.take().contains(QStringLiteral("Pierwsze uruchomienie"))) {
            EXPECT_EQ(s.company_name, QStringLiteral("Firma"));
            EXPECT_EQ(s.till_name, QStringLiteral("Kasa"));
        } else {
            // Only a firm with its folder is taken.
            EXPECT_TRUE(QFileInfo(program(s.company_name)).isDir()) << s.company_name.toStdString();
            EXPECT_FALSE(s.till_name.isEmpty());
        }
        EXPECT_LE(s.company_name.size(), init_name_limit);
        EXPECT_LE(s.till_name.size(), init_name_limit);
    }
}

TEST_F(BadStartupFiles, NewsFileIsShownAsItIsAndTakenAway)
{
    const QString path = QStringLiteral("Bistro\\Kasa1\\Nowosci.txt");
    const QByteArray sound = text::to_cp1250(QString::fromUtf8("Nowa zupa dnia: żurek\r\nCena 9.50\r\n"));
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        probe::write_bytes(program(QStringLiteral("Bistro/Kasa1/Nowosci.txt")), d.bytes);
        EXPECT_EQ(take_news_text(path), text::from_cp1250(d.bytes));
        EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Bistro/Kasa1/Nowosci.txt"))));
    }
    EXPECT_EQ(take_news_text(path), QString());
}
