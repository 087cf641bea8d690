/*
 * Turns touches on the till's fixed keys and the ticks of its timers into changes of the shared
 * till state, then redraws what depends on it. Quick items and the held transaction meet in
 * start_payment(): the first builds a one-line order, the second restores a saved one.
 * order.checkout_kind ties the rest together: holding a receipt sets it, kasadwa_Click refuses to
 * run while it is ordinary, and puls_Timer paints the blinking keys by it. The drawer key and the
 * two mode keys work through fiscal.printer_mode instead. Printer, editor, invoices and kitchen
 * panel are reached through the services() hub.
 */
#include "kasa/order/till_keys.h"

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/order/change_window.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QApplication>
#include <QFileInfo>

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;

namespace order {

namespace {

void message(const QString& text)
{
    io::notices().message(text);
}

// One line of a product, checked out at once: whatever order was being entered
// goes, and the product becomes a further order of the receipt.
void quick_item(qint32 product)
{
    OrderState& o = till().order;
    o.order_quantity = 1;
    // Only deferred goes back to ordinary. A kind of held stays, because the transaction still
    // waits in its slot and kasadwa_Click would turn the cashier away if the kind were ordinary.
    if (o.checkout_kind == checkout::deferred) {
        o.checkout_kind = checkout::ordinary;
        o.order_open = true;
    }
    o.order_number_kept = false;
    // The old lines go before the keys and the basket are redrawn, so the first show_basket()
    // draws an empty order and the second one the new line.
    o.lines.clear();
    o.order_list_scroll = 0;
    refresh_main_keys();
    show_basket();
    // The keypad starts again from nothing, as its display says.
    o.paid_amount = 0;
    o.keypad_entry_stage = 0;
    ui::set_caption(order_keypad().cwkeydisp, QStringLiteral("0,00"));
    o.order_open = true;
    OrderLine line;
    // Only the product is set; the other fields of the line keep their defaults.
    line.product = product;
    o.lines.append(line);
    show_basket();
    start_payment();
}

// Indexed by the banknote key, in whole zł and not in grosze. The range check in banknot_MouseDown
// must follow the length of this table.
const qint32 banknote_values[] = {10, 20, 50, 100};

}  // namespace

// ---- The held transaction ------------------------------------------------------

void OrderKeys::termkeyB_Click(int)
{
    Till& t = till();
    OrderState& o = t.order;
    o.order_quantity = 1;
    // Only the outcome held gets past this switch. The other outcomes return before the payment
    // screen or the order is touched, so the cashier can go on with the payment.
    switch (hold_transaction(t)) {
    case HoldOutcome::nothing_to_hold:
        return;
    case HoldOutcome::already_waiting:
        message(QString::fromUtf8("Transakcja odłożona czeka na zapłatę."));
        return;
    case HoldOutcome::not_saved:
        // The payment screen stays as it was: nothing is held that a restart would lose.
        message(QString::fromUtf8("Transakcja nie została wstrzymana: nie można zapisać pliku ")
                + QLatin1String(held_file_name));
        return;
    case HoldOutcome::held:
        break;
    }
    message(o.held.invoice_mode == 1 ? QStringLiteral("Paragon") : QStringLiteral("Transakcja wstrzymana."));
    o.collective_list_view = false;
    // Held from here on: leaving the payment screen asks nothing, also when the
    // held transaction itself was being paid.
    o.checkout_kind = checkout::held;
    leave_payment_keypad();
    cancel_order();
    refresh_order_screen();
    screen::paint_deferred_keys(screen::DeferredKeys::blink);
}

void OrderKeys::print_waiting_invoices()
{
    kasa::services().invoices.get().print_waiting();
    show_basket();
}

void OrderKeys::kasadwa_Click(int)
{
    Till& t = till();
    OrderState& o = t.order;
    // The keys show only while a transaction is held or paid later.
    if (o.checkout_kind == checkout::ordinary)
        return;
    // What is being entered is cancelled before the restore; in the opposite order the cancel
    // would hit the transaction just brought back.
    cancel_order();
    restore_held_transaction(t);
    o.checkout_kind = checkout::deferred;
    o.order_open = true;
    // The order screen behind the payment screen says what it takes.
    show_basket();
    start_payment();
}

// ---- Payment keys -------------------------------------------------------------

void OrderKeys::termkeyA_MouseDown(int, int, int, int, int)
{
    // The payment is entered first, because the receipt issued at the end is the one it has paid.
    pay_exact_by_terminal();
    ChangeWindow& change = change_window();
    // Index 3 exists only once the list holds four entries, hence the size test before it is used.
    if (change.wydawka.size() > 3)
        change.wydawka[3]->hide();
    change.issue_paid_receipt();
}

// The product is looked up at the moment of the touch, so a changed quick_item_products takes
// effect with the next one. The key's index plays no part.
void OrderKeys::reklamowka_Click(int) { quick_item(till().order.quick_item_products.reklamowka); }
void OrderKeys::dostaw_Click(int) { quick_item(till().order.quick_item_products.dostaw); }
void OrderKeys::sztuc_Click(int) { quick_item(till().order.quick_item_products.sztuc); }
void OrderKeys::ncczter_Click(int) { quick_item(till().order.quick_item_products.ncczter); }

void OrderKeys::ncpie_Click(int)
{
    // The second text replaces the first after 2198 ms and the window closes after another 2747
    // ms, so the handler takes about 4.9 s to return.
    io::Notices& n = io::notices();
    n.status(QString::fromUtf8("Aktualnie funkcja nie dostępna"));
    io::wait_ms(2198);
    n.status(QStringLiteral("ale pracujemy nad tym..."));
    io::wait_ms(2747);
    n.close_status();
}

void OrderKeys::banknot_MouseDown(int index, int, int, int, int)
{
    // Index 2, for example, stores 50. An index outside 0..3 leaves the stored note as it was, and
    // pay_banknote() still runs with it.
    if (index >= 0 && index <= 3)
        till().order.banknote_value = banknote_values[index];
    pay_banknote();
}

// ---- Drawer, cash state and the mode keys -----------------------------------

void TopRowKeys::open_drawer()
{
    // One key does two jobs, chosen by printer_mode, which edceny_Click and edxceny_Click switch.
    screen::reset_screen();
    if (till().fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer)
        services().printer.get().operation(fiscal::PrinterOperation::szuflada);
    else
        services().product_editor.get().open(0);
}

void TopRowKeys::cash_state()
{
    screen::reset_screen();
    services().printer.get().operation(fiscal::PrinterOperation::stankasy);
    // Read after the printer operation, so that the message shows the outcome of this query. The
    // figure is in grosze, hence the division by 100.
    const qint64 cash = till().fiscal.cash_state.letters_total;
    // The figure asked for stays until it is read (touched).
    io::notices().lasting_message(text::picture(double(cash) / 100.0, QStringLiteral("0.00")) + QString::fromUtf8("zł"));
}

void edceny_Click(int)
{
    message(QStringLiteral("Edytor cen"));
    // From here on the drawer key opens the product editor, which is why its picture changes
    // together with the mode. printer_mode_copy is left alone: edxceny_Click needs it to decide
    // whether the way back is open.
    till().fiscal.printer_mode = fiscal::PrinterMode::price_editor;
    ui::load_control_picture(screen::till_window().szuflada, QStringLiteral("Ikonki\\grosze.jpg"));
}

void edxceny_Click(int)
{
    Till& t = till();
    message(QStringLiteral("Tryb kasowanie"));
    // The copy, not the current mode, is tested, since the current mode may be price_editor by
    // now. The message above appears even when the mode then stays as it is.
    if (t.fiscal.printer_mode_copy != fiscal::PrinterMode::fiscal_printer)
        return;
    t.fiscal.printer_mode = fiscal::PrinterMode::fiscal_printer;
    ui::load_control_picture(screen::till_window().szuflada, QStringLiteral("Ikonki\\otwieranie.jpg"));
}

// ---- Timers -------------------------------------------------------------------

void TillTimers::tmr_Timer()
{
    const Till& t = till();
    const screen::TillWindow& w = screen::till_window();
    // Without a form, or with a form that has no parent, there is no background window and the
    // caption is skipped.
    if (QWidget* background = w.form ? w.form->parentWidget() : nullptr) {
        background->setWindowTitle(QStringLiteral(" grupa(0)") + QString::number(t.order.groups.size())
                                   + QStringLiteral("      nazwasys$=") + t.startup.company_name
                                   + QStringLiteral("      kasasys$=") + t.startup.till_name);
    }
    screen::show_clock_and_sign(io::time_now().toString(QStringLiteral("hh:mm")), t.backoffice.invoice_mode == 1);
    // Served orders wait from the kitchen: the phone icon blinks until the phone key
    // takes them.
    const QString served = t.startup.kitchen_served_path;
    // The isActive() test comes first: it keeps this tick from restarting a blink that is already
    // running and spares the file lookup meanwhile. This timer only starts testtel and does not
    // stop it.
    if (w.testtel && !w.testtel->isActive() && !served.isEmpty() && QFileInfo::exists(io::resolve_path(served)))
        w.testtel->start();
}

void TillTimers::tmra_Timer()
{
    if (QWidget* colon = screen::till_window().tlok)
        colon->setVisible(colon->isHidden());
}

void TillTimers::pulsdelay_Timer()
{
    const screen::TillWindow& w = screen::till_window();
    if (w.puls)
        w.puls->start();
    // The timer stops itself to act as a single delay; left running, it would start puls anew at
    // each interval.
    if (w.pulsdelay)
        w.pulsdelay->stop();
}

void TillTimers::puls_Timer()
{
    OrderState& o = till().order;
    // The blink phase is kept in the order state because it has to last from one tick to the next.
    screen::paint_deferred_keys(deferred_keys_tick(o.checkout_kind, o.deferred_blink_phase));
}

void TillTimers::htmr_Timer()
{
    services().kitchen.get().fill_panel();
}

void TillTimers::end_program()
{
    // A form is null if its window does not exist. These windows are closed, which runs their
    // close handling, while the rest are merely hidden, which sends no close event.
    for (QWidget* analysis : {serving_analysis_window().form, group_editor().form}) {
        if (analysis)
            analysis->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
}

}  // namespace order
