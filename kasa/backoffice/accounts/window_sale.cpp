#include "kasa/backoffice/accounts/window_sale.h"

#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

namespace {

// True while the order on the payment screen is issued to the account: its
// lines are the window's already.
bool issuing_to_account = false;

// The order on the payment screen is issued to the account once the account
// holds its sale; it is the window's sale from then on as any invoice's.
void issue_payment_screen_order(kasa::Till& t)
{
    WindowSale& s = t.backoffice.window_sale;
    if (!s.on_payment_screen)
        return;
    issuing_to_account = true;
    kasa::services().payment_screen.get().issue_to_account();
    issuing_to_account = false;
    s.on_payment_screen = false;
}

// A sale paid at the till without a fiscal receipt (an invoice's receipt) is on
// its document now, for the first time: its cash went into the drawer, and the
// day's record of the drawer's cash says so, once. A sale the account pays
// ("Karta klienta") took no cash.
void note_sale_documented(kasa::Till& t)
{
    WindowSale& s = t.backoffice.window_sale;
    if (s.state != SaleState::open || s.drawer_noted)
        return;
    const kasa::BackofficeState& b = t.backoffice;
    order::note_drawer_cash(order::DrawerCashKind::sale, t.order.payment.due,
                            b.account.row(b.account_row).firm.trimmed());
    s.drawer_noted = true;
}

}  // namespace

void receipt_recorded(kasa::Till& t, const QVector<order::StoredOrder>& orders, bool invoice)
{
    if (issuing_to_account)
        return;
    receipt_to_invoice_lines(t, orders);
    WindowSale& s = t.backoffice.window_sale;
    s = WindowSale{invoice ? SaleState::open : SaleState::on_receipt, false, 0, false};
}

void take_payment_screen_sale(kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    const QVector<order::StoredOrder> orders = t.order.groups;
    receipt_to_invoice_lines(t, orders);
    // The account pays it: nothing of it goes into the drawer.
    b.window_sale = orders.isEmpty() ? WindowSale{} : WindowSale{SaleState::open, true, 0, true};
}

void sale_booked(kasa::Till& t)
{
    note_sale_documented(t);
    issue_payment_screen_order(t);
    t.backoffice.window_sale.state = SaleState::booked;
}

void sale_kept(kasa::Till& t, qint64 operation)
{
    note_sale_documented(t);
    issue_payment_screen_order(t);
    t.backoffice.window_sale.state = SaleState::kept;
    t.backoffice.window_sale.operation = operation;
}

void sale_invoiced(kasa::Till& t)
{
    note_sale_documented(t);
    issue_payment_screen_order(t);
    t.backoffice.window_sale.state = SaleState::invoiced;
}

void sale_let_go(kasa::Till& t)
{
    t.backoffice.window_sale = WindowSale{};
}

QString sale_amount_text(const kasa::Till& t)
{
    // The invoice's total is in thousandths of a grosz.
    return text::picture(double(t.backoffice.invoice_total) / 100000.0, QStringLiteral("0.00"));
}

SaleHold window_sale_hold(kasa::Till& t)
{
    WindowSale& s = t.backoffice.window_sale;
    if (s.state != SaleState::kept)
        return SaleHold::free;
    if (kept_operation(t, s.operation))
        return SaleHold::kept;
    // Put aside damaged: never done. The sale goes back to the window, open, as
    // it was before its "Zachowaj".
    if (kept_file_damaged(t, KeptKind::operation, s.operation)) {
        s.state = SaleState::open;
        s.operation = 0;
        return SaleHold::damaged;
    }
    // Finished since: the sale is the account's purchase on its ledger.
    s.state = SaleState::booked;
    return SaleHold::finished;
}

}  // namespace backoffice
