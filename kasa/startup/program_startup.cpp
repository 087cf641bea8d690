#include "kasa/startup/program_startup.h"

#include "common/text/numbers.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/settings.h"
#include "kasa/startup/windows.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/handlers.h"
#include "kasa/screen/main_window.h"
#include "kasa/startup/cashier_info.h"
#include "kasa/startup/login_forms.h"
#include "kasa/startup/payment_forms.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"

namespace {

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

StartupHooks make_hooks()
{
    StartupHooks h;
    h.open_printer_port = [] { open_printer_port(); };
    h.close_printer_port = [] { close_printer_port(); };
    h.printer_status = [](qint32& r) { printer_status(r); };
    h.fiscal_operation = [](const QString& name) { return fiscal_operation(name); };
    h.correct_cash_and_clock = [] { correct_cash_and_clock(); };
    h.read_day_records = [](qint32 start) { read_day_records(start); };
    return h;
}

// Step 4: a port opened; the printer is queried until it answers, at most four
// times, and the program ends after the fourth silent query.
bool wait_for_printer(StartupState& st, FiscalState& fiscal, StartupHooks& h)
{
    st.printer_retry_counter = 3;
    for (;;) {
        st.printer_status_result = 0;
        if (h.printer_status)
            h.printer_status(st.printer_status_result);
        if (st.printer_status_result != 0)
            return true;
        if (st.printer_retry_counter > 2)
            ui::show_message(QString::fromUtf8(connecting_text));
        if (st.printer_retry_counter < 1)
            return false;
        if (st.printer_retry_counter < 3) {
            ui::show_message(QString::fromUtf8(check_connection_text));
            ui::show_message(QString::fromUtf8("Zamknięcie za ") + text::number_text(st.printer_retry_counter * 3)
                             + QStringLiteral(" sec."));
        }
        --st.printer_retry_counter;
    }
}

QLabel* splash_label()
{
    return ui::find_as<QLabel>(QStringLiteral("reklama"));
}

}  // namespace

StartupHooks& startup_hooks()
{
    static StartupHooks hooks = make_hooks();
    return hooks;
}

void reset_startup_hooks()
{
    startup_hooks() = make_hooks();
}

bool program_startup()
{
    Till& t = till();
    StartupHooks& h = startup_hooks();
    FiscalState& fiscal = t.fiscal;

    // 1, 2: the tables and defaults were made with the state; these start every run.
    fiscal.printer_mode_copy = fiscal.printer_mode;
    fiscal.last_receipt_state = 2;
    fiscal.printer_reconnect_request = 0;
    call(h.outlook_express_setup);

    // 3: find the printer's port twice (the first search may switch to mode 3).
    call(h.open_printer_port);
    call(h.close_printer_port);
    call(h.open_printer_port);

    // 4: a port opened: wait for the printer.
    if (fiscal.printer_mode == 0 && !wait_for_printer(t.startup, fiscal, h))
        return false;

    // 5: the printer reports its errors from now on (simulated without a printer).
    if (h.fiscal_operation)
        h.fiscal_operation(QStringLiteral("erroron"));

    // 6-9: settings, folders, staff and the day's sales.
    load_settings();
    set_data_paths(true);
    call(h.load_staff_file);
    call(h.open_sales_day_file);

    // 10-13: start forms, the day's orders, product keys, the till window.
    build_serving_form();
    build_splash_forms();
    call(h.read_day_orders);
    call(h.show_product_buttons);
    build_main_window();

    // 14: progress texts on the splash.
    if (fiscal.printer_mode == 0) {
        if (QLabel* l = splash_label()) {
            l->setWordWrap(false);
            ui::set_font(l, l->font().family(), 20);
            for (const char* step : {"Łączenie się z bazą danych", "Ładowanie listy towarów", "Ładowanie menu"}) {
                l->setText(QString::fromUtf8(step));
                l->repaint();
            }
        }
    }

    // 15: the printer's cash and clock against the day's records.
    if (h.correct_cash_and_clock)
        h.correct_cash_and_clock();

    // 16
    if (fiscal.printer_mode == 0) {
        if (QLabel* l = splash_label()) {
            l->setWordWrap(true);
            l->setText(QString::fromUtf8("\r\n\r\nUruchamianie systemu\r\n zarządzania"));
            l->repaint();
        }
    }

    // 17
    if (h.read_day_records)
        h.read_day_records(0);

    // 18: the remaining windows, in their order.
    ui::build_wait_window();
    call(h.build_cash_count_form);
    build_yes_no_window();
    build_pin_keypad();
    build_pause_keypad();
    build_order_keypad();
    build_collective_order_window();
    build_payment_window();
    call(h.build_scale_form);
    call(h.build_coin_weighing_form);
    call(h.build_denomination_keypad_form);
    call(h.build_cash_box_keypad_form);
    build_question_window();
    call(h.build_menu_page_a);
    call(h.build_menu_page_b);
    call(h.build_menu_page_c);
    call(h.build_menu_page_d);
    if (h.build_virtual_restaurant_form)
        h.build_virtual_restaurant_form(-1);
    call(h.build_function_menu);
    call(h.build_settings_form);
    show_cashier_info();
    build_login_form();

    // 19
    call(h.refresh_main_keys);
    if (h.set_main_keys)
        h.set_main_keys(QStringLiteral("on"));

    // 20: read the scale once; a scale that fails is left to report itself later.
    if (fiscal.printer_mode == 3) {
        if (t.startup.scale_mode == 1)
            t.startup.scale_mode = 2;
        if (h.read_scale)
            h.read_scale(54);
    } else {
        call(h.open_scale_port);
        if (h.read_scale)
            h.read_scale(54);
        call(h.close_scale_port);
    }

    // 21: the login form with today's staff slots.
    if (handlers::has_mouse_down(QStringLiteral("logstart_MouseDown"))) {
        handlers::run_mouse_down(QStringLiteral("logstart_MouseDown"), -1, 0, 0, 0, 0);
    } else if (QWidget* login = ui::find_form(QStringLiteral("frm6"))) {
        login->show();
        login->raise();
    }

    // 22
    if (fiscal.printer_mode == 0) {
        if (QWidget* splash = ui::find_form(QStringLiteral("frm20")))
            splash->hide();
    }
    if (QWidget* background = ui::find_form(QStringLiteral("frm1")))
        background->show();
    return true;
}
