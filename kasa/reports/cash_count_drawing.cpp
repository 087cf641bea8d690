/*
 * Brings the count up to date and onto the screen. The drawer's cash and the sums go into the
 * shared table(), the free show_cash_count turns that table into a view of ready captions, and
 * apply_view copies the captions into the labels of frm28 without any arithmetic. The settlement
 * file is written after the drawing, and also when there is no form to draw on. cash_count_totals
 * runs the whole path; show_cash_count alone redraws and saves without counting again.
 */
#include "kasa/reports/cash_count_form.h"

#include "common/ui/look.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_windows.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The totals of the count and their drawing on frm28; every change ends here.

namespace {

void apply_view(const CashCountForm& w, const CashCountView& v)
{
    if (!w.form)
        return;
    set_text(w.dtytul, rs().cashup_date_text);
    if (v.section == start_count || v.section == end_count) {
        for (int n = 0; n < denomination_lines; ++n) {
            const CountLineView& l = v.lines[size_t(n)];
            set_text(at(w.rozl, n), l.rozl);
            if (n != denomination_lines - 1)
                set_text(at(w.ilerazy, n), l.ilerazy);
            set_text(at(w.zl, n), l.zl);
            if (v.section == start_count) {
                set_text(at(w.wczoraj, n), l.wczoraj);
                if (ui::ClickLabel* c = at(w.wczoraj, n))
                    ui::set_fore_colour(c, QColor(l.wczoraj_colour.r, l.wczoraj_colour.g, l.wczoraj_colour.b));
            } else if (ui::ClickLabel* box = at(w.kasetka, n)) {
                box->setVisible(l.box_shown);
                if (l.box_shown)
                    set_text(box, l.box);
            }
        }
        set_text(at(w.bilon, 3), v.page_total);
        if (v.section == end_count)
            set_text(at(w.bilon, 0), v.box_total);
        // Any section other than the two counts is drawn as the settlement page below.
        return;
    }
    for (int n = 0; n < expense_slots; ++n) {
        if (ui::ClickLabel* kind = at(w.wydatki, n)) {
            set_text(kind, v.expense_kind[size_t(n)]);
            const bool small = v.expense_kind_small[size_t(n)];
            ui::set_font(kind, QStringLiteral("Comic sans ms"), small ? 11 : 18, small);
            kind->setWordWrap(small);
        }
        // wydatki holds the kinds at 0..6 and the amounts at 8..14, so slot 2 has its kind at 2
        // and its amount at 10.
        set_text(at(w.wydatki, n + 8), v.expense_amount[size_t(n)]);
        set_shown(at(w.kaswd, n), v.expense_delete_shown[size_t(n)]);
    }
    set_text(at(w.wydatki, 15), v.expenses_total);
    set_shown(at(w.wydatki, 15), true);
    set_text(w.rnazwisko, v.person);
    set_text(w.rnazwiskoB, v.cook);
    for (int n = 0; n < settlement_lines; ++n) {
        set_text(at(w.podsuma, n), v.podsuma[size_t(n)]);
        set_text(at(w.podsumpar, n), v.podsumpar[size_t(n)]);
        set_shown(at(w.podsumpar, n), v.podsumpar_shown[size_t(n)]);
    }
    if (ui::ClickLabel* b = at(w.podsum, line::balance)) {
        set_text(b, v.balance_caption);
        ui::set_fore_colour(b, QColor(v.balance_colour.r, v.balance_colour.g, v.balance_colour.b));
    }
}

// The read goes first, then the figures are copied from the till's fiscal state. It is passed on
// as a function, so count_totals decides whether the printer is asked at all.
ReportFigures printer_figures()
{
    fiscal::read_cash_state();
    const kasa::FiscalState& f = kasa::till().fiscal;
    return {qint64(f.day_records_amount), qint64(f.day_records_found), qint64(f.cash_state_amount)};
}

}  // namespace

void CashCountForm::cash_count_totals()
{
    // Goes before count_totals, so that the sums include the line it may fill.
    take_drawer_cash(table(), reports::shown_day_drawer_cash());
    count_totals(table(), rs().cashup_section, printer_figures);
    // The redraw saves the day file.
    show_cash_count();
}

void CashCountForm::show_cash_count()
{
    // The cashup:: is needed: inside this member the plain name would find the member itself.
    const CashCountView v = cashup::show_cash_count(table(), rs().cashup_section,
                                                    kasa::till().fiscal.day_records_found);
    apply_view(*this, v);
    write_settlement_file();
}

}  // namespace cashup
