// Steps of the transfer layer that the folder copy and the shared files share
// with the FTP session.
#pragma once
#include "common/transfer/listing.h"

#include <QString>
#include <QStringList>

namespace transfer {

class FtpClient;
class FtpSession;
struct TransferPolicy;

// The session's connection, for the layer's own uncounted steps.
FtpClient& client(FtpSession& s);
// Whether a client result is a success.
bool succeeded(int result);
// The listing file FTPLOG.LOG of the program folder, as this machine finds it.
QString listing_file_path();
// Lists a server folder ("" the current one) into the listing file FTPLOG.LOG of
// the program folder, which is emptied when the listing fails, and into listing
// (empty on failure); returns the client's result.
int list_folder(FtpSession& s, const QString& folder, Listing& listing);
// One trace line, where the program's policy puts them.
void trace(const TransferPolicy& policy, const QString& line);
// The debug-log block of a failed statement: a rule, the error line, the files, a rule.
void log_error_block(const QString& error_line, const QStringList& files);

}  // namespace transfer
