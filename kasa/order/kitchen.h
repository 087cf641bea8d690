// The kitchen order table Kuchnia.zam and the kitchen's served orders, as the
// order screen, the login and the till window's timers use them.
#pragma once
#include "kasa/order/kitchen_orders.h"
#include "kasa/screen/key_states.h"

namespace order {

class KitchenTable {
public:
    virtual ~KitchenTable() = default;
    // The orders found in Kuchnia.zam at its last reading; a new telephone order
    // waits while kitchen_slots are open.
    virtual int order_count() = 0;
    // A change of a product's order: ordered (the menu entry kitchen_order_entry),
    // its priority turned over, cancelled.
    virtual void add(int product, KitchenStatus status) = 0;
    // Redraws the table on the till window: on for the telephone mode, off when it ends.
    virtual void redraw(screen::Shown state) = 0;
    // Fills the order frames of the kitchen panel.
    virtual void fill_panel() = 0;
    // Takes the served orders: reads Kuchnia.odb and deletes it, then shows the
    // served dishes for a moment. Nothing without the file.
    virtual void take_served_orders() = 0;
};

// No kitchen table: nothing is ever ordered, and the served orders stay in their file.
class NoKitchenTable final : public KitchenTable {
public:
    int order_count() override { return 0; }
    void add(int, KitchenStatus) override {}
    void redraw(screen::Shown) override {}
    void fill_panel() override {}
    void take_served_orders() override {}
};

}  // namespace order
