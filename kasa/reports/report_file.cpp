#include "kasa/reports/report_file.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"

namespace reports {

namespace {
const QByteArray crlf = QByteArrayLiteral("\r\n");
const QByteArray block_end(30, '-');
}  // namespace

std::vector<ReportBlock> read_report_file(const QByteArray& bytes, const QString& today)
{
    std::vector<ReportBlock> blocks;
    const QString mark = QStringLiteral("~");
    text::FieldChannel f(bytes);
    f.field_reader(mark, 20, mark);
    if (f.field_text != today || today.isEmpty())
        return blocks;
    f.seek(f.pos() + 2);
    while (!f.at_end() && int(blocks.size()) < report_file_block_limit) {
        f.field_reader(mark, 20, mark);
        if (f.field_text.isEmpty())
            break;
        ReportBlock block{f.field_text, {}};
        qsizetype p = f.pos() + 2;
        while (p < bytes.size() && quint8(bytes[p]) <= 32)
            ++p;
        const qsizetype end = bytes.indexOf(block_end, p);
        const qsizetype stop = end < 0 ? bytes.size() : end + block_end.size();
        block.text = bytes.mid(p, stop - p);
        f.seek(stop);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

QByteArray write_report_file(const QString& today, const std::vector<ReportBlock>& blocks, const QString& till,
                             const QString& body)
{
    const QByteArray own = text::to_cp1250(body) + crlf + QByteArray(32, '-') + crlf;
    QByteArray out = QByteArrayLiteral("   ") + crlf + '~' + text::to_cp1250(today) + '~' + crlf +
                     QByteArrayLiteral("    ") + crlf;
    bool placed = false;
    for (const ReportBlock& b : blocks) {
        if (b.till == till && placed)
            continue;  // a second block of this till goes
        out += '~' + text::to_cp1250(b.till) + '~' + crlf;
        if (b.till == till) {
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
        out += '~' + text::to_cp1250(till) + '~' + crlf + own;
    return out;
}

QByteArray merge_report_file(const QByteArray& old, const QString& today, const QString& till, const QString& body)
{
    return write_report_file(today, read_report_file(old, today), till, body);
}

}  // namespace reports
