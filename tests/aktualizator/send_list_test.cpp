// The package list: marker text, the compiled program's entry, the send targets.
#include "aktualizator/send_list.h"
#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Checks how the send list grows, which marker text comes with it, and which channel, extension
// and caption belong to each send target. The first two tests work in temporary folders and the
// last one compares return values alone. Clock pins the io clock to 04.03.2026 05:06:07 for as
// long as it lives and sets an empty clock when it goes, so the date line that opens a marker text
// can be compared exactly.
struct Clock {
    Clock() { io::set_clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))); }
    ~Clock() { io::set_clock({}); }
};

}  // namespace

TEST(SendList, TheMarkerTextListsEveryEntryByItsLastComponent)
{
    probe::TempFolders folders;
    Clock clock;
    QDir().mkpath(folders.program() + QStringLiteral("/Ikonki"));
    // The empty entry is dropped on adding: 3 entries less the empty one plus Ikonki is 3 again,
    // with the new entry last.
    QStringList list{QStringLiteral("kasa.akt"), QString(), QStringLiteral("program.dll")};
    EXPECT_EQ(aktualizator::add_to_send_list(list, folders.program() + QStringLiteral("/Ikonki")),
              QStringLiteral("04.03.2026 05:06:07\r\nkasa.akt\r\nprogram.dll\r\n>Ikonki\r\n"));
    EXPECT_EQ(list.size(), 3);
    // A backslash ends a component too, so only dane.txt is left of the Windows path.
    EXPECT_EQ(aktualizator::add_to_send_list(list, QStringLiteral("C:\\Pulpit\\dane.txt")),
              QStringLiteral("04.03.2026 05:06:07\r\nkasa.akt\r\nprogram.dll\r\n>Ikonki\r\ndane.txt\r\n"));
    // An entry that is there already is not added; the text is then the date line alone.
    EXPECT_EQ(aktualizator::add_to_send_list(list, QStringLiteral("program.dll")),
              QStringLiteral("04.03.2026 05:06:07\r\n"));
    EXPECT_EQ(list.size(), 4);
    // An empty name adds nothing, yet returns the whole text, unlike a name already listed.
    EXPECT_EQ(aktualizator::add_to_send_list(list, QString()),
              QStringLiteral("04.03.2026 05:06:07\r\nkasa.akt\r\nprogram.dll\r\n>Ikonki\r\ndane.txt\r\n"));
}

TEST(SendList, ExportTakesTheCompiledProgramUnderItsDllName)
{
    probe::TempFolders folders;
    const QString exe = folders.program() + QStringLiteral("/program.exe");
    const QString dll = folders.program() + QStringLiteral("/program.dll");
    const struct {
        const char* what;
        bool exe, dll;
        const char* entry;
        const char* on_disk;
    } cases[] = {
        {"exe alone", true, false, "program.dll", "nowy"},
        {"exe beside an old dll", true, true, "program.dll", "nowy"},
        {"dll alone", false, true, "program.dll", "stary"},
        {"neither", false, false, "program.dll", ""},
    };
    for (const auto& c : cases) {
        // The rows share one folder: the dll left by "dll alone" would otherwise still be there
        // for "neither".
        QFile::remove(exe);
        QFile::remove(dll);
        if (c.exe)
            probe::write_bytes(exe, "nowy");
        if (c.dll)
            probe::write_bytes(dll, "stary");
        aktualizator::Tool t;
        t.export_name = QStringLiteral("kasa");
        t.export_file = QStringLiteral("program.dll");
        aktualizator::przygotowanie_wysylki(t);
        // The program is listed even when neither file exists, so a listed entry is no proof of a
        // file on disk.
        EXPECT_EQ(t.send_file_list, (QStringList{QStringLiteral("kasa.akt"), QString::fromLatin1(c.entry)})) << c.what;
        EXPECT_FALSE(QFileInfo::exists(exe)) << c.what;
        // With both files present the exe's "nowy" replaces the dll's "stary"; a dll alone keeps
        // its bytes.
        EXPECT_EQ(probe::read_bytes(dll), QByteArray(c.on_disk)) << c.what;
    }
}

TEST(SendList, EachTargetHasItsMarkerAndCaption)
{
    aktualizator::Tool t;
    // The target's index is its channel only up to 2; targets 3 and 4 stand for terminal slots 11
    // and 12, whose names end the caption.
    const struct {
        int k, channel;
        const char* extension;
        const char* caption;
    } cases[] = {
        {0, 0, ".akt", "Wyślij\r\nDo Wszystkich"},
        {1, 1, ".bkt", "Wyślij\r\nBeta Test"},
        {2, 2, ".ckt", "Wyślij\r\nTest"},
        {3, 11, ".11kt", "Wyślij\r\ndo aaa"},
        {4, 12, ".12kt", "Wyślij\r\ndo bbb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aktualizator::send_target_channel(c.k), c.channel);
        EXPECT_EQ(aktualizator::marker_extension(c.channel), QString::fromLatin1(c.extension));
        EXPECT_EQ(aktualizator::send_button_caption(c.channel, t.terminal_names), QString::fromUtf8(c.caption));
    }
    // The number goes into the extension even for a channel no target uses. Channels 3 and 4, set
    // by the prompt commands instal and serwer, have no marker.
    EXPECT_EQ(aktualizator::marker_extension(99), QStringLiteral(".99kt"));
    EXPECT_EQ(aktualizator::marker_extension(3), QString());
    EXPECT_EQ(aktualizator::marker_extension(4), QString());
}
