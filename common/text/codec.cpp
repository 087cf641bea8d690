#include "common/text/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

QByteArray to_cp1250(const QString& s)
{
    QStringEncoder enc("windows-1250");
    return enc.encode(s);
}

QString from_cp1250(const QByteArray& bytes)
{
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
