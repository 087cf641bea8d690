// The menu tab pages laid over the till window: MENU frm2, ZESTAWY frm4, NAPOJE
// frm5 and WIECZÓR frm25, each with its keys and a grid of 4 x 5 product buttons
// (elements page * 100 + 10 * row + column). The builders make the controls from
// the pages' table, whose rows name the action a touch calls (till_screen_actions.h);
// the four pages' keys share theirs.
#pragma once
#include "kasa/screen/menu_grid.h"

namespace screen {

struct MenuPage {
    int page = -1;            // 0 MENU .. 3 WIECZÓR
    QWidget* form = nullptr;  // frm2, frm4, frm5, frm25
    ui::ClickLabel* background = nullptr;  // tloe, tlof, tlog, tloh
    ui::ClickLabel* zamknij = nullptr;     // azamknij .. dzamknij
    QList<ui::ClickLabel*> menu;           // the tabs xmenua .. xmenud (x the page's letter)
    ui::ClickLabel* polowa = nullptr;
    ui::ClickLabel* opakowanie = nullptr;
    ui::ClickLabel* brak = nullptr;
    ui::ClickLabel* kasa = nullptr;
    ui::ClickLabel* kasadwa = nullptr;  // kasadwa(page + 1)
    GridCells cells;                    // row by row, column by column
};

// A page as last built (0 .. 3); every field empty before it is built and once its
// form is gone. Windows still waiting to be built (built_later.h) are built first.
const MenuPage& menu_page(int page);
// The page as it stands, without building one that waits (its form then is empty
// and hidden).
const MenuPage& built_menu_page(int page);
// frm2, frm4, frm5, frm25.
QString menu_page_form_name(int page);

// Hides frm37, frm37a and the four pages, each one that exists.
void hide_menu_pages();

// Each builds (or builds anew) its page on its owner (frm1) from the product and
// menu tables as they stand and ends with the pages hidden.
const MenuPage& build_menu_page_a(QWidget* owner);
const MenuPage& build_menu_page_b(QWidget* owner);
const MenuPage& build_menu_page_c(QWidget* owner);
const MenuPage& build_menu_page_d(QWidget* owner);

}  // namespace screen
