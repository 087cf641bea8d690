#include "kasa/reports/cash_up_windows.h"

#include "common/ui/built_later.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The cash-up's windows stay hidden until a cash-up: each is built once the login
// form is on screen, or first when it is needed (built_later.h). They lie on the
// till's background form. A new count starts at today's date at once.
void CashUpWindows::build_cash_count_form()
{
    kasa::till().reports.cashup_day_offset = 0;
    ui::build_later(QStringLiteral("frm28"), [this] { count_.build(ui::main_form(), *this); });
}

void CashUpWindows::build_coin_weighing_form()
{
    ui::build_later(QStringLiteral("frm29"), [this] { coins_.build(ui::main_form(), *this); });
}

void CashUpWindows::build_denomination_keypad_form()
{
    ui::build_later(QStringLiteral("frm30"), [this] { denominations_.build(ui::main_form(), *this); });
}

void CashUpWindows::build_cash_box_keypad_form()
{
    ui::build_later(QStringLiteral("frm31"), [this] { amounts_.build(ui::main_form(), *this); });
}

CashCountForm& CashUpWindows::count()
{
    ui::build_waiting();
    count_.windows = this;
    return count_;
}

CoinWeighingForm& CashUpWindows::coins()
{
    ui::build_waiting();
    coins_.windows = this;
    return coins_;
}

DenominationKeypadForm& CashUpWindows::denominations()
{
    ui::build_waiting();
    denominations_.windows = this;
    return denominations_;
}

AmountKeypadForm& CashUpWindows::amounts()
{
    ui::build_waiting();
    amounts_.windows = this;
    return amounts_;
}

void CashUpWindows::find_last_settlement()
{
    count().find_last_settlement();
}

void CashUpWindows::open_section(int section)
{
    CashCountForm& w = count();
    w.selrozlicz_Click(section);
    show_form(w.form);
}

}  // namespace cashup
