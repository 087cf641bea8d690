#pragma once
#include "common/io/table.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/kitchen_orders.h"
#include "kasa/order/receipt.h"
#include "kasa/order/sales_day.h"
#include "kasa/order/staff.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kasa {

// Order entry, payment and kitchen: the part of the till's state that this subsystem owns.
struct OrderState {
    // The quick-item keys of the till screen, by key: the product each one shows
    // and puts into the order.
    struct QuickItemProducts {
        qint32 reklamowka = 1;
        qint32 dostaw = 2;
        qint32 sztuc = 4;
        qint32 ncczter = 3;
        qint32 ncpie = 0;
        qint32 ncszes = 0;
    };
    QuickItemProducts quick_item_products;
    qint32 packaging_price = 150;  // grosze
    QString packaging_vat_letter = QStringLiteral("B");

    qint32 order_entry_state = 1;
    qint32 order_quantity = 1;
    qint32 receipt_line_number = 1;
    qint32 serving_param_a = 1;
    qint32 serving_param_b = 1;
    // Serving-counter analysis window, seconds after midnight (9:00-20:00, core 10:00-19:00).
    qint32 serving_window_start = 32400;
    qint32 serving_window_end = 72000;
    qint32 serving_core_start = 36000;
    qint32 serving_core_end = 68400;
    // Days added to today's date when the day's sales file is named.
    qint32 sales_day_offset = 0;

    // The captions before the totals of the order panel (rabaty(1) .. rabaty(3)).
    struct TotalCaptions {
        QString sum = QStringLiteral("Suma: ");
        QString discount = QStringLiteral("Rabat: ");
        QString due = QStringLiteral("Do zapłaty: ");
    };
    TotalCaptions total_captions;
    // One dish of the serving-counter analysis, by its group (wydawka_groups
    // holds its name): what the chart shows of it beside the group's own figures.
    struct ServedDish {
        qint32 minute = 0;        // shown after the group's count
        // Percentage of the core period with steady sales; none until the
        // analysis first sets the dish up.
        std::optional<qint32> sales;
        qint32 availability = 0;  // percentage
        qint32 share = 0;         // trend arrow: 1 down, 2 up, else none
    };
    io::Table<ServedDish> served_dishes{99};

    // Order screen: the current order, its totals and the menu pages. Money is
    // whole grosze (qint64).
    io::Table<QString> basket_row_text{7};    // text of lbl(r) as the basket shows it
    io::Table<QString> basket_row_marker{7};  // caption of extraplus(r); empty = hidden
    bool order_open = false;
    qint32 order_list_scroll = 0;
    qint32 cashier_receipt_count = 0;
    QString customer_number;
    QString customer_name;
    qint32 customer_points = 0;
    QString loyalty_mode;
    qint32 past_order_points = -1;
    bool order_packaging = false;
    qint64 order_total = 0;         // grosze
    qint64 order_discount = 0;
    qint64 loyalty_discount = 0;
    qint64 receipt_total = 0;
    qint64 receipt_discount = 0;
    qint64 single_total = 0;        // one order before the quantity multiplies it
    qint64 single_discount = 0;
    QString order_panel_caption = QStringLiteral("Rejestracja");
    qint32 current_menu_tab = 0;
    qint32 shown_menu_tab = 0;
    qint32 last_product_button = 0;
    qint32 virtual_restaurant_page = 0;
    qint32 kitchen_order_entry = 0;
    bool phone_screen_shown = false;
    bool phone_order_mode = false;
    // The kitchen order table: the writer's slots, the rows read back from
    // Kuchnia.zam at its last redraw and their count, the selected key of the
    // table (0 "Zamówienia", 1 "Wydania", 2 "Komunikaty") and the phone icon's
    // blink phase.
    order::KitchenSlots kitchen_slots;
    QVector<order::KitchenOrder> kitchen_rows;
    qint32 kitchen_order_count = 0;
    qint32 kitchen_tab = 0;
    qint32 phone_blink_phase = 0;
    qint32 checkout_kind = 0;
    QString current_cashier;
    QString order_stamp;
    double screen_pause_factor = 1;
    // The order being entered, at most eight lines.
    QVector<order::OrderLine> lines;
    // The collective order: the orders checkout has stored, in their order; a
    // deleted one stays in its place, emptied.
    QVector<order::StoredOrder> groups;
    // A further order value that travels with the receipt (held with it, written
    // to the receipt file); nothing of the till sets it.
    qint32 order_aux_value = 0;
    // The held transaction (termkeyB), paid later through the kasadwa keys, and the
    // blinking of those keys while it waits or is paid.
    order::HeldTransaction held;
    // The held transaction was recalled: the receipt carries it (on the payment
    // screen, or with orders added by DODAJ) until it is paid or given up.
    bool held_recalled = false;
    qint32 deferred_blink_phase = 0;
    // The receipt being paid: the collective order once its payment is accepted,
    // empty again once the receipt is issued; and its payment.
    QVector<order::StoredOrder> receipt_orders;
    order::Payment payment;

    // The sale: staff slots and login, payment keypad, collective order, journals,
    // sales day file and the serving-counter analysis.
    // The staff as the employee file gave them at its last reading with anyone in it.
    QVector<order::Employee> employees;
    QString staff_w1, staff_w2, staff_w3;
    qint32 login_slot = 0;
    QString entered_pin;
    QString current_employee_name, current_employee_pin;
    qint32 current_employee_role = 0;
    qint64 paid_amount = 0;  // grosze
    qint32 keypad_entry_stage = 0;
    qint32 banknote_value = 0;  // złoty
    qint64 journal_paid_amount = 0;  // grosze
    // Payment sent the till back to the order, which keeps its number.
    bool order_number_kept = false;
    // The payment screen waits for the group the last checkout stored.
    bool checkout_group_added = false;
    bool collective_list_view = false;
    qint32 last_order_number = 0;
    // The receipt last issued, kept for a repeat of its printing; whether it is
    // in the day files yet, and how far its printing got.
    order::IssuedReceipt issued;
    bool issued_recorded = true;
    order::PrintStage issued_print_stage = order::PrintStage::none;
    // Sales day file: the one the analysis reads, and the file this run has
    // appended to (the first append puts an empty line after earlier content).
    QString reports_path;
    QString sales_day_run_path;
    // Serving-counter analysis.
    QVector<order::SaleRecord> wydawka_records;
    QVector<order::DishGroup> wydawka_groups;
    qint32 wydawka_group_last = 1;
    qint32 selected_group = 0;
    qint32 pick_slot = 0;
    bool product_pick_mode = false;
    bool gap_fill_on = true;
    qint32 day_offset = 0;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
