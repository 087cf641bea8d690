// The handlers of the menu pages, the virtual-restaurant page and the product
// buttons, as their rows name them (kasa/screen/menu_pages.h,
// virtual_restaurant_page.h, menu_grid.h): each passes the touch on to the order
// screen's actions (till_screen_actions.h), a menu page's keys with the page.
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"

#include "kasa/screen/till_screen_actions.h"

namespace screen {

// The element number alone tells which dish was touched, as each page has its own block of numbers
// (213 is page 2, row 1, column 3), so no page is passed on.
void GridCell::mimg_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().mimg_MouseDown(index, button, shift, x, y);
}

void GridCell::mbrak_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().mbrak_MouseDown(index, button, shift, x, y);
}

void GridCell::mmenu_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().mmenu_MouseDown(index, button, shift, x, y);
}

void GridCell::mzamowienie_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().mzamowienie_MouseDown(index, button, shift, x, y);
}

// page is the field build_menu_page sets in this struct; it tells apart the four pages, which
// share these handlers.
void MenuPage::zamknij_Click(int index)
{
    till_screen_actions().zamknij_Click(page, index);
}

// The page passed is the one the tab stands on, not the one it leads to: a touch on MENU from page
// 2 arrives as menua_Click(2, index).
void MenuPage::menua_Click(int index)
{
    till_screen_actions().menua_Click(page, index);
}

void MenuPage::menub_Click(int index)
{
    till_screen_actions().menub_Click(page, index);
}

void MenuPage::menuc_Click(int index)
{
    till_screen_actions().menuc_Click(page, index);
}

void MenuPage::menud_Click(int index)
{
    till_screen_actions().menud_Click(page, index);
}

void MenuPage::polowa_Click(int index)
{
    till_screen_actions().polowa_Click(page, index);
}

void MenuPage::opakowanie_Click(int index)
{
    till_screen_actions().opakowanie_Click(page, index);
}

void MenuPage::brak_Click(int index)
{
    till_screen_actions().brak_Click(page, index);
}

// The action is called page_kasa_Click here, unlike the other keys, whose action has the handler's
// own name.
void MenuPage::kasa_Click(int index)
{
    till_screen_actions().page_kasa_Click(page, index);
}

// Passes no page, but the builder numbers this key page + 1, so index 1 to 4 still stands for page
// 0 to 3.
void MenuPage::kasadwa_Click(int index)
{
    till_screen_actions().kasadwa_Click(index);
}

// No page number goes along from this page's keys, since the action names belong to it alone.
void VirtualRestaurantPage::exzamknija_Click(int index)
{
    till_screen_actions().exzamknija_Click(index);
}

void VirtualRestaurantPage::exkasa_Click(int index)
{
    till_screen_actions().exkasa_Click(index);
}

void VirtualRestaurantPage::expolowaa_Click(int index)
{
    till_screen_actions().expolowaa_Click(index);
}

void VirtualRestaurantPage::exbrak_Click(int index)
{
    till_screen_actions().exbrak_Click(index);
}

}  // namespace screen
