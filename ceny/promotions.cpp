/*
 * Converts a promotion between its one-text form and the Promotion values, and works out captions,
 * hours and prices from them. read_promotion takes a text apart and promotion_text builds one, so
 * both must agree on the separators: a slash within an entry, an underscore between entries. The
 * other functions are small rules that keep no state of their own.
 */
#include "ceny/promotions.h"

#include "ceny/price_files.h"
#include "common/io/debug_log.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"

#include <cmath>

namespace ceny {

namespace {

int number_of(const QString& s)
{
    const double v = text::leading_number(s.trimmed());
    if (!std::isfinite(v) || v > 1e9 || v < -1e9)
        return 0;
    return text::whole_int(v);
}

}  // namespace

void read_promotion(const QString& text, Promotion& p)
{
    if (text.size() <= 3)
        return;
    QString rest = text;
    for (const QChar mark : {QChar('\r'), QChar('\n'), QChar('<'), QChar('>')})
        rest.remove(mark);
    const QStringList pieces = rest.split(QLatin1Char('_'));
    const QStringList head = pieces.value(0).split(QLatin1Char('/'));
    int* values[] = {&p.promotion_active, &p.promotion_days, &p.promotion_open_hour, &p.promotion_close_hour};
    for (int k = 0; k < 4 && k < head.size(); ++k)
        *values[k] = number_of(head[k]);
    // Piece 0 is the head. Empty pieces, left by an underscore at a line's end, and entries
    // outside days 0..9 or hours 0..23 are skipped before the grid is indexed.
    for (int k = 1; k < pieces.size() && k <= 300; ++k) {
        const QStringList f = pieces[k].split(QLatin1Char('/'));
        if (f.size() != 3)
            continue;
        const int day = number_of(f[0]);
        const int hour = number_of(f[1]);
        if (day < 0 || day > 9 || hour < 0 || hour > 23)
            continue;
        p.promotion_grid[day][hour] = number_of(f[2]);
    }
    if (p.promotion_close_hour - p.promotion_open_hour < 1) {
        p.promotion_open_hour = 11;
        p.promotion_close_hour = 20;
    }
    if (p.promotion_close_hour > 24)
        p.promotion_close_hour = 24;
}

PromotionLayout layout_of(const Promotion& p)
{
    return {p.day_rows(), std::clamp(p.promotion_open_hour, 0, 23), std::clamp(p.promotion_close_hour, 1, 24)};
}

QString promotion_text(const Promotion& p, const PromotionLayout& shown)
{
    QString out = QStringLiteral("<%1/%2/%3/%4_\r\n")
                      .arg(p.promotion_active)
                      .arg(p.promotion_days)
                      .arg(p.promotion_open_hour)
                      .arg(p.promotion_close_hour);
    int count = 0;
    auto entry = [&](int day, int hour) {
        // Cells at 0 are left out of the text, and read_promotion keeps the cells a text does not
        // name, so reading the text back does not clear a cell.
        const int v = p.promotion_grid[day][hour];
        if (v <= 0)
            return;
        const QString e = QStringLiteral("%1/%2/%3").arg(day).arg(hour).arg(v);
        io::debug_log(e);
        // An entry gets an underscore before it unless it starts a line; the sixth puts one after
        // itself with the line break. Seven entries come out as six, an underscore, CR LF and the
        // seventh, so neighbours are parted by one underscore.
        if (count > 0 && count % 6 != 0)
            out += QLatin1Char('_');
        out += e;
        ++count;
        if (count % 6 == 0)
            out += QStringLiteral("_\r\n");
    };
    for (int day = 0; day < shown.day_rows && day < 7; ++day)
        for (int hour = shown.open_hour; hour < shown.close_hour && hour < 24; ++hour)
            entry(day, hour);
    for (int hour = 0; hour < 3; ++hour)
        entry(reduction_day, hour);
    out += QStringLiteral("\r\n>");
    return out;
}

QByteArray promotion_file_bytes(const QString& text)
{
    return text::to_cp1250(text + QStringLiteral("\r\n"));
}

QString discount_caption(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("10%");
    case 2: return QStringLiteral("20%");
    case 3: return QStringLiteral("50%");
    default: return {};
    }
}

QString reduction_caption(int kind)
{
    return kind >= 1 && kind <= 3 ? discount_caption(kind) : QStringLiteral("0%");
}

QString duration_caption(int duration)
{
    return duration == 1 ? QStringLiteral("Do odwołania") : QStringLiteral("Tylko dzisiaj");
}

int next_discount(int kind)
{
    return (kind + 1) % discount_kinds;
}

int next_duration(int duration)
{
    return (duration + 1) % 2;
}

qint64 reduced_price(const Product& p, int kind)
{
    static constexpr double factors[] = {1.0, 0.9, 0.8, 0.5};
    const double factor = factors[std::clamp(kind, 0, 3)];
    const qint64 base = p.extended.new_price != 0 ? p.extended.new_price : p.item_price;
    // Rounding twice matters: 1269 at kind 3 gives 634.5, then 635, then 63.5 tens, which goes to
    // the even 64 and so to 640; one rounding straight to tens would give 630.
    const qint64 grosze = std::llround(double(base) * factor);
    return qint64(std::nearbyint(double(grosze) / 10.0)) * 10;  // the default rounding: halves to even
}

void set_open_hour(Promotion& p, int hour)
{
    // Opening stops at 23, so a closing hour pushed to one past it is 24 at most. Opening at 20
    // with closing at 18 moves closing to 21.
    p.promotion_open_hour = std::clamp(hour, 0, 23);
    if (p.promotion_close_hour <= p.promotion_open_hour)
        p.promotion_close_hour = p.promotion_open_hour + 1;
}

void set_close_hour(Promotion& p, int hour)
{
    p.promotion_close_hour = std::clamp(hour, p.promotion_open_hour + 1, 24);
}

QList<int> products_in_promotion(const Ceny& c)
{
    QList<int> out;
    for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
        if (product_place(c, i) > 0 && c.products[i].extended.promotion > 0)
            out << i;
    return out;
}

}  // namespace ceny
