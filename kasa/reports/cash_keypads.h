// The three keypads of the cash count, built once at start-up from their tables
// and hidden: the coin weighing frm29, the denomination keypad frm30 and the
// amount keypad frm31. Each key is nine stacked elements (index i + 100 k).
#pragma once
#include "common/ui/kit.h"

#include <QList>

namespace cashup {

struct CoinWeighingForm {
    QWidget* form = nullptr;
    ui::ClickLabel* pwagatlo = nullptr;
    ui::ClickLabel* pwagatotal = nullptr;
    ui::ClickLabel* pekeydisp = nullptr;
    ui::ClickLabel* pewtkeydisp = nullptr;
    ui::ClickLabel* pwagamasa = nullptr;
    ui::ClickLabel* fktkeydisp = nullptr;
    ui::ClickLabel* pwagacena = nullptr;
    ui::ClickLabel* fetkeydisp = nullptr;
    ui::ClickLabel* pwagatalerz = nullptr;
    ui::ClickLabel* grnominal = nullptr;
    ui::ClickLabel* grtara = nullptr;
    ui::ClickLabel* grtarb = nullptr;
    ui::ClickLabel* grtarc = nullptr;
    ui::ClickLabel* pzamknijwage = nullptr;
    QList<ui::ClickLabel*> fkeylog;
};

struct DenominationKeypadForm {
    QWidget* form = nullptr;
    ui::ClickLabel* skeydisp = nullptr;
    ui::ClickLabel* swkeydisp = nullptr;
    ui::ClickLabel* swtkeydisp = nullptr;
    ui::ClickLabel* stkeydisp = nullptr;
    ui::ClickLabel* podkeydisp = nullptr;
    ui::ClickLabel* podkaskeydisp = nullptr;
    QList<ui::ClickLabel*> gkeylog;
};

struct AmountKeypadForm {
    QWidget* form = nullptr;
    ui::ClickLabel* xskeydisp = nullptr;
    ui::ClickLabel* xswkeydisp = nullptr;
    ui::ClickLabel* yswkeydisp = nullptr;
    ui::ClickLabel* kaskeydisp = nullptr;
    ui::ClickLabel* xswtkeydisp = nullptr;
    QList<ui::ClickLabel*> xgkeylog;
};

inline constexpr int keypad_copies = 9;

// Each owned by frm1, hidden.
const CoinWeighingForm& build_coin_weighing_form();
const DenominationKeypadForm& build_denomination_keypad_form();
const AmountKeypadForm& build_cash_box_keypad_form();
CoinWeighingForm& coin_weighing_form();
DenominationKeypadForm& denomination_keypad_form();
AmountKeypadForm& amount_keypad_form();

}  // namespace cashup
