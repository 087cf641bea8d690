// The release commands against the real FTP server: a program chosen from those
// the server publishes and its GUID, the connection test, and the installation
// into a program's source with its first send.
#include "aktualizator/notice_windows.h"
#include "aktualizator/release_window.h"
#include "aktualizator/server_profiles.h"
#include "common/transfer/ftp_session.h"
#include "common/ui/letter_keys.h"
#include "common/ui/prompt.h"
#include "common/ui/look.h"
#include "tests/aktualizator/packages_fixture.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace aktualizator;

namespace {

QStringList list_lines()
{
    QStringList out;
    QListWidget* list = release_window().listy;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}  // namespace

class ReleaseServer : public Packages {
protected:
    // The release tool, as started under its own name.
    void be_release_tool()
    {
        tool = &reset_tool();
        startup(*tool, program(QStringLiteral("aktualizator")), QString());
        tool->ui_mode = ui_mode::release;
        io::set_program_folder(folders.program());
        short_limits();
    }
};

TEST_F(ReleaseServer, AProgramIsChosenFromTheMarkersOnTheServerWithItsGuid)
{
    for (const char* marker : {"kasa.akt", "kasa.bkt", "ceny.lkt", "inny.dkt", "tylko.12kt", "zly.mkt", "opis.txt"})
        put_marker(QString::fromLatin1(marker), QStringLiteral("01.07.2026 10:00:00"), {});
    probe::write_bytes(updates(QStringLiteral("kasa/GUID.key")), "4B617361-2F43-656E-792F-303030320000\r\n");
    probe::write_bytes(updates(QStringLiteral("kasa/stary.akt")), "x");
    probe::write_bytes(updates(QStringLiteral("ceny/ceny.dll")), "x");
    be_release_tool();
    const ReleaseWindow& w = build_release_window(1);

    // Dismissed: nothing changes.
    prompt.choices = {-1};
    release_window().pytanie_Click(8);
    ASSERT_EQ(prompt.popups.size(), 1);
    QStringList offered = prompt.popups[0];
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ceny"), QStringLiteral("inny"), QStringLiteral("kasa")}));
    EXPECT_EQ(tool->program_name, QStringLiteral("aktualizator"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList());

    // Chosen: the name box takes it as if typed, and the GUID comes from the server.
    prompt.choices = {int(prompt.popups[0].indexOf(QStringLiteral("kasa")))};
    release_window().pytanie_Click(8);
    EXPECT_EQ(tool->program_name, QStringLiteral("kasa"));
    EXPECT_EQ(tool->marker_all, QStringLiteral("kasa.akt"));
    EXPECT_EQ(tool->chosen_server_name, QStringLiteral("kasa"));
    EXPECT_EQ(w.listt->text(), QStringLiteral("kasa"));
    EXPECT_FALSE(w.listt->isEnabled());
    EXPECT_EQ(ui::caption(w.header), QStringLiteral("Pierwsze uruchomienie\r\n< kasa >"));
    EXPECT_TRUE(release_window().button(6)->isHidden());
    EXPECT_FALSE(release_window().button(7)->isHidden());
    EXPECT_EQ(tool->program_guid, QStringLiteral("4B617361-2F43-656E-792F-303030320000"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("GUID.key"))), QByteArray("4B617361-2F43-656E-792F-303030320000\r\n"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("4B617361-2F43-656E-792F-303030320000")});

    // A program whose folder holds no GUID.key has none.
    shown.clear();
    prompt.choices = {int(prompt.popups[0].indexOf(QStringLiteral("ceny")))};
    release_window().pytanie_Click(8);
    EXPECT_EQ(tool->program_name, QStringLiteral("ceny"));
    EXPECT_EQ(tool->program_guid, QString());
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QString()});
}

TEST_F(ReleaseServer, TheConnectionTestTurnsTheButtonGreenOrDark)
{
    be_release_tool();
    tool->update_channel = channel::serwer;
    // The server of serwer.log, as the start reads it.
    read_server_settings(*tool);
    build_release_window(1);
    release_window().pytanie_Click(11);
    EXPECT_EQ(shown_in(QStringLiteral("frminf")).value(0), QString::fromUtf8("Sprawdzanie połączenia"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Serwer online")});
    EXPECT_EQ(ui::back_colour(release_window().button(11)), QColor(100, 255, 100));
    // The answer stays in front, the status gone, until a touch on it.
    QWidget* answer = ui::find_form(QStringLiteral("frm13"));
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_EQ(probe::caption(QStringLiteral("komunikatb")), QStringLiteral("Serwer online"));
    EXPECT_FALSE(status_window().form && status_window().form->isVisible());
    ASSERT_TRUE(probe::click(QStringLiteral("komunikatb")));
    EXPECT_FALSE(answer->isVisible());

    // A server that does not answer.
    shown.clear();
    probe::write_bytes(program(QStringLiteral("serwer.log")),
                       "~serwer#\r\n~0#\r\n~127.0.0.1:1#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
    read_server_settings(*tool);
    release_window().pytanie_Click(11);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")).value(0), QString::fromUtf8("Brak połączenia...."));
    EXPECT_EQ(probe::caption(QStringLiteral("komunikatb")), QString::fromUtf8("Brak połączenia...."));
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm13"))->isVisible());
    EXPECT_EQ(ui::back_colour(release_window().button(11)), QColor(Qt::white));
    EXPECT_EQ(ui::fore_colour(release_window().button(11)), QColor(10, 10, 10));
}

// The installation over each link: plain FTP with no serwer.pem beside the tool,
// and FTP over TLS with the office's own certificate in serwer.pem, which the
// launcher's folder then holds beside serwer.log (and the first package lists),
// so that a new terminal there reaches the server.
TEST_F(ReleaseServer, InstallingIntoASourcePreparesItsFolderAndTheServer)
{
    probe::FtpServer tls_server(QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                                probe::FtpServer::Users::one, probe::FtpServer::Tls::explicit_required);
    ASSERT_TRUE(tls_server.running());
    const struct Row {
        const char* what;
        probe::FtpServer* server;
        bool certificate;  // the office's certificate as serwer.pem beside the tool
        const char* source_folder;
        QByteArray package;
    } rows[] = {
        {"plain FTP", &server, false, "zrodla/", "01.07.2026 10:00:00\r\nQuarnel.dll\r\nserwer.log\r\nGUID.key\r\n"},
        {"FTP over TLS, the office's certificate", &tls_server, true, "zrodla_tls/",
         "01.07.2026 10:00:00\r\nQuarnel.dll\r\nserwer.log\r\nserwer.pem\r\nGUID.key\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        probe::FtpServer& srv = *row.server;
        const auto at_server = [&](const char* relative) {
            return probe::read_bytes(srv.path(QStringLiteral("Aktualizacje/") + QLatin1String(relative)));
        };
        QDir().mkpath(srv.path(QStringLiteral("Aktualizacje")));
        srv.write_profile(folders.program());
        QFile::remove(program(QStringLiteral("serwer.pem")));
        if (row.certificate)
            ASSERT_TRUE(QFile::copy(srv.certificate(), program(QStringLiteral("serwer.pem"))));
        shown.clear();
        be_release_tool();
        io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0, 0)));
        probe::write_bytes(program(QStringLiteral("aktualizator")), "the tool");
        probe::write_bytes(program(QStringLiteral("Quarnel.dll")), "helper");
        const QString folder = program(QLatin1String(row.source_folder));
        const QString source = folder + QStringLiteral("kasa.g32");
        probe::write_bytes(source, probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("data/plain.g32"))));
        const ReleaseWindow& w = build_release_window(1);
        QTest::keyClicks(w.listt, QStringLiteral("kasa"));
        QTest::keyClick(w.listt, Qt::Key_Return);
        prompt.lines = {QStringLiteral("kasa")};
        prompt.files = {source};
        prompt.dialogs.clear();
        release_window().pytanie_Click(6);

        EXPECT_EQ(prompt.dialogs.at(0).title, QStringLiteral("Wybierz plik GFA"));
        EXPECT_EQ(tool->source_path, source);
        EXPECT_EQ(probe::read_bytes(program(QStringLiteral("GUID.key"))), QByteArray("6B617361-0000-0000-0000-000000000000\r\n"));
        EXPECT_EQ(tool->installation_settings[3], QStringLiteral("6B617361-0000-0000-0000-000000000000"));
        // The source with its hook block, the launcher and the runtime files beside it.
        EXPECT_EQ(probe::read_bytes(source), probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("golden/plain.g32"))));
        EXPECT_EQ(probe::read_bytes(folder + QStringLiteral("kasa.Exe")), QByteArray("the tool"));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("kasa.Exe")).isExecutable());
        EXPECT_EQ(probe::read_bytes(folder + QStringLiteral("Quarnel.dll")), QByteArray("helper"));
        EXPECT_EQ(probe::read_bytes(folder + QStringLiteral("serwer.log")), probe::read_bytes(program(QStringLiteral("serwer.log"))));
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("serwer.pem")), row.certificate);
        if (row.certificate)
            EXPECT_EQ(probe::read_bytes(folder + QStringLiteral("serwer.pem")), probe::read_bytes(srv.certificate()));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("GUID.key")));
        const QByteArray marker("01.07.2026 10:00:00\r\nkasa.akt\r\n");
        EXPECT_EQ(probe::read_bytes(folder + QStringLiteral("kasa.akt")), marker);
        // The server: the marker, the program's folder, and the first send (channel 2).
        EXPECT_EQ(at_server("kasa.akt"), marker);
        EXPECT_EQ(at_server("kasa/GUID.key"), QByteArray("6B617361-0000-0000-0000-000000000000\r\n"));
        EXPECT_EQ(at_server("kasa/serwer.log"), probe::read_bytes(program(QStringLiteral("serwer.log"))));
        EXPECT_EQ(at_server("kasa.ckt"), row.package);
        EXPECT_EQ(send_log.lines.last(), QString::fromUtf8("------------- Pliki zostały wysłane poprawnie -------------"));
        EXPECT_EQ(tool->export_name, QStringLiteral("kasa"));
        EXPECT_EQ(tool->export_file, source);

        // The window: what was done, and the way on.
        EXPECT_EQ(list_lines(), (QStringList{QStringLiteral("Procedura umieszczona  -  kasa.g32"),
                                             QStringLiteral("Plik uruchomieniowy  -  kasa.Exe"),
                                             QStringLiteral("Uruchom kasa.g32"),
                                             QStringLiteral(" Skompiluj i odblokuj zapis na serwer")}));
        EXPECT_EQ(ui::caption(w.header), QStringLiteral("Eksport plików do aktualizacji\r\n< kasa >"));
        EXPECT_FALSE(release_window().button(10)->isHidden());
        EXPECT_EQ(release_window().button(10)->text(), QString::fromUtf8("Uruchom kasa.g32\r\naby wysłać na serwer program."));
        EXPECT_EQ(release_window().button(10)->width(), 250);
        EXPECT_EQ(ui::back_colour(release_window().button(10)), QColor(170, 255, 170));
        EXPECT_EQ(release_window().button(3)->text(), QString::fromUtf8("Zakończ"));
        for (int index : {7, 6, 5, 4, 2, 1})
            EXPECT_TRUE(release_window().button(index)->isHidden()) << index;
        EXPECT_EQ(ui::back_colour(w.listy), QColor(Qt::white));
        EXPECT_EQ(shown_in(QStringLiteral("frminf")).last(), QStringLiteral("end"));

        // A new terminal in the launcher's folder reaches the server with what the
        // installation put there.
        io::set_program_folder(folder);
        transfer::TransferState state;
        transfer::FtpSession ftp(state);
        ftp.open();
        ftp.close();
        EXPECT_EQ(ftp.error_count(), 0);
        EXPECT_FALSE(shown_in(QStringLiteral("frm13")).contains(QString::fromUtf8("Certyfikat serwera nie jest zaufany.")));
    }
}

// The server typed by touch, as a terminal without a keyboard takes it: "1.
// Ustawienia" of the first page and "serwer" at its prompt (typed on the prompt's
// own keys) give the server entry; each row touched opens its entry field, its
// value is typed on the on-screen letter keys and ended by their Enter. Whether
// "Test połączenia" or "Zapisz ustawienia" comes first, the test reaches the
// server with the typed values and says so, and the save keeps them as profile
// 0 of serwer.log. The demo's server has no folder Aktualizacje.
TEST_F(ReleaseServer, AServerTypedByTouchIsKeptAndReached)
{
    QDir(server.path(QStringLiteral("Aktualizacje"))).removeRecursively();
    const QByteArray empty_profiles = "~serwer#\r\n~0#\r\n~#\r\n~#\r\n~#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#";
    const QByteArray kept = QByteArray("~serwer#\r\n~0#\r\n~") + server.host().toLatin1()
                            + "#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#";
    const auto touch_row = [&](int row) {
        QListWidget* list = release_window().listy;
        ASSERT_GT(list->count(), row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        probe::settle();
    };
    const auto touch_button = [&](int index) {
        QPushButton* b = release_window().button(index);
        ASSERT_TRUE(b && b->isVisible()) << index;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        probe::settle();
    };
    // A character on its key, the marks' keys opened for one not on the letters.
    const auto type_on_keys = [&](const QString& text) {
        for (const QChar c : text) {
            qsizetype key = release_window().letter_keys.captions().indexOf(QString(c));
            if (key < 0) {
                ASSERT_TRUE(probe::click(QStringLiteral("pyt_key"),
                                         int(release_window().letter_keys.captions().indexOf(ui::layout_caption))));
                key = release_window().letter_keys.captions().indexOf(QString(c));
            }
            ASSERT_GE(key, 0) << QString(c).toStdString();
            ASSERT_TRUE(probe::click(QStringLiteral("pyt_key"), int(key))) << QString(c).toStdString();
        }
        ASSERT_TRUE(probe::click(QStringLiteral("pyt_key"), ui::home_row_right));
    };
    // The start's prompt, answered on its own on-screen keys once it is open.
    std::function<void()> answer = [&] {
        if (!ui::find_form(QStringLiteral("Win_8"))) {
            QTimer::singleShot(0, answer);
            return;
        }
        for (const QChar c : QStringLiteral("serwer"))
            probe::click(QLatin1String(ui::prompt_key_name),
                         int(ui::letter_key_captions(ui::LetterLayout::small_letters).indexOf(QString(c))));
        probe::click(QLatin1String(ui::prompt_key_name), ui::home_row_right);
    };
    const struct {
        int row;
        const char* caption;
        QString value;
    } rows[] = {
        {1, "Nazwa serwera", server.host()},
        {2, "Login", server.user()},
        {3, "Hasło", server.password()},
    };
    for (const bool test_first : {false, true}) {
        SCOPED_TRACE(test_first ? "test first" : "save first");
        be_release_tool();
        probe::write_bytes(program(QStringLiteral("serwer.log")), empty_profiles);
        read_server_settings(*tool);
        const ReleaseWindow& w = build_release_window(1);
        ui::set_prompt(nullptr);
        QTimer::singleShot(0, answer);
        touch_row(first_run_option::settings);
        ASSERT_EQ(tool->update_channel, channel::serwer);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.caption);
            touch_row(r.row);
            ASSERT_TRUE(w.wprb->isVisible());
            EXPECT_EQ(ui::caption(w.wpra), QString::fromUtf8(r.caption));
            ASSERT_TRUE(w.keys_form->isVisible());
            type_on_keys(r.value);
            EXPECT_FALSE(w.wprb->isVisible());
        }
        EXPECT_EQ(list_lines().value(1), QStringLiteral("1. Nazwa serwera: ") + server.host());
        EXPECT_EQ(list_lines().value(2), QStringLiteral("2. login: ") + server.user());

        for (const int key : test_first ? std::vector{release_button::connection_test, release_button::save_settings}
                                        : std::vector{release_button::save_settings, release_button::connection_test}) {
            shown.clear();
            touch_button(key);
            if (key == release_button::connection_test) {
                EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Serwer online")});
                EXPECT_EQ(ui::back_colour(release_window().button(key)), QColor(100, 255, 100));
            } else {
                EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList());
                EXPECT_EQ(probe::read_bytes(program(QStringLiteral("serwer.log"))), kept);
            }
            // The entry still shows the typed server.
            EXPECT_EQ(list_lines().value(1), QStringLiteral("1. Nazwa serwera: ") + server.host());
        }
    }
}
