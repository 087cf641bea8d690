// The "~text#" field lines of the supplier-order files and the text clean-up
// that the order files and their mail share.
#pragma once
#include "common/text/codec.h"

#include <QByteArray>
#include <QString>

namespace backoffice::supplier_fields {

inline const QByteArray crlf = QByteArrayLiteral("\r\n");

inline QByteArray field(const QString& value)
{
    return "~" + text::to_cp1250(value) + "#";
}

// The text with each control character replaced: one line of a header or of debug.txt.
inline QString controls_as(QString t, QChar with)
{
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = with;
    return t;
}

}  // namespace backoffice::supplier_fields
