#include "kasa/order/payment_form.h"

#include "kasa/handlers.h"
#include "kasa/order/change_window.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/sale_records.h"
#include "kasa/till.h"

namespace {

using order::forms::ctl;
using order::forms::hide_form;
using order::forms::reset_screen;
using order::forms::set_visible;

// The till window's keys are reached by name: that window keeps no struct of its
// own yet. The quick keys go with the display parameters a to e, then ncszes.
const char* const quick_keys[] = {"reklamowka", "dostaw", "sztuc", "ncczter", "ncpie", "ncszes"};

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
    const BackofficeState& b = t.backoffice;
    order::OrderEntry e;
    const int n = o.potrawa(0).toInt();
    for (int i = 1; i <= n && i <= 8; ++i) {
        order::OrderLine l;
        l.product = o.potrawa(i).toInt();
        l.pol = o.pol(i).toInt();
        l.weight_g = o.line_weight(i);
        l.menu_discount = o.line_menu_discount(i).toLongLong() / 100.0;
        l.own_discount = o.line_own_discount(i) != 0;
        l.price_factor = o.line_price_factor(i).isValid() ? o.line_price_factor(i).toDouble() : 1.0;
        if (l.price_factor == 0)
            l.price_factor = 1;
        e.lines.append(l);
    }
    e.quantity = o.order_quantity.toDouble() > 0 ? o.order_quantity.toDouble() : 1;
    e.packaging = o.order_packaging == 1;
    e.packaging_price = o.packaging_price;
    e.packaging_vat = o.packaging_vat_letter;
    e.has_customer = !o.customer_number.isEmpty();
    e.order_total = o.order_total;
    e.order_discount = o.order_discount;
    e.loyalty_discount = o.loyalty_discount;
    auto products = [&t, &b](qint32 p) {
        order::ProductFacts f;
        f.name = t.screen.product_name(p).toString();
        f.receipt_name = b.product_receipt_name(p).toString();
        f.price = b.product_prices(p).toLongLong() / 100.0;
        f.extra_price = b.product_extra_price(p).toDouble();
        f.mini_price = t.order.product_mini_price(p).toLongLong() / 100.0;
        f.discount = b.product_discount(p).toLongLong() / 100.0;
        f.vat = b.product_vat(p);
        f.discount_kind = b.product_discount_kind(p);
        return f;
    };
    store_entered_order(e, products, o.order_number_kept == 1, o.order_open == 1);
}

void kasa_Click(int)
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    if (o.current_cashier.isEmpty() || o.order_open == 0 || o.receipt_total == 0)
        return;
    // The key's grey is the painter's "off".
    if (QWidget* key = ctl("kasa")) {
        const bool grey = key->palette().color(QPalette::WindowText) == QColor(220, 220, 220);
        if (grey && o.checkout_kind != 3)
            return;
    }
    if (o.order_total != 0) {
        receipt_line_texts();
        ++o.cashier_receipt_count;
        o.checkout_group_added = 1;
    }
    show_collective_order();
}

void akasa_Click(int)
{
    if (payment_under_way())
        return;
    for (const char* f : {"frm2", "frm4", "frm5", "frm25", "frm37", "frm37a"})
        hide_form(f);
    kasa_Click();
}

void bkasa_Click(int i) { akasa_Click(i); }
void ckasa_Click(int i) { akasa_Click(i); }
void dkasa_Click(int i) { akasa_Click(i); }

void show_payment_screen()
{
    const Till& t = till();
    const OrderState& o = t.order;
    set_visible(ctl("pusty"), true);
    for (int i = 0; i <= 3; ++i)
        set_visible(ctl("banknot", i), true);
    if (QWidget* keypad = order_keypad().form) {
        keypad->show();
        keypad->raise();
    }
    for (const char* k : {"termkey", "termkeyA", "termkeyB", "reklamowka", "ncczter"})
        set_visible(ctl(k), true);
    set_visible(ctl("ncszes"), false);
    const QVariant params[] = {o.display_param_a, o.display_param_b, o.display_param_c, o.display_param_d,
                               o.display_param_e};
    for (int i = 0; i < 5; ++i)
        if (t.screen.product_name(params[i].toInt()).toString().isEmpty())
            set_visible(ctl(quick_keys[i]), false);
    set_visible(ctl("kontokey"), t.startup.advances_promotions == 1);
    if (o.checkout_kind == 1 || o.checkout_kind == 2)
        set_visible(ctl("termkeyB"), false);
}

void hide_payment_keys()
{
    for (const char* k : {"termkey", "termkeyA", "termkeyB", "kontokey"})
        set_visible(ctl(k), false);
    for (int i = 0; i <= 3; ++i)
        set_visible(ctl("banknot", i), false);
    for (const char* k : quick_keys)
        set_visible(ctl(k), false);
}

void hide_payment_screen(bool frm12_first)
{
    QWidget* list = collective_order_window().form;
    QWidget* keypad = order_keypad().form;
    if (frm12_first && list)
        list->hide();
    if (keypad)
        keypad->hide();
    if (!frm12_first && list)
        list->hide();
    set_visible(ctl("pusty"), false);
    hide_payment_keys();
}

void clear_entered_order()
{
    OrderState& o = till().order;
    for (int n = 0; n <= 8; ++n)
        o.potrawa[n] = 0;
    o.order_list_scroll = 0;
}

void leave_payment()
{
    Till& t = till();
    hide_payment_screen(false);
    order::GroupLedger groups{int(t.order.groups.size()), t.order.checkout_group_added == 1};
    groups.leave_payment();
    t.order.groups.resize(groups.count);
    t.order.checkout_group_added = groups.added_by_checkout ? 1 : 0;
    show_basket();
}

void install_payment_handlers()
{
    // The till window's own checkout key waits while a payment is under way, as
    // the menu pages' keys do: touched over the keypad or the change window it
    // would store the order being paid a second time. Quick items and the scale
    // still call kasa_Click directly.
    handlers::set_click(QStringLiteral("kasa_Click"), [](int index) {
        if (!payment_under_way())
            kasa_Click(index);
    });
    handlers::set_click(QStringLiteral("akasa_Click"), akasa_Click);
    handlers::set_click(QStringLiteral("bkasa_Click"), bkasa_Click);
    handlers::set_click(QStringLiteral("ckasa_Click"), ckasa_Click);
    handlers::set_click(QStringLiteral("dkasa_Click"), dkasa_Click);
}

void abort_transaction()
{
    ckeylog_Click(order::keypad_code::abort_transaction);
}
