// The entry of the universal keypad: an amount typed key by key.
#pragma once
#include "common/text/money_keys.h"

#include <QString>
#include <QtGlobal>

namespace backoffice {

// The keypad's keys by index (unikey): 0..8 the digits 1..9, 9 " C", 10 " 0",
// 11 " ,", 12 " DODAJ", 13 " ZAPISZ".
namespace unikey {
inline constexpr int clear = 9;
inline constexpr int zero = 10;
inline constexpr int comma = 11;
inline constexpr int add = 12;
inline constexpr int save = 13;
}  // namespace unikey

enum class KeypadStep { typed, accepted, cleared, closed };

// One key on the money typed so far, read as every money keypad of the till reads
// its digits (5 2 0 0 is 52.00). accepted: amount holds the grosze and the entry
// starts again; closed: " C" on an empty entry.
KeypadStep press_key(text::MoneyKeys entry, int key, qint64& amount);

// The keyboard's keys as keypad keys (-1 for a key the keypad ignores).
enum class KeyboardKey { other, backspace, del, enter, keypad_plus };
int keyboard_to_unikey(QChar character, KeyboardKey key);

}  // namespace backoffice
