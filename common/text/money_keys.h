// Money typed key by key on the till's keypads (the payment, the cash count's
// denomination and amount keypads, the advance keypad): one rule for all of them.
#pragma once
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace text {

// The amount typed so far in grosze and how far it is typed, held by the keypad's
// owner. Digits count grosze that shift in from the right until the comma: 5 2 0 0
// is 52.00. The comma makes what was typed whole złoty (5 2 , is 52.00); one digit
// after it counts ten grosze, the next one grosz, and further digits are ignored.
struct MoneyKeys {
    qint64& amount;
    qint32& stage;

    static constexpr qint32 whole = 0;
    static constexpr qint32 after_comma = 1;
    static constexpr qint32 after_first_decimal = 2;
    static constexpr qint32 done = 255;
    // Above this many grosze a digit typed before the comma is ignored (seven
    // digits at most: 99999.99).
    static constexpr qint64 cap = 999999;

    void digit(int d);
    // A second comma does nothing.
    void comma();
    void reset();
    // typed_money_text of the amount.
    QString display(QChar decimal = QLatin1Char('.')) const;
};

// Money typed on a keypad as it will be booked: "###0.00" of the grosze with the
// decimal mark given ("52.00"); "0,00" while nothing is typed.
QString typed_money_text(qint64 grosze, QChar decimal = QLatin1Char('.'));

}  // namespace text
