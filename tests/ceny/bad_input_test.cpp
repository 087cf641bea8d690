// The price-list program's readers fed damaged files: the product and menu files
// and the till list. Every number that indexes a table stays within it.
#include "ceny/price_files.h"
#include "ceny/till_list.h"
#include "common/catalog/announcement.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using namespace ceny;

namespace {

// Damaged bytes go through the readers, and the tables they leave behind are checked against fixed
// limits. The price readers fill the one shared Ceny, which reset_ceny renews before each damaged
// file, so nothing left by one case can hide or cause a failure in the next. The price tables are
// then written out again, because the writers walk the same tables. The till list and the
// announcement have a smaller check of their own.
void expect_tables_in_bounds(const Ceny& c)
{
    EXPECT_LE(c.products.size(), last_product + 1);
    EXPECT_GE(c.item_count, 0);
    EXPECT_LE(c.item_count, last_product);
    for (auto it = c.groups.begin(); it != c.groups.end(); ++it) {
        EXPECT_GE(it.key(), 1);
        EXPECT_LE(it.key(), last_group);
    }
    for (auto it = c.menu_slots.begin(); it != c.menu_slots.end(); ++it) {
        EXPECT_GE(it.key(), 0);
        // A slot's key is menu * 100 + row * 10 + place, so menu 5, row 3, place 4 gives 534, the
        // highest.
        EXPECT_LE(it.key(), 534);
    }
    EXPECT_EQ(c.menu_name.size(), 10);
}

}  // namespace

TEST(BadPriceFiles, DamagedFilesKeepEveryTableInBounds)
{
    probe::TempFolders folders;
    const QByteArray products = probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("golden/produkty_edit.baz")));
    const QByteArray menu = probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("golden/menu_edit.baz")));
    ASSERT_FALSE(products.isEmpty());
    for (const probe::DamagedFile& d : probe::damaged_files(products)) {
        // The helper's expectations name no input, so the trace tells which damage failed.
        SCOPED_TRACE(d.what.toStdString());
        Ceny& c = reset_ceny();
        read_price_bytes(c, d.bytes, menu);
        expect_tables_in_bounds(c);
        product_file_bytes(c, PriceForm::edit);
        product_file_bytes(c, PriceForm::fix);
    }
    // Now the menu is damaged and the product file stays whole, so a failure points at one reader.
    for (const probe::DamagedFile& d : probe::damaged_files(menu)) {
        SCOPED_TRACE(d.what.toStdString());
        Ceny& c = reset_ceny();
        read_price_bytes(c, products, d.bytes);
        expect_tables_in_bounds(c);
        menu_file_bytes(c, PriceForm::edit);
    }
    for (const probe::DamagedFile& d : probe::damaged_files("~Firma=Kasa 1#\r\n~Firma=Kasa 2#\r\n")) {
        SCOPED_TRACE(d.what.toStdString());
        Ceny& c = reset_ceny();
        probe::write_bytes(folders.program() + QStringLiteral("/einit.inf"), d.bytes);
        read_till_list(c);
        EXPECT_TRUE(c.firm_list[0].isEmpty());
    }
    for (const probe::DamagedFile& d :
         probe::damaged_files(catalog::write_announcement(catalog::prices_sent("a", "b", "c", "d")))) {
        const catalog::Announcement a = catalog::read_announcement(d.bytes);
        EXPECT_TRUE(a.status == 0 || a.status == 1 || a.status == 2 || a.status == 99) << d.what.toStdString();
    }
}
