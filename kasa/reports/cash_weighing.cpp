/*
 * Turns touches on the cash count into changes of the till's count table. A touched coin line
 * reads the scale, shows the weighing in the coin keypad and, when the decision allows, writes a
 * piece count into the current section; the cash box and title handlers change the table or the
 * shown day. The two forms reach each other through the shared holder and pass the line, weight,
 * tare and coin data through ReportsState. Totals are worked out again after the lines change.
 */
#include "kasa/reports/cash_up_windows.h"

#include "common/ui/look.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The coin weighing frm29 opened from a coin line, the cash box moves and the
// day shown on the settlement page.

void CashCountForm::monety_MouseDown(int index, int, int, int, int)
{
    if (index < 0 || index >= denomination_lines)
        return;
    kasa::Till& till = kasa::till();
    // show_coin_weighing() reads the line's amount through this counter, so it must be set before
    // the view is made.
    rs().cashup_counter = index;
    rs().coin_mass = 1;
    if (index >= 6) {
        // A note picture on the end page moves all its notes into the cash box.
        if (rs().cashup_section == end_count) {
            // The assignment replaces the cash box line rather than adding to it, so a second
            // touch does not double the notes; the end count keeps its own line.
            table().line(cash_box, index) = table().line(end_count, index);
            cash_count_totals();
        }
        return;
    }
    const Denomination& d = denomination(index);
    rs().coin_mass = d.coin_mass;
    rs().coin_unit_value = d.value;
    fiscal::Scale& scale = kasa::services().scale.get();
    CoinWeighingForm& k = windows->coins();
    const QString picture = QStringLiteral("Ikonki\\") + QString::fromLatin1(d.picture);
    const int scale_mode = till.startup.scale_mode;
    // Without a reading, polling stops and the weight is zeroed in both the scale's fields and the
    // shared state, so no earlier weight is shown. The keypad then opens in either scale mode, and
    // the line's count is left alone.
    if (!scale.read_and_poll()) {
        scale.set_polling(false);
        if (scale_mode == 1)
            message(QString::fromUtf8("Waga odłączona"));
        fiscal::ScaleFields f = scale.fields();
        f.weight = 0;
        scale.set_fields(f);
        rs().coin_weight = 0;
        k.show_coin_weighing();
        if (k.grnominal)
            ui::load_control_picture(k.grnominal, picture);
        show_form(k.form);
        return;
    }
    rs().coin_weight = scale.fields().weight;
    k.show_coin_weighing();
    if (k.grnominal)
        ui::load_control_picture(k.grnominal, picture);
    if (scale_mode == 0)
        show_form(k.form);
    fiscal::ScaleFields f = scale.fields();
    const WeighingDecision decision = decide_weighing(f);
    switch (decision.outcome) {
    case Weighing::no_reading:
        if (scale_mode == 1)
            message(decision.message);
        // Tares and weights are cleared together and written back, so the next touch does not
        // start from this attempt's values. The line's count stays.
        f.tare = f.tare_set = f.weight = f.weight_previous = 0;
        scale.set_fields(f);
        rs().coin_weight = 0;
        return;
    case Weighing::count_net:
        k.show_coin_weighing();
        [[fallthrough]];
    case Weighing::count_gross: {
        // The weighing replaces the line's count; a different count typed before is named.
        const int section = rs().cashup_section;
        // Taken before the weighing overwrites the line, because the notice compares the old count
        // with the new one.
        const qint64 before = table().line(section, index).pieces;
        set_coin_count_from_weight(table(), section, index, decision.grams);
        cash_count_totals();
        const QString notice = replaced_count_notice(before, table().line(section, index).pieces);
        if (!notice.isEmpty())
            message(notice);
        return;
    }
    default:
        message(decision.message);
        return;
    }
}

// Computes the whole view from the shared state, then fills the keypad and also the tare label on
// the count form. It needs windows to be set and the section and line already chosen.
void CoinWeighingForm::show_coin_weighing()
{
    CoinWeighingForm& k = *this;
    const CashCountForm& w = windows->count();
    const CoinWeighingView v = coin_weighing_view(
        rs().coin_weight, rs().coin_tare, rs().coin_mass, rs().coin_unit_value,
        amount(table(), rs().cashup_section, rs().cashup_counter), w.scale_tare);
    set_text(k.pwagatotal, v.total);
    set_text(k.pwagamasa, v.pieces);
    set_text(k.pwagacena, v.amount);
    set_text(k.pwagatalerz, v.line);
    set_shown(k.grtarc, v.scale_tare);
    set_text(k.grtarb, v.tare_caption);
    set_text(w.monetytarb, v.tare_label);
}

void CashCountForm::kasetka_MouseDown(int index, int, int, int x, int)
{
    move_to_cash_box(table(), index, x);
    cash_count_totals();
}

void CashCountForm::dtytul_MouseDown(int, int button, int shift, int, int)
{
    if (shift != 2)
        return;
    // The offset counts days back from today: from 0, button 1 gives 1, which is yesterday, and
    // button 2 then returns to 0.
    if (button == 1)
        ++rs().cashup_day_offset;
    else if (button == 2)
        --rs().cashup_day_offset;
    find_last_settlement();
    selrozlicz_Click(settlement);
    cash_count_totals();
    show_cash_count();
}

}  // namespace cashup
