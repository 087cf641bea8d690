// A server file that several senders rewrite, changed under its lock folder on a
// real FTP server: made, changed or left alone; a lock left over from a sender
// that stopped is broken; one held by a live sender is waited for, and never
// taken away; a change that does not read back is made again, and reported.
#include "common/transfer/shared_file.h"

#include "common/transfer/ftp_client.h"
#include "common/transfer/transfer_steps.h"
#include "tests/common/transfer/live_ftp.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <thread>
#include <utime.h>

using transfer::SharedFileResult;

namespace {

class SharedFile : public LiveFtp {
protected:
    QString local;

    void SetUp() override
    {
        LiveFtp::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QDir().mkpath(server.path(QStringLiteral("Firma/Nowe")));
        local = program(QStringLiteral("raport.txt"));
        ftp.open();
        ftp.enter(QStringLiteral("Firma/Nowe"));
        ASSERT_EQ(ftp.error_count(), 0);
    }
    void TearDown() override { ftp.close(); }

    QString on_server(const char* name) const { return server.path(QStringLiteral("Firma/Nowe/") + name); }
    // Everything in the folder but the file itself: no lock, no temporary file.
    QStringList leftovers() const
    {
        QStringList names = QDir(server.path(QStringLiteral("Firma/Nowe")))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QStringLiteral("raport.txt"));
        return names;
    }
    // Appends a line to what the server holds, with the local copy raport.txt.
    SharedFileResult append(const QByteArray& line)
    {
        return transfer::change_shared_file(
            ftp, QStringLiteral("raport.txt"), local,
            [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
                return current.value_or(QByteArray()) + line;
            },
            [](const QByteArray& back, const QByteArray& written) { return back.startsWith(written); });
    }
    // Dates a server folder minutes back from now.
    void age(const QString& path, int minutes) const
    {
        const time_t t = time_t(QDateTime::currentSecsSinceEpoch() - 60 * minutes);
        const utimbuf times{t, t};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
};

TEST_F(SharedFile, LockFoldersAreMadeOnceAndRemoved)
{
    transfer::FtpClient& c = transfer::client(ftp);
    const struct {
        const char* step;
        bool done;
    } steps[] = {
        {"mkd_new", true},
        {"mkd_new", false},  // made already: refused
        {"rmd", true},
        {"rmd", false},  // gone
        {"mkd_new", true},
    };
    for (const auto& s : steps) {
        const QString lock = QStringLiteral("raport.lock");
        const int r = QByteArray(s.step) == "rmd" ? c.rmd(lock) : c.mkd_new(lock);
        EXPECT_EQ(r == 0, s.done) << s.step;
    }
    EXPECT_TRUE(QFileInfo(on_server("raport.lock")).isDir());
    EXPECT_EQ(c.pwd(), QStringLiteral("/Firma/Nowe"));
    EXPECT_EQ(transfer::lock_folder_name(QStringLiteral("521-000-00-00.knt")), QStringLiteral("521-000-00-00.lock"));
    EXPECT_EQ(transfer::lock_folder_name(QStringLiteral("raport")), QStringLiteral("raport.lock"));
}

// Made, changed, or refused by the change; each time the lock and the temporary
// file are gone, and the local copy holds what the server holds. A local copy
// that cannot be written sends nothing.
TEST_F(SharedFile, ChangesMadeUnderTheLock)
{
    const struct {
        const char* name;
        std::optional<QByteArray> before;
        bool refuse;
        SharedFileResult result;
        std::optional<QByteArray> after;
    } cases[] = {
        {"no file: made", std::nullopt, false, SharedFileResult::replaced, QByteArray("Gora\r\n")},
        {"a file: changed", QByteArray("Dol\r\n"), false, SharedFileResult::replaced, QByteArray("Dol\r\nGora\r\n")},
        {"refused: left", QByteArray("Dol\r\n"), true, SharedFileResult::unchanged, QByteArray("Dol\r\n")},
        {"refused, no file: none made", std::nullopt, true, SharedFileResult::unchanged, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(on_server("raport.txt"));
        QFile::remove(local);
        if (c.before)
            probe::write_bytes(on_server("raport.txt"), *c.before);
        std::optional<QByteArray> seen;
        const SharedFileResult r = transfer::change_shared_file(
            ftp, QStringLiteral("raport.txt"), local,
            [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
                seen = current;
                if (c.refuse)
                    return std::nullopt;
                return current.value_or(QByteArray()) + "Gora\r\n";
            },
            [](const QByteArray& back, const QByteArray& written) { return back == written; });
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(seen, c.before);
        EXPECT_EQ(QFileInfo::exists(on_server("raport.txt")), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), *c.after);
            EXPECT_EQ(probe::read_bytes(local), *c.after);
        }
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(ftp.error_count(), 0);
    }
    // A local copy that cannot be written sends nothing.
    QFile::remove(on_server("raport.txt"));
    EXPECT_EQ(transfer::change_shared_file(
                  ftp, QStringLiteral("raport.txt"), program(QStringLiteral("brak/raport.txt")),
                  [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return QByteArray("Gora"); },
                  [](const QByteArray&, const QByteArray&) { return true; }),
              SharedFileResult::unsaved);
    EXPECT_FALSE(QFileInfo::exists(on_server("raport.txt")));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(ftp.error_count(), 0);
}

// A lock dated minutes before the server's clock was left by a sender that
// stopped half way: it is broken, once. A younger one is not.
TEST_F(SharedFile, AStaleLockIsBroken)
{
    probe::write_bytes(on_server("raport.txt"), "Dol\r\n");
    QDir().mkpath(on_server("raport.lock"));
    age(on_server("raport.lock"), 10);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(append("Gora\r\n"), SharedFileResult::replaced);
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\n"));
    EXPECT_EQ(leftovers(), QStringList());
    // The stale lock removed, then its own.
    EXPECT_EQ(server.log_until("raport.lock 250", 2).count("raport.lock 250"), 2);
    EXPECT_TRUE(log_text().contains(QStringLiteral("raport.lock"))) << log_text().toStdString();

    // Three minutes old: a sender may still be at work. Every try is refused
    // until the wait is over, and the lock is not this sender's to take away.
    state.lock_wait_ms = 300;
    QDir().mkpath(on_server("raport.lock"));
    age(on_server("raport.lock"), 3);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(append("Srodek\r\n"), SharedFileResult::busy);
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\n"));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("raport.lock")});
    EXPECT_EQ(ftp.error_count(), 0);
}

// While another sender holds the lock this one tries again; once it is released
// the change goes on the file the other one left.
TEST_F(SharedFile, AHeldLockIsWaitedFor)
{
    QDir().mkpath(on_server("raport.lock"));
    SharedFileResult r = SharedFileResult::failed;
    std::thread sender([&] { r = append("Gora\r\n"); });
    // The sender has been refused twice: the other one writes and goes.
    server.log_until("raport.lock 550", 2);
    probe::write_bytes(on_server("raport.txt"), "Dol\r\n");
    QDir().rmdir(on_server("raport.lock"));
    sender.join();
    EXPECT_EQ(r, SharedFileResult::replaced);
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\n"));
    EXPECT_GE(server.log_until("raport.lock 550").count("raport.lock 550"), 2);
    EXPECT_EQ(leftovers(), QStringList());
}

// A file read back without the change (another sender wrote over it) gets the
// change again, made on the file read back; one that never holds it is
// reported, and the local copy keeps what was written.
TEST_F(SharedFile, AChangeThatDoesNotReadBackIsMadeAgain)
{
    probe::write_bytes(on_server("raport.txt"), "Dol\r\n");
    QList<std::optional<QByteArray>> seen;
    const auto change = [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
        seen << current;
        return current.value_or(QByteArray()) + "Gora\r\n";
    };
    int checks = 0;
    const auto second_holds = [&](const QByteArray& back, const QByteArray& written) {
        return ++checks > 1 && back == written;
    };
    EXPECT_EQ(transfer::change_shared_file(ftp, QStringLiteral("raport.txt"), local, change, second_holds),
              SharedFileResult::replaced);
    EXPECT_EQ(seen, (QList<std::optional<QByteArray>>{QByteArray("Dol\r\n"), QByteArray("Dol\r\nGora\r\n")}));
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\nGora\r\n"));

    const auto never = [](const QByteArray&, const QByteArray&) { return false; };
    seen.clear();
    EXPECT_EQ(transfer::change_shared_file(ftp, QStringLiteral("raport.txt"), local, change, never),
              SharedFileResult::unchecked);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(probe::read_bytes(local), QByteArray("Dol\r\n") + QByteArray("Gora\r\n").repeated(5));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(ftp.error_count(), 0);
}

}  // namespace
