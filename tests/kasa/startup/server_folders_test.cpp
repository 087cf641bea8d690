/*
 * Checks what saving the till's settings does against a live FTP server: the folders and marker
 * files it leaves there, the messages it shows and the names the till goes on using. The first
 * test fixes the bytes of the two marker files, and the save tests then expect those same bytes on
 * the server. Values go into the shared startup state, or into the boxes of the window, and after
 * the save the results are read from the message log, the server tree and the program folder.
 * Texts stay in the message log until they are taken, so it has to be emptied after any
 * preparation that may show some.
 */
#include "common/transfer/markers.h"
#include "kasa/startup/server_folders.h"
#include "kasa/startup/settings_form.h"
#include "kasa/startup/settings.h"
#include "tests/kasa/startup/server_link_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <functional>

using kasa::till;
using namespace startup;

namespace {

// Key 48213 as the marker holds it, without the blanks typed around it. It is both the expected
// output and the content planted for a firm that already has this key.
const QByteArray firm_marker_48213(" \r\n~48213#\r\n \r\n");

// The markers as the till writes them.
TEST(ServerMarkers, AuthorisationEntriesAndMarkerBytes)
{
    struct Case {
        const char* authorisation;
        QStringList entries;
        QByteArray ds_x;
    };
    // A comma ends an entry only when a character stands before it: in "b,,c" the first comma
    // closes b and the second begins ",c". Blanks around an entry are trimmed and an empty rest is
    // dropped, so ",x," gives just ",x". Without entries no ~# line is written at all.
    const Case cases[] = {
        {" a , b,,c ", {"a", "b", ",c"}, " \r\n~a#\r\n~b#\r\n~,c#\r\n \r\n"},
        {"", {}, " \r\n \r\n"},
        {" , ", {","}, " \r\n~,#\r\n \r\n"},
        {"37", {"37"}, " \r\n~37#\r\n \r\n"},
        {",x,", {",x"}, " \r\n~,x#\r\n \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authorisation);
        EXPECT_EQ(authorisation_entries(QString::fromUtf8(c.authorisation)), c.entries);
        EXPECT_EQ(transfer::till_marker_text(authorisation_entries(QString::fromUtf8(c.authorisation))), c.ds_x);
    }
    EXPECT_EQ(transfer::firm_marker_text(QStringLiteral("  48213 ")), firm_marker_48213);
    // Unlike an empty entry list, an empty key still gets its ~# line, so a firm without a key has
    // a marker that can be matched later.
    EXPECT_EQ(transfer::firm_marker_text(QString()), QByteArray(" \r\n~#\r\n \r\n"));
}

// Sets the typed values straight in the startup state, so a save can be tested without building
// the window. It leaves company_name and till_name alone: these are the names in use, and only a
// successful exchange may change them.
class ServerSave : public ServerLinkTest {
protected:
    // The settings the owner typed, with a recipient that must survive a rename.
    void type_settings(const char* firm, const char* till_name, const char* key)
    {
        kasa::StartupState& s = till().startup;
        s.server_settings.firm = QString::fromUtf8(firm);
        s.server_settings.till = QString::fromUtf8(till_name);
        s.server_settings.authorisation = QStringLiteral(" a , b,,c ");
        s.server_settings.key = QString::fromUtf8(key);
        s.report_recipients[0].address = QStringLiteral("szef@bistro.pl");
        s.mail_address[5] = QStringLiteral("hurtownia@bistro.pl");
    }
};

// Each exchange of the save on the live server: the server tree it leaves, what
// the user sees, and whether the firm and till in use changed.
TEST_F(ServerSave, FirmAndTillFoldersOnTheServer)
{
    struct Case {
        const char* what;
        // Empty when the server starts bare. The loop tests it first, because calling an empty
        // std::function throws.
        std::function<void(ServerSave&)> server_before;
        const char* firm;
        const char* till;
        const char* key;
        QStringList shown;
        bool renamed;
        QStringList folders_after;
        QStringList absent_after;
    };
    const QString connecting = QString::fromUtf8("Łączenie z serwerem..");
    const QString saving = QString::fromUtf8("Zapisywanie ustawień");
    // Keys are matched without their outer blanks, so " 48213 " fits ~48213#, while ~11111# ends
    // the exchange with no text of its own and no new folders. Raporty and Zamowienia come only
    // with a new till, Nowe only with a new firm. A till name of blanks counts as empty and stops
    // the exchange before it connects. The settings are saved in all five rows.
    const Case cases[] = {
        {"new firm", {}, "Bistro", "Kasa1", "  48213 ",
         {connecting, "nowa firma", "nowa kasa", saving}, true,
         {"Bistro", "Bistro/Nowe", "Bistro/Kasa1", "Bistro/Kasa1/Raporty", "Bistro/Kasa1/Zamowienia"}, {}},
        {"firm of another key",
         [](ServerSave& t) { t.put_on_server("Bistro/cs.s", " \r\n~11111#\r\n \r\n"); },
         "Bistro", "Kasa1", "48213", {connecting, saving}, false, {"Bistro"}, {"Bistro/Kasa1", "Bistro/Nowe"}},
        {"new till of a known firm",
         [](ServerSave& t) { t.put_on_server("Bistro/cs.s", firm_marker_48213); },
         "Bistro", "Kasa1", " 48213 ", {connecting, QString::fromUtf8("Połączono z firmą Bistro"), "nowa kasa", saving},
         true, {"Bistro/Kasa1", "Bistro/Kasa1/Raporty", "Bistro/Kasa1/Zamowienia"}, {"Bistro/Nowe"}},
        {"known till, empty key",
         [](ServerSave& t) {
             t.put_on_server("Bistro/cs.s", " \r\n~#\r\n \r\n");
             // This file makes the till a known one. Its old content must give way to the typed
             // entries, which the ds.x check below confirms.
             t.put_on_server("Bistro/Kasa1/ds.x", "old");
         },
         "Bistro", "Kasa1", "",
         {connecting, QString::fromUtf8("Połączono z firmą Bistro"), QString::fromUtf8("Połączono z kasą Kasa1"), saving},
         true, {"Bistro/Kasa1"}, {"Bistro/Kasa1/Raporty"}},
        {"blank till name", {}, "Bistro", "  ", "48213",
         {QString::fromUtf8("Nazwa firmy i nazwa kasy nie mogą być puste."), saving}, false, {}, {"Bistro"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One server runs through all the rows, so its root is emptied and made again for each.
        QDir(server.root()).removeRecursively();
        QDir().mkpath(server.root());
        kasa::reset_till();
        load_settings();
        if (c.server_before)
            c.server_before(*this);
        // Read before the save, because every row but the new firm must leave the marker as it
        // was.
        const QByteArray firm_marker_before = server_bytes("Bistro/cs.s");
        type_settings(c.firm, c.till, c.key);
        messages.take();

        const SaveOutcome out = save_settings_form(true);
        EXPECT_EQ(shown(), c.shown.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(out.renamed, c.renamed);
        for (const QString& f : c.folders_after)
            EXPECT_TRUE(folder_on_server(f)) << f.toStdString();
        for (const QString& f : c.absent_after)
            EXPECT_FALSE(on_server(f)) << f.toStdString();
        if (QString::fromUtf8(c.what) == QLatin1String("new firm")) {
            EXPECT_EQ(server_bytes("Bistro/cs.s"), firm_marker_48213);
        } else {
            EXPECT_EQ(server_bytes("Bistro/cs.s"), firm_marker_before);
        }
        if (c.renamed) {
            EXPECT_EQ(server_bytes("Bistro/Kasa1/ds.x"), QByteArray(" \r\n~a#\r\n~b#\r\n~,c#\r\n \r\n"));
        }

        // The names in use, init.inf and the settings block follow the exchange.
        const QString firm_in_use = c.renamed ? QStringLiteral("Bistro") : QStringLiteral("Firma");
        const QString till_in_use = c.renamed ? QStringLiteral("Kasa1") : QStringLiteral("Kasa");
        EXPECT_EQ(till().startup.company_name, firm_in_use);
        EXPECT_EQ(till().startup.till_name, till_in_use);
        EXPECT_EQ(probe::read_bytes(program("init.inf")),
                  ("~" + firm_in_use + "=" + till_in_use + "#\r\n").toLatin1());
        // Loading into a reset till shows that the values come from disk and not from memory. The
        // key returns as typed: "  48213 " keeps the blanks that its marker drops.
        kasa::reset_till();
        load_settings();
        EXPECT_EQ(till().startup.company_name, firm_in_use);
        EXPECT_EQ(till().startup.report_recipients[0].address, QStringLiteral("szef@bistro.pl"));
        EXPECT_EQ(till().startup.mail_address[5], QStringLiteral("hurtownia@bistro.pl"));
        EXPECT_EQ(till().startup.server_settings.key, QString::fromUtf8(c.key));
        // The names in init.inf outlive reset_till. Left there, Bistro and Kasa1 would still be in
        // use in the next row, which may expect Firma and Kasa.
        QFile::remove(program("init.inf"));
    }
}

// A refused login: the exchange fails, nothing is made, and the names stay.
TEST_F(ServerSave, AFailedExchangeChangesNoNames)
{
    // Replaces the profile written by SetUp, so the running server turns the login down.
    server.write_profile(folders.program(), QStringLiteral("zle-haslo"));
    type_settings("Bistro", "Kasa1", "48213");
    const SaveOutcome out = save_settings_form(true);
    // Only the first text, the last text and the refusal are fixed; others may come between. The
    // saving text is last because the settings are still written after a failed exchange, under
    // the old names.
    const QStringList shown = messages.take();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString::fromUtf8("Łączenie z serwerem.."));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Brak dostępu do serwera")));
    EXPECT_EQ(shown.last(), QString::fromUtf8("Zapisywanie ustawień"));
    EXPECT_FALSE(out.renamed);
    EXPECT_EQ(till().startup.company_name, QStringLiteral("Firma"));
    EXPECT_EQ(till().startup.till_name, QStringLiteral("Kasa"));
    EXPECT_FALSE(on_server("Bistro"));
    EXPECT_TRUE(QFileInfo::exists(program("Firma/Kasa/ustawienia.dat")));
}

// Without an exchange nothing connects: only the save.
TEST_F(ServerSave, WithoutAnExchangeOnlyTheSave)
{
    type_settings("Bistro", "Kasa1", "48213");
    const SaveOutcome out = save_settings_form(false);
    EXPECT_EQ(shown(), "Zapisywanie ustawień");
    EXPECT_FALSE(out.exchanged);
    EXPECT_FALSE(out.renamed);
    EXPECT_FALSE(on_server("Bistro"));
}

// The account test started from the key preview.
TEST_F(ServerSave, AccountTest)
{
    struct Case {
        const char* what;
        QStringList folders;
        bool test_file;
        QStringList shown;
        bool sent;
    };
    const QString connecting = QString::fromUtf8("Łączenie z serwerem..");
    // Both folder levels must already exist, and a gap at either one ends in the same message. A
    // missing local aaa.txt has a message of its own.
    const Case cases[] = {
        {"all there", {"Wirmola/Ulotki"}, true, {connecting}, true},
        {"local test file missing", {"Wirmola/Ulotki"}, false, {connecting, "Brak pliku aaa.txt"}, false},
        {"no Ulotki", {"Wirmola"}, true, {connecting, "Brak dostępu do konta"}, false},
        {"no Wirmola", {}, true, {connecting, "Brak dostępu do konta"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(server.root()).removeRecursively();
        QDir().mkpath(server.root());
        for (const QString& f : c.folders)
            QDir().mkpath(server.path(f));
        // The row before may have left this file behind.
        QFile::remove(program("aaa.txt"));
        if (c.test_file)
            probe::write_bytes(program("aaa.txt"), "test");
        messages.take();
        server_access_test(QStringLiteral("ABC"));
        EXPECT_EQ(shown(), c.shown.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(on_server("Wirmola/Ulotki/xxx"), c.sent);
    }
}

// The whole save from the window: the owner lifts the firm's mask on the Sieć tab
// (a press with Shift), types a new firm and till, and "Zapisz" makes them on the
// server and ends with the restart notice; the masks cover the fields again.
TEST_F(ServerSave, TheWindowSavesANewFirmAndAsksForTheRestart)
{
    // Done here as well as at the end, because a failed ASSERT leaves the test before its last
    // line.
    ui::destroy_form(QStringLiteral("frm17"));
    TillSettingsForm settings;
    const SettingsWindow& w = settings.build_now();
    settings.open();
    // A save from the Raporty tab does not connect, so the window has to stand on this one.
    ASSERT_EQ(till().startup.settings_tab_state, 2);
    QTest::mousePress(w.ftpmask[1], Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    ASSERT_TRUE(w.ftpmask[1]->isHidden());
    // Boxes 3 to 6 take the firm, till, authorisation and key. Only the firm's mask is lifted;
    // setText also reaches the boxes that are still covered.
    w.ftpbox[3]->setText(QStringLiteral("Bistro"));
    w.ftpbox[4]->setText(QStringLiteral("Kasa1"));
    w.ftpbox[5]->setText(QStringLiteral("37"));
    w.ftpbox[6]->setText(QStringLiteral("48213"));
    // The press that lifts a mask shows the refusal text too, which must not count among the texts
    // of the save.
    messages.take();

    QTest::mouseClick(w.ustzapisz, Qt::LeftButton);
    EXPECT_EQ(shown(), "Łączenie z serwerem..|nowa firma|nowa kasa|Zapisywanie ustawień");
    // The fixture records the question instead of showing it. The size is asserted because
    // asked[0] needs an element.
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].first,
              QStringLiteral("Przy zmianie nazwy firmy lub kasy wymagane jest zamkniecie programu i ponowne zalogowanie."));
    EXPECT_EQ(questions.asked[0].second, 19);
    EXPECT_EQ(server_bytes("Bistro/Kasa1/ds.x"), QByteArray(" \r\n~37#\r\n \r\n"));
    EXPECT_EQ(server_bytes("Bistro/cs.s"), firm_marker_48213);
    for (QWidget* mask : w.ftpmask)
        EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(w.ftpmask[1]->text(), QStringLiteral("Bistro"));
    EXPECT_TRUE(QFileInfo::exists(program("Bistro/Kasa1/ustawienia.dat")));
    ui::destroy_form(QStringLiteral("frm17"));
}

}  // namespace
