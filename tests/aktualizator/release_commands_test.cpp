// The release commands of pyt offscreen: the send target's popup, the help, the
// small buttons, the export form's steps, the outside tools (a stub that records
// its arguments) and a GUID name refused.
#include "aktualizator/export_form.h"
#include "aktualizator/release_files.h"
#include "aktualizator/release_window.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QFileInfo>
#include <QTest>

using namespace aktualizator;

namespace {

// Reads the rows top to bottom into one list, so a test can compare a whole view, order and length
// included, in a single expectation.
QStringList list_lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}  // namespace

class ReleaseCommands : public ToolTest {
protected:
    void TearDown() override
    {
        // Environment variables belong to the whole process, so one left set here would still name
        // a stub in the next test.
        for (const char* v : {"AKTUALIZATOR_IDE", "AKTUALIZATOR_INSTALLER"})
            qunsetenv(v);
        // The form goes before the base class tears down the rest of the fixture.
        ui::destroy_form(QStringLiteral("podst"));
        ToolTest::TearDown();
    }

    // The stub as the variable's command, in a folder of its own, with an
    // argument of the command line's own before the one the tool appends.
    void set_stub(const char* variable)
    {
        const QString stub = stub_folder(variable) + QStringLiteral("/stub");
        // The binary is copied rather than run in place, so each variable has its own folder and
        // its own arguments.txt, and the starts of one tool can't be mistaken for those of the
        // other.
        probe::write_bytes(stub, probe::read_bytes(QStringLiteral(TOOL_STUB_BIN)));
        // Writing the bytes gives a plain file without the right to execute; without ExeOwner the
        // copy could not be started.
        QFile(stub).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The variable holds a command line, not just a path: for AKTUALIZATOR_IDE it ends in
        // "/stub_AKTUALIZATOR_IDE/stub --AKTUALIZATOR_IDE". The extra word shows up as the first
        // recorded argument, which proves that the tool splits the value and keeps its arguments.
        qputenv(variable, (stub + QStringLiteral(" --") + QString::fromLatin1(variable)).toLocal8Bit());
    }
    QString stub_folder(const char* variable) const
    {
        return folders.program() + QStringLiteral("/stub_") + QString::fromLatin1(variable);
    }
    // The arguments of each start of the stub, once one has ended.
    QList<QStringList> stub_runs(const char* variable, bool wait = true) const
    {
        const QString file = stub_folder(variable) + QStringLiteral("/arguments.txt");
        // An empty line closes each record, so a file ending in two line ends holds a finished
        // one. Pass false where the command has already waited for the tool, or where no start is
        // expected: the wait would then last its full ten seconds and fail.
        if (wait) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return probe::read_bytes(file).endsWith("\n\n"); }, 10000));
        }
        QList<QStringList> runs;
        QStringList run;
        // Splitting "--A\nx\n\n" gives "--A", "x", "" and "": the first empty piece closes the run
        // {"--A", "x"}, the second finds the run empty and adds nothing. A run without its closing
        // empty line is dropped, and an empty argument can't be told from the end of a run.
        for (const QString& line : QString::fromLocal8Bit(probe::read_bytes(file)).split(QLatin1Char('\n'))) {
            if (!line.isEmpty()) {
                run << line;
            } else if (!run.isEmpty()) {
                runs << run;
                run.clear();
            }
        }
        return runs;
    }
};

TEST_F(ReleaseCommands, TheTargetPopupChoosesChannelsAndTerminals)
{
    build_release_window(0);
    // Positions count the separators too, so the entries sit at even numbers: "aaa" is 6 and gives
    // channel 11, "bbb" is 8 and gives 12. The order of the rows matters: -1, a popup closed
    // without a choice, must leave the channel and caption of the row before it.
    const struct {
        int position;
        int channel;
        const char* caption;
    } cases[] = {
        {0, 2, "Wyślij\r\nTest"},  {2, 1, "Wyślij\r\nBeta Test"}, {4, 0, "Wyślij\r\nDo Wszystkich"},
        {6, 11, "Wyślij\r\ndo aaa"}, {8, 12, "Wyślij\r\ndo bbb"},   {-1, 12, "Wyślij\r\ndo bbb"},
    };
    for (const auto& c : cases) {
        prompt.choices = {c.position};
        QTest::mousePress(release_window().button(1), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(tool->update_channel, c.channel) << c.position;
        EXPECT_EQ(release_window().button(1)->text(), QString::fromUtf8(c.caption)) << c.position;
    }
    // The empty strings are the separators between the entries; they are what makes the positions
    // above even.
    EXPECT_EQ(prompt.popups.first(),
              (QStringList{QStringLiteral("Test"), QString(), QStringLiteral("Test Beta"), QString(),
                           QStringLiteral("Do wszystkich"), QString(), QStringLiteral("aaa"), QString(),
                           QStringLiteral("bbb"), QString(), QStringLiteral("ccc"), QString(), QStringLiteral("ddd"),
                           QString(), QStringLiteral("eee")}));
    // The right button sends nothing.
    EXPECT_EQ(send_log.opened, 0);
}

TEST_F(ReleaseCommands, TheHelpTogglesWithTheFileStatusView)
{
    const ReleaseWindow& w = build_release_window(0);
    // One file in the list gives the view something to bring back when the help is closed.
    tool->send_file_list = {QStringLiteral("kasa.akt")};
    release_window().show_send_list();
    probe::click(QStringLiteral("pytanie"), 4);
    EXPECT_EQ(tool->help_shown, 1);
    EXPECT_EQ(list_lines(w.listy), (QStringList{QString::fromUtf8("Dodaj plik: Chwyć i upuść w tym oknie"),
                                                QString::fromUtf8("Kasowanie plików: CTRL + Myszka")}));
    // The list is resized to its two help lines, not left at the height it had for the files.
    EXPECT_EQ(w.listy->height(), list_height(2));
    EXPECT_EQ(release_window().button(4)->text(), QStringLiteral("X"));
    EXPECT_EQ(ui::back_colour(release_window().button(4)), QColor(255, 100, 100));
    // The first three buttons are hidden as long as the help is open and must come back with the
    // second click.
    for (int index : {1, 2, 3})
        EXPECT_TRUE(release_window().button(index)->isHidden()) << index;
    probe::click(QStringLiteral("pytanie"), 4);
    EXPECT_EQ(tool->help_shown, 0);
    EXPECT_EQ(list_lines(w.listy), QStringList{QStringLiteral("kasa.akt")});
    EXPECT_EQ(release_window().button(4)->text(), QStringLiteral("?"));
    EXPECT_EQ(ui::back_colour(release_window().button(4)), QColor(Qt::white));
    for (int index : {1, 2, 3})
        EXPECT_FALSE(release_window().button(index)->isHidden()) << index;

    // Button 2 adds the runtime files to the view; the header opens the name box again.
    release_window().pytanie_Click(2);
    // The first row is left out of the comparison. The three files are not in the test's folder,
    // so each is listed as missing and the flag below is set.
    EXPECT_EQ(list_lines(w.listy).mid(1), (QStringList{QStringLiteral("     Brak pliku  -  Quarnel.dll"),
                                                       QStringLiteral("     Brak pliku  -  serwer.log"),
                                                       QStringLiteral("     Brak pliku  -  GUID.key")}));
    EXPECT_EQ(tool->file_missing_flag, 1);
    // Shown by hand first, so that finding it hidden afterwards proves that the click on the
    // header did it.
    release_window().button(7)->show();
    QTest::mouseClick(w.header, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
    EXPECT_TRUE(w.listt->isEnabled());
    EXPECT_TRUE(release_window().button(7)->isHidden());
    // Button 15 shows the terminal typed and keeps nothing.
    prompt.lines = {QStringLiteral("fff")};
    probe::click(QStringLiteral("pytanie"), 15);
    EXPECT_EQ(prompt.asked.back().lines.first(), QStringLiteral("Dodaj terminal"));
    EXPECT_EQ(prompt.asked.back().initial, QString());
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("fff")});
    // value() gives an empty string for an entry that isn't there, so this holds as long as the
    // typed "fff" was not stored under 16.
    EXPECT_EQ(tool->terminal_names.value(16), QString());
}

TEST_F(ReleaseCommands, TheExportFormGoesThroughItsSteps)
{
    set_stub("AKTUALIZATOR_IDE");
    // The source lies in a subfolder, while the copy made from it is expected in the program
    // folder itself, so the two can't be confused.
    const QString source = program(QStringLiteral("zrodla/kasa.g32"));
    probe::write_bytes(source, probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("data/program.g32"))));
    const QString icon = program(QStringLiteral("kasa.ico"));
    probe::write_bytes(icon, "ico");
    tool->ui_mode = ui_mode::release;
    // The names are set before the form opens because its questions offer them as first answers:
    // "kasa" for the folder and "kasa.exe" for the program.
    set_program_name(*tool, QStringLiteral("kasa"));
    tool->chosen_server_name = QStringLiteral("kasa");
    build_release_window(1);
    release_window().pytanie_Click(7);
    const ExportForm& f = export_form();
    ASSERT_NE(f.form, nullptr);
    EXPECT_EQ(f.form->windowTitle(), QString::fromUtf8("Eksport wszystkich plików"));
    EXPECT_EQ(f.form->size(), QSize(400, 160));
    EXPECT_EQ(f.aa1->geometry(), QRect(0, 0, 400, 160));
    EXPECT_EQ(ui::element(f.aa, 2)->geometry(), QRect(20, 100, 100, 50));
    EXPECT_EQ(ui::element(f.aa, 3)->geometry(), QRect(260, 100, 100, 50));
    // The release window is disabled while the export form is open.
    EXPECT_FALSE(release_window().form->isEnabled());
    // Kept in a variable because the same three lines must return after the cancelled attempt
    // below.
    const QStringList step0{QString::fromUtf8("Eksporft plików potrzebnych do instalacji."),
                            QStringLiteral("Wybierz program GFA"), QStringLiteral("Zapis na Pulpit Do_eksportu")};
    EXPECT_EQ(list_lines(f.aa1), step0);

    // Step 1: the four questions and the icon, then the source; cancelled, step 0 again.
    prompt.lines = {QStringLiteral("Kasa"), QStringLiteral("kasa.exe"), QStringLiteral("2.1"), QString()};
    // The first file answers the icon dialog; the empty second one cancels the choice of the
    // source.
    prompt.files = {icon, QString()};
    probe::click(QStringLiteral("aa"), 3);
    QStringList questions;
    // Joins each question with the answer it offered, so one comparison covers the wording, the
    // defaults and the order.
    for (const ui::LineRequest& r : prompt.asked)
        questions << r.lines.first() + QStringLiteral(" = ") + r.initial;
    EXPECT_EQ(questions, (QStringList{QStringLiteral("Nazwa folderu = kasa"), QStringLiteral("Plik EXE = kasa.exe"),
                                      QStringLiteral("Wersja programu = 1.0"),
                                      QString::fromUtf8("Ikonka programu = Wybierz lub nie ikonkę z dysku")}));
    // The settings are not in the order of the questions: the version is asked third but stored
    // second, before the program's file name. They are kept even though the source was cancelled.
    EXPECT_EQ(tool->installation_settings,
              (std::array<QString, 4>{QStringLiteral("Kasa"), QStringLiteral("2.1"), QStringLiteral("kasa.exe"), icon}));
    // Stops the test here if a dialog is missing, since the lines below index both.
    ASSERT_EQ(prompt.dialogs.size(), 2u);
    EXPECT_EQ(prompt.dialogs[0].title, QString::fromUtf8("Wybierz ikonę programu"));
    EXPECT_EQ(prompt.dialogs[0].filter_name + prompt.dialogs[0].patterns, QStringLiteral("ICO-Files*.ico;*.g32"));
    EXPECT_EQ(prompt.dialogs[1].title, QString::fromUtf8("Eksportowanie plików 1"));
    EXPECT_EQ(prompt.dialogs[1].filter_name + prompt.dialogs[1].patterns, QStringLiteral("GFA-Files*.g32;*.g32"));
    EXPECT_EQ(tool->export_step, 0);
    EXPECT_EQ(list_lines(f.aa1), step0);
    EXPECT_TRUE(f.form->isEnabled());
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("kasa")});

    // Again: no icon this time, and a source with its hook line: step 2.
    shown.clear();
    // The reverse of the first attempt: the icon is cancelled and the source is given.
    prompt.files = {QString(), source};
    probe::click(QStringLiteral("aa"), 3);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")),
              (QStringList{QStringLiteral("Nie dodano ikony"), QStringLiteral("kasa")}));
    // The icon chosen in the first attempt must not survive into this one.
    EXPECT_EQ(tool->installation_settings[3], QString());
    EXPECT_EQ(tool->export_step, 2);
    EXPECT_EQ(tool->launcher_name, QStringLiteral("kasa.exe"));
    EXPECT_TRUE(QFileInfo::exists(program(QStringLiteral("pliki potrzebne do instalacji.g32"))));
    EXPECT_EQ(list_lines(f.aa1), (QStringList{QString::fromUtf8("Uruchom program i użyj"),
                                              QString::fromUtf8("wszystkie pliki aby stały się widoczne"),
                                              QString::fromUtf8("do exportu. Nieużyty plik jest niewidoczny..")}));
    // The pointer is used again at the end of the test: the same button serves each step and only
    // its text, size and font change.
    QPushButton* next = ui::element(f.aa, 3);
    EXPECT_EQ(next->text(), QStringLiteral("Uruchom\r\n\"pliki potrzebne do instalacji.g32\""));
    EXPECT_EQ(next->size(), QSize(140, 240));
    EXPECT_EQ(next->font().pointSizeF(), 12);
    EXPECT_TRUE(f.form->isEnabled());

    // Step 3: the development environment on the copy, waited for; then "Zapis".
    shown.clear();
    export_form().aa_Click(3);
    // No waiting here: the step itself waits for the tool, so the record must be complete as soon
    // as aa_Click returns. This is the check that the step does wait.
    EXPECT_EQ(stub_runs("AKTUALIZATOR_IDE", false),
              (QList<QStringList>{{QStringLiteral("--AKTUALIZATOR_IDE"),
                                   folders.program() + QStringLiteral("/pliki potrzebne do instalacji.g32")}}));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Zapis")});
    // Buttons 10 to 13 are left out, so nothing is claimed about them; the other eleven must be
    // hidden.
    for (int index = 1; index <= 15; ++index) {
        if (index != 10 && index != 11 && index != 12 && index != 13) {
            EXPECT_TRUE(release_window().button(index)->isHidden()) << index;
        }
    }
    EXPECT_TRUE(release_window().header->isHidden());
    EXPECT_EQ(tool->export_step, 3);

    // A source without the hook line: nothing to run.
    probe::write_bytes(source, "OpenW # 1\r\n");
    prompt.files = {QString(), source};
    // Set back by hand so that the next click starts again with the questions and the choice of a
    // source instead of going on from step 3.
    tool->export_step = 0;
    export_form().aa_Click(3);
    EXPECT_EQ(list_lines(f.aa1), QStringList{QStringLiteral("Aktualizator nie jest zainstalowany.")});
    EXPECT_EQ(next->text(), QStringLiteral("Koniec"));
    // "Wyjście" ends the program.
    probe::click(QStringLiteral("aa"), 2);
    EXPECT_EQ(program_end.ends, 1);
}

TEST_F(ReleaseCommands, TheOutsideToolsRunWithTheirArgumentAndEndTheProgram)
{
    // Each tool runs once with its variable set and once without, since the program has to end in
    // both cases.
    const struct {
        int index;
        const char* variable;
        bool set;
    } cases[] = {
        {10, "AKTUALIZATOR_IDE", true},
        {14, "AKTUALIZATOR_INSTALLER", true},
        {10, "AKTUALIZATOR_IDE", false},
        {14, "AKTUALIZATOR_INSTALLER", false},
    };
    // The space in the file name checks that the path reaches the tool as one argument and is not
    // split like the command line.
    tool->source_path = program(QStringLiteral("zrodla/kasa program.g32"));
    tool->program_guid = QStringLiteral("4B617361-2F43-656E-792F-303030320000");
    build_release_window(1);
    for (const auto& c : cases) {
        shown.clear();
        program_end.ends = 0;
        // Removed in each round, so that a script found afterwards was written in this round.
        QFile::remove(program(QStringLiteral("zorv.iss")));
        if (c.set)
            set_stub(c.variable);
        else
            qunsetenv(c.variable);
        release_window().pytanie_Click(c.index);
        EXPECT_EQ(program_end.ends, 1) << c.index;
        // The development environment gets the full path of the source, the installer's compiler
        // just the bare name of the script.
        const QString argument = c.index == 10 ? tool->source_path : QStringLiteral("zorv.iss");
        if (c.set) {
            // Waits for the stub's record before comparing. value(0) gives an empty list if
            // nothing was recorded, so a missing start fails the comparison instead of reading
            // past the end.
            EXPECT_EQ(stub_runs(c.variable).value(0),
                      (QStringList{QStringLiteral("--") + QString::fromLatin1(c.variable), argument}))
                << c.index;
            QFile::remove(stub_folder(c.variable) + QStringLiteral("/arguments.txt"));
        } else {
            // For button 14 the message comes third, because writing the script reports two things
            // before the tool is looked for.
            EXPECT_EQ(shown_in(QStringLiteral("frm13")).value(c.index == 10 ? 0 : 2),
                      QStringLiteral("Brak programu ") + QString::fromLatin1(c.variable))
                << c.index;
        }
        // The compiler's script is written either way.
        EXPECT_EQ(QFileInfo::exists(program(QStringLiteral("zorv.iss"))), c.index == 14) << c.index;
    }
}

TEST_F(ReleaseCommands, ANameTooLongForAGuidEndsTheInstallation)
{
    probe::write_bytes(program(QStringLiteral("GUID.key")), "61626300-0000-0000-0000-000000000000\r\n");
    tool->ui_mode = ui_mode::release;
    build_release_window(1);
    // The name has 18 characters, but a GUID holds 16 bytes, one for each character, so it doesn't
    // fit.
    prompt.lines = {QStringLiteral("Kasa/Ceny/0002/xyz")};
    release_window().pytanie_Click(6);
    EXPECT_EQ(prompt.asked.front().lines.first(), QString::fromUtf8("Wprowadź GUID w formacie .Kasa/Ceny/01:"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QString::fromUtf8("zbyt długi klucz GUID")});
    // The refusal comes before anything is changed: the file keeps its old GUID, no dialog opens
    // and the program's GUID stays empty.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("GUID.key"))), QByteArray("61626300-0000-0000-0000-000000000000\r\n"));
    EXPECT_TRUE(prompt.dialogs.empty());
    EXPECT_EQ(tool->program_guid, QString());

    // A GUID typed in is taken back to its name.
    prompt.lines = {QStringLiteral("4B617361-2F43-656E-792F-303030320000")};
    release_window().pytanie_Click(6);
    // Each pair of hex digits is one character: 4B617361 is "Kasa", 2F43 is "/C", 656E is "en",
    // 792F is "y/" and 30303032 is "0002". The two zero bytes at the end only fill up the 16 and
    // are dropped.
    EXPECT_EQ(tool->program_guid, QStringLiteral("Kasa/Ceny/0002"));
    // The same slot that holds the icon's path in the export holds the name here.
    EXPECT_EQ(tool->installation_settings[3], QStringLiteral("Kasa/Ceny/0002"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("GUID.key"))), QByteArray("Kasa/Ceny/0002\r\n"));
    // No source chosen: nothing more.
    EXPECT_EQ(prompt.dialogs.size(), 1u);
    EXPECT_EQ(prompt.dialogs[0].title, QStringLiteral("Wybierz plik GFA"));
    EXPECT_FALSE(release_window().header->isHidden());
    EXPECT_EQ(tool->source_path, QString());
}

// GUID.key and the installer's script past a full disk (a file-size limit here):
// each is said, keeps what it held, and the command stops there: no source is
// asked for, no installer compiler runs and the program goes on.
TEST_F(ReleaseCommands, FilesCutShortByAFullDiskAreSaidAndStopTheCommand)
{
    tool->ui_mode = ui_mode::release;
    tool->source_path = program(QStringLiteral("zrodla/kasa program.g32"));
    tool->program_guid = QStringLiteral("4B617361-2F43-656E-792F-303030320000");
    build_release_window(1);
    // The stub is set so that a compiler started by mistake would leave a record, which the last
    // check would find.
    set_stub("AKTUALIZATOR_INSTALLER");
    const struct {
        const char* file;
        int index;
    } saves[] = {{"GUID.key", 6}, {"zorv.iss", 14}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.file);
        const QString path = program(QString::fromLatin1(save.file));
        // Old contents of five bytes, below the limit, show whether a failed save leaves the file
        // as it was.
        probe::write_bytes(path, "stary");
        prompt.lines = {QStringLiteral("Kasa/Ceny/0003")};
        shown.clear();
        program_end.ends = 0;
        {
            // Ten bytes are too few for the name and its line end, 14 + 2 = 16. The limit lasts
            // just for this block, so the checks and the next round's setup run without it.
            const probe::FileSizeLimit limit(10);
            ASSERT_TRUE(limit.held());
            release_window().pytanie_Click(save.index);
        }
        // The last word of the command (the script's writer names its steps first).
        const QStringList said = shown_in(QStringLiteral("frm13"));
        // last() needs a list that isn't empty, so the test stops here if nothing was said.
        ASSERT_FALSE(said.isEmpty());
        EXPECT_EQ(said.last(), QStringLiteral("Nie można zapisać pliku ") + QString::fromLatin1(save.file));
        EXPECT_EQ(probe::read_bytes(path), QByteArray("stary"));
        EXPECT_EQ(program_end.ends, 0);
    }
    EXPECT_TRUE(prompt.dialogs.empty());
    // The name typed for GUID.key must not be taken over in memory when it could not be saved.
    EXPECT_EQ(tool->program_guid, QStringLiteral("4B617361-2F43-656E-792F-303030320000"));
    EXPECT_TRUE(stub_runs("AKTUALIZATOR_INSTALLER", false).isEmpty());
}
