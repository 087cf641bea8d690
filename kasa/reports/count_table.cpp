/*
 * Turns the lines of the cash count into day file texts and back, and hands out lines by section
 * and number. The pieces and the amount are parsed as they come in, through read() or
 * set_field_text(), while the first field stays text until weight() asks for its number. Figures
 * are put on a line through store().
 */
#include "kasa/reports/count_table.h"

#include "common/text/numbers.h"

namespace cashup {

namespace {

qint64 whole_number(const QString& text)
{
    return text::whole_int64(text::leading_number(text));
}

}  // namespace

qint64 CountLine::weight() const
{
    return whole_number(first);
}

QString CountLine::field_text(int field) const
{
    if (field == weight_field)
        return first;
    if (is_blank())
        return {};
    return QString::number(field == pieces_field ? pieces : amount);
}

void CountLine::set_field_text(int field, const QString& text)
{
    if (field == weight_field)
        first = text;
    else if (field == pieces_field)
        pieces = whole_number(text);
    else if (field == amount_field)
        amount = whole_number(text);
}

CountLine CountLine::read(const QString& first, const QString& pieces, const QString& amount)
{
    return {first, whole_number(pieces), whole_number(amount),
            first.isEmpty() && pieces.isEmpty() && amount.isEmpty()};
}

CountLine& CountTable::line(int section, int n)
{
    if (!in_range(section, n)) {
        // Clearing the scratch line at each miss keeps what an earlier out-of-range write left
        // there from showing up in the next one.
        scratch_ = CountLine{};
        return scratch_;
    }
    return lines_[size_t(section)][size_t(n)];
}

CountLine& CountTable::store(int section, int n)
{
    CountLine& l = line(section, n);
    l.blank = false;
    return l;
}

const CountLine& CountTable::line(int section, int n) const
{
    static const CountLine fresh;
    return in_range(section, n) ? lines_[size_t(section)][size_t(n)] : fresh;
}

}  // namespace cashup
