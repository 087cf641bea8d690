#include "kasa/wiring.h"

#include "common/transfer/kopiowanie.h"
#include "kasa/handlers.h"
#include "kasa/order/sale_wiring.h"
#include "kasa/screen/handler_table.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"

void wire_till_parts()
{
    // A new till folder gets the program folder's dish photos through the folder copy.
    set_folder_copy([](const QString& folder, const QString& mode) {
        QString name = folder;
        transfer::kopiowanie(mode, name);
    });

    // The parts that have landed register here; an entry left empty does nothing.
    install_sale_parts();

    // Till screen: the procedures its controls raise, and the menu pages start-up builds.
    install_screen_handlers();
    StartupHooks& h = startup_hooks();
    h.build_menu_page_a = build_menu_page_a;
    h.build_menu_page_b = build_menu_page_b;
    h.build_menu_page_c = build_menu_page_c;
    h.build_menu_page_d = build_menu_page_d;
    h.build_virtual_restaurant_form = [](double n) { build_virtual_restaurant_form(int(n)); };
}
