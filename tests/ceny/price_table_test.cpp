// The price table without windows: the rows each page gets, what a row's cells
// show, the set values, and the edits of the cells, the wheel and the row menu.
#include "ceny/price_files.h"
#include "ceny/price_table.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using namespace ceny;

namespace {

// GoogleTest makes a new fixture object for each test, so the member initialiser resets the state
// first and SetUp then fills in the till. Changes made by one test do not reach the next.
class PriceTableTest : public ::testing::Test {
protected:
    Ceny& c = reset_ceny();

    void SetUp() override { fill_fixture_till(c); }

    // Writes the names, price and category and raises item_count if needed. Group, unit kind and
    // pending values are not touched, so a test that reuses a number must set those itself.
    Product& add(int n, qint64 price, int category = 0)
    {
        Product& p = c.product(n);
        p.item_name = QStringLiteral("Produkt %1").arg(n);
        p.item_receipt_name = QStringLiteral("Prod%1 x").arg(n);
        p.item_price = price;
        // The price is kept twice, as a number and as text; both must agree for a cell to show the
        // same amount from either.
        p.item_price_text = money_text(price);
        p.extended.category = category;
        c.item_count = std::max(c.item_count, n);
        return p;
    }
    // One row of a product on page 2 (category 0), built alone.
    PriceTable product_table(int n)
    {
        PriceTable t;
        // Control 2001 is page 2 * 1000 + 1. The row is the first in the list but has number 1, so
        // the lookup tables below hold 1, not 0.
        t.rows << PriceRow{.control = 2001, .page = 2, .kind = RowKind::product, .place = 1, .product = n,
                           .colour = colour::product_row};
        t.control_row[2001] = 1;
        t.product_row[n] = 1;
        t.product_page[n] = 2;
        return t;
    }
    PriceTable set_table(int slot)
    {
        PriceTable t;
        // The place is the slot's hundred: 12 gives 0, 450 gives 4 and 550 gives 5.
        t.rows << PriceRow{.control = 1001, .page = 1, .kind = RowKind::set, .place = slot / 100, .slot = slot,
                           .colour = colour::set_row_a};
        t.control_row[1001] = 1;
        return t;
    }
};

// Lists a page in row order, by slot number for sets and by product number otherwise. A group row
// therefore appears as the product that stands for it.
QList<int> products_of(const PriceTable& t, int page)
{
    QList<int> list;
    for (const PriceRow& r : t.rows)
        if (r.page == page)
            list << (r.kind == RowKind::set ? r.slot : r.product);
    return list;
}

}  // namespace

TEST_F(PriceTableTest, RowsFollowCategoriesGroupsMenusAndSlots)
{
    // Without grouping each product has its own row, so products 1 and 6 of group 3 both appear on
    // page 2.
    c.group_link_on = 0;
    add(20, 700).extended.group = 3;  // a second product of group 3, nowhere on the buttons: place -2, no row
    add(6, 800).extended.group = 3;   // place 1, page 2
    c.menu_slots[399] = {.slot_type = QStringLiteral("1"), .slot_products = {3}};
    c.menu_slots[450] = {.slot_type = QStringLiteral("1"), .slot_products = {3}};
    PriceTable t = build_price_table(c, 0);
    EXPECT_EQ(products_of(t, 2), (QList<int>{1, 3, 4, 6, 12}));
    EXPECT_EQ(products_of(t, 4), (QList<int>{2}));
    EXPECT_EQ(products_of(t, 1), (QList<int>{0, 12, 399, 401, 450, 534}));
    // Control index page * 1000 + n; rows numbered over the build, product pages first.
    EXPECT_EQ(t.row(1)->control, 2001);
    EXPECT_EQ(t.row(5)->control, 2005);
    EXPECT_EQ(t.row(6)->control, 4001);
    // Page 2 has five rows and page 4 has one, so the first set is row 7, while its control number
    // starts again at 1001.
    EXPECT_EQ(t.row(7)->control, 1001);
    EXPECT_EQ(t.page_row_count[2], 5);
    EXPECT_EQ(t.page_row_count[1], 6);
    EXPECT_EQ(t.row_of_control(4001), 6);
    // Slot 12 is the second set on page 1, behind slot 0.
    EXPECT_EQ(t.slot_control.value(12), 1002);
    // The extra-menu product and its place; set rows alternate across 399/400.
    EXPECT_TRUE(t.row(3)->extra_menu);
    // Product 4 lies on slot 401, and 401 / 100 gives place 4.
    EXPECT_EQ(t.row(3)->place, 4);
    const QList<Rgb> colours = {colour::set_row_a, colour::set_row_b, colour::set_row_a,
                                colour::set_row_b, colour::set_row_a, colour::set_row_b};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.row(7 + i)->colour, colours[i]) << i;
    // Rows 9 and 10 are slots 399 and 401: the extra menus begin between them, though the colours
    // simply go on alternating.
    EXPECT_FALSE(t.row(9)->extra_menu);
    EXPECT_TRUE(t.row(10)->extra_menu);
    // Product 12 and slot 12 keep their own tables.
    EXPECT_EQ(t.product_row.value(12), 5);
    EXPECT_EQ(t.product_page.value(12), 2);

    // Grouping on: one group row for group 3 (product 1 stands for it) and one for group 7.
    c.group_link_on = 1;
    // Product 6 loses its row to the group row of product 1. Product 3 stays a plain row between
    // the two group rows.
    t = build_price_table(c, 0);
    EXPECT_EQ(products_of(t, 2), (QList<int>{1, 3, 4, 12}));
    EXPECT_EQ(t.row(1)->kind, RowKind::group);
    EXPECT_EQ(t.row(1)->colour, (Rgb{0, 225, 225}));
    EXPECT_EQ(t.row(3)->kind, RowKind::group);
    // Filters: 1 the plain menus only, 2 menu 4 only.
    EXPECT_EQ(products_of(build_price_table(c, 1), 2), (QList<int>{1, 3, 12}));
    EXPECT_EQ(products_of(build_price_table(c, 2), 2), (QList<int>{4}));
    EXPECT_EQ(products_of(build_price_table(c, 2), 1), (QList<int>{401}));  // 450 rounds to block 5
    // Ctrl held during a build: a line per plain product row in the debug log.
    {
        // Filter 1 leaves products 1, 3 and 12 on page 2, so the controls end at 2003. That is
        // plain product 12, which must be logged; a 2004 would mean a row the filter should have
        // dropped.
        probe::TempFolders folders;
        build_price_table(c, 1, true);
        const QString log = QString::fromLatin1(probe::read_bytes(io::debug_log_path()));
        EXPECT_TRUE(log.contains(QStringLiteral("mod2003"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("mod2004")));
    }
    // No till: no rows.
    c.selected_till = 0;
    EXPECT_EQ(build_price_table(c, 0).count(), 0);
}

// One product is drawn with stored and pending values. A pending value other than 0 is shown in
// place of the stored one, and its colour tells whether it differs.
TEST_F(PriceTableTest, ProductRowsShowPricesKindsAndOptions)
{
    // The units differ between the fields: prices, second, new_max and new_mini are in grosze, but
    // value is in złoty for a "max" product. A stored 15 and a pending 1500 are therefore the same
    // maximum.
    struct Case {
        const char* what;
        qint64 price;
        qint32 new_price;
        const char* kind;
        double value, second;
        qint32 new_kind, new_max;
        double new_mini;
        bool marked;
        const char* shown_new;
        std::optional<Rgb> new_back;
        bool new_visible;
        const char* kind_caption;
        Rgb kind_back;
        bool options;
        const char* mini;
        Rgb mini_back;
        const char* max;
        Rgb max_back;
    };
    const Rgb row = colour::product_row, pink = colour::marked, green = colour::changed, same = colour::unchanged;
    // With neither a stored nor a pending option, the two option cells fall back to the product's
    // own price: 12.00 in both. The option cells appear for the "max" kind, be it stored or
    // pending as 4.
    const Case cases[] = {
        {"no new price", 1200, 0, "selrabat", 0, 0, 0, 0, 0, false, "12.00 zł.", row, false, "szt.", row, false},
        {"new price equal to the price", 1200, 1200, "selrabat", 1, 0, 0, 0, 0, false, "12.00 zł.", row, false, "1/2",
         row, false},
        {"new price differs", 1200, 1300, "tara", 0, 0, 0, 0, 0, false, "13.00 zł.", green, true, "Waga", row, false},
        {"marked row shows its unchanged new price", 1200, 0, "", 0, 0, 0, 0, 0, true, "12.00 zł.", row, true, "",
         pink, false},
        {"pending unit kind", 1200, 0, "selrabat", 0, 0, 3, 0, 0, false, "12.00 zł.", row, false, "Waga", green,
         false},
        {"pending kind equal to the kind", 1200, 0, "selrabat", 0, 0, 1, 0, 0, false, "12.00 zł.", row, false, "szt.",
         row, false},
        {"max with stored options", 1200, 0, "max", 15, 800, 0, 0, 0, false, "12.00 zł.", row, false, "MAX", row, true,
         "8.00 zł.", row, "15.00 zł.", row},
        {"max with pending options", 1200, 0, "max", 15, 800, 0, 1600, 900, false, "12.00 zł.", row, false, "MAX",
         row, true, "9.00 zł.", green, "16.00 zł.", green},
        {"max with pending options equal", 1200, 0, "max", 15, 800, 0, 1500, 800, false, "12.00 zł.", row, false,
         "MAX", row, true, "8.00 zł.", same, "15.00 zł.", same},
        {"pending max kind, price text", 1200, 0, "selrabat", 0, 0, 4, 0, 0, true, "12.00 zł.", row, true, "MAX",
         green, true, "12.00 zł.", same, "12.00 zł.", same},
        {"mini equal to the price", 1200, 0, "max", 0, 0, 0, 0, 1200, false, "12.00 zł.", row, false, "MAX", row, true,
         "12.00 zł.", same, "12.00 zł.", same},
    };
    for (const Case& k : cases) {
        // Product 30 is used again for each case, so each field that the cases vary is written
        // anew; a pending value left over would change the next row.
        Product& p = add(30, k.price);
        p.extended.new_price = k.new_price;
        p.item_unit_kind = QString::fromLatin1(k.kind);
        p.item_unit_value = k.value;
        p.item_unit_second = k.second;
        p.extended.new_unit_kind = k.new_kind;
        p.extended.new_max = k.new_max;
        p.extended.new_mini = k.new_mini;
        PriceTable t = product_table(30);
        // The mark belongs to the table row, not to the product, and is lost when the table is
        // built again.
        t.row(1)->marked = k.marked;
        const RowView v = render_row_view(c, t, 1);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(v.cells[enazwa].caption, QStringLiteral("1.  Produkt 30"));
        EXPECT_EQ(v.cells[enazwa].back, k.marked ? pink : row);
        EXPECT_EQ(v.cells[ecena].caption, money_text(k.price) + QStringLiteral(" zł."));
        // The expected texts hold "zł" as UTF-8 bytes, hence fromUtf8; reading them as Latin-1
        // would break the "ł".
        EXPECT_EQ(v.cells[enowacena].caption, QString::fromUtf8(k.shown_new));
        EXPECT_EQ(v.cells[enowacena].back, k.new_back);
        EXPECT_EQ(v.cells[enowacena].visible, k.new_visible);
        EXPECT_EQ(v.cells[erodzaj].caption, QString::fromUtf8(k.kind_caption));
        EXPECT_EQ(v.cells[erodzaj].back, k.kind_back);
        EXPECT_EQ(v.cells[ecenamax].visible, k.options);
        EXPECT_EQ(v.cells[ecenamay].visible, k.options);
        // ecenamax shows the minimum and ecenamay the maximum, whatever their names suggest. Their
        // text and colour matter only while the cells are visible.
        if (k.options) {
            EXPECT_EQ(v.cells[ecenamax].caption, QString::fromUtf8(k.mini));
            EXPECT_EQ(v.cells[ecenamax].back, k.mini_back);
            EXPECT_EQ(v.cells[ecenamay].caption, QString::fromUtf8(k.max));
            EXPECT_EQ(v.cells[ecenamay].back, k.max_back);
        }
        // The editor texts are built for a marked row alone.
        EXPECT_EQ(v.editor.isEmpty(), !k.marked);
    }
    // The marked row's editor, promotion on.
    c.product(30).extended.promotion = 1;
    c.product(30).extended.group = 3;
    PriceTable t = product_table(30);
    t.row(1)->marked = true;
    const RowView v = render_row_view(c, t, 1);
    // Field 2 is the name directly followed by the product number, "Produkt 30" and "30"; field 21
    // has the name without it.
    EXPECT_EQ(v.editor.value(2), QStringLiteral("  Produkt 3030"));
    EXPECT_EQ(v.editor.value(21), QStringLiteral("  Produkt 30"));
    EXPECT_EQ(v.editor.value(27), QStringLiteral("   Tak "));
    EXPECT_EQ(v.editor_27_back, colour::promotion_on);
    EXPECT_EQ(v.editor.value(28), QStringLiteral("  Zupy"));
    EXPECT_EQ(v.promo_buttons, 2);
    // Kept editor: the cells only.
    EXPECT_TRUE(render_row_view(c, t, 1, true).editor.isEmpty());
}

// Drawing a set row is not a pure read: it writes the settled mode, price and discount back to the
// slot and updates set_price_errors. The cases therefore check the slot after the draw as well as
// the cells.
TEST_F(PriceTableTest, SetRowsByModeAndTheInvalidSetFlag)
{
    // Slot 12: Zestaw obiadowy (set product 5: new 31.00) + removed place + Kompot 5.00 = 36.00.
    struct Case {
        const char* what;
        int slot;
        qint32 mode, price, discount;
        const char* shown_price;
        bool price_visible;
        const char* discount_text;
        bool discount_visible;
        const char* badge;
        bool badge_visible, square_visible;
        bool invalid;
        qint32 mode_after, price_after, discount_after;
    };
    // The discount is the sum less the set price: 3600 - 3000 = 600, and 3600 - 3601 = -1, which
    // makes the set invalid. Mode 0 takes the sum as price but keeps its stored discount of 150.
    // Mode 1 without a price also starts from the sum. In slots 450 and 550 the price is settled
    // under the old mode before the new one is forced: 450 gets 3600 from mode 0, and 550 keeps
    // 3000 from mode 2.
    const Case cases[] = {
        {"mode 0: the sum", 12, 0, 0, 150, "36.00 zł", false, "1.50", false, "", false, true, false, 0, 3600, 150},
        {"mode 1 with a discount", 12, 1, 3400, 200, "34.00 zł", true, "2.00", true, "Rabat", true, false, false, 1,
         3400, 200},
        {"mode 1 without a discount", 12, 1, 3400, 0, "34.00 zł", true, "2.00", true, "Rabat", true, false, false, 1,
         3400, 200},
        {"mode 1 without a price", 12, 1, 0, 0, "36.00 zł", true, "0.00", true, "Rabat", true, false, false, 1, 3600,
         0},
        {"mode 2 below the sum", 12, 2, 3000, 0, "30.00 zł", true, "6.00", false, "Reklama", true, false, false, 2,
         3000, 600},
        {"mode 2 at the sum", 12, 2, 3600, 0, "36.00 zł", true, "0.00", false, "Reklama", true, false, false, 2, 3600,
         0},
        {"mode 2 one grosz above", 12, 2, 3601, 0, "36.01 zł", true, "-0.01", false, "Reklama", true, false, true, 2,
         3601, -1},
        {"slot 450 forced to mode 2 after the price", 450, 0, 2000, 0, "36.00 zł", true, "0.00", false, "", false,
         false, false, 2, 3600, 0},
        {"slot 550 forced to mode 0", 550, 2, 3000, 0, "30.00 zł", false, "6.00", false, "", false, false, false, 0,
         3000, 600},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The whole slot is replaced, so nothing that an earlier draw wrote back is carried into
        // this case. The removed place in the middle adds nothing to the sum.
        c.menu_slots[k.slot] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Obiad"),
                                .slot_discount = k.discount, .slot_new_price = k.price, .slot_price_mode = k.mode,
                                .slot_products = {5, removed_entry, 12}};
        // Slot 7 is flagged beforehand and must stay flagged: a draw may add or clear the flag of
        // its own slot only.
        c.set_price_errors = {7};
        const RowView v = render_row_view(c, set_table(k.slot), 1);
        EXPECT_EQ(v.cells[enazwa].caption, QStringLiteral("Zestaw Obiad"));
        EXPECT_EQ(v.cells[ecena].caption, QStringLiteral("36.00 zł."));
        EXPECT_EQ(v.cells[ecena].back, colour::sum_back);
        EXPECT_EQ(v.cells[enowacena].caption, QString::fromUtf8(k.shown_price));
        EXPECT_EQ(v.cells[enowacena].visible, k.price_visible);
        EXPECT_EQ(v.cells[erabat].caption, QString::fromUtf8(k.discount_text));
        EXPECT_EQ(v.cells[erabat].visible, k.discount_visible);
        EXPECT_EQ(v.cells[ecenamap].visible, k.badge_visible);
        if (k.badge_visible) {
            EXPECT_EQ(v.cells[ecenamap].caption, QString::fromUtf8(k.badge));
        }
        EXPECT_EQ(v.cells[ecenamaz].visible, k.square_visible);
        EXPECT_EQ(v.cells[enazwb].caption, k.invalid ? QStringLiteral("* Nieprawidłowa cena zestawu *")
                                                     : QStringLiteral(" - Zestaw"));
        EXPECT_EQ(v.cells[enazwb].fore, k.invalid ? colour::invalid_text : colour::composition_text);
        EXPECT_EQ(c.set_price_errors.contains(k.slot), k.invalid);
        EXPECT_TRUE(c.set_price_errors.contains(7));
        const Slot& s = c.menu_slots[k.slot];
        EXPECT_EQ(s.slot_price_mode, k.mode_after);
        EXPECT_EQ(s.slot_new_price, k.price_after);
        EXPECT_EQ(s.slot_discount, k.discount_after);
    }
    // The flag clears when the row is drawn valid again; the export check sees a
    // wrong set price before any draw.
    c.set_price_errors.clear();
    c.menu_slots[12].slot_new_price = 3601;
    c.menu_slots[12].slot_price_mode = 2;
    // The check works from the prices, not from the flags, and leaves the flags as they are. An
    // export before the first draw thus still finds 36.01 against a sum of 36.00.
    EXPECT_TRUE(any_invalid_set(c));
    EXPECT_TRUE(c.set_price_errors.isEmpty());
    render_row_view(c, set_table(12), 1);
    EXPECT_TRUE(c.set_price_errors.contains(12));
    c.menu_slots[12].slot_new_price = 3500;
    render_row_view(c, set_table(12), 1);
    EXPECT_FALSE(c.set_price_errors.contains(12));
    // The advert cell of a high slot, the filled square, the name of place 0 (which
    // says "Zestaw" itself: not said twice).
    c.menu_slots[12].slot_caption.clear();
    // With the caption empty, the row takes the name of the product in place 0, here product 5.
    c.menu_slots[12].slot_square = 1;
    RowView v = render_row_view(c, set_table(12), 1);
    EXPECT_EQ(v.cells[ecenamaq].back, colour::black);
    EXPECT_EQ(v.cells[enazwa].caption, QStringLiteral("Zestaw obiadowy"));
    v = render_row_view(c, set_table(450), 1);
    EXPECT_EQ(v.cells[enowacena].back, colour::advert_high_slot);
}

// A step sets the new price to price + step, or back to the price if it already stands there.
// Results below 10 gr are raised to 10.
TEST_F(PriceTableTest, CtrlStepsToggleTheNewPrice)
{
    struct Case {
        qint64 step, price;
        qint32 new_price;
        QList<qint32> after;
    };
    // With price 5 and step 100 the new price goes to 105, then back to 5, which is raised to 10,
    // then to 105 again. A pending 1500 is neither end of the toggle, so the first step gives
    // 1300.
    const Case cases[] = {
        {100, 1200, 0, {1300, 1200, 1300}},
        {0, 5, 0, {10, 10, 10}},
        {100, 5, 0, {105, 10, 105}},
        {100, 1200, 1500, {1300, 1200}},
        {100, 1200, 1200, {1300}},
    };
    for (const Case& k : cases) {
        c.price_step = k.step;
        Product& p = add(30, k.price);
        p.extended.new_price = k.new_price;
        // The expected values form a chain: each call starts from the new price the call before it
        // left.
        for (qint32 expected : k.after) {
            step_new_price(c, 30);
            EXPECT_EQ(c.product(30).extended.new_price, expected) << k.price << " " << k.new_price;
        }
    }
    c.price_step = 100;
    c.group_link_on = 1;
    c.product(1).extended.new_price = 1500;
    // Product 1 belongs to group 3, so its pending 1500 is copied to that group.
    group_takes_new_price(c, 1);
    EXPECT_EQ(c.groups[3].group_new_price, 1500);
}

TEST_F(PriceTableTest, TheWheelStepsEachColumn)
{
    // The first flag gives 1 gr and the second 10 gr; the second and third together give the price
    // step passed in. With no flag the step is 0.
    EXPECT_EQ(wheel_step(true, false, false, 25), 1);
    EXPECT_EQ(wheel_step(false, true, false, 25), 10);
    EXPECT_EQ(wheel_step(false, true, true, 25), 25);
    EXPECT_EQ(wheel_step(false, false, false, 25), 0);
    EXPECT_EQ(wheel_column(false, 575 + 5), WheelColumn::new_price);
    EXPECT_EQ(wheel_column(false, 650), WheelColumn::unit_kind);
    EXPECT_EQ(wheel_column(false, 700), WheelColumn::mini);
    EXPECT_EQ(wheel_column(false, 750), WheelColumn::max);
    // The same stretch of the row has another meaning for sets, which is why the row kind is
    // passed along: 660 is the discount there, and 750 is no column at all. For products, 635
    // falls in a gap between two columns.
    EXPECT_EQ(wheel_column(true, 660), WheelColumn::set_discount);
    EXPECT_EQ(wheel_column(true, 750), WheelColumn::none);
    EXPECT_EQ(wheel_column(false, 635), WheelColumn::none);

    struct Case {
        const char* what;
        WheelColumn column;
        int notch;
        qint64 step;
        qint32 new_price, new_kind, new_max;
        double new_mini;
    };
    // Product 30: 12.00 zł, "max" 15 zł / 8.00, nothing pending at the start of each case.
    const Case cases[] = {
        {"new price up 10 gr", WheelColumn::new_price, 1, 10, 1210, 0, 0, 0},
        {"new price down 1 gr", WheelColumn::new_price, -1, 1, 1199, 0, 0, 0},
        {"kind up lowers", WheelColumn::unit_kind, 1, 10, 0, 3, 0, 0},
        {"kind down stays at 4", WheelColumn::unit_kind, -1, 10, 0, 4, 0, 0},
        {"mini from the stored one", WheelColumn::mini, 1, 10, 0, 0, 0, 810},
        {"max from the stored one", WheelColumn::max, -1, 25, 0, 0, 1475, 0},
    };
    for (const Case& k : cases) {
        Product& p = add(30, 1200);
        p.item_unit_kind = QStringLiteral("max");
        p.item_unit_value = 15;
        p.item_unit_second = 800;
        // The previous case left its result on product 30; without this the next notch would start
        // from that.
        p.extended.new_price = p.extended.new_unit_kind = p.extended.new_max = 0;
        p.extended.new_mini = 0;
        EXPECT_TRUE(wheel_edit(c, false, 30, k.column, k.notch, k.step)) << k.what;
        // The columns not under the wheel are compared as well and must still be 0.
        EXPECT_EQ(p.extended.new_price, k.new_price) << k.what;
        EXPECT_EQ(p.extended.new_unit_kind, k.new_kind) << k.what;
        EXPECT_EQ(p.extended.new_max, k.new_max) << k.what;
        EXPECT_EQ(p.extended.new_mini, k.new_mini) << k.what;
    }
    // Nothing below 10 gr; the kind stays within 1..4.
    Product& cheap = add(31, 15);
    // 15 - 10 = 5 is raised to 10, and the second notch cannot go below that either.
    wheel_edit(c, false, 31, WheelColumn::new_price, -1, 10);
    wheel_edit(c, false, 31, WheelColumn::new_price, -1, 10);
    EXPECT_EQ(cheap.extended.new_price, 10);
    cheap.extended.new_unit_kind = 1;
    wheel_edit(c, false, 31, WheelColumn::unit_kind, 1, 10);
    EXPECT_EQ(cheap.extended.new_unit_kind, 1);
    // Set price and discount.
    c.menu_slots[12].slot_new_price = 15;
    c.menu_slots[12].slot_discount = 12;
    // The floor of 10 holds for sets too: 15 - 10 and 12 - 10 both end at 10, price and discount
    // alike.
    wheel_edit(c, true, 12, WheelColumn::new_price, -1, 10);
    wheel_edit(c, true, 12, WheelColumn::set_discount, -1, 10);
    EXPECT_EQ(c.menu_slots[12].slot_new_price, 10);
    EXPECT_EQ(c.menu_slots[12].slot_discount, 10);
    // A grouped product's group takes its values; with grouping on, the group's products follow.
    c.group_link_on = 1;
    // Product 32 costs 9.00 but ends at 1210, not 910: the members receive the group's values
    // rather than being stepped from their own price.
    add(32, 900).extended.group = 7;
    c.product(4).extended.new_price = 0;
    wheel_edit(c, false, 4, WheelColumn::new_price, 1, 10);
    EXPECT_EQ(c.groups[7].group_new_price, 1210);
    EXPECT_EQ(c.groups[7].group_new_max, 1600);
    EXPECT_EQ(c.product(32).extended.new_price, 1210);
    EXPECT_EQ(c.product(32).extended.new_unit_kind, 4);
}

TEST_F(PriceTableTest, SetCellsPendingKindsAndTheMiniEntry)
{
    c.price_step = 250;
    // The discount is set to the current price step, not raised by it.
    set_discount_to_step(c, 12);
    EXPECT_EQ(c.menu_slots[12].slot_discount, 250);
    toggle_set_square(c, 12);
    EXPECT_EQ(c.menu_slots[12].slot_square, 1);
    toggle_set_square(c, 12);
    EXPECT_EQ(c.menu_slots[12].slot_square, 0);
    QList<int> modes;
    for (int i = 0; i < 3; ++i) {
        cycle_set_mode(c, 12);
        modes << c.menu_slots[12].slot_price_mode;
    }
    EXPECT_EQ(modes, (QList<int>{1, 2, 0}));
    // The menu entries count from 0 and the unit kinds from 1, as a pending kind of 0 means that
    // nothing is pending.
    for (int entry = 0; entry < 4; ++entry) {
        set_pending_unit_kind(c, 3, entry);
        EXPECT_EQ(c.product(3).extended.new_unit_kind, entry + 1);
    }
    store_pending_mini(c, 4, 1234);
    EXPECT_EQ(c.product(4).extended.new_mini, 1234);
    // 3 gr is raised to the same floor of 10 that the wheel uses.
    store_pending_mini(c, 4, 3);
    EXPECT_EQ(c.product(4).extended.new_mini, 10);
}

// Moving a product swaps the contents of two product numbers and then rewrites the slots and set
// lists that name them. Direction 1 is up and 2 is down; a refused move returns an empty list.
TEST_F(PriceTableTest, MovingProductsKeepsSetsAndStopsAtPageEdges)
{
    c.group_link_on = 0;
    PriceTable t = build_price_table(c, 0);
    ListState s;
    // Page 2 rows 1..5: products 1, 3, 4, 12; row 5 is page 4's product 2.
    ASSERT_EQ(products_of(t, 2), (QList<int>{1, 3, 4, 12}));
    s.selected_row = 1;
    EXPECT_TRUE(move_product(c, t, s, 1).isEmpty());  // the first row up
    s.selected_row = 4;
    // Row 5 exists but belongs to page 4, so the end of the page stops the move and not the end of
    // the table.
    EXPECT_TRUE(move_product(c, t, s, 2).isEmpty());  // the last row of page 2 down
    EXPECT_EQ(s.selected_row, 4);
    s.selected_row = 0;
    EXPECT_TRUE(move_product(c, t, s, 2).isEmpty());

    // Kompot (12) one up: it becomes product 4, Danie dnia product 12; slots and sets follow.
    c.product(5).item_price_list = {1, 12, 4};
    s.selected_row = 4;
    // Returns the two rows involved, the one left and the one entered, and the selection follows
    // the product to row 3.
    EXPECT_EQ(move_product(c, t, s, 1), (QList<int>{4, 3}));
    EXPECT_EQ(s.selected_row, 3);
    EXPECT_EQ(c.product(4).item_name, QStringLiteral("Kompot"));
    EXPECT_EQ(c.product(12).item_name, QStringLiteral("Danie dnia"));
    // Slot 12 still means Kompot, now number 4, and slot 401 still means Danie dnia, now number
    // 12. Without the rewrite the buttons would sell each other's product.
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{5, removed_entry, 4}));
    EXPECT_EQ(c.menu_slots[401].slot_products, (QList<int>{12}));
    EXPECT_EQ(c.product(5).item_price_list, (QList<double>{1, 4, 12}));

    // A set mark of 1 in entry 0 is no product number: moving product 1 leaves it.
    t = build_price_table(c, 0);
    s.selected_row = 2;  // product 3, above it product 1
    ASSERT_EQ(t.row(2)->product, 3);
    move_product(c, t, s, 1);
    EXPECT_EQ(c.product(5).item_price_list.first(), 1);
    EXPECT_EQ(c.product(5).item_price_list.value(1), 4);
    // Slot 0 held product 1 and follows it to number 3, while the mark of 1 above stays, although
    // it is the same number.
    EXPECT_EQ(c.menu_slots[0].slot_products, (QList<int>{3}));
}

TEST_F(PriceTableTest, MarkedRowsMoveToAPageAndDeletedProductsLeaveTheSlots)
{
    c.group_link_on = 0;
    PriceTable t = build_price_table(c, 0);
    t.row(1)->marked = true;
    t.row(2)->marked = true;
    // Rows 1 and 2 are products 1 and 3. The move writes the page number as their category; the
    // unmarked product 12 keeps 0.
    move_marked_to_page(c, t, 4);
    EXPECT_EQ(c.product(1).extended.category, 4);
    EXPECT_EQ(c.product(3).extended.category, 4);
    EXPECT_EQ(c.product(12).extended.category, 0);
    // clear_marks returns the numbers of the rows it cleared.
    EXPECT_EQ(t.clear_marks(), (QList<int>{1, 2}));

    delete_product(c, 12);
    EXPECT_TRUE(c.product(12).item_name.isEmpty());
    // The place is filled with removed_entry rather than taken out, so the products behind it
    // would keep their positions in the set.
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{5, removed_entry, removed_entry}));
    // The removed places add nothing to the set's sum.
    EXPECT_EQ(set_sum(c, 12), 3100);
}

TEST_F(PriceTableTest, TheRowEditorCommitsFieldsButNotThePromotion)
{
    c.product(12).extended.promotion = 1;
    // The editor pads its texts with blanks, which are trimmed before storing. Field 27 is passed
    // with the text of a promotion switched off, yet the stored 1 must survive: this field is
    // shown but not read back.
    commit_row_editor(c, false, 12,
                      {{21, QStringLiteral("  Kompot wiśniowy ")}, {22, QStringLiteral("  Kompot")},
                       {26, QStringLiteral(" A")}, {27, QStringLiteral("   - - -")}});
    EXPECT_EQ(c.product(12).item_name, QStringLiteral("Kompot wiśniowy"));
    EXPECT_EQ(c.product(12).item_vat, QStringLiteral("A"));
    EXPECT_EQ(c.product(12).extended.promotion, 1);
    // For a set the same field numbers lead to the slot: 21 is its caption and 23 its picture.
    commit_row_editor(c, true, 12, {{21, QStringLiteral("  Obiad")}, {23, QStringLiteral("  a.jpg")}});
    EXPECT_EQ(c.menu_slots[12].slot_caption, QStringLiteral("Obiad"));
    EXPECT_EQ(c.menu_slots[12].slot_picture, QStringLiteral("a.jpg"));
}

TEST(PriceTableScroll, TwentyPixelsANotchWithinThePage)
{
    // Offsets run from 0 down to a limit set by the row count. 15 rows fit, so nothing moves. With
    // 20 rows the limit is -175: -160 - 20 = -180 is held there, and -20 + 3 * 20 = 40 is held at
    // 0.
    EXPECT_EQ(scrolled_offset(0, -1, 15), 0);
    EXPECT_EQ(scrolled_offset(0, -1, 20), -20);
    EXPECT_EQ(scrolled_offset(-160, -1, 20), -175);
    EXPECT_EQ(scrolled_offset(-20, 3, 20), 0);
    EXPECT_EQ(money_text(1234), QStringLiteral("12.34"));
    // The sign must survive although the whole złoty part is 0; a set one grosz above its sum
    // shows this as its discount.
    EXPECT_EQ(money_text(-1), QStringLiteral("-0.01"));
}
