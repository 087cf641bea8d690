// A reader of the till's own record files (sprzedaz.tmp, odlozona.tmp): fixed
// words, lines of whole numbers and runs of bytes of a given length, each
// checked, so that anything not laid out as the writer lays it out is refused;
// and the writer of their lines of whole numbers, which the kept items' files
// write too.
#pragma once
#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <initializer_list>

namespace order {

// Whole numbers separated by single blanks, and the line's end.
inline QByteArray number_line(std::initializer_list<qint64> values)
{
    QByteArray out;
    for (const qint64 v : values)
        out += (out.isEmpty() ? QByteArray() : QByteArray(" ")) + QByteArray::number(v);
    return out + '\n';
}

class RecordCursor {
public:
    explicit RecordCursor(const QByteArray& b) : b_(b) {}
    bool take(const QByteArray& expected)
    {
        if (b_.mid(pos_, expected.size()) != expected)
            return false;
        pos_ += expected.size();
        return true;
    }
    // Whole numbers separated by single blanks up to the line end.
    bool numbers(QList<qint64>& out, int count)
    {
        const qsizetype nl = b_.indexOf('\n', pos_);
        if (nl < 0)
            return false;
        const QList<QByteArray> parts = b_.mid(pos_, nl - pos_).split(' ');
        if (parts.size() != count)
            return false;
        // Numbers only as the writer spells them: digits, a "-" first, no
        // blanks, no leading zeros.
        for (const QByteArray& p : parts) {
            bool ok = false;
            const qint64 v = p.toLongLong(&ok);
            if (!ok || QByteArray::number(v) != p)
                return false;
            out.append(v);
        }
        pos_ = nl + 1;
        return true;
    }
    // The rest of the line, its end taken too.
    bool line(QByteArray& out)
    {
        const qsizetype nl = b_.indexOf('\n', pos_);
        if (nl < 0)
            return false;
        out = b_.mid(pos_, nl - pos_);
        pos_ = nl + 1;
        return true;
    }
    bool bytes(qint64 n, QByteArray& out)
    {
        if (n < 0 || n > b_.size() - pos_)
            return false;
        out = b_.mid(pos_, n);
        pos_ += n;
        return true;
    }
    bool at_end() const { return pos_ == b_.size(); }

private:
    const QByteArray& b_;
    qsizetype pos_ = 0;
};

}  // namespace order
