// The basket of the current order: its line texts, portion markers and totals,
// the panel's summary captions, and the emptying of the order.
#include "kasa/order/order_model.h"

#include "common/catalog/catalog_format.h"
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
#include "kasa/order/held_transaction.h"
#include "kasa/services.h"
#include "kasa/startup/data_paths.h"
#include "kasa/till.h"

#include <QFileInfo>
#include <cmath>

using kasa::OrderState;
using kasa::services;
using kasa::Till;

namespace order {

namespace {

QString plain(qint64 grosze) { return text::number_text(double(grosze) / 100.0).trimmed(); }

qint64 round_grosze(double v) { return std::llround(v); }

}  // namespace

int order_quantity(const Till& t)
{
    const int q = t.order.order_quantity;
    return q < 1 ? 1 : q;
}

void compute_basket(Till& t)
{
    OrderState& o = t.order;
    qint64 total = 0, discount = 0;

    for (int r = 0; r < max_lines; ++r) {
        if (r >= o.lines.size()) {
            o.basket_row_text[r] = QString();
            o.basket_row_marker[r] = QString();
            continue;
        }
        OrderLine& line = o.lines[r];
        const Product& product = t.catalogue.product(line.product);
        const QString& name = product.name;
        const double factor = line.price_factor;
        const qint64 price = product.prices;
        const double extra = product.extra_price;
        const qint64 mini = product.mini_price;
        const QString& kind = product.discount_kind;
        const int pol = line.pol;
        QString text, marker;
        qint64 amount = 0;
        // How many units the receipt prints for the line (per identical order): the
        // line's discount is a discount per unit, as the receipt takes it off.
        double units = 1.0;

        if (pol == 3 || pol == 4) {
            // A weighed line: the price is per kilogram, the mass in grams.
            amount = round_grosze(double(price) * line.weight_g / 1000.0 * factor);
            text = name + QStringLiteral(": ") + plain(amount);
            marker = pol == 3 ? QStringLiteral("Ważone") : QStringLiteral("Tara");
            units = line.weight_g / 1000.0;
        } else if (extra > 0 && pol == 2 && mini == 0) {
            amount = round_grosze(double(price) / 2.0 * factor);
            text = name + QStringLiteral(":") + plain(amount);
            marker = QStringLiteral("Pół");
            units = 0.5;
        } else if (extra > 0 && pol == 2) {
            amount = round_grosze(double(mini) * factor);
            text = name + QStringLiteral(": ") + plain(amount);
            marker = QStringLiteral("Mini");
        } else if (extra > 0 && pol == 1 && kind == QLatin1String("selrabat")) {
            amount = round_grosze(double(price) * 1.5 * factor);
            text = name + QStringLiteral(": ") + text::grosze_text(amount);
            marker = QStringLiteral("+extra");
            units = 1.5;
        } else if (extra > 0 && pol == 1) {
            amount = round_grosze(extra * 100.0 * factor);
            text = name + QLatin1Char(' ') + kind + QStringLiteral(": ") + text::grosze_text(amount);
            marker = kind;
        } else {
            if (factor != 1.0) {
                // A line priced by a menu set carries no other discount.
                line.own_discount = true;
                line.menu_discount = 0;
            }
            amount = round_grosze(double(price) * factor);
            const qint64 d = line.own_discount ? line.menu_discount : product.discount;
            text = name + QStringLiteral(": ") + plain(amount - d);
        }
        total += amount;
        const qint64 line_discount = line.own_discount ? line.menu_discount : product.discount;
        discount += round_grosze(double(line_discount) * units);
        if (name.isEmpty())
            text.clear(), marker.clear();
        o.basket_row_text[r] = text;
        o.basket_row_marker[r] = marker;
    }

    if (o.order_packaging)
        total += t.order.packaging_price;

    const Customer customer = o.customer_number.isEmpty() ? Customer{} : services().customers.get().find(o.customer_number);
    o.customer_name = customer.name;
    o.customer_points = customer.points;
    if (o.past_order_points >= 0) {
        o.customer_points = o.past_order_points;
        o.past_order_points = -1;
    }

    qint64 loyalty = round_grosze(double(total) * o.customer_points / 100.0);
    if (o.loyalty_mode == QLatin1String("+"))
        loyalty = 0;

    o.single_total = total;
    o.single_discount = discount;
    const int q = order_quantity(t);
    o.order_total = total * q;
    o.order_discount = discount * q;
    o.loyalty_discount = loyalty * q;

    // The order a checkout stored stays on the screen while it is paid, and so do
    // the lines of a held order recalled to be paid (they are its stored orders'):
    // either is counted once, among the stored orders. The screen then says what
    // the payment screen takes, whatever redraws the order meanwhile (a window
    // over the payment screen, as the card's "Anuluj").
    const OrdersSum stored = sum_of_orders(o.groups);
    const bool stored_already = o.checkout_group_added || o.checkout_kind == checkout::deferred;
    o.receipt_discount = (stored_already ? 0 : o.order_discount) + stored.discount;
    o.receipt_total = (stored_already ? 0 : o.order_total - o.loyalty_discount) + stored.total;
}

BasketCaptions basket_captions(const Till& t)
{
    const OrderState& o = t.order;
    BasketCaptions c;
    const QString zl_end = QStringLiteral(" zł.");
    c.sum = o.total_captions.sum + text::grosze_text(o.order_total - o.order_discount) + zl_end;
    c.due = o.total_captions.due + text::grosze_text(o.receipt_total - o.receipt_discount) + zl_end;
    c.single = text::grosze_text(o.single_total - o.single_discount) + QStringLiteral(" zł.  x ")
               + QString::number(order_quantity(t));
    c.loyalty = o.loyalty_discount != 0
                    ? QStringLiteral("w tym rabat ") + text::grosze_text(o.loyalty_discount) + zl_end
                    : QString();
    c.quantity_badge = QStringLiteral("x ") + QString::number(order_quantity(t));
    c.quantity_badge_shown = order_quantity(t) > 1 && o.order_packaging;
    if (o.loyalty_mode == QLatin1String("+"))
        c.loyalty_key = 0;
    else if (o.loyalty_mode == QLatin1String("-"))
        c.loyalty_key = o.loyalty_discount != 0 ? 1 : 0;
    return c;
}

void clear_order(Till& t)
{
    OrderState& o = t.order;
    o.lines.clear();
    for (int r = 0; r < max_lines; ++r) {
        o.basket_row_text[r] = QString();
        o.basket_row_marker[r] = QString();
    }
    o.order_quantity = 1;
    o.order_packaging = false;
    o.customer_number.clear();
    o.customer_name.clear();
    o.customer_points = 0;
}

}  // namespace order
