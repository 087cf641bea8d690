// The order screen's handlers: the menu pages' items and tabs, the line
// modifiers and the panel keys. They change the order through the order logic
// and have it redrawn (order_redraws.cpp).
#include "kasa/order/order_handlers.h"

#include <cmath>

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/question_window.h"
#include "kasa/order/order_model.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/extras_panel.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/pickup_display.h"
#include "kasa/screen/pictures.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QLabel>
#include <QPushButton>

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;
using screen::DeferredKeys;
using screen::paint_checkout_keys;
using screen::paint_deferred_keys;
using screen::set_main_keys;
using screen::Shown;

namespace order {

namespace {

using screen::reset_screen;
using screen::set_shown;

// Writes both tab fields together, before the redraw is asked for, so the redraw cannot meet the
// old tab. shown_menu_tab is also the value close_virtual_restaurant() copies back into
// current_menu_tab.
void set_tab(int tab)
{
    till().order.current_menu_tab = tab;
    till().order.shown_menu_tab = tab;
    refresh_order_screen();
}

// Changes the order first and redraws the basket second. The code pol is 1 from polowa_Click and 2
// from brak_Click.
void portion(int pol)
{
    set_last_portion(till(), pol);
    show_basket();
}

}  // namespace

// ---- Menu pages --------------------------------------------------------------

void MenuPageKeys::mimg_MouseDown(int index, int button, int shift, int, int)
{
    Till& t = till();
    // The serving-counter analysis waiting for a dish takes the touched one.
    if (t.order.product_pick_mode) {
        // This comes before the tests of button and shift, so in pick mode a touch with any button
        // or shift state picks the dish and adds nothing to the order.
        pick_product_for_analysis(t.catalogue.entry(index).product(0));
        return;
    }
    if (button != 1)
        return;
    // Any shift state other than 0 leaves the order alone. With the fiscal printer the item's
    // availability is switched; in the other printer modes the product editor opens on the item's
    // first product.
    if (shift != 0) {
        if (t.fiscal.printer_mode != fiscal::PrinterMode::fiscal_printer) {
            services().product_editor.get().open(t.catalogue.entry(index).product(0));
            return;
        }
        // The order matters: the menu file is changed, then the tables are loaded, then the marks
        // are drawn. Drawn earlier, the marks could show the state before the switch.
        toggle_availability(menu_file_path(t), index);
        load_product_tables();
        show_menu_item_marks();
        return;
    }
    add_product(index);
}

void OrderKeys::show_menu()
{
    OrderState& o = till().order;
    reset_screen();
    if (o.lines.isEmpty() && !o.order_open)
        refresh_order_screen();
    // A negative scroll means that a past order is on show. This touch only returns to the current
    // order; as the scroll is then 0, the next touch gets as far as the menu page.
    if (o.order_list_scroll < 0) {
        back_to_current_order();
        return;
    }
    show_menu_page(o.current_menu_tab);
}

void MenuPageKeys::menua_Click(int) { set_tab(0); }
void MenuPageKeys::menub_Click(int) { set_tab(1); }
void MenuPageKeys::menuc_Click(int) { set_tab(2); }
void MenuPageKeys::menud_Click(int) { set_tab(3); }

// ---- Line modifiers ----------------------------------------------------------

void OrderKeys::kasownik_Click(int index)
{
    delete_line(till(), index);
    show_basket();
}

void OrderKeys::kasownikrabat_Click(int)
{
    // The customer collects points instead; the order itself stays as it is.
    till().order.loyalty_mode = QStringLiteral("+");
    show_basket();
}

void MenuPageKeys::polowa_Click(int) { portion(1); }
void MenuPageKeys::brak_Click(int) { portion(2); }
void MenuPageKeys::opakowanie_Click(int)
{
    // The discount keys are switched on only when the toggle leaves the flag set. A touch that
    // clears the flag leaves them as they are.
    toggle_packaging_flag(till());
    if (till().order.order_packaging)
        set_discount_keys(Shown::on);
    show_basket();
}

void OrderKeys::add_one()
{
    // The quantity functions get no row. The handlers that call add_one() use the touched index
    // only to decide whether to count, not which line to change.
    quantity_up(till());
    show_basket();
}

void OrderKeys::remove_one()
{
    quantity_down(till());
    show_basket();
}

// The last row's picture img(7) asks to repeat the last receipt.
constexpr int repeat_receipt_row = 7;

void OrderKeys::img_MouseDown(int index, int, int, int, int)
{
    Till& t = till();
    if (index == repeat_receipt_row) {
        // The question comes up only when the last receipt was printed, and the return below
        // applies either way, so this row never changes a quantity.
        if (t.fiscal.last_receipt_state == fiscal::LastReceipt::printed)
            reports::ask_confirmation(QStringLiteral("Czy powtórzyć ostatnią transakcje?"), repeat_receipt_question);
        return;
    }
    if (!t.order.basket_row_text(index).isEmpty())
        add_one();
    if (t.order.basket_row_text(index).isEmpty())
        remove_one();
}

void OrderKeys::imgwiele_MouseDown(int index, int, int, int, int)
{
    if (!till().order.basket_row_text(index).isEmpty())
        add_one();
}

// Leaves by one common end whatever was on show. A past order is only put away; the lines are
// cleared only when no past order is on show and order_open is set.
void OrderKeys::cancel_order()
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    set_discount_keys(Shown::off);
    // With no lines and no open order there is nothing to put away, so the pause is skipped too
    // and only the common end runs.
    if (!(o.lines.isEmpty() && !o.order_open)) {
        screen_pause();
        if (o.order_list_scroll < 0) {
            back_to_current_order();
        } else if (o.order_open) {
            o.lines.clear();
            o.order_list_scroll = 0;
            refresh_main_keys();
            // The timer pointer may be null, so it is tested before the stop.
            if (io::ClockTimer* tmra = screen::till_window().tmra)
                tmra->stop();
            set_shown(screen::till_window().tlok, false);
            o.order_open = false;
            show_basket();
        }
    }
    // From here on the steps run in every case, also after a past order was put away: the total,
    // the groups and the held transaction go, and the next quantity starts from 1.
    o.receipt_total = 0;
    o.groups.clear();
    held_transaction_ended(t);
    show_basket();
    o.order_quantity = 1;
    if (o.checkout_kind == checkout::held)
        services().order_view.get().pay_key_blink(screen::Blink::start);
}

// ---- Panel keys --------------------------------------------------------------

void OrderKeys::back_to_current_order()
{
    reset_screen();
    till().order.order_list_scroll = 0;
    refresh_main_keys();
}

void MenuPageKeys::zamknij_Click(int) { screen::hide_menu_pages(); }

// "Anuluj" of the supplier orders: their windows go with the menu page frm25, and
// the basket key with them, which leaves the login key at the top left again.
void close_supplier_orders()
{
    reports::SupplierOrders& orders = services().supplier_orders.get();
    set_shown(orders.order_window(), false);
    set_shown(orders.address_window(), false);
    set_shown(screen::menu_page(3).form, false);
    set_shown(screen::till_window().logkosz, false);
}

void MenuPageKeys::close_virtual_restaurant()
{
    // Takes the tab back from shown_menu_tab, so that show_menu() next opens that page.
    till().order.current_menu_tab = till().order.shown_menu_tab;
    set_shown(screen::empty_form(), false);
    set_shown(screen::virtual_restaurant_page().form, false);
}

// The question window's answers pyt(1) "Tak" and pyt(2) "Nie".
constexpr int question_yes = 1;
constexpr int question_no = 2;

// An index other than the two answers changes nothing and leaves the window open.
void pyt_Click(int index)
{
    QWidget* form = question_window().form;
    if (index == question_yes) {
        set_shown(form, false);
        refresh_main_keys();
        till().order.order_list_scroll = 0;
        io::wait_ms(1648);
    } else if (index == question_no) {
        set_shown(form, false);
    }
}

void OrderKeys::abonament_MouseDown(int, int, int, int, int)
{
    const QList<ui::ClickLabel*>& chooser = screen::till_window().fakt;
    // The first label stands for the whole chooser: hidden, all labels are shown; otherwise, or
    // with an empty list, the overlays are reset.
    if (!chooser.isEmpty() && chooser.first()->isHidden()) {
        for (ui::ClickLabel* key : chooser)
            key->show();
    } else {
        reset_screen();
    }
}

// The order-list arrows: strzalka(3) the previous (older) order, strzalka(4) the next.
constexpr int previous_order_arrow = 3;
constexpr int next_order_arrow = 4;

void OrderKeys::strzalka_MouseDown(int index, int, int, int, int)
{
    OrderState& o = till().order;
    reset_screen();
    o.order_open = false;
    bool redraw = false;
    if (index == previous_order_arrow) {
        // The scroll runs from 0 down to minus the cashier's receipt count. With 3 receipts it
        // goes 0, -1, -2, -3; there -3 + 3 is 0 and it stops, but the oldest order is still
        // redrawn.
        if (o.order_list_scroll + o.cashier_receipt_count > 0)
            --o.order_list_scroll;
        redraw = true;
    } else if (index == next_order_arrow && o.order_list_scroll < 0) {
        ++o.order_list_scroll;
        redraw = true;
    }
    // At scroll 0 the next arrow ends here: the screen was reset and order_open cleared, but
    // nothing is redrawn.
    if (!redraw)
        return;
    // The step from -1 to 0 arrives at the current order, which has no offset for
    // show_past_order().
    if (o.order_list_scroll == 0)
        refresh_main_keys();
    else
        show_past_order(o.order_list_scroll);
}

}  // namespace order
