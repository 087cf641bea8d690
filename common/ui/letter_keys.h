// The on-screen letter keys of the windows that take typed text on a touch screen
// without a keyboard: the till's accounts window, cash count and supplier orders,
// and the small prompt windows of the programs. 42 keys in four rows of 11, 10, 11
// and 10, the second and fourth rows set in by half a key; key k shows element k
// of a layout.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ui {

inline constexpr int letter_key_count = 42;

// The captions of the keys that do more than type themselves.
inline const QString enter_caption = QStringLiteral("Enter");
inline const QString backspace_caption = QStringLiteral("del");
inline const QString space_caption = QStringLiteral("space");
inline const QString layout_caption = QStringLiteral("PL @?#");
inline const QString case_caption = QStringLiteral("A/a");

// The ends of the home row (the third row).
inline constexpr int home_row_left = 21;
inline constexpr int home_row_right = 31;

// The layouts of the keys: capitals, small letters, the Polish capitals and
// marks, and the Polish one with the case key "A/a", "," and "-".
enum class LetterLayout { capitals, small_letters, polish, polish_with_case_key };

// The captions of keys 0..41 in a layout. The home row's ends, where a layout
// leaves them blank, are Enter: a touch screen has no other.
QStringList letter_key_captions(LetterLayout layout);

// The four rows: the first key of each and how many it holds.
struct LetterKeyRow {
    int first;
    int count;
};
inline constexpr LetterKeyRow letter_key_rows[] = {{0, 11}, {11, 10}, {21, 11}, {32, 10}};
// A key is 85 x 70 pixels, 90 from the next in its row; rows are 75 apart.
inline constexpr QSize letter_key_size{85, 70};
inline constexpr QPoint letter_key_step{90, 0};
// Where key k lies when key 0's top left corner is at origin.
QRect letter_key_rect(int k, QPoint origin);
// The width and height of all the keys.
inline constexpr QSize letter_keys_size{10 * 90 + 85, 3 * 75 + 70};

}  // namespace ui
