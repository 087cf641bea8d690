/*
 * Turns touches of the payment keypad into amounts and a list of effects, without drawing anything
 * itself. touch_keypad maps the touch to a key value, changes the PaymentKeypad entry and returns
 * KeypadEffects for the caller to carry out. GroupLedger is separate: the caller tells it of a
 * checkout and asks it on leaving whether a group goes back.
 */
#include "kasa/order/payment.h"

#include "common/text/money_keys.h"
#include "kasa/order/held_transaction.h"

namespace order {

// Index 204 gives 5, and 110 gives 11 and so digit 0.
int keypad_key_value(int index)
{
    const int v = index % 100 + 1;
    return v == 11 ? 0 : v;
}

void PaymentKeypad::press(int value)
{
    text::MoneyKeys keys{paid_amount, keypad_entry_stage};
    if (value == 12)
        keys.comma();
    else
        keys.digit(value);
}

void PaymentKeypad::clear()
{
    text::MoneyKeys{paid_amount, keypad_entry_stage}.reset();
}

QString PaymentKeypad::display() const
{
    return text::typed_money_text(paid_amount);
}

void GroupLedger::checkout(bool stored_an_order)
{
    if (stored_an_order)
        added_by_checkout = true;
}

bool GroupLedger::leave_payment()
{
    const bool give_back = added_by_checkout && count > 0;
    // Cleared either way, so leaving twice gives back one group at most.
    added_by_checkout = false;
    if (give_back)
        --count;
    return give_back;
}

KeypadEffects touch_keypad(PaymentKeypad& k, const KeypadTouch& t)
{
    KeypadEffects e;
    int value = -1;
    switch (t.index) {
    case keypad_code::abort_transaction:
        e.leave = true;
        e.abort = true;
        k.clear();
        e.journal_paid = k.paid_amount;
        return e;
    case keypad_code::leave_payment:
        e.leave = true;
        value = 10;  // then as C with the entry as it stands
        break;
    case keypad_code::pay_exact_terminal:
    case keypad_code::pay_exact:
        k.paid_amount = t.due();
        value = 14;
        break;
    case keypad_code::banknote:
        // Widened before multiplying: 50 złoty become 5000 grosze.
        k.paid_amount = qint64(t.banknote_value) * 100;
        value = 14;
        break;
    default:
        if (t.index < 0 || t.index > 899)
            return e;
        e.hide_element = t.index > 99;
        value = keypad_key_value(t.index);
        break;
    }
    // Taken before the key acts, since the branches below may empty the entry.
    e.journal_paid = k.paid_amount;

    if (value == 10) {
        const bool leave_now = t.index == keypad_code::leave_payment;
        if (!leave_now && k.paid_amount == 0 && t.checkout_kind != checkout::deferred)
            e.leave = true;
        // On an empty entry a deferred payment asks first instead of going on to clear.
        if (k.paid_amount == 0 && t.checkout_kind == checkout::deferred) {
            e.ask_abort = true;
            e.refresh_display = false;
            return e;
        }
        k.clear();
        e.clear_entry = true;
    } else if (value == 14) {
        const qint64 due = t.due();
        // Paying exactly the due amount is enough: 4750 is accepted for 4750, 4700 is too little.
        if (k.paid_amount >= due) {
            e.accepted = true;
            e.due = due;
            e.paid = k.paid_amount;
        } else {
            e.too_little = true;
        }
        k.clear();
    } else if (value == 13) {
        e.add_group = true;
        k.clear();
    } else {
        k.press(value);
    }
    return e;
}

}  // namespace order
