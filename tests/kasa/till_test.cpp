/*
 * Checks what a till holds right after reset_till(), before any other code has written to it. Each
 * test sets up temporary folders first, then resets, then reads the defaults through the reference
 * the reset returns. The first test also dirties the state and resets again, to show that nothing
 * carries over. The second compares single values from one table, and the third checks that the
 * bounded tables know their limits while holding nothing.
 */
#include "common/io/clock.h"
#include "common/io/notices.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using kasa::reset_till;
using kasa::Till;

TEST(TillState, StartUpDefaultsOtherSubsystemsRelyOn)
{
    // Stands before the reset and lives to the end of the test: the expected listing path further
    // down is built from its program folder.
    probe::TempFolders t;
    // Fixed before the reset, so that the invoice header's date is known whenever it is read: 12
    // December 2026 must come out as 12.12.2026.
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    // Held as a reference, because the line appended near the end has to reach the till's own
    // state; on a copy, the second reset would have nothing to clear.
    Till& s = reset_till();

    // Both ends of the product range 0 to 999, and two numbers between them.
    for (int i : {0, 1, 500, 999})
        EXPECT_EQ(s.catalogue.product(i).menu_entry, -1);
    // Walks the whole count table, 7 x 21 x 3 = 441 fields. An untouched field reads as the text
    // "0", not as an empty string. ASSERT stops at the first wrong field instead of reporting
    // hundreds.
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 20; ++b)
            for (int c = 0; c <= 2; ++c)
                ASSERT_EQ(s.reports.cash_count_line.field_text(a, b, c), QStringLiteral("0"));

    EXPECT_EQ(s.backoffice.invoice_header(8), QStringLiteral("12.12.2026"));
    // Fields 8, 10 and 11 hold the same date. Comparing them with each other lets the one literal
    // above pin all three.
    EXPECT_EQ(s.backoffice.invoice_header(8), s.backoffice.invoice_header(10));
    EXPECT_EQ(s.backoffice.invoice_header(11), s.backoffice.invoice_header(10));
    EXPECT_EQ(s.backoffice.invoice_header(9), QString::fromUtf8("Gotówka"));
    EXPECT_EQ(s.backoffice.invoice_header(0), QStringLiteral("FA"));
    // The payment term of the open account's first row.
    EXPECT_EQ(s.backoffice.account.row(0).payment_term, QStringLiteral("0"));
    // Row 0 is filled in at start and row 7 is not. Only the presence of a NIP is checked, not
    // which one it is.
    EXPECT_FALSE(s.backoffice.account.row(0).nip.isEmpty());
    EXPECT_TRUE(s.backoffice.account.row(7).number.isEmpty());
    EXPECT_EQ(s.backoffice.invoice_item_template(1), QString::fromUtf8("Faktura szczegółowa"));

    // Every entry of the serving list bears this name until the view names its
    // groups, and has no sales share until the view counts it.
    EXPECT_EQ(order::DishGroup{}.name, QStringLiteral("Nazwa produktu"));
    // An unset optional, which differs from a share that was counted and came to 0.
    EXPECT_FALSE(s.order.served_dishes(0).sales.has_value());
    EXPECT_FALSE(s.order.served_dishes(99).sales.has_value());
    EXPECT_FALSE(s.startup.install_default_account);
    // Compared as plain text joined with a backslash; the file itself need not exist.
    EXPECT_EQ(s.startup.listing_file_path, t.program() + QStringLiteral("\\FTPLOG.LOG"));
    EXPECT_EQ(s.startup.update_file_name, QStringLiteral("update.inf"));
    EXPECT_EQ(s.startup.version_string, QStringLiteral("1.47"));
    EXPECT_EQ(s.fiscal.last_receipt_state, fiscal::LastReceipt::none_yet);
    EXPECT_EQ(s.fiscal.printer_mode, fiscal::PrinterMode::fiscal_printer);
    EXPECT_EQ(s.order.packaging_price, 150);
    EXPECT_EQ(s.screen.till_screen_width, 1024);

    // A fresh state forgets what the last one held.
    s.order.lines.append(order::OrderLine{7});
    // This flag lies outside the Till, yet reset_till() must put it back to 0 as well.
    io::quiet_mode() = 1;
    // The second reset happens inside this expectation, so the check of the quiet mode has to come
    // after it.
    EXPECT_TRUE(reset_till().order.lines.isEmpty());
    EXPECT_EQ(io::quiet_mode(), 0);
    // The clock outlives the test, so the fixed date is replaced by a null one for whatever runs
    // next.
    io::set_clock({});
}

TEST(TillState, ScalarDefaultsOfStartUp)
{
    probe::TempFolders t;
    Till& s = reset_till();
    // The values are copied while the table is built, so every row shows the state just after the
    // reset. QVariant lets numbers, flags, texts and enums share one column.
    const struct {
        const char* name;
        QVariant actual;
        QVariant expected;
    } cases[] = {
        {"printer_protocol", s.fiscal.printer_protocol, fiscal::PrinterProtocol::escp},
        {"office_mode", s.startup.office_mode, 0},
        {"quick_item_products.reklamowka", s.order.quick_item_products.reklamowka, 1},
        {"quick_item_products.dostaw", s.order.quick_item_products.dostaw, 2},
        {"quick_item_products.sztuc", s.order.quick_item_products.sztuc, 4},
        {"quick_item_products.ncczter", s.order.quick_item_products.ncczter, 3},
        {"packaging_vat_letter", s.order.packaging_vat_letter, QStringLiteral("B")},
        {"printer_reconnect_request", s.fiscal.printer_reconnect_request, false},
        {"till_screen_height", s.screen.till_screen_height, 768},
        {"pickup_screen_width", s.screen.pickup_screen_width, 1366},
        {"pickup_screen_height", s.screen.pickup_screen_height, 750},
        {"order_entry_state", s.order.order_entry_state, 1},
        {"order_quantity", s.order.order_quantity, 1},
        {"chart_open_minute", s.reports.chart_open_minute, 540},
        {"chart_close_minute", s.reports.chart_close_minute, 1260},
        {"chart_hour_minutes", s.reports.chart_hour_minutes, 60},
        {"chart_minute_factor", s.reports.chart_minute_factor, 1.0},
        {"chart_hour_factor", s.reports.chart_hour_factor, 0.1},
        {"growth_chart_step", s.reports.growth_chart_step, 7000},
        {"growth_chart_days", s.reports.growth_chart_days, 92},
        {"growth_chart_mode", s.reports.chart.growth_chart_mode, 1},
        {"settings_tab_state", s.startup.settings_tab_state, 2},
        {"coin_tare", s.reports.coin_tare, 6},
        {"ftp_error_count", s.startup.ftp_error_count, 0},
        {"serving_param_a", s.order.serving_param_a, 1},
        {"serving_window_start", s.order.serving_window_start, 32400},
        {"serving_window_end", s.order.serving_window_end, 72000},
        {"serving_core_start", s.order.serving_core_start, 36000},
        {"serving_core_end", s.order.serving_core_end, 68400},
        {"serving_param_b", s.order.serving_param_b, 1},
        {"sales_day_offset", s.order.sales_day_offset, 0},
        {"chart_form_width", s.reports.chart_form_width, 700},
        {"chart_form_height", s.reports.chart_form_height, 400},
        {"option_rows_last", s.startup.option_rows_last, 5},
        {"monitor_rows_last", s.startup.monitor_rows_last, 2},
        {"server_settings_last", s.startup.server_settings_last, 6},
        {"product_list_text_path", s.backoffice.product_list_text_path, t.desktop() + QStringLiteral("\\produkty.txt")},
        {"receipt_line_number", s.order.receipt_line_number, 1},
        {"pending_action", s.reports.pending_action, 0},
        {"internet_enabled", s.reports.internet_enabled, 1},
        {"invoice_item_template(0)", s.backoffice.invoice_item_template(0), QStringLiteral("5")},
        {"invoice_item_template(5)", s.backoffice.invoice_item_template(5), QString::fromUtf8("Usługa cateringowa rabat 10%")},
        {"invoice_item_template(6)", s.backoffice.invoice_item_template(6), QString()},
        {"invoice_header(7)", s.backoffice.invoice_header(7).isEmpty(), false},
        {"invoice_header(12)", s.backoffice.invoice_header(12), QString()},
    };
    // EXPECT carries on after a mismatch and prints the row's name, so one run lists every default
    // that differs.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    // No product photo and no menu picture at start.
    EXPECT_TRUE(s.catalogue.product(1).link.isEmpty());
    EXPECT_TRUE(s.catalogue.entry(999).picture_path.isEmpty());
}

// The tables keep their declared bounds but hold nothing until written.
TEST(TillState, TablesKeepTheirBoundsAndStartEmpty)
{
    probe::TempFolders t;
    Till& s = reset_till();
    // The bound is a limit, not a size: indexes up to 99999 are allowed while no row is stored.
    EXPECT_EQ(s.startup.copy_file_name.bound(), 99999);
    EXPECT_EQ(s.startup.copy_file_name.stored(), 0u);
    // Products are numbered 0 to 999: a product written beyond is kept nowhere.
    s.catalogue.product_at(1000).name = QStringLiteral("x");
    // The write to 1000 compiles and runs like any other, but it must neither be readable
    // afterwards nor raise the count of stored products.
    EXPECT_TRUE(s.catalogue.product(1000).name.isEmpty());
    EXPECT_EQ(s.catalogue.stored_products(), 0);
    // Both limits are inclusive: 6 and 20 are the last valid indexes, and 7 fails even with a
    // valid second index.
    EXPECT_TRUE(cashup::CountTable::in_range(6, 20));
    EXPECT_FALSE(cashup::CountTable::in_range(7, 0));
    // The receipt's records start empty, with nothing issued yet to record.
    EXPECT_TRUE(s.order.groups.isEmpty());
    EXPECT_TRUE(s.order.held.groups.isEmpty());
    EXPECT_EQ(s.order.kitchen_slots.open_orders(), 0);
    EXPECT_TRUE(s.order.receipt_orders.isEmpty());
    EXPECT_TRUE(s.order.issued.orders.isEmpty());
    // Starts true, unlike the empty records around it: with no receipt issued, none is still owed
    // a record.
    EXPECT_TRUE(s.order.issued_recorded);
    EXPECT_EQ(s.order.issued_print_stage, order::PrintStage::none);
    EXPECT_TRUE(s.order.employees.isEmpty());
    // The printer's records hold nothing before its first reply.
    EXPECT_EQ(s.fiscal.vat_totals.rates, fiscal::PerLetter{});
    EXPECT_EQ(s.fiscal.vat_totals.cash, 0);
    EXPECT_EQ(s.fiscal.cash_state.letters_total, 0);
    EXPECT_EQ(s.fiscal.cash_state.count, 0);
    EXPECT_EQ(s.fiscal.day_record.kind, 0);
}
