// A file on the server that several tills rewrite whole (the firm's daily reports
// in raport.txt, a customer's ledger, the invoice list). FTP has no locks, so a
// change is made under a lock folder beside the file, which always holds exactly
// one entry: its holder's folder, named after the till and a token of this change.
// The holder reads the file, uploads the changed one into its holder's folder,
// renames it from there over the file, reads it back and checks it; the lock goes
// at the end whatever happened.
//
// A lock whose holder is gone is taken over by renaming the holder's folder that
// was seen to this till's own: a rename only one till can win, and only while that
// very holder is there. A holder whose lock was taken over can no longer commit:
// its upload's folder is gone. A lock is gone when its listing dates it surely
// older than the state's lock_stale_ms, when this till has watched the same holder
// for as long, or at once when it names this till (left by it before a restart).
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace transfer {

class FtpSession;

enum class SharedFileResult {
    replaced,    // the server's file holds the change, read back and checked
    unchanged,   // the change refused the file the server holds: nothing written
    busy,        // another till held the lock through the whole wait: nothing written
    not_a_file,  // a folder stands where the file should be: nothing written
    not_a_lock,  // a file (or a folder holding no till's lock) stands where the lock should be: nothing written
    unchecked,   // written, but the file read back never held the change
    unsaved,     // the local copy could not be written whole: nothing sent
    failed,      // a transfer failed (counted in the session's error count); when the
                 // reply to the last rename was lost the change may be on the server
};

// The new contents from the server's (nullopt: no such file); nullopt writes nothing.
using SharedFileChange = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;
// Whether the file read back holds what was written (a rewrite by another
// sender in between may have dropped it).
using SharedFileCheck = std::function<bool(const QByteArray& read_back, const QByteArray& written)>;

// Changes the file `name` of the current server folder over the session's
// connection, for the till named `till` (unique among the firm's tills).
// local_path receives the server's file and then the contents written; after a
// check that never held, a fresh change is made from the file read back, a few
// times; a change whose lock was taken over before it was written is made again
// under a new lock while the wait lasts. While another till's lock is waited
// for, the status window says so. A transfer failure adds 1 to the session's
// error count.
SharedFileResult change_shared_file(FtpSession& ftp, const QString& name, const QString& till,
                                    const QString& local_path, const SharedFileChange& change,
                                    const SharedFileCheck& holds);

// The lock folder of a file: its name without the extension, and ".lock".
QString lock_folder_name(const QString& name);

// What the cashier reads when the server holds the file `name` or its lock in the
// wrong kind (not_a_file, not_a_lock); empty for every other result.
QString wrong_kind_text(SharedFileResult result, const QString& name);

}  // namespace transfer
