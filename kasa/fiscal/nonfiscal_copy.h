// The receipt copy shown on screen when the till has no fiscal printer: its text
// is built line by line in FiscalState::nonfiscal_copy_lines and shown in a window.
#pragma once
#include <QString>
#include <QtGlobal>

namespace fiscal {

// Head: name of the firm, the date and the order number, "N I E F I S K A L N Y".
void nonfiscal_copy_head();
// One position; a discounted one adds the discount and the amount after it.
void nonfiscal_copy_position(const QString& name, double quantity, double price, double discount,
                             const QString& letter);
// Tail: subtotal and discount, sales and tax per VAT letter, totals, payment.
void nonfiscal_copy_tail(bool discounted, qint32 points, const QString& initials, qint64 paid_grosze,
                         qint64 change_grosze);
// Shows the copy (services().receipt_copy).
void show_nonfiscal_copy();

}  // namespace fiscal
