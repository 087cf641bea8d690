/*
 * Keeps the till's table of open kitchen orders and its exchange files. A change goes through
 * write_kitchen_order: change_kitchen_order edits the slots in memory, kitchen_orders_file turns
 * the occupied ones into records, and the file is written anew; if writing fails, the slots go
 * back to a copy taken beforehand. Reading is a separate path: read_kitchen_table parses the file
 * into kitchen_rows without touching the slots, and served_orders returns just the product numbers
 * found in the kitchen's file.
 */
#include "kasa/order/kitchen_orders.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/till.h"

#include <QFileInfo>

namespace order {

namespace {

// The first slot holding the product, or -1. Asked for product 0 it finds the first free slot,
// since a free slot is one whose product is 0.
int slot_of(const KitchenSlots& table, qint32 product)
{
    for (int i = 0; i < table.orders.size(); ++i) {
        if (table.orders[i].product == product)
            return i;
    }
    return -1;
}

qint32 whole(const text::FieldChannel& ch)
{
    return text::whole_int(ch.field_number);
}

}  // namespace

QString kitchen_time_text(const QTime& time)
{
    return QString::number(time.hour()) + QLatin1Char(':') + QString::number(time.minute()) + QLatin1Char(':')
        + QString::number(time.second());
}

bool change_kitchen_order(KitchenSlots& table, qint32 product, KitchenStatus status, qint32 entry,
                          const QString& time, const std::function<QString(qint32)>& product_name)
{
    // The product is remembered even when the change is then refused, so a later call with 0
    // refers to that product.
    if (product == 0)
        product = table.last_product;
    else
        table.last_product = product;
    int slot = slot_of(table, product);
    if (slot < 0 && status != KitchenStatus::normal)
        return false;
    // Only a new order gets here without a slot. With products 12, 0, 15 in the slots, a new 20
    // takes the middle one, so slot order is not always the order of ordering.
    if (slot < 0)
        slot = slot_of(table, 0);
    if (slot < 0)
        return false;

    KitchenOrder& s = table.orders[slot];
    qint32 number = product;
    switch (status) {
    case KitchenStatus::normal:
        s.priority = 0;
        s.entry = entry;
        break;
    case KitchenStatus::priority:
        s.priority = s.priority == 0 ? 1 : 0;
        break;
    // Only the product number is cleared, which is what frees the slot; the old entry, priority
    // and name stay until a new order overwrites them.
    case KitchenStatus::cancelled:
        number = 0;
        break;
    }
    s.time = time;
    s.product = number;
    if (number > 0)
        s.name = product_name(number);
    return true;
}

QByteArray kitchen_orders_file(const KitchenSlots& table)
{
    QByteArray out;
    for (const KitchenOrder& s : table.orders) {
        if (s.product == 0)
            continue;
        // Product 12 from entry 7, with priority, changed at 9:5:7 and named Ryż becomes
        // ~12/007=1(9:5:7)Ryż#.
        out += text::to_cp1250(QLatin1Char('~') + QString::number(s.product) + QLatin1Char('/')
                               + text::picture(s.entry, QStringLiteral("000")) + QLatin1Char('=')
                               + QString::number(s.priority) + QLatin1Char('(') + s.time + QLatin1Char(')') + s.name
                               + QLatin1Char('#'))
            + text::crlf;
    }
    return out;
}

QVector<KitchenOrder> read_kitchen_orders(const QByteArray& bytes)
{
    QVector<KitchenOrder> rows;
    text::FieldChannel ch(bytes);
    // A record begins at "~": what follows the last one ("#" and the line end) is none.
    while (rows.size() < kitchen_slots && bytes.indexOf('~', ch.pos()) >= 0) {
        KitchenOrder r;
        // Each end mark is the start mark of the next field, so the reads must keep the order in
        // which kitchen_orders_file writes the record.
        ch.field_reader(QStringLiteral("~"), 5, QStringLiteral("/"));
        r.product = whole(ch);
        ch.field_reader(QStringLiteral("/"), 5, QStringLiteral("="));
        r.entry = whole(ch);
        ch.field_reader(QStringLiteral("="), 5, QStringLiteral("("));
        r.priority = whole(ch);
        // Five characters keep "9:5:7" whole but cut "12:34:56" to "12:34", so a row read back can
        // show less than its slot's time.
        ch.field_reader(QStringLiteral("("), 5, QStringLiteral(")"));
        r.time = ch.field_text;
        ch.field_reader(QStringLiteral(")"), 200, QStringLiteral("#"));
        r.name = ch.field_text.trimmed();
        rows.append(r);
    }
    return rows;
}

QVector<qint32> read_served_orders(const QByteArray& bytes)
{
    QVector<qint32> products;
    text::FieldChannel ch(bytes);
    while (products.size() < served_pictures && bytes.indexOf('~', ch.pos()) >= 0) {
        ch.field_reader(QStringLiteral("~"), 5, QStringLiteral("#"));
        products.append(whole(ch));
    }
    return products;
}

bool write_kitchen_order(kasa::Till& t, qint32 product, KitchenStatus status)
{
    kasa::OrderState& o = t.order;
    const auto name = [&t](qint32 p) { return t.catalogue.product(p).name; };
    // Copied before the change because change_kitchen_order edits the table in place; the copy
    // covers last_product too.
    const auto before = o.kitchen_slots;
    if (!change_kitchen_order(o.kitchen_slots, product, status, o.kitchen_order_entry,
                              kitchen_time_text(io::time_now()), name))
        return false;
    const QString path = io::resolve_path(t.startup.kitchen_orders_path);
    if (io::write_file(path, kitchen_orders_file(o.kitchen_slots)))
        return true;
    // The table stays as the kitchen has it.
    o.kitchen_slots = before;
    io::say_not_saved(path);
    return false;
}

void read_kitchen_table(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    o.kitchen_rows.clear();
    const QString path = io::resolve_path(t.startup.kitchen_orders_path);
    if (t.startup.kitchen_orders_path.isEmpty() || !QFileInfo::exists(path))
        return;
    o.kitchen_rows = read_kitchen_orders(io::read_file(path));
    // An existing but empty file sets the count to 0, unlike a missing one, which returns above.
    o.kitchen_order_count = int(o.kitchen_rows.size());
}

QVector<qint32> served_orders(const kasa::Till& t)
{
    const QString path = io::resolve_path(t.startup.kitchen_served_path);
    if (t.startup.kitchen_served_path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return read_served_orders(io::read_file(path));
}

}  // namespace order
