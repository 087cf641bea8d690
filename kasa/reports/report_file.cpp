#include "kasa/reports/report_file.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"

#include <algorithm>

namespace reports {

namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");
const QByteArray block_end(30, '-');

// This till's report text as the file holds it: no "~", and every run of dashes
// shorter than the block end.
QByteArray block_body(const QString& body)
{
    QByteArray in = text::to_cp1250(body);
    in.replace('~', '-');
    QByteArray out;
    out.reserve(in.size());
    int run = 0;
    for (const char c : in) {
        run = c == '-' ? run + 1 : 0;
        if (run < block_end.size())
            out += c;
    }
    return out;
}

}  // namespace

QString report_name(const QString& till)
{
    QString name = till;
    name.replace(QLatin1Char('~'), QLatin1Char('-'));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text::trimmed_blanks(text::trimmed_blanks(name).left(report_name_limit));
}

std::vector<ReportBlock> read_report_file(const QByteArray& bytes, const QString& today)
{
    std::vector<ReportBlock> blocks;
    const QString mark = QStringLiteral("~");
    text::FieldChannel f(bytes);
    f.field_reader(mark, 20, mark);
    if (f.field_text != today || today.isEmpty())
        return blocks;
    qsizetype p = f.pos() + 2;
    while (p < bytes.size() && int(blocks.size()) < report_file_block_limit) {
        // The name: all of the text between the next two "~" of one line. A name
        // that does not end on its line, or an empty one, ends the reading.
        const qsizetype open = bytes.indexOf('~', p);
        const qsizetype close = open < 0 ? -1 : bytes.indexOf('~', open + 1);
        if (close < 0)
            break;
        const QByteArray raw = bytes.mid(open + 1, close - open - 1);
        if (raw.contains('\r') || raw.contains('\n'))
            break;
        ReportBlock block{text::trimmed_blanks(text::from_cp1250(raw)), {}};
        if (block.till.isEmpty())
            break;
        p = close + 1;
        while (p < bytes.size() && quint8(bytes[p]) <= 32)
            ++p;
        const qsizetype end = bytes.indexOf(block_end, p);
        const qsizetype stop = end < 0 ? bytes.size() : end + block_end.size();
        block.text = bytes.mid(p, stop - p);
        p = stop;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

QByteArray write_report_file(const QString& today, const std::vector<ReportBlock>& blocks, const QString& till,
                             const QString& body)
{
    const QString name = report_name(till);
    const QByteArray own = block_body(body) + crlf + QByteArray(32, '-') + crlf;
    QByteArray out = QByteArrayLiteral("   ") + crlf + '~' + text::to_cp1250(today) + '~' + crlf +
                     QByteArrayLiteral("    ") + crlf;
    bool placed = false;
    for (const ReportBlock& b : blocks) {
        if (b.till == name && placed)
            continue;  // a second block of this till goes
        out += '~' + text::to_cp1250(b.till) + '~' + crlf;
        if (b.till == name) {
            out += own;
            placed = true;
        } else {
            // A block cut short (the file ended before its dashes) gets its end
            // line, or the next reader would take the blocks after it as its text.
            out += b.text + crlf;
            if (!b.text.endsWith(block_end))
                out += QByteArray(32, '-') + crlf;
        }
    }
    if (!placed)
        out += '~' + text::to_cp1250(name) + '~' + crlf + own;
    return out;
}

QByteArray merge_report_file(const QByteArray& old, const QString& today, const QString& till, const QString& body)
{
    return write_report_file(today, read_report_file(old, today), till, body);
}

bool report_file_holds(const QByteArray& read_back, const QByteArray& written, const QString& today)
{
    const std::vector<ReportBlock> back = read_report_file(read_back, today);
    const std::vector<ReportBlock> kept = read_report_file(written, today);
    return std::all_of(kept.begin(), kept.end(),
                       [&](const ReportBlock& b) { return std::find(back.begin(), back.end(), b) != back.end(); });
}

}  // namespace reports
