#include "common/transfer/shared_file.h"

#include "common/io/clock.h"
#include "common/io/crash_point.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/notices.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

namespace transfer {

namespace {

// The lock is tried again after a random pause until the state's lock_wait_ms
// are over, counted on a steady clock rather than in pauses: tests run every
// pause at zero. The pause is 100 to 500 ms at first and comes down to 100 to
// 150 ms as the wait goes on, so that a till that has waited longer tends to
// find the lock free first.
constexpr int pause_min_ms = 100;
constexpr int pause_max_ms = 500;
constexpr int pause_max_at_end_ms = 150;
// While the same holder may still hold the lock, the lock folder is listed again
// only this often (at most a tenth of the state's lock_stale_ms): between its
// listings a refused lock is simply tried again. Many tills waiting on one lock
// would otherwise each list it after every try, a data connection (over TLS a
// handshake) each, and slow the holder down.
constexpr qint64 look_every_ms = 1000;
// Changes written after a check that did not hold, before giving up.
constexpr int write_attempts = 3;
// Refusals in a row that a lock released or taken by another till in between
// explains, before the folder is taken as one where no lock can be made (a
// holder seen in between starts the count again).
constexpr int vanished_limit = 5;

QString new_token()
{
    return QString::number(QRandomGenerator::global()->generate64(), 16);
}

// A holder's folder: the till's name (its UTF-8 bytes percent-encoded, so that
// any name makes one folder name on every server, and no two names one), "_" and
// the token.
QString holder_folder(const QString& till, const QString& token)
{
    return QString::fromLatin1(till.toUtf8().toPercentEncoding()) + QLatin1Char('_') + token;
}

// The till a holder's folder names; empty where the folder is not named so.
QString holder_till(const QString& folder)
{
    const qsizetype cut = folder.lastIndexOf(QLatin1Char('_'));
    return cut > 0 ? QString::fromUtf8(QByteArray::fromPercentEncoding(folder.left(cut).toLatin1())) : QString();
}

SharedFileResult failure(FtpSession& s)
{
    s.count_error();
    return SharedFileResult::failed;
}

enum class Lock { taken, busy, not_a_lock, failed };

// The status window while another till's lock is waited for, so that the cashier
// knows what the till waits for; it closes when the wait is over.
class WaitShown {
public:
    WaitShown() = default;
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;
    ~WaitShown()
    {
        if (shown_)
            io::notices().close_status();
    }
    void show()
    {
        if (!shown_)
            io::notices().status(QString::fromUtf8("Serwer zajęty przez inną kasę. Proszę czekać..."));
        shown_ = true;
    }

private:
    bool shown_ = false;
};

// What one look into the lock folder found.
struct LockSeen {
    enum Kind { gone, empty, holder, not_a_lock, failed } kind = failed;
    QString folder;  // the holder's folder
};

// One change's part in the lock `<file>.lock`: its holder's folder
// `<till>_<token>`, the spare folder `<lock>.<holder>` in which that folder is made
// before the spare becomes the lock, and the holders met so far.
//
// The lock is made by renaming the spare to the lock's name, which a server does
// only while no lock of that name holds anything: the lock has its holder from the
// moment it is there. An empty lock (a release half done) is nobody's: a POSIX
// server renames over it, another one gets it removed first (RMD removes only an
// empty folder). A lock whose holder is gone is taken over by renaming that very
// holder's folder, inside the lock, to this one's: of two tills that saw it one
// wins, and a till with an older listing cannot take a newer holder's lock.
class LockHold {
public:
    LockHold(FtpSession& s, const QString& name, const QString& till)
        : s_(s), c_(client(s)), lock_(lock_folder_name(name)), till_(till)
    {
    }

    QString lock() const { return lock_; }
    // The holder's folder inside the lock: the change's upload goes there, so that
    // it can no longer be renamed over the file once the lock is taken over.
    QString held() const { return lock_ + QLatin1Char('/') + holder_; }

    // Takes the lock, trying until the wait counted by `waited` is over.
    Lock take(const QElapsedTimer& waited)
    {
        WaitShown shown;
        holder_listed_.invalidate();
        do {
            if (!spare_made_ && !make_spare())
                return Lock::failed;
            const int made = c_.rename(spare_, lock_);
            if (made == 0) {
                spare_made_ = false;  // it is the lock now
                return Lock::taken;
            }
            if (!FtpClient::refused(made))
                return Lock::failed;
            if (holder_listed_.isValid() && holder_listed_.elapsed() < look_interval()) {
                shown.show();
                pause(waited);
                continue;
            }
            const LockSeen seen = look();
            holder_listed_.invalidate();
            switch (seen.kind) {
            case LockSeen::failed:
                return Lock::failed;
            case LockSeen::not_a_lock:
                return Lock::not_a_lock;
            case LockSeen::empty:
                c_.rmd(lock_);
                [[fallthrough]];
            case LockSeen::gone:
                // Released in between: at once again.
                if (++vanished_ > vanished_limit)
                    return Lock::failed;
                continue;
            case LockSeen::holder:
                vanished_ = 0;
                holder_listed_.start();
                break;
            }
            const bool own = !till_.isEmpty() && holder_till(seen.folder) == till_;
            if (own || stale(seen.folder)) {
                const int taken = c_.rename(lock_ + QLatin1Char('/') + seen.folder, held());
                if (taken == 0) {
                    io::debug_log(QStringLiteral("blokada ") + lock_ + QStringLiteral(" (") + seen.folder
                                  + QStringLiteral(") przejęta"));
                    remove_spares();
                    return Lock::taken;
                }
                if (!FtpClient::refused(taken))
                    return Lock::failed;
                // Another till took it first, or its holder let it go.
                if (++vanished_ > vanished_limit)
                    return Lock::failed;
                continue;
            }
            shown.show();
            pause(waited);
        } while (waited.elapsed() < s_.program().lock_wait_ms);
        return Lock::busy;
    }

    // Whether the holder's folder is still in the lock; nullopt when the
    // connection lists neither the lock nor the folder it stands in.
    std::optional<bool> still_held()
    {
        Listing inside;
        if (list_folder(s_, lock_, inside) == 0) {
            for (const ListingEntry& e : inside)
                if (e.name == holder_)
                    return true;
            return false;
        }
        Listing here;
        if (list_folder(s_, QString(), here) != 0)
            return std::nullopt;
        return false;
    }

    // Removes the holder's folder, with what an earlier holder left in it, then the
    // lock (refused, as it should be, once another till has made it anew).
    void release()
    {
        const QString own = held();
        if (c_.rmd(own) != 0) {
            Listing inside;
            if (list_folder(s_, own, inside) == 0)
                for (const ListingEntry& e : inside)
                    c_.delete_file(own + QLatin1Char('/') + e.name);
            if (c_.rmd(own) != 0)
                io::debug_log(QStringLiteral("blokada ") + lock_ + QStringLiteral(" nie usunięta"));
        }
        c_.rmd(lock_);
    }

    // Removes the spare when it did not become the lock, and the spares that an
    // earlier run of this till left among the current folder's entries (stopped
    // between making one and renaming it; each run looks once).
    void remove_spares(const Listing& listing = {})
    {
        if (spare_made_) {
            c_.rmd(spare_ + QLatin1Char('/') + holder_);
            c_.rmd(spare_);
            spare_made_ = false;
        }
        const QString prefix = lock_ + QLatin1Char('.');
        for (const ListingEntry& e : listing) {
            const QString holder = e.name.mid(prefix.size());
            if (e.kind == EntryKind::folder && e.name.startsWith(prefix) && holder != holder_ && !till_.isEmpty()
                && holder_till(holder) == till_) {
                c_.rmd(e.name + QLatin1Char('/') + holder);
                c_.rmd(e.name);
            }
        }
    }

private:
    // The pause before the next try, shorter the longer the wait has lasted.
    void pause(const QElapsedTimer& waited) const
    {
        const qint64 wait = qMax<qint64>(1, s_.program().lock_wait_ms);
        const qint64 part = qMin(waited.elapsed(), wait);
        const int longest = pause_max_ms - int((pause_max_ms - pause_max_at_end_ms) * part / wait);
        io::wait_ms(int(QRandomGenerator::global()->bounded(pause_min_ms, longest + 1)));
    }

    qint64 look_interval() const { return qMin(look_every_ms, s_.program().lock_stale_ms / 10); }

    // A new holder's folder in a new spare.
    bool make_spare()
    {
        holder_ = holder_folder(till_, new_token());
        spare_ = lock_ + QLatin1Char('.') + holder_;
        if (c_.mkd_new(spare_) != 0)
            return false;
        spare_made_ = true;
        return c_.mkd_new(spare_ + QLatin1Char('/') + holder_) == 0;
    }

    LockSeen look()
    {
        Listing inside;
        if (list_folder(s_, lock_, inside) == 0) {
            if (inside.isEmpty())
                return {LockSeen::empty, {}};
            if (inside.size() == 1 && inside[0].kind == EntryKind::folder)
                return {LockSeen::holder, inside[0].name};
            return {LockSeen::not_a_lock, {}};
        }
        // Gone (perhaps while it was being listed), or no folder: a file of the
        // lock's name is no lock. The folder it stands in tells, as long as the
        // connection lists that.
        Listing here;
        if (list_folder(s_, QString(), here) != 0)
            return {};
        return {find_entry(here, lock_, EntryKind::file).is_file() ? LockSeen::not_a_lock : LockSeen::gone, {}};
    }

    // Whether a holder is gone: watched for the stale age on this till's steady
    // clock; the first holder met may also be dated so by the listing. (A holder
    // met after another one has come since this change began to watch.) A lock
    // made from a spare bears the spare's date, which may be a whole wait older.
    bool stale(const QString& holder)
    {
        const TransferState& state = s_.program();
        if (holder != watched_) {
            const bool first = watched_.isEmpty();
            watched_ = holder;
            watch_.start();
            if (first && listed_older_than(state.lock_stale_ms + state.lock_wait_ms))
                return true;
        }
        return watch_.elapsed() >= state.lock_stale_ms;
    }

    // Whether the current folder's listing dates the lock (its spare made, or it
    // last taken over) surely more than ms before the spare just made, by the
    // server's clock: listings give minutes, so either may be up to a minute
    // younger than listed.
    bool listed_older_than(qint64 ms)
    {
        Listing here;
        if (list_folder(s_, QString(), here) != 0)
            return false;
        const FoundEntry lock = find_entry(here, lock_, EntryKind::folder);
        const FoundEntry now = find_entry(here, spare_, EntryKind::folder);
        if (!lock.is_folder() || !now.is_folder() || !lock.time.isValid() || !now.time.isValid())
            return false;
        return (lock.time.secsTo(now.time) - 60) * 1000 >= ms;
    }

    FtpSession& s_;
    FtpClient& c_;
    const QString lock_, till_;
    QString holder_, spare_;
    bool spare_made_ = false;
    QString watched_;
    QElapsedTimer watch_;
    // Started when the lock's listing last showed a holder; invalid when the
    // next refusal lists it again.
    QElapsedTimer holder_listed_;
    int vanished_ = 0;
};

// The change made while holding the lock; nullopt when the lock was taken over
// before the change was written: nothing was.
std::optional<SharedFileResult> change_locked(FtpSession& s, LockHold& hold, const QString& name,
                                              const QString& local_path, const SharedFileChange& change,
                                              const SharedFileCheck& holds)
{
    FtpClient& c = client(s);
    // The file is fetched at once; the folder's listing is asked for only where
    // the download failed, or the server gave no size to check its length against.
    std::optional<QByteArray> current;
    const int fetched = c.recv_file(name, local_path);
    if (fetched == 0) {
        bool read = false;
        current = io::read_file(local_path, &read);
        if (!read)
            return failure(s);
        if (!c.size_given()) {
            // Not the length the listing gives: a download cut short.
            Listing listing;
            if (list_folder(s, QString(), listing) != 0)
                return failure(s);
            const FoundEntry file = find_entry(listing, name, EntryKind::file);
            if (!file.is_file() || file.size != current->size())
                return failure(s);
        }
    } else {
        // No file given (none there, a folder, one the server will not read), or
        // none written here: the listing tells.
        Listing listing;
        if (list_folder(s, QString(), listing) != 0)
            return failure(s);
        // A file that is there but cannot be read is never written over.
        if (find_entry(listing, name, EntryKind::file).is_file())
            return failure(s);
        if (find_entry(listing, name, EntryKind::folder).is_folder())
            return SharedFileResult::not_a_file;
    }
    const QString temporary =
        hold.held() + QLatin1Char('/') + name + QLatin1Char('.') + new_token() + QStringLiteral(".tmp");
    const QString read_back_path = local_path + QStringLiteral(".spr");
    // After an upload or rename the server refused, the holder's folder tells a lock
    // taken over from a failed transfer.
    const auto not_written = [&]() -> std::optional<SharedFileResult> {
        const std::optional<bool> held = hold.still_held();
        if (held && !*held)
            return std::nullopt;
        c.delete_file(temporary);
        return failure(s);
    };
    for (int attempt = 0; attempt < write_attempts; ++attempt) {
        const std::optional<QByteArray> next = change(current);
        if (!next)
            return attempt == 0 ? SharedFileResult::unchanged : SharedFileResult::unchecked;
        if (!io::write_file(local_path, *next))
            return SharedFileResult::unsaved;
        if (c.send_file(local_path, temporary) != 0)
            return not_written();
        // A rename whose answer never came may have been made: only a refusal says
        // it was not.
        const int renamed = c.rename(temporary, name);
        if (renamed != 0)
            return FtpClient::refused(renamed) ? not_written() : failure(s);
        io::crash_point("shared_file.written");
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

QString wrong_kind_text(SharedFileResult result, const QString& name)
{
    switch (result) {
    case SharedFileResult::not_a_file:
        return QStringLiteral("Na serwerze ") + name + QStringLiteral(" nie jest plikiem.");
    case SharedFileResult::not_a_lock:
        return QStringLiteral("Na serwerze ") + lock_folder_name(name) + QStringLiteral(" nie jest blokadą kasy.");
    default:
        return {};
    }
}

SharedFileResult change_shared_file(FtpSession& s, const QString& name, const QString& till,
                                    const QString& local_path, const SharedFileChange& change,
                                    const SharedFileCheck& holds)
{
    LockHold hold(s, name, till);
    QElapsedTimer waited;
    waited.start();
    // Once a run, before the first lock: the spares an earlier run left (outside
    // the lock, which they never need).
    const QString lock_key = s.program().ftp_host + QLatin1Char('\n') + client(s).absolute(hold.lock());
    if (!s.program().swept_locks.contains(lock_key)) {
        Listing here;
        if (list_folder(s, QString(), here) == 0) {
            hold.remove_spares(here);
            s.program().swept_locks.append(lock_key);
        }
    }
    std::optional<SharedFileResult> result;
    while (!result) {
        switch (hold.take(waited)) {
        case Lock::busy:
            io::debug_log(QStringLiteral("blokada ") + hold.lock() + QStringLiteral(" zajęta"));
            result = SharedFileResult::busy;
            break;
        case Lock::not_a_lock:
            result = SharedFileResult::not_a_lock;
            break;
        case Lock::failed:
            result = failure(s);
            break;
        case Lock::taken:
            io::crash_point("shared_file.locked");
            result = change_locked(s, hold, name, local_path, change, holds);
            if (result) {
                hold.release();
            } else {
                io::debug_log(QStringLiteral("blokada ") + hold.lock() + QStringLiteral(" przejęta przez inną kasę"));
                if (waited.elapsed() >= s.program().lock_wait_ms)
                    result = SharedFileResult::busy;
            }
            break;
        }
    }
    hold.remove_spares();
    return *result;
}

}  // namespace transfer
