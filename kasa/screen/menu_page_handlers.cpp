// The handlers of the menu pages, the virtual-restaurant page and the product
// buttons, as their rows name them (kasa/screen/menu_pages.h,
// virtual_restaurant_page.h, menu_grid.h): each passes the touch on to the order
// screen's actions (till_screen_actions.h), a menu page's keys with the page.
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"

#include "kasa/services.h"

namespace screen {

namespace {

TillScreenActions& actions()
{
    return kasa::services().till_screen.get();
}

}  // namespace

void GridCell::mimg_MouseDown(int index, int button, int shift, int x, int y)
{
    actions().mimg_MouseDown(index, button, shift, x, y);
}

void GridCell::mbrak_MouseDown(int index, int button, int shift, int x, int y)
{
    actions().mbrak_MouseDown(index, button, shift, x, y);
}

void GridCell::mmenu_MouseDown(int index, int button, int shift, int x, int y)
{
    actions().mmenu_MouseDown(index, button, shift, x, y);
}

void GridCell::mzamowienie_MouseDown(int index, int button, int shift, int x, int y)
{
    actions().mzamowienie_MouseDown(index, button, shift, x, y);
}

void MenuPage::zamknij_Click(int index)
{
    actions().zamknij_Click(page, index);
}

void MenuPage::menua_Click(int index)
{
    actions().menua_Click(page, index);
}

void MenuPage::menub_Click(int index)
{
    actions().menub_Click(page, index);
}

void MenuPage::menuc_Click(int index)
{
    actions().menuc_Click(page, index);
}

void MenuPage::menud_Click(int index)
{
    actions().menud_Click(page, index);
}

void MenuPage::polowa_Click(int index)
{
    actions().polowa_Click(page, index);
}

void MenuPage::opakowanie_Click(int index)
{
    actions().opakowanie_Click(page, index);
}

void MenuPage::brak_Click(int index)
{
    actions().brak_Click(page, index);
}

void MenuPage::kasa_Click(int index)
{
    actions().page_kasa_Click(page, index);
}

void MenuPage::kasadwa_Click(int index)
{
    actions().kasadwa_Click(index);
}

void VirtualRestaurantPage::exzamknija_Click(int index)
{
    actions().exzamknija_Click(index);
}

void VirtualRestaurantPage::exkasa_Click(int index)
{
    actions().exkasa_Click(index);
}

void VirtualRestaurantPage::expolowaa_Click(int index)
{
    actions().expolowaa_Click(index);
}

void VirtualRestaurantPage::exbrak_Click(int index)
{
    actions().exbrak_Click(index);
}

}  // namespace screen
