#include "kasa/backoffice/accounts/till_invoices.h"

#include "common/io/notices.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/invoice_keys.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

void TillInvoices::receipt_to_invoice_lines(const order::IssuedReceipt& receipt)
{
    receipt_recorded(kasa::till(), receipt.orders, receipt.invoice);
}

namespace {

// Each kind as the key says it, "" when none waits.
QString invoices_waiting(const kasa::Till& t)
{
    const QStringList kept = waiting_invoice_files(t);
    if (kept.isEmpty())
        return {};
    if (kept.size() > 1)
        return QString::fromUtf8("Faktury czekają na wydruk: ") + QString::number(kept.size());
    // The key says it as the message does, without its full stop.
    const std::optional<PendingInvoice> p = pending_invoice(kept.front());
    return invoice_waiting_text(t, p ? &*p : nullptr).chopped(1);
}

QString refund_waiting(const kasa::Till& t)
{
    const std::optional<KeptOperation> refund = waiting_refund(t);
    return refund ? refund_waiting_text(*refund) : QString();
}

QString operations_waiting(const kasa::Till& t)
{
    return kept_operation_count(t) > 0 ? QStringLiteral("Operacja konta czeka na zapis") : QString();
}

using WaitingKind = QString (*)(const kasa::Till&);
// In the order the key names them first: what the version before kept, waiting
// for the cashier's word, before all (its touch asks it).
const WaitingKind waiting_kind_texts[] = {earlier_item_waiting, invoices_waiting, refund_waiting, operations_waiting};

}  // namespace

QString TillInvoices::waiting_caption()
{
    // The key names the first kind that waits.
    for (const WaitingKind kind : waiting_kind_texts) {
        const QString text = kind(kasa::till());
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QStringList TillInvoices::waiting_kinds()
{
    QStringList kinds;
    for (const WaitingKind kind : waiting_kind_texts) {
        const QString text = kind(kasa::till());
        if (!text.isEmpty())
            kinds << text;
    }
    return kinds;
}

void TillInvoices::print_waiting()
{
    kasa::Till& t = kasa::till();
    // What the version before kept waits for the cashier's word first.
    if (ask_earlier_item(t, EarlierAsk::waiting_key))
        return;
    const bool others = !waiting_invoice_files(t).isEmpty() || kept_operation_count(t) > 0;
    if (others) {
        io::notices().message(QStringLiteral("Drukowanie faktury"));
        KeyLink link;
        if (!link.ready())
            return;
        finish_kept_operations_said(link);
        finish_pending_invoices(link, t, {}, false);
    }
    // A refund is paid out by its own questions, on its account.
    if (const std::optional<KeptOperation> refund = waiting_refund(t))
        ask_kept_refund(refund->account);
    kasa::services().order_view.get().show_waiting_invoices();
}

void earlier_item_answered(bool ours)
{
    // "WYDRUK" that asked goes on: the invoice confirmed is printed first, then
    // the window's own; one put aside leaves the window's own to print.
    const EarlierItemAnswer answer = answer_earlier_item(kasa::till(), ours);
    say_texts(kept_notes_texts(answer.notes));
    if (answer.from == EarlierAsk::invoice_print) {
        issue_invoice();
        return;
    }
    // Confirmed, it is finished (a refund asked) as the till's own.
    if (ours)
        kasa::services().invoices.get().print_waiting();
    else
        kasa::services().order_view.get().show_waiting_invoices();
}

}  // namespace backoffice
