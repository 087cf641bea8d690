// The arithmetic of page printing: page units turned into the printer's and the
// picture's units, and a printer font's points into a size code.
#include "kasa/fiscal/page_layout.h"

#include <gtest/gtest.h>

using namespace fiscal;

TEST(PageLayout, SizeCodeNearestToPrinterPoints)
{
    const struct {
        double points;
        int code;
    } cases[] = {{8, 2}, {12, 3}, {3.9, 1}, {39, 10}, {1, 1}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(page::size_code_for_points(c.points), c.code) << c.points << " points";
}

TEST(PageLayout, PageUnitsOnEachOutput)
{
    const struct {
        PageOutput output;
        double factor, font_10;
        QPointF at_100_200;
    } cases[] = {
        {PageOutput::picture, 4, 40, {400, 800}},
        {PageOutput::printer, 19.5, 39, {1950, 3900}},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(page::unit_factor(c.output), c.factor);
        EXPECT_DOUBLE_EQ(page::font_size(c.output, 10), c.font_10);
        EXPECT_EQ(page::point(c.output, 100, 200), c.at_100_200);
    }
    // The preview is 1010 x 740; the takings report scrolls over 270 units, an
    // invoice over 340 a page.
    EXPECT_EQ(page::preview_size(), QSize(1010, 740));
    const struct {
        std::optional<int> pages;
        int range;
    } ranges[] = {{std::nullopt, 270}, {1, 340}, {3, 1020}};
    for (const auto& r : ranges) {
        EXPECT_EQ(page::scroll_range(r.pages), r.range);
        EXPECT_EQ(page::picture_size(r.pages), QSize(1010, 740 + 4 * r.range));
    }
}
