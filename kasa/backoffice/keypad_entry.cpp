#include "kasa/backoffice/keypad_entry.h"

#include "common/text/numbers.h"

namespace backoffice {

namespace {

const qint64 whole_limit = 9999999;  // seven digits of zł

}  // namespace

KeypadStep press_key(KeypadEntry& e, int key, qint64& amount)
{
    if (key == unikey::add || key == unikey::save) {
        amount = e.grosze();
        e = {};
        return KeypadStep::accepted;
    }
    if (key == unikey::clear) {
        if (e.grosze() == 0)
            return KeypadStep::closed;
        e = {};
        return KeypadStep::cleared;
    }
    if (key == unikey::comma) {
        e.stage = entry_stage::comma;
        e.fraction = 0;
        return KeypadStep::typed;
    }
    int value = -1;
    if (key >= 0 && key <= 8)
        value = key + 1;
    else if (key == unikey::zero)
        value = 0;
    if (value < 0)
        return KeypadStep::typed;
    switch (e.stage) {
    case entry_stage::whole:
        if (e.whole * 10 + value <= whole_limit)
            e.whole = e.whole * 10 + value;
        break;
    case entry_stage::comma:
        e.stage = entry_stage::one_decimal;
        e.fraction = value * 10;
        break;
    case entry_stage::one_decimal:
        e.stage = entry_stage::two_decimals;
        e.fraction += value;
        break;
    default:
        break;
    }
    return KeypadStep::typed;
}

QString entry_text(const KeypadEntry& e)
{
    const double x = double(e.grosze()) / 100;
    switch (e.stage) {
    case entry_stage::whole:
        return text::picture(x, QStringLiteral("0"));
    case entry_stage::comma:
        return text::picture(x, QStringLiteral("0")) + QStringLiteral(",    ");
    case entry_stage::one_decimal:
        return text::picture(x, QStringLiteral("0.0")) + QStringLiteral("  ");
    default:
        return text::picture(x, QStringLiteral("0.00"));
    }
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
