// A file on the server that several tills rewrite whole (the firm's daily reports
// in raport.txt, a customer's ledger). FTP has no locks, so a change is made
// under a lock folder beside the file: MKD succeeds for one caller only. The
// holder reads the file, uploads the changed one under a temporary name, renames
// it over the file, reads it back and checks it; the lock folder goes at the end
// whatever happened. A lock left by a sender that stopped half way is broken once
// the listing shows it a few minutes older than the server's clock.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace transfer {

class FtpSession;

enum class SharedFileResult {
    replaced,   // the server's file holds the change, read back and checked
    unchanged,  // the change refused the file the server holds: nothing written
    busy,       // another sender held the lock through every attempt: nothing written
    unchecked,  // written, but the file read back never held the change
    unsaved,    // the local copy could not be written whole: nothing sent
    failed,     // a transfer failed (counted in the session's error count)
};

// The new contents from the server's (nullopt: no such file); nullopt writes nothing.
using SharedFileChange = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;
// Whether the file read back holds what was written (a rewrite by another
// sender in between may have dropped it).
using SharedFileCheck = std::function<bool(const QByteArray& read_back, const QByteArray& written)>;

// Changes the file `name` of the current server folder over the session's
// connection. local_path receives the server's file and then the
// contents written; after a check that never held, a fresh change is made from
// the file read back, a few times. A transfer failure adds 1 to the session's error count.
SharedFileResult change_shared_file(FtpSession& ftp, const QString& name, const QString& local_path,
                                    const SharedFileChange& change, const SharedFileCheck& holds);

// The lock folder of a file: its name without the extension, and ".lock".
QString lock_folder_name(const QString& name);

}  // namespace transfer
