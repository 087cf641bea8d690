// The product, menu and order journal files of the till read back damaged. The
// tables stay within their bounds, and the sound files read afterwards give the
// same tables as before.
#include "tests/kasa/order/order_fixture.h"
#include "tests/support/damaged_files.h"

#include "common/text/codec.h"

#include <QFileInfo>

using namespace order;

namespace {

// Writes the file with a modification time of its own, so that the till reads it.
void write_new(const QString& path, const QByteArray& bytes, int stamp)
{
    probe::write_bytes(path, bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(stamp),
                              QFileDevice::FileModificationTime));
}

}  // namespace

using BadProductFiles = OrderFixture;

TEST_F(BadProductFiles, DamagedFilesKeepTheTablesInBoundsAndSoundOnesReadAsBefore)
{
    const QString products = till_path(QStringLiteral("produkty.baz"));
    const QString menu = till_path(QStringLiteral("menu.baz"));
    const QByteArray sound_products = probe::read_bytes(products);
    const QByteArray sound_menu = probe::read_bytes(menu);
    const QString par = order::order_par_path(*t);
    const QByteArray sound_par = text::to_cp1250(QStringLiteral(
        "\r\n~004=10:00:00\r\n*009=Ryba x. po grecku. 13.5   x 2\r\n*001=Kotlet schabowy,selrabat. 12   x 1\r\n"
        "*999=Opakowanie. 1.5   x 2\r\n*end=\r\n'=00012/+015=003\r\n#27.00#\r\n_Anna=----------------------\r\n"));
    t->order.current_cashier = QStringLiteral("Anna");

    const auto expect_sound_tables = [&] {
        EXPECT_EQ(t->catalogue.product(1).name, QStringLiteral("Kotlet schabowy"));
        EXPECT_EQ(t->catalogue.product(1).prices, 1200);
        EXPECT_EQ(t->catalogue.product_count, 11);
        EXPECT_EQ(t->catalogue.groups.size(), 2);
        EXPECT_EQ(t->catalogue.entry(10).caption, QStringLiteral("Zestaw A"));
        EXPECT_EQ(t->catalogue.entry(23).product(2), 4);
    };
    expect_sound_tables();

    int stamp = 0;
    QList<probe::DamagedFile> cases = probe::damaged_files(sound_products) + probe::damaged_files(sound_menu);
    // More groups than the group table holds, and a menu place past the grid.
    cases << probe::DamagedFile{QStringLiteral("300 groups"), "/|01.01.2026|01.01.2026|\r\n@" + QByteArray("7,").repeated(300) + "#\r\n"}
          << probe::DamagedFile{QStringLiteral("place 9999"), "*9999=1{Zupa{1{900{0{0_1{0{{#005'#006'\r\n*_=\r\n"};
    for (const probe::DamagedFile& d : cases) {
        SCOPED_TRACE(d.what.toStdString());
        write_new(products, d.bytes, ++stamp);
        write_new(menu, d.bytes, stamp);
        load_product_tables();
        const order::Catalogue& c = t->catalogue;
        EXPECT_GE(c.product_count, 0);
        EXPECT_LE(c.product_count, 999);
        EXPECT_LE(c.groups.size(), order::max_menu_groups);
        EXPECT_LE(c.stored_entries(), 1000);
        EXPECT_LE(c.stored_products(), 1000);

        // The day's order journal, damaged the same way, read for the past orders.
        write_new(par, d.bytes, stamp);
        for (int offset : {-1, -2, 0})
            order::read_past_order(*t, offset);
        EXPECT_GE(int(t->order.lines.size()), 0);
        EXPECT_LE(int(t->order.lines.size()), order::max_lines);
        EXPECT_GE(order::order_quantity(*t), 1);
    }

    for (const probe::DamagedFile& d : probe::damaged_files(sound_par)) {
        SCOPED_TRACE(d.what.toStdString());
        write_new(par, d.bytes, ++stamp);
        for (int offset : {-1, -2, 0})
            order::read_past_order(*t, offset);
        EXPECT_GE(int(t->order.lines.size()), 0);
        EXPECT_LE(int(t->order.lines.size()), order::max_lines);
        EXPECT_GE(order::order_quantity(*t), 1);
    }

    write_new(products, sound_products, ++stamp);
    write_new(menu, sound_menu, stamp);
    load_product_tables();
    expect_sound_tables();
    write_new(par, sound_par, ++stamp);
    ASSERT_TRUE(order::read_past_order(*t, -1));
    EXPECT_EQ(t->order.receipt_line_number, 4);
    EXPECT_EQ(t->order.customer_number, QStringLiteral("00012"));
}
