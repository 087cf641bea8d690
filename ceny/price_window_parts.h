// What the price window's files share: the window as built (its controls, rows
// and list state) and the small steps its rows, keys and buttons all take.
#pragma once
#include "ceny/price_controls.h"

#include <QColor>

namespace ceny {

struct Ceny;

namespace window_parts {

struct PriceWindowState {
    PriceWindow w;
    PriceTable table;
    ListState list;
    // The product or slot that etc's amount belongs to.
    int etc_product = 0;
    // The price step wheel's running value (-1: not started).
    qint64 step_value = -1;
};
PriceWindowState& window_state();

// The framed style of a switched-on button.
inline constexpr int framed_style = 15;

QColor qt(Rgb c);
void write_edit();
void apply_cell(ui::ClickLabel* l, const CellState& s);
void hide_row_cells(const PriceRow& row);
// A press on a row cell passed on to the row as a press at that column offset.
void forward(int index, int button, int shift, int x, int y, int offset);
void make_row_cells(const PriceRow& row, int r, int y, const Ceny& c);
// Steps 3 to 6 of a page change: the page's wheel area at the top, its headers, its tab.
void show_page(int index);
bool till_chosen();
int selected_item();
// Refreshes the list and shows the page last chosen again.
void refresh_list();
void set_button_state(ui::ClickLabel* b, bool framed, QColor back);

}  // namespace window_parts
}  // namespace ceny
