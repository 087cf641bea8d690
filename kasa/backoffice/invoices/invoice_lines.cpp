/*
 * Turns the positions of a paid receipt into invoice items in whole numbers, so that sums carry no
 * rounding drift. Prices are in grosz, quantities in thousandths, and values, their product, in
 * thousandths of a grosz. The overload taking the till stores the merged items and their total
 * beside a copy of the receipt, which copy_receipt_to_account can later put back.
 */
#include "kasa/backoffice/invoices/invoice_lines.h"

#include "common/io/debug_log.h"
#include "kasa/till.h"

#include <cmath>

namespace backoffice {

namespace {

qint64 nearest(double value)
{
    // llround has no defined result for NaN or infinity, so these become 0. Halves round away from
    // zero.
    if (!std::isfinite(value))
        return 0;
    return qint64(std::llround(value));
}

}  // namespace

int vat_letter_index(const QString& letter)
{
    static const QString letters = QStringLiteral("ABCDEFG");
    const QString l = letter.trimmed();
    if (l.size() != 1)
        return -1;
    return int(letters.indexOf(l.at(0)));
}

InvoiceLines receipt_to_invoice_lines(const QVector<order::StoredOrder>& receipt, const VatRates& rates)
{
    InvoiceLines out;
    for (const order::StoredOrder& o : receipt) {
        for (const order::ReceiptPosition& p : o.positions) {
            InvoiceItem item;
            item.name = p.name;
            // A price of 12.50 less 0.50 gives 1200, and a quantity of 0.5 gives 500, so the value
            // is 600000, or 6.00 zł.
            item.unit_price = nearest((p.price - p.discount) * 100);
            item.quantity = nearest(p.quantity * 1000);
            item.value = item.unit_price * item.quantity;
            item.letter_index = vat_letter_index(p.vat);
            if (item.letter_index >= 0) {
                item.vat_rate = rates[size_t(item.letter_index)];
            } else {
                item.vat_rate = 0;
                io::debug_log(QStringLiteral("receipt_to_invoice_lines: stawka VAT \"") + p.vat
                              + QStringLiteral("\" pozycji ") + p.name);
            }
            out.total += item.value;
            out.items.append(item);
        }
    }
    merge_invoice_lines(out);
    return out;
}

void merge_invoice_lines(InvoiceLines& lines)
{
    QVector<InvoiceItem>& items = lines.items;
    QVector<InvoiceItem> merged;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].quantity == 0)
            continue;
        InvoiceItem m = items[i];
        // The inner loop starts at the item itself and adds its quantity again, so the sum begins
        // at 0. Items taken in are set to 0 in the old list, which makes the outer loop skip them:
        // 1000, 500 of another name and 2000 become 3000 and 500.
        m.quantity = 0;
        for (qsizetype j = i; j < items.size(); ++j) {
            InvoiceItem& other = items[j];
            if (other.name == m.name && other.unit_price == m.unit_price && other.letter_index == m.letter_index) {
                m.quantity += other.quantity;
                other.quantity = 0;
            }
        }
        merged.append(m);
    }
    lines.total = 0;
    for (qsizetype k = 0; k < merged.size(); ++k) {
        InvoiceItem& m = merged[k];
        // Field c stays where it stood in the list.
        m.carried = k < items.size() ? items[k].carried : 0;
        m.value = m.unit_price * m.quantity;
        lines.total += m.value;
    }
    // Replaced last, because the loop above still reads field c from the old list by position.
    items = merged;
}

void receipt_to_invoice_lines(kasa::Till& t, const QVector<order::StoredOrder>& receipt)
{
    VatRates rates{};
    for (size_t k = 0; k < rates.size(); ++k)
        rates[k] = t.fiscal.vat_totals.rates[k];
    const InvoiceLines lines = receipt_to_invoice_lines(receipt, rates);
    t.backoffice.invoice_items = lines.items;
    t.backoffice.invoice_total = lines.total;
    t.backoffice.held_receipt = receipt;
    // With no kept invoice named, prepare_invoice picks a new number instead of reusing the
    // previous one.
    t.backoffice.shown_invoice.clear();
}

void copy_receipt_to_account(kasa::Till& t)
{
    t.order.receipt_orders = t.backoffice.held_receipt;
}

}  // namespace backoffice
