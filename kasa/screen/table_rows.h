// Putting a window's table together from its parts: plain rows, and a group of
// rows repeated (an order line, a kitchen-table row) so that each copy is made
// whole before the next, as the window lays its controls one over the other.
#pragma once
#include "common/ui/control_table.h"

#include <QPoint>
#include <cstddef>
#include <vector>

namespace screen {

template <typename Window>
using Rows = std::vector<ui::Control<Window>>;

template <typename Window, std::size_t N>
void add_rows(Rows<Window>& rows, const ui::Control<Window> (&table)[N])
{
    rows.insert(rows.end(), std::begin(table), std::end(table));
}

// Copy k of the group has its indexes moved by index_step * k and its places by
// step * k.
template <typename Window, std::size_t N>
void add_repeated(Rows<Window>& rows, const ui::Control<Window> (&group)[N], int copies, int index_step, QPoint step)
{
    for (int k = 0; k < copies; ++k) {
        for (ui::Control<Window> row : group) {
            row.index += index_step * k;
            row.rect.translate(step * k);
            rows.push_back(row);
        }
    }
}

template <typename Window>
void make_rows(QWidget* parent, const Rows<Window>& rows, Window& window)
{
    ui::make_controls(parent, std::span<const ui::Control<Window>>(rows), window);
}

}  // namespace screen
