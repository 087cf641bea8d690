/*
 * Copies the till's order state into a record appended to the receipt file, and fills that state
 * back from a chosen record. Both directions work on the shared till().order, so a read replaces
 * the groups and totals held there. The number from last_receipt_block can be passed to
 * read_receipt_file to load the newest record.
 */
#include "kasa/order/receipt_handover.h"

#include "common/io/notices.h"
#include "kasa/fiscal/receipt_file.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/held_transaction.h"
#include "kasa/till.h"

#include <cmath>

using kasa::OrderState;
using kasa::till;

namespace order {

void write_receipt_file(double paid_display)
{
    OrderState& o = till().order;
    io::notices().message(QString::fromUtf8("Wysyłanie"));
    // Set before the zero-total check, so it becomes 1 even when no record is written.
    o.order_quantity = 1;
    if (o.receipt_total == 0)
        return;
    fiscal::ReceiptFileRecord r;
    r.paid_display = std::llround(paid_display);
    r.order_aux_value = o.order_aux_value;
    // The number of stored orders, not a sum of money: three groups give 3.
    r.receipt_amount = int(o.groups.size());
    r.receipt_total = o.receipt_total;
    r.receipt_discount = o.receipt_discount;
    r.orders = o.groups;
    if (!fiscal::append_receipt_file(fiscal::receipt_file_path(), r))
        io::notices().message(QStringLiteral("Nie można zapisać pliku paragon.txt"));
}

void read_receipt_file(int& block)
{
    OrderState& o = till().order;
    const fiscal::ReceiptFileRead read = fiscal::read_receipt_file(fiscal::receipt_file_path(), block);
    switch (read.status) {
    case fiscal::ReceiptFileStatus::missing:
        io::notices().message(QStringLiteral("Brak pliku paragon.txt"));
        return;
    case fiscal::ReceiptFileStatus::no_record:
        return;
    case fiscal::ReceiptFileStatus::malformed:
    case fiscal::ReceiptFileStatus::read:
        break;
    }
    for (const QString& line : read.trace)
        io::notices().output_line(line);
    // What a malformed record gave up to its fault stays, as the reader leaves it.
    const fiscal::ReceiptFileRecord& r = read.record;
    o.order_aux_value = r.order_aux_value;
    o.receipt_total = r.receipt_total;
    o.receipt_discount = r.receipt_discount;
    o.groups = r.orders;
    // The fields are already copied here, but returning now keeps a malformed record from being
    // opened for payment.
    if (read.status == fiscal::ReceiptFileStatus::malformed) {
        block = fiscal::malformed_block;
        return;
    }
    io::notices().message(QStringLiteral("do konca"));
    o.checkout_kind = checkout::deferred;
    o.order_open = true;
    show_collective_order();
}

int last_receipt_block()
{
    // Blocks count from 0, so three records give 2.
    return fiscal::receipt_file_record_count(fiscal::receipt_file_path()) - 1;
}

}  // namespace order
