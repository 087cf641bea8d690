/*
 * Takes an order from checkout to the end of its payment, working on the one OrderState that
 * till() holds. start_payment stores the entered order as a group of the receipt and opens the
 * collective order. leave_payment closes the screen and takes that group out again, with
 * checkout_group_added telling whether there is one, while issue_order_to_account turns the stored
 * groups into a sale with nothing paid. CheckoutScreen offers these steps to the payment windows,
 * which reach them through payment_screen().
 */
#include "kasa/order/payment_form.h"

#include "kasa/order/change_window.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/order_model.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/services.h"
#include "kasa/till.h"

using kasa::OrderState;
using kasa::till;
using kasa::Till;

namespace order {

namespace {

using forms::reset_screen;
using forms::set_visible;

// The quick keys of the till window, in the order of the display parameters a to
// e, then ncszes.
QList<QWidget*> quick_keys(const screen::TillWindow& w)
{
    return {w.reklamowka, w.dostaw, w.sztuc, w.ncczter, w.ncpie, w.ncszes};
}

// A null form counts as closed, so checkout stays possible while there is no keypad or change
// window.
bool payment_under_way()
{
    const QWidget* keypad = order_keypad().form;
    const QWidget* change = change_window().form;
    return (keypad && keypad->isVisible()) || (change && change->isVisible());
}

}  // namespace

void receipt_line_texts()
{
    Till& t = till();
    OrderState& o = t.order;
    OrderEntry e;
    // mid makes a copy, so a factor of 0 is stored as 1 while the order's own line keeps its 0.
    // Lines past max_lines are not stored.
    for (OrderLine l : o.lines.mid(0, max_lines)) {
        if (l.price_factor == 0)
            l.price_factor = 1;
        e.lines.append(l);
    }
    e.quantity = o.order_quantity > 0 ? o.order_quantity : 1;
    e.packaging = o.order_packaging;
    e.packaging_price = o.packaging_price;
    e.packaging_vat = o.packaging_vat_letter;
    e.has_customer = !o.customer_number.isEmpty();
    e.order_total = o.order_total;
    e.order_discount = o.order_discount;
    e.loyalty_discount = o.loyalty_discount;
    // Looks a product up when the order is stored. The catalogue keeps the price in hundredths, so
    // 1250 becomes 12.50.
    auto products = [&t](qint32 p) {
        ProductFacts f;
        const Product& product = t.catalogue.product(p);
        f.name = product.name;
        f.receipt_name = product.receipt_name;
        f.price = product.prices / 100.0;
        f.extra_price = product.extra_price;
        f.mini_price = product.mini_price / 100.0;
        f.discount = product.discount / 100.0;
        f.vat = product.vat;
        f.discount_kind = product.discount_kind;
        return f;
    };
    store_entered_order(e, products, o.order_number_kept, o.order_open);
}

void start_payment()
{
    Till& t = till();
    OrderState& o = t.order;
    // The screen is reset even when the checks below then refuse the checkout: no cashier, no open
    // order or a receipt total of 0.
    reset_screen();
    if (o.current_cashier.isEmpty() || !o.order_open || o.receipt_total == 0)
        return;
    // The key's grey is the painter's off (Shown::off).
    if (QWidget* key = screen::till_window().kasa) {
        // The colour is read back as the key's state, so this grey has to stay equal to the
        // painter's. A deferred transaction goes on with the key grey.
        const bool grey = key->palette().color(QPalette::WindowText) == QColor(220, 220, 220);
        if (grey && o.checkout_kind != checkout::deferred)
            return;
    }
    // A held order recalled to be paid is among the stored orders already.
    if (o.order_total != 0 && o.checkout_kind != checkout::deferred) {
        // With an order total of 0 this block is skipped, so no empty group joins the receipt and
        // the collective order opens on the groups already there. The flag set here lets
        // leave_payment take the new group back.
        receipt_line_texts();
        ++o.cashier_receipt_count;
        o.checkout_group_added = true;
    }
    show_collective_order();
}

void MenuPageKeys::kasa_Click(int)
{
    // Tested before the pages are hidden, so a touch during a payment changes nothing.
    if (payment_under_way())
        return;
    screen::hide_menu_pages();
    start_payment();
}

// Turns keys on first and hides the exceptions afterwards, so the order of the steps matters: a
// quick key whose product has no name goes again, as does termkeyB for checkout kinds 1 and 2.
void CheckoutScreen::show()
{
    const Till& t = till();
    const OrderState& o = t.order;
    const screen::TillWindow& w = screen::till_window();
    set_visible(w.pusty, true);
    for (QWidget* note : w.banknot)
        set_visible(note, true);
    if (QWidget* keypad = order_keypad().form) {
        keypad->show();
        keypad->raise();
    }
    for (QWidget* k : {static_cast<QWidget*>(w.termkey), static_cast<QWidget*>(w.termkeyA),
                       static_cast<QWidget*>(w.termkeyB), static_cast<QWidget*>(w.reklamowka),
                       static_cast<QWidget*>(w.ncczter)})
        set_visible(k, true);
    set_visible(w.ncszes, false);
    // Must keep the order of quick_keys, as the loop below pairs the two by index: 2 is sztuc in
    // both. ncszes, at index 5, has no product here and stays hidden.
    const qint32 params[] = {o.quick_item_products.reklamowka, o.quick_item_products.dostaw, o.quick_item_products.sztuc, o.quick_item_products.ncczter,
                             o.quick_item_products.ncpie};
    const QList<QWidget*> quick = quick_keys(w);
    for (int i = 0; i < 5; ++i)
        if (t.catalogue.product(params[i]).name.isEmpty())
            set_visible(quick[i], false);
    set_visible(w.kontokey, t.startup.advances_promotions == 1);
    if (o.checkout_kind == 1 || o.checkout_kind == 2)
        set_visible(w.termkeyB, false);
}

// Leaves pusty as it is; hide_payment_screen hides that one itself.
void hide_payment_keys()
{
    const screen::TillWindow& w = screen::till_window();
    for (QWidget* k : {static_cast<QWidget*>(w.termkey), static_cast<QWidget*>(w.termkeyA),
                       static_cast<QWidget*>(w.termkeyB), static_cast<QWidget*>(w.kontokey)})
        set_visible(k, false);
    for (QWidget* note : w.banknot)
        set_visible(note, false);
    for (QWidget* k : quick_keys(w))
        set_visible(k, false);
}

void CheckoutScreen::hide_keypad()
{
    if (QWidget* keypad = order_keypad().form)
        keypad->hide();
    hide_payment_keys();
}

void hide_payment_screen(bool frm12_first)
{
    QWidget* list = collective_order_window().form;
    QWidget* keypad = order_keypad().form;
    // The keypad's hiding stands between the two tests, so the list goes either before or after
    // it, and just once.
    if (frm12_first && list)
        list->hide();
    if (keypad)
        keypad->hide();
    if (!frm12_first && list)
        list->hide();
    set_visible(screen::till_window().pusty, false);
    hide_payment_keys();
}

void clear_entered_order()
{
    OrderState& o = till().order;
    o.lines.clear();
    o.order_list_scroll = 0;
}

void issue_order_to_account()
{
    Till& t = till();
    OrderState& o = t.order;
    if (o.groups.isEmpty())
        return;
    // As the issue key ends a paid receipt: the next order starts at one portion
    // and the order's panel goes.
    o.order_quantity = 1;
    set_discount_keys(screen::Shown::off);
    // What is due comes from the stored groups, not from the lines being entered.
    o.payment.due = sum_of_orders(o.groups).due();
    o.payment.paid = 0;
    o.payment.change = 0;
    o.journal_paid_amount = 0;
    o.paid_amount = 0;
    o.keypad_entry_stage = 0;
    if (o.checkout_kind == checkout::deferred) {
        o.checkout_kind = checkout::ordinary;
        o.order_open = true;
    }
    hand_over_receipt(t);
    IssuedReceipt receipt = issue_receipt();
    // Set after issuing and before printing, so that the printing gets the mark.
    receipt.invoice = true;
    print_receipt(receipt, kasa::services().printer.get());
    o.receipt_orders.clear();
    o.collective_list_view = false;
    hide_payment_screen(false);
    clear_entered_order();
    refresh_main_keys();
    show_basket();
    o.order_open = false;
    // Another transaction held before still waits for its payment.
    if (o.checkout_kind == checkout::held)
        screen::paint_deferred_keys(screen::DeferredKeys::blink);
}

void leave_payment()
{
    Till& t = till();
    hide_payment_screen(false);
    // The ledger works on the count of groups and the flag alone. resize then cuts from the end,
    // so the group to give back has to be the last: a count of 2 out of 3 drops the third.
    GroupLedger groups{int(t.order.groups.size()), t.order.checkout_group_added};
    groups.leave_payment();
    t.order.groups.resize(groups.count);
    t.order.checkout_group_added = groups.added_by_checkout;
    show_basket();
}

void OrderKeys::kasa_Click(int)
{
    if (!payment_under_way())
        start_payment();
}

PaymentScreen& payment_screen()
{
    return kasa::services().payment_screen.get();
}

// Runs as a keypad touch, so the paid amount and the entry stage are written back along with the
// cancelling.
void abort_transaction()
{
    abort_on_keypad();
}

}  // namespace order
