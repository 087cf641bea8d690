// The receipt being built at checkout: each stored order with its printed
// positions, and the step that turns the order being entered into such an order;
// the receipt as issued, which is printed, kept for a repeat and recorded.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

namespace order {

// One printed position of a stored order.
struct ReceiptPosition {
    qint32 product = 0;      // 999 = packaging
    QString name;            // text printed on the receipt
    double price = 0;        // unit price, złoty
    double discount = 0;     // discount per unit, złoty
    QString vat;             // "A".."G"
    double quantity = 0;     // pieces, or kilograms for weighed lines
    QString journal_name;    // name written to the order journal (screen name, ",kind" for Extra)
    bool operator==(const ReceiptPosition&) const = default;
};

// One order (group) of the receipt, with the values the order journal writes for it.
struct StoredOrder {
    qint32 number = 0;                  // order number drawn at checkout
    QVector<ReceiptPosition> positions; // the counted positions
    ReceiptPosition end_mark;           // packaging position after the last counted one
    bool packaging = false;             // the order carries the packaging charge
    double quantity = 1;                // the order's quantity multiplier
    bool has_customer = false;          // a loyalty customer was given
    qint64 order_total = 0;             // grosze
    qint64 amount = 0;                  // order_total - loyalty discount, grosze
    qint64 line_discounts = 0;          // grosze
    bool operator==(const StoredOrder&) const = default;
};

// The payment of a receipt, grosze.
struct Payment {
    qint64 due = 0;
    qint64 paid = 0;
    qint64 change = 0;
};

// A receipt as it was issued: what its printing and its records in the day files
// read, whatever the till screen holds by then.
struct IssuedReceipt {
    QVector<StoredOrder> orders;
    QDateTime moment;          // one moment for every day file it goes into
    QString cashier;           // the cashier who issued it; the receipt's initials
    Payment payment;
    qint64 journal_paid = 0;   // the amount paid as the fiscal journal records it, grosze
    QString customer_name;     // empty without a loyalty customer
    qint32 customer_points = 0;  // the customer's discount in percent
    QString loyalty_mode;      // "+": the customer collects points, no discount
    bool invoice = false;      // made as an invoice: no fiscal receipt is printed
};

// How far the printing of the receipt last issued got: the printer holds its
// lines once they are sent.
enum class PrintStage { none, opened, lines_sent, finished };

// What checkout needs of a product.
struct ProductFacts {
    QString name;           // shown on screen
    QString receipt_name;   // printed
    double price = 0;
    double extra_price = 0;
    double mini_price = 0;
    double discount = 0;
    QString vat;
    QString discount_kind;  // "selrabat" or the word of the Extra option
};
using ProductLookup = std::function<ProductFacts(qint32 product)>;

// One line of the order being entered.
struct OrderLine {
    qint32 product = 0;
    qint32 pol = 0;           // 0 normal, 1 Extra, 2 Mini, 3 and 4 weighed
    qint32 weight_g = 0;
    qint64 menu_discount = 0; // grosze; negative raises the price
    bool own_discount = false; // the line's own discount stands, even 0
    double price_factor = 1;   // a set's price factor on the unit price
    bool in_set = false;       // made by a set: a menu entry of several products or a set product
    bool operator==(const OrderLine&) const = default;
};

struct OrderEntry {
    QVector<OrderLine> lines;
    double quantity = 1;
    bool packaging = false;
    qint32 packaging_price = 150;  // grosze
    QString packaging_vat = QStringLiteral("B");
    bool has_customer = false;
    qint64 order_total = 0;       // grosze
    qint64 order_discount = 0;
    qint64 loyalty_discount = 0;
};

// The positions of the order being entered as one stored order numbered number.
StoredOrder build_stored_order(const OrderEntry& entry, const ProductLookup& products, qint32 number);

// The order-number counter at checkout: a new number is drawn (highest of the day
// and the counter, plus one) unless the order keeps its number.
qint32 draw_order_number(qint32 counter, qint32 last_of_day, bool number_kept, bool order_open);

// The amount due as the fiscal journal writes it, in złoty, not rounded: the sum
// of price x quantity over every position less the sum of discount x quantity
// (a weighed line of 0.35 kg at 9.90 adds 3.465).
double receipt_due(const QVector<StoredOrder>& orders);

// What the stored orders of the receipt being paid come to, grosze: their amounts
// and their line discounts. The payment screen shows, takes and books the
// difference as the amount due, whatever the order screen's totals say meanwhile.
struct OrdersSum {
    qint64 total = 0;
    qint64 discount = 0;
    qint64 due() const { return total - discount; }
};
OrdersSum sum_of_orders(const QVector<StoredOrder>& orders);

}  // namespace order
