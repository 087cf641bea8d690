#include "kasa/order/payment.h"

#include "common/text/numbers.h"

#include <cmath>

namespace order {

int keypad_key_value(int index)
{
    const int v = index % 100 + 1;
    return v == 11 ? 0 : v;
}

void PaymentKeypad::press(int value)
{
    if (value == 12) {
        if (keypad_entry_stage == 0) {
            paid_amount *= 100;
            keypad_entry_stage = 1;
        }
        return;
    }
    if (value < 0 || value > 9)
        return;
    switch (keypad_entry_stage) {
    case 0:
        if (paid_amount <= 999999)
            paid_amount = paid_amount * 10 + value;
        break;
    case 1:
        paid_amount += 10 * value;
        keypad_entry_stage = 2;
        break;
    case 2:
        paid_amount += value;
        keypad_entry_stage = 255;
        break;
    default:
        break;
    }
}

void PaymentKeypad::clear()
{
    paid_amount = 0;
    keypad_entry_stage = 0;
}

QString PaymentKeypad::display() const
{
    return paid_amount > 0 ? text::grosze_text(paid_amount) : QStringLiteral("0,00");
}

qint64 due_grosze(double receipt_total, double receipt_discount)
{
    return std::llround(std::llround(receipt_total * 100) - receipt_discount * 100);
}

qint64 payment_due_grosze(double receipt_total, double receipt_discount)
{
    return std::llround((receipt_total - receipt_discount) * 100);
}

void GroupLedger::checkout(bool stored_an_order)
{
    if (stored_an_order)
        added_by_checkout = true;
}

bool GroupLedger::leave_payment()
{
    if (!added_by_checkout || count <= 0)
        return false;
    --count;
    added_by_checkout = false;
    return true;
}

}  // namespace order
