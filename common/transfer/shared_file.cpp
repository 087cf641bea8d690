#include "common/transfer/shared_file.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

namespace transfer {

namespace {

// The lock is tried again after a random pause of 100 to 500 ms until the
// state's lock_wait_ms are over, counted on a steady clock rather than in
// pauses: tests run every pause at zero.
constexpr int pause_min_ms = 100;
constexpr int pause_max_ms = 500;
// A lock this much older than the server's clock is left over. Listings give
// minutes, so the lock may really be a minute younger.
constexpr qint64 stale_after_s = 5 * 60;
// Changes written after a check that did not hold, before giving up.
constexpr int write_attempts = 3;
// Refusals of the lock while the listing does not show it, before the folder is
// taken as one where nothing can be made.
constexpr int vanished_limit = 3;

enum class Lock { taken, busy, failed };

QString unique_suffix()
{
    return QString::number(QRandomGenerator::global()->generate(), 16);
}

// Looks an entry (kind 1 file, 2 folder) up in a new listing of the current
// folder; false when the folder cannot be listed.
bool find_listed(FtpSession& s, const QString& entry, EntryKind kind, bool& found, QDateTime& when)
{
    Listing listing;
    if (list_folder(s, QString(), listing) != 0)
        return false;
    const FoundEntry e = find_entry(listing, entry, kind);
    found = e.kind == kind;
    when = found ? e.time : QDateTime();
    return true;
}

// The server's clock, as its listing dates a folder made for the purpose beside
// the lock (the till's own clock may be set otherwise, and servers list in their
// own zone); invalid when it cannot be read.
QDateTime server_clock(FtpSession& s, const QString& lock)
{
    FtpClient& c = client(s);
    const QString probe = lock + QLatin1Char('.') + unique_suffix();
    if (c.mkd_new(probe) != 0)
        return {};
    bool found = false;
    QDateTime when;
    find_listed(s, probe, EntryKind::folder, found, when);
    c.rmd(probe);
    return when;
}

Lock take_lock(FtpSession& s, const QString& lock)
{
    FtpClient& c = client(s);
    QDateTime server_time;
    QElapsedTimer since_server_time;
    bool clock_read = false;
    int vanished = 0;
    QElapsedTimer waited;
    waited.start();
    do {
        if (c.mkd_new(lock) == 0)
            return Lock::taken;
        bool held = false;
        QDateTime made;
        if (!find_listed(s, lock, EntryKind::folder, held, made))
            return Lock::failed;
        if (!held) {
            // Released in between: at once again.
            if (++vanished > vanished_limit)
                return Lock::failed;
            continue;
        }
        if (!clock_read) {
            clock_read = true;
            server_time = server_clock(s, lock);
            since_server_time.start();
        }
        if (server_time.isValid() && made.isValid()
            && made.secsTo(server_time.addMSecs(since_server_time.elapsed())) >= stale_after_s) {
            io::debug_log(QStringLiteral("blokada ") + lock + QStringLiteral(" z ")
                          + made.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral(" usunięta"));
            c.rmd(lock);
            continue;
        }
        io::wait_ms(int(QRandomGenerator::global()->bounded(pause_min_ms, pause_max_ms)));
    } while (waited.elapsed() < s.program().lock_wait_ms);
    return Lock::busy;
}

SharedFileResult failure(FtpSession& s)
{
    s.count_error();
    return SharedFileResult::failed;
}

SharedFileResult change_locked(FtpSession& s, const QString& name, const QString& local_path,
                               const SharedFileChange& change, const SharedFileCheck& holds)
{
    FtpClient& c = client(s);
    bool listed = false;
    QDateTime when;
    if (!find_listed(s, name, EntryKind::file, listed, when))
        return failure(s);
    std::optional<QByteArray> current;
    // A file that is there but cannot be read is never written over.
    if (listed) {
        bool read = false;
        if (c.recv_file(name, local_path) != 0)
            return failure(s);
        current = io::read_file(local_path, &read);
        if (!read)
            return failure(s);
    }
    const QString temporary = name + QLatin1Char('.') + unique_suffix() + QStringLiteral(".tmp");
    const QString read_back_path = local_path + QStringLiteral(".spr");
    for (int attempt = 0; attempt < write_attempts; ++attempt) {
        const std::optional<QByteArray> next = change(current);
        if (!next)
            return attempt == 0 ? SharedFileResult::unchanged : SharedFileResult::unchecked;
        if (!io::write_file(local_path, *next))
            return SharedFileResult::unsaved;
        if (c.send_file(local_path, temporary) != 0 || c.rename(temporary, name) != 0) {
            c.delete_file(temporary);
            return failure(s);
        }
        const bool fetched = c.recv_file(name, read_back_path) == 0;
        const QByteArray back = io::read_file(read_back_path);
        QFile::remove(read_back_path);
        if (!fetched)
            return failure(s);
        if (holds(back, *next))
            return SharedFileResult::replaced;
        io::debug_log(name + QStringLiteral(": odczytany plik bez zmiany, ponownie"));
        current = back;
    }
    return SharedFileResult::unchecked;
}

}  // namespace

QString lock_folder_name(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".lock");
}

SharedFileResult change_shared_file(FtpSession& s, const QString& name, const QString& local_path,
                                    const SharedFileChange& change, const SharedFileCheck& holds)
{
    const QString lock = lock_folder_name(name);
    switch (take_lock(s, lock)) {
    case Lock::busy:
        io::debug_log(QStringLiteral("blokada ") + lock + QStringLiteral(" zajęta"));
        return SharedFileResult::busy;
    case Lock::failed:
        return failure(s);
    case Lock::taken:
        break;
    }
    const SharedFileResult result = change_locked(s, name, local_path, change, holds);
    if (client(s).rmd(lock) != 0)
        io::debug_log(QStringLiteral("blokada ") + lock + QStringLiteral(" nie usunięta"));
    return result;
}

}  // namespace transfer
