/*
 * Ties the touch controls that the screen builders made to the procedures of the order. A menu
 * page's number picks one entry from each table of procedures, while the background and kasadwa
 * use the same procedure on every page. Both page functions end by handing their product cells to
 * connect_grid_cells, which can also be called alone. The controls have to exist before these
 * functions run, since a null control is passed over and gets no connection.
 */
#include "kasa/order/screen_connections.h"

#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_keys.h"
#include "kasa/screen/overlays.h"

namespace order {

namespace {

// A null control is passed over, so callers can hand in a page's fields without checking which of
// them were made.
void click(QWidget* control, const ui::Handler& procedure)
{
    if (control)
        ui::on_click(control, procedure);
}

void touch(QWidget* control, const ui::MouseHandler& procedure)
{
    if (control)
        ui::on_mouse_down(control, procedure);
}

void background_MouseDown(int, int, int, int, int)
{
    screen::reset_screen();
}

}  // namespace

void connect_menu_page(const screen::MenuPage& page)
{
    static void (*const close[])(int) = {azamknij_Click, bzamknij_Click, czamknij_Click, dzamknij_Click};
    // The tabs of the other pages, by page and tab; the page's own tab raises nothing.
    static void (*const tabs[4][4])(int) = {
        {nullptr, amenub_Click, amenuc_Click, amenud_Click},
        {bmenua_Click, nullptr, bmenuc_Click, bmenud_Click},
        {cmenua_Click, cmenub_Click, nullptr, cmenud_Click},
        {dmenua_Click, dmenub_Click, dmenuc_Click, nullptr},
    };
    static void (*const polowa[])(int) = {apolowa_Click, bpolowa_Click, cpolowa_Click, dpolowa_Click};
    static void (*const opakowanie[])(int) = {aopakowanie_Click, bopakowanie_Click, copakowanie_Click,
                                              dopakowanie_Click};
    static void (*const brak[])(int) = {abrak_Click, bbrak_Click, cbrak_Click, dbrak_Click};
    static void (*const kasa[])(int) = {akasa_Click, bkasa_Click, ckasa_Click, dkasa_Click};
    const int p = page.page;
    // The number indexes the tables above, which have entries for 0 to 3; with another number
    // nothing on the page is connected, its product cells included.
    if (p < 0 || p > 3)
        return;
    touch(page.background, background_MouseDown);
    click(page.zamknij, close[p]);
    // The menu list may hold at most four tabs, the width of a row of the table. On page 1, tab 1
    // is null and skipped, while tab 2 gets bmenuc_Click.
    for (int tab = 0; tab < page.menu.size(); ++tab) {
        if (tabs[p][tab])
            click(page.menu[tab], tabs[p][tab]);
    }
    click(page.polowa, polowa[p]);
    click(page.opakowanie, opakowanie[p]);
    click(page.brak, brak[p]);
    click(page.kasa, kasa[p]);
    click(page.kasadwa, kasadwa_Click);
    connect_grid_cells(page.cells);
}

void connect_virtual_restaurant_page(const screen::VirtualRestaurantMade& made)
{
    const screen::VirtualRestaurantPage& page = screen::virtual_restaurant_page();
    // The page's own controls and the brand's key are tested separately, so a call that made only
    // one of them leaves the other's connections alone.
    if (made.page) {
        touch(page.tloi1, background_MouseDown);
        click(page.tembo1, screen::tembo1_Click);
        click(page.exzamknija, exzamknija_Click);
        click(page.exkasa, exkasa_Click);
        click(page.expolowaa, expolowaa_Click);
    }
    if (made.brand)
        click(page.exbrak, exbrak_Click);
    connect_grid_cells(made.cells);
}

void connect_grid_cells(const QList<screen::GridCell>& cells)
{
    for (const screen::GridCell& cell : cells) {
        touch(cell.mimg, mimg_MouseDown);
        touch(cell.mbrak, mbrak_MouseDown);
        touch(cell.mmenu, mmenu_MouseDown);
        touch(cell.mzamowienie, mzamowienie_MouseDown);
    }
}

}  // namespace order
