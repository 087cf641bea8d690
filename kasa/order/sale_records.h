// The receipt in the till's state and its records in the day files: storing an
// order at checkout, the order and fiscal journals, the sales day file, the day's
// order count, and the printing of a paid receipt.
#pragma once
#include "kasa/fiscal/printer.h"
#include "kasa/order/receipt.h"

#include <QDate>
#include <QString>

namespace order {

// Checkout's step: the order being entered becomes the next stored order of the
// collective order (groups). An open order that does not keep its number gets the
// next number of the day (today's .par and the counter); otherwise the counter's.
// Returns the number.
qint32 store_entered_order(const OrderEntry& entry, const ProductLookup& products, bool number_kept, bool order_open);

// A day file of this till as a path of this machine (.par, .fis, .lgw).
QString day_file(const QDate& day, const QString& extension);
// Appends one record to a day file (its folder made first). A record that cannot
// be written is logged and said ("error print w <procedure>   <line>"): false.
bool append_or_report(const QString& path, const QByteArray& bytes, const char* procedure, int line);
// The loyalty customer file baza.dat of this till as a path of this machine.
QString customers_file();
// The sales day file of a till and day as a path of this machine.
QString sales_day_file(const QString& company, const QString& till, const QDate& day);

// Sets last_order_number and cashier_receipt_count from today's .par; a missing
// file leaves both as they are.
void read_day_orders();

// The receipt being paid (receipt_orders) as it is issued now: this moment, the
// cashier, the payment, the loyalty customer, and whether an invoice is made for it.
IssuedReceipt issue_receipt();

// Prints a paid receipt (the steps "paragon", "liniarabat", "sumowanie"), then
// records it in the sales day file, the order journal and the fiscal journal.
// The records are made before the printing and kept as the pending sale
// (pending_sale.h) with the printer's receipt count read just before it, until
// every journal holds them. Stops
// at the first printer failure and tells the cashier; the sale is recorded once, by
// the printing that completes. A new receipt becomes the receipt last issued
// (issued); a repeat (last_receipt_state repeating) prints the receipt last issued, which
// the caller passes, again and records only what was not recorded yet. An invoice
// prints nothing and is recorded in the journals only.
void print_receipt(const IssuedReceipt& receipt, fiscal::Printer& printer);

// The question "Czy powtórzyć ostatnią transakcje?" and its action code: YES prints
// the receipt last issued again (once) on the till's printer.
inline constexpr int repeat_receipt_question = 7;
void repeat_last_receipt();

// Names the sales day file of the analysis' till and day (reports_path).
void open_sales_day_file();

}  // namespace order
