/*
 * Builds the text lines for sold positions, parses them back, and turns them into chart columns
 * and a percentage per dish group. read_sales_day makes records from the file's bytes,
 * count_group_sales marks them in the matching groups' columns, and compute_group_sales_share
 * bridges gaps in those columns and measures them. The counting must come first, since the share
 * uses the count and columns it leaves. The steps need the same window start and end, because
 * record times are relative to that start.
 */
#include "kasa/order/sales_day.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/order/order_journal.h"

#include <cmath>

namespace order {

QString sales_day_file_path(const QString& company, const QString& till, const QDate& day)
{
    return company + QLatin1Char('/') + till + QStringLiteral("/Raporty/") + till.left(3) + QLatin1Char(' ')
        + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".rap");
}

QString sales_day_line(const QTime& time, const ReceiptPosition& p)
{
    // read_sales_day looks for these same delimiters in this same order, so a change here needs
    // one there.
    return QLatin1Char('~') + time.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('=')
        + text::number_text(p.product) + QLatin1Char('[') + p.name + QStringLiteral("]<")
        + journal_number(p.price) + QStringLiteral(">(") + journal_number(p.discount) + QStringLiteral("){")
        + journal_number(p.quantity) + QStringLiteral("}'") + p.vat + QLatin1Char('#');
}

QByteArray sales_day_lines(const QVector<StoredOrder>& orders, const QTime& time, bool first_in_run,
                           bool file_has_content)
{
    QByteArray out;
    if (first_in_run && file_has_content)
        out += text::crlf;
    for (const StoredOrder& o : orders)
        for (const ReceiptPosition& p : o.positions)
            out += text::to_cp1250(sales_day_line(time, p)) + text::crlf;
    return out;
}

qint32 time_text_seconds(const QString& s)
{
    const QStringList parts = s.split(QLatin1Char(':'));
    // value() gives an empty text for a missing part, which toInt turns into 0: "9:05" becomes
    // 32700. The 64-bit variables keep the multiplication below from overflowing for any int hour.
    const qint64 h = parts.value(0).trimmed().toInt();
    const qint64 m = parts.value(1).trimmed().toInt();
    const qint64 sec = parts.value(2).trimmed().toInt();
    // A damaged time text may hold any numbers: the sum stays a whole number of
    // seconds that no analysis window takes.
    return text::whole_int(double(h * 3600 + m * 60 + sec));
}

QVector<SaleRecord> read_sales_day(const QByteArray& bytes, const AnalysisWindow& w)
{
    QVector<SaleRecord> out;
    text::FieldChannel ch(bytes);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 15, QStringLiteral("="));
        if (ch.field_text.isEmpty())
            break;
        const qint32 s = time_text_seconds(ch.field_text);
        if (s < w.start || s > w.end)
            continue;
        SaleRecord r;
        r.second = s - w.start;
        ch.field_reader(QStringLiteral("="), 15, QStringLiteral("["));
        r.product = text::whole_int(ch.field_number);
        ch.field_reader(QStringLiteral("["), 60, QStringLiteral("]"));
        r.name = ch.field_text;
        ch.field_reader(QStringLiteral("<"), 15, QStringLiteral(">"));
        // Rounding before the conversion removes floating-point error: 12.50 is kept as 1250, and
        // a quantity of 0.35 below as 350.
        r.price = text::whole_int(std::round(ch.field_number * 100));
        ch.field_reader(QStringLiteral("("), 15, QStringLiteral(")"));
        r.discount = text::whole_int(std::round(ch.field_number * 100));
        ch.field_reader(QStringLiteral("{"), 15, QStringLiteral("}"));
        r.quantity = text::whole_int(std::round(ch.field_number * 1000));
        ch.field_reader(QStringLiteral("'"), 15, QStringLiteral("#"));
        r.vat = ch.field_text;
        out.append(r);
    }
    return out;
}

int set_default_groups(QVector<DishGroup>& groups)
{
    struct Default {
        const char* name;
        std::initializer_list<qint32> products;
    };
    static const Default defaults[] = {
        {"Kotlety mielone", {60, 106}},
        {"Drobiowy", {6, 5, 87, 114}},
        {"Schabowy", {107, 82}},
        {"kotlet z karczku", {112, 113}},
        {"Karczek w sosie", {4, 9, 83, 115}},
        {"Pierogi ruskie", {26}},
        {"Pierogi z mięsem", {92, 12}},
        {"Pierogi kapusta", {27}},
        {"Pierogi szpinak", {78}},
        {"Filet w sosie", {99, 100}},
        {"Pulpety", {8, 88}},
        {"Watrobka", {7, 86, 116}},
        {"Roladka", {108, 110, 111}},
        {"Udko", {10, 93}},
        {"Bigos", {15, 16, 77}},
        {"Krokiety", {32}},
        {"Kluski śląskie", {24}},
        {"Nalesniki", {29}},
        {"Zupa", {18, 19, 20, 21, 22, 23}},
        {"Surówka", {17, 33, 41, 43, 44, 46, 47, 48, 81}},
        {"Ciastka", {}},
    };
    if (groups.size() < 21)
        groups.resize(21);
    for (int g = 0; g < 21; ++g) {
        DishGroup& d = groups[g];
        d.name = QString::fromUtf8(defaults[g].name);
        int slot = 0;
        for (qint32 p : defaults[g].products)
            d.product[slot++] = p;
        // The list fills slots 0 to 5, so these two are emptied explicitly, as is slot 0 of the
        // group with an empty list below.
        if (g == 18)
            d.product[6] = d.product[7] = 0;
        if (g == 20)
            d.product[0] = 0;
        d.count = 0;
        d.sales = 0;
    }
    return 20;
}

namespace {

double column_seconds(const AnalysisWindow& w)
{
    // Spreads the window over 610 steps: the default 39600 seconds give about 64.9 seconds a
    // column.
    return (w.end - w.start) / 610.0;
}

}  // namespace

int core_first_column(const AnalysisWindow& w)
{
    // With the default window the step rounds to 65 seconds, and 3600 / 65 gives column 55.
    const double c = std::round(column_seconds(w));
    return int(std::lround((w.core_start - w.start) / c));
}

int core_last_column(const AnalysisWindow& w)
{
    const double c = std::round(column_seconds(w));
    // Counted back from the right edge, so the period ends at now: at 12:00, 28800 / 65 rounds to
    // 443, leaving column 167.
    return 610 - int(std::lround((w.end - w.now) / c));
}

qint32 analysis_now(qint32 seconds_now, const AnalysisWindow& w)
{
    // Times too early and too late both give the later limit: with the default window 7:00 becomes
    // 68400, not 36000.
    if (seconds_now > w.end - 3600 || seconds_now < w.start + 3600)
        return w.end - 3600;
    return seconds_now;
}

void count_group_sales(QVector<DishGroup>& groups, int group_last, const QVector<SaleRecord>& records,
                       const AnalysisWindow& w)
{
    const int last = qMin(group_last, int(groups.size()));
    for (int g = 0; g < last; ++g) {
        groups[g].count = 0;
        groups[g].columns.fill(0, chart_columns);
    }
    const double per_column = column_seconds(w);
    for (const SaleRecord& r : records) {
        for (int g = 0; g < last; ++g) {
            DishGroup& d = groups[g];
            bool match = false;
            // 0 marks an empty slot and must not match a record whose product is 0. The flag
            // counts a sale once per group, though several groups may count it.
            for (qint32 p : d.product)
                if (p != 0 && p == r.product)
                    match = true;
            if (!match)
                continue;
            // With the default window a sale at 12:00 is 10800 seconds in and lands in column 166.
            const int x = qBound(0, int(std::lround(r.second / per_column)), 610);
            d.columns[x] = 255;
            ++d.count;
        }
    }
}

void compute_group_sales_share(DishGroup& g, const AnalysisWindow& w, bool gap_fill_on)
{
    if (!gap_fill_on)
        return;
    // Fewer sales allow longer gaps to be bridged: with 20 sales, 610 / 20 is 30 and gaps under
    // 270 columns qualify.
    const int limit = g.count > 0 ? 9 * (610 / g.count) : 1;
    int a = 0;
    while (a < 610) {
        while (a <= 610 && g.columns[a] == 0)
            ++a;
        if (a > 610)
            break;
        int b = a + 1;
        while (b <= 610 && g.columns[b] == 0)
            ++b;
        if (b > 610)
            break;
        const int gap = b - a - 1;
        if (gap < limit && b < 610)
            for (int x = a; x <= b; ++x)
                g.columns[x] = 255;
        a = b;
    }
    const int first = core_first_column(w);
    const int last = core_last_column(w);
    // Without this, a period with no columns could divide by zero below.
    if (last < first) {
        g.sales = 0;
        return;
    }
    int covered = 0;
    for (int x = qMax(first, 0); x <= qMin(last, 610); ++x)
        if (g.columns[x] > 0)
            ++covered;
    // Filled columns count like sold ones: 250 of the 501 columns from 55 to 555 give 50.
    g.sales = int(std::lround(100.0 * covered / (last - first + 1)));
}

int group_at(int y, int group_last)
{
    // Rows are 34 pixels apart with row 0 centred on y 54: 38 to 70 give row 0, and 71 gives row
    // 1.
    const int row = int(std::lround((y - 54) / 34.0));
    return row >= 0 && row < group_last ? row : -1;
}

}  // namespace order
