// The state of the transfer layer: the FTP session's credentials, error count,
// listing table and look-up answer, and the folder copy's source lists.
// Each program owns one and points the layer at it; until a program does, the
// layer uses a state of its own.
#pragma once
#include "common/io/table.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace transfer {

class FtpClient;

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
    TransferState();
    ~TransferState();
    TransferState(const TransferState&) = delete;
    TransferState& operator=(const TransferState&) = delete;

    TransferPolicy policy = TransferPolicy::till();

    // Credentials of the connection, from the first server profile at every open.
    QString ftp_host, ftp_user, ftp_password;
    // Failed steps since the caller last set it to 0.
    qint32 ftp_error_count = 0;
    // The program folder + "\FTPLOG.LOG"; set on the first call of the run.
    QString listing_file_path;
    // The last listing: row 0 column 0 the entry count; rows 1..n name, kind
    // (" 1" file, " 2" folder), date-time text "dd.mm.yyyy hh:mm:ss".
    io::Table2<QString> server_file_list{9999999, 3};
    // Answer of the last look-up: 0 none, 1 file, 2 folder; the entry's date-time
    // and size.
    qint32 listing_found_kind = 0;
    QDateTime listing_found_date;
    qint64 listing_found_size = 0;
    bool first_call_done = false;

    // Libcurl limits of one connection.
    long connect_timeout_ms = 10000;
    long response_timeout_ms = 60000;
    // How long the lock of a file that several tills rewrite is tried for
    // (shared_file.h), a sender's change taking a second or two.
    qint64 lock_wait_ms = 30000;
    // The open connection, from open to close.
    std::unique_ptr<FtpClient> client;

    // Folder copy: the stamp file, the source kind (0 none, 1 local, 2 server),
    // the local folder the stamp goes into, the source file list (entry 0 the
    // count) and the source folder list (entry 0 the source folder).
    QString update_file_name = QStringLiteral("update.inf");
    qint32 copy_source_kind = 0;
    QString copy_local_folder;
    io::Table<QString> copy_file_name{99999};
    io::Table<QString> copy_file_aux{99999};
};

// While one lives, the trace lines of the state the layer works on go to the
// debug log whatever its policy says: for work done from a window that the text
// output window would cover.
class TracesInDebugLog {
public:
    TracesInDebugLog();
    ~TracesInDebugLog();
    TracesInDebugLog(const TracesInDebugLog&) = delete;
    TracesInDebugLog& operator=(const TracesInDebugLog&) = delete;

private:
    bool kept_;
};

// The state the layer works on.
TransferState& state();
// Points the layer at a program's state (nullptr: back to the layer's own). A
// state that is destroyed while in use hands the layer back to its own.
void use_state(TransferState* s);

}  // namespace transfer
