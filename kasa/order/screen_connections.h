// The menu pages' controls connected to their procedures (the till window's rows
// name their own, till_window_handlers.cpp). The pages' builders connect nothing;
// whoever builds one connects it here afterwards: the start-up sequence the menu
// pages and the virtual-restaurant page, the order screen what it makes while the
// till runs (the extras panel's buttons, a brand's page).
#pragma once
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"

namespace order {

void connect_menu_page(const screen::MenuPage& page);
void connect_virtual_restaurant_page(const screen::VirtualRestaurantMade& made);
// Product buttons of a page, the extras panel or the virtual-restaurant page.
void connect_grid_cells(const QList<screen::GridCell>& cells);

}  // namespace order
