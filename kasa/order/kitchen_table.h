// The kitchen order table on the till window: the list of open telephone orders
// read back from Kuchnia.zam with its three keys, the "Zamówione" markers on the
// menu pages' products, the kitchen panel's order frames, and the pictures of the
// orders the kitchen has served (Kuchnia.odb). Its keys and rows are the till
// screen's kitchen-table keys (till_screen_keys.h), defined in kitchen_table.cpp.
#pragma once
#include "kasa/order/kitchen.h"

namespace order {

// The kitchen order table as the order logic and the login use it.
class KitchenOrderTable final : public KitchenTable {
public:
    int order_count() override;
    void add(int product, KitchenStatus status) override;
    void redraw(screen::Shown state) override;
    void fill_panel() override;
    void take_served_orders() override;
};

// What show_kitchen_orders draws: the table and the markers (on), nothing of them
// (off), or the kitchen panel's order frames (panel).
enum class KitchenView { on, off, panel };
void show_kitchen_orders(KitchenView view);

// The served orders of Kuchnia.odb taken: the file is read and deleted (a delete
// that fails is let be), then each served dish shows in kuchimg for 1099 ms, its
// picture (screen::dish_picture), else its name. Nothing without the file.
void take_served_orders();

}  // namespace order
