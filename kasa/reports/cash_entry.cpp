/*
 * Turns key numbers, typed amounts and weights into changes of the count table and into display
 * texts, with no window involved. A keypad handler first folds the touched index to a key and a
 * digit, then passes the finished amount or weight to one of the store functions. Those write a
 * line's amount and pieces together, so the two agree, but leave the totals to the caller. Amounts
 * are whole grosze and coin masses hundredths of a gram.
 */
#include "kasa/reports/cash_entry.h"

#include "common/text/numbers.h"

#include <cmath>

namespace cashup {

int key_of(int index)
{
    // Stacked copies differ by hundreds, so 312, 212 and 12 all give key 12; codes from 1000 up,
    // such as 1004, pass unfolded.
    return index >= 1000 ? index : index % 100;
}

int digit_of(int key)
{
    // Keys count from 0 but their digits from 1: key 4 is digit 5. C (9) lies between the digits
    // and zero (10), so it falls through to -1.
    if (key >= 0 && key <= 8)
        return key + 1;
    return key == key::zero ? 0 : -1;
}

bool store_denomination(CountTable& t, int section, int line, qint64 typed, qint64 value, int coin_mass)
{
    // The value is tested first, since % by zero is undefined. Only the typed part has to divide
    // evenly: 700 on a 500 piece leaves 200 and is refused with the table untouched.
    if (value <= 0 || typed % value != 0)
        return false;
    // The typed amount adds to what the line holds: 1000 held and 1500 typed of a 500 piece make
    // 2500 and 5 pieces.
    const qint64 total = amount(t, section, line) + typed;
    const qint64 pieces = total / value;
    CountLine& l = t.store(section, line);
    l.amount = total;
    l.pieces = pieces;
    l.first = QString::number(pieces * coin_mass);
    return true;
}

QString denomination_text(qint64 value)
{
    if (value < 100)
        return QString::number(value) + QStringLiteral(" gr.");
    return text::picture(double(value) / 100.0, QStringLiteral("0")) + QStringLiteral(" zł.");
}

TargetCell target_cell(int amount_target, int expense_slot)
{
    switch (amount_target) {
    case target::paid_in:
        return {settlement, line::paid_in};
    case target::terminal:
        return {settlement, line::terminal};
    case target::owner_receipts:
        return {settlement, line::owner_receipts};
    case target::expense: {
        const int n = expense_slot - 8;
        // Only the slots a total counts (0..6) take an amount.
        return n >= 0 && n < expense_slots ? TargetCell{expenses, n} : TargetCell{};
    }
    case target::daily_report:
        return {settlement, line::daily_report};
    default:
        return {};
    }
}

void add_amount(CountTable& t, const TargetCell& cell, qint64 typed, qint64& sum, qint32& entries, bool is_report)
{
    if (typed == 0 || cell.section < 0)
        return;
    ++entries;
    sum += typed;
    CountLine& l = t.store(cell.section, cell.line);
    // The line is overwritten with the running sum, not increased, so the caller must start `sum`
    // at what the line already holds. With sum 1200, 2 entries and 500 typed, the line gets 1700
    // and 3.
    l.amount = sum;
    l.pieces = entries;
    // A typed report and typed cash paid in stay as typed: neither the printer's
    // figures nor the drawer's record replace them.
    if (is_report || (cell.section == settlement && cell.line == line::paid_in))
        l.first = QStringLiteral("1");
}

QString running_sum_text(qint64 sum)
{
    return QStringLiteral("+ ") + money(sum) + QStringLiteral(" zł.");
}

QString entries_text(qint32 entries)
{
    return QStringLiteral("(") + QString::number(entries) + QStringLiteral(")");
}

int weight_after_digit(int weight, int digit)
{
    // 12 and then 5 make 125. From 1000 up further digits are ignored, which caps the weight at
    // 9999.
    return weight < 1000 ? weight * 10 + digit : weight;
}

WeighingDecision decide_weighing(const fiscal::ScaleFields& f)
{
    const QString reset = QStringLiteral("Wyzeruj tare");
    if (!f.reading)
        return {Weighing::no_reading, 0, QStringLiteral("Brak odczytu")};
    const int T = f.tare, B = f.tare_set, C = f.negative;
    // The tare and its flag have to agree: a tare of 50 with the flag at 0 is refused, as is a
    // frame marked negative, before any weight is looked at.
    if ((T > 0 && B == 0) || (T == 0 && B == 1) || C == 1)
        return {Weighing::reset_tare, 0, reset};
    if (T > 0 && B == 1) {
        // A tared scale is counted from weight_previous, an untared one from weight; zero or less
        // in the chosen field is an error.
        if (f.weight_previous > 0)
            return {Weighing::count_net, f.weight_previous, {}};
        return {Weighing::bad_net, 0, QString::fromUtf8("Nieprawidłowa waga")};
    }
    if (T == 0 && B == 0) {
        if (f.weight > 0)
            return {Weighing::count_gross, f.weight, {}};
        return {Weighing::bad_gross, 0, QString::fromUtf8("Nieprawidłowa wagaa")};
    }
    // Reached by what no case above takes, such as a tare below 0.
    return {Weighing::reset_tare, 0, reset};
}

void set_coin_count_from_weight(CountTable& t, int section, int line, double grams)
{
    if (line < 0 || line > 5)
        return;
    const Denomination& d = denomination(line);
    // Rounds to the nearest whole coin: 75.3 g at a coin mass of 200 is 7530 / 200 = 37.65, so 38
    // pieces. The line then stores the mass of 38 coins, 7600, not the measured one.
    const qint64 pieces = std::llround(grams * 100.0 / d.coin_mass);
    CountLine& l = t.store(section, line);
    l.first = QString::number(pieces * d.coin_mass);
    l.pieces = pieces;
    l.amount = pieces * d.value;
}

QString replaced_count_notice(qint64 before, qint64 after)
{
    if (before == 0 || before == after)
        return {};
    return QString::fromUtf8("Zważono %1 szt. zamiast %2 szt.").arg(after).arg(before);
}

CoinWeighingView coin_weighing_view(int gross, int container_tare, int coin_mass, qint64 coin_value,
                                    qint64 line_amount, bool scale_tare)
{
    CoinWeighingView v;
    // The lower bound of 1 keeps a zero mass from dividing. 120 g gross less a 20 g container at
    // mass 250 is 40 pieces; a gross below the container's tare comes out negative and is raised
    // to 0.
    qint64 pieces = std::llround(double(gross - container_tare) * 100.0 / std::max(coin_mass, 1));
    if (pieces < 0)
        pieces = 0;
    v.total = QString::number(gross);
    v.pieces = QString::number(pieces);
    v.amount = text::picture(double(pieces * coin_value) / 100.0, QStringLiteral("0.00"));
    v.line = QStringLiteral("+ ") + money(line_amount) + QStringLiteral(" zł.");
    v.scale_tare = scale_tare;
    if (scale_tare) {
        v.tare_caption = QStringLiteral("Tara waga");
        v.tare_label =
            QStringLiteral(" Tara   \r\n  waga: \r\n") + QString::number(container_tare) + QStringLiteral(" gram");
    } else {
        v.tare_caption = QStringLiteral("Tara ") + QString::number(container_tare) + QStringLiteral(" gr.");
        v.tare_label =
            QStringLiteral(" Tara Pojemnik: \r\n") + QString::number(container_tare) + QStringLiteral(" gram");
    }
    return v;
}

void move_to_cash_box(CountTable& t, int line, int x)
{
    // The step is one note's amount. A line without one has no cash-box share, and leaving here
    // also protects the division below.
    const qint64 step = denomination(line).box_step;
    if (step <= 0)
        return;
    qint64 current = amount(t, cash_box, line);
    const qint64 limit = amount(t, end_count, line);
    if (x < cash_box_field_middle)
        current -= step;
    else if (x > cash_box_field_middle)
        current += step;
    // The clamp also lowers a box amount that exceeds a since reduced end count, even for a touch
    // exactly on the middle, which moves no note.
    current = std::clamp<qint64>(current, 0, limit);
    CountLine& box = t.store(cash_box, line);
    box.amount = current;
    box.pieces = current / step;
}

}  // namespace cashup
