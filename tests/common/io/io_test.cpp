#include "common/io/clock.h"
#include "common/io/clock_timer.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/table.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using probe::read_bytes;
using probe::write_bytes;

TEST(PathResolver, FindsExistingPartsWithoutRegardToCase)
{
    probe::TempFolders t;
    QDir(t.program()).mkpath(QStringLiteral("Firma/Kasa/Raporty"));
    write_bytes(t.program() + QStringLiteral("/Firma/Kasa/produkty.baz"), "x");
    const QString p = t.program();
    const struct { const char* in; QString out; } cases[] = {
        {"Firma\\Kasa\\produkty.baz", p + "/Firma/Kasa/produkty.baz"},
        {"FIRMA\\kasa\\PRODUKTY.BAZ", p + "/Firma/Kasa/produkty.baz"},
        {"firma/KASA/raporty", p + "/Firma/Kasa/Raporty"},
        {"firma\\kasa\\Nowe\\x.txt", p + "/Firma/Kasa/Nowe/x.txt"},
        {"Firma\\\\Kasa\\", p + "/Firma/Kasa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::resolve_path(QString::fromUtf8(c.in)), c.out) << c.in;
    const QString absolute = p + QStringLiteral("\\FIRMA\\KASA");
    EXPECT_EQ(io::resolve_path(absolute), p + QStringLiteral("/Firma/Kasa"));
}

// The one rule for a name from outside that must stay in its folder: the release
// tool's marker names, the update helper's argument, the price program's
// announced files and the till's firm and till folders.
TEST(PlainFileNames, OnlyOneNameInTheFolderIsTaken)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"program.dll", true}, {"Zestaw 1.jpg", true}, {"a..b", true}, {"produkty.baz", true},
        {"Bar Mleczny", true}, {"Jan i S-ka Sp. z o.o.", true}, {"Żurek.jpg", true}, {".ukryty", true},
        // Empty, or dots and blanks that are (or Windows trims to) the folder or the one above.
        {"", false}, {" ", false}, {".", false}, {"..", false}, {"...", false}, {". .", false}, {".. ", false},
        {"../x", false}, {"x/y", false}, {"x\\y", false}, {"/etc/x", false}, {"..\\..\\init.inf", false},
        // A drive, the other marks Windows refuses, and control characters.
        {"C:x", false}, {"a:b", false}, {"a<b", false}, {"a>b", false}, {"a\"b", false}, {"a|b", false},
        {"a?b", false}, {"a*b", false}, {"a\tb", false}, {"a\nb", false}, {"a\x7f" "b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::plain_file_name(QString::fromUtf8(c.name)), c.plain) << c.name;
}

TEST(Folders, DesktopComesFromTheEnvironmentAndIsMade)
{
    probe::TempFolders t;
    const QString d = t.desktop() + QStringLiteral("/sub");
    qputenv("KASA_DESKTOP", d.toLocal8Bit());
    EXPECT_EQ(io::desktop_folder(), d);
    EXPECT_TRUE(QDir(d).exists());
    qputenv("KASA_DESKTOP", t.desktop().toLocal8Bit());
}

TEST(Files, RewriteIsWholeAndAppendAddsRecords)
{
    probe::TempFolders t;
    const QString f = t.program() + QStringLiteral("/ustawienia.dat");
    EXPECT_TRUE(io::write_file(f, "old"));
    EXPECT_TRUE(io::write_file(f, "new content"));
    EXPECT_EQ(read_bytes(f), QByteArray("new content"));
    EXPECT_FALSE(io::write_file(t.program() + QStringLiteral("/missing/dir/x"), "x"));
    EXPECT_EQ(QDir(t.program()).entryList(QDir::Files), QStringList{QStringLiteral("ustawienia.dat")});

    const QString j = t.program() + QStringLiteral("/day.par");
    EXPECT_TRUE(io::append_record(j, "a\r\n"));
    EXPECT_TRUE(io::append_record(j, "b\r\n"));
    EXPECT_EQ(read_bytes(j), QByteArray("a\r\nb\r\n"));
    bool ok = true;
    EXPECT_TRUE(io::read_file(t.program() + QStringLiteral("/none"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(Files, ARecordThatCannotBeWrittenWholeIsTakenBack)
{
    probe::TempFolders t;
    const QString j = t.program() + QStringLiteral("/day.par");
    write_bytes(j, "~002=10:00:00\r\n");
    // The file may grow by four bytes only: the record goes out in part.
    bool written = true;
    {
        const probe::FileSizeLimit limit(15 + 4);
        ASSERT_TRUE(limit.held());
        written = io::append_record(j, "~003=10:05:00\r\n*end=\r\n");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(read_bytes(j), QByteArray("~002=10:00:00\r\n"));
    EXPECT_TRUE(io::append_record(j, "~003=10:05:00\r\n"));
    EXPECT_EQ(read_bytes(j), QByteArray("~002=10:00:00\r\n~003=10:05:00\r\n"));
}

// A full disk (a file-size limit here) cuts the new file: the save fails and the
// old file stays, with no temporary file left beside it.
TEST(Files, ASaveCutShortByAFullDiskFailsAndKeepsTheOldFile)
{
    probe::TempFolders t;
    const QString f = t.program() + QStringLiteral("/stan.roz");
    const QByteArray old = "~stary plik#\r\n";
    for (const probe::CutSave& c : probe::cut_saves) {
        write_bytes(f, old);
        QByteArray bytes(c.size, 'x');
        bytes[c.size - 1] = 'e';
        bool written = !c.saved;
        {
            const probe::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.held());
            written = io::write_file(f, bytes);
        }
        EXPECT_EQ(written, c.saved) << c.size << " " << c.limit;
        EXPECT_EQ(read_bytes(f), c.saved ? bytes : old) << c.size << " " << c.limit;
        EXPECT_EQ(QDir(t.program()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stan.roz")})
            << c.size << " " << c.limit;
    }
}

TEST(DebugLog, EachRunStartsTheFileAfresh)
{
    probe::TempFolders t;
    const QString log = t.desktop() + QStringLiteral("/debug.txt");
    write_bytes(log, "previous run\r\n");
    // A run of its own, whatever the tests before this one logged.
    io::reset_debug_log();
    io::debug_log(QString::fromUtf8("pierwsza linia zł"));
    io::debug_log_error(QStringLiteral("copy"), QStringLiteral("kopiowanie_pliku"), 2291, {QStringLiteral("a.txt")});
    EXPECT_EQ(read_bytes(log), QByteArray("pierwsza linia z\xb3\r\n------------------\r\n"
                                          "error copy w kopiowanie_pliku   2291\r\na.txt\r\n------------------\r\n"));
    // A run that logs nothing leaves the file as it was.
    io::reset_debug_log();
    EXPECT_EQ(read_bytes(log).left(5), QByteArray("pierw"));
    io::debug_log(QStringLiteral("second run"));
    EXPECT_EQ(read_bytes(log), QByteArray("second run\r\n"));
}

TEST(Clock, TestsSetTheClockAndWaitsRunAtZero)
{
    io::set_clock(QDateTime(QDate(2026, 3, 1), QTime(12, 30)));
    EXPECT_EQ(io::today(), QDate(2026, 3, 1));
    io::advance_clock(3600 * 1000);
    EXPECT_EQ(io::time_now(), QTime(13, 30));
    // At zero a wait returns before it would deliver anything that is due.
    EXPECT_EQ(io::wait_scale(), 0.0);
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    io::wait_ms(1099);
    EXPECT_FALSE(delivered);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
    io::set_clock({});
    EXPECT_GE(io::today().year(), 2024);
}

// On a set clock the timers tick as the clock moves on: each at the moments its
// interval falls due, in their order, with the clock standing there; a timer
// started or stopped by another's tick counts from that moment.
TEST(Clock, TimersTickAsTheSetClockMovesOn)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(12, 0));
    io::set_clock(start);
    io::ClockTimer fast, slow, late;
    fast.setInterval(500);
    slow.setInterval(1200);
    late.setInterval(300);
    QStringList ticks;
    auto note = [&](const char* name) { ticks << QLatin1String(name) + QString::number(start.msecsTo(io::now())); };
    QObject::connect(&fast, &io::ClockTimer::timeout, [&] { note("f"); });
    QObject::connect(&late, &io::ClockTimer::timeout, [&] { note("l"); });
    QObject::connect(&slow, &io::ClockTimer::timeout, [&] {
        note("s");
        fast.stop();
        late.start();
    });
    fast.start();
    slow.start();
    EXPECT_EQ(fast.remainingTime(), 500);
    io::advance_clock(499);
    EXPECT_TRUE(ticks.isEmpty());
    io::advance_clock(1300);
    EXPECT_EQ(ticks.join(QLatin1Char(' ')), QStringLiteral("f500 f1000 s1200 l1500"));
    EXPECT_EQ(io::now(), start.addMSecs(1799));
    EXPECT_FALSE(fast.isActive());
    EXPECT_EQ(fast.remainingTime(), -1);
    EXPECT_EQ(late.remainingTime(), 1);

    // Back on the system clock a timer waits for real time again.
    io::set_clock({});
    EXPECT_TRUE(late.isActive());
    EXPECT_GT(late.remainingTime(), 250);
}

TEST(Tables, GrowOnWriteAndReadFillValues)
{
    io::Table<QString> t(9999999, QStringLiteral("-"));
    EXPECT_EQ(t(5000000), QStringLiteral("-"));
    EXPECT_EQ(t.stored(), 0u);
    t[3] = QStringLiteral("x");
    EXPECT_EQ(t(3), QStringLiteral("x"));
    EXPECT_EQ(t(2), QStringLiteral("-"));
    EXPECT_EQ(t.stored(), 4u);
    // Outside the bounds: nothing stored, nothing read back.
    t[10000000] = QStringLiteral("bad");
    t[-1] = QStringLiteral("bad");
    EXPECT_EQ(t(10000000), QStringLiteral("-"));
    EXPECT_EQ(t.stored(), 4u);

    io::Table2<int> m(99, 99, 7);
    m.at(5, 6) = 1;
    EXPECT_EQ(m(5, 6), 1);
    EXPECT_EQ(m(6, 5), 7);
    EXPECT_FALSE(m.in_range(100, 0));

    io::Table3<QString> c(6, 20, 2);
    c.fill_all(QStringLiteral("0"));
    EXPECT_EQ(c(6, 20, 2), QStringLiteral("0"));
    c.at(1, 2, 1) = QStringLiteral("5");
    EXPECT_EQ(c(1, 2, 1), QStringLiteral("5"));
    EXPECT_EQ(c(1, 2, 0), QStringLiteral("0"));
}
