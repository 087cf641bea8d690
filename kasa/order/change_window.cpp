#include "kasa/order/change_window.h"

#include "common/io/clock.h"
#include "common/text/numbers.h"
#include "common/ui/built_later.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_screen.h"
#include "kasa/order/sale_records.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/services.h"
#include "kasa/startup/keypad_layout.h"
#include "kasa/till.h"

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;

namespace order {

namespace {

using W = ChangeWindow;

// The amounts and their titles stand in rows of white boxes apart from one
// another: each title, kept to the right of its box, beside its amount.
ui::Look amount(const char* face, double points)
{
    return {.font = face, .size = points, .back = Qt::white, .fore = Qt::black, .align = Qt::AlignRight,
            .placement = ui::placement::centre};
}

// The room kept between a text and the right edge of its box: a figure touching
// the edge would read as cut there.
constexpr int right_margin = 10;

ui::Look serving_key(const QColor& back, double points)
{
    return {.size = points, .bold = true, .back = back, .fore = Qt::black, .frame = ui::frame::key,
            .placement = ui::placement::centre};
}

// Each amount, then its title; the titles of the serving keys, then the keys.
const ui::Control<W> controls[] = {
    {.name = "dkeydispd", .rect = {220, 10, 300, 55}, .caption = "999,80", .look = amount("arial", 30),
     .one = &W::dkeydispd},
    {.name = "dkeydispf", .rect = {10, 10, 200, 55}, .caption = "Do zapłaty :", .look = amount("arial", 24),
     .one = &W::dkeydispf},
    {.name = "dkeydispb", .rect = {220, 75, 300, 55}, .caption = "999,80", .look = amount("arial", 30),
     .one = &W::dkeydispb},
    {.name = "dkeydispc", .rect = {10, 75, 200, 55}, .caption = "Wpłata :", .look = amount("arial", 24),
     .one = &W::dkeydispc},
    {.name = "dkeydisp", .rect = {220, 140, 300, 90}, .caption = "999,80", .look = amount("arial black", 48),
     .one = &W::dkeydisp},
    {.name = "dkeydispa", .rect = {10, 140, 200, 90}, .caption = "Reszta :", .look = amount("arial black", 30),
     .one = &W::dkeydispa},
    {.name = "graf",
     .index = 5,
     .rect = {20, 290, 140, 40},
     .caption = " WYDAWKA",
     .look = {.font = "arial black", .size = 16, .back = Qt::white, .fore = QColor(0, 9, 20), .align = Qt::AlignLeft,
              .placement = ui::placement::centre},
     .count = 3,
     .step = {170, 0},
     .many = &W::graf,
     // A serving-point title: the till's order-list indicator.
     .act = ui::press_runs<&screen::OrderKeyActions::back_to_current_order>},
    {.name = "wydawka", .index = 0, .rect = {20, 320, 140, 140}, .caption = "1",
     .look = serving_key(QColor(150, 255, 150), 72), .many = &W::wydawka,
     .act = ui::click_runs<&order::issue_paid_receipt>},
    {.name = "wydawka", .index = 1, .rect = {190, 320, 140, 140}, .caption = "2",
     .look = serving_key(QColor(155, 155, 255), 72), .many = &W::wydawka,
     .act = ui::click_runs<&order::issue_paid_receipt>},
    {.name = "wydawka", .index = 2, .rect = {360, 320, 140, 140}, .caption = "3",
     .look = serving_key(QColor(255, 150, 255), 72), .many = &W::wydawka,
     .act = ui::click_runs<&order::issue_paid_receipt>},
    {.name = "wydawka", .index = 3, .rect = {140, 320, 250, 100}, .caption = "WYDRUK",
     .look = serving_key(QColor(255, 150, 200), 32), .many = &W::wydawka,
     .act = ui::click_runs<&order::issue_paid_receipt>},
};

// The serving-point key "WYDRUK", shown when no serving slot is filled.
constexpr int print_key = 3;

// The window an accepted payment shows, for as long as the till runs.
ChangeWindow& held_window()
{
    static ChangeWindow window;
    return window;
}

}  // namespace

void ChangeWindow::build(QWidget* owner)
{
    *this = ChangeWindow{};
    form = ui::make_form(QStringLiteral("frm11"), QStringLiteral("klawiaturd"), QRect(0, 0, 530, 520), owner);
    ui::set_colours(form, QColor(200, 250, 210), Qt::black);
    ui::make_controls(form, controls, *this);
    for (QLabel* text : {dkeydispd, dkeydispf, dkeydispb, dkeydispc, dkeydisp, dkeydispa})
        text->setIndent(right_margin);
    ui::forget_with_form(*this);
}

const ChangeWindow& build_payment_window(QWidget* owner)
{
    held_window().build(owner);
    return held_window();
}

ChangeWindow& change_window()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return held_window();
}

void show_change_and_open_drawer()
{
    held_window().show_change_and_open_drawer();
}

void issue_paid_receipt()
{
    held_window().issue_paid_receipt();
}

void ChangeWindow::arrange_serving_keys(const QStringList& names) const
{
    const ChangeWindow& w = *this;
    for (ui::ClickLabel* key : w.wydawka)
        key->hide();
    for (ui::ClickLabel* title : w.graf)
        title->hide();
    for (const startup::keypads::ServingKey& k : startup::keypads::serving_keys(names)) {
        if (k.index < w.wydawka.size()) {
            ui::ClickLabel* key = w.wydawka[k.index];
            key->move(k.x, key->y());
            key->show();
        }
        if (k.index < w.graf.size()) {
            ui::ClickLabel* title = w.graf[k.index];
            title->move(k.x, title->y());
            title->show();
        }
    }
}

void ChangeWindow::show_change_and_open_drawer() const
{
    Till& t = till();
    OrderState& o = t.order;
    const ChangeWindow& w = *this;
    if (w.form) {
        w.form->show();
        w.form->raise();
    }
    // The change window takes over from the keypad and the collective order: a
    // keypad left under it would show its keys around the window's edges.
    if (QWidget* list = collective_order_window().form)
        list->hide();
    payment_screen().hide_keypad();
    arrange_serving_keys({o.staff_w1, o.staff_w2, o.staff_w3});
    fiscal::fiscal_operation(fiscal::PrinterOperation::szuflada);
    Payment& pay = o.payment;
    pay.change = pay.paid - pay.due;
    ui::set_caption(w.dkeydispd, text::grosze_text(pay.due));
    ui::set_caption(w.dkeydispb, text::grosze_text(pay.paid));
    ui::set_caption(w.dkeydisp, text::grosze_text(pay.change));
}

void ChangeWindow::issue_paid_receipt()
{
    Till& t = till();
    OrderState& o = t.order;
    const ChangeWindow& w = *this;
    // Only a paid receipt is issued: a touch that arrives after the change window
    // closed would print an empty receipt and journal it.
    if (!w.form || !w.form->isVisible())
        return;
    o.order_quantity = 1;
    set_discount_keys(screen::Shown::off);
    print_receipt(issue_receipt(), services().printer.get());
    if (o.current_menu_tab == 4) {
        o.current_menu_tab = 0;
        o.shown_menu_tab = 0;
    }
    screen_pause();
    const bool invoice = t.backoffice.invoice_mode == 1;
    if (invoice) {
        if (t.backoffice.account_operation_mode == 1)
            services().accounts.get().show(backoffice::AccountsMode::open);
        else if (t.backoffice.account_operation_mode == 3)
            services().accounts.get().show(backoffice::AccountsMode::settle);
    }
    o.receipt_orders.clear();
    o.collective_list_view = false;
    if (w.wydawka.size() > print_key) {
        QWidget* key = w.wydawka[print_key];
        key->setEnabled(false);
        if (!invoice)
            io::wait_ms(1648);
        key->setEnabled(true);
    }
    if (QWidget* list = collective_order_window().form)
        list->hide();
    if (w.form)
        w.form->hide();
    payment_screen().hide(false);
    payment_screen().clear_entered_order();
    refresh_main_keys();
    show_basket();
    o.order_open = false;
    if (!invoice)
        refresh_order_screen();
    if (o.checkout_kind == checkout::held)
        screen::paint_deferred_keys(screen::DeferredKeys::blink);
}

}  // namespace order
