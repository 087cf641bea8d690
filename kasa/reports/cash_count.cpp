/*
 * Does the arithmetic and the wording of the cash count on one CountTable, with amounts in grosze.
 * count_totals sums the page and the cash box, takes over the daily reports and calls settle,
 * which derives the expected cash and the balance. show_cash_count then turns the table into
 * display texts, so count_totals has to run first if the totals shown are to be current.
 * check_count compares the opening count with the last settlement, and settlement_complete tells
 * whether the settlement is filled in.
 */
#include "kasa/reports/cash_count.h"

#include "common/text/numbers.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace cashup {

namespace {

// The position is the line number under which counts are kept in the table, so reordering the
// entries would attach existing counts to other denominations. The first figure is the value in
// grosze: 500 is the 5 zł coin. Coins come first, then notes, then the line for loose grosze,
// which has no value of its own.
const Denomination denominations[denomination_lines] = {
    {500, 654, 0, "5 zl.jpg"},
    {200, 521, 0, "2 zl.jpg"},
    {100, 500, 0, "1 zl.jpg"},
    {50, 394, 0, "50 gr.jpg"},
    {20, 322, 0, "20 gr.jpg"},
    {10, 251, 0, "10 gr.jpg"},
    {20000, 1, 20000, "dwiesciezlotych.jpg"},
    {10000, 1, 10000, "stozlotych.jpg"},
    {5000, 1, 5000, "piecdziesiatzlotych.jpg"},
    {2000, 1, 2000, "dwadziesciazlotych.jpg"},
    {1000, 1, 1000, "dziesieczlotych.jpg"},
    {0, 1, 0, "grosze.jpg"},
};
const Denomination no_denomination{};

constexpr Rgb same_as_last{0, 155, 0};
constexpr Rgb differs_from_last{220, 0, 0};
constexpr Rgb surplus_colour{0, 200, 0};
constexpr Rgb shortfall_colour{255, 0, 0};

QString amount_zl(qint64 grosze)
{
    return money(grosze) + QStringLiteral(" zł.");
}

}  // namespace

const Denomination& denomination(int line)
{
    // A line outside the table gives the empty entry instead of failing. Both results are static,
    // so the reference stays valid.
    return line >= 0 && line < denomination_lines ? denominations[line] : no_denomination;
}

qint64 keypad_value(int line)
{
    // The last line stands at 0 in the table but counts as 1 here, so that a number multiplied by
    // it stays an amount in grosze: 37 gives 0,37 zł.
    return line == denomination_lines - 1 ? 1 : denomination(line).value;
}

void clear_line(CountTable& t, int section, int line)
{
    // Only this line is reset; totals that included it keep their old figures until count_totals
    // runs again.
    t.line(section, line) = CountLine{};
}

namespace {

// Sums of amounts read from a day file, which may hold any number: a sum beyond
// what the type holds stays at its end instead of wrapping round.
qint64 sum_of(std::initializer_list<qint64> terms)
{
    qint64 total = 0;
    for (qint64 v : terms) {
        // An overflow is possible only when both numbers have the same sign, so the sign of v
        // tells which end was passed. Later terms count from that end: the maximum plus 5 stays
        // the maximum, and a following -3 gives the maximum less 3.
        if (__builtin_add_overflow(total, v, &total))
            total = v > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return total;
}

qint64 negated(qint64 v)
{
    // The smallest qint64 has no positive counterpart and negating it would be undefined, so it
    // becomes the largest value.
    return v == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -v;
}

}  // namespace

// The steps run in order of dependence, because L reads the table anew at each call: totals first,
// then what is left, then expected cash, then the balance. For example, 200,00 at the start, 50,00
// paid in and reports of 1000,00, less 400,00 by terminal and 30,00 of invoices, give 820,00
// expected. With 815,00 counted the balance is -5,00, a shortfall.
void settle(CountTable& t)
{
    auto L = [&t](int s, int n) { return amount(t, s, n); };
    auto set = [&t](int s, int n, qint64 v) { t.store(s, n).amount = v; };
    // The totals of the counts, the cash box and the expenses.
    set(settlement, line::start, L(start_count, total_line));
    set(settlement, line::cash, L(end_count, total_line));
    set(settlement, line::to_box, L(cash_box, total_line));
    qint64 spent = 0;
    for (int n = 0; n < expense_slots; ++n)
        spent = sum_of({spent, L(expenses, n)});
    set(expenses, total_line, spent);
    set(settlement, line::invoices, spent);
    // Left in the till, expected cash, shortfall or surplus. A count of 0 is a
    // count: the whole expected cash is missing. Without a daily report (none
    // found, none typed) nothing is expected.
    set(settlement, line::left, sum_of({L(settlement, line::cash), negated(L(settlement, line::to_box))}));
    // The number of reports, not their amount, tells whether there is a daily report: an amount
    // with pieces below 1 is wiped here. The cash left is already stored by now and is kept.
    if (t.line(settlement, line::daily_report).pieces < 1) {
        for (int n : {line::daily_report, line::expected, line::balance})
            t.line(settlement, n).amount = 0;
        return;
    }
    set(settlement, line::expected,
        sum_of({L(settlement, line::start), L(settlement, line::paid_in), L(settlement, line::daily_report),
                negated(L(settlement, line::terminal)), negated(L(settlement, line::owner_receipts)),
                negated(L(settlement, line::invoices))}));
    set(settlement, line::balance, sum_of({L(settlement, line::cash), negated(L(settlement, line::expected))}));
}

void take_drawer_cash(CountTable& t, const DrawerCashFigures& drawer)
{
    // A line that already carries something is kept, and a drawer without entries changes nothing.
    // The expected cash does not follow by itself; settle has to run afterwards.
    if (t.line(settlement, line::paid_in).weight() != 0 || drawer.entries < 1)
        return;
    CountLine& filled = t.store(settlement, line::paid_in);
    filled.amount = drawer.amount;
    filled.pieces = drawer.entries;
}

void count_totals(CountTable& t, int c, const std::function<ReportFigures()>& read_report)
{
    auto L = [&t](int s, int n) { return amount(t, s, n); };
    auto set = [&t](int s, int n, qint64 v) { t.store(s, n).amount = v; };
    // 1, 2: the page's sum and the cash box.
    qint64 sum = 0, box = 0;
    // The cash box is summed on every page, since the settlement and the remaining cash depend on
    // it, whichever page is shown.
    for (int n = 0; n < denomination_lines; ++n) {
        sum = sum_of({sum, L(c, n)});
        box = sum_of({box, L(cash_box, n)});
    }
    if (c == start_count || c == end_count)
        set(c, total_line, sum);
    set(cash_box, total_line, box);
    // The daily reports, read from the printer while a settlement page shows,
    // unless their amount was typed.
    if (c == settlement || c == settlement_tab) {
        // An empty function is allowed and gives default figures. The reports are taken over only
        // with a positive amount, at least one record, a cash state of 0 and nothing yet in the
        // line.
        const ReportFigures r = read_report ? read_report() : ReportFigures{};
        if (r.day_records_amount > 0 && r.cash_state_amount == 0 && r.day_records_found > 0
            && t.line(settlement, line::daily_report).weight() == 0) {
            set(settlement, line::daily_report, r.day_records_amount);
            // The number is stored along with the amount because settle, called below, drops a
            // daily report whose pieces are below 1.
            t.store(settlement, line::daily_report).pieces = r.day_records_found;
        }
    }
    // The settlement from the count as it now stands, whatever the page.
    settle(t);
    // What stays in the till per denomination.
    for (int n = 0; n <= last_line; ++n) {
        // Amounts and pieces are both reduced by the box: twelve 5 zł coins counted with four of
        // them in the box leave 40,00 and 8 pieces.
        CountLine& stays = t.store(stays_in_till, n);
        stays.amount = sum_of({L(end_count, n), negated(L(cash_box, n))});
        stays.pieces = t.line(end_count, n).pieces - t.line(cash_box, n).pieces;
    }
}

QString money(qint64 grosze, bool whole_short)
{
    const double v = double(grosze) / 100.0;
    // whole_short drops the decimals of whole amounts only: 500 gives "5", 550 gives "5,50".
    // Without it 500 gives "5,00".
    QString s = whole_short && grosze % 100 == 0 ? text::picture(v, QStringLiteral("0"))
                                                 : text::picture(v, QStringLiteral("0.00"));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Besides building the view, this writes three totals into the settlement, which is why the table
// is not const. Fields that do not belong to the page keep their defaults.
CashCountView show_cash_count(CountTable& t, int c, qint64 day_records_found)
{
    CashCountView v;
    v.section = c;
    if (c == start_count || c == end_count) {
        for (int n = 0; n < denomination_lines; ++n) {
            CountLineView& l = v.lines[size_t(n)];
            const CountLine& counted_line = t.line(c, n);
            const qint64 a = counted_line.amount;
            // The opening page goes by the pieces, the closing page by weight(). An uncounted line
            // shows 0,00 on the opening page and stays blank on the closing one.
            const bool counted = c == start_count ? counted_line.pieces > 0 : counted_line.weight() > 0;
            if (counted) {
                l.rozl = money(a, true);
                l.ilerazy = QString::number(counted_line.pieces);
                l.zl = QStringLiteral("zł");
            } else if (c == start_count) {
                l.rozl = money(0);
            }
            if (c == start_count) {
                const qint64 last = amount(t, last_settlement, n);
                l.wczoraj = money(last, true) + QStringLiteral(" zł.");
                // The colour compares the amounts and not the pieces, so a line turns red as soon
                // as its amount differs from the last settlement.
                l.wczoraj_colour = last != a ? differs_from_last : same_as_last;
            } else {
                const qint64 box = amount(t, cash_box, n);
                l.box_shown = box > 0;
                if (l.box_shown)
                    l.box = QStringLiteral("- ") + money(box, true) + QStringLiteral(" +");
            }
        }
        v.page_total = money(amount(t, c, total_line));
        if (c == end_count)
            v.box_total = money(amount(t, cash_box, total_line));
    }
    // Whatever the page: the totals into the settlement.
    t.store(settlement, line::start).amount = amount(t, start_count, total_line);
    t.store(settlement, line::cash).amount = amount(t, end_count, total_line);
    t.store(settlement, line::to_box).amount = amount(t, cash_box, total_line);
    if (c == settlement || c == settlement_tab) {
        for (int n = 0; n < expense_slots; ++n) {
            const QString kind = t.line(expenses, n).first;
            // Both "0" and an empty text mean that the expense slot is unused. A leading "~" marks
            // a kind to be shown small and is cut off, so "~abc" is shown as "abc".
            if (kind != QLatin1String("0") && !kind.isEmpty()) {
                const bool small = kind.startsWith(QLatin1Char('~'));
                v.expense_kind[size_t(n)] = small ? kind.mid(1) : kind;
                v.expense_kind_small[size_t(n)] = small;
                v.expense_amount[size_t(n)] = amount_zl(amount(t, expenses, n));
                v.expense_delete_shown[size_t(n)] = true;
            }
        }
        v.expenses_total = amount_zl(amount(t, expenses, total_line));
        auto name = [&t](int n) {
            const QString s = t.line(settlement, n).first;
            return s == QLatin1String("0") ? QString() : s.left(24);
        };
        v.person = name(person_line);
        v.cook = name(cook_line);
        for (int n = 0; n < settlement_lines; ++n) {
            const qint64 a = amount(t, settlement, n);
            // Lines with 0 stay blank, except the expected cash, which shows 0,00 once day records
            // were found. The number in brackets is shown only from 2 upwards.
            if (a != 0) {
                const qint64 count = t.line(settlement, n).pieces;
                v.podsuma[size_t(n)] = amount_zl(a);
                v.podsumpar[size_t(n)] = QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
                v.podsumpar_shown[size_t(n)] = count > 1;
            } else if (n == line::expected && day_records_found > 0) {
                v.podsuma[size_t(n)] = money(0);
            }
        }
        if (amount(t, settlement, line::invoices) == 0)
            v.podsuma[line::invoices].clear();
        const qint64 balance = amount(t, settlement, line::balance);
        v.balance_colour = Rgb{};
        if (balance > 0) {
            v.balance_caption = QStringLiteral("Superata");
            v.balance_colour = surplus_colour;
            // Replaces the text the loop above has set, to put the plus sign in front; a shortfall
            // keeps the loop's text.
            v.podsuma[line::balance] = QStringLiteral("+ ") + amount_zl(balance);
        } else if (balance < 0) {
            v.balance_caption = QStringLiteral("Manko");
            v.balance_colour = shortfall_colour;
        } else {
            v.balance_caption = QStringLiteral("Manko/Superata");
        }
    }
    return v;
}

CheckResult check_count(const CountTable& t)
{
    CheckResult r;
    // Positive when the opening count is short of the last settlement. With 500,00 then and 480,00
    // now it is 2000, and the question says that 20.00 zł is missing.
    const qint64 difference = amount(t, last_settlement, total_line) - amount(t, start_count, total_line);
    const QString closing = QString::fromUtf8(" Sprawdź ponownie wybrane pozycje a następnie naciśnij  ZAPISZ");
    if (difference == 0) {
        r.messages << QString::fromUtf8("Stan kasy się zgadza");
    } else if (std::llabs(difference) < 100) {
        r.messages << QString::fromUtf8("Niewielka różnica kwot.") << QString::fromUtf8("Naciśnij   ZAPISZ");
    } else if (difference > 0) {
        r.question = QStringLiteral("W kasie brakuje ")
            + text::picture(double(difference) / 100.0, QStringLiteral("0.00")) + QStringLiteral(" zł.") + closing;
    } else {
        r.question = QString::fromUtf8("W kasie jest za duzo gotówki o ")
            + text::picture(double(-difference) / 100.0, QStringLiteral("0.00")) + QStringLiteral(" zł.") + closing;
    }
    return r;
}

bool settlement_complete(const CountTable& t)
{
    if (amount(t, settlement, line::start) == 0)
        return false;
    // The range takes in line::left itself. An amount of 0 counts as not filled in, so a
    // settlement with nothing left in the till is not complete.
    for (int n = line::daily_report; n <= line::left; ++n) {
        if (amount(t, settlement, n) == 0)
            return false;
    }
    const QString person = t.line(settlement, person_line).first;
    return person != QLatin1String("0") && !person.isEmpty();
}

void copy_last_settlement(CountTable& t)
{
    // Whole lines are copied, pieces and texts included, and whatever the opening count held in
    // them is overwritten.
    for (int n = 0; n <= last_line; ++n)
        t.line(start_count, n) = t.line(last_settlement, n);
}

}  // namespace cashup
