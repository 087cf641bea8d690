/*
 * Collects the takings report's inputs and draws them on one page at fixed coordinates. The live
 * till and a stored day file both go through takings_inputs, which takes ready texts from a
 * CashCountView and plain grosze from the count table; the two must come from the same settled
 * table or the page contradicts itself. The drawing only formats and places what TakingsInputs
 * holds. The constant tables give the printed rows their order and captions.
 */
#include "kasa/reports/takings_report.h"

#include "common/text/polish.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/reports/daily_report.h"
#include "kasa/reports/settlement_files.h"

#include <algorithm>

namespace reports {

using namespace cashup;

namespace {

// The runtime's number-to-text form: one blank before a number that is not negative.
QString number_text(qint64 n)
{
    // 5 becomes " 5" and -5 stays "-5", the sign taking the place of the blank.
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Captions only: the formula is printed as text and nothing is calculated from it, so a change in
// the settlement's arithmetic has to be repeated here by hand.
struct SettlementRow {
    const char* position;
    const char* symbol;
    const char* formula;
};
// The index is the settlement line, shared with `descriptions` and the amounts; moving a row here
// alone would put its symbol beside another line's figure.
constexpr std::array<SettlementRow, settlement_lines> settlement_rows{{
    {"1", "     SP", "        (+)"},
    {"2", "    DDK", "        (+)"},
    {"3", "     U", "        (+)"},
    {"4", "    KPT", "        (-)"},
    {"5", "    PAR", "        (-)"},
    {"6", "    WK", "        (-)"},
    {"7", "    SK", "1+2+3-4-5-6"},
    {"8", "    GOT", ""},
    {"9", "RÓŻNICA", "Poz.(7-8)"},
    {"10", "KASETKA", ""},
    {"11", "   SKK", "Poz.(8-10)"},
}};

// `line` is the row's place in the count table and `decimals` tells whether the amount is printed
// with grosze.
struct DenominationRow {
    const char* text;
    int line;
    bool decimals;
};
constexpr std::array<DenominationRow, denomination_lines> denomination_rows{{
    {"200.00 zł", 6, false},
    {"100.00 zł", 7, false},
    {" 50.00 zł", 8, false},
    {" 20.00 zł", 9, false},
    {" 10.00 zł", 10, false},
    {"  5.00 zł.", 0, false},
    {"  2.00 zł.", 1, false},
    {"  1.00 zł.", 2, false},
    {"    50 gr.", 3, true},
    {"    20 gr.", 4, true},
    {"    10 gr.", 5, true},
    {"     1 gr.", 11, true},
}};

constexpr std::array<const char*, settlement_lines> descriptions{
    "Stan początkowy", "Wpłaty/Zaliczki", "Raport dobowy", "Terminal", "Paragony szefa", "Wystawione faktury",
    "Stan wg raportów", "Stan gotówki", "Manko/Superata", "Gotówka do kasetki", "W kasie pozostało"};

QString count_amount(qint64 grosze, bool decimals)
{
    // Without decimals the amount is rounded to whole złoty, halves away from zero: 20000 grosze
    // print as 200, and 150 would print as 2.
    const QString number = decimals ? decimal_amount(grosze) : QString::number(qRound64(double(grosze) / 100.0));
    return number + QStringLiteral(" zł.");
}

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

QString settlement_description(int line, const QString& balance_caption)
{
    // Checked first, so the caption that goes with the current balance wins over the fixed text in
    // `descriptions`. A line outside the table gives an empty string.
    if (line == cashup::line::balance)
        return balance_caption;
    return line >= 0 && line < settlement_lines ? u(descriptions[size_t(line)]) : QString();
}

TakingsInputs takings_inputs(const CashCountView& view, const CountTable& counts)
{
    TakingsInputs in;
    for (int i = 0; i < settlement_lines; ++i) {
        in.descriptions[size_t(i)] = settlement_description(i, view.balance_caption);
        in.amounts[size_t(i)] = view.podsuma[size_t(i)];
    }
    in.expense_kinds = view.expense_kind;
    in.expense_amounts = view.expense_amount;
    in.expenses_total = view.expenses_total;
    // Stored by the count table's line, not by printed row; the drawing translates through
    // DenominationRow::line.
    for (int n = 0; n < denomination_lines; ++n) {
        in.start_amounts[size_t(n)] = amount(counts, start_count, n);
        in.end_amounts[size_t(n)] = amount(counts, end_count, n);
    }
    in.start_total = amount(counts, start_count, total_line);
    in.end_total = amount(counts, end_count, total_line);
    in.person = counts.line(settlement, person_line).first;
    return in;
}

TakingsInputs day_file_takings(const QByteArray& day_file, const QString& file_name, qint64 day_records_found)
{
    CountTable counts;
    read_settlement_file(day_file, counts);
    // The figures as the file's count gives them, whatever page its till last
    // showed.
    settle(counts);
    TakingsInputs in = takings_inputs(show_cash_count(counts, settlement, day_records_found), counts);
    // The date and clock are not filled in here: in office mode the heading shows the file's name
    // instead of a date.
    in.office_mode = true;
    in.office_file_name = file_name;
    return in;
}

QString takings_date_text(const TakingsInputs& in)
{
    // A zero day or year means no date is known, and the heading then prints "Data: " with nothing
    // after it.
    if (in.day == 0 || in.year == 0)
        return {};
    QString month;
    text::month_name_genitive(in.month, month);
    // number_text brings its own blank, so two blanks stand before the year and the hour. Only the
    // minute is padded: 9:07 ends as " 9:07".
    return number_text(in.day) + QLatin1Char(' ') + month + QLatin1Char(' ') + number_text(in.year) +
           QStringLiteral("     g. ") + number_text(in.clock.hour()) + QLatin1Char(':') +
           QStringLiteral("%1").arg(in.clock.minute(), 2, 10, QLatin1Char('0'));
}

// y0 moves the whole page down; the three helpers add it, so coordinates below are relative to it
// and drawing past them would ignore the shift.
void draw_takings_report(fiscal::PageCanvas& page, const TakingsInputs& in, int y0)
{
    auto text = [&](int x, int y, const QString& s, int size, bool bold) { page.page_text(x, y0 + y, s, size, bold); };
    auto box = [&](int x, int y, int w, int h) { page.page_box(x, y0 + y, w, h, 1); };
    // A text in the column whose right line is at `right`: smaller where it would cross it.
    auto cell = [&](int x, int y, const QString& s, int size, bool bold, int right) {
        page.page_text_in_column(x, y0 + y, s, size, bold, right);
    };

    // Heading.
    if (!in.office_mode) {
        text(90, 15, QStringLiteral("RAPORT Z UTARGU KASJERA"), 3, true);
        text(10, 30, QStringLiteral("Data: ") + takings_date_text(in), 3, true);
    } else {
        // Cuts the four characters of ".roz". The lower bound of 0 matters for a shorter name,
        // since QString::left returns the whole string for a negative length.
        text(90, 15, in.office_file_name.left(std::max<qsizetype>(0, in.office_file_name.size() - 4)), 5, true);
        text(10, 30, QString(), 3, true);
    }
    text(150, 30, QStringLiteral("KASJER: ") + in.person, 3, true);

    // Settlement table.
    struct Column {
        // x and w give the box, head_x the start of the heading. Each column begins where the one
        // before ends (10 + 9 = 19, 19 + 20 = 39), so a changed width moves all those to its
        // right.
        int x, w, head_x;
        const char* head;
    };
    constexpr std::array<Column, 5> columns{{{10, 9, 11, "POZ."},
                                             {19, 20, 24, "SYMBOL"},
                                             {39, 35, 50, "OPIS"},
                                             {74, 25, 76, "WYLICZENIE"},
                                             {99, 35, 112, "KWOTA"}}};
    for (const Column& c : columns) {
        box(c.x, 40, c.w, 5);
        cell(c.head_x, 41, u(c.head), 2, true, c.x + c.w);
    }
    for (int i = 0; i < settlement_lines; ++i) {
        // Rows are 10 high and start at 45, right under the heading boxes (40 + 5).
        const int t = 45 + 10 * i;
        for (const Column& c : columns)
            box(c.x, t, c.w, 10);
        const SettlementRow& r = settlement_rows[size_t(i)];
        // Positions 10 and 11 have two digits and start 2 further left, to stay inside the column
        // that ends at 19.
        cell(i < 9 ? 15 : 13, t + 6, u(r.position), 2, true, 19);
        cell(23, t + 6, u(r.symbol), 2, false, 39);
        cell(43, t + 6, in.descriptions[size_t(i)], 2, false, 74);
        cell(76, t + 6, u(r.formula), 2, false, 99);
        const QString a = in.amounts[size_t(i)];
        // An empty amount prints as zero, so no settlement line is left blank. The balance starts
        // further left than the others, which gives its text more room before the line at 134.
        cell(i == cashup::line::balance ? 102 : 107, t + 3, a.isEmpty() ? QStringLiteral("0,00 zł.") : a, 3, false, 134);
    }

    // Expenses.
    box(150, 40, 50, 5);
    cell(161, 41, QStringLiteral("WYDATKI Z KASY"), 2, true, 200);
    box(200, 40, 35, 5);
    cell(212, 41, QStringLiteral("KWOTA"), 2, true, 235);
    for (int i = 0; i < expense_slots; ++i) {
        const int t = 45 + 10 * i;
        box(150, t, 50, 10);
        QString kind = in.expense_kinds[size_t(i)];
        // A kind with a line break after its eighth character, as "Zaliczka" followed by a name
        // would have, is joined into one line: CR becomes a blank and LF is dropped. It is then
        // cut to 24 characters and starts further left to fit. Shorter texts give an empty mid and
        // take the other branch.
        if (kind.mid(8, 2) == QLatin1String("\r\n")) {
            kind.replace(QLatin1Char('\r'), QLatin1Char(' '));
            kind.remove(QLatin1Char('\n'));
            cell(151, t + 2, kind.left(24), 3, false, 200);
        } else {
            cell(155, t + 2, kind, 3, false, 200);
        }
        box(200, t, 35, 10);
        cell(210, t + 3, in.expense_amounts[size_t(i)], 3, false, 235);
    }
    cell(180, 118, QStringLiteral("SUMA:"), 3, false, 200);
    // The total's place is fixed: 115 is 45 + 10 * 7, directly below seven expense rows. More
    // slots would run into it.
    box(200, 115, 35, 10);
    cell(210, 118, in.expenses_total, 3, false, 235);

    // Notes and coins.
    box(10, 190, 20, 5);
    cell(13, 191, QStringLiteral("Nominał"), 2, true, 30);
    box(30, 190, 35, 5);
    cell(34, 191, QStringLiteral("Kwota Otwarcie"), 2, true, 65);
    box(65, 190, 35, 5);
    cell(67, 191, QStringLiteral("Kwota Zamknięcie"), 2, true, 100);
    for (int i = 0; i < denomination_lines; ++i) {
        const int t = 195 + 10 * i;
        const DenominationRow& r = denomination_rows[size_t(i)];
        box(10, t, 20, 10);
        cell(13, t + 4, u(r.text), 2, false, 30);
        box(30, t, 35, 10);
        // The same line index and decimals flag serve the opening and the closing amount, so the
        // two columns of a row cannot show different denominations.
        cell(34, t + 3, count_amount(in.start_amounts[size_t(r.line)], r.decimals), 3, false, 65);
        box(65, t, 35, 10);
        cell(67, t + 3, count_amount(in.end_amounts[size_t(r.line)], r.decimals), 3, false, 100);
    }
    // Twelve rows from 195 end at 315, and the totals stand just below at 318; another
    // denomination would need these three moved down.
    cell(13, 318, QStringLiteral("suma:"), 3, true, 30);
    cell(34, 318, decimal_amount(in.start_total) + QStringLiteral(" zł."), 3, true, 65);
    cell(67, 318, decimal_amount(in.end_total) + QStringLiteral(" zł."), 3, true, 100);
    text(140, 200, QStringLiteral("Podpis kasjera:") + QString(27, QLatin1Char('.')), 3, true);
}

}  // namespace reports
