/*
 * Turns script bytes held in memory into commands, one per call. split_chart_line works from
 * chart_script_position and leaves it behind the consumed line, so repeated calls walk through the
 * script; store_field keeps the text and the number of a field under the same index.
 */
#include "kasa/reports/chart/chart_script.h"

#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"

#include <cmath>

namespace chart {

namespace {

constexpr char cr = '\r';

// Stores field k as text and number; the tables grow to hold it.
void store_field(ChartScript& s, qsizetype k, const QByteArray& bytes)
{
    if (s.chart_argument.size() <= k) {
        s.chart_argument.resize(k + 1);
        s.chart_script_line.resize(k + 1);
    }
    const QString field = text::from_cp1250(bytes);
    s.chart_script_line[k] = field;
    s.chart_argument[k] = field_number(field);
}

}  // namespace

qint32 field_number(const QString& field)
{
    // Rounded as the number pictures round: half away from zero, a tenth of a
    // millionth of a millionth allowed for binary noise.
    const double v = text::leading_number(field);
    // 2.4999999999999996 is lifted just past 2.5 and becomes 3; working on the absolute value
    // makes -2.5 round to -3.
    const double whole = std::round(std::fabs(v) * (1 + 1e-12));
    return text::whole_int(v < 0 ? -whole : whole);
}

bool load_chart_script(ChartScript& script, const QString& path)
{
    bool ok = false;
    const QByteArray bytes = io::read_file(path, &ok);
    if (!ok)
        return false;
    set_chart_script(script, bytes);
    return true;
}

void set_chart_script(ChartScript& script, const QByteArray& bytes)
{
    script.chart_script_byte = bytes;
    script.chart_script_position = 0;
}

bool split_chart_line(ChartScript& s)
{
    const QByteArray& b = s.chart_script_byte;
    const qsizetype n = b.size();
    qsizetype p = s.chart_script_position;
    s.chart_keyword.clear();
    // The next "~" that does not follow "/".
    for (;;) {
        p = b.indexOf('~', p);
        if (p < 0) {
            s.chart_script_position = n;
            return false;
        }
        // A "~" right after "/" starts no command; the search resumes one byte on, or it would
        // find the same one forever.
        if (p > 0 && b[p - 1] == '/') {
            ++p;
            continue;
        }
        break;
    }
    ++p;
    QByteArray keyword;
    while (p < n && b[p] != '=' && b[p] != cr)
        keyword.append(b[p++]);
    s.chart_keyword = text::from_cp1250(keyword);
    if (p >= n) {
        s.chart_script_position = n;
        return true;
    }
    // Without "=" only the keyword changes: the fields and the argument text keep what an earlier
    // line put there.
    if (b[p] == cr) {
        s.chart_script_position = p + 1;
        return true;
    }
    ++p;  // past "="
    QByteArray argument;
    QByteArray field;
    qsizetype k = 0;
    while (p < n && b[p] != cr) {
        const char c = b[p++];
        argument.append(c);
        if (c == ',') {
            store_field(s, k++, field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no comma after it and is stored here, even if empty: "=1," yields two
    // fields, 1 and an empty one.
    store_field(s, k, field);
    if (p < n)
        ++p;  // past CR
    s.chart_argument_text = text::from_cp1250(argument);
    s.chart_script_position = p;
    return true;
}

}  // namespace chart
