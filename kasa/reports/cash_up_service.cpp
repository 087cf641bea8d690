#include "kasa/reports/cash_up_handlers.h"

#include "common/ui/built_later.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/cash_keypads.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The cash-up's windows as the till's service: built once, connected, opened.

namespace {


void make_cash_count_form()
{
    const CashCountForm& w = cashup::build_cash_count_form();
    w.form->installEventFilter(popup_events());
    ui::on_click(w.ezamknij, ezamknij_Click);
    for (ui::ClickLabel* c : w.selrozlicz)
        ui::on_click(c, selrozlicz_Click);
    ui::on_mouse_down(w.rszuflada, rszuflada_MouseDown);
    ui::on_mouse_down(w.dtytul, dtytul_MouseDown);
    ui::on_mouse_down(w.monetytara, monetytara_MouseDown);
    ui::on_mouse_down(w.monetytarc, monetytara_MouseDown);
    for (ui::ClickLabel* c : w.monety)
        ui::on_mouse_down(c, monety_MouseDown);
    for (ui::ClickLabel* c : w.kasetka)
        ui::on_mouse_down(c, kasetka_MouseDown);
    for (ui::ClickLabel* c : w.rozl)
        ui::on_click(c, rozl_Click);
    for (ui::ClickLabel* c : w.kasgot)
        ui::on_click(c, kasgot_Click);
    for (ui::ClickLabel* c : w.kaswd)
        ui::on_click(c, kaswd_Click);
    for (ui::ClickLabel* c : w.bilon)
        ui::on_click(c, bilon_Click);
    for (ui::ClickLabel* c : w.wydatki)
        ui::on_click(c, wydatki_Click);
    for (int n = 1; n <= 4; ++n)
        ui::on_click(at(w.podsuma, n), podsuma_Click);
    ui::on_click(w.rnazwisko, rnazwisko_Click);
    ui::on_click(w.rnazwiskoB, rnazwiskoB_Click);
    ui::on_click(w.ostatnierozliczenie, ostatnierozliczenie_Click);
}

void make_coin_weighing_form()
{
    const CoinWeighingForm& k = cashup::build_coin_weighing_form();
    for (ui::ClickLabel* c : k.fkeylog)
        ui::on_click(c, fkeylog_Click);
    ui::on_click(k.pzamknijwage, pzamknijwage_Click);
    ui::on_mouse_down(k.grtara, monetytara_MouseDown);
    ui::on_mouse_down(k.grtarc, monetytara_MouseDown);
}

void make_denomination_keypad_form()
{
    const DenominationKeypadForm& k = cashup::build_denomination_keypad_form();
    for (ui::ClickLabel* c : k.gkeylog)
        ui::on_click(c, gkeylog_Click);
    ui::on_click(k.podkaskeydisp, podkaskeydisp_Click);
}

void make_cash_box_keypad_form()
{
    const AmountKeypadForm& k = cashup::build_cash_box_keypad_form();
    for (ui::ClickLabel* c : k.xgkeylog)
        ui::on_click(c, xgkeylog_Click);
    ui::on_click(k.kaskeydisp, kaskeydisp_Click);
}

}  // namespace

// The cash-up's windows stay hidden until a cash-up: each is built once the login
// form is on screen, or first when it is needed (built_later.h). A new count
// starts at today's date at once.
void CashUpWindows::build_cash_count_form()
{
    kasa::till().reports.cashup_day_offset = 0;
    ui::build_later(QStringLiteral("frm28"), make_cash_count_form);
}

void CashUpWindows::build_coin_weighing_form()
{
    ui::build_later(QStringLiteral("frm29"), make_coin_weighing_form);
}

void CashUpWindows::build_denomination_keypad_form()
{
    ui::build_later(QStringLiteral("frm30"), make_denomination_keypad_form);
}

void CashUpWindows::build_cash_box_keypad_form()
{
    ui::build_later(QStringLiteral("frm31"), make_cash_box_keypad_form);
}

void CashUpWindows::find_last_settlement()
{
    cashup::find_last_settlement();
}

void CashUpWindows::open_section(int section)
{
    selrozlicz_Click(section);
    show_form(cash_count_form().form);
}

}  // namespace cashup
