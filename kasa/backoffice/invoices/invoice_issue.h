// The issue of an invoice from the accounts window and its preview: the invoice
// keys fakturakey (0 issue, 1 the template keys, 2.. a preview in a template, 99
// close the preview), the seller's data of the firm, the next number of the
// year, and the sheet the printouts draw, gathered from the till.
#pragma once
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_printout.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QVector>
#include <utility>

namespace kasa {
struct Till;
}

namespace backoffice {

// The seller's file in the firm folder: lines like the invoice file's head,
// "~ 1=Bistro Lipa#", for invoice_header 1-5 (firm, second line, street, NIP,
// e-mail), 7 (place of issue), 12 and 13 (bank and account).
QString seller_file_path(const kasa::Till& t);
// The header entries the seller's file holds; others in it are ignored.
inline constexpr int seller_entries[] = {1, 2, 3, 4, 5, 7, 12, 13};
// The seller's entries a file holds, in file order: (header element, text).
QVector<std::pair<int, QString>> read_seller_bytes(const QByteArray& bytes);
// Reads the seller's data into invoice_header; false (and the header as it was)
// when the file is missing.
bool read_seller_file(kasa::Till& t);


// True when the invoice on hand is a new one (the till); in office mode it is an
// invoice read from its file, printed again with its own number and dates.
bool new_invoice(const kasa::Till& t);
// Readies a new invoice for its preview: the seller's data, the payment date
// (today + the account's term), the payment form, the dates of issue and delivery
// (today), and its number: the one taken already for the invoice the window
// holds, else the next one after the till's copy of the list (not stored; the
// issue takes its own on the server's list). An invoice read in office mode keeps
// all of these as read.
void prepare_invoice(kasa::Till& t);

// Everything the printouts show, from the till: the invoice lines then the
// account's purchases, the template choice and names, the number, the header,
// the buyer of the open account's row, the VAT rates and today.
InvoiceSheet invoice_sheet(const kasa::Till& t);

// A template key: element index, caption, place and colour (red, green, blue).
struct TemplateKey {
    int index = 0;
    QString caption;
    QRect rect;
    int red = 0, green = 0, blue = 0;
};
// The template keys as made (made once; none before the first "OPCJE").
QVector<TemplateKey> template_keys(const kasa::Till& t);

// The invoice keys' click handler. "WYDRUK" issues a new invoice in steps, each
// kept on the disk (pending_invoice.h, invoice_finish.h): the number taken on
// the server's list, the ledger entries booked, the record stored, and only then
// both copies printed and the sale closed.
void fakturakey_Click(int index);
// What "WYDRUK" does: the invoice issued (in office mode reprinted), what was
// kept before finished first.
void issue_invoice();

// Whether the invoice the accounts window holds has taken its number (or may
// have): its sale cannot be settled otherwise until that invoice is printed.
// Says so ("Faktura FA 015/2026 czeka na wydruk.").
bool invoice_waits_for_print();
// Back to the till with the window's invoice waiting: it stays on the disk to be
// printed by the next "WYDRUK" or from the till's screen, its sale with it.
void leave_waiting_invoice();
// Whether a kept operation holds the window's sale: said ("Operacja konta czeka
// na zapis."), and the key does nothing else. Where that operation was finished
// since (the till screen's key, or the next booking), the sale is the account's
// purchase on its ledger: said ("Faktura zachowana"), the window closes and the
// sale is never booked or documented again.
bool window_sale_held();

}  // namespace backoffice
