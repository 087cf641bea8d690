// Key logic of the till's keypads and the layout of the payment windows, without
// windows: the key a stacked copy stands for, the PIN entry text, where the
// serving-point keys stand for the logged-in serving staff and where the payment
// keypad and the collective-order window open.
#pragma once
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace startup::keypads {

// Copies of each keypad's key set lie on top of each other, indexes raised by 100.
inline constexpr int pin_copies = 4;      // keylog on frm7
inline constexpr int pause_copies = 9;    // akeylog on frm8
inline constexpr int payment_copies = 9;  // ckeylog on frm10

// The key a touched copy stands for: its index within the hundred.
int key_of(int index);
// The value of a PIN keypad key: 1..9 the digits, 10 " C ", 0 the key " 0 ".
int pin_key_value(int index);

// The PIN entry after one key value: " C " (10) takes the last digit away; any
// other value adds its digit.
QString pin_entry_after(const QString& entry, int value);
// The display of an entry: one "*" per digit.
QString pin_display(const QString& entry);
// The entry is complete at its fourth digit.
inline constexpr int pin_length = 4;

// Serving-point keys of the payment window: for the slots 1 to 3 that hold a name
// (names[0..2]; empty is free), the key index (0..2) and its x, each title above its
// key: three keys at 20, 190, 360; two at 100 and 280 in slot order; one at 190.
// With none, only "WYDRUK" (index 3) at 140.
struct ServingKey {
    int index = 0;
    int x = 0;
};
QVector<ServingKey> serving_keys(const QStringList& names);

// Where the payment keypad frm10 opens: just right of the fourth banknote picture
// (its left edge + its width + 9) and 20 pixels above its top.
QPoint order_keypad_place(const QRect& banknote);
// The collective-order window frm12 stands 450 right of the keypad, at its top.
QPoint collective_order_place(const QPoint& keypad);

}  // namespace startup::keypads
