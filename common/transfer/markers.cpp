/*
 * Builds the two marker texts as cp1250 bytes and reads a number back out of such bytes, with "~"
 * and "#" as the shared field marks.
 */
#include "common/transfer/markers.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"

namespace transfer {

QByteArray firm_marker_text(const QString& key)
{
    return text::to_cp1250(QStringLiteral(" \r\n~") + key.trimmed() + QStringLiteral("#\r\n \r\n"));
}

QByteArray till_marker_text(const QStringList& entries)
{
    QString out = QStringLiteral(" \r\n");
    for (const QString& e : entries)
        out += QLatin1Char('~') + e + QStringLiteral("#\r\n");
    return text::to_cp1250(out + QStringLiteral(" \r\n"));
}

double marker_number(const QByteArray& bytes)
{
    text::FieldChannel ch(bytes);
    // Fields are read until one counts: "~0#" followed by "~12#" gives 12.
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 100, QStringLiteral("#"));
        if (ch.field_number > 0)
            return ch.field_number;
    }
    return 0;
}

}  // namespace transfer
