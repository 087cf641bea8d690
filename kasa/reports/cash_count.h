// The cash count without windows: the count table cash_count_line (sections of
// typed lines, count_table.h), its denominations, the totals
// and the balance against the daily reports, the captions the cash-up window
// draws from it, and the check and completeness of a settlement.
#pragma once
#include "kasa/reports/count_table.h"

#include <QStringList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace cashup {

// Lines.
inline constexpr int denomination_lines = 12;  // lines 0..11
inline constexpr int scratch_line = 12;        // cleared by the coin keypad
inline constexpr int cook_line = 19;
inline constexpr int person_line = 20;
inline constexpr int total_line = 20;
inline constexpr int expense_slots = 7;  // lines 0..6 of section 4
inline constexpr int settlement_lines = 11;  // lines 0..10 of section 2
// The page of the fourth tab ("Rozliczenie kasy"): the settlement page again.
inline constexpr int settlement_tab = 3;


// A colour of the window, red, green, blue.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One denomination line (0..11).
struct Denomination {
    qint64 value = 0;     // grosze of one piece (0: line 11, an amount only)
    int coin_mass = 1;    // centigrams of one coin; 1 for notes and "inne"
    int box_step = 0;     // grosze a touch on its cash-box field moves (notes only)
    const char* picture = "";
};
// Line 0..11; any other line gives an empty denomination.
const Denomination& denomination(int line);
// The denomination keypad's value of a line: as denomination(), but line 11 ("inne")
// counts single grosze.
qint64 keypad_value(int line);

// The amount of a line, grosze.
inline qint64 amount(const CountTable& t, int section, int line)
{
    return t.line(section, line).amount;
}
// Fields 0..2 of a line to "0".
void clear_line(CountTable& t, int section, int line);

// What the printer's cash-state read leaves for the settlement.
struct ReportFigures {
    qint64 day_records_amount = 0;  // takings of today's daily reports, grosze
    qint64 day_records_found = 0;   // number of today's daily reports
    qint64 cash_state_amount = 0;   // takings since the last daily report (0: typed by hand)
};

// The settlement from the count as it stands, whatever page shows: the start,
// end and cash-box totals and the expenses into their lines, the cash left, and,
// where a daily report is found or typed, the expected cash ("Stan wg
// raportów") and the difference of the count ("Manko/Superata"); without one
// those two and the report line are 0. Every view, save, print and send of the
// settlement runs it, so none of them shows a figure of an earlier count.
void settle(CountTable& t);

// The day's cash through the drawer outside fiscal receipts (advances less
// refunds, sales paid at the till on an account or an invoice) as the till
// recorded it: its sum and number of entries.
struct DrawerCashFigures {
    qint64 amount = 0;
    qint64 entries = 0;
};
// "Wpłaty/Zaliczki" starts from the drawer's cash: the line takes its sum and
// count while nothing is typed on it (its first field "1" once typed, as the
// daily report's) and the day has recorded any; else it stays as it is.
void take_drawer_cash(CountTable& t, const DrawerCashFigures& drawer);

// cash_count_totals without the redraw and the save: the sums of the page, the
// cash box, the report line (figures read only on a settlement page, by
// read_report), the settlement (settle) and what stays in the till.
void count_totals(CountTable& t, int section, const std::function<ReportFigures()>& read_report);

// Amounts as the window draws them, with the decimal comma: "12,50"; with
// whole_short a whole number of złoty without decimals ("20").
QString money(qint64 grosze, bool whole_short = false);

// The captions the cash-up window shows for the table (show_cash_count).
struct CountLineView {
    QString rozl, ilerazy, zl;
    QString wczoraj;
    Rgb wczoraj_colour;
    bool box_shown = false;  // kasetka
    QString box;
};
struct CashCountView {
    int section = 0;
    std::array<CountLineView, denomination_lines> lines{};
    QString page_total;  // bilon 3
    QString box_total;   // bilon 1 section only: bilon 0
    // Settlement page.
    std::array<QString, expense_slots> expense_kind{};
    std::array<bool, expense_slots> expense_kind_small{};  // "~" kinds: several lines, size 11
    std::array<QString, expense_slots> expense_amount{};
    std::array<bool, expense_slots> expense_delete_shown{};
    QString expenses_total;  // wydatki 15
    QString person, cook;    // rnazwisko, rnazwiskoB
    std::array<QString, settlement_lines> podsuma{};
    std::array<QString, settlement_lines> podsumpar{};
    std::array<bool, settlement_lines> podsumpar_shown{};
    QString balance_caption;  // podsum 8
    Rgb balance_colour;
};
// Fills the view of the page and, whatever the page, copies the three totals into
// the settlement lines 0, 7 and 9 (the caller settles the count before and saves
// the day file afterwards).
CashCountView show_cash_count(CountTable& t, int section, qint64 day_records_found);

// "SPRAWDŹ": the end count against the last settlement's left cash.
struct CheckResult {
    QStringList messages;   // shown one after the other
    QString question;       // asked with action 100 when not empty
};
CheckResult check_count(const CountTable& t);
// A settlement is complete unless the start line, any of lines 2..10 or the
// settling person's name is "0".
bool settlement_complete(const CountTable& t);

// The copy of the last settlement into the opening count.
void copy_last_settlement(CountTable& t);

}  // namespace cashup
