// The FTP command layer: the one way the programs talk to the FTP server. Callers
// frame a sequence: "open", folder moves, listings, existence tests and transfers,
// "close"; every failed step adds 1 to state().ftp_error_count and no step stops
// the sequence.
#pragma once
#include <QString>

namespace transfer {

// command   a                              b
// "open"    -                              -         profile, connect, log in
// "mkdir"   folder (relative or absolute)  -         a folder already there is made
// "dir"     sub-folder ("" the current)    -         enter it, list it into server_file_list
// "redir"   -                              -         up one folder, list it
// "exist"   [folder/]name                  "1" file, "2" folder: listing_found_kind
// "rd"      server file                    local name in the program folder
// "rdx"     server file                    local path; the fresh copy replaces it
// "wr"      local name in the program folder  server file
// "wrx"     local path                     server file
// "del"     server file                    -
// "close"   -                              -         end the connection; closes the status window
void doftp(const QString& command, const QString& a = {}, const QString& b = {});

}  // namespace transfer
