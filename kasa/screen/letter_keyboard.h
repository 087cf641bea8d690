// The on-screen letter keys (letter_keys.h) made on a window: the rows of its
// control table and the keys' look, and their captions in a layout.
#pragma once
#include "common/ui/control_table.h"
#include "kasa/screen/letter_keys.h"

#include <QList>
#include <array>

namespace screen {

// Bold 16-point captions on white raised keys.
ui::Look letter_key_look();

// Keys name(first_index + k), k = 0..41, with key 0's top left corner at origin,
// as four rows of a window's control table that fill its array `keys`.
template <typename Window>
std::array<ui::Control<Window>, 4> letter_key_table(const char* name, int first_index, QPoint origin,
                                                    QList<ui::ClickLabel*> Window::*keys)
{
    std::array<ui::Control<Window>, 4> rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LetterKeyRow& row = letter_key_rows[r];
        rows[r] = {.name = name, .index = first_index + row.first, .rect = letter_key_rect(row.first, origin),
                   .look = letter_key_look(), .count = row.count, .step = letter_key_step, .many = keys};
    }
    return rows;
}

// The captions of a layout on the keys first_index.. of a window's array.
void label_letter_keys(const QList<ui::ClickLabel*>& controls, int first_index, const QStringList& captions);

}  // namespace screen
