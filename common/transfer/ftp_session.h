// The FTP session: the one way the programs talk to the FTP server. A caller
// frames a sequence: open, folder moves, listings, look-ups and transfers, close.
// Every failed step adds 1 to the transfer state's error count and no step stops
// the sequence: a caller checks error_count() where its next step depends on it.
// The session works on the transfer state the layer uses (transfer_state.h); the
// connection itself lives there from open to close, so a session object is only
// a handle and several handles on one state share one connection.
#pragma once
#include "common/transfer/listing.h"

#include <QString>

namespace transfer {

struct TransferState;

// What a look-up found: the kind none when there is no such entry.
struct FoundEntry {
    EntryKind kind = EntryKind::none;
    QDateTime time;
    qint64 size = 0;

    bool is_file() const { return kind == EntryKind::file; }
    bool is_folder() const { return kind == EntryKind::folder; }
};

class FtpSession {
public:
    // Connects to the server of the first profile in serwer.log and logs in; the
    // login folder becomes the current folder.
    void open();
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
    // Downloads a server file into a file of the program folder.
    bool download(const QString& server_file, const QString& local_name);
    // Downloads a server file to a local path; where the file cannot be written in
    // place, a spare copy beside it takes its place in one step.
    bool download_replacing(const QString& server_file, const QString& local_path);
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

    // Failed steps since the count was last cleared.
    qint32 error_count() const;
    void clear_errors();
    // A step that the caller checked itself and found wrong.
    void count_error();

private:
    // The state, after the first call of the run has started its count and named
    // its listing file.
    TransferState& begin();
    // Whether a step added to the error count.
    bool step_succeeded(qint32 errors_before) const;
};

}  // namespace transfer
