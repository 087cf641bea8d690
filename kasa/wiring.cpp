#include "kasa/wiring.h"

#include "common/transfer/kopiowanie.h"
#include "kasa/handlers.h"
#include "kasa/order/order_hooks.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_form.h"
#include "kasa/reports/confirmation.h"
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

    // Closing every overlay of the till screen: the yes/no window's keys do it
    // before their action, and so does a touch on a background tile of the till
    // window or a menu page, or on an order-line label.
    const auto reset_screen = [] {
        if (order_hooks().reset_screen)
            order_hooks().reset_screen();
    };
    set_reset_screen_hook(reset_screen);
    for (const char* name : {"tlo_Click", "lbl_Click"})
        handlers::set_click(QLatin1String(name), [reset_screen](int) { reset_screen(); });
    for (const char* name : {"tloa_MouseDown", "tloe_MouseDown", "tlof_MouseDown", "tlog_MouseDown",
                             "tloh_MouseDown", "tloi1_MouseDown"})
        handlers::set_mouse_down(QLatin1String(name), [reset_screen](int, int, int, int, int) { reset_screen(); });

    // A touch on the amount due or the order number of the payment keypad pays
    // exactly the amount due.
    for (const char* name : {"ckeydisp_MouseDown", "ctkeydisp_MouseDown"})
        handlers::set_mouse_down(QLatin1String(name),
                                 [](int, int, int, int, int) { ckeylog_Click(order::keypad_code::pay_exact); });
}
