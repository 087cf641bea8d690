/*
 * Turns key presses into steps of typing an amount. The index found for a keyboard key is the same
 * one a press on the keypad gives, so both inputs can share one set of rules.
 */
#include "kasa/backoffice/keypad_entry.h"

namespace backoffice {

KeypadStep press_key(text::MoneyKeys e, int key, qint64& amount)
{
    // The amount is handed out on this branch alone, and must be read before the reset.
    if (key == unikey::add || key == unikey::save) {
        amount = e.amount;
        e.reset();
        return KeypadStep::accepted;
    }
    if (key == unikey::clear) {
        if (e.amount == 0)
            return KeypadStep::closed;
        e.reset();
        return KeypadStep::cleared;
    }
    // Indexes 0 to 8 type the digit one higher, so 4 types a 5. An index that matches nothing,
    // such as -1, types nothing but still returns typed.
    if (key == unikey::comma)
        e.comma();
    else if (key >= 0 && key <= 8)
        e.digit(key + 1);
    else if (key == unikey::zero)
        e.digit(0);
    return KeypadStep::typed;
}

int keyboard_to_unikey(QChar c, KeyboardKey key)
{
    switch (key) {
    case KeyboardKey::backspace:
    case KeyboardKey::del:
        return unikey::clear;
    case KeyboardKey::enter:
        return unikey::save;
    case KeyboardKey::keypad_plus:
        return unikey::add;
    case KeyboardKey::other:
        break;
    }
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.unicode() - '1';
    if (c == QLatin1Char('0'))
        return unikey::zero;
    if (c == QLatin1Char('.') || c == QLatin1Char(','))
        return unikey::comma;
    return -1;
}

}  // namespace backoffice
