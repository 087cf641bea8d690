// The tool's start: the terminal's settings from the key file or the prompt, the
// input and question boxes, the start message, and the run each role leads to.
#include "aktualizator/boxes.h"
#include "aktualizator/main_program.h"
#include "aktualizator/release_window.h"
#include "aktualizator/terminal_settings.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QFileInfo>
#include <QTimer>

using aktualizator::read_terminal_settings;

namespace {

// Drives the tool's start with scripted answers and looks at what it asked, showed, stored and
// logged. Answers wait in prompt.lines, the boxes asked for are kept in prompt.asked, and messages
// gather in shown. The terminal tests follow one path: held keys, command line and key file decide
// whether read_terminal_settings asks, and the answer sets the channel, the start message and
// perhaps the key file. The later tests run start_program as a whole and check which window, if
// any, each role ends in. Files are real ones in the test's program folder.
class TerminalSettings : public ToolTest {
protected:
    void SetUp() override
    {
        // gtest calls only the overriding SetUp, so the base's has to be called here, and before
        // startup, which works on the fixture's tool.
        ToolTest::SetUp();
        aktualizator::startup(*tool, program(QStringLiteral("kasa")), QString());
    }
    QString key_file() const { return program(QStringLiteral("kasa.key")); }
    aktualizator::Identity identity() const
    {
        // Folder and program are the test's, while computer and user are those of the machine
        // running it; fixed names would make the tool take its own key file for a foreign one.
        return aktualizator::this_terminal(folders.program(), QStringLiteral("kasa"));
    }
    QByteArray key_bytes(int channel) const
    {
        // The expected bytes come from the tool's own key_file_text; its layout is checked line by
        // line in the KeyFile tests.
        return text::to_cp1250(aktualizator::key_file_text(channel, identity()));
    }
};

}  // namespace

TEST_F(TerminalSettings, PromptCommandsSetTheChannelTheMessageAndTheKeyFile)
{
    // With stored false the command holds for this run only: instal and serwer set channels 3 and
    // 4 but leave slot 12 in the key file. An empty or unknown answer does store, as channel 0.
    const struct {
        const char* typed;  // nullptr: the close key
        int channel;
        const char* message;
        bool stored;
    } cases[] = {
        {"9053", 1, "Tryb test", true}, {"7942", 2, "Tryb beta", true}, {"ccc", 13, "Terminal ccc", true},
        {"instal", 3, "", false},       {"serwer", 4, "", false},       {"", 0, "", true},
        {"inne", 0, "", true},
        // Closed: nothing changes, and the start ends.
        {nullptr, 0, "poprzedni", false},
    };
    for (const auto& c : cases) {
        // The terminal listened to slot 12 so far.
        probe::write_bytes(key_file(), key_bytes(12));
        // nullopt stands for the closed box and is not the same as an empty line, which is an
        // answer and stores channel 0.
        prompt.lines = {c.typed ? std::optional(QString::fromLatin1(c.typed)) : std::nullopt};
        prompt.asked.clear();
        shown.clear();
        // A text given beforehand shows who touches it: an answer replaces it, even with an empty
        // message, and closing the box leaves it.
        QString message = QStringLiteral("poprzedni");
        EXPECT_EQ(read_terminal_settings(*tool, Qt::ControlModifier, message), c.typed != nullptr) << c.typed;
        // The closed row expects 0 because the "inne" row before it left the tool on 0; moving the
        // rows changes what "unchanged" means here.
        EXPECT_EQ(tool->update_channel, c.channel) << c.typed;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.typed;
        EXPECT_EQ(probe::read_bytes(key_file()), key_bytes(c.stored ? c.channel : 12)) << c.typed;
        EXPECT_EQ(shown_in(QStringLiteral("frm13")),
                  c.stored ? QStringList{QString::fromUtf8("wysyłka sel= ") + QString::number(c.channel)} : QStringList())
            << c.typed;
        // Stops the test before asked[0] is read from an empty list.
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].lines.first(), QStringLiteral("Wprowadź komende:"));

        // The next start without Ctrl takes the stored channel back from the key file.
        QString next;
        // The same tool is used again, so its channel has to be replaced from the file: after
        // "instal" it goes from 3 back to 12, and the message is again "Terminal bbb".
        read_terminal_settings(*tool, Qt::NoModifier, next);
        EXPECT_EQ(tool->update_channel, c.stored ? c.channel : 12) << c.typed;
        EXPECT_EQ(next, c.stored ? QString::fromLatin1(c.message) : QStringLiteral("Terminal bbb")) << c.typed;
        EXPECT_EQ(prompt.asked.size(), 1u) << c.typed;
    }

    // A key file that cannot be written (a full disk, a file-size limit here) is
    // said and keeps the channel it held.
    probe::write_bytes(key_file(), key_bytes(12));
    prompt.lines = {QStringLiteral("9053")};
    shown.clear();
    QString message;
    {
        // The key text is longer than 10 bytes, so it cannot be written whole. The limit ends with
        // this block, before the results are looked at.
        const probe::FileSizeLimit limit(10);
        // Without a working limit the write would succeed and the checks below would fail for the
        // wrong reason.
        ASSERT_TRUE(limit.held());
        read_terminal_settings(*tool, Qt::ControlModifier, message);
    }
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), (QStringList{QString::fromUtf8("wysyłka sel= 1"),
                                                               QStringLiteral("Nie można zapisać pliku kasa.key")}));
    // Channel 12 has to survive the failed write; emptying the file before writing would lose it.
    EXPECT_EQ(probe::read_bytes(key_file()), key_bytes(12));
}

TEST_F(TerminalSettings, TheKeyFileIsReadOnlyWithNothingHeldAndAnEmptyCommandLine)
{
    // No key file: the input box asks for the terminal's name, with on-screen keys;
    // closed by its close key it stores nothing, and the start ends.
    prompt.lines = {std::nullopt, QStringLiteral("bbb")};
    QString message;
    // Takes the first answer, the closed box. As no key file was stored, the next call has to ask
    // again and gets "bbb".
    EXPECT_FALSE(read_terminal_settings(*tool, Qt::NoModifier, message));
    EXPECT_FALSE(QFileInfo::exists(key_file()));
    EXPECT_TRUE(read_terminal_settings(*tool, Qt::NoModifier, message));
    ASSERT_EQ(prompt.asked.size(), 2u);
    const ui::LineRequest& box = prompt.asked[1];
    EXPECT_TRUE(box.on_screen_keys);
    EXPECT_EQ(box.lines, (QStringList{QString::fromUtf8("Wprowadź nazwę terminala:"), QStringLiteral("Info"),
                                      QString::fromUtf8("...naciśnij ENTER")}));
    EXPECT_EQ(box.geometry, QRect(0, 0, 220, 65));
    EXPECT_EQ(box.back, QColor(255, 150, 100));
    EXPECT_EQ(box.max_length, 20);
    EXPECT_EQ(box.initial, QString());
    EXPECT_EQ(box.popup, (QStringList{QStringLiteral("serwer - wpisywanie danych serwera"),
                                      QStringLiteral("instal - Aktualizowanie aktualizatora")}));
    // The typed name is looked up among the terminal names: aaa is slot 11, so bbb is 12.
    EXPECT_EQ(tool->update_channel, 12);
    EXPECT_EQ(message, QStringLiteral("Terminal bbb"));
    EXPECT_EQ(probe::read_bytes(key_file()), key_bytes(12));

    // Apart from the foreign one, the key files here are valid and hold channel 1, so a result of
    // 0 comes from the held keys or the command line. The foreign file also gives 0, but does not
    // bring the input box back. Ctrl opens the prompt only when held alone.
    const struct {
        const char* what;
        QByteArray key;
        Qt::KeyboardModifiers held;
        const char* command_line;
        int channel;
    } cases[] = {
        {"own key file", key_bytes(1), Qt::NoModifier, "", 1},
        {"key file of another folder",
         text::to_cp1250(aktualizator::key_file_text(
             1, aktualizator::this_terminal(QStringLiteral("/inny/folder"), QStringLiteral("kasa")))),
         Qt::NoModifier, "", 0},
        {"a command line", key_bytes(1), Qt::NoModifier, "@firma/kasa/drukowanie@", 0},
        {"Shift held", key_bytes(1), Qt::ShiftModifier, "", 0},
        {"Ctrl with Shift", key_bytes(1), Qt::ControlModifier | Qt::ShiftModifier, "", 0},
    };
    for (const auto& c : cases) {
        probe::write_bytes(key_file(), c.key);
        // Set in every row, since the tool keeps the command line of the row before.
        tool->command_line = QString::fromLatin1(c.command_line);
        QString none;
        read_terminal_settings(*tool, c.held, none);
        // The first row leaves the tool on channel 1, so the 0 of the second shows that the
        // channel is reset and not just left alone.
        EXPECT_EQ(tool->update_channel, c.channel) << c.what;
        EXPECT_EQ(none, c.channel == 1 ? QStringLiteral("Tryb test") : QString()) << c.what;
        // Nothing was asked, and the key file stays as it was.
        EXPECT_EQ(prompt.asked.size(), 2u) << c.what;
        EXPECT_EQ(probe::read_bytes(key_file()), c.key) << c.what;
    }
}

TEST(HeldKeys, TheOverrideStandsForTheKeysSessionsDoNotReport)
{
    using aktualizator::held_at_start;
    // "1" stands for Ctrl held and "0" for nothing held, whatever the keyboard reports; any other
    // text, the empty one included, leaves the reported keys as they are.
    EXPECT_EQ(held_at_start(Qt::NoModifier, "1"), Qt::KeyboardModifiers(Qt::ControlModifier));
    EXPECT_EQ(held_at_start(Qt::ControlModifier, "0"), Qt::KeyboardModifiers(Qt::NoModifier));
    EXPECT_EQ(held_at_start(Qt::ShiftModifier, ""), Qt::KeyboardModifiers(Qt::ShiftModifier));
    EXPECT_EQ(held_at_start(Qt::ControlModifier, "x"), Qt::KeyboardModifiers(Qt::ControlModifier));
}

TEST_F(ToolTest, TheQuestionBoxChangesItsColourEachRunAndOpensFourTimes)
{
    // The window is built first because its timer is watched here: it has to be running after each
    // question box, also when the box stayed shut.
    aktualizator::build_release_window(1);
    QTimer* blink = aktualizator::release_window().tmr;
    ASSERT_TRUE(blink->isActive());
    tool->installation_settings = {QStringLiteral("Kasa"), QStringLiteral("1.47"), QStringLiteral("kasa.exe"), {}};
    const QColor colours[] = {QColor(150, 150, 255), QColor(150, 255, 150), QColor(240, 150, 240),
                              QColor(250, 250, 250)};
    // Has 36 characters, 6 more than the box takes. The box starts with the last 30, from "6" to
    // "z", so the end of a long path stays in view.
    const QString long_value = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    // Runs 0 to 3 open the box and use up the four colours; runs 4 and 5 find it shut. The count
    // lasts from call to call, so the order of the runs matters.
    for (int run = 0; run < 6; ++run) {
        prompt.lines = {QStringLiteral("nowa %1").arg(run)};
        QString value = long_value;
        aktualizator::question_box(QStringLiteral("Plik EXE"), value);
        if (run < 4) {
            EXPECT_EQ(value, QStringLiteral("nowa %1").arg(run));
            ASSERT_EQ(prompt.asked.size(), size_t(run + 1));
            const ui::LineRequest& box = prompt.asked.back();
            EXPECT_EQ(box.back, colours[run]);
            EXPECT_EQ(box.geometry, QRect(0, 0, 320, 115));
            EXPECT_EQ(box.initial, long_value.right(30));
            EXPECT_EQ(box.max_length, 30);
            EXPECT_EQ(box.lines, (QStringList{QStringLiteral("Plik EXE"), QStringLiteral("Kasa"),
                                              QStringLiteral("Wersja nr. 1.47"), QStringLiteral("kasa.exe"),
                                              QString::fromUtf8("...naciśnij ENTER")}));
        } else {
            // From the fifth call the box stays shut and the value as it was.
            EXPECT_EQ(value, long_value);
            EXPECT_EQ(prompt.asked.size(), 4u);
        }
        EXPECT_TRUE(blink->isActive());
    }
}

namespace {

class ProgramStartTest : public ToolTest {
protected:
    // The result tells whether the program goes on: true once a window is up for release or
    // export, false when the run is over.
    bool start(const char* file, const QString& command_line, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        return aktualizator::start_program({program(QString::fromLatin1(file)), command_line, held});
    }
};

}  // namespace

TEST_F(ProgramStartTest, ReleaseModeOpensTheMainWindowAfterTheStartMessage)
{
    // The log's only line is the date line, compared to the second below.
    io::set_clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    prompt.lines = {QStringLiteral("9053")};
    ASSERT_TRUE(start("aktualizator", QString(), Qt::ControlModifier));
    EXPECT_EQ(tool->ui_mode, aktualizator::ui_mode::release);
    EXPECT_EQ(io::program_folder(), folders.program());
    // The current folder follows the running file's path, so relative names are then resolved in
    // the program folder.
    EXPECT_EQ(QDir::currentPath(), folders.program());
    ASSERT_NE(aktualizator::release_window().form, nullptr);
    EXPECT_TRUE(aktualizator::release_window().form->isVisible());
    // The order counts: the stored channel is reported first, then the start message, and after
    // "end" the status window is hidden again.
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("frm13: wysyłka sel= 1"), QStringLiteral("frminf: Tryb test"),
                                  QStringLiteral("frminf: end")}));
    EXPECT_FALSE(aktualizator::status_window().form->isVisible());
    EXPECT_EQ(log_text(), QStringLiteral("  06.05.2026 07:08:09\r\n"));
    EXPECT_EQ(starter.starts.size(), 0u);
}

TEST_F(ProgramStartTest, TheFirstStartsBoxClosedEndsTheRunWithNothingStoredOrStarted)
{
    // One name for the release role and one for the launcher: neither has a key file, so both ask
    // before doing their own work.
    for (const char* file : {"aktualizator", "kasa"}) {
        prompt.lines = {std::nullopt};
        EXPECT_FALSE(start(file, QString())) << file;
        EXPECT_EQ(aktualizator::release_window().form, nullptr) << file;
        EXPECT_FALSE(QFileInfo::exists(program(QString::fromLatin1(file) + QStringLiteral(".key")))) << file;
        // Even the log's date line is missing: the run ends before the log is begun.
        EXPECT_EQ(log_text(), QString()) << file;
        EXPECT_EQ(shown, QStringList()) << file;
    }
    // One box for each of the two names; closing it does not bring it up a second time.
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(starter.starts.size(), 0u);
}

TEST_F(ProgramStartTest, AnotherVerbIsLoggedAndTheRunEnds)
{
    // No answer is prepared, as a command line that is not empty keeps the input box away.
    EXPECT_FALSE(start("inny", QStringLiteral("~inne@x@y@")));
    EXPECT_EQ(aktualizator::release_window().form, nullptr);
    EXPECT_TRUE(log_text().endsWith(QStringLiteral("error polecenie w main  ~inne@x@y@\r\n"))) << log_text().toStdString();
    EXPECT_EQ(starter.starts.size(), 0u);
}

TEST_F(ProgramStartTest, ExportModeListsTheCompiledProgramForTheTestChannel)
{
    io::set_clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    probe::write_bytes(program(QStringLiteral("program.exe")), "skompilowany");
    QFile f(program(QStringLiteral("program.exe")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Qt sets a file's time only while the file is open, hence the open and close around this
    // line. The age is then 07:08:09 less 07:08:00, 9 seconds by the pinned clock.
    f.setFileTime(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 0)), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_TRUE(start("kasa", QStringLiteral("~eksport@kasa@program.dll@")));
    EXPECT_EQ(tool->ui_mode, aktualizator::ui_mode::exporter);
    EXPECT_EQ(tool->export_name, QStringLiteral("kasa"));
    // Export chooses channel 2 by itself, without a key file or a question, and the caption "Test"
    // on the button follows from it.
    EXPECT_EQ(tool->update_channel, 2);
    EXPECT_EQ(tool->send_file_list, (QStringList{QStringLiteral("kasa.akt"), QStringLiteral("program.dll")}));
    EXPECT_TRUE(QFileInfo::exists(program(QStringLiteral("program.dll"))));
    const aktualizator::ReleaseWindow& w = aktualizator::release_window();
    EXPECT_EQ(probe::caption(QStringLiteral("pytanie"), 1), QString::fromUtf8("Wyślij\r\nTest"));
    EXPECT_EQ(ui::caption(w.header), QString::fromUtf8("Eksport plików do aktualizacji\r\n< kasa >"));
    // Stops here if an entry is missing, since item() returns null for a row that does not exist.
    ASSERT_EQ(w.listy->count(), 2);
    EXPECT_EQ(w.listy->item(0)->text(), QStringLiteral("kasa.akt"));
    // Entries named from the program folder are shown as they are named.
    EXPECT_EQ(w.listy->item(1)->text(), QStringLiteral("program.dll"));
    EXPECT_EQ(tool->file_missing_flag, 0);
    // A compile 9 seconds old is fresh; no message about it.
    EXPECT_FALSE(shown.join(QLatin1Char('|')).contains(QStringLiteral("skompiluj")));

    // 30 seconds later the same file is old.
    io::set_clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 31)));
    // The list has to be shown again for the age to be checked anew. The file is now 31 seconds
    // old; the limit lies somewhere between 9 and 31.
    aktualizator::release_window().show_send_list();
    EXPECT_EQ(shown_in(QStringLiteral("frm13")).last(), QStringLiteral("skompiluj ponownie plik"));
    QFile::remove(program(QStringLiteral("program.dll")));
    aktualizator::release_window().show_send_list();
    EXPECT_EQ(shown_in(QStringLiteral("frm13")).last(), QStringLiteral("Skompiluj plik.."));
    EXPECT_EQ(w.listy->item(1)->text(), QStringLiteral("     Brak pliku  -  program.dll"));
    // The missing file is marked in the list's text and in this flag; the entry itself stays
    // listed.
    EXPECT_EQ(tool->file_missing_flag, 1);
    probe::click(QStringLiteral("pytanie"), 1);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")).last(), QString::fromUtf8("Brak plików"));
    // The click ends with the message: nothing was opened for sending.
    EXPECT_EQ(send_log.opened, 0);
}
