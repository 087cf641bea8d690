// The till as the program wires it (reset_till, then wire_till_parts): every seam
// between its parts whose provider is built is filled, and every handler name a
// built window connects has a procedure. The seams whose provider is not built yet
// are listed as empty on purpose: the part that fills one moves it in these tables.
#include "common/ui/kit.h"
#include "kasa/handlers.h"
#include "kasa/order/order_hooks.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Seam {
    const char* name;
    bool set;
    bool expected;  // false: its provider is not built yet
};

// The seams that differ from the table, each with what it is and what it should be.
QStringList mismatches(const std::vector<Seam>& table)
{
    QStringList out;
    for (const Seam& s : table) {
        if (s.set != s.expected)
            out << QLatin1String(s.name) + (s.set ? QStringLiteral(" is set") : QStringLiteral(" is empty"));
    }
    return out;
}

// Connected handler names with no procedure on purpose: their owners are not built.
const QSet<QString>& unprovided_handlers()
{
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const char* name : {
                 // Till buttons, timers, hold and quick items.
                 "funkcje_Click", "kasadwa_Click", "termkeyB_Click", "reklamowka_Click", "dostaw_Click",
                 "sztuc_Click", "ncczter_Click", "ncpie_Click", "tmr_Timer", "tmra_Timer", "pulsdelay_Timer",
                 "htmr_Timer", "termkeyA_MouseDown", "banknot_MouseDown", "szuflada_MouseDown",
                 "stankasy_MouseDown", "frm1_Destroy",
                 // Keys that do nothing.
                 "rejkey_Click", "zam_lista_Click", "kart_MouseDown",
                 // Kitchen order table.
                 "zam_key_Click", "tabela_zam_Click", "tabela_zama_Click", "tabela_zamb_Click", "testtel_Timer",
                 // Scale.
                 "wagatimer_Timer", "wagaczer_MouseDown", "waganormal_MouseDown",
                 // Back office: invoice chooser, customer account, supplier-order mail.
                 "fakt_Click", "kontokey_Click", "loglisti_Click", "loglist_MouseDown",
                 // Settings form, function menu (basket key), cash-up.
                 "nowy_Click", "logkosz_MouseDown", "selrozlicz_Click",
                 // Pause keypad frm8: no unlock code is kept yet and nothing opens it.
                 "akeylog_Click"})
            n.insert(QLatin1String(name));
        return n;
    }();
    return names;
}

struct WiredTill : ::testing::Test {
    FreshTill fresh;
    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        // As the program does; the hooks start from their defaults.
        reset_order_hooks();
        reset_till();
        wire_till_parts();
        ASSERT_TRUE(start_program(QString()));
    }
};

}  // namespace

TEST_F(WiredTill, StartupSeamsOfBuiltPartsAreSet)
{
    const StartupHooks& h = startup_hooks();
    const std::vector<Seam> table = {
        {"open_printer_port", bool(h.open_printer_port), true},
        {"close_printer_port", bool(h.close_printer_port), true},
        {"printer_status", bool(h.printer_status), true},
        {"fiscal_operation", bool(h.fiscal_operation), true},
        {"correct_cash_and_clock", bool(h.correct_cash_and_clock), true},
        {"read_day_records", bool(h.read_day_records), true},
        {"open_scale_port", bool(h.open_scale_port), false},
        {"read_scale", bool(h.read_scale), false},
        {"close_scale_port", bool(h.close_scale_port), false},
        {"outlook_express_setup", bool(h.outlook_express_setup), false},
        {"load_staff_file", bool(h.load_staff_file), true},
        {"open_sales_day_file", bool(h.open_sales_day_file), true},
        {"read_day_orders", bool(h.read_day_orders), true},
        {"receipt_to_invoice_lines", bool(h.receipt_to_invoice_lines), false},
        {"show_product_buttons", bool(h.show_product_buttons), true},
        {"build_cash_count_form", bool(h.build_cash_count_form), false},
        {"build_scale_form", bool(h.build_scale_form), false},
        {"build_coin_weighing_form", bool(h.build_coin_weighing_form), false},
        {"build_denomination_keypad_form", bool(h.build_denomination_keypad_form), false},
        {"build_cash_box_keypad_form", bool(h.build_cash_box_keypad_form), false},
        {"build_menu_page_a", bool(h.build_menu_page_a), true},
        {"build_menu_page_b", bool(h.build_menu_page_b), true},
        {"build_menu_page_c", bool(h.build_menu_page_c), true},
        {"build_menu_page_d", bool(h.build_menu_page_d), true},
        {"build_virtual_restaurant_form", bool(h.build_virtual_restaurant_form), true},
        {"build_function_menu", bool(h.build_function_menu), false},
        {"build_settings_form", bool(h.build_settings_form), false},
        {"refresh_main_keys", bool(h.refresh_main_keys), true},
        {"set_main_keys", bool(h.set_main_keys), true},
        {"check_server_import", bool(h.check_server_import), false},
        {"import_server_data", bool(h.import_server_data), false},
        {"show_account_form", bool(h.show_account_form), false},
    };
    EXPECT_EQ(mismatches(table).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(WiredTill, OrderSeamsOfBuiltPartsAreSet)
{
    const OrderHooks& h = order_hooks();
    const std::vector<Seam> table = {
        {"show_message", bool(h.show_message), true},
        {"show_basket", bool(h.show_basket), true},
        {"refresh_main_keys", bool(h.refresh_main_keys), true},
        {"refresh_order_screen", bool(h.refresh_order_screen), true},
        {"show_menu_item_marks", bool(h.show_menu_item_marks), true},
        {"set_discount_keys", bool(h.set_discount_keys), true},
        {"reset_screen", bool(h.reset_screen), true},
        {"set_main_keys", bool(h.set_main_keys), true},
        {"paint_checkout_keys", bool(h.paint_checkout_keys), true},
        {"paint_deferred_keys", bool(h.paint_deferred_keys), true},
        {"pay_key_blink", bool(h.pay_key_blink), true},
        {"show_extras_panel", bool(h.show_extras_panel), true},
        {"build_virtual_restaurant_form", bool(h.build_virtual_restaurant_form), true},
        {"show_menu_page", bool(h.show_menu_page), true},
        {"hide_frm37", bool(h.hide_frm37), true},
        {"start_weighing", bool(h.start_weighing), false},
        {"scale_fields", bool(h.scale_fields), false},
        {"open_scale_window", bool(h.open_scale_window), false},
        {"kitchen_last_index", bool(h.kitchen_last_index), false},
        {"add_kitchen_order", bool(h.add_kitchen_order), false},
        {"redraw_kitchen_table", bool(h.redraw_kitchen_table), false},
        {"find_customer", bool(h.find_customer), true},
        {"ask_confirmation", bool(h.ask_confirmation), true},
        {"build_product_editor", bool(h.build_product_editor), false},
        {"serving_pick", bool(h.serving_pick), true},
        {"fetch_photos", bool(h.fetch_photos), true},
        {"find_last_settlement", bool(h.find_last_settlement), false},
        {"show_served_orders", bool(h.show_served_orders), false},
    };
    EXPECT_EQ(mismatches(table).join(QStringLiteral(", ")).toStdString(), "");
}

// Every name a built window connects (and the ones the code runs by name) has a
// procedure, except the listed ones whose owners are not built; a listed name
// that gets a procedure must leave the list.
TEST_F(WiredTill, EveryConnectedHandlerNameHasAProcedure)
{
    QStringList clicks = handlers::connected_clicks();
    QStringList downs = handlers::connected_mouse_downs();
    // Sanity: the till window, the menu pages and the start-up windows were built.
    for (const char* name : {"dodaj_Click", "azamknij_Click", "exkasa_Click", "logpin_Click", "ckeylog_Click",
                             "wydawka_Click", "tmr_Timer"})
        ASSERT_TRUE(clicks.contains(QLatin1String(name))) << name;
    for (const char* name : {"mimg_MouseDown", "tloe_MouseDown", "logstart_MouseDown", "ckeydisp_MouseDown"})
        ASSERT_TRUE(downs.contains(QLatin1String(name))) << name;
    // Run by name rather than connected to a control.
    clicks << QStringLiteral("pyt_Click") << QStringLiteral("frm16_LostFocus") << QStringLiteral("akasa_Click")
           << QStringLiteral("azamknij_Click") << QStringLiteral("kitchen_order_caption")
           << QStringLiteral("selrozlicz_Click") << QStringLiteral("frm1_Destroy");
    downs << QStringLiteral("logstart_MouseDown");

    QStringList missing, unexpected;
    const auto check = [&](const QString& name, bool has) {
        const bool listed = unprovided_handlers().contains(name);
        if (!has && !listed)
            missing << name;
        if (has && listed)
            unexpected << name;
    };
    for (const QString& name : clicks)
        check(name, handlers::has_click(name));
    for (const QString& name : downs)
        check(name, handlers::has_mouse_down(name));
    missing.sort();
    unexpected.sort();
    EXPECT_EQ(missing.join(QStringLiteral(", ")).toStdString(), "") << "connected with no procedure";
    EXPECT_EQ(unexpected.join(QStringLiteral(", ")).toStdString(), "") << "has a procedure now: unlist it";
}

// The yes/no keys close the till screen's overlays before their action: the
// invoice chooser left open over the till window is hidden by either key.
TEST_F(WiredTill, YesNoKeysCloseTheTillScreensOverlays)
{
    for (void (*key)() : {ptak_Click, pnie_Click}) {
        QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
        ASSERT_NE(chooser, nullptr);
        chooser->show();
        ask_confirmation(QStringLiteral("Pytanie"), 100);
        key();
        EXPECT_TRUE(chooser->isHidden());
    }
}

// A touch on a background tile closes the overlays too.
TEST_F(WiredTill, BackgroundTouchClosesTheOverlays)
{
    QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
    ASSERT_NE(chooser, nullptr);
    for (const char* name : {"tloa_MouseDown", "tloe_MouseDown", "tloi1_MouseDown"}) {
        chooser->show();
        handlers::run_mouse_down(QLatin1String(name), -1, 1, 0, 0, 0);
        EXPECT_TRUE(chooser->isHidden()) << name;
    }
    chooser->show();
    handlers::run_click(QStringLiteral("tlo_Click"), 1);
    EXPECT_TRUE(chooser->isHidden());
}
