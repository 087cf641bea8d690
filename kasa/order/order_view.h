// The till screen as the order logic sees it: what it redraws after the order
// changed. The order screen's windows implement it; a test records the calls or
// keeps the null view.
#pragma once
#include "kasa/screen/key_states.h"

namespace order {

class OrderView {
public:
    virtual ~OrderView() = default;
    // Lines, markers, totals and keys of the order panel.
    virtual void show_basket() = 0;
    // The extras of a product on the extras panel; -1 hides the panel.
    virtual void show_extras_panel(int product) = 0;
    // The virtual-restaurant page of a brand (4, 5 ...), built and shown.
    virtual void show_virtual_restaurant(int kind) = 0;
    // Hides the empty form frm37 over the menu pages.
    virtual void hide_frm37() = 0;
    // The blinking pay keys.
    virtual void pay_key_blink(screen::Blink blink) = 0;
    // The discount keys.
    virtual void set_discount_keys(screen::Shown state) = 0;
    // The page of a menu tab over the others (0 .. 3 the menu pages), where a dish
    // is picked.
    virtual void show_menu_page(int tab) = 0;
    // The whole order screen: basket, keys and the current menu page
    // (refresh_order_screen); the basket alone where nothing more is drawn.
    virtual void refresh_order_screen() { show_basket(); }
    // The key of the invoices the till keeps to print, shown while there are any.
    virtual void show_waiting_invoices() {}
};

// The null view; a test's spy overrides what it counts.
class NoOrderView : public OrderView {
public:
    void show_basket() override {}
    void show_extras_panel(int) override {}
    void show_virtual_restaurant(int) override {}
    void hide_frm37() override {}
    void pay_key_blink(screen::Blink) override {}
    void set_discount_keys(screen::Shown) override {}
    void show_menu_page(int) override {}
};

}  // namespace order
