/*
 * Cuts fields and lines out of a file held whole in memory, converting from Windows-1250 only the
 * bytes cut out. The readers share the position pos_, so the order of calls decides what each one
 * finds. The last field stays in field_text and field_number until the next field_reader call.
 */
#include "common/text/field_reader.h"

#include "common/text/codec.h"
#include "common/text/numbers.h"

#include <QFile>

namespace text {

namespace {

// A mark compares equal only to a single byte; a longer (or empty) mark is never found.
int mark_byte(const QString& mark)
{
    // The bytes searched are 0 to 255, so -1 matches none of them.
    if (mark.size() != 1)
        return -1;
    // The formats' marks are ASCII, each its own byte: found without a conversion.
    if (mark[0].unicode() < 0x80)
        return mark[0].unicode();
    const QByteArray b = to_cp1250(mark);
    return b.size() == 1 ? static_cast<unsigned char>(b[0]) : -1;
}

}  // namespace

bool FieldChannel::open(const QString& path)
{
    QFile f(path);
    pos_ = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        data_.clear();
        return false;
    }
    data_ = f.readAll();
    return true;
}

void FieldChannel::field_reader(const QString& open_mark, int max_len, const QString& close_mark)
{
    const int open = mark_byte(open_mark);
    const int close = mark_byte(close_mark);
    QByteArray value;
    bool opened = false;
    while (!at_end()) {
        if (static_cast<unsigned char>(data_[pos_++]) == open) {
            opened = true;
            break;
        }
    }
    // Without an open mark the search has used up the channel, and the field comes out empty with
    // the number 0.
    if (opened) {
        for (int taken = 0; taken < max_len && !at_end(); ++taken) {
            const unsigned char c = static_cast<unsigned char>(data_[pos_++]);
            if (c == close) {
                // In "~ab#" the position is 4 after the close mark is read and goes back to 2, the
                // "b"; in "~#" it goes from 2 to 1.
                pos_ = value.isEmpty() ? pos_ - 1 : pos_ - 2;
                break;
            }
            value.append(static_cast<char>(c));
        }
    }
    // Only blanks are trimmed, as the runtime's Trim does.
    field_text = from_cp1250(value);
    while (field_text.startsWith(QLatin1Char(' ')))
        field_text.remove(0, 1);
    while (field_text.endsWith(QLatin1Char(' ')))
        field_text.chop(1);
    field_number = leading_number(field_text);
}

void FieldChannel::skip_to_mark(const QString& mark)
{
    const int m = mark_byte(mark);
    while (!at_end()) {
        if (static_cast<unsigned char>(data_[pos_++]) == m)
            return;
    }
}

QString FieldChannel::read_line()
{
    const qsizetype start = pos_;
    qsizetype end = data_.indexOf('\n', pos_);
    if (end < 0) {
        pos_ = data_.size();
        end = pos_;
    } else {
        pos_ = end + 1;
    }
    qsizetype stop = end;
    // At the end of the data the result is empty, just as for an empty line, so a loop must test
    // at_end(). The stop > start test keeps an empty line from looking at the byte before it.
    if (stop > start && data_[stop - 1] == '\r')
        --stop;
    return from_cp1250(data_.mid(start, stop - start));
}

double text_to_number(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return leading_number(t);
}

}  // namespace text
