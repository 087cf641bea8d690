#include "kasa/startup/keypad_layout.h"

#include <cmath>

namespace keypads {

namespace {

int whole(double v)
{
    return int(std::lround(v));
}

// One key of a twelve-key set: column n mod 3, row n div 3, x moved by shift key
// widths, width a factor of the key width.
Key grid_key(int n, const QString& text, int top, double width_factor, double shift)
{
    const int c = n % 3, r = n / 3;
    Key k;
    k.n = n;
    k.caption = text + QLatin1Char(' ');
    k.rect = QRect(whole(10 + 100 * c + 90 * shift), top + 100 * r, whole(90 * width_factor), 90);
    return k;
}

QString digit_text(int d)
{
    return QStringLiteral(" %1").arg(d);
}

}  // namespace

// Digits 1 to 9 in a 3 by 3 grid from top, then keys 9 to 11 as the keypad has them.
struct LastKey {
    const char* text;
    double width_factor;
    double shift;
};
QVector<Key> twelve_keys(int top, const LastKey (&last)[3])
{
    QVector<Key> keys;
    for (int n = 0; n < 9; ++n)
        keys << grid_key(n, digit_text(n + 1), top, 1, 0);
    for (int i = 0; i < 3; ++i)
        keys << grid_key(9 + i, QString::fromLatin1(last[i].text), top, last[i].width_factor, last[i].shift);
    return keys;
}

QVector<Key> pin_keys()
{
    return twelve_keys(100, {{" C", 1, 0}, {" 0", 2.1, 0}, {" 0", 0, 0}});
}

QVector<Key> pause_keys()
{
    return twelve_keys(10, {{" 0", 2, 0.6}, {" 0", 0, 0}, {" 0", 0, 0}});
}

QVector<Key> payment_keys()
{
    QVector<Key> keys;
    const QStringList texts = {QStringLiteral(" C"), QStringLiteral(" 0"), QStringLiteral(" ,")};
    for (int n = 0; n < 12; ++n) {
        Key k = grid_key(n, n < 9 ? digit_text(n + 1) : texts[n - 9], 210, 1, 0);
        keys << k;
    }
    Key dodaj;
    dodaj.n = 12;
    dodaj.caption = QStringLiteral(" DODAJ ");
    dodaj.rect = QRect(310, 210, whole(90 * 1.3), whole(90 * 2.1));
    dodaj.font_points = 16;
    Key wplata = dodaj;
    wplata.n = 13;
    wplata.caption = QString::fromUtf8(" WPŁATA ");
    wplata.rect.moveTop(410);
    keys << dodaj << wplata;
    return keys;
}

int key_of(int index)
{
    return index % 100;
}

int pin_key_value(int index)
{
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

}  // namespace keypads

namespace keypads {

QPoint order_keypad_place(const QRect& banknote)
{
    return QPoint(banknote.x() + banknote.width() + 9, banknote.y() - 20);
}

QPoint collective_order_place(const QPoint& keypad)
{
    return QPoint(keypad.x() + 450, keypad.y());
}

}  // namespace keypads
