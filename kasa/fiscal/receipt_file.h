// The receipt file paragon.txt on the desktop, which hands a whole receipt (every
// order of a collective receipt with its printed positions) from one station to
// another. Windows-1250; each record is one line of fields joined by "~", ended
// by CR LF and followed by an empty line:
//
//   head     the amount on the payment display (whole złoty), the order value
//            that travels with the receipt, the number of orders paid for, the
//            receipt's total and discount (złoty), the number of orders, "="
//   order    its quantity, its packaging charge (1) or none (0), a loyalty
//            customer (1) or none (0), its line discounts and its amount (złoty),
//            its order number, "&"; then the count entry (the number of
//            positions, the other seven fields empty or 0) and each position:
//            product, printed name, price, journal name, discount, an empty
//            field, VAT letter, quantity, each followed by "/"; then "@"
//   end      "#"
//
// Numbers are the runtime's plain decimal text without blanks. The file only grows:
// record n (0 the first) is block n, whatever text its names hold.
#pragma once
#include "kasa/order/receipt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace fiscal {

// What the block number of a read becomes for a malformed record.
inline constexpr int malformed_block = -999;

struct ReceiptFileRecord {
    qint64 paid_display = 0;     // the amount on the payment display, whole złoty
    qint32 order_aux_value = 0;
    qint32 receipt_amount = 0;   // the orders paid for
    qint64 receipt_total = 0;    // grosze
    qint64 receipt_discount = 0;
    QVector<order::StoredOrder> orders;
};

// One record with its line end and the empty line after it.
QByteArray receipt_file_record(const ReceiptFileRecord& record);

// The records of the file, one text each, in their order.
QStringList receipt_file_blocks(const QByteArray& file);

enum class ReceiptFileStatus {
    read,
    missing,    // the file cannot be read
    no_record,  // no record of that number
    malformed,  // a "=", "&" or "/" missing where the layout has one
};

struct ReceiptFileRead {
    ReceiptFileStatus status = ReceiptFileStatus::read;
    ReceiptFileRecord record;  // what was read (up to the fault of a malformed one)
    QStringList trace;         // the reader's trace lines
};
// Reads one record (block is its number, for the trace).
ReceiptFileRead read_receipt_record(const QString& text, int block);

// The file's path: paragon.txt on the desktop.
QString receipt_file_path();
// Appends one record; false when it cannot be written whole.
bool append_receipt_file(const QString& path, const ReceiptFileRecord& record);
// Reads record number block of the file.
ReceiptFileRead read_receipt_file(const QString& path, int block);
// The number of records in the file (0 when it is missing).
int receipt_file_record_count(const QString& path);

}  // namespace fiscal
