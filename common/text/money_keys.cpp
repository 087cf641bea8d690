/*
 * Builds an amount in grosze from single key presses. The amount and stage are references to the
 * owner's variables, so a MoneyKeys object keeps no state of its own.
 */
#include "common/text/money_keys.h"

#include "common/text/numbers.h"

namespace text {

void MoneyKeys::digit(int d)
{
    if (d < 0 || d > 9)
        return;
    switch (stage) {
    case whole:
        if (amount <= cap)
            amount = amount * 10 + d;
        break;
    case after_comma:
        // The keys 5 2 , 3 4 take the amount through 5, 52, 5200, 5230 and 5234.
        amount += 10 * d;
        stage = after_first_decimal;
        break;
    case after_first_decimal:
        amount += d;
        stage = done;
        break;
    default:
        break;
    }
}

void MoneyKeys::comma()
{
    if (stage != whole)
        return;
    amount *= 100;
    stage = after_comma;
}

void MoneyKeys::reset()
{
    amount = 0;
    stage = whole;
}

QString MoneyKeys::display(QChar decimal) const
{
    return typed_money_text(amount, decimal);
}

QString typed_money_text(qint64 grosze, QChar decimal)
{
    if (grosze <= 0)
        return QStringLiteral("0,00");
    return grosze_text(grosze).replace(QLatin1Char('.'), decimal);
}

}  // namespace text
