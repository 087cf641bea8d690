// The extras panel drawn on its owner (frm1) over the menu pages: a frame tloi and
// one product button per extra of a product (elements 350, 351, ...). It is made
// anew at each opening; the buttons' rows name what a touch on them calls.
#pragma once
#include "kasa/screen/menu_grid.h"

namespace screen {

struct ExtrasPanel {
    ui::ClickLabel* tloi = nullptr;
    GridCells cells;  // every button made so far, the newest of each element number
};

// Shows the extras of product p on owner (frm1), one button per extra; -1 hides
// the panel as hide_extras_panel does. Without an owner it draws nothing.
void show_extras_panel(int p, QWidget* owner);
// Hides the frame and every extras button ever made.
void hide_extras_panel();

}  // namespace screen
