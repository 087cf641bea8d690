// The cashier takings report ("RAPORT Z UTARGU KASJERA"): the one-page record of
// a till settlement drawn in page units on a page canvas: the settlement table
// and the expenses as the cash-up window last drew them, the notes and coins of
// the start and end counts from the count table, and the signature line.
#pragma once
#include "kasa/fiscal/page_layout.h"
#include "kasa/fiscal/page_printer.h"
#include "kasa/reports/cash_count.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace reports {

struct TakingsInputs {
    // The settlement captions (podsum, podsuma) and the expenses (wydatki 0..6,
    // 8..14 and 15) as the cash-up window shows them.
    std::array<QString, cashup::settlement_lines> descriptions{};
    std::array<QString, cashup::settlement_lines> amounts{};
    std::array<QString, cashup::expense_slots> expense_kinds{};
    std::array<QString, cashup::expense_slots> expense_amounts{};
    QString expenses_total;
    // Denomination lines 0..11 and the totals (line 20) of the start and end counts.
    std::array<qint64, cashup::denomination_lines> start_amounts{}, end_amounts{};
    qint64 start_total = 0, end_total = 0;
    QString person;  // the settling person ("0": none)
    // The report date (day or year 0: no date) and the clock's hour and minute.
    int year = 0, month = 0, day = 0;
    QTime clock;
    // Office mode: the chosen settlement file's name heads the page, no date.
    bool office_mode = false;
    QString office_file_name;
};

// The settlement descriptions of the cash-up window; line 8 takes the balance's caption.
QString settlement_description(int line, const QString& balance_caption);

// The inputs from the cash-up window's captions and the count table.
TakingsInputs takings_inputs(const cashup::CashCountView& view, const cashup::CountTable& counts);

// The takings report of a settlement day file as the office prints it: the file
// read into a count table and settled (cashup::settle), the settlement page's captions, the file's name at the
// head of the page and no date.
TakingsInputs day_file_takings(const QByteArray& day_file, const QString& file_name, qint64 day_records_found);

// "Data: " line's date and time texts ("  5 marca  2024", "     g.  9:05"); both
// empty when the day or the year is 0.
QString takings_date_text(const TakingsInputs& in);

// draw_takings_report: everything y0 units lower (minus the preview's scroll).
void draw_takings_report(fiscal::PageCanvas& page, const TakingsInputs& in, int y0 = 0);

// The preview's wheel rule (page printing's: 10 units a turn, limits 180 for the
// takings report or pages x line pitch - 90 for an invoice).
using fiscal::page::preview_wheel_position;

}  // namespace reports
