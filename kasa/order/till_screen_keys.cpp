/*
 * Holds the one set of key objects in a function-local static, so the addresses handed to the hub
 * stay valid until the program exits.
 */
#include "kasa/order/till_screen_keys.h"

#include "kasa/services.h"

namespace order {

TillScreenKeys& till_screen_keys()
{
    static TillScreenKeys keys;
    return keys;
}

void provide_till_screen_keys(kasa::TillServices& services)
{
    TillScreenKeys& keys = till_screen_keys();
    services.top_row.set(&keys.top_row);
    services.order_keys.set(&keys.order_keys);
    services.kitchen_table.set(&keys.kitchen_table);
    services.menu_pages.set(&keys.menu_pages);
    services.till_timers.set(&keys.timers);
}

}  // namespace order
