// The kitchen order table Kuchnia.zam as the till writes and reads it, and the
// served orders of Kuchnia.odb, over a temporary desktop folder.
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "kasa/order/kitchen_orders.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using order::KitchenStatus;

namespace {

struct KitchenOrders : ::testing::Test {
    probe::TempFolders folders;
    kasa::Till* t = nullptr;
    QString zam;

    void SetUp() override
    {
        t = &kasa::reset_till();
        zam = folders.desktop() + QStringLiteral("/Kuchnia.zam");
        t->startup.kitchen_orders_path = zam;
        t->startup.kitchen_served_path = folders.desktop() + QStringLiteral("/Kuchnia.odb");
        const char* names[] = {"", "Kotlet schabowy", "Zupa pomidorowa", "Pierogi ruskie"};
        for (int p = 1; p <= 3; ++p)
            t->catalogue.product_at(p).name = QString::fromUtf8(names[p]);
        for (int p = 4; p <= 30; ++p)
            t->catalogue.product_at(p).name = QStringLiteral("Danie ") + QString::number(p);
    }
    void TearDown() override { io::set_clock({}); }

    QString file() const { return text::from_cp1250(probe::read_bytes(zam)); }
};

}  // namespace

// Each change rewrites the list whole: one record per open order in slot order,
// the time of its last change without leading zeros.
TEST_F(KitchenOrders, EachChangeRewritesTheListInSlotOrder)
{
    const struct {
        const char* time;
        qint32 product;
        KitchenStatus status;
        qint32 entry;
        bool changed;
        const char* file;
    } steps[] = {
        {"09:05:07", 1, KitchenStatus::normal, 0, true, "~1/000=0(9:5:7)Kotlet schabowy#\r\n"},
        // The same product again: still one record, its entry and time renewed.
        {"09:06:00", 1, KitchenStatus::normal, 3, true, "~1/003=0(9:6:0)Kotlet schabowy#\r\n"},
        {"10:00:00", 2, KitchenStatus::normal, 101, true,
         "~1/003=0(9:6:0)Kotlet schabowy#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        // Priority toggles; ordering the product again sets it back to 0.
        {"10:01:00", 1, KitchenStatus::priority, 0, true,
         "~1/003=1(10:1:0)Kotlet schabowy#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        {"10:02:00", 1, KitchenStatus::normal, 3, true,
         "~1/003=0(10:2:0)Kotlet schabowy#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        // Product 0 stands for the product of the previous change.
        {"10:03:00", 0, KitchenStatus::priority, 0, true,
         "~1/003=1(10:3:0)Kotlet schabowy#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        // "anulowane" frees the slot; a new order takes the first free slot.
        {"10:04:00", 1, KitchenStatus::cancelled, 0, true, "~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        {"10:05:00", 3, KitchenStatus::normal, 2, true,
         "~3/002=0(10:5:0)Pierogi ruskie#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        // A product without an order is neither prioritised nor cancelled.
        {"10:06:00", 1, KitchenStatus::priority, 0, false,
         "~3/002=0(10:5:0)Pierogi ruskie#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        {"10:07:00", 1, KitchenStatus::cancelled, 0, false,
         "~3/002=0(10:5:0)Pierogi ruskie#\r\n~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        {"10:08:00", 3, KitchenStatus::cancelled, 0, true, "~2/101=0(10:0:0)Zupa pomidorowa#\r\n"},
        {"10:09:00", 2, KitchenStatus::cancelled, 0, true, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.time);
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime::fromString(QLatin1String(s.time), QStringLiteral("hh:mm:ss"))));
        t->order.kitchen_order_entry = s.entry;
        EXPECT_EQ(order::write_kitchen_order(*t, s.product, s.status), s.changed);
        EXPECT_EQ(file(), QString::fromUtf8(s.file));
    }
}

// 21 orders fill the table: a 22nd product changes nothing, an ordered one still
// changes its slot.
TEST_F(KitchenOrders, TwentyOneOrdersFillTheTable)
{
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(11, 0)));
    for (int p = 1; p <= order::kitchen_slots; ++p)
        ASSERT_TRUE(order::write_kitchen_order(*t, p, KitchenStatus::normal)) << p;
    const QByteArray full = probe::read_bytes(zam);
    EXPECT_EQ(full.count('~'), 21);
    EXPECT_FALSE(order::write_kitchen_order(*t, 22, KitchenStatus::normal));
    EXPECT_EQ(probe::read_bytes(zam), full);
    EXPECT_TRUE(order::write_kitchen_order(*t, 21, KitchenStatus::priority));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(zam)).endsWith(QStringLiteral("~21/000=1(11:0:0)Danie 21#\r\n")));
}

// The list is written beside the old one and put in its place: a program that
// has the old list open reads it whole, the next reader gets the new one.
TEST_F(KitchenOrders, TheListIsReplacedNotRewrittenInPlace)
{
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    order::write_kitchen_order(*t, 1, KitchenStatus::normal);
    QFile kitchen(zam);
    ASSERT_TRUE(kitchen.open(QIODevice::ReadOnly));
    order::write_kitchen_order(*t, 2, KitchenStatus::normal);
    EXPECT_EQ(kitchen.readAll(), QByteArray("~1/000=0(12:0:0)Kotlet schabowy#\r\n"));
    EXPECT_EQ(file().count(QLatin1Char('~')), 2);
    EXPECT_EQ(QDir(folders.desktop()).entryList(QDir::Files), QStringList{QStringLiteral("Kuchnia.zam")});
}

// Reading back: a time longer than five characters is cut, a name trimmed; the
// count follows the file; a missing file reads no rows and keeps the count.
TEST_F(KitchenOrders, ReadingBackCutsTheTimeAndCountsTheRecords)
{
    probe::write_bytes(zam, text::to_cp1250(QString::fromUtf8(
                                "~12/003=1(12:34:56)  Żurek  #\r\n~7/104=0(9:5:7)Kotlet schabowy#\r\n")));
    order::read_kitchen_table(*t);
    ASSERT_EQ(t->order.kitchen_rows.size(), 2);
    const order::KitchenOrder& first = t->order.kitchen_rows[0];
    EXPECT_EQ(first.product, 12);
    EXPECT_EQ(first.entry, 3);
    EXPECT_EQ(first.priority, 1);
    EXPECT_EQ(first.time, QStringLiteral("12:34"));
    EXPECT_EQ(first.name, QString::fromUtf8("Żurek"));
    EXPECT_EQ(t->order.kitchen_rows[1].entry, 104);
    EXPECT_EQ(t->order.kitchen_order_count, 2);

    probe::write_bytes(zam, QByteArray());
    order::read_kitchen_table(*t);
    EXPECT_TRUE(t->order.kitchen_rows.isEmpty());
    EXPECT_EQ(t->order.kitchen_order_count, 0);

    t->order.kitchen_order_count = 5;
    QFile::remove(zam);
    order::read_kitchen_table(*t);
    EXPECT_TRUE(t->order.kitchen_rows.isEmpty());
    EXPECT_EQ(t->order.kitchen_order_count, 5);
}

// Kuchnia.odb: the product numbers between "~" and "#", at most 24 of them.
TEST_F(KitchenOrders, ServedOrdersAreAtMostTwentyFour)
{
    EXPECT_TRUE(order::served_orders(*t).isEmpty());
    probe::write_bytes(t->startup.kitchen_served_path, "~12#\r\nwydane\r\n~7#~3#\r\n");
    EXPECT_EQ(order::served_orders(*t), (QVector<qint32>{12, 7, 3}));
    QByteArray many;
    for (int p = 1; p <= 30; ++p)
        many += "~" + QByteArray::number(p) + "#\r\n";
    probe::write_bytes(t->startup.kitchen_served_path, many);
    const QVector<qint32> served = order::served_orders(*t);
    ASSERT_EQ(served.size(), order::served_pictures);
    EXPECT_EQ(served.last(), 24);
}
