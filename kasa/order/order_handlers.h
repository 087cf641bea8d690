// Handlers of the order screen: the menu-page item touches that add products, the
// tab and close keys of the menu pages, the line modifiers and the panel keys of
// the main till window. The touches of the till window and of the menu pages reach
// these through the order screen's actions (order_screen_actions.h); every
// handler changes the controls of the windows' structs and skips a window that is
// not built.
#pragma once
#include "kasa/order/order_view.h"

#include <QString>

namespace order {

// The order screen's windows as the order logic redraws them.
class OrderScreen : public OrderView {
public:
    void show_basket() override;
    void show_extras_panel(int product) override;
    void show_virtual_restaurant(int kind) override;
    void hide_frm37() override;
    void pay_key_blink(screen::Blink blink) override;
    void set_discount_keys(screen::Shown state) override;
    void show_menu_page(int tab) override;
    void refresh_order_screen() override;
};

// Touch on a dish of a menu page (item place index = page block + 10 * row +
// column); the labels over the same place pass their arguments on to mimg_MouseDown.
void mimg_MouseDown(int index, int button, int shift, int x, int y);
void mbrak_MouseDown(int index, int button, int shift, int x, int y);
void mmenu_MouseDown(int index, int button, int shift, int x, int y);
void mzamowienie_MouseDown(int index, int button, int shift, int x, int y);

// Key "DODAJ" of the main window: shows the menu page of the current tab.
void dodaj_Click(int index = -1);

// Tab keys of the four menu pages (MENU, ZESTAWY, NAPOJE, WIECZÓR).
void bmenua_Click(int index = -1);
void cmenua_Click(int index = -1);
void dmenua_Click(int index = -1);
void amenub_Click(int index = -1);
void cmenub_Click(int index = -1);
void dmenub_Click(int index = -1);
void amenuc_Click(int index = -1);
void bmenuc_Click(int index = -1);
void dmenuc_Click(int index = -1);
void amenud_Click(int index = -1);
void bmenud_Click(int index = -1);
void cmenud_Click(int index = -1);

// Line modifiers: delete key of the visible line index (0..7), loyalty key,
// "+ Extra"/"Extra", "1/2 porcji"/"Mini", "+ Opakow.", quantity + and -.
void kasownik_Click(int index);
void kasownikrabat_Click(int index = -1);
void apolowa_Click(int index = -1);
void bpolowa_Click(int index = -1);
void cpolowa_Click(int index = -1);
void dpolowa_Click(int index = -1);
void expolowaa_Click(int index = -1);
void abrak_Click(int index = -1);
void bbrak_Click(int index = -1);
void cbrak_Click(int index = -1);
void dbrak_Click(int index = -1);
void exbrak_Click(int index = -1);
void aopakowanie_Click(int index = -1);
void bopakowanie_Click(int index = -1);
void copakowanie_Click(int index = -1);
void dopakowanie_Click(int index = -1);
void rdodaj_Click(int index = -1);
void rodejmij_Click(int index = -1);
// Row picture and quantity badge of a basket row (index 0..7).
void img_MouseDown(int index, int button, int shift, int x, int y);
void imgwiele_MouseDown(int index, int button, int shift, int x, int y);
// "ANULUJ": cancels the order.
void anuluj_Click(int index = -1);

// Panel keys.
void graf_MouseDown(int index, int button, int shift, int x, int y);
void azamknij_Click(int index = -1);
void bzamknij_Click(int index = -1);
void czamknij_Click(int index = -1);
void dzamknij_Click(int index = -1);
void frm16_LostFocus(int index = -1);
void zzamknij_Click(int index = -1);
void exzamknij_Click(int index = -1);
void exzamknija_Click(int index = -1);
void pyt_Click(int index);
void abonament_MouseDown(int index, int button, int shift, int x, int y);
// Arrow keys of the order list: index 3 the previous (older) order, 4 the next.
void strzalka_MouseDown(int index, int button, int shift, int x, int y);

// Procedures of the order screen.
void add_product(int k);
void show_basket();
void refresh_main_keys();
void show_past_order(int offset);
void refresh_order_screen();
void hide_menu_pages();
void kitchen_order_caption();
void show_phone_order_screen();
void hide_phone_order_screen();
void toggle_packaging();
void set_discount_keys(screen::Shown state);
void load_product_tables();
void show_menu_item_marks();
// Shows the page of a menu tab (0 .. 3 the menu pages, 4 the virtual-restaurant
// page) over the others.
void show_menu_page(int tab);
// A screen pause: screen_pause_factor x 5000 / 91 ms to the nearest millisecond
// (55 ms with the factor 1).
void screen_pause();

}  // namespace order
