/*
 * Handles the touches on the three cash count keypads. Each key handler hides the touched copy,
 * folds the index to a key, then either edits what is being typed or stores it through the
 * functions of cash_entry, and finally redraws its displays. The line being filled comes from the
 * shared till state: section and counter for coins and denominations, the target and expense slot
 * for amounts. These must be set before a key is handled. Totals are not kept up by the table, so
 * the handlers ask the count window to redo them after storing.
 */
#include "kasa/reports/cash_up_windows.h"

#include "common/text/numbers.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The keys of the three keypads: the coin weighing frm29, the denomination
// keypad frm30 and the amount keypad frm31.

namespace {

// The typing keys of both money keypads: a digit, the comma, and C, which clears
// what is typed or, with nothing typed, closes the keypad. Other keys do nothing here.
void type_money_key(MoneyEntry& e, int key, QWidget* keypad)
{
    if (digit_of(key) >= 0) {
        e.digit(digit_of(key));
    } else if (key == key::twelfth) {
        e.comma();
    } else if (key == key::clear) {
        if (e.amount == 0)
            hide_form(keypad);
        e.reset();
    }
}

// A touched copy of a stacked key (index 100 and up) is hidden, so that the next
// touch finds the copy under it.
void hide_touched_copy(const QList<ui::ClickLabel*>& keys, int index)
{
    // Touching 312 uncovers 212. Indexes below 100 are the bottom copies and stay, so a key never
    // disappears altogether; codes from 1000 up name no element.
    if (index >= 100 && index < 1000)
        set_shown(ui::element(keys, index), false);
}

}  // namespace

void CoinWeighingForm::fkeylog_Click(int index)
{
    fiscal::Scale& scale = kasa::services().scale.get();
    // The typed weight goes into the scale's fields at the end, so polling stops first to keep a
    // fresh reading from replacing it.
    scale.set_polling(false);
    CoinWeighingForm& k = *this;
    hide_touched_copy(k.fkeylog, index);
    const int key = key_of(index);
    // A reference: each change to W below is a change to the shared coin weight.
    int& W = rs().coin_weight;
    const int T = rs().coin_tare;
    if (key == key::reset_coin_pad || key == key::clear) {
        // The reset code zeroes the weight first and so always closes the keypad. C closes it only
        // when nothing is typed; with 250 typed it just clears.
        if (key == key::reset_coin_pad)
            W = 0;
        if (W == 0)
            hide_form(k.form);
        W = 0;
    } else if (digit_of(key) >= 0) {
        W = weight_after_digit(W, digit_of(key));
    } else if (key == key::twelfth) {
        message(QStringLiteral("tarowanie"));
        // The typed weight becomes the container's tare and typing starts again from 0. T was read
        // earlier, so the new tare counts from the next key on.
        rs().coin_tare = rs().manual_tare = W;
        W = 0;
    } else if ((key == key::save || key == key::add) && W >= 1) {
        hide_form(k.form);
        // A weight below the tare counts as nothing: 80 typed with a tare of 100 gives 0, not a
        // negative count.
        const int net = std::max(W - T, 0);
        const int line = rs().cashup_counter;
        const int section = rs().cashup_section;
        double grams = net;
        // set_coin_count_from_weight replaces the line, so DODAJ has to bring in the mass already
        // held. Held 2000 (hundredths of a gram) and 30 g net give (2000 + 3000) / 100 = 50 g.
        // WAGA passes the net weight alone and so replaces the count.
        if (key == key::add)
            grams = (double(table().line(section, line).weight()) + net * 100.0) / 100.0;
        set_coin_count_from_weight(table(), section, line, grams);
        W = 0;
        windows->count().cash_count_totals();
        clear_line(table(), start_count, scratch_line);
        clear_line(table(), end_count, scratch_line);
    }
    // The scale's reading follows the typed weight, as the weighing window shows it.
    fiscal::ScaleFields f = scale.fields();
    // Only the weight changes; the tare fields keep the scale's last values. This runs after every
    // key, so the weight goes back to 0 once a count is stored.
    f.weight = W;
    scale.set_fields(f);
    show_coin_weighing();
}

void CoinWeighingForm::grtara_MouseDown(int index, int button, int shift, int x, int y)
{
    windows->count().monetytara_MouseDown(index, button, shift, x, y);
}

void DenominationKeypadForm::gkeylog_Click(int index)
{
    DenominationKeypadForm& k = *this;
    hide_touched_copy(k.gkeylog, index);
    MoneyEntry e = entry();
    const int key = key_of(index);
    if (key == key::add || key == key::save) {
        bool refused = false;
        // With nothing typed the table is left alone, and ZAPISZ simply closes the keypad.
        if (e.amount != 0) {
            refused = !store_denomination(table(), rs().cashup_section, rs().cashup_counter, e.amount,
                                          rs().cashcount_denomination, rs().coin_mass);
            if (refused)
                message(QString::fromUtf8("błędna kwota"));
            else
                windows->count().cash_count_totals();
            // A refused amount is cleared too, so the right one is typed from the start.
            e.reset();
        }
        // A refused amount leaves the keypad open for the right one.
        if (key == key::save && !refused)
            hide_form(k.form);
    } else {
        type_money_key(e, key, k.form);
    }
    show_entry();
}

void DenominationKeypadForm::start_entry()
{
    entry().reset();
    show_entry();
}

void DenominationKeypadForm::show_entry()
{
    set_text(skeydisp, entry().display());
    set_text(swkeydisp, denomination_text(rs().cashcount_denomination));
    // Read back from the table, so the figure shows what was really stored, and stays the same
    // after a refusal.
    const qint64 counted = amount(table(), rs().cashup_section, rs().cashup_counter);
    set_text(podkeydisp, QStringLiteral("+ ") + text::picture(double(counted) / 100.0, QStringLiteral("0.00")));
}

void AmountKeypadForm::open(int what, const QString& caption, qint64 sum, qint32 count)
{
    fills = what;
    title = caption;
    // DODAJ writes this sum over the line, so `sum` must be what the line holds now; a smaller one
    // would lose earlier amounts.
    running_sum = sum;
    entries = count;
    set_text(xswtkeydisp, title);
    set_shown(xswkeydisp, true);
    set_text(xswkeydisp, running_sum_text(running_sum));
    set_text(yswkeydisp, entries_text(entries));
    show_form(form);
}

void AmountKeypadForm::xgkeylog_Click(int index)
{
    AmountKeypadForm& k = *this;
    hide_touched_copy(k.xgkeylog, index);
    MoneyEntry e = entry();
    const int key = key_of(index);
    const TargetCell cell = target_cell(fills, rs().expense_slot);
    const bool report = fills == target::daily_report;
    if (key == key::add) {
        // The keypad stays open for further amounts. Without a target cell nothing is added, and
        // the sum and count are shown unchanged.
        add_amount(table(), cell, e.amount, running_sum, entries, report);
        set_text(k.xswkeydisp, running_sum_text(running_sum));
        set_text(k.yswkeydisp, entries_text(entries));
        e.reset();
    } else if (key == key::save) {
        if (e.amount != 0 && cell.section >= 0) {
            // ZAPISZ takes the sum afresh from the line before adding, where DODAJ goes on from
            // the sum kept while the keypad is open.
            running_sum = amount(table(), cell.section, cell.line);
            add_amount(table(), cell, e.amount, running_sum, entries, report);
            set_shown(k.kaskeydisp, true);
        }
        // Done even with nothing typed, because amounts stored earlier with DODAJ have not reached
        // the totals yet.
        windows->count().cash_count_totals();
        e.reset();
        hide_form(k.form);
    } else {
        type_money_key(e, key, k.form);
    }
    set_text(k.xskeydisp, e.display());
}

void AmountKeypadForm::start_entry()
{
    MoneyEntry e = entry();
    e.reset();
    // Only the display is set to zero here; running_sum and entries keep their values.
    set_text(xswkeydisp, QStringLiteral("+ 0,00"));
    set_text(xskeydisp, e.display());
}

void DenominationKeypadForm::podkaskeydisp_Click(int)
{
    clear_line(table(), rs().cashup_section, rs().cashup_counter);
    set_text(podkeydisp, QStringLiteral("0.00"));
    windows->count().cash_count_totals();
}

void AmountKeypadForm::kaskeydisp_Click(int)
{
    AmountKeypadForm& k = *this;
    running_sum = 0;
    set_text(k.xswkeydisp, running_sum_text(0));
    start_entry();
    entries = 0;
    const TargetCell cell = target_cell(fills, rs().expense_slot);
    if (fills == target::daily_report) {
        // Takes back the mark add_amount set for a typed report; the line's amount and pieces are
        // not touched here.
        table().line(settlement, line::daily_report).first = QStringLiteral("0");
    } else if (fills == target::expense && cell.section >= 0) {
        // An expense line loses its amount and count but keeps its first field, unlike the other
        // targets, which are cleared through clear_line.
        table().line(cell.section, cell.line).pieces = 0;
        table().line(cell.section, cell.line).amount = 0;
    } else if (cell.section >= 0) {
        clear_line(table(), cell.section, cell.line);
    }
    set_text(k.yswkeydisp, entries_text(entries));
    windows->count().cash_count_totals();
}

void CoinWeighingForm::pzamknijwage_Click(int)
{
    hide_form(form);
    // Closing this way stores no weight on the counted line; only the scratch line is emptied in
    // both counts, as after a stored weighing.
    clear_line(table(), start_count, scratch_line);
    clear_line(table(), end_count, scratch_line);
}

}  // namespace cashup
