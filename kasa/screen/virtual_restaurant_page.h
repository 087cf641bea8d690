// The virtual-restaurant page frm37a laid over the menu pages: a brand banner, its
// keys and, for a brand (4 Tembo, 5 Smakol, up to 9), a grid of 4 x 5 product
// buttons from menu entries 100 * brand + 10 * row + column. The builder connects
// nothing: its caller connects what it made (order::connect_virtual_restaurant_page).
#pragma once
#include "kasa/screen/menu_grid.h"

namespace screen {

struct VirtualRestaurantPage {
    QWidget* form = nullptr;  // frm37a
    ui::ClickLabel* tloi1 = nullptr;
    ui::ClickLabel* tembo = nullptr;
    ui::ClickLabel* tembo1 = nullptr;
    ui::ClickLabel* exzamknija = nullptr;
    ui::ClickLabel* exkasa = nullptr;
    ui::ClickLabel* expolowaa = nullptr;
    // Made hidden by each filling with a brand.
    QList<ui::ClickLabel*> exmenu;  // exmenua .. exmenud
    ui::ClickLabel* exopakowanie = nullptr;
    ui::ClickLabel* exbrak = nullptr;
    QList<GridCell> cells;  // every brand's buttons made so far, the newest of each element number
};

// The page as last built; every field empty before it is built and once its form
// is gone.
const VirtualRestaurantPage& virtual_restaurant_page();

// What one building or filling of the page made anew.
struct VirtualRestaurantMade {
    bool page = false;      // the page with tloi1, tembo, tembo1, exzamknija, exkasa, expolowaa
    bool brand = false;     // a brand's keys exmenua .. exmenud, exopakowanie, exbrak
    QList<GridCell> cells;  // the brand's buttons
};

// Makes frm37a anew as an empty form, as the till window's builder does before the
// page itself is built.
void make_empty_virtual_restaurant_page();

// -1 makes the page frm37a; a brand code fills its grid (making the page first when
// there is none), shows the brand and the page. Returns what it made.
VirtualRestaurantMade build_virtual_restaurant_form(int n);
void show_brand_banner(int brand);

// A touch on the banner caption tembo1 raises its frame code by one.
void tembo1_Click(int index);

}  // namespace screen
