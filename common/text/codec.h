// Windows-1250 at the byte edge: files, serial frames, checksums and FTP names are
// Windows-1250 bytes; everything in memory is QString.
#pragma once
#include <QByteArray>
#include <QString>

namespace text {

QByteArray to_cp1250(const QString& s);
QString from_cp1250(const QByteArray& bytes);
QString from_cp1250(char byte);
// The text as a Windows-1250 file holds it: a character the code page has no byte
// for is "?", one the converter drops is left out; the rest stays. Texts that are
// shown and then saved go through it, so that they read back as they were shown.
QString as_cp1250_holds(const QString& s);

// Line end of every text file of the suite.
inline constexpr const char* crlf = "\r\n";

}  // namespace text
