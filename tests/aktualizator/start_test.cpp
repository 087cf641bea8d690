// The tool's roles, its key file and its prompt commands, and the reason a
// launcher is refused, without windows.
#include "aktualizator/packages.h"
#include "aktualizator/roles.h"
#include "aktualizator/terminal_settings.h"
#include "aktualizator/tool.h"

#include <gtest/gtest.h>

using aktualizator::Identity;
using aktualizator::Role;

// Checks the decisions the tool takes from plain strings: its role, the fields of an export
// command, the channel a key file grants, the slot of a terminal name and the sentence that
// explains a refused launcher. The key file tests write a text for one Identity and read it back
// against the same one, then change a line at a time. Channel 0 runs through them as the common
// fallback: it means all terminals, and is also the answer for a key file that does not match or a
// name that is not found.
TEST(Roles, TheRunningFileAndTheCommandLineChooseTheRole)
{
    // The file name is looked at first: aktualizator.exe stays in the release role even with an
    // export command. For other names a leading "~" makes the command line a command, so "~eks"
    // with its four characters is an unknown verb, while "~ek" with three still starts the
    // launcher.
    const struct {
        const char* file;
        const char* command_line;
        Role role;
    } cases[] = {
        {"/p/aktualizator", "", Role::release},
        {"/p/aktualizator.exe", "~eksport@kasa@program.dll@", Role::release},
        {"/p/aktualizatorX", "", Role::release},
        {"/p/aktualizatorX.exe", "@firma/kasa/drukowanie@", Role::release},
        // The comparison keeps letter case, and needs all twelve letters.
        {"/p/Aktualizator", "", Role::launcher},
        {"/p/aktualizato", "", Role::launcher},
        {"/p/kasa", "~eksport@kasa@program.dll@", Role::exporter},
        {"/p/kasa.exe", "~eksport@", Role::exporter},
        {"/p/kasa", "~inne@", Role::unknown_verb},
        {"/p/kasa", "~EKSPORT@kasa@program.dll@", Role::unknown_verb},
        // Shorter than four characters: no command, even with "~".
        {"/p/kasa", "~eks", Role::unknown_verb},
        {"/p/kasa", "~ek", Role::launcher},
        {"/p/kasa", "", Role::launcher},
        {"/p/kasa", "@firma/kasa/drukowanie@", Role::launcher},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aktualizator::role_of(QString::fromLatin1(c.file), QString::fromLatin1(c.command_line)), c.role)
            << c.file << " " << c.command_line;
    }
    EXPECT_EQ(aktualizator::program_name_of(QStringLiteral("/p/kasa.exe")), QStringLiteral("kasa"));
    EXPECT_EQ(aktualizator::program_name_of(QStringLiteral("Quarnel.dll")), QStringLiteral("Quarnel"));
    EXPECT_EQ(aktualizator::program_name_of(QStringLiteral("/p/kasa")), QStringLiteral("kasa"));
}

TEST(Roles, TheExportCommandSplitsIntoItsFourFields)
{
    // The text is passed without the leading "~" that the role table has. What follows the file's
    // own "@" must not run into the file name.
    const auto c = aktualizator::split_export_command(QStringLiteral("eksport@kasa@program.dll@@reszta@x"));
    EXPECT_EQ(c.verb, QStringLiteral("eksport"));
    EXPECT_EQ(c.name, QStringLiteral("kasa"));
    EXPECT_EQ(c.file, QStringLiteral("program.dll"));
    // A command cut short is no error: the fields it lacks come back empty, so a caller has to
    // check them.
    const auto short_one = aktualizator::split_export_command(QStringLiteral("eksport@kasa"));
    EXPECT_EQ(short_one.name, QStringLiteral("kasa"));
    EXPECT_EQ(short_one.file, QString());
}

TEST(KeyFile, RecordsTheChannelForOneComputerUserFolderAndProgram)
{
    // These four values tie the key file to one installation; a copy carried to another computer,
    // user, folder or program name gives channel 0.
    const Identity id{QStringLiteral("kasa-pc"), QStringLiteral("jan"), QStringLiteral("/opt/kasa"),
                      QStringLiteral("kasa")};
    const QString text = aktualizator::key_file_text(12, id);
    EXPECT_EQ(text, QStringLiteral("12\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"));
    EXPECT_EQ(aktualizator::channel_from_key_file(text, id), 12);

    // CRLF is part of the format, so the same lines with a bare LF are refused. The channel is
    // checked as well: 1 and 12 pass, while 120, -2 and a text without a number fall back to 0
    // although the other lines match.
    const struct {
        const char* what;
        QString text;
        int channel;
    } cases[] = {
        {"another folder", QStringLiteral("12\r\nkasa-pc\r\njan\r\n/opt/inna\r\nkasa\r\n"), 0},
        {"another computer", QStringLiteral("12\r\ninny-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"), 0},
        {"another user", QStringLiteral("12\r\nkasa-pc\r\nanna\r\n/opt/kasa\r\nkasa\r\n"), 0},
        {"another program", QStringLiteral("12\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nceny\r\n"), 0},
        {"program line missing", QStringLiteral("12\r\nkasa-pc\r\njan\r\n/opt/kasa"), 0},
        {"LF only", QStringLiteral("12\nkasa-pc\njan\n/opt/kasa\nkasa\n"), 0},
        {"empty", QString(), 0},
        {"channel 1", QStringLiteral("1\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"), 1},
        {"channel out of range", QStringLiteral("120\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"), 0},
        {"negative channel", QStringLiteral("-2\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"), 0},
        {"no number", QStringLiteral("x\r\nkasa-pc\r\njan\r\n/opt/kasa\r\nkasa\r\n"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aktualizator::channel_from_key_file(c.text, id), c.channel) << c.what;
}

TEST(KeyFile, TerminalNamesAreFoundUpToTheFirstEmptySlot)
{
    aktualizator::Tool t;
    QStringList names = t.terminal_names;
    EXPECT_EQ(aktualizator::terminal_slot(QStringLiteral("aaa"), names), 11);
    EXPECT_EQ(aktualizator::terminal_slot(QStringLiteral("eee"), names), 15);
    EXPECT_EQ(aktualizator::terminal_slot(QStringLiteral("fff"), names), 0);
    // Slots 16 to 19 are still empty here, so the search ends at 16 and never gets to slot 20. New
    // names therefore have to follow the last one without a gap, as "fff" in slot 16 does below.
    names[20] = QStringLiteral("daleko");
    EXPECT_EQ(aktualizator::terminal_slot(QStringLiteral("daleko"), names), 0);
    names[16] = QStringLiteral("fff");
    EXPECT_EQ(aktualizator::terminal_slot(QStringLiteral("fff"), names), 16);
    EXPECT_EQ(aktualizator::start_message(16, names, {}), QStringLiteral("Terminal fff"));
    // Channel 0 has no terminal name to show, so the message handed in is returned as it was.
    EXPECT_EQ(aktualizator::start_message(0, names, QStringLiteral("bez zmian")), QStringLiteral("bez zmian"));
}

TEST(LauncherRefusal, NamesThePackageTheTerminalAndWhereItIsSentFrom)
{
    // Shared ending of the reasons given once the server was asked. The row where it was not
    // reached does without it, since nothing is known then of what the server holds.
    const QString sent_from = QString::fromUtf8(" na serwerze (Aktualizacje) i w folderze programu: wyślij ją z aktualizatora");
    // The terminal's name comes from its channel: 12 gives bbb whether it was typed or read from
    // the key file. The typed text is quoted only when it led to channel 0, so "9053" on channel 1
    // is not reported as a wrong name.
    const struct {
        const char* what;
        int channel;
        const char* typed;
        bool server_asked;
        QString reason;
    } cases[] = {
        {"a named terminal", 12, "bbb", true, QStringLiteral("Brak paczki kasa dla terminala bbb") + sent_from},
        {"a named terminal from the key file", 12, "", true, QStringLiteral("Brak paczki kasa dla terminala bbb") + sent_from},
        {"a name that is no terminal's", 0, "Kasa1", true,
         QString::fromUtf8("Brak paczki kasa dla wszystkich terminali (Kasa1 nie jest nazwą terminala)") + sent_from},
        {"all terminals from the key file", 0, "", true, QStringLiteral("Brak paczki kasa dla wszystkich terminali") + sent_from},
        {"the test channel", 1, "9053", true, QStringLiteral("Brak paczki kasa dla trybu test") + sent_from},
        {"the server not reached", 12, "", false,
         QString::fromUtf8("Brak połączenia z serwerem, a w folderze programu nie ma paczki kasa dla terminala bbb")},
    };
    for (const auto& c : cases) {
        aktualizator::Tool t;
        // startup takes the name kasa from the path, and the reasons below quote it. The row's
        // channel and typed name are set after it, so they are what refusal_reason sees.
        aktualizator::startup(t, QStringLiteral("/p/kasa"), QString());
        t.update_channel = c.channel;
        t.typed_terminal_name = QString::fromLatin1(c.typed);
        EXPECT_EQ(aktualizator::refusal_reason(t, c.server_asked), c.reason) << c.what;
    }
}
