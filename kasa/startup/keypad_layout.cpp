/*
 * Pure calculations on key indexes, PIN text and window positions; nothing is stored, so callers
 * keep the entry between keys.
 */
#include "kasa/startup/keypad_layout.h"

namespace startup::keypads {

int key_of(int index)
{
    return index % 100;
}

int pin_key_value(int index)
{
    // Index 209 gives 10, the " C " key; index 210 gives 11, which becomes 0.
    const int v = key_of(index) + 1;
    return v == 11 ? 0 : v;
}

QString pin_entry_after(const QString& entry, int value)
{
    if (value == 10)
        return entry.left(qMax(0, int(entry.size()) - 1));
    return entry + QString::number(value);
}

QString pin_display(const QString& entry)
{
    return QString(entry.size(), QLatin1Char('*'));
}

QVector<ServingKey> serving_keys(const QStringList& names)
{
    QVector<int> filled;
    for (int i = 0; i < 3; ++i) {
        if (i < names.size() && !names[i].isEmpty())
            filled << i;
    }
    // The row is the number of filled slots: with only slots 0 and 2 named, key 0 stands at 100
    // and key 2 at 280.
    static const QVector<QVector<int>> places = {{}, {190}, {100, 280}, {20, 190, 360}};
    QVector<ServingKey> keys;
    if (filled.isEmpty()) {
        keys << ServingKey{3, 140};
        return keys;
    }
    for (int k = 0; k < filled.size(); ++k)
        keys << ServingKey{filled[k], places[filled.size()][k]};
    return keys;
}

QPoint order_keypad_place(const QRect& banknote)
{
    // A picture at x 500, 120 wide, puts the keypad at x 629.
    return QPoint(banknote.x() + banknote.width() + 9, banknote.y() - 20);
}

QPoint collective_order_place(const QPoint& keypad)
{
    return QPoint(keypad.x() + 450, keypad.y());
}

}  // namespace startup::keypads
