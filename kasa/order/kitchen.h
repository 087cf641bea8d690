// The kitchen order table Kuchnia.zam and the kitchen's served orders, as the
// order screen and the login use them.
#pragma once
#include "kasa/screen/key_states.h"

#include <QString>

namespace order {

class KitchenTable {
public:
    virtual ~KitchenTable() = default;
    // The last index of the table in use; -1 when it is empty.
    virtual int last_index() = 0;
    // Adds a product to the table ("normal" ...).
    virtual void add(int product, const QString& state) = 0;
    // Redraws the table on the till window: on for the telephone mode, off when it ends.
    virtual void redraw(screen::Shown state) = 0;
    // Shows the served orders (Kuchnia.odb) for a moment; true when they were
    // shown, after which the caller deletes the file.
    virtual bool show_served_orders() = 0;
    // Hides the kitchen panel's windows (frm23, frm24).
    virtual void hide_panel() = 0;
};

// No kitchen table: nothing is ever ordered, and the served orders stay in their file.
class NoKitchenTable final : public KitchenTable {
public:
    int last_index() override { return -1; }
    void add(int, const QString&) override {}
    void redraw(screen::Shown) override {}
    bool show_served_orders() override { return false; }
    void hide_panel() override {}
};

}  // namespace order
