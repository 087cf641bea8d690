#include "common/text/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

namespace {

// Windows-1250 is ASCII below 0x80: such text needs no converter, which costs
// more to open than most of the short texts the files are made of.
bool ascii_text(const QString& s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool ascii_bytes(const QByteArray& bytes)
{
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

QByteArray to_cp1250(const QString& s)
{
    if (ascii_text(s))
        return s.toLatin1();
    QStringEncoder enc("windows-1250");
    return enc.encode(s);
}

QString from_cp1250(const QByteArray& bytes)
{
    if (ascii_bytes(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder dec("windows-1250");
    return dec.decode(bytes);
}

QString from_cp1250(char byte)
{
    if (static_cast<unsigned char>(byte) < 0x80)
        return QString(QChar(static_cast<ushort>(byte)));
    return from_cp1250(QByteArray(1, byte));
}

}  // namespace text
