// The product buttons of the menu pages, the extras panel and the virtual-
// restaurant page (six controls each, made from one table whose rows name the
// button's action, till_screen_actions.h), and the keys and looks those pages share. The item-grid
// control arrays (mimg, mzest, mmenu, mtxt, mbrak, mzamowienie) are shared: each
// page uses its own block of element numbers.
#pragma once
#include "common/ui/kit.h"
#include "kasa/screen/look.h"

#include <QRect>
#include <array>
#include <deque>

namespace screen {

struct GridCell {
    int index = -1;  // the element number of the six controls
    ui::ClickLabel* mimg = nullptr;
    ui::ClickLabel* mzest = nullptr;
    ui::ClickLabel* mmenu = nullptr;
    ui::ClickLabel* mtxt = nullptr;
    ui::ClickLabel* mbrak = nullptr;
    ui::ClickLabel* mzamowienie = nullptr;
};

// The buttons a page keeps. A deque: a button stays where it is while more are
// added.
using GridCells = std::deque<GridCell>;

// The places of a button's six controls, in the order they are made: mimg, mzest,
// mmenu, mtxt, mbrak, mzamowienie.
using CellPlaces = std::array<QRect, 6>;

// The places of the button in row r and column c of a page.
CellPlaces page_places(int r, int c);

// Makes button i on parent into cell, which its controls then call: mmenu carries
// tag, mtxt the number i in the face size text_size. The set mark lets touches
// through to the dish below.
void make_cell(QWidget* parent, GridCell& cell, int i, const CellPlaces& at, const char* tag, double text_size);

// Fills a page button from its menu entry.
void fill_page_cell(const GridCell& cell, const char* page_tag);

// Hides the six controls of a button.
void hide_cell(const GridCell& cell);

// The button of element i in cells; an empty one when there is none.
GridCell cell_of(const GridCells& cells, int i);
// The place in cells of the button of element i: that of an earlier button of
// its element number, else a new one at the end.
GridCell& cell_slot(GridCells& cells, int i);

// Keys the pages share: the close key "X" (on the back colour the pages give it:
// the fore colour of the till window's order panel), the modifier keys and the
// checkout key.
Look close_key(const QColor& back);
Look modifier_key(const QColor& back);
Look checkout_key();
inline const QColor polowa_back(225, 144, 244);
inline const QColor opakowanie_back(244, 225, 144);
inline const QColor brak_back(144, 225, 244);

// A page form: a child window of its owner (frm1), a window of its own without one.
QWidget* make_page_form(QWidget* owner, const QString& name, const QString& caption, const QRect& geometry);

// The design screen the pages are laid on.
int screen_w();
int screen_h();

}  // namespace screen
