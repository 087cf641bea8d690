// The kitchen's exchange files on the desktop: Kuchnia.zam, the open orders read
// back into the rows of the kitchen table, and Kuchnia.odb, the served orders.
// A row of the table changes the till's own slots when touched (priority,
// cancel), and the list written from them is read again as the kitchen reads it.
#include "kasa/order/kitchen_orders.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QVector<order::KitchenOrder> rows = order::read_kitchen_orders(in);
    fuzz::check(rows.size() <= order::kitchen_slots);
    for (const order::KitchenOrder& r : rows)
        fuzz::check(r.time.size() <= 5 && r.name.size() <= 200 && r.name == r.name.trimmed());
    fuzz::check(order::read_served_orders(in).size() <= order::served_pictures);

    // The rows as a table touches them: each ordered, then its priority turned
    // over or its order cancelled, as the bytes say.
    order::KitchenSlots table;
    const auto name = [](qint32 p) { return QStringLiteral("Danie %1").arg(p); };
    for (int i = 0; i < rows.size(); ++i) {
        order::change_kitchen_order(table, rows[i].product, order::KitchenStatus::normal, rows[i].entry,
                                    rows[i].time, name);
        const auto status = in.size() > i && (in[i] & 1) ? order::KitchenStatus::cancelled
                                                        : order::KitchenStatus::priority;
        order::change_kitchen_order(table, rows[i].product, status, 0, rows[i].time, name);
    }
    fuzz::check(table.orders.size() == order::kitchen_slots);
    const QByteArray written = order::kitchen_orders_file(table);
    fuzz::check(order::read_kitchen_orders(written).size() == table.open_orders());
    return 0;
}
