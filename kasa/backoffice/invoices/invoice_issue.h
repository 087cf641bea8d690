// What an invoice of the accounts window is issued from: the seller's data of the
// firm, the next number of the year, the sheet the printouts draw, gathered from
// the till, and the template keys; the invoice keys are invoice_keys.h's.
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

// Whether the invoice the accounts window holds has taken its number (or may
// have): its sale cannot be settled otherwise until that invoice is printed.
// Says so ("Faktura FA 015/2026 czeka na wydruk.").
bool invoice_waits_for_print();
}  // namespace backoffice
