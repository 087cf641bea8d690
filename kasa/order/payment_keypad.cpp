/*
 * Builds the payment keypad from two tables of controls and turns touches into changes of the
 * order. Keys, displays and the operations called from elsewhere end in OrderKeypad::touch with a
 * key index or a keypad_code. There touch_keypad works out the effects from a small copy of the
 * entry state, and touch writes that state back and carries the effects out in a fixed order. One
 * static OrderKeypad serves the whole program, and the rest of the payment screen is reached
 * through payment_screen().
 */
#include "kasa/order/payment_keypad.h"

#include "kasa/screen/main_window.h"

#include "common/text/field_reader.h"
#include "common/ui/messages.h"
#include "common/ui/built_later.h"
#include "common/ui/window_tables.h"
#include "kasa/order/change_window.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_screen.h"
#include "kasa/order/receipt_handover.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/key_painters.h"
#include "kasa/startup/keypad_layout.h"
#include "kasa/till.h"

namespace order {

namespace {

using W = OrderKeypad;

const ui::Look key{.font = "arial black", .size = 24, .frame = ui::frame::key, .placement = ui::placement::centre};
// The two tall keys carry words, which need smaller letters than the digits.
const ui::Look long_key{.font = "arial black", .size = 16, .frame = ui::frame::key, .placement = ui::placement::centre};

// The amount due fills the upper part of the form and the other three lie over it, so they come
// after it in the table: a later sibling is stacked above an earlier one.
const ui::Control<W> displays[] = {
    {.name = "ckeydisp",
     .rect = {10, 10, 415, 190},
     .caption = "0,00",
     .look = {.font = "arial black", .size = 72, .back = QColor(255, 210, 210), .fore = Qt::black,
              .multi_line = true, .placement = ui::placement::centre},
     .one = &W::ckeydisp,
     .press = &W::ckeydisp_MouseDown},
    {.name = "cwkeydisp",
     .rect = {230, 142, 155, 55},
     .caption = "0,00",
     .look = {.font = "arial black", .size = 24, .bold = true, .back = Qt::white, .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &W::cwkeydisp},
    {.name = "ctkeydisp",
     .rect = {10, 10, 290, 70},
     .look = {.size = 30, .bold = true, .align = Qt::AlignLeft, .placement = ui::placement::centre},
     .one = &W::ctkeydisp,
     .press = &W::ctkeydisp_MouseDown},
    // The title ends before the paid amount's white box (at 230), which it lies
    // over: 8 pixels left of its place in the layout, where its colon reached 3
    // pixels into the box.
    {.name = "cwtkeydisp",
     .rect = {112, 135, 280, 70},
     .caption = "Wpłata : ",
     .look = {.size = 20, .bold = true, .align = Qt::AlignLeft, .placement = ui::placement::centre},
     .one = &W::cwtkeydisp},
};

// The lowest copy of the keys: digits 1 to 9 in three rows, " C ", " 0 " and " , "
// under them, and the tall keys DODAJ and WPŁATA on the right.
const ui::Control<W> keys[] = {
    {.name = "ckeylog", .index = 0, .rect = {10, 210, 90, 90}, .caption = " 1 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 1, .rect = {110, 210, 90, 90}, .caption = " 2 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 2, .rect = {210, 210, 90, 90}, .caption = " 3 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 3, .rect = {10, 310, 90, 90}, .caption = " 4 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 4, .rect = {110, 310, 90, 90}, .caption = " 5 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 5, .rect = {210, 310, 90, 90}, .caption = " 6 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 6, .rect = {10, 410, 90, 90}, .caption = " 7 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 7, .rect = {110, 410, 90, 90}, .caption = " 8 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 8, .rect = {210, 410, 90, 90}, .caption = " 9 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 9, .rect = {10, 510, 90, 90}, .caption = " C ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 10, .rect = {110, 510, 90, 90}, .caption = " 0 ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 11, .rect = {210, 510, 90, 90}, .caption = " , ", .look = key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 12, .rect = {310, 210, 117, 189}, .caption = " DODAJ ", .look = long_key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
    {.name = "ckeylog", .index = 13, .rect = {310, 410, 117, 189}, .caption = " WPŁATA ", .look = long_key, .many = &W::ckeylog, .click = &W::ckeylog_Click},
};

// The keypad checkout opens, for as long as the till runs.
OrderKeypad& held_keypad()
{
    // A rebuild fills this same object again, so a reference handed out earlier stays valid,
    // though the control pointers in it change.
    static OrderKeypad keypad;
    return keypad;
}

}  // namespace

// Starts from an empty OrderKeypad, so that no pointer or key of an earlier form is left among the
// new ones.
void OrderKeypad::build(QWidget* owner, const QRect& banknote)
{
    *this = OrderKeypad{};
    const QPoint at = startup::keypads::order_keypad_place(banknote);
    form = ui::make_form(QStringLiteral("frm10"), QStringLiteral("klawiaturc"), QRect(at, QSize(445, 615)), owner);
    ui::set_colours(form, QColor(200, 240, 255), Qt::black);
    // The copies are numbered 100 apart: key 5 appears as 5, 105, 205 and so on up to 805.
    const std::vector<ui::Control<W>> copies = ui::repeat_rows(keys, startup::keypads::payment_copies, 100);
    ui::make_controls(form, ui::joined<W>({displays, copies}), *this);
    ui::forget_with_form(*this);
}

const OrderKeypad& build_order_keypad(QWidget* owner)
{
    // The till window is built before the keypad; its accessor would build the
    // windows waiting after the keypad first, the collective order among them,
    // which takes its place from the keypad's.
    const QList<ui::ClickLabel*>& notes = screen::built_till_window().banknot;
    // banknot(3) is the fourth note, so the list needs at least four entries. With fewer, an empty
    // rectangle is passed on and the keypad takes the place worked out from that.
    const QWidget* banknote = notes.size() > 3 ? notes[3] : nullptr;
    held_keypad().build(owner, banknote ? banknote->geometry() : QRect());
    return held_keypad();
}

const OrderKeypad& order_keypad()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return held_keypad();
}

// Reads the amount back from the caption, so the result is what the display shows at that moment
// and not OrderState::paid_amount.
double payment_display_amount()
{
    const QWidget* display = order_keypad().cwkeydisp;
    return display ? text::text_to_number(ui::caption(display)) : 0;
}

void OrderKeypad::ckeydisp_MouseDown(int, int, int, int, int)
{
    touch(keypad_code::pay_exact);
}

// The corner covers the upper left of the amount due, 290 by 70 pixels, and receives the touches
// there. It therefore needs the same action as the display beneath it.
void OrderKeypad::ctkeydisp_MouseDown(int, int, int, int, int)
{
    touch(keypad_code::pay_exact);
}

// Uses held_keypad and not order_keypad, so the call itself starts no waiting build; touch asks
// for one just before it needs a control.
void ckeylog_Click(int index)
{
    held_keypad().ckeylog_Click(index);
}

void pay_exact_by_terminal()
{
    held_keypad().touch(keypad_code::pay_exact_terminal);
}

// OrderState::banknote_value has to be set before this call, as touch reads the note from there.
void pay_banknote()
{
    held_keypad().touch(keypad_code::banknote);
}

void leave_payment_keypad()
{
    held_keypad().touch(keypad_code::leave_payment);
}

// Reached once the question asked by touch is answered yes; the code sent here differs from a
// key's index, so the question is not a step of this call.
void abort_on_keypad()
{
    held_keypad().touch(keypad_code::abort_transaction);
}

void OrderKeypad::ckeylog_Click(int index)
{
    touch(index);
}

// Copies the entry state out of the order, lets touch_keypad decide and writes the state back
// before any effect runs, so the functions called below find the order up to date. Several effects
// may follow from one touch; abort and ask_abort end the method early, and the display is then not
// refreshed.
void OrderKeypad::touch(int index)
{
    kasa::Till& t = kasa::till();
    kasa::OrderState& o = t.order;
    PaymentKeypad pad{o.paid_amount, o.keypad_entry_stage};
    // What is due is what the stored orders being paid come to.
    const OrdersSum paying = sum_of_orders(o.groups);
    // The note's value is taken into the touch first and cleared in the order next, so one chosen
    // note is paid in once.
    KeypadTouch touch{index, o.checkout_kind, paying.total, paying.discount, o.banknote_value};
    if (index == keypad_code::banknote)
        o.banknote_value = 0;
    const KeypadEffects e = touch_keypad(pad, touch);
    o.paid_amount = pad.paid_amount;
    o.keypad_entry_stage = pad.keypad_entry_stage;
    o.journal_paid_amount = e.journal_paid;
    // The index still carries the copy's number, so just the touched copy is hidden: 205 hides the
    // third copy of key 5 and leaves the others of that key.
    if (e.hide_element) {
        // (A build still waiting is done first: built_later.h.)
        ui::build_waiting();
        if (ui::ClickLabel* k = ui::element(ckeylog, index))
            k->hide();
    }

    if (e.leave)
        payment_screen().leave();
    // The checkout kind and the open order are set before cancel_order runs. order_number_kept is
    // set after both calls, so it ends true whatever they leave in it.
    if (e.abort) {
        o.checkout_kind = checkout::ordinary;
        o.order_open = true;
        till_screen_keys().order_keys.cancel_order();
        refresh_order_screen();
        o.order_number_kept = true;
        return;
    }
    // Nothing is cancelled yet. The answer comes back later under the code abort_question, and a
    // no leaves the order as it stands.
    if (e.ask_abort) {
        reports::ask_confirmation(QStringLiteral("Czy przerwać transakcje?"), abort_question);
        return;
    }
    if (e.clear_entry) {
        o.order_number_kept = true;
        if (o.checkout_kind == checkout::held)
            screen::paint_deferred_keys(screen::DeferredKeys::blink);
    }
    if (e.accepted) {
        if (o.checkout_kind == checkout::deferred) {
            o.checkout_kind = checkout::ordinary;
            o.order_open = true;
        }
        // The kitchen station hands the receipt on before it is paid here.
        if (t.startup.kitchen_mode == 1)
            write_receipt_file(payment_display_amount());
        // show_change_and_open_drawer takes no arguments, so the amounts have to be in the order
        // before it is called.
        o.payment.due = e.due;
        o.payment.paid = e.paid;
        show_change_and_open_drawer();
        // Paid: the held transaction it carried waits no more.
        hand_over_receipt(t);
    }
    if (e.too_little)
        ui::show_message(QString::fromUtf8("Za mała kwota"));
    // The group just stored stays on the receipt and the till goes back to entering the next
    // order. Clearing checkout_group_added marks that group as settled, so that leaving a later
    // payment does not take it away.
    if (e.add_group) {
        o.order_quantity = 1;
        if (o.checkout_kind == checkout::deferred) {
            o.checkout_kind = checkout::ordinary;
            o.order_open = true;
        }
        o.order_number_kept = false;
        o.checkout_group_added = false;
        payment_screen().hide(true);
        payment_screen().clear_entered_order();
        refresh_main_keys();
        show_basket();
        refresh_order_screen();
    }
    // Comes last and shows the state after the touch, as pad was changed by touch_keypad above.
    if (e.refresh_display) {
        ui::build_waiting();
        ui::set_caption(cwkeydisp, pad.display());
    }
}

}  // namespace order
