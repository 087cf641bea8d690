/*
 * Checks how produkty.baz and menu.baz become the till's catalogue, and how changes are written
 * back to menu.baz and the kitchen's file. The fixture has already loaded the tables when a test
 * body starts, so the tests edit a file or the catalogue, call load_product_tables() again and
 * compare. That call goes by the modification time of the product file: a test that wants a reread
 * must change the time or clear products_file_date. Photos come from a fake source, and spoken or
 * shown texts gather in messages.
 */
#include "tests/kasa/order/order_fixture.h"

#include "common/text/codec.h"
#include "kasa/order/kitchen_orders.h"
#include "tests/support/file_size_limit.h"

#include <QFileInfo>
#include <functional>

using namespace order;
using ProductTables = OrderFixture;

TEST_F(ProductTables, ReadsHeaderGroupsRecordsAndMenuPieces)
{
    EXPECT_EQ(t->catalogue.price_list_date_a, QDate(2026, 1, 1));
    EXPECT_FALSE(t->catalogue.price_list_date_b.isValid());  // 01.12.2026 lies before today
    EXPECT_EQ(t->catalogue.set_names[0], QStringLiteral("Obiady"));
    EXPECT_EQ(t->catalogue.set_names[2], QStringLiteral("Smakol"));
    ASSERT_EQ(t->catalogue.groups.size(), 2);
    EXPECT_EQ(t->catalogue.groups[1].number, 4);
    EXPECT_EQ(t->catalogue.groups[0].name, QStringLiteral("Zupy"));
    EXPECT_EQ(t->catalogue.groups[0].new_price, 1250);
    EXPECT_EQ(t->catalogue.groups[1].weight, QStringLiteral("tekst"));

    EXPECT_EQ(t->catalogue.product(5).name, QStringLiteral("Sałatka ważona"));
    // Prices are whole numbers in hundredths: a price of 12 is held as 1200, and the "(6)" below
    // as 600.
    EXPECT_EQ(t->catalogue.product(1).prices, 1200);
    EXPECT_EQ(t->catalogue.product(3).discount, 50);
    EXPECT_EQ(t->catalogue.product(3).discount_second, 50);
    EXPECT_EQ(t->catalogue.product(3).mini_price, 600);   // "1_" then "(6)"
    EXPECT_EQ(t->catalogue.product(1).mini_price, 0);     // no "_": no second value
    EXPECT_EQ(t->catalogue.product(6).discount_kind, QStringLiteral("max"));
    // Unlike mini_price, this field is a floating-point number and holds 9 as 9, not 900.
    EXPECT_DOUBLE_EQ(t->catalogue.product(6).extra_price, 9);
    EXPECT_EQ(t->catalogue.product(4).vat, QStringLiteral("A"));
    EXPECT_EQ(t->catalogue.product(9).receipt_name, QStringLiteral("Ryba"));
    EXPECT_EQ(t->catalogue.product(9).extended.promotion, 1);
    EXPECT_EQ(t->catalogue.product(9).extended.set_prefix, QStringLiteral("opis"));
    // Places count from 0, so place 0 gives 1 and place 3 gives 4; place 4 reads as 0.
    EXPECT_DOUBLE_EQ(t->catalogue.product(7).price_list_place(0), 1);
    EXPECT_DOUBLE_EQ(t->catalogue.product(7).price_list_place(3), 4);
    EXPECT_DOUBLE_EQ(t->catalogue.product(7).price_list_place(4), 0);
    EXPECT_EQ(t->catalogue.product_count, 11);
    EXPECT_EQ(t->catalogue.product(1).link, QString());  // photo missing

    EXPECT_EQ(t->catalogue.entry(1).type, 1);
    EXPECT_EQ(t->catalogue.entry(10).caption, QStringLiteral("Zestaw A"));
    EXPECT_EQ(t->catalogue.entry(12).value_1, 150);
    EXPECT_EQ(t->catalogue.entry(12).price, 1850);
    EXPECT_EQ(t->catalogue.entry(10).value_4, 2);
    EXPECT_EQ(t->catalogue.entry(21).text, QStringLiteral("opis ryby"));
    EXPECT_EQ(t->catalogue.entry(23).product(2), 4);
    EXPECT_EQ(t->catalogue.entry(14).product(0), 0);      // a hidden entry carries no list
    // The link back from a product to the menu: product 9 points at entry 21, whose text was
    // checked above.
    EXPECT_EQ(t->catalogue.product(9).menu_entry, 21);
    EXPECT_EQ(t->catalogue.entry(31).caption, QString());  // after the end mark "*_="
}

TEST_F(ProductTables, UnchangedDateMeansNoRereadAndAChangedOneRereads)
{
    const QString path = till_path(QStringLiteral("produkty.baz"));
    // Taken before the edit and put back after it, so that the file differs in its content but not
    // in its time.
    const QDateTime stamp = QFileInfo(path).lastModified();
    QByteArray bytes = probe::read_bytes(path);
    // The file is in code page 1250, so the searched name is converted first; the new name is
    // plain ASCII and needs no conversion.
    bytes.replace(text::to_cp1250(QStringLiteral("Kotlet schabowy")), "Kotlet mielony");
    probe::write_bytes(path, bytes);
    ASSERT_TRUE(probe::set_modified(path, stamp));
    load_product_tables();
    EXPECT_EQ(t->catalogue.product(1).name, QStringLiteral("Kotlet schabowy"));

    // The content is the same as at the load before; the five seconds alone bring about the
    // reread.
    ASSERT_TRUE(probe::set_modified(path, stamp.addSecs(5)));
    load_product_tables();
    EXPECT_EQ(t->catalogue.product(1).name, QStringLiteral("Kotlet mielony"));
}

TEST_F(ProductTables, FileWithoutSlashKeepsNoExtendedFieldsAndDefaultsSetNames)
{
    const QString path = till_path(QStringLiteral("produkty.baz"));
    // One record for product 9 and no "/" header line. Product 9 had promotion 1 and the prefix
    // "opis" from the fixture's file, so the zero and the empty string expected below show that
    // the load cleared them.
    probe::write_bytes(path, text::to_cp1250(QStringLiteral(
        "\r\n~009=Ryba#\r\n*link=#\r\n*cena=15#\r\n*ceny=15#\r\n*rabat=0#\r\n*selrabat=0#\r\n*vat=B#\r\n*druk=Ryba#\r\n"
        "_-----------------------\r\n")));
    // A time other than the one the till read the file at.
    ASSERT_TRUE(probe::set_modified(path, t->catalogue.products_file_date.addSecs(60)));
    t->catalogue.set_names[1] = QString();
    // A value planted by hand, to tell the extended fields that the load clears from the one it
    // leaves alone.
    t->catalogue.product_at(9).extended.group = 7;
    load_product_tables();
    EXPECT_EQ(t->catalogue.product(9).extended.promotion, 0);
    EXPECT_EQ(t->catalogue.product(9).extended.set_prefix, QString());
    EXPECT_EQ(t->catalogue.product(9).extended.group, 7);  // kept
    EXPECT_EQ(t->catalogue.product(1).name, QStringLiteral("Kotlet schabowy"));  // not in the new file: kept
    // The fixture's file had named this set "Obiady"; without the header the default name replaces
    // it.
    EXPECT_EQ(t->catalogue.set_names[0], QStringLiteral("Wirmola"));
    EXPECT_EQ(t->catalogue.set_names[4], QStringLiteral("MenuD"));
}

TEST_F(ProductTables, FetchedPhotosAreShownAtOnce)
{
    QStringList asked;
    // Each missing photo is a pair: first is the full path where the till wants the file, second
    // the bare name to ask for. Writing to first is what makes the photo present for the rest of
    // the load.
    fakes->photos.fetched = [&](const QList<order::MissingPhoto>& missing) {
        for (const auto& m : missing) {
            asked << m.second;
            probe::write_bytes(m.first, "jpeg");
        }
    };
    // An invalid date differs from the file's own, so the unchanged file is read again and its
    // photos are looked for.
    t->catalogue.products_file_date = QDateTime();
    load_product_tables();
    EXPECT_EQ(asked, QStringList{QStringLiteral("schabowy.jpg")});
    EXPECT_EQ(t->catalogue.product(1).link, till_path(QStringLiteral("potrawy/schabowy.jpg")));
}

TEST_F(ProductTables, EmptyPhotoFileIsNotFetched)
{
    // A file of zero bytes counts as present, so nothing is asked for, yet it gives no picture and
    // the product's link stays empty.
    probe::write_bytes(till_path(QStringLiteral("potrawy/schabowy.jpg")), QByteArray());
    int calls = 0;
    fakes->photos.fetched = [&](const QList<order::MissingPhoto>&) { ++calls; };
    t->catalogue.products_file_date = QDateTime();
    load_product_tables();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->catalogue.product(1).link, QString());
}

// The menu file's availability and the kitchen's list past a full disk (a
// file-size limit here): each is said and keeps the file as it was, and the
// kitchen table stays as the kitchen has it.
TEST_F(ProductTables, SavesCutShortByAFullDiskAreSaidAndKeepTheOldFiles)
{
    t->startup.kitchen_orders_path = till_path(QStringLiteral("Kuchnia.zam"));
    // Gives the kitchen file an old content that can be compared after the failed save.
    probe::write_bytes(t->startup.kitchen_orders_path, "~");
    const struct {
        const char* file;
        std::function<bool()> save;
    } saves[] = {
        {"menu.baz", [&] { return order::toggle_availability(till_path(QStringLiteral("menu.baz")), 1); }},
        {"Kuchnia.zam", [&] { return order::write_kitchen_order(*t, 1, KitchenStatus::normal); }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.file);
        const QString path = till_path(QString::fromLatin1(save.file));
        const QByteArray before = probe::read_bytes(path);
        // The slots are compared in their serialized form, so a change left behind in the table by
        // the failed write would show.
        const QByteArray table = kitchen_orders_file(t->order.kitchen_slots);
        messages.clear();
        // Starts as true, so the check below passes only if the save itself returned false.
        bool saved = true;
        {
            // The limit lasts until the end of this block; the checks after it read the files
            // without it.
            const probe::FileSizeLimit limit(2);
            ASSERT_TRUE(limit.held());
            saved = save.save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Nie można zapisać pliku ") + QString::fromLatin1(save.file)});
        EXPECT_EQ(probe::read_bytes(path), before);
        EXPECT_EQ(kitchen_orders_file(t->order.kitchen_slots), table);
    }
}

TEST_F(ProductTables, AvailabilityToggleTurnsOneAndTwo)
{
    const QString path = till_path(QStringLiteral("menu.baz"));
    // The toggle works on the file and not on the loaded catalogue, hence the checks on the file's
    // text. Entry 1 is found as "*001=", and the digit after the sign goes from 1 to 2, then back
    // to 1.
    EXPECT_TRUE(order::toggle_availability(path, 1));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(path)).contains(QStringLiteral("*001=2{Zupa")));
    EXPECT_TRUE(order::toggle_availability(path, 1));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(path)).contains(QStringLiteral("*001=1{Zupa")));
    // Taken after both toggles, so the last check shows that the two refused calls, for entries 14
    // and 777, left every byte as it was.
    const QByteArray before = probe::read_bytes(path);
    EXPECT_FALSE(order::toggle_availability(path, 14));  // "0" stays
    EXPECT_FALSE(order::toggle_availability(path, 777));
    EXPECT_EQ(probe::read_bytes(path), before);
}
