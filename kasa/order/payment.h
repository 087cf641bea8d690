// The payment keypad in whole grosze, the amount due and the change, and the
// bookkeeping of the groups a checkout puts on the collective order.
#pragma once
#include <QString>
#include <QtGlobal>

namespace order {

// Key values of the keypads: element index -> value (index within its hundred
// plus 1, 11 becoming 0): 0..9 digits, 10 C, 12 comma, 13 DODAJ, 14 WPŁATA.
int keypad_key_value(int index);

// The payment keypad's entry, read as every money keypad of the till reads its
// digits (text::MoneyKeys): 5 2 0 0 is 52.00.
struct PaymentKeypad {
    qint64 paid_amount = 0;         // grosze
    qint32 keypad_entry_stage = 0;  // text::MoneyKeys's stage

    // A digit 0..9 or the comma (12); other values are the caller's.
    void press(int value);
    void clear();
    // "###0.00" of the amount, "0,00" while it is 0.
    QString display() const;
};

// The collective order's group count with a note of whether the checkout now
// waiting for payment added a group, so that leaving the payment screen gives
// back that group and no other.
struct GroupLedger {
    int count = 0;                 // the collective order's groups
    bool added_by_checkout = false;

    void checkout(bool stored_an_order);
    // Leaving the payment screen: true when a group was given back.
    bool leave_payment();
    // Payment accepted, DODAJ or all groups gone: the next checkout starts afresh.
    void settle() { added_by_checkout = false; }
};

// What a touch of the payment keypad (or one of the codes other keys pass) does,
// worked out from the amounts; the handler carries it out on the screen.
namespace keypad_code {
inline constexpr int pay_exact_terminal = 1001;
inline constexpr int pay_exact = 1002;
inline constexpr int banknote = 1003;
inline constexpr int abort_transaction = 2000;
inline constexpr int leave_payment = 2001;
}  // namespace keypad_code

struct KeypadTouch {
    int index = 0;              // element index or one of keypad_code
    int checkout_kind = 0;      // checkout::ordinary, held or deferred
    qint64 receipt_total = 0;   // grosze
    qint64 receipt_discount = 0;
    qint32 banknote_value = 0;  // złoty

    // The amount due: the total less the discount. The payment check, the change
    // and the amount the printer gets all use this one figure.
    qint64 due() const { return receipt_total - receipt_discount; }
};

struct KeypadEffects {
    bool hide_element = false;  // the touched stacked element
    bool leave = false;         // hide the payment screen, give back this checkout's group
    bool ask_abort = false;     // "Czy przerwać transakcje?" (the display stays)
    bool clear_entry = false;   // the order keeps its number
    bool accepted = false;      // change window, drawer, the groups become the receipt being paid
    bool too_little = false;    // "Za mała kwota"
    bool add_group = false;     // DODAJ
    bool abort = false;         // cancel the transaction
    qint64 journal_paid = 0;    // the amount the journal records as paid
    qint64 due = 0;             // the receipt's payment, when accepted
    qint64 paid = 0;
    bool refresh_display = true;
};

// Applies a touch to the keypad and says what the screen must do.
KeypadEffects touch_keypad(PaymentKeypad& k, const KeypadTouch& t);

}  // namespace order
