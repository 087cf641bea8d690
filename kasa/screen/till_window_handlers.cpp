// The till window's own handlers, as its rows name them (kasa/screen/main_window.h):
// a click on the order panel closes the overlays, the basket and function keys open
// the function menu's windows. Every other row names its action
// (till_screen_actions.h), whose object as the till is wired is taken here.
#include "kasa/screen/main_window.h"

#include "kasa/screen/overlays.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/services.h"

namespace screen {

namespace {

// The tile tlo(3), the order panel: the only tile a click acts on.
constexpr int order_panel_tile = 3;

}  // namespace

TopRowActions& TopRowActions::current()
{
    return kasa::services().top_row.get();
}

OrderKeyActions& OrderKeyActions::current()
{
    return kasa::services().order_keys.get();
}

KitchenTableActions& KitchenTableActions::current()
{
    return kasa::services().kitchen_table.get();
}

MenuPageActions& MenuPageActions::current()
{
    return kasa::services().menu_pages.get();
}

TillTimerActions& TillTimerActions::current()
{
    return kasa::services().till_timers.get();
}

void TillWindow::tlo_Click(int index)
{
    if (index == order_panel_tile)
        reset_screen();
}

void TillWindow::logkosz_MouseDown(int, int, int, int, int)
{
    kasa::services().function_menu.get().basket();
}

void TillWindow::funkcje_Click(int)
{
    kasa::services().function_menu.get().show();
}

}  // namespace screen
