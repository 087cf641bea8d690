// Windows-1250 at the byte edge: files, serial frames, checksums and FTP names are
// Windows-1250 bytes; everything in memory is QString.
#pragma once
#include <QByteArray>
#include <QString>

namespace text {

QByteArray to_cp1250(const QString& s);
QString from_cp1250(const QByteArray& bytes);
QString from_cp1250(char byte);

// Line end of every text file of the suite.
inline constexpr const char* crlf = "\r\n";

}  // namespace text
