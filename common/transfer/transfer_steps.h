// Steps of the transfer layer that the folder copy shares with the FTP session.
#pragma once
#include <QString>
#include <QStringList>

namespace transfer {

class FtpClient;
struct TransferState;

// The state's client (made on first use).
FtpClient& client(TransferState& s);
// Lists a server folder ("" the current one) into the listing file, which is
// emptied when the listing fails; returns the client's result.
int list_folder(TransferState& s, const QString& folder);
// One trace line, where the program's policy puts them.
void trace(const QString& line);
// The debug-log block of a failed statement: a rule, the error line, the files, a rule.
void log_error_block(const QString& error_line, const QStringList& files);

}  // namespace transfer
