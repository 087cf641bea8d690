// The FTP session: the one way the programs talk to the FTP server. The caller
// that starts an exchange makes a session on its program's transfer state, opens
// it, passes it to the steps of the exchange (folder moves, listings, look-ups,
// transfers) and closes it; a session that goes before its close ends the
// connection itself. The session owns its connection, current folder and error
// count: every failed step adds 1 to its count and no step stops the sequence,
// so a caller checks error_count() where its next step depends on it.
#pragma once
#include "common/transfer/ftp_client.h"
#include "common/transfer/listing.h"

#include <QString>

namespace transfer {

struct TransferState;

class FtpSession {
public:
    // A session of the program whose transfer state is given; nothing is open yet
    // and no step has failed.
    explicit FtpSession(TransferState& program);
    // A connection still open ends here, without a count or a status line.
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects to the server of the first profile in serwer.log and logs in; the
    // login folder becomes the current folder.
    void open();
    // The same with the program's server, login and password as they are (a
    // server typed and not yet kept in serwer.log), which stay as they are.
    void open_as_set();
    // Makes a folder (relative to the current folder or absolute); one that is
    // there already counts as made.
    bool make_folder(const QString& folder);
    // Enters a sub-folder of the current folder ("" stays) and lists it. A leading
    // "/" does not lead to the root: the folder is always below the current one.
    // Empty when the folder cannot be entered or listed.
    Listing enter(const QString& folder = {});
    // Moves up one folder and lists it; the root stays the root.
    Listing leave();
    // Moves to a folder (absolute, or below the current one) without listing it.
    // Not counted: the steps that follow fail where the folder matters.
    bool move_to(const QString& folder);
    // Looks [folder/]name up without regard to case, as a file or as a folder;
    // writes the look-up's trace line. A folder that cannot be listed is counted
    // and shown in the message window.
    FoundEntry find(const QString& path, EntryKind kind);
    // Downloads a server file into a file of the program folder. A caller that
    // has the folder's listing gives the size listed (listed_size; -1: none): a
    // download of another length fails and leaves the local file as it was.
    bool download(const QString& server_file, const QString& local_name, qint64 listed_size = -1);
    // Downloads a server file to a local path; where the file cannot be written in
    // place, a spare copy beside it takes its place in one step. The size listed
    // as for download.
    bool download_replacing(const QString& server_file, const QString& local_path, qint64 listed_size = -1);
    // Uploads a file of the program folder.
    bool upload(const QString& local_name, const QString& server_file);
    // Uploads a file from a local path.
    bool upload_from(const QString& local_path, const QString& server_file);
    bool remove(const QString& server_file);
    // Renames (or moves) a server file in one step, over a file of the new name
    // where the server allows it. Not counted: the caller decides what a refusal means.
    bool rename(const QString& from, const QString& to);
    // Removes what a failed step left on the server, if it is there; not counted.
    void remove_leftover(const QString& server_file);
    // Ends the connection; the status window closes.
    void close();

    // The server folder the connection stands in.
    QString current_folder() const { return client_.pwd(); }
    // Failed steps since the session was made or its count was last cleared.
    qint32 error_count() const { return errors_; }
    void clear_errors() { errors_ = 0; }
    // A step that the caller checked itself and found wrong.
    void count_error() { ++errors_; }
    // The program's transfer state the session works for.
    TransferState& program() const { return program_; }

private:
    // Whether a step succeeded; a failure adds 1 to the count.
    bool counted(int result);

    friend FtpClient& client(FtpSession& s);

    TransferState& program_;
    FtpClient client_;
    qint32 errors_ = 0;
};

}  // namespace transfer
