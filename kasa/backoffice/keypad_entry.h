// The entry of the universal keypad: an amount typed in zł and grosze, key by key.
#pragma once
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

// The stages of an entry.
namespace entry_stage {
inline constexpr int whole = 0;         // typing zł
inline constexpr int comma = 1;         // the comma pressed
inline constexpr int one_decimal = 2;   // one decimal typed
inline constexpr int two_decimals = 3;  // two decimals typed
}  // namespace entry_stage

// zł typed so far (at most 7 digits), grosze (0..99), and the stage (entry_stage).
struct KeypadEntry {
    qint64 whole = 0;
    qint32 fraction = 0;
    qint32 stage = 0;
    qint64 grosze() const { return whole * 100 + fraction; }
};

enum class KeypadStep { typed, accepted, cleared, closed };

// One key. accepted: amount holds the grosze and the entry starts again; closed:
// " C" on an empty entry.
KeypadStep press_key(KeypadEntry& entry, int key, qint64& amount);

// The amount as the keypad shows it at each stage: "12", "12,    ", "12.5  ", "12.50".
QString entry_text(const KeypadEntry& entry);

// The keyboard's keys as keypad keys (-1 for a key the keypad ignores).
enum class KeyboardKey { other, backspace, del, enter, keypad_plus };
int keyboard_to_unikey(QChar character, KeyboardKey key);

}  // namespace backoffice
