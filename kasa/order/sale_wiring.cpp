/*
 * Registers the login row's mouse procedures under the names by which they are raised, then has
 * install_payment_handlers add the payment side. Each lambda drops the first int and forwards the
 * other four.
 */
#include "kasa/order/sale_wiring.h"

#include "kasa/handlers.h"
#include "kasa/order/login_form.h"
#include "kasa/order/payment_form.h"

void install_sale_parts()
{
    // The login side of the till window's top row.
    handlers::set_mouse_down(QStringLiteral("logstart_MouseDown"),
                             [](int, int b, int s, int x, int y) { logstart_MouseDown(b, s, x, y); });
    handlers::set_mouse_down(QStringLiteral("logpause_MouseDown"),
                             [](int, int b, int s, int x, int y) { logpause_MouseDown(b, s, x, y); });
    // All four names run one procedure, which is not told which of them was raised.
    for (const char* name : {"logtelefon_MouseDown", "logtelefona_MouseDown", "logtelefont_MouseDown",
                             "telend_MouseDown"})
        handlers::set_mouse_down(QLatin1String(name),
                                 [](int, int b, int s, int x, int y) { logtelefon_MouseDown(b, s, x, y); });
    // A second name for the procedure registered above for logpause_MouseDown.
    handlers::set_mouse_down(QStringLiteral("logpausd_MouseDown"),
                             [](int, int b, int s, int x, int y) { logpause_MouseDown(b, s, x, y); });
    install_payment_handlers();
}
