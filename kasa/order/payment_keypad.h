// The payment keypad frm10: the amount due, the amount paid and nine stacked
// copies of its fourteen keys; and its procedures. Built once at start-up, hidden;
// checkout shows it.
#pragma once
#include "common/ui/kit.h"

#include <QList>

namespace order {

// The controls of frm10; ckeylog holds the keys key by key, each key's nine copies
// one after another (0, 100 .. 800, then 1, 101 .. 801 and so on to 813).
struct OrderKeypad {
    QWidget* form = nullptr;
    ui::ClickLabel* ckeydisp = nullptr;    // the amount due
    ui::ClickLabel* cwkeydisp = nullptr;   // the amount paid
    ui::ClickLabel* ctkeydisp = nullptr;   // the corner over the amount due
    ui::ClickLabel* cwtkeydisp = nullptr;  // "Wpłata : "
    QList<ui::ClickLabel*> ckeylog;
};

// Builds frm10 (owned by frm1), hidden, placed from the banknote picture
// banknot(3) of the till window, which must exist already; its keys and displays
// are connected to their procedures.
const OrderKeypad& build_order_keypad();
// The controls of the frm10 built last (all null while there is none).
const OrderKeypad& order_keypad();

// A touch of the payment keypad, or a code of another key (1001 .. 2001).
void ckeylog_Click(int index);
// A touch on the amount due or on the corner beside it pays exactly the amount due.
void ckeydisp_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
void ctkeydisp_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);

}  // namespace order
