#include "tests/kasa/order/order_fixture.h"

#include "common/text/codec.h"

#include <QFileInfo>

using ProductTables = OrderFixture;

TEST_F(ProductTables, ReadsHeaderGroupsRecordsAndMenuPieces)
{
    const OrderState& o = t->order;
    EXPECT_EQ(o.price_list_date_a, QDate(2026, 1, 1));
    EXPECT_FALSE(o.price_list_date_b.isValid());  // 01.12.2026 lies before today
    EXPECT_EQ(o.menu_set_name(0), QStringLiteral("Obiady"));
    EXPECT_EQ(o.menu_set_name(2), QStringLiteral("Smakol"));
    EXPECT_EQ(o.menu_group_number(0), 2);
    EXPECT_EQ(o.menu_group_number(2), 4);
    EXPECT_EQ(o.menu_group_name(1), QStringLiteral("Zupy"));
    EXPECT_EQ(o.menu_group_field_a(1), 1250);
    EXPECT_EQ(o.menu_group_field_e(2), QStringLiteral("tekst"));

    EXPECT_EQ(t->screen.product_name(5).toString(), QStringLiteral("Sałatka ważona"));
    EXPECT_EQ(t->backoffice.product_prices(1).toLongLong(), 1200);
    EXPECT_EQ(t->backoffice.product_discount(3).toLongLong(), 50);
    EXPECT_EQ(o.product_discount_second(3).toLongLong(), 50);
    EXPECT_EQ(o.product_mini_price(3).toLongLong(), 600);   // "1_" then "(6)"
    EXPECT_EQ(o.product_mini_price(1).toLongLong(), 0);     // no "_": no second value
    EXPECT_EQ(t->backoffice.product_discount_kind(6), QStringLiteral("max"));
    EXPECT_DOUBLE_EQ(t->backoffice.product_extra_price(6).toDouble(), 9);
    EXPECT_EQ(t->backoffice.product_vat(4), QStringLiteral("A"));
    EXPECT_EQ(t->backoffice.product_receipt_name(9).toString(), QStringLiteral("Ryba"));
    EXPECT_EQ(o.product_field_l1(9), 1);
    EXPECT_EQ(o.product_field_s1(9), QStringLiteral("opis"));
    EXPECT_DOUBLE_EQ(t->screen.product_price_list(7, 0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(t->screen.product_price_list(7, 3).toDouble(), 4);
    EXPECT_DOUBLE_EQ(t->screen.product_price_list(7, 4).toDouble(), 0);
    EXPECT_EQ(o.product_count, 11);
    EXPECT_EQ(t->backoffice.product_link(1), QString());  // photo missing

    EXPECT_EQ(o.menu_entry_type(1), 1);
    EXPECT_EQ(t->screen.menu_entry_caption(10), QStringLiteral("Zestaw A"));
    EXPECT_EQ(o.menu_entry_value_1(12), 150);
    EXPECT_EQ(t->screen.menu_entry_price(12), 1850);
    EXPECT_EQ(o.menu_entry_value_4(10), 2);
    EXPECT_EQ(o.menu_entry_text(21), QStringLiteral("opis ryby"));
    EXPECT_EQ(o.menu_entry_product(23, 2), 4);
    EXPECT_EQ(o.menu_entry_product(14, 0), 0);      // a hidden entry carries no list
    EXPECT_EQ(t->backoffice.product_menu_entry(9), 21);
    EXPECT_EQ(t->screen.menu_entry_caption(31), QString());  // after the end mark "*_="
}

TEST_F(ProductTables, UnchangedDateMeansNoRereadAndAChangedOneRereads)
{
    const QString path = till_path(QStringLiteral("produkty.baz"));
    const QDateTime stamp = QFileInfo(path).lastModified();
    QByteArray bytes = probe::read_bytes(path);
    bytes.replace(text::to_cp1250(QStringLiteral("Kotlet schabowy")), "Kotlet mielony");
    probe::write_bytes(path, bytes);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    load_product_tables();
    EXPECT_EQ(t->screen.product_name(1).toString(), QStringLiteral("Kotlet schabowy"));

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    }
    load_product_tables();
    EXPECT_EQ(t->screen.product_name(1).toString(), QStringLiteral("Kotlet mielony"));
}

TEST_F(ProductTables, FileWithoutSlashKeepsNoExtendedFieldsAndDefaultsSetNames)
{
    const QString path = till_path(QStringLiteral("produkty.baz"));
    probe::write_bytes(path, text::to_cp1250(QStringLiteral(
        "\r\n~009=Ryba#\r\n*link=#\r\n*cena=15#\r\n*ceny=15#\r\n*rabat=0#\r\n*selrabat=0#\r\n*vat=B#\r\n*druk=Ryba#\r\n"
        "_-----------------------\r\n")));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    t->order.menu_set_name[1] = QString();
    t->order.product_field_l2[9] = 7;
    load_product_tables();
    EXPECT_EQ(t->order.product_field_l1(9), 0);
    EXPECT_EQ(t->order.product_field_s1(9), QString());
    EXPECT_EQ(t->order.product_field_l2(9), 7);  // kept
    EXPECT_EQ(t->screen.product_name(1).toString(), QStringLiteral("Kotlet schabowy"));  // not in the new file: kept
    EXPECT_EQ(t->order.menu_set_name(0), QStringLiteral("Wirmola"));
    EXPECT_EQ(t->order.menu_set_name(4), QStringLiteral("MenuD"));
}

TEST_F(ProductTables, FetchedPhotosAreShownAtOnce)
{
    QStringList asked;
    fakes->photos.fetched = [&](const QList<order::MissingPhoto>& missing) {
        for (const auto& m : missing) {
            asked << m.second;
            probe::write_bytes(m.first, "jpeg");
        }
    };
    t->order.products_file_date = QDateTime();
    load_product_tables();
    EXPECT_EQ(asked, QStringList{QStringLiteral("schabowy.jpg")});
    EXPECT_EQ(t->backoffice.product_link(1), till_path(QStringLiteral("potrawy/schabowy.jpg")));
}

TEST_F(ProductTables, EmptyPhotoFileIsNotFetched)
{
    probe::write_bytes(till_path(QStringLiteral("potrawy/schabowy.jpg")), QByteArray());
    int calls = 0;
    fakes->photos.fetched = [&](const QList<order::MissingPhoto>&) { ++calls; };
    t->order.products_file_date = QDateTime();
    load_product_tables();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->backoffice.product_link(1), QString());
}

TEST_F(ProductTables, AvailabilityToggleTurnsOneAndTwo)
{
    const QString path = till_path(QStringLiteral("menu.baz"));
    EXPECT_TRUE(order::toggle_availability(path, 1));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(path)).contains(QStringLiteral("*001=2{Zupa")));
    EXPECT_TRUE(order::toggle_availability(path, 1));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(path)).contains(QStringLiteral("*001=1{Zupa")));
    const QByteArray before = probe::read_bytes(path);
    EXPECT_FALSE(order::toggle_availability(path, 14));  // "0" stays
    EXPECT_FALSE(order::toggle_availability(path, 777));
    EXPECT_EQ(probe::read_bytes(path), before);
}
