// The folder copy: a copy call lists a source tree and remembers it, the paste
// call that follows makes the destination folders and copies the files.
#pragma once
#include <QString>

namespace transfer {

// mode "dysk_copy": folder is a local folder (relative to the program folder or
// absolute); "serwer_copy": a server folder from the root; both empty folder when
// there is no usable source.
// mode "dysk_paste": copies the remembered tree into the local folder (newer files
// only from a local source; from the server only files the folder lacks, and the
// others again while no error has been counted);
// "serwer_paste": copies the remembered local tree to the server folder and writes
// update.inf into the local source folder.
// The server modes work on the connection the caller has opened with doftp "open".
// The walk of a server tree ("serwer_copy", and the listing of what the server
// holds before "serwer_paste") lists each folder once, goes at most
// max_copy_depth levels below the copied folder and leaves out a folder that
// lists as one of the folders above it; each folder left out is named in
// debug.txt. A server name that is not copyable_name is left on the server and
// named in debug.txt; the copy goes on with the other files.
void kopiowanie(const QString& mode, QString& folder);

inline constexpr int max_copy_depth = 16;
// The longest file name this machine holds, in bytes.
inline constexpr int max_name_bytes = 255;

// A listed name the copy can fetch: one plain name (no "/" or "\\", nothing that
// could lead out of the folder, also where the file system drops trailing dots
// and blanks: "..." or ".. "), no control character (a tab, a NUL), and at most
// max_name_bytes as a file name of this machine.
bool copyable_name(const QString& name);

}  // namespace transfer
