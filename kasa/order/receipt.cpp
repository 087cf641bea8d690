#include "kasa/order/receipt.h"

#include <cmath>
#include <limits>

namespace order {

StoredOrder build_stored_order(const OrderEntry& entry, const ProductLookup& products, qint32 number)
{
    StoredOrder o;
    o.number = number;
    o.packaging = entry.packaging;
    o.quantity = entry.quantity;
    o.has_customer = entry.has_customer;
    o.order_total = entry.order_total;
    o.amount = entry.order_total - entry.loyalty_discount;
    o.line_discounts = entry.order_discount;

    for (const OrderLine& line : entry.lines) {
        const double menu_discount = line.menu_discount / 100.0;
        const ProductFacts p = products(line.product);
        const bool has_extra = p.extra_price > 0;
        const bool selrabat = p.discount_kind == QLatin1String("selrabat");
        ReceiptPosition pos;
        pos.quantity = entry.quantity;
        int kind = 0;
        if (line.pol == 3 || line.pol == 4) {
            // A weighed line is sold by its mass, as the order panel prices it (the
            // price-list program writes weighed products with no extra price), and
            // once for each of the identical orders.
            pos.quantity = line.weight_g / 1000.0 * entry.quantity;
        } else if (has_extra && line.pol == 2) {
            // A half portion of a product without a Mini price is half the quantity
            // at the normal price, as the order shows it.
            if (selrabat || p.mini_price == 0)
                pos.quantity = 0.5 * entry.quantity;
            else
                kind = 2;
        } else if (has_extra && line.pol == 1) {
            if (selrabat)
                pos.quantity = 1.5 * entry.quantity;
            else
                kind = 1;
        }
        pos.price = kind == 1 ? p.extra_price : kind == 2 ? p.mini_price : p.price;
        if (line.price_factor != 1)
            pos.price = std::round(pos.price * line.price_factor * 100) / 100;
        pos.product = line.product;
        pos.name = p.receipt_name;
        if (kind == 1)
            pos.name += QLatin1Char(' ') + p.discount_kind;
        else if (kind == 2)
            pos.name += QStringLiteral(" mini");
        pos.vat = p.vat;
        if (line.own_discount && menu_discount >= 0) {
            pos.discount = menu_discount;
        } else if (menu_discount > 0) {
            pos.discount = menu_discount;
        } else if (menu_discount < 0) {
            pos.discount = 0;
            pos.price -= menu_discount;
        } else {
            pos.discount = p.discount;
        }
        // The journal writes the name and the Extra word as trimmed pieces.
        pos.journal_name = p.name.trimmed();
        if (line.pol == 1 && has_extra && !selrabat)
            pos.journal_name += QLatin1Char(',') + p.discount_kind.trimmed();
        o.positions.append(pos);
    }

    ReceiptPosition pack;
    pack.product = 999;
    pack.name = QStringLiteral("Opakowanie");
    pack.vat = entry.packaging_vat;
    pack.price = entry.packaging_price / 100.0;
    pack.quantity = entry.quantity;
    pack.journal_name = products(999).name;
    if (entry.packaging)
        o.positions.append(pack);
    o.end_mark = pack;
    return o;
}

qint32 draw_order_number(qint32 counter, qint32 last_of_day, bool number_kept, bool order_open)
{
    if (number_kept || !order_open)
        return counter;
    // A damaged day journal may name the largest number there is: the count stops there.
    const qint32 last = qMax(counter, last_of_day);
    return last < std::numeric_limits<qint32>::max() ? last + 1 : last;
}

double receipt_due(const QVector<StoredOrder>& orders)
{
    double gross = 0;
    double discounts = 0;
    for (const StoredOrder& o : orders)
        for (const ReceiptPosition& p : o.positions) {
            gross += p.price * p.quantity;
            discounts += p.discount * p.quantity;
        }
    return gross - discounts;
}

OrdersSum sum_of_orders(const QVector<StoredOrder>& orders)
{
    OrdersSum sum;
    for (const StoredOrder& o : orders) {
        sum.total += o.amount;
        sum.discount += o.line_discounts;
    }
    return sum;
}

}  // namespace order
