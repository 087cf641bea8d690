// The product buttons of the menu pages, the extras panel and the virtual-
// restaurant page (six controls each, made from one table), and the keys and
// looks those pages share. The item-grid control arrays (mimg, mzest, mmenu,
// mtxt, mbrak, mzamowienie) are shared: each page uses its own block of element
// numbers.
#pragma once
#include "common/ui/kit.h"
#include "kasa/screen/look.h"

#include <QList>
#include <QRect>
#include <array>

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

// The places of a button's six controls, in the order they are made: mimg, mzest,
// mmenu, mtxt, mbrak, mzamowienie.
using CellPlaces = std::array<QRect, 6>;

// The places of the button in row r and column c of a page.
CellPlaces page_places(int r, int c);

// Makes button i on parent: mmenu carries tag, mtxt the number i in the face size
// text_size. The set mark lets touches through to the dish below.
GridCell make_cell(QWidget* parent, int i, const CellPlaces& at, const char* tag, double text_size);

// Fills a page button from its menu entry.
void fill_page_cell(const GridCell& cell, const char* page_tag);

// Hides the six controls of a button.
void hide_cell(const GridCell& cell);

// The button of element i in cells; an empty one when there is none.
GridCell cell_of(const QList<GridCell>& cells, int i);
// Puts cell into cells in place of an earlier button of its element number.
void keep_cell(QList<GridCell>& cells, const GridCell& cell);

// Keys the pages share: the close key "X" (its back colour is the fore colour of
// the till window's order panel), the modifier keys and the checkout key.
Look close_key();
Look modifier_key(const QColor& back);
Look checkout_key();
inline const QColor polowa_back(225, 144, 244);
inline const QColor opakowanie_back(244, 225, 144);
inline const QColor brak_back(144, 225, 244);

// A page form: a child window of frm1 (a window of its own while frm1 is missing).
QWidget* make_page_form(const QString& name, const QString& caption, const QRect& geometry);

// The design screen the pages are laid on.
int screen_w();
int screen_h();

}  // namespace screen
