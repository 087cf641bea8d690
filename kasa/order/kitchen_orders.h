// The kitchen's exchange files on the desktop: Kuchnia.zam, the list of open
// kitchen orders that the till writes after every change, and Kuchnia.odb, the
// orders the kitchen has served, which the till only reads.
//
// Kuchnia.zam, Windows-1250, one record a line ended by CR LF, records in slot
// order, free slots skipped, no header or end record (an empty list is an empty
// file): "~" product "/" menu entry (at least three digits) "=" priority (0 or 1)
// "(" time of the last change (h:m:s without leading zeros) ")" name "#".
// Kuchnia.odb: records "~" product "#", other text between them skipped.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTime>
#include <QVector>
#include <functional>

namespace kasa {
struct Till;
}

namespace order {

// The table's size: 21 orders are open at most, here and where a telephone order
// is taken.
inline constexpr int kitchen_slots = 21;
// The served orders shown at most (the till window's kitchen pictures).
inline constexpr int served_pictures = 24;

// What a change does to a product's order: "normal" orders it (again: its
// priority back to 0), "priorytet" turns its priority over, "anulowane" frees its
// slot.
enum class KitchenStatus { normal, priority, cancelled };

// One order: a slot of the writer's table, a record of Kuchnia.zam, a row read back.
struct KitchenOrder {
    qint32 product = 0;   // 0: a free slot, an empty row
    qint32 entry = 0;     // the menu entry (button) the product was ordered from
    qint32 priority = 0;  // 0 normal, 1 priority
    QString time;         // of the last change
    QString name;         // the product's screen name
};

// The writer's slots, made empty at start and kept for the run: the file written
// at any time holds exactly the orders of this run.
struct KitchenSlots {
    QVector<KitchenOrder> orders = QVector<KitchenOrder>(kitchen_slots);
    qint32 last_product = 0;  // the product of the previous change

    int open_orders() const
    {
        int n = 0;
        for (const KitchenOrder& s : orders)
            n += s.product != 0 ? 1 : 0;
        return n;
    }
};

// hour:minute:second without leading zeros ("9:5:7").
QString kitchen_time_text(const QTime& time);

// One change. Product 0 stands for the product of the previous change. An order
// of a product already in the table changes its slot; a new one takes the first
// free slot. A new order with every slot taken, and a priority or cancellation of
// a product that has no order, change nothing (false). Every change renews the
// slot's time; the name is the product's (product_name) while the slot holds one.
bool change_kitchen_order(KitchenSlots& table, qint32 product, KitchenStatus status, qint32 entry,
                          const QString& time, const std::function<QString(qint32)>& product_name);

// The records of the occupied slots, in slot order.
QByteArray kitchen_orders_file(const KitchenSlots& table);
// The records of Kuchnia.zam with the field reader: product, entry and priority
// up to 5 characters each, the time cut at 5, the name at 200 and trimmed; at most
// kitchen_slots records.
QVector<KitchenOrder> read_kitchen_orders(const QByteArray& bytes);
// The product numbers of Kuchnia.odb (up to 5 characters each), at most
// served_pictures of them.
QVector<qint32> read_served_orders(const QByteArray& bytes);

// The till's steps. write_kitchen_order changes the till's table
// (kitchen_order_entry is the entry of a new order) and rewrites Kuchnia.zam whole
// through a temporary file and a rename, so that the kitchen never reads half a
// list; false when nothing changed or the file could not be written, which is
// said ("Nie można zapisać pliku Kuchnia.zam") and leaves the table as it was.
bool write_kitchen_order(kasa::Till& t, qint32 product, KitchenStatus status);
// Reads Kuchnia.zam into the rows of the table (kitchen_rows) and counts its
// records (kitchen_order_count); a missing file gives empty rows and leaves the
// count as it was.
void read_kitchen_table(kasa::Till& t);
// The served orders waiting in Kuchnia.odb; none when it is missing.
QVector<qint32> served_orders(const kasa::Till& t);

}  // namespace order
