#include "kasa/order/sale_wiring.h"

#include "kasa/handlers.h"
#include "kasa/order/login_form.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff_records.h"
#include "kasa/startup/login_forms.h"
#include "kasa/startup/startup_hooks.h"

void install_sale_parts()
{
    handlers::set_mouse_down(QStringLiteral("logstart_MouseDown"),
                             [](int, int b, int s, int x, int y) { logstart_MouseDown(b, s, x, y); });
    handlers::set_mouse_down(QStringLiteral("logpause_MouseDown"),
                             [](int, int b, int s, int x, int y) { logpause_MouseDown(b, s, x, y); });
    handlers::set_click(QStringLiteral("logpin_Click"), logpin_Click);
    handlers::set_click(QStringLiteral("logwylog_Click"), logwylog_Click);
    handlers::set_click(QStringLiteral("logend_Click"), logend_Click);
    handlers::set_click(QStringLiteral("logzakoncz_Click"), logzakoncz_Click);
    set_pin_check(check_pin);

    StartupHooks& h = startup_hooks();
    h.load_staff_file = load_staff_file;
    h.open_sales_day_file = open_sales_day_file;
    h.read_day_orders = read_day_orders;

    install_receipt_repeat_action();
    install_payment_handlers();
}
