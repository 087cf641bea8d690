#include "kasa/backoffice/accounts/invoice_keys.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_window_parts.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFileInfo>

namespace backoffice {

using account_actions::say;

namespace {

AccountPrints& prints()
{
    return kasa::services().account_prints.get();
}

// An invoice read in office mode printed again: its own number and dates, and
// nothing stored.
void reprint_invoice()
{
    const kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji na fakturze");
        return;
    }
    prints().print_invoice(false);
    prints().print_invoice(false);
    prints().close_preview();
}

// The ledger entries an invoice books in one change: a payment of the receipt
// (the invoice for it, mode 1) and its purchase (modes 1 and 3), then the invoice.
QVector<LedgerEntry> invoice_entries(const kasa::Till& t, int mode)
{
    QVector<LedgerEntry> entries;
    if (!t.backoffice.invoice_items.isEmpty()) {
        if (mode == 1)
            entries.append(open_account_entry(t, LedgerKind::payment));
        if (mode == 1 || mode == 3)
            entries.append(open_account_entry(t, LedgerKind::purchase));
    }
    entries.append(open_account_entry(t, LedgerKind::invoice));
    return entries;
}

// A new invoice of what the accounts window holds, kept on the disk before its
// number is taken (the account open for booking on the server, the receipt's
// lines and the purchases since the last invoice); nullopt, its reason said,
// where there is none to keep.
std::optional<PendingInvoice> keep_window_invoice(AccountLink& link, kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    if (!open_for_entries(link))
        return std::nullopt;
    // The database's print key (82) prints the account's purchases only; the
    // other layouts invoice the receipt just rung up, from its held copy (the
    // sale's own receipt stays closed).
    if (b.account_operation_mode != 2) {
        const QVector<order::StoredOrder> receipt = b.held_receipt;
        receipt_to_invoice_lines(t, receipt);
    }
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        io::notices().message(QStringLiteral("Brak pozycji na fakturze"));
        return std::nullopt;
    }
    prepare_invoice(t);
    PendingInvoice p;
    p.till = this_till(t);
    p.mark = new_invoice_mark(t.startup.till_name);
    p.day = io::today();
    p.account = open_ledger_account(t);
    p.changes = {KeptChange{invoice_entries(t, b.account_operation_mode), false, {}}};
    p.record = current_invoice(t);
    p.record.header[0] = t.startup.till_name.left(2);
    p.record.number_text.clear();
    // A text that the record cannot hold would stop the invoice after its number.
    // The invoice goes on as the disk gives it back.
    std::optional<PendingInvoice> kept = read_pending_invoice(pending_invoice_bytes(p));
    if (!kept) {
        io::debug_log(QStringLiteral("keep_window_invoice: znak ~ = # < > ( ) [ ] w polu faktury"));
        io::notices().message(QString::fromUtf8("Niedozwolony znak w danych faktury. Faktura nie wydrukowana."));
        return std::nullopt;
    }
    kept->path = new_pending_invoice_path(t);
    if (!save_pending_invoice(*kept)) {
        io::notices().message(QStringLiteral("Nie można zapisać pliku ") + QFileInfo(kept->path).fileName()
                              + QStringLiteral(". Faktura nie wydrukowana."));
        return std::nullopt;
    }
    b.shown_invoice = kept->path;
    return kept;
}

// The window's invoice is done with: its sale closes as any invoice's. True
// where the window stays open on the account (modes 2 and 4), whose statement
// is due then.
bool close_window_invoice(kasa::Till& t, int mode)
{
    kasa::BackofficeState& b = t.backoffice;
    b.shown_invoice.clear();
    b.invoice_mode = 0;
    // Nothing of the sale is left for the next one's statement or purchase.
    b.invoice_items.clear();
    b.held_receipt.clear();
    b.invoice_total = 0;
    sale_let_go(t);
    if (mode == 1 || mode == 3) {
        close_account_form();
        kasa::services().order_view.get().refresh_order_screen();
    }
    return mode == 2 || mode == 4;
}

// The window's invoice done with over the link: the account's statement shown
// again where the window stays open.
void close_window_invoice(AccountLink& link, kasa::Till& t, int mode)
{
    if (close_window_invoice(t, mode))
        show_account_statement(link);
}

// "WYDRUK" over the open account connection. Invoices kept from before are
// finished first, oldest first: the first printed ends the touch, the window's
// invoice shown again for the next one; one that cannot be finished says why
// with its customer and holds nothing up. Then the window's own invoice: the one
// kept for it, or a new one.
void issue_on_connection(AccountLink& link, kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    // Without the connection (the link's state said) nothing can be checked or taken.
    if (!link.ready())
        return;
    const QString own = b.shown_invoice;
    if (finish_pending_invoices(link, t, own, true)) {
        prints().print_invoice(true);
        return;
    }
    if (link.error_count() != 0)
        return;
    const int mode = b.account_operation_mode;
    std::optional<PendingInvoice> p;
    if (own.isEmpty()) {
        p = keep_window_invoice(link, t);
    } else if (!QFileInfo::exists(own)) {
        // Finished already, from the till's screen.
        close_window_invoice(link, t, mode);
        return;
    } else {
        p = pending_invoice(own);
        if (!p) {
            put_kept_file_aside(own, QStringLiteral("faktury"));
            b.shown_invoice.clear();
        }
    }
    if (!p)
        return;
    const InvoiceOutcome o = finish_invoice(link, *p);
    // Its number taken, the invoice holds the sale.
    if (o.stage != InvoiceOutcome::Stage::unnumbered)
        sale_invoiced(t);
    for (const QString& text : invoice_outcome_texts(t, *p, o, true))
        io::notices().message(text);
    switch (o.stage) {
    case InvoiceOutcome::Stage::unprinted:
        // Booked and recorded: the sale is done, its copies wait on the till's
        // screen; the preview goes with the sale.
        prints().close_preview();
        [[fallthrough]];
    case InvoiceOutcome::Stage::printed:
        close_window_invoice(link, t, mode);
        break;
    case InvoiceOutcome::Stage::unnumbered:
        b.shown_invoice.clear();
        break;
    case InvoiceOutcome::Stage::waiting:
        // The preview shows the number it took.
        if (p->number > 0) {
            b.invoice_number = p->number;
            b.invoice_number_text = invoice_number_text(p->number, p->day.year());
        }
        break;
    }
}

}  // namespace

void issue_invoice()
{
    kasa::Till& t = kasa::till();
    say("Drukowanie faktury");
    kasa::services().function_menu.get().registration_keys();
    if (!new_invoice(t)) {
        reprint_invoice();
        return;
    }
    if (window_sale_held())
        return;
    // An invoice the version before kept is printed only once the cashier says
    // it is this till's: asked first, the answer touches "WYDRUK" again.
    if (ask_earlier_item(t, EarlierAsk::invoice_print))
        return;
    {
        KeyLink link;
        issue_on_connection(link, t);
    }
    kasa::services().order_view.get().show_waiting_invoices();
}

namespace {

void toggle_template_keys()
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.template_key_count == 0) {
        b.template_key_count = qMax(0, b.invoice_item_template(0).trimmed().toInt());
        b.template_keys_shown = false;
    }
    b.template_keys_shown = !b.template_keys_shown;
    prints().show_template_keys();
}

void preview_in_template(int index)
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    prints().close_preview();
    b.invoice_template_choice = index - 1;
    prints().print_invoice(true);
}

}  // namespace

void leave_waiting_invoice()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    kasa::services().function_menu.get().registration_keys();
    // Its sale is the kept invoice's now: the screen lets it go.
    b.held_receipt.clear();
    b.purchase_items.clear();
    b.invoice_total = 0;
    close_window_invoice(t, 1);
    kasa::services().order_view.get().show_basket();
}

void fakturakey_Click(int index)
{
    if (index == 0)
        issue_invoice();
    else if (index == 1)
        toggle_template_keys();
    else if (index == 99)
        prints().close_preview();
    else if (index >= 2)
        preview_in_template(index);
}

bool window_sale_held()
{
    kasa::Till& t = kasa::till();
    switch (window_sale_hold(t)) {
    case SaleHold::free:
        return false;
    case SaleHold::kept:
        say("Operacja konta czeka na zapis.");
        return true;
    case SaleHold::damaged:
        // The cashier reads whose sale of what amount it is.
        io::notices().message(QStringLiteral("Zapis sprzedaży ")
                              + sale_amount_text(t)
                              + QString::fromUtf8(" zł dla ") + t.backoffice.account.row(0).firm.trimmed()
                              + QString::fromUtf8(" uszkodzony. Sprzedaż nie jest zapisana na koncie."));
        return true;
    case SaleHold::finished:
        say("Faktura zachowana");
        prints().close_preview();
        leave_waiting_invoice();
        return true;
    }
    return true;
}

}  // namespace backoffice
