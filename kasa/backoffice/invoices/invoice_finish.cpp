/*
 * Takes a kept invoice through its steps: a number from the list, its account entries, its record
 * on the server, two printed copies, and then the removal of the kept file. Progress is saved
 * along the way, so a later call skips the steps already done and goes on from the first one open.
 * The outcome says how far the run came, and a separate function turns it into the texts shown.
 * Another run works through the kept invoices with the same steps and stops once the connection
 * fails.
 */
#include "kasa/backoffice/invoices/invoice_finish.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFileInfo>

#include <algorithm>

namespace backoffice {

namespace {

// The purchases the ledger holds not invoiced, less those the invoice booked
// itself in a change before its own entry's (its sale's purchase, where a till of
// the version before booked it alone): the purchases the invoice lists beside
// its own lines.
QVector<InvoiceItem> purchases_to_invoice(const PendingInvoice& p, QVector<InvoiceItem> purchases)
{
    for (const KeptChange& c : p.changes) {
        // A change not yet booked has put nothing into the ledger, so there is nothing of it to
        // take out.
        if (!c.booked)
            continue;
        for (const LedgerEntry& e : c.entries) {
            if (e.kind != LedgerKind::purchase || e.items.isEmpty())
                continue;
            // As the ledger gives them back: the field it does not hold aside.
            const auto same = [](const InvoiceItem& a, const InvoiceItem& b) {
                return a.name == b.name && a.unit_price == b.unit_price && a.quantity == b.quantity
                       && a.value == b.value && a.vat_rate == b.vat_rate && a.letter_index == b.letter_index;
            };
            // The search runs from the end, so the last matching run goes, and only one for each
            // entry: an equal purchase made separately stays on the invoice. With 5 purchases and
            // an entry of 2 items it tries starts 3, 2, 1, 0; an entry longer than the list gives
            // a negative start and no search.
            for (qsizetype at = purchases.size() - e.items.size(); at >= 0; --at) {
                if (std::equal(e.items.begin(), e.items.end(), purchases.begin() + at, same)) {
                    purchases.remove(at, e.items.size());
                    break;
                }
            }
        }
    }
    return purchases;
}

bool has_invoice_entry(const KeptChange& change)
{
    return std::any_of(change.entries.begin(), change.entries.end(),
                       [](const LedgerEntry& e) { return e.kind == LedgerKind::invoice; });
}

}  // namespace

InvoiceSheet invoice_sheet_of(const kasa::Till& t, const InvoiceRecord& r, const QString& number_text,
                             const QDate& today)
{
    const kasa::BackofficeState& b = t.backoffice;
    InvoiceSheet s;
    s.items = r.items + r.purchases;
    // A choice of 0, the value of a record never filled in, counts as 1, the items one by one.
    s.template_choice = qMax(1, r.template_choice);
    const int templates = b.invoice_item_template(0).trimmed().toInt();
    for (int k = 1; k <= templates; ++k)
        s.templates << b.invoice_item_template(k);
    s.prefix = invoice_prefix(b.invoice_header(0), t.startup.till_name);
    // The number text begins with its blank ("FA" + " 015/2026"); the invoice
    // file's reader trims it away.
    s.number_text = number_text;
    if (!s.number_text.isEmpty() && !s.number_text.startsWith(QLatin1Char(' ')))
        s.number_text.prepend(QLatin1Char(' '));
    s.header[0] = b.invoice_header(0);
    for (size_t k = 1; k < r.header.size(); ++k)
        s.header[k] = r.header[k];
    const CustomerAccountRow& buyer = r.buyer;
    s.buyer_nip = buyer.nip;
    s.buyer_firm = buyer.firm;
    s.buyer_person = buyer.person;
    s.buyer_address = buyer.address;
    s.buyer_email = buyer.email;
    s.payment_term = buyer.payment_term.trimmed().toInt();
    // The record holds no VAT rates, so an invoice printed late takes those the till has at that
    // moment.
    for (size_t k = 0; k < s.rates.size(); ++k)
        s.rates[k] = t.fiscal.vat_totals.rates[k];
    s.today = today;
    return s;
}

QString invoice_waiting_text(const kasa::Till& t, const PendingInvoice* invoice)
{
    if (!invoice || invoice->number == 0)
        return QStringLiteral("Faktura czeka na wydruk.");
    return QStringLiteral("Faktura ") + printed_number(t, invoice->number, invoice->day.year())
           + QStringLiteral(" czeka na wydruk.");
}

InvoiceSheet pending_invoice_sheet(const kasa::Till& t, const PendingInvoice& p)
{
    // The invoice's own day is given in place of today's, so a copy printed days later still
    // carries the day and year of its number.
    return invoice_sheet_of(t, p.record, invoice_number_text(p.number, p.day.year()), p.day);
}

InvoiceOutcome finish_invoice(AccountLink& link, PendingInvoice& p)
{
    InvoiceOutcome o;
    // Each step that must not be repeated ends with this save. When it fails, unsaved is set and
    // the run stops instead of going on with progress the file does not show.
    const auto keep = [&] {
        if (save_pending_invoice(p))
            return true;
        o.unsaved = true;
        return false;
    };
    if (p.number == 0) {
        // The callback saves the invoice as offered and lets the number be taken only if that
        // worked; otherwise the flag is put back, since nothing was offered.
        const NumberTaking taking = take_invoice_number(link, p.day.year(), p.mark, [&] {
            p.offered = true;
            if (keep())
                return true;
            p.offered = false;
            return false;
        });
        if (!taking.number) {
            // With offered set, in this run or an earlier one, the number may already stand on the
            // list, so the invoice has to be kept for another try under the same mark.
            o.number_refusal = taking.refusal;
            // A number the list cannot hold under this mark leaves nothing to finish.
            if (!p.offered && !o.unsaved) {
                remove_pending_invoice(p);
                o.stage = InvoiceOutcome::Stage::unnumbered;
            }
            return o;
        }
        p.number = *taking.number;
        // Not kept: the list's line with the mark gives the number again.
        if (!keep())
            return o;
    }
    // The purchases it invoices are those the ledger holds not invoiced when its
    // entries go on.
    const auto invoiced = [&](const KeptChange& change, const LedgerReading& ledger) {
        if (has_invoice_entry(change))
            p.record.purchases = purchases_to_invoice(p, ledger.purchases);
        return true;
    };
    // Booking comes before the record and the sheet are made, because the callback may still
    // replace the purchases both of them list. It is also given keep, to save progress between
    // changes.
    o.booking = book_kept_changes(link, p.account, p.changes, keep, invoiced);
    if (!o.booking.done())
        return o;
    if (!p.stored) {
        // A copy takes the number text, so the kept record stays as it was; the sheet makes its
        // text from the number by itself.
        InvoiceRecord record = p.record;
        record.number_text = invoice_number_text(p.number, p.day.year());
        o.store = write_invoice_record(link, record, p.number, p.day);
        if (*o.store != RecordStore::stored)
            return o;
        // Emptied again after success, so that a value left in store means a failure to be told.
        o.store.reset();
        p.stored = true;
        if (!keep())
            return o;
    }
    AccountPrints& prints = kasa::services().account_prints.get();
    const InvoiceSheet sheet = pending_invoice_sheet(kasa::till(), p);
    // A saved count of 1 means that a run broken off after the first copy prints only the second
    // one later.
    while (p.copies < 2) {
        if (!prints.print_invoice_sheet(sheet)) {
            o.stage = InvoiceOutcome::Stage::unprinted;
            return o;
        }
        ++p.copies;
        // No save follows the second copy, as the kept file is removed right after the loop.
        if (p.copies < 2 && !keep()) {
            o.stage = InvoiceOutcome::Stage::unprinted;
            return o;
        }
    }
    prints.close_preview();
    remove_pending_invoice(p);
    o.stage = InvoiceOutcome::Stage::printed;
    return o;
}

QStringList invoice_outcome_texts(const kasa::Till& t, const PendingInvoice& p, const InvoiceOutcome& o,
                                  bool open_account)
{
    QStringList texts;
    if (!o.number_refusal.isEmpty())
        texts << o.number_refusal;
    if (o.unsaved)
        texts << QStringLiteral("Nie można zapisać pliku ") + QFileInfo(p.path).fileName()
                     + QStringLiteral(". Faktura nie wydrukowana.");
    // Only a waiting invoice goes on to the texts on booking and storing; the other stages are
    // fully told by what has been gathered so far.
    switch (o.stage) {
    case InvoiceOutcome::Stage::printed:
    case InvoiceOutcome::Stage::unnumbered:
        return texts;
    case InvoiceOutcome::Stage::unprinted:
        texts << invoice_waiting_text(t, &p);
        return texts;
    case InvoiceOutcome::Stage::waiting:
        break;
    }
    // A number that may be on the list, its answer lost: the list has said why.
    if (p.number == 0)
        return texts;
    const QString firm = p.record.buyer.firm.trimmed();
    switch (o.booking.outcome) {
    case Booking::missing:
        texts << (open_account ? QStringLiteral("Blokada konta")
                               : QStringLiteral("Brak konta ") + firm + QStringLiteral(" na serwerze."));
        break;
    case Booking::locked:
        texts << (open_account ? QStringLiteral("Blokada konta") : QStringLiteral("Blokada konta ") + firm + QLatin1Char('.'));
        break;
    default:
        texts << booking_text(o.booking);
        break;
    }
    // An empty store equals neither value, so a run that stopped at the booking adds no text here.
    if (o.store == RecordStore::unwritten)
        texts << QStringLiteral("Nie można zapisać pliku y.fak. Faktura nie wydrukowana.");
    else if (o.store == RecordStore::unsent)
        texts << QString::fromUtf8("Brak połączenia.");
    texts << invoice_waiting_text(t, &p);
    // A null QString equals an empty one, so this drops every empty text gathered above and no
    // blank message is shown.
    texts.removeAll(QString());
    return texts;
}

QVector<PendingInvoice> pending_invoices_of(const kasa::Till& t, const LedgerAccount& account)
{
    QVector<PendingInvoice> out;
    for (const QVector<PendingInvoice>& kept : {pending_invoices(t), unclaimed_invoices(t)}) {
        for (const PendingInvoice& p : kept) {
            // The NIP alone decides. The invoices from pending_invoices come first in the result,
            // the unclaimed ones after them.
            if (p.account.nip == account.nip)
                out.append(p);
        }
    }
    return out;
}

bool finish_pending_invoices(AccountLink& link, const kasa::Till& t, const QString& except, bool one)
{
    bool printed = false;
    for (PendingInvoice& p : pending_invoices(t)) {
        // The invoice whose file the caller names is left out; an empty name leaves out none that
        // has a path.
        if (p.path == except)
            continue;
        const InvoiceOutcome o = finish_invoice(link, p);
        for (const QString& text : invoice_outcome_texts(t, p, o, false))
            io::notices().message(text);
        if (o.stage == InvoiceOutcome::Stage::printed) {
            io::notices().message(QString::fromUtf8("Wydrukowano zaległą fakturę ")
                                  + printed_number(t, p.number, p.day.year()) + QLatin1Char('.'));
            printed = true;
            // Only a printed invoice counts as the one asked for: after a failure the loop tries
            // the next, as long as the link is ready and has counted no error.
            if (one)
                return true;
        }
        // Without the server the others would say the same.
        if (!link.ready() || link.error_count() != 0)
            return printed;
    }
    return printed;
}

}  // namespace backoffice
