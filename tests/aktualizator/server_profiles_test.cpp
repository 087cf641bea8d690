// serwer.log: its bytes, its reader's checks, restoring the previous profile and
// saving a new one after a connection test against the real server.
#include "aktualizator/server_profiles.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_session.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ftp_server.h"

#include <QFile>

using aktualizator::read_server_settings;
using aktualizator::restore_previous_server;
using aktualizator::save_current_server;
using aktualizator::write_server_settings;

namespace {

const QByteArray two_profiles = "~serwer#\r\n~0#\r\n~ftp.firma.pl#\r\n~kasa#\r\n~haslo1#\r\n"
                                "~1#\r\n~stary.pl#\r\n~admin#\r\n~haslo2#\r\n~2#";

class ServerProfiles : public ToolTest {
protected:
    QString file() const { return program(QStringLiteral("serwer.log")); }
    void write(const QByteArray& bytes) const { probe::write_bytes(file(), bytes); }
    QByteArray stored() const { return probe::read_bytes(file()); }
    QStringList current() const
    {
        return {tool->transfer.ftp_host, tool->transfer.ftp_user, tool->transfer.ftp_password};
    }
};

}  // namespace

TEST_F(ServerProfiles, InitWritesTheTenLinesByteForByte)
{
    tool->profile_servers = {QStringLiteral("ftp.firma.pl"), QStringLiteral("stary.pl")};
    tool->profile_logins = {QStringLiteral("kasa"), QStringLiteral("admin")};
    tool->profile_passwords = {QStringLiteral("haslo1"), QStringLiteral("haslo2")};
    write_server_settings(*tool);
    EXPECT_EQ(stored(), two_profiles);

    aktualizator::Tool empty;
    empty.program_folder = folders.program();
    write_server_settings(empty);
    EXPECT_EQ(stored(), QByteArray("~serwer#\r\n~0#\r\n~#\r\n~#\r\n~#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#"));
}

TEST_F(ServerProfiles, ReadingTakesASoundFileAndEmptiesEverythingOtherwise)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool sound;
    } cases[] = {
        {"sound", two_profiles, true},
        {"LF only", QByteArray(two_profiles).replace("\r\n", "\n"), true},
        {"line 6 holds 7", QByteArray(two_profiles).replace("~1#", "~7#"), false},
        {"line 2 holds 1", QByteArray(two_profiles).replace("~0#", "~1#"), false},
        {"line 10 missing", two_profiles.left(two_profiles.lastIndexOf("\r\n")), false},
        {"first line", QByteArray(two_profiles).replace("serwer", "server"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        tool->transfer.ftp_host = QStringLiteral("poprzedni");
        write(c.bytes);
        read_server_settings(*tool);
        if (c.sound) {
            EXPECT_EQ(current(), (QStringList{QStringLiteral("ftp.firma.pl"), QStringLiteral("kasa"),
                                              QStringLiteral("haslo1")}))
                << c.what;
            EXPECT_EQ(tool->profile_servers[1], QStringLiteral("stary.pl")) << c.what;
            EXPECT_EQ(tool->profile_passwords[1], QStringLiteral("haslo2")) << c.what;
        } else {
            EXPECT_EQ(current(), (QStringList{QString(), QString(), QString()})) << c.what;
            EXPECT_EQ(tool->profile_servers[1], QString()) << c.what;
            EXPECT_EQ(tool->profile_logins[1], QString()) << c.what;
        }
    }
    QFile::remove(file());
    tool->transfer.ftp_user = QStringLiteral("x");
    read_server_settings(*tool);
    EXPECT_EQ(current(), (QStringList{QString(), QString(), QString()}));
}

TEST_F(ServerProfiles, RestoringSwapsTheProfilesAndWritesThemForEveryConnection)
{
    write(two_profiles);
    read_server_settings(*tool);
    restore_previous_server(*tool);
    EXPECT_EQ(current(), (QStringList{QStringLiteral("stary.pl"), QStringLiteral("admin"), QStringLiteral("haslo2")}));
    // Every connection loads profile 0 from the file: the file holds the restored one.
    QString host, user, password;
    transfer::load_server_settings(host, user, password);
    EXPECT_EQ((QStringList{host, user, password}),
              (QStringList{QStringLiteral("stary.pl"), QStringLiteral("admin"), QStringLiteral("haslo2")}));
    // The two server names side by side go to the debug log.
    EXPECT_TRUE(log_text().contains(QStringLiteral("stary.pl   ftp.firma.pl")));

    restore_previous_server(*tool);
    EXPECT_EQ(current(), (QStringList{QStringLiteral("ftp.firma.pl"), QStringLiteral("kasa"), QStringLiteral("haslo1")}));
    EXPECT_EQ(stored(), two_profiles);

    // A file that cannot be written (a full disk, a file-size limit here) is said
    // and keeps the profiles it held.
    shown.clear();
    {
        const probe::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.held());
        restore_previous_server(*tool);
    }
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Nie można zapisać pliku serwer.log")});
    EXPECT_EQ(stored(), two_profiles);
}

TEST_F(ServerProfiles, SavingTestsTheNewValuesAndKeepsTheOldProfileAsThePrevious)
{
    probe::FtpServer server;
    ASSERT_TRUE(server.running());
    write(two_profiles);
    read_server_settings(*tool);

    // Unchanged values: not even a connection.
    save_current_server(*tool);
    EXPECT_EQ(stored(), two_profiles);
    // After a restore the restored values already are profile 0: nothing to save.
    restore_previous_server(*tool);
    const QByteArray restored = stored();
    save_current_server(*tool);
    EXPECT_EQ(stored(), restored);
    restore_previous_server(*tool);

    // Nothing listens at the typed address: "Brak połączenia", nothing changes.
    tool->transfer.ftp_host = QStringLiteral("127.0.0.1:1");
    save_current_server(*tool);
    EXPECT_EQ(stored(), two_profiles);
    EXPECT_EQ(tool->profile_servers[0], QStringLiteral("ftp.firma.pl"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QString::fromUtf8("Brak połączenia")});
    EXPECT_EQ(tool->ftp_error_count, 1);

    // A server over TLS whose certificate the folder does not trust (no
    // serwer.pem, the system's store alone): the reason is said, nothing changes.
    probe::FtpServer tls(server.user(), server.password(), probe::FtpServer::Links::as_links,
                         probe::FtpServer::Users::one, probe::FtpServer::Tls::explicit_required);
    tool->transfer.ftp_host = tls.address();
    tool->transfer.ftp_user = tls.user();
    tool->transfer.ftp_password = tls.password();
    shown.clear();
    save_current_server(*tool);
    EXPECT_EQ(stored(), two_profiles);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")),
              (QStringList{QString::fromUtf8("Certyfikat serwera nie jest zaufany."), QString::fromUtf8("Brak połączenia")}));
    EXPECT_EQ(tool->ftp_error_count, 1);

    // The server's values: tested, saved as profile 0; the old profile 0 becomes
    // profile 1 and the old profile 1 is dropped.
    tool->transfer.ftp_host = server.host();
    tool->transfer.ftp_user = server.user();
    tool->transfer.ftp_password = server.password();
    save_current_server(*tool);
    EXPECT_EQ(stored(), QByteArray("~serwer#\r\n~0#\r\n~") + server.host().toLatin1() + "#\r\n~kasa#\r\n~haslo#\r\n"
                            "~1#\r\n~ftp.firma.pl#\r\n~kasa#\r\n~haslo1#\r\n~2#");
    // The next connection of any program uses them.
    transfer::FtpSession ftp(tool->transfer);
    ftp.open();
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
    // The server saw the test and this connection log in, and no login of the
    // unchanged saves before them.
    const QByteArray log = server.log_until("logged in.", 2);
    EXPECT_EQ(log.count("logged in."), 2) << log.constData();
}
