// The day's past orders: the cashier's order read back from today's journal into
// the order lines.
#include "kasa/order/order_model.h"

#include "common/catalog/catalog_format.h"
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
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

// One journal record as text, from its "~" line up to the next one. The items stay unparsed
// because only the one order picked by read_past_order is taken apart.
struct PastOrder {
    int number = 0;
    QString cashier;
    QStringList items;     // the text after "*" of each item line, up to "*end="
    QString customer;      // the line that begins with "'"
};

// Walks the journal line by line, with the first character telling the kind of line. Lines before
// the first "~" belong to no order and are skipped.
QList<PastOrder> read_journal(const QByteArray& bytes)
{
    QList<PastOrder> out;
    PastOrder* cur = nullptr;
    bool items_done = false;
    for (QString line : text::from_cp1250(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('~'))) {
            out.append(PastOrder{});
            // append may move the list's elements, so the pointer is taken anew after each one.
            cur = &out.last();
            // The number is at most three characters between "~" and "=": "~012=..." gives 12.
            cur->number = catalog::whole_number(line.mid(1).section(QLatin1Char('='), 0, 0).left(3));
            items_done = false;
        } else if (!cur) {
            continue;
        } else if (line.startsWith(QLatin1Char('*')) && !items_done) {
            // After "*end=" further "*" lines of the same order match no branch and are dropped.
            if (line.startsWith(QLatin1String("*end=")))
                items_done = true;
            else
                cur->items << line.mid(1);
        } else if (line.startsWith(QLatin1Char('\'')) && cur->customer.isEmpty()) {
            // The first customer line wins; later ones are ignored.
            cur->customer = line;
        } else if (line.startsWith(QLatin1Char('_'))) {
            cur->cashier = line.mid(1).section(QLatin1Char('='), 0, 0).trimmed();
        }
    }
    return out;
}

// The run of decimal digits at the start of s (at most 11); 0 when none.
int digits_value(const QString& s)
{
    // Eleven digits overflow an int but fit in qint64, and a double still holds them exactly.
    qint64 v = 0;
    int n = 0;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || n == 11)
            break;
        v = v * 10 + (c.unicode() - '0');
        ++n;
    }
    return text::whole_int(double(v));
}

}  // namespace

// Offset counts back from the cashier's latest order: -1 is the last, -2 the one before. False
// means only that the journal could not be read; an offset that hits no order still gives true,
// with an empty basket shown.
bool read_past_order(Till& t, int offset)
{
    OrderState& o = t.order;
    o.receipt_line_number = 0;
    o.customer_number.clear();
    o.loyalty_mode.clear();
    o.lines.clear();
    // Each order shows its own multiplier: one that names none (only half
    // portions) does not keep the one of the order shown before it.
    o.order_quantity = 1;
    bool ok = false;
    const QByteArray bytes = io::read_file(order_par_path(t), &ok);
    if (!ok)
        return false;

    const QList<PastOrder> orders = read_journal(bytes);
    // These point into orders, which must stay unchanged and alive while they are used.
    QList<const PastOrder*> mine;
    for (const PastOrder& p : orders) {
        if (p.cashier == o.current_cashier.trimmed())
            mine << &p;
    }
    o.cashier_receipt_count = int(mine.size());
    // With three orders, offset -1 gives target 3, the latest; offset 0 gives 4, past the end, so
    // no order is loaded.
    const int target = o.cashier_receipt_count + offset + 1;
    if (target >= 1 && target <= mine.size()) {
        const PastOrder& p = *mine[target - 1];
        o.receipt_line_number = p.number;
        for (const QString& item : p.items) {
            const int number = catalog::whole_number(item.section(QLatin1Char('='), 0, 0).left(3));
            // Tested before the line limit, so the packaging entry never takes up an order line.
            if (number == 999) {
                o.order_packaging = true;
                continue;
            }
            if (o.lines.size() >= max_lines)
                break;
            OrderLine line;
            line.product = number;
            // Description ". " price "   x " quantity, taken from the right so that
            // names holding "." or "x" stay whole.
            const QString rest = item.section(QLatin1Char('='), 1);
            // "Zupa. 8,50   x 2" gives quantity 2 and description "Zupa". Without an "x" the
            // quantity is 1 and ". " is sought from the end.
            const qsizetype x = rest.lastIndexOf(QLatin1Char('x'));
            const double quantity = x >= 0 ? text::leading_number(rest.mid(x + 1).trimmed()) : 1;
            const qsizetype dot = rest.lastIndexOf(QLatin1String(". "), x >= 0 ? x : -1);
            const QString description = dot >= 0 ? rest.left(dot) : rest;
            // The multiplier belongs to the whole order, so the last item with a whole quantity
            // decides it; 0.5 and 1.5 leave it alone.
            if (quantity >= 1 && quantity == std::floor(quantity))
                o.order_quantity = text::whole_int(quantity);
            if (quantity == 0.5)
                line.pol = 2;
            else if (quantity == 1.5)
                line.pol = 1;
            const qsizetype comma = description.lastIndexOf(QLatin1Char(','));
            const QString tail = comma >= 0 ? description.mid(comma + 1) : description;
            // The text after the last comma, or the whole description when there is none, is
            // compared with the product's discount kind; a match overrides the pol set from the
            // quantity.
            if (tail == t.catalogue.product(number).discount_kind)
                line.pol = 1;
            o.lines.append(line);
        }
        const QString c = p.customer;
        if (c.size() > 1 && c[1] != QLatin1Char('n')) {
            // "'a=12345/+120=20" gives customer 12345, mode "+" and 120 - 20 = 100 points. With
            // "-" the first number stands as it is, and any other mode leaves the points at -1.
            const qsizetype eq = c.indexOf(QLatin1Char('='));
            const qsizetype slash = c.indexOf(QLatin1Char('/'), eq + 1);
            if (eq >= 0 && slash > eq) {
                o.customer_number = c.mid(eq + 1, slash - eq - 1).left(5).trimmed();
                o.loyalty_mode = c.mid(slash + 1, 1);
                o.past_order_points = -1;
                if (o.loyalty_mode == QLatin1String("+") || o.loyalty_mode == QLatin1String("-")) {
                    o.past_order_points = digits_value(c.mid(slash + 2));
                    if (o.loyalty_mode == QLatin1String("+")) {
                        const qsizetype eq2 = c.indexOf(QLatin1Char('='), slash + 2);
                        if (eq2 >= 0)
                            o.past_order_points -= digits_value(c.mid(eq2 + 1));
                    }
                }
            }
        }
    }
    services().order_view.get().show_basket();
    // The flag serves only the redraw above, so it is cleared once the basket has been shown.
    o.order_packaging = false;
    return true;
}

}  // namespace order
