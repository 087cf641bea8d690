// The virtual-restaurant page frm37a laid over the menu pages: a brand banner, its
// keys and, for a brand (4 Tembo, 5 Smakol, up to 9), a grid of 4 x 5 product
// buttons from menu entries 100 * brand + 10 * row + column. The rows name the
// page's member or the menu pages' action (till_screen_actions.h) a touch calls.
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
    GridCells cells;  // every brand's buttons made so far, the newest of each element number

    // A touch on the banner caption tembo1 raises its frame code by one.
    void tembo1_Click(int index);
};

// The page as last built; every field empty before it is built and once its form
// is gone.
const VirtualRestaurantPage& virtual_restaurant_page();

// Makes frm37a anew as an empty form, as the till window's builder does before the
// page itself is built.
void make_empty_virtual_restaurant_page();

// -1 makes the page frm37a on its owner (frm1); a brand code fills its grid
// (making the page first when there is none), shows the brand and the page.
const VirtualRestaurantPage& build_virtual_restaurant_form(int n, QWidget* owner);
void show_brand_banner(int brand);

}  // namespace screen
