// The extras panel drawn on frm1 over the menu pages: a frame tloi and one product
// button per extra of a product (elements 350, 351, ...). It is made anew at each
// opening; its caller connects the buttons it made (order::connect_grid_cells).
#pragma once
#include "kasa/screen/menu_grid.h"

namespace screen {

struct ExtrasPanel {
    ui::ClickLabel* tloi = nullptr;
    QList<GridCell> cells;  // every button made so far, the newest of each element number
};

// The panel as last drawn; empty before and once frm1 is gone.
const ExtrasPanel& extras_panel();

// Shows the extras of product p on frm1, one button per extra, and returns the
// buttons made; -1 hides every extras button ever made (and returns none).
QList<GridCell> show_extras_panel(int p);

}  // namespace screen
