// The order screen: its redraws, its procedures, and the handlers of the windows
// around it. The keys of the till window and of the menu pages are the till
// screen's keys (till_screen_keys.h), defined in order_handlers.cpp beside these;
// every handler changes the controls of the windows' structs and skips a window
// that is not built.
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
    void show_waiting_invoices() override;
};

// "Anuluj" (zzamknij) of the supplier orders: their windows go with the menu page
// frm25.
void close_supplier_orders();
// The question window's answers pyt(1) "Tak" and pyt(2) "Nie".
void pyt_Click(int index);

// Procedures of the order screen.
void add_product(int k);
void show_basket();
void show_waiting_invoices();
void refresh_main_keys();
void show_past_order(int offset);
void refresh_order_screen();
void show_phone_order_screen();
void hide_phone_order_screen();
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
