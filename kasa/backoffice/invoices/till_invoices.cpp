/*
 * Tells the sale what back office work still waits and finishes it on request. Nothing is
 * remembered here between calls: the caption and the print action each look afresh at the kept
 * invoices, refunds and other account operations. Both work on the one current till.
 */
#include "kasa/backoffice/invoices/till_invoices.h"

#include "common/io/notices.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/backoffice/accounts/kept_booking.h"
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

void TillInvoices::receipt_to_invoice_lines(const order::IssuedReceipt& receipt)
{
    receipt_recorded(kasa::till(), receipt.orders, receipt.invoice);
}

QString TillInvoices::waiting_caption()
{
    const kasa::Till& t = kasa::till();
    const QStringList kept = kept_files(t, QStringLiteral("faktura"));
    if (kept.isEmpty()) {
        // Invoices are named first, then a refund, then any other kept operation; an empty text
        // means that nothing waits.
        if (const std::optional<KeptOperation> refund = waiting_refund(t))
            return refund_waiting_text(*refund);
        return kept_operation_count(t) > 0 ? QStringLiteral("Operacja konta czeka na zapis") : QString();
    }
    if (kept.size() > 1)
        return QString::fromUtf8("Faktury czekają na wydruk: ") + QString::number(kept.size());
    // The key says it as the message does, without its full stop.
    const std::optional<PendingInvoice> p = pending_invoice(kept.front());
    // A kept file that gives no invoice is passed on as a null pointer, so the text is still asked
    // for.
    return invoice_waiting_text(t, p ? &*p : nullptr).chopped(1);
}

void TillInvoices::print_waiting()
{
    const kasa::Till& t = kasa::till();
    const bool others = !kept_files(t, QStringLiteral("faktura")).isEmpty() || kept_operation_count(t) > 0;
    if (others) {
        io::notices().message(QStringLiteral("Drukowanie faktury"));
        AccountLink link;
        // The link is made only when something is kept. If it is not ready, the refund question
        // and the order view's call below are skipped too.
        if (!link.ready())
            return;
        finish_kept_operations(link);
        finish_pending_invoices(link, t, {}, false);
    }
    // A refund is paid out by its own questions, on its account.
    if (const std::optional<KeptOperation> refund = waiting_refund(t))
        ask_kept_refund(refund->account);
    kasa::services().order_view.get().show_waiting_invoices();
}

}  // namespace backoffice
