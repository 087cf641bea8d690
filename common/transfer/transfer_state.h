// What a program keeps of the transfer layer between its exchanges: its policy
// (texts, where the trace lines go), the credentials of the last open, its
// connection limits and the folder copy's source lists. Each program owns one and
// hands it to the sessions it opens (ftp_session.h); nothing here is a connection's.
#pragma once
#include "common/io/table.h"

#include <QString>
#include <QStringList>

namespace transfer {

// What differs between the programs that run the layer.
struct TransferPolicy {
    // Shown when a look-up cannot list the folder it was asked about.
    QString missing_folder_text;
    // Shown when a look-up cannot go back into the folder it started in.
    QString lost_folder_text;
    // Debug-log line when the spare copy of a replacing download cannot be deleted.
    QString spare_delete_error;
    // Trace lines ("redir error", the line of each existence test, a damaged
    // envelope): on the text output window, or else into the debug log.
    bool traces_on_window = true;

    static TransferPolicy till();
    static TransferPolicy price_list();
    static TransferPolicy release_tool();
};

struct TransferState {
    TransferPolicy policy = TransferPolicy::till();

    // Credentials of the connection, from the first server profile at every open.
    QString ftp_host, ftp_user, ftp_password;

    // Libcurl limits of one connection.
    long connect_timeout_ms = 10000;
    long response_timeout_ms = 60000;
    // How long the lock of a file that several tills rewrite is tried for
    // (shared_file.h), a sender's change taking a second or two.
    qint64 lock_wait_ms = 30000;
    // How long one holder may keep that lock, watched on this till's clock,
    // before it counts as gone and its lock is taken over; a lock that its
    // listing dates surely older goes at once. Shorter than the wait, so that one
    // wait outlasts a lock left by a till that stopped.
    qint64 lock_stale_ms = 20000;
    // The locks (server and path) beside which the spares that an earlier run of
    // the program left have been removed in this run (shared_file.h).
    QStringList swept_locks;

    // Folder copy: the stamp file, the source kind (0 none, 1 local, 2 server),
    // the local folder the stamp goes into, the source file list (entry 0 the
    // count) and the source folder list (entry 0 the source folder).
    QString update_file_name = QStringLiteral("update.inf");
    qint32 copy_source_kind = 0;
    QString copy_local_folder;
    io::Table<QString> copy_file_name{99999};
    io::Table<QString> copy_file_aux{99999};
};

// While one lives, the trace lines of a program's state go to the debug log
// whatever its policy says: for work done from a window that the text output
// window would cover.
class TracesInDebugLog {
public:
    explicit TracesInDebugLog(TransferState& s);
    ~TracesInDebugLog();
    TracesInDebugLog(const TracesInDebugLog&) = delete;
    TracesInDebugLog& operator=(const TracesInDebugLog&) = delete;

private:
    TransferState& state_;
    bool kept_;
};

}  // namespace transfer
