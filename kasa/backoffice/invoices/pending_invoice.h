// The invoice being issued, kept on the till's disk (<company>/konta/faktura.tmp)
// from before its number is taken until both its copies are printed. The issue
// goes in steps that each may be cut off half way (the till stopped, the server
// gone, an answer lost): the number taken on the server's invoice list, the
// ledger entries booked, the record stored in the firm's faktury folder, the
// copies printed. What a step decided is written here before the next one
// starts, so that the next "WYDRUK", after a restart too, finishes the same
// invoice with the same number and books nothing twice:
// - the mark its line on the server's list carries, by which a number whose
//   answer never came is found there again;
// - its number once the list holds it for certain;
// - for each ledger entry, whether it is booked for certain, and every ledger
//   sent with it (length and digest), by which an entry whose answer never came
//   is found on the server's ledger;
// - the invoice itself (its record), as it is stored and printed.
#pragma once
#include "kasa/backoffice/accounts/kept_booking.h"
#include "kasa/backoffice/invoices/invoice_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

struct PendingInvoice {
    QByteArray mark;          // the mark of its line on the server's list
    QDate day;                // its day of issue; its year numbers it
    qint32 number = 0;        // 0 until the server's list holds it for certain
    qint64 payment_due = 0;   // what its payment entry books, grosze
    QVector<PendingEntry> entries;  // in booking order
    // The invoice as it is recorded and printed, its number text aside (made from
    // the number); header entry 0: the till name's first two characters.
    InvoiceRecord record;
    bool operator==(const PendingInvoice&) const = default;
};

// The file's bytes, and read back: nullopt for bytes that are not one whole
// record as the writer lays it out (texts come back trimmed, as the invoice
// record's reader gives them).
QByteArray pending_invoice_bytes(const PendingInvoice& invoice);
std::optional<PendingInvoice> read_pending_invoice(const QByteArray& bytes);

// A new mark: the till's name (letters and digits) and 16 random hexadecimal digits.
QByteArray new_invoice_mark(const QString& till_name);

// What the till's disk holds: no invoice left, the invoice, or a file that
// cannot be read (kept aside as faktura-N.tmp, logged and said).
struct PendingLoad {
    enum class Outcome { none, loaded, damaged } outcome = Outcome::none;
    PendingInvoice invoice;
};
PendingLoad load_pending_invoice(const kasa::Till& t);
// The file, as a path of this machine.
QString pending_invoice_path(const kasa::Till& t);
// Writes the file whole (the old one or the new one, never half); false, logged,
// when it cannot be written.
bool save_pending_invoice(const kasa::Till& t, const PendingInvoice& invoice);
void remove_pending_invoice(const kasa::Till& t);

}  // namespace backoffice
