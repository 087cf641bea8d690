// The folder copy: a copy call lists a source tree and remembers it, the paste
// call that follows makes the destination folders and copies the files.
#pragma once
#include <QString>

namespace transfer {

class FtpSession;
struct TransferState;

// What a call of the folder copy does.
enum class CopyMode {
    // Remembers a local folder's tree (folder relative to the program folder, or
    // absolute).
    disk_copy,
    // Remembers a server folder's tree (folder from the root).
    server_copy,
    // Copies the remembered tree into the local folder: newer files only from a
    // local source; from the server only files the folder lacks, and the others
    // again while no error has been counted.
    disk_paste,
    // Copies the remembered local tree to the server folder and writes update.inf
    // into the local source folder.
    server_paste,
};

// The mode's word in the debug log's lines ("dysk_copy", "serwer_copy", ...).
QString copy_mode_name(CopyMode mode);

// disk_copy and server_copy empty folder when there is no usable source. The
// source lists live in the program's transfer state. The server modes (and a
// disk_paste of a server source) work on the session the caller has opened and
// count their failures there; without a session they copy nothing.
// The walk of a server tree (server_copy, and the listing of what the server
// holds before server_paste) lists each folder once, goes at most
// max_copy_depth levels below the copied folder and leaves out a folder that
// lists as one of the folders above it; each folder left out is named in
// debug.txt. A server name that is not copyable_name is left on the server and
// named in debug.txt; the copy goes on with the other files.
// A value outside the modes forgets the remembered tree.
void kopiowanie(CopyMode mode, QString& folder, TransferState& program, FtpSession* ftp = nullptr);

inline constexpr int max_copy_depth = 16;
// The longest file name this machine holds, in bytes.
inline constexpr int max_name_bytes = 255;

// A listed name the copy can fetch: one plain name (no "/" or "\\", nothing that
// could lead out of the folder, also where the file system drops trailing dots
// and blanks: "..." or ".. "), no control character (a tab, a NUL), and at most
// max_name_bytes as a file name of this machine.
bool copyable_name(const QString& name);

}  // namespace transfer
