// What the start-up sequence and the main loop call in other parts of the till.
// The printer entries start as the fiscal printer's own functions (tests put a
// printer of their own in their place). The others start empty, which does nothing,
// and are set by the parts that provide them (wire_till_parts in the program).
#pragma once
#include <QString>
#include <functional>

struct StartupHooks {
    // Fiscal printer.
    std::function<void()> open_printer_port;
    std::function<void()> close_printer_port;  // channel #50
    std::function<void(qint32&)> printer_status;
    std::function<bool(const QString&)> fiscal_operation;
    std::function<void()> correct_cash_and_clock;
    std::function<void(qint32)> read_day_records;
    // Scale.
    std::function<void()> open_scale_port;
    std::function<void(qint32)> read_scale;
    std::function<void()> close_scale_port;  // channel #54

    // The day's data.
    std::function<void()> outlook_express_setup;
    std::function<void()> load_staff_file;
    std::function<void()> open_sales_day_file;
    std::function<void()> read_day_orders;
    // Back office: the receipt just recorded becomes the invoice lines.
    std::function<void()> receipt_to_invoice_lines;
    std::function<void()> show_product_buttons;

    // Window builders of other parts, in the order start-up calls them.
    std::function<void()> build_cash_count_form;
    std::function<void()> build_scale_form;
    std::function<void()> build_coin_weighing_form;
    std::function<void()> build_denomination_keypad_form;
    std::function<void()> build_cash_box_keypad_form;
    std::function<void()> build_menu_page_a;
    std::function<void()> build_menu_page_b;
    std::function<void()> build_menu_page_c;
    std::function<void()> build_menu_page_d;
    std::function<void(double)> build_virtual_restaurant_form;
    std::function<void()> build_function_menu;
    std::function<void()> build_settings_form;

    // The till screen's keys.
    std::function<void()> refresh_main_keys;
    std::function<void(const QString&)> set_main_keys;

    // After start-up.
    std::function<void()> check_server_import;
    std::function<void()> import_server_data;
    std::function<void(const QString&)> show_account_form;
};

StartupHooks& startup_hooks();
// Back to the fiscal printer's own functions and every other entry empty (tests).
void reset_startup_hooks();
