// The promotion text: written from a window's cells, read back, its hours
// corrected, the reduced price rounded, and a full week through the product file.
#include "ceny/price_files.h"
#include "ceny/promotions.h"
#include "tests/ceny/fixture_till.h"

#include <gtest/gtest.h>

using namespace ceny;

namespace {

// The text opens with active/days/open/close, then gives day/hour/value for each non-zero cell,
// joined by underscores. Each expected string is checked twice: as written from the grid, and as
// written again after being read back.
TEST(Promotions, TheTextOfTheWindowsCells)
{
    struct Case {
        const char* what;
        // Row 9 holds the reduction rather than a weekday, so its cells are written although 9
        // lies outside the window's days.
        QList<QList<int>> cells;  // day, hour, value
        int active, days;
        QString text;
    };
    // With days 0 and hours 11 to 18, the cells 5/12, 0/19 and 0/10 are dropped and only 4/17
    // stays. Days 1 lets row 5 in. The line break counts reduction cells too: 9/0/17 is the
    // seventh piece and starts the second line.
    const Case cases[] = {
        {"nothing set", {}, 0, 0, "<0/0/11/18_\r\n\r\n>"},
        {"one cell and the reduction", {{0, 12, 1}, {9, 0, 17}, {9, 1, 2}}, 1, 0,
         "<1/0/11/18_\r\n0/12/1_9/0/17_9/1/2\r\n>"},
        {"seven cells: a line break after the sixth",
         {{0, 12, 1}, {0, 13, 1}, {1, 12, 2}, {1, 13, 2}, {2, 12, 3}, {2, 13, 3}, {9, 0, 17}}, 1, 0,
         "<1/0/11/18_\r\n0/12/1_0/13/1_1/12/2_1/13/2_2/12/3_2/13/3_\r\n9/0/17\r\n>"},
        {"cells outside the window are left out", {{5, 12, 1}, {0, 19, 2}, {0, 10, 3}, {4, 17, 3}}, 0, 0,
         "<0/0/11/18_\r\n4/17/3\r\n>"},
        {"six days keep Saturday", {{5, 12, 1}}, 0, 1, "<0/1/11/18_\r\n5/12/1\r\n>"},
    };
    for (const Case& k : cases) {
        Promotion p;
        p.promotion_active = k.active;
        p.promotion_days = k.days;
        for (const QList<int>& cell : k.cells)
            p.promotion_grid[cell[0]][cell[1]] = cell[2];
        EXPECT_EQ(promotion_text(p, layout_of(p)), k.text) << k.what;
        // Read back into a fresh promotion, the same text again.
        Promotion read;
        // The comparison is on text, not on grids, because cells outside the window never reach
        // the text and can't come back.
        read_promotion(k.text, read);
        EXPECT_EQ(promotion_text(read, layout_of(read)), k.text) << k.what;
    }
    EXPECT_EQ(promotion_file_bytes(QStringLiteral("<0/0/11/18_\r\n\r\n>")), QByteArray("<0/0/11/18_\r\n\r\n>\r\n"));
}

// A header that is missing or too short leaves a fresh promotion's values alone: "<1>" does not
// even set active. Line breaks between pieces are optional.
TEST(Promotions, TheReaderKeepsOrCorrectsValues)
{
    struct Case {
        const char* text;
        int active, days, open, close;
        int cell;  // grid(0, 12)
    };
    // Hours 15/15 are replaced as a pair by 11/20, not by the 11/18 of a fresh promotion, while
    // 20/30 keeps its opening and only has the closing cut to 24.
    const Case cases[] = {
        {"", 0, 0, 11, 18, 0},
        {"<1>", 0, 0, 11, 18, 0},
        {"<1/2/9/22_\r\n0/12/3_\r\n>", 1, 2, 9, 22, 3},
        {"<1/2/15/15_0/12/1>", 1, 2, 11, 20, 1},   // less than an hour
        {"<0/0/20/30_>", 0, 0, 20, 24, 0},         // closing after midnight
        {"<0/0/11/18_12/0/1_0/24/1_0/12_x/y/z/w>", 0, 0, 11, 18, 0},  // out of range and short pieces
    };
    for (const Case& k : cases) {
        Promotion p;
        read_promotion(QString::fromLatin1(k.text), p);
        EXPECT_EQ(p.promotion_active, k.active) << k.text;
        EXPECT_EQ(p.promotion_days, k.days) << k.text;
        EXPECT_EQ(p.promotion_open_hour, k.open) << k.text;
        EXPECT_EQ(p.promotion_close_hour, k.close) << k.text;
        EXPECT_EQ(p.promotion_grid[0][12], k.cell) << k.text;
    }
}

TEST(Promotions, HoursCaptionsAndTheReducedPrice)
{
    Promotion p;
    // Opening at or past the closing pushes the closing to one hour later, here 20 to 21. Moving
    // the opening back to 8 does not restore 18.
    set_open_hour(p, 20);  // closing 18
    EXPECT_EQ(p.promotion_close_hour, 21);
    set_open_hour(p, 8);
    EXPECT_EQ(p.promotion_close_hour, 21);
    set_close_hour(p, 12);
    EXPECT_EQ(p.promotion_close_hour, 12);
    EXPECT_EQ((QStringList{discount_caption(0), discount_caption(1), discount_caption(2), discount_caption(3)}),
              (QStringList{"", "10%", "20%", "50%"}));
    EXPECT_EQ(reduction_caption(0), QStringLiteral("0%"));
    EXPECT_EQ((QList<int>{next_discount(0), next_discount(1), next_discount(2), next_discount(3)}),
              (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(duration_caption(next_duration(0)), QStringLiteral("Do odwołania"));
    EXPECT_EQ(duration_caption(next_duration(1)), QStringLiteral("Tylko dzisiaj"));

    struct Case {
        qint64 price, new_price;
        int kind;
        qint64 reduced;
    };
    // Rounding takes two steps, first to a whole number and then to tens, with halves going to the
    // even ten. The first two rows show that whichever price is non-zero gets used; no row sets
    // both.
    const Case cases[] = {
        {0, 1234, 2, 990},   // 987.2 -> 987 -> 990
        {1234, 0, 2, 990},
        {1000, 0, 0, 1000},
        {1250, 0, 3, 620},   // 625 -> 62.5 -> 62 (halves to even)
        {1350, 0, 3, 680},   // 675 -> 67.5 -> 68
        {999, 0, 1, 900},    // 899.1 -> 899 -> 900
    };
    for (const Case& k : cases) {
        Product pr;
        pr.item_price = k.price;
        pr.extended.new_price = qint32(k.new_price);
        EXPECT_EQ(reduced_price(pr, k.kind), k.reduced) << k.price << ' ' << k.new_price;
    }
}

TEST(Promotions, AFullWeekSurvivesTheProductFile)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    Promotion p;
    p.promotion_active = 1;
    p.promotion_days = 2;
    p.promotion_open_hour = 10;
    p.promotion_close_hour = 22;
    // Values run from 1 to 3, never 0, since a zero cell would not be written. The 84 cells and
    // three reduction cells make 87 pieces, so the product file must carry many line breaks
    // intact.
    for (int day = 0; day < 7; ++day)
        for (int hour = 10; hour < 22; ++hour)
            p.promotion_grid[day][hour] = 1 + (day + hour) % 3;
    p.promotion_grid[reduction_day] = {4, 2, 1};
    c.promotion_text = promotion_text(p, layout_of(p));
    // A separate object is read into, so the text can only have come from the bytes.
    Ceny read;
    read_price_bytes(read, product_file_bytes(c, PriceForm::edit), menu_file_bytes(c, PriceForm::edit));
    EXPECT_EQ(read.promotion_text, c.promotion_text);
    Promotion back;
    read_promotion(read.promotion_text, back);
    EXPECT_EQ(back.promotion_grid, p.promotion_grid);
    EXPECT_EQ(back.promotion_close_hour, 22);
}

TEST(Promotions, TheListReachesTheLastProduct)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    for (int i = 1; i <= c.item_count; ++i)
        c.product(i).extended.promotion = 1;
    const QList<int> listed = products_in_promotion(c);
    ASSERT_FALSE(listed.isEmpty());
    int last_placed = 0;
    // Products without a place can't be expected in the list even when marked, so the last placed
    // one is searched for instead of assuming item_count. Numbering starts at 1.
    for (int i = 1; i <= c.item_count; ++i)
        if (product_place(c, i) > 0)
            last_placed = i;
    EXPECT_EQ(listed.last(), last_placed);
}

}  // namespace
