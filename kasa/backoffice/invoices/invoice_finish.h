// The steps that finish a kept invoice (pending_invoice.h), each taking the
// invoice as a value: its number taken on the server's list, its ledger entries
// booked in one change, its record stored in the firm's faktury folder, and only
// then its two copies printed. Each step returns what it gave; the one place that
// handles a key turns that into what the cashier reads (invoice_outcome_texts).
#pragma once
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/backoffice/invoices/pending_invoice.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

// How far finishing an invoice came.
struct InvoiceOutcome {
    enum class Stage {
        printed,     // both copies printed; the kept file is gone
        unnumbered,  // no number taken, nor one offered: nothing kept (the reason said)
        waiting,     // not printed yet: kept for the next attempt
        unprinted,   // numbered, booked and recorded, a copy not printed: kept to print
    } stage = Stage::waiting;
    // The booking that stopped it (booked where something else did).
    BookingResult booking{Booking::booked};
    // Why no number was taken ("" where nothing is to be said).
    QString number_refusal;
    // The record's store that stopped it.
    std::optional<RecordStore> store;
    // Its kept file could not be written.
    bool unsaved = false;
};

// Finishes the invoice from where it stopped; each step done is written to its
// file before the next begins. Its ledger entries go on the ledger as the server
// holds it then: the purchases it invoices are those not invoiced there yet, so
// that no purchase is on two invoices.
InvoiceOutcome finish_invoice(AccountLink& link, PendingInvoice& invoice);

// "Faktura FA 015/2026 czeka na wydruk.", or without a number where the invoice
// has none yet (or none is read).
QString invoice_waiting_text(const kasa::Till& t, const PendingInvoice* invoice);
// What the cashier reads of an outcome ("" lines none): why it stopped, and
// that it waits ("Faktura FA 015/2026 czeka na wydruk."); an invoice of the
// open account says its ledger's refusal as the accounts window does, another
// names its customer.
QStringList invoice_outcome_texts(const kasa::Till& t, const PendingInvoice& invoice, const InvoiceOutcome& outcome,
                                  bool open_account);

// Everything the printouts show of an invoice record with its number text,
// printed on a day; the templates, the number's prefix and the VAT rates are the
// till's.
InvoiceSheet invoice_sheet_of(const kasa::Till& t, const InvoiceRecord& record, const QString& number_text,
                              const QDate& today);
// What the printout of a kept invoice shows.
InvoiceSheet pending_invoice_sheet(const kasa::Till& t, const PendingInvoice& invoice);

// The kept invoices of an account (any of its rows), oldest first; those of the
// version before waiting for the cashier's word after them.
QVector<PendingInvoice> pending_invoices_of(const kasa::Till& t, const LedgerAccount& account);

// Finishes the invoices kept on the disk, oldest first, over the link,
// saying of each what came of it; the first printed ends it when `one` asks
// (the window's own invoice then waits for the next touch). True when one was
// printed.
bool finish_pending_invoices(AccountLink& link, const kasa::Till& t, const QString& except, bool one);

}  // namespace backoffice
