// The on-screen letter keys (letter_keys.h) made on a window: the rows of its
// control table and the keys' look, and their captions in a layout; and the keys
// that type into an entry box as a finger touches them.
#pragma once
#include "common/ui/control_table.h"
#include "common/ui/letter_keys.h"

#include <QColor>
#include <QList>
#include <array>
#include <functional>

class QWidget;

namespace ui {

// Bold 16-point captions on white raised keys.
Look letter_key_look();
// The "PL @?#" key while the Polish letters and marks are up.
inline const QColor layer_up_colour{255, 220, 100};

// Keys name(first_index + k), k = 0..41, with key 0's top left corner at origin,
// as four rows of a window's control table that fill its array `keys`.
template <typename Window>
std::array<Control<Window>, 4> letter_key_table(const char* name, int first_index, QPoint origin,
                                                    QList<ClickLabel*> Window::*keys)
{
    std::array<Control<Window>, 4> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LetterKeyRow& row = letter_key_rows[r];
        rows[r] = {.name = name, .index = first_index + row.first, .rect = letter_key_rect(row.first, origin),
                   .look = letter_key_look(), .count = row.count, .step = letter_key_step, .many = keys};
    }
    return rows;
}

// The captions of a layout on the keys first_index.. of a window's array.
void label_letter_keys(const QList<ClickLabel*>& controls, int first_index, const QStringList& captions);

// The case the letter keys start in, and come back to as a box's keys open.
enum class LetterCase { capitals, small };

// The letter keys of an entry box (a till has no keyboard). They start in
// capitals, or in small letters where a box takes names and commands written so;
// the home row's left end ("A/a") switches between capitals and small
// letters, "PL @?#" shows the Polish letters and marks in the same case, and lit
// (layer_up_colour), until it is touched again, "del" takes back the character before the caret, and the home
// row's right end is the box's Enter, as the Enter of a keyboard. A box that is
// no one-line entry box (a text box of many lines) takes every key as the
// keyboard's key, through its own typing.
class LetterKeyboard {
public:
    // The box the keys type into at the moment of a touch (none: they do nothing).
    using TypingBox = std::function<QWidget*()>;

    // Makes the keys on form, named name with the indexes 0..41, key 0's top
    // left corner at origin.
    void build(QWidget* form, const char* name, QPoint origin, TypingBox box,
               LetterCase first = LetterCase::capitals);
    // The first case again, as a box's keys open.
    void reset();
    QStringList captions() const;
    void key_Click(int index);
    const QList<ClickLabel*>& keys() const { return keys_; }

private:
    void show_layout();

    QList<ClickLabel*> keys_;
    TypingBox box_;
    LetterCase first_ = LetterCase::capitals;
    bool small_ = false;
    bool polish_ = false;
};

}  // namespace ui
