// An invoice being issued, kept on the till's disk (in the kept items' folder,
// kept_booking.h) from before its number is taken until both its copies are
// printed. It is a value with everything it needs: its buyer's account, its
// ledger entries with their amounts, and its record; the steps of the issue take
// it and each may be cut off half way (the till stopped, the server gone, an
// answer lost). What a step decided is written here before the next one starts,
// so that a later attempt, after a restart too, finishes the same invoice with
// the same number and books nothing twice:
// - the mark its line on the server's list carries, by which a number whose
//   answer never came is found there again, and whether a line with the mark was
//   ever offered to the list (the invoice then stays until it is printed);
// - its number once the list holds it for certain;
// - its ledger entries, booked in one change (a payment of the receipt, its
//   purchase and the invoice, so that no till reads the purchase without its
//   invoice), with every ledger sent with them;
// - whether its record is stored in the firm's faktury folder, and how many of
//   its copies are printed;
// - the invoice itself (its record), as it is stored and printed.
#pragma once
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/invoices/invoice_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

struct PendingInvoice {
    QString path;             // its file (not written in it)
    KeptTill till;            // the till that issues it (none named by the version before)
    QByteArray mark;          // the mark of its line on the server's list
    QDate day;                // its day of issue; its year numbers it
    qint32 number = 0;        // 0 until the server's list holds it for certain
    bool offered = false;     // a line with its mark may be on the server's list
    LedgerAccount account;    // the buyer's ledger
    QVector<KeptChange> changes;
    bool stored = false;      // its record is in the firm's faktury folder
    qint32 copies = 0;        // copies printed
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
// The file a till of the version before kept its invoice in ("KASA FAKTURA 1":
// its entries kept one by one, each with whether it was booked and the ledgers
// sent with it, their lines made from its record and the payment it kept), each
// entry a change of its own; nullopt where it is not laid out so.
std::optional<PendingInvoice> read_earlier_pending_invoice(const QByteArray& bytes);

// A new mark: the till's name (letters and digits) and 16 random hexadecimal digits.
QByteArray new_invoice_mark(const QString& till_name);

// The invoices kept on the till's disk, oldest first; a file that cannot be read
// is put aside under a name of its own (logged and said, with the number it
// leaves without an invoice where it has one), and so is one another till
// kept (said, naming that till).
QVector<PendingInvoice> pending_invoices(const kasa::Till& t);
// An invoice kept by the version before ("KASA FAKTURA 2", or taken up from
// konta/faktura.tmp) names no till: a program folder copied to another till
// holds it too. It is finished only once this till's cashier says it is this
// till's, as an operation of the version before; until then it waits, left out
// of pending_invoices. They, oldest first, and the oldest:
QVector<PendingInvoice> unclaimed_invoices(const kasa::Till& t);
std::optional<PendingInvoice> unclaimed_invoice(const kasa::Till& t);
// The kept invoices' files that wait for a print (the unclaimed ones wait for
// the cashier's word instead).
QStringList waiting_invoice_files(const kasa::Till& t);

// The items kept by the version before, of either kind, that wait for the
// cashier's word: the oldest operation first, then the oldest invoice.
enum class EarlierAsk {
    waiting_key,    // the till screen's key of waiting items: either kind
    invoice_print,  // "WYDRUK" of the invoice preview: an invoice only
};
// Asks of the first whether it is this till's (earlier_item_question), noting
// which it asked of and from where; false when none waits.
bool ask_earlier_item(kasa::Till& t, EarlierAsk from);
// What the till's key says while one waits: "Operacja konta do potwierdzenia",
// "Faktura do potwierdzenia"; "" for none.
QString earlier_item_waiting(const kasa::Till& t);
// The cashier's answer of the item asked of: TAK makes it this till's (its file
// names this till from now on, and it is finished as any); NIE puts it aside as
// another till's ("….tmp.inna-kasa"), nothing of it booked, numbered or
// printed here. Where it was asked from, and what came of a kept operation
// claimed (its file not written) for the key to say.
struct EarlierItemAnswer {
    EarlierAsk from = EarlierAsk::waiting_key;
    KeptNotes notes;
};
EarlierItemAnswer answer_earlier_item(kasa::Till& t, bool ours);

// The one kept in this file, if it is there and can be read.
std::optional<PendingInvoice> pending_invoice(const QString& path);
// The invoice a till of the version before kept in <company>/konta/faktura.tmp,
// kept as this version keeps one, before every other; a file that cannot be
// read is put aside (said).
void take_up_earlier_pending_invoice(const kasa::Till& t);
// A new file for an invoice to keep.
QString new_pending_invoice_path(const kasa::Till& t);
// Writes the file whole (the old one or the new one, never half); false, logged,
// when it cannot be written.
bool save_pending_invoice(const PendingInvoice& invoice);
void remove_pending_invoice(const PendingInvoice& invoice);

// At the start: the leftovers of kept files' writes removed, the kept items
// that cannot be read or that another till kept put aside (each said).
void tidy_kept_items(const kasa::Till& t);

}  // namespace backoffice
