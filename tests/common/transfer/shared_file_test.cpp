// A server file that several tills rewrite, changed under its lock folder on a
// real FTP server: made, changed or left alone; a lock left by a till that
// stopped is taken over, at once when it is this till's own; one held by a live
// till is waited for, and never taken away; a holder whose lock was taken over
// writes nothing; wrong kinds on the server are told apart from failures; a change
// that does not read back is made again, and reported.
#include "common/transfer/shared_file.h"

#include "common/io/notices.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/transfer_steps.h"
#include "tests/common/transfer/live_ftp.h"

#include <QDir>
#include <QFileInfo>
#include <thread>

using transfer::SharedFileResult;

namespace {

// What a change shows in the status window: each text, and "" where it closes.
struct StatusLog final : io::Notices {
    QStringList shown;
    void message(const QString&) override {}
    void status(const QString& text) override { shown << text; }
    void close_status() override { shown << QString(); }
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

class SharedFile : public LiveFtp {
protected:
    QString local;
    StatusLog status;

    void SetUp() override
    {
        LiveFtp::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QDir().mkpath(server.path(QStringLiteral("Firma/Nowe")));
        local = program(QStringLiteral("raport.txt"));
        io::set_notices(&status);
        ftp.open();
        ftp.enter(QStringLiteral("Firma/Nowe"));
        ASSERT_EQ(ftp.error_count(), 0);
    }
    void TearDown() override
    {
        ftp.close();
        io::set_notices(&ui::window_notices());
    }

    QString on_server(const QString& name) const { return server.path(QStringLiteral("Firma/Nowe/") + name); }
    QString on_server(const char* name) const { return on_server(QString::fromUtf8(name)); }
    // Empties the folder and puts raport.txt back with what it held.
    void fresh_folder(const QByteArray& report) const
    {
        QDir(on_server("")).removeRecursively();
        QDir().mkpath(on_server(""));
        probe::write_bytes(on_server("raport.txt"), report);
    }
    // Everything in the folder but the file itself: no lock, no spare, no temporary file.
    QStringList leftovers() const
    {
        QStringList names =
            QDir(on_server("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QStringLiteral("raport.txt"));
        return names;
    }
    // Appends a line to what the server holds, for a till of the given name, with
    // the local copy raport.txt; `seen` gets what each change was made on.
    SharedFileResult append(const QByteArray& line, const QString& till = QStringLiteral("Kasa1"),
                            QList<std::optional<QByteArray>>* seen = nullptr,
                            const std::function<void()>& meanwhile = {})
    {
        return transfer::change_shared_file(
            ftp, QStringLiteral("raport.txt"), till, local,
            [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
                if (seen)
                    *seen << current;
                if (meanwhile)
                    meanwhile();
                return current.value_or(QByteArray()) + line;
            },
            [](const QByteArray& back, const QByteArray& written) { return back.startsWith(written); });
    }
};

// What the lock takes from the server, step by step on pyftpdlib as the tests run
// it: a folder of a new name is made once; a folder renamed over a folder that
// holds something, or over a file, is refused, over an empty one it replaces it; a
// file moves out of a folder over the file; a holder's folder is renamed once; a
// folder that holds something is not removed; nothing is uploaded into a folder
// renamed away. Every refusal is the server's answer, and keeps the connection.
TEST_F(SharedFile, TheServerDoesWhatTheLockReliesOn)
{
    QDir().mkpath(on_server("pelna/Kasa2_1"));
    QDir().mkpath(on_server("pusta"));
    probe::write_bytes(on_server("zapas/Kasa1_2/raport.txt.tmp"), "nowy");
    probe::write_bytes(on_server("plik"), "x");
    probe::write_bytes(on_server("raport.txt"), "stary");
    probe::write_bytes(local, "z");
    transfer::FtpClient& c = transfer::client(ftp);
    const struct {
        const char* step;
        const char* from;
        const char* to;
        bool done;
    } steps[] = {
        {"mkd_new", "raport.lock", "", true},
        {"mkd_new", "raport.lock", "", false},  // made already
        {"rmd", "raport.lock", "", true},
        {"rmd", "raport.lock", "", false},  // gone
        {"rename", "zapas", "pelna", false},  // holds something
        {"rename", "zapas", "plik", false},   // a file
        {"rmd", "pelna", "", false},          // holds something
        {"rename", "zapas", "pusta", true},   // empty: replaced
        {"rename", "pusta/Kasa1_2/raport.txt.tmp", "raport.txt", true},
        {"rename", "pelna/Kasa2_1", "pelna/Kasa1_3", true},
        {"rename", "pelna/Kasa2_1", "pelna/Kasa1_4", false},  // renamed already
        {"send", "", "pelna/Kasa2_1/raport.txt.tmp", false},
    };
    for (const auto& s : steps) {
        const QString from = QString::fromLatin1(s.from);
        const QString to = QString::fromLatin1(s.to);
        const QByteArray step(s.step);
        const int r = step == "mkd_new" ? c.mkd_new(from)
                      : step == "rmd"   ? c.rmd(from)
                      : step == "send"  ? c.send_file(local, to)
                                        : c.rename(from, to);
        EXPECT_EQ(r == 0, s.done) << s.step << " " << s.from << " " << s.to;
        if (!s.done && step != "send")
            EXPECT_TRUE(transfer::FtpClient::refused(r)) << s.step << " " << s.from;
    }
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("nowy"));
    EXPECT_TRUE(QFileInfo(on_server("pusta/Kasa1_2")).isDir());
    EXPECT_EQ(QDir(on_server("pelna")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Kasa1_3")});
    EXPECT_EQ(c.pwd(), QStringLiteral("/Firma/Nowe"));
    EXPECT_EQ(ftp.error_count(), 0);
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
            ftp, QStringLiteral("raport.txt"), QStringLiteral("Kasa1"), local,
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
                  ftp, QStringLiteral("raport.txt"), QStringLiteral("Kasa1"), program(QStringLiteral("brak/raport.txt")),
                  [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return QByteArray("Gora"); },
                  [](const QByteArray&, const QByteArray&) { return true; }),
              SharedFileResult::unsaved);
    EXPECT_FALSE(QFileInfo::exists(on_server("raport.txt")));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(ftp.error_count(), 0);
}

// A folder where the file should be, and a file (or a folder holding no till's
// lock) where the lock should be: each its own result and words, not a failed
// connection; nothing is written, and what stands there stays.
TEST_F(SharedFile, WrongKindsAreToldApart)
{
    const struct {
        const char* name;
        const char* folder;  // made below the firm's folder
        const char* file;    // written there
        SharedFileResult result;
        const char* text;
    } cases[] = {
        {"a folder for the file", "raport.txt/stare", nullptr, SharedFileResult::not_a_file,
         "Na serwerze raport.txt nie jest plikiem."},
        {"a file for the lock", nullptr, "raport.lock", SharedFileResult::not_a_lock,
         "Na serwerze raport.lock nie jest blokadą kasy."},
        {"a lock holding a file", nullptr, "raport.lock/notatka.txt", SharedFileResult::not_a_lock,
         "Na serwerze raport.lock nie jest blokadą kasy."},
        {"a lock holding two holders", "raport.lock/Kasa2_1", "raport.lock/Kasa3_2/x", SharedFileResult::not_a_lock,
         "Na serwerze raport.lock nie jest blokadą kasy."},
    };
    state.lock_wait_ms = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(on_server("")).removeRecursively();
        QDir().mkpath(on_server(""));
        if (c.folder)
            QDir().mkpath(on_server(c.folder));
        if (c.file)
            probe::write_bytes(on_server(c.file), "x");
        if (c.result != SharedFileResult::not_a_file)
            probe::write_bytes(on_server("raport.txt"), "Dol\r\n");
        const QStringList before = leftovers();
        EXPECT_EQ(append("Gora\r\n"), c.result);
        EXPECT_EQ(ftp.error_count(), 0);
        EXPECT_EQ(leftovers(), before);
        if (c.result != SharedFileResult::not_a_file)
            EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\n"));
        else
            EXPECT_TRUE(QFileInfo(on_server("raport.txt/stare")).isDir());
        EXPECT_EQ(transfer::wrong_kind_text(c.result, QStringLiteral("raport.txt")), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(transfer::wrong_kind_text(SharedFileResult::busy, QStringLiteral("raport.txt")), QString());
}

// A lock whose holder is gone is taken over: an empty one (nobody's) and this
// till's own (left before a restart) at once, another till's when its listing
// dates it surely older than the stale age or once it has been watched for as
// long. A fresh lock of another till is held: waited for through the wait, and
// left in place. While another till's lock is waited for the status window says
// so, and it closes when the wait is over; a lock taken at once shows nothing.
TEST_F(SharedFile, LeftLocksAreTakenOverAndHeldOnesWaitedFor)
{
    const struct {
        const char* name;
        const char* till;
        const char* holder;  // empty: an empty lock
        int minutes_old;
        qint64 stale_ms;
        bool left_file;  // the holder stopped with its upload in the holder's folder
        SharedFileResult result;
        bool waited;  // the lock was waited for
    } cases[] = {
        {"an empty lock", "Kasa1", "", 0, 60000, false, SharedFileResult::replaced, false},
        {"another till's, listed 10 minutes old", "Kasa1", "Kasa2_5", 10, 60000, true, SharedFileResult::replaced,
         false},
        {"another till's, watched for the stale age", "Kasa1", "Kasa2_5", 0, 200, false, SharedFileResult::replaced,
         true},
        {"this till's own", "Kasa1", "Kasa1_5", 0, 60000, true, SharedFileResult::replaced, false},
        {"this till's own, its name encoded", "Sala łąka 2", "Sala%20%C5%82%C4%85ka%202_5", 0, 60000, false,
         SharedFileResult::replaced, false},
        {"another till's, fresh", "Kasa1", "Kasa2_5", 0, 60000, false, SharedFileResult::busy, true},
        {"another till's whose name begins with this one's", "Kasa1", "Kasa1_b_5", 0, 60000, false,
         SharedFileResult::busy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_folder("Dol\r\n");
        const QString holder = QString::fromUtf8(c.holder);
        ASSERT_TRUE(server.leave_lock(QStringLiteral("Firma/Nowe/raport.lock"), holder, c.minutes_old));
        if (c.left_file)
            probe::write_bytes(on_server("raport.lock/" + holder + "/raport.txt.1.tmp"), "polowa");
        if (c.minutes_old > 0)
            ASSERT_TRUE(server.leave_lock(QStringLiteral("Firma/Nowe/raport.lock"), holder, c.minutes_old));
        state.lock_stale_ms = c.stale_ms;
        // A second's wait: a lock of 60 s stale age that goes went at once.
        state.lock_wait_ms = qMin<qint64>(c.stale_ms * 10, 1000);
        status.shown.clear();
        EXPECT_EQ(append("Gora\r\n", QString::fromUtf8(c.till)), c.result);
        EXPECT_EQ(ftp.error_count(), 0);
        EXPECT_EQ(status.shown.join(QLatin1Char('|')).toStdString(),
                  c.waited ? "Serwer zajęty przez inną kasę. Proszę czekać...|" : "");
        if (c.result == SharedFileResult::replaced) {
            EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\n"));
            EXPECT_EQ(leftovers(), QStringList());
        } else {
            EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\n"));
            EXPECT_EQ(leftovers(), QStringList{QStringLiteral("raport.lock")});
            EXPECT_TRUE(QFileInfo(on_server("raport.lock/" + holder)).isDir());
        }
    }
}

// While another till holds the lock this one tries again; once it is released
// the change goes on the file the other one left.
TEST_F(SharedFile, AHeldLockIsWaitedFor)
{
    ASSERT_TRUE(server.leave_lock(QStringLiteral("Firma/Nowe/raport.lock"), QStringLiteral("Kasa2_5")));
    SharedFileResult r = SharedFileResult::failed;
    std::thread sender([&] { r = append("Gora\r\n"); });
    // The sender has been refused twice: the other one writes and goes.
    server.log_until("raport.lock 550", 2);
    probe::write_bytes(on_server("raport.txt"), "Dol\r\n");
    QDir(on_server("raport.lock")).removeRecursively();
    sender.join();
    EXPECT_EQ(r, SharedFileResult::replaced);
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\n"));
    EXPECT_GE(server.log_until("raport.lock 550").count("raport.lock 550"), 2);
    EXPECT_EQ(leftovers(), QStringList());
}

// A holder whose lock another till took over while it was changing the file (it
// took longer than the stale age) writes nothing over the other till's file: its
// upload's folder is gone. While the other till holds the lock that is all; once it
// has gone, the change is made again on the file it left.
TEST_F(SharedFile, AHolderWhoseLockWasTakenOverWritesNothing)
{
    const struct {
        const char* name;
        bool other_done;
        qint64 wait_ms;
        SharedFileResult result;
        QByteArray after;
        qsizetype changes;
    } cases[] = {
        {"the other till still holds it", false, 300, SharedFileResult::busy, "Inna\r\n", 1},
        {"the other till is done", true, 30000, SharedFileResult::replaced, "Inna\r\nGora\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.lock_wait_ms = c.wait_ms;
        fresh_folder("Dol\r\n");
        QList<std::optional<QByteArray>> seen;
        const auto other_till_takes_over = [&] {
            if (seen.size() > 1)
                return;
            const QString lock = on_server("raport.lock");
            const QStringList holders = QDir(lock).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(holders.size(), 1);
            ASSERT_TRUE(QDir(lock).rename(holders[0], QStringLiteral("Kasa2_5")));
            probe::write_bytes(on_server("raport.txt"), "Inna\r\n");
            if (c.other_done)
                QDir(lock).removeRecursively();
        };
        EXPECT_EQ(append("Gora\r\n", QStringLiteral("Kasa1"), &seen, other_till_takes_over), c.result);
        EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), c.after);
        EXPECT_EQ(seen.size(), c.changes);
        // A change that never ran fails here, not on an empty list.
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.first(), std::optional<QByteArray>("Dol\r\n"));
        EXPECT_EQ(ftp.error_count(), 0);
        EXPECT_EQ(leftovers(), c.other_done ? QStringList() : QStringList{QStringLiteral("raport.lock")});
        if (!c.other_done)
            EXPECT_TRUE(QDir(on_server("raport.lock/Kasa2_5")).isEmpty());
    }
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
    const QString till = QStringLiteral("Kasa1");
    EXPECT_EQ(transfer::change_shared_file(ftp, QStringLiteral("raport.txt"), till, local, change, second_holds),
              SharedFileResult::replaced);
    EXPECT_EQ(seen, (QList<std::optional<QByteArray>>{QByteArray("Dol\r\n"), QByteArray("Dol\r\nGora\r\n")}));
    EXPECT_EQ(probe::read_bytes(on_server("raport.txt")), QByteArray("Dol\r\nGora\r\nGora\r\n"));

    const auto never = [](const QByteArray&, const QByteArray&) { return false; };
    seen.clear();
    EXPECT_EQ(transfer::change_shared_file(ftp, QStringLiteral("raport.txt"), till, local, change, never),
              SharedFileResult::unchecked);
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(probe::read_bytes(local), QByteArray("Dol\r\n") + QByteArray("Gora\r\n").repeated(5));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(ftp.error_count(), 0);
}

}  // namespace
