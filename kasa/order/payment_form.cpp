#include "kasa/order/payment_form.h"

#include "common/io/clock.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/handlers.h"
#include "kasa/order/customers.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/login_form.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/order/staff_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/order/login_windows.h"
#include "kasa/order/payment_windows.h"
#include "kasa/screen/key_painters.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QListWidget>

namespace {

using order::forms::reset_screen;

void paint_deferred_keys(const char* word)
{
    ::paint_deferred_keys(QLatin1String(word));
}

using order::forms::ctl;
using order::forms::set_visible;

void set_caption(const char* name, const QString& text, int index = -1)
{
    if (QWidget* w = ctl(name, index))
        ui::set_caption(w, text);
}

using order::forms::form_visible;
using order::forms::hide_form;
using order::forms::show_form;

const char* const quick_keys[] = {"reklamowka", "dostaw", "sztuc", "ncczter", "ncpie", "ncszes"};

// The keys of the till window used while paying: card and account keys, the notes
// and the quick keys.
void hide_payment_keys()
{
    for (const char* k : {"termkey", "termkeyA", "termkeyB", "kontokey"})
        set_visible(ctl(k), false);
    for (int i = 0; i <= 3; ++i)
        set_visible(ctl("banknot", i), false);
    for (const char* k : quick_keys)
        set_visible(ctl(k), false);
}

// The payment screen: frm10, frm12 and the keys of the till window that belong to it.
void hide_payment_screen(bool frm12_first)
{
    if (frm12_first)
        hide_form("frm12");
    hide_form("frm10");
    if (!frm12_first)
        hide_form("frm12");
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

// Step L: the payment screen closes and the group this checkout stored goes back.
void leave_payment()
{
    Till& t = till();
    hide_payment_screen(false);
    order::GroupLedger groups{t.fiscal.grupa(0).toInt(), t.order.checkout_group_added == 1};
    groups.leave_payment();
    t.fiscal.grupa[0] = groups.count;
    t.order.checkout_group_added = groups.added_by_checkout ? 1 : 0;
    show_basket();
}

bool any_group_left()
{
    const Till& t = till();
    for (int k = 1; k <= t.fiscal.grupa(0).toInt(); ++k)
        if (t.fiscal.druknrpotrawy(k - 1, 0) > 0 || t.fiscal.grupa(k).toLongLong() != 0)
            return true;
    return false;
}

QString padded(const QString& s, int width)
{
    return s.left(width).leftJustified(width, QLatin1Char(' '));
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
    if (form_visible("frm10") || form_visible("frm11"))
        return;
    for (const char* f : {"frm2", "frm4", "frm5", "frm25", "frm37", "frm37a"})
        hide_form(f);
    kasa_Click();
}

void bkasa_Click(int i) { akasa_Click(i); }
void ckasa_Click(int i) { akasa_Click(i); }
void dkasa_Click(int i) { akasa_Click(i); }

void show_collective_order()
{
    Till& t = till();
    OrderState& o = t.order;
    FiscalState& f = t.fiscal;
    const int groups = f.grupa(0).toInt();
    for (int i = 0; i <= 30; ++i)
        set_visible(ctl("kasownikgrupy", i), false);
    const bool several = groups > 1 || o.order_quantity.toDouble() > 1;
    if (several)
        show_form("frm12");
    else
        hide_form("frm12");
    if ((groups == 1 && o.order_quantity.toDouble() > 1) || o.checkout_kind == 3)
        o.collective_list_view = 1;

    QWidget* listb = ctl("listb");
    auto* zblist = ui::find_as<QListWidget>(QStringLiteral("zblist"));
    if (zblist)
        zblist->clear();
    if (listb)
        ui::set_font(listb, QStringLiteral("arial"), 24);
    set_caption("listao", QString::fromUtf8("Zamówienie zbiorcze:"));
    QString text;
    qint64 total = 0, discount = 0;
    for (int k = 1; k <= groups; ++k) {
        const qint64 g = f.grupa(k).toLongLong();
        const qint64 d = o.sumazestaw(k).toLongLong();
        const QString row = QStringLiteral("  ") + QString::number(k) + QStringLiteral(":  ") + text::grosze_text(g - d)
            + QString::fromUtf8(" zł.");
        if (zblist)
            zblist->addItem(row);
        text += row + QStringLiteral("\r\n");
        total += g;
        discount += d;
        set_visible(ctl("kasownikgrupy", k - 1), true);
    }
    const QString dashes(19, QLatin1Char('-'));
    const QString sum = QStringLiteral(" Suma: ") + text::grosze_text(total - discount);
    text += dashes + QStringLiteral("\r\n") + sum;
    if (zblist) {
        zblist->addItem(dashes);
        zblist->addItem(sum);
    }
    set_visible(ctl("kasownikgrupy", groups), false);
    set_visible(ctl("kasownikgrupy", groups + 1), true);

    if (o.collective_list_view == 1) {
        for (int i = 0; i <= 30; ++i)
            set_visible(ctl("kasownikgrupy", i), false);
        show_form("frm12");
        set_caption("listao", QString::fromUtf8("Lista produktów:"));
        if (listb)
            ui::set_font(listb, QStringLiteral("courier"), 12);
        text.clear();
        for (int i = 0; i < groups; ++i) {
            for (int p = 1; p <= f.druknrpotrawy(i, 0); ++p) {
                const double net = f.drukcena(i, p).toDouble() - f.drukrabat(i, p).toDouble();
                text += text::number_text(f.druksztuk(i, p).toDouble()).trimmed() + QStringLiteral(" x ")
                    + padded(f.druknazwa(i, p), 15) + QLatin1Char(' ') + text::picture(net, QStringLiteral("0.00"))
                    + QStringLiteral("\r\n");
            }
        }
        text += QString(27, QLatin1Char('-')) + QStringLiteral("\r\n")
            + (QStringLiteral(" Suma:  ") + text::grosze_text(total - discount)).rightJustified(26, QLatin1Char(' '));
    }
    if (listb)
        ui::set_caption(listb, text);

    o.receipt_discount = discount;
    o.receipt_total = total;

    set_caption("ckeydisp", text::grosze_text(total - discount));
    set_caption("cwkeydisp", QStringLiteral("0,00"));
    set_caption("cwtkeydisp", QString::fromUtf8("Wpłata : "));
    set_visible(ctl("pusty"), true);
    for (int i = 0; i <= 3; ++i)
        set_visible(ctl("banknot", i), true);
    show_form("frm10");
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
    hide_menu_pages();
    exzamknij_Click();
    screen_pause();
}

void listao_Click(int)
{
    OrderState& o = till().order;
    // The amount typed so far stays on the keypad, as after a deleted group: the
    // display keeps showing what the next digit adds to.
    QWidget* paid = ctl("cwkeydisp");
    const QString kept = paid ? ui::caption(paid) : QString();
    ui::show_message(QString::number(o.collective_list_view));
    o.collective_list_view = o.collective_list_view == 0 ? 1 : 0;
    show_collective_order();
    if (paid)
        ui::set_caption(paid, kept);
    ui::show_message(QString::number(o.collective_list_view));
}

void ckeylog_Click(int index)
{
    Till& t = till();
    OrderState& o = t.order;
    order::PaymentKeypad pad{o.paid_amount, o.keypad_entry_stage};
    order::KeypadTouch touch{index, o.checkout_kind, o.receipt_total / 100.0, o.receipt_discount / 100.0,
                             o.banknote_value};
    if (index == order::keypad_code::banknote)
        o.banknote_value = 0;
    const order::KeypadEffects e = order::touch_keypad(pad, touch);
    o.paid_amount = pad.paid_amount;
    o.keypad_entry_stage = pad.keypad_entry_stage;
    o.journal_paid_amount = e.journal_paid;
    if (e.hide_element)
        set_visible(ctl("ckeylog", index), false);

    if (e.leave)
        leave_payment();
    if (e.abort) {
        o.checkout_kind = 0;
        o.order_open = 1;
        anuluj_Click();
        refresh_order_screen();
        o.order_number_kept = 1;
        return;
    }
    if (e.ask_abort) {
        ask_confirmation(QStringLiteral("Czy przerwać transakcje?"), 16);
        return;
    }
    if (e.clear_entry) {
        o.order_number_kept = 1;
        if (o.checkout_kind == 1)
            paint_deferred_keys("puls");
    }
    if (e.accepted) {
        if (o.checkout_kind == 3) {
            o.checkout_kind = 0;
            o.order_open = 1;
        }
        t.fiscal.payment_amount[1] = qint32(e.due);
        t.fiscal.payment_amount[2] = qint32(e.paid);
        show_change_and_open_drawer();
        t.order.receipt_amount = t.fiscal.grupa(0).toInt();
        t.fiscal.grupa[0] = 0;
        o.order_number_kept = 0;
        o.checkout_group_added = 0;
    }
    if (e.too_little)
        ui::show_message(QString::fromUtf8("Za mała kwota"));
    if (e.add_group) {
        o.order_quantity = 1;
        if (o.checkout_kind == 3) {
            o.checkout_kind = 0;
            o.order_open = 1;
        }
        o.order_number_kept = 0;
        o.checkout_group_added = 0;
        hide_payment_screen(true);
        clear_entered_order();
        refresh_main_keys();
        show_basket();
        refresh_order_screen();
    }
    if (e.refresh_display)
        set_caption("cwkeydisp", pad.display());
}

void show_change_and_open_drawer()
{
    Till& t = till();
    OrderState& o = t.order;
    show_form("frm11");
    hide_form("frm12");
    hide_payment_keys();
    arrange_serving_keys({o.staff_w1, o.staff_w2, o.staff_w3});
    fiscal_operation(QStringLiteral("szuflada"));
    io::Table<qint32>& pay = t.fiscal.payment_amount;
    pay[3] = pay(2) - pay(1);
    set_caption("dkeydispd", text::grosze_text(pay(1)));
    set_caption("dkeydispb", text::grosze_text(pay(2)));
    set_caption("dkeydisp", text::grosze_text(pay(3)));
}

void wydawka_Click(int)
{
    Till& t = till();
    OrderState& o = t.order;
    // Only a paid receipt is issued: a touch that arrives after the change window
    // closed would print an empty receipt and journal it.
    if (!form_visible("frm11"))
        return;
    o.order_quantity = 1;
    set_discount_keys(QStringLiteral("off"));
    print_receipt();
    if (o.current_menu_tab == 4) {
        o.current_menu_tab = 0;
        o.shown_menu_tab = 0;
    }
    screen_pause();
    const bool invoice = t.backoffice.invoice_mode == 1;
    if (invoice) {
        if (t.backoffice.account_operation_mode == 1)
            services().accounts.get().show(QStringLiteral("open"));
        else if (t.backoffice.account_operation_mode == 3)
            services().accounts.get().show(QStringLiteral("rozlicz"));
    }
    t.order.receipt_amount = 0;
    o.collective_list_view = 0;
    if (QWidget* key = ctl("wydawka", 3)) {
        key->setEnabled(false);
        if (!invoice)
            io::wait_ms(1648);
        key->setEnabled(true);
    }
    hide_form("frm12");
    hide_form("frm11");
    hide_payment_screen(false);
    clear_entered_order();
    refresh_main_keys();
    show_basket();
    o.order_open = 0;
    if (!invoice)
        refresh_order_screen();
    if (o.checkout_kind == 1)
        paint_deferred_keys("puls");
}

void kasownikgrupy_Click(int index)
{
    Till& t = till();
    FiscalState& f = t.fiscal;
    OrderState& o = t.order;
    if (index < 0 || index > 30)
        return;
    QWidget* paid = ctl("cwkeydisp");
    const QString kept = paid ? ui::caption(paid) : QString();
    f.grupa[index + 1] = qint64(0);
    o.sumazestaw[index + 1] = qint64(0);
    for (int j = 1; j <= f.druknrpotrawy(index, 0); ++j) {
        f.druknrpotrawy.at(index, j) = 0;
        f.druknazwa.at(index, j) = QString();
        f.drukcena.at(index, j) = 0;
        f.drukrabat.at(index, j) = 0;
    }
    f.druknrpotrawy.at(index, 0) = 0;
    show_collective_order();
    if (paid)
        ui::set_caption(paid, kept);
    QWidget* due = ctl("ckeydisp");
    const bool nothing_due = due && text::text_to_number(ui::caption(due)) == 0;
    // The key beside the sum (index groups + 1) gives up the whole collective
    // order; so does deleting the last group left.
    const bool whole_order = index >= f.grupa(0).toInt() + 1;
    if (nothing_due || whole_order || !any_group_left()) {
        f.grupa[0] = 0;
        o.checkout_group_added = 0;
        // An amount typed for the order given up does not carry over to the next
        // checkout, whose keypad shows "0,00".
        o.paid_amount = 0;
        o.keypad_entry_stage = 0;
        hide_payment_screen(false);
        clear_entered_order();
        refresh_main_keys();
        o.order_open = 0;
        refresh_main_keys();
        show_basket();
        set_discount_keys(QStringLiteral("off"));
        screen_pause();
    }
}

void install_payment_handlers()
{
    // The till window's own checkout key waits while a payment is under way, as
    // the menu pages' keys do: touched over the keypad or the change window it
    // would store the order being paid a second time. Quick items and the scale
    // still call kasa_Click directly.
    handlers::set_click(QStringLiteral("kasa_Click"), [](int index) {
        if (!form_visible("frm10") && !form_visible("frm11"))
            kasa_Click(index);
    });
    handlers::set_click(QStringLiteral("akasa_Click"), akasa_Click);
    handlers::set_click(QStringLiteral("bkasa_Click"), bkasa_Click);
    handlers::set_click(QStringLiteral("ckasa_Click"), ckasa_Click);
    handlers::set_click(QStringLiteral("dkasa_Click"), dkasa_Click);
    handlers::set_click(QStringLiteral("listao_Click"), listao_Click);
    handlers::set_click(QStringLiteral("ckeylog_Click"), ckeylog_Click);
    handlers::set_click(QStringLiteral("wydawka_Click"), wydawka_Click);
    handlers::set_click(QStringLiteral("kasownikgrupy_Click"), kasownikgrupy_Click);
}

void abort_transaction()
{
    ckeylog_Click(order::keypad_code::abort_transaction);
}
