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
void kopiowanie(const QString& mode, QString& folder);

}  // namespace transfer
