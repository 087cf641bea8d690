// The lines of an invoice taken from a receipt: one item per printed position, in
// receipt order, then equal items merged; and the receipt held beside them so that
// it can be put back into the till's receipt tables.
#pragma once
#include "kasa/backoffice/account_server/account_records.h"
#include "kasa/order/receipt.h"

#include <QVector>
#include <array>

namespace kasa {
struct Till;
}

namespace backoffice {

// The VAT rates of the letters "A".."G" (as the printer gives them).
using VatRates = std::array<qint64, 7>;

struct InvoiceLines {
    QVector<InvoiceItem> items;
    qint64 total = 0;  // the sum of field d, thousandths of a grosz
};

// 0..6 for "A".."G", -1 for any other text.
int vat_letter_index(const QString& letter);

// One item per position of every stored order, in order: a the unit price less
// the discount to the nearest grosz, b the quantity to the nearest thousandth,
// d = a x b; a position with another letter than "A".."G" gets rate 0 and
// index -1 (and a line in debug.txt). Ends with merge_invoice_lines.
InvoiceLines receipt_to_invoice_lines(const QVector<order::StoredOrder>& receipt, const VatRates& rates);

// Items with the same name, field a and field f become the first of them with the
// quantities summed; items of quantity 0 go; d = a x b again and the total is the
// sum of d. Field c of the k-th item left is the k-th item's own.
void merge_invoice_lines(InvoiceLines& lines);

// The till's step after a receipt is recorded: its lines become the invoice's
// lines (invoice_items, invoice_total) and the receipt is held (held_receipt).
void receipt_to_invoice_lines(kasa::Till& t, const QVector<order::StoredOrder>& receipt);

// Puts the held receipt back as the receipt being paid.
void copy_receipt_to_account(kasa::Till& t);

}  // namespace backoffice
