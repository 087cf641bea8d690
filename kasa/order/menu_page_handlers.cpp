// The handlers of the menu pages, the virtual-restaurant page and the product
// buttons, as their rows name them (kasa/screen/menu_pages.h,
// virtual_restaurant_page.h, menu_grid.h): each passes the touch on to the order
// screen's procedure of its page that does the work.
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"

#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_keys.h"

namespace screen {

namespace {

using Procedure = void (*)(int);

// The procedure of this page (0 .. 3) among the four pages' own.
void call_for_page(int page, const Procedure (&procedures)[4], int index)
{
    // The range test stands first because procedures is read at page right after it; a page
    // outside 0 .. 3 would read past the four entries. A null entry drops the touch without a
    // call.
    if (page >= 0 && page <= 3 && procedures[page])
        procedures[page](index);
}

}  // namespace

// The four grid handlers look up no page: the procedure gets the index and the mouse data exactly
// as they came in.
void GridCell::mimg_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mimg_MouseDown(index, button, shift, x, y);
}

void GridCell::mbrak_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mbrak_MouseDown(index, button, shift, x, y);
}

void GridCell::mmenu_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mmenu_MouseDown(index, button, shift, x, y);
}

void GridCell::mzamowienie_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mzamowienie_MouseDown(index, button, shift, x, y);
}

void MenuPage::zamknij_Click(int index)
{
    // The place in the braced list is the page number, so page 2 calls czamknij_Click. The order
    // a, b, c, d must hold in every such list. A list with fewer than four entries still compiles,
    // and the pages left over then get null and ignore the touch.
    call_for_page(page, {order::azamknij_Click, order::bzamknij_Click, order::czamknij_Click, order::dzamknij_Click},
                  index);
}

// A page's own tab has no procedure.
void MenuPage::menua_Click(int index)
{
    call_for_page(page, {nullptr, order::bmenua_Click, order::cmenua_Click, order::dmenua_Click}, index);
}

void MenuPage::menub_Click(int index)
{
    // The null stands at place 1, the page whose own tab this is. Page 0 calls amenub_Click and
    // page 3 calls dmenub_Click.
    call_for_page(page, {order::amenub_Click, nullptr, order::cmenub_Click, order::dmenub_Click}, index);
}

void MenuPage::menuc_Click(int index)
{
    call_for_page(page, {order::amenuc_Click, order::bmenuc_Click, nullptr, order::dmenuc_Click}, index);
}

void MenuPage::menud_Click(int index)
{
    call_for_page(page, {order::amenud_Click, order::bmenud_Click, order::cmenud_Click, nullptr}, index);
}

void MenuPage::polowa_Click(int index)
{
    call_for_page(page, {order::apolowa_Click, order::bpolowa_Click, order::cpolowa_Click, order::dpolowa_Click},
                  index);
}

void MenuPage::opakowanie_Click(int index)
{
    call_for_page(page,
                  {order::aopakowanie_Click, order::bopakowanie_Click, order::copakowanie_Click,
                   order::dopakowanie_Click},
                  index);
}

void MenuPage::brak_Click(int index)
{
    call_for_page(page, {order::abrak_Click, order::bbrak_Click, order::cbrak_Click, order::dbrak_Click}, index);
}

void MenuPage::kasa_Click(int index)
{
    call_for_page(page, {order::akasa_Click, order::bkasa_Click, order::ckasa_Click, order::dkasa_Click}, index);
}

void MenuPage::kasadwa_Click(int index)
{
    // One procedure serves every page here, so page is not consulted, and the touch goes on even
    // with a page outside 0 .. 3.
    order::kasadwa_Click(index);
}

// The handlers of this page need no table either: each has a single procedure, called with the
// index unchanged.
void VirtualRestaurantPage::exzamknija_Click(int index)
{
    order::exzamknija_Click(index);
}

void VirtualRestaurantPage::exkasa_Click(int index)
{
    order::exkasa_Click(index);
}

void VirtualRestaurantPage::expolowaa_Click(int index)
{
    order::expolowaa_Click(index);
}

void VirtualRestaurantPage::exbrak_Click(int index)
{
    order::exbrak_Click(index);
}

}  // namespace screen
