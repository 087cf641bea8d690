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

    // Makes frm10 over its owner, hidden, at its place beside the banknote picture
    // (its rectangle on the till window).
    void build(QWidget* owner, const QRect& banknote);
    // A touch of the keypad.
    void ckeylog_Click(int index);
    // What a touch of key index does, or what a code of another key does
    // (keypad_code, payment.h): the keypad's keys and the operations below.
    void touch(int index);
    // A touch on the amount due or on the corner beside it pays exactly the amount due.
    void ckeydisp_MouseDown(int index, int button, int shift, int x, int y);
    void ctkeydisp_MouseDown(int index, int button, int shift, int x, int y);
};

// Builds frm10 (owned by owner, the till's background form), hidden, placed from
// the banknote picture banknot(3) of the till window, which must exist already.
const OrderKeypad& build_order_keypad(QWidget* owner);
// The controls of the frm10 built last (all null while there is none); a build
// still waiting (built_later.h) is done first.
const OrderKeypad& order_keypad();
// The amount on the payment display cwkeydisp of the keypad built last (0 while
// there is none).
double payment_display_amount();

// A key of the keypad, as the keypad's own keys act.
void ckeylog_Click(int index);

// The operations other keys run on the keypad built last.
// The amount due paid exactly by the card terminal.
void pay_exact_by_terminal();
// The banknote chosen (OrderState::banknote_value) paid in.
void pay_banknote();
// The payment screen left, the order kept.
void leave_payment_keypad();
// The transaction given up once its question is answered yes.
void abort_on_keypad();

}  // namespace order
