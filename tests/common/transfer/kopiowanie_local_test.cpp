/*
 * Copies folders from one local place to another and checks what arrives, what is skipped and what
 * is logged. A copy takes two calls to kopiowanie that share one TransferState: disk_copy notes
 * the source in it, then disk_paste writes to the target and uses the source up. Every test builds
 * its own LocalCopy, so neither folders nor state carry over between tests. Relative names such as
 * "Potrawy" are resolved under the temporary program folder.
 */
#include "common/io/debug_log.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/transfer_state.h"
#include "common/ui/messages.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using transfer::CopyMode;
using transfer::kopiowanie;

namespace {

struct LocalCopy {
    probe::TempFolders folders;
    transfer::TransferState state;
    QString program(const QString& relative) const { return folders.program() + QLatin1Char('/') + relative; }
    // Takes the names by value because kopiowanie can rewrite the string it is given; the caller's
    // strings stay as they were.
    void copy(QString source, QString target)
    {
        kopiowanie(CopyMode::disk_copy, source, state);
        kopiowanie(CopyMode::disk_paste, target, state);
    }
};

}  // namespace

TEST(FolderCopy, CopiesEveryFolderAndOnlyNewerFiles)
{
    LocalCopy c;
    // Each file holds its own path as content, so a file copied to the wrong place shows up in the
    // comparison.
    const char* files[] = {"Potrawy/schabowy.jpg", "Potrawy/.ukryty/zupa.jpg", "Potrawy/tylko do odczytu/ryba.jpg",
                           "Potrawy/a/b/c.jpg"};
    for (const char* f : files)
        probe::write_bytes(c.program(QString::fromLatin1(f)), f);
    probe::write_bytes(c.program(QStringLiteral("Potrawy/update.inf")), "stempel");
    // The write permission goes only after ryba.jpg is in place, since an ordinary user cannot
    // create a file in a folder without it. The copy must still manage to fill its own version of
    // this folder.
    QFile::setPermissions(c.program(QStringLiteral("Potrawy/tylko do odczytu")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);

    // The target names the final folder itself, so schabowy.jpg lands in Firma/Kasa/Potrawy, with
    // no second Potrawy inside. Backslashes work as separators.
    c.copy(QStringLiteral("Potrawy"), QStringLiteral("Firma\\Kasa\\Potrawy"));
    for (const char* f : files) {
        const QString copied = c.program(QStringLiteral("Firma/Kasa/") + QString::fromLatin1(f));
        EXPECT_EQ(probe::read_bytes(copied), QByteArray(f)) << f;
        // The copy keeps the source's time; the second paste below relies on this to see an
        // unchanged file.
        EXPECT_EQ(QFileInfo(copied).lastModified(), QFileInfo(c.program(QString::fromLatin1(f))).lastModified()) << f;
    }
    EXPECT_FALSE(QFileInfo::exists(c.program(QStringLiteral("Firma/Kasa/Potrawy/update.inf"))));

    // Same times: nothing is copied; a newer source is.
    const QString old_copy = c.program(QStringLiteral("Firma/Kasa/Potrawy/schabowy.jpg"));
    const QDateTime t = QFileInfo(old_copy).lastModified();
    probe::write_bytes(old_copy, "zmieniony");
    // Writing moved the time, so it is put back to t. The copy now differs from its source in
    // content and length (9 bytes against 20) but not in time.
    ASSERT_TRUE(probe::set_modified(old_copy, t));
    probe::write_bytes(c.program(QStringLiteral("Potrawy/a/b/c.jpg")), "nowszy");
    // Sixty seconds is far more than the gap between the writes in the loop above, so this source
    // is clearly newer than its copy.
    ASSERT_TRUE(probe::set_modified(c.program(QStringLiteral("Potrawy/a/b/c.jpg")), t.addSecs(60)));
    QStringList progress;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13i"))
            progress << text;
    });
    c.copy(QStringLiteral("Potrawy"), QStringLiteral("Firma\\Kasa\\Potrawy"));
    // The recorder refers to the local list, so it must be removed before the list goes out of
    // scope.
    ui::set_message_recorder({});
    // One progress line for every file, copied or not, then the window closes.
    EXPECT_EQ(progress, (QStringList{QString::fromUtf8("Kopiowanie plików  1 / 4"),
                                     QString::fromUtf8("Kopiowanie plików  2 / 4"),
                                     QString::fromUtf8("Kopiowanie plików  3 / 4"),
                                     QString::fromUtf8("Kopiowanie plików  4 / 4"), QStringLiteral("end")}));
    EXPECT_EQ(probe::read_bytes(old_copy), QByteArray("zmieniony"));
    EXPECT_EQ(probe::read_bytes(c.program(QStringLiteral("Firma/Kasa/Potrawy/a/b/c.jpg"))), QByteArray("nowszy"));
    EXPECT_EQ(c.state.copy_source_kind, 0);
}

TEST(FolderCopy, NothingToCopyLeavesTheDestinationAlone)
{
    LocalCopy c;
    probe::write_bytes(c.program(QStringLiteral("Tylko/update.inf")), "stempel");
    struct Case {
        const char* source;
        // What disk_copy leaves in the caller's string. "Tylko" exists and keeps its name, though
        // its one file, update.inf, is never copied.
        const char* source_after;
    } cases[] = {{"Brak", ""}, {"Tylko", "Tylko"}, {"", ""}};
    for (const Case& k : cases) {
        QString source = QString::fromLatin1(k.source);
        // Called directly, as LocalCopy::copy would hide the change to source.
        kopiowanie(CopyMode::disk_copy, source, c.state);
        EXPECT_EQ(source, QString::fromLatin1(k.source_after)) << k.source;
        QString target = QStringLiteral("Cel");
        kopiowanie(CopyMode::disk_paste, target, c.state);
        EXPECT_FALSE(QFileInfo::exists(c.program(QStringLiteral("Cel")))) << k.source;
    }
    // A paste after a paste does nothing.
    probe::write_bytes(c.program(QStringLiteral("Zrodlo/a.txt")), "a");
    c.copy(QStringLiteral("Zrodlo"), QStringLiteral("Cel1"));
    QString again = QStringLiteral("Cel2");
    kopiowanie(CopyMode::disk_paste, again, c.state);
    // Shows that the first paste worked; otherwise a missing Cel2 would prove nothing.
    EXPECT_TRUE(QFileInfo::exists(c.program(QStringLiteral("Cel1/a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(c.program(QStringLiteral("Cel2"))));
    // A value outside the modes forgets the source.
    QString source = QStringLiteral("Zrodlo");
    // The paste into Cel1 used up the source, so a new one is needed before the odd mode can clear
    // it.
    kopiowanie(CopyMode::disk_copy, source, c.state);
    QString unused;
    kopiowanie(static_cast<CopyMode>(-1), unused, c.state);
    kopiowanie(CopyMode::disk_paste, again, c.state);
    EXPECT_FALSE(QFileInfo::exists(c.program(QStringLiteral("Cel2"))));
}

TEST(FolderCopy, OnlyRegularFilesAreRead)
{
    LocalCopy c;
    probe::write_bytes(c.program(QStringLiteral("Zrodlo/a.txt")), "a");
    // A named pipe has no writer: reading it would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(c.program(QStringLiteral("Zrodlo/rura"))).constData(), 0600), 0);
    // In name order this file comes after the pipe, so its arrival shows that the copy went on
    // past it.
    probe::write_bytes(c.program(QStringLiteral("Zrodlo/z.txt")), "z");
    c.copy(QStringLiteral("Zrodlo"), QStringLiteral("Cel"));
    EXPECT_EQ(probe::read_bytes(c.program(QStringLiteral("Cel/a.txt"))), QByteArray("a"));
    EXPECT_EQ(probe::read_bytes(c.program(QStringLiteral("Cel/z.txt"))), QByteArray("z"));
    EXPECT_FALSE(QFileInfo::exists(c.program(QStringLiteral("Cel/rura"))));
}

TEST(FolderCopy, AFileThatCannotBeWrittenIsLoggedAndTheRestCopied)
{
    LocalCopy c;
    probe::write_bytes(c.program(QStringLiteral("Zrodlo/a.txt")), "a");
    probe::write_bytes(c.program(QStringLiteral("Zrodlo/b.txt")), "b");
    // The destination's "a.txt" is a folder older than the source file.
    QDir().mkpath(c.program(QStringLiteral("Cel/a.txt")));
    // The folder was made after the source file was written, so without the extra day the source
    // would count as older and be skipped, with no error to log.
    ASSERT_TRUE(probe::set_modified(c.program(QStringLiteral("Zrodlo/a.txt")),
                                    QFileInfo(c.program(QStringLiteral("Cel/a.txt"))).lastModified().addDays(1)));
    c.copy(QStringLiteral("Zrodlo"), QStringLiteral("Cel"));
    EXPECT_EQ(probe::read_bytes(c.program(QStringLiteral("Cel/b.txt"))), QByteArray("b"));
    const QByteArray log = probe::read_bytes(io::debug_log_path());
    EXPECT_TRUE(log.contains("------------------\r\nerror copy w kopiowanie() aktualizacja plikow  2898\r\n")) << log.constData();
}
