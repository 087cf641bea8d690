/*
 * Checks how receipts become lines of the sales day file, how those lines are read back, and how
 * the records feed the serving analysis. Sample orders are formatted and compared byte for byte
 * with stored text, then read as records inside a time window. Further records, built in place,
 * are counted into dish groups and their chart columns turned into a share.
 */
#include "common/io/files.h"
#include "kasa/order/sales_day.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using namespace order;

TEST(SalesDay, ReceiptLinesByteExactAndOneEmptyLineBeforeARunsFirst)
{
    const auto orders = sample::two_orders();
    const QTime t(12, 34, 56);
    const QByteArray lines = sample::golden("receipt.rap");
    EXPECT_EQ(sales_day_lines(orders, t, true, false), lines);
    // The empty line needs both flags: the calls above and below set one each and get the bare
    // lines.
    EXPECT_EQ(sales_day_lines(orders, t, true, true), "\r\n" + lines);
    EXPECT_EQ(sales_day_lines(orders, t, false, true), lines);
    EXPECT_EQ(sales_day_file_path("Firma", "Kasa1", QDate(2026, 12, 1)),
              QStringLiteral("Firma/Kasa1/Raporty/Kas 01.12.2026.rap"));
}

TEST(SalesDay, ReaderKeepsTheWindowAndScalesTheFields)
{
    const AnalysisWindow w;
    QByteArray day = sample::golden("receipt.rap");
    // Both ends of the window count: 09:00:00 and 20:00:00 stay, one second outside either is
    // dropped. The five stored lines plus these two make 7.
    day += "~08:59:59= 5[a]<1>(0){1}'B#\r\n~09:00:00= 6[b]<2.25>(0.1){0.35}'A#\r\n"
           "~20:00:01= 7[c]<1>(0){1}'B#\r\n~20:00:00= 8[d]<1>(0){1}'B#\r\n";
    const auto r = read_sales_day(day, w);
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0].second, 12 * 3600 + 34 * 60 + 56 - 32400);
    EXPECT_EQ(r[1].product, 17);
    EXPECT_EQ(r[1].name, QString::fromUtf8("Surówka"));
    EXPECT_EQ(r[1].discount, 50);
    EXPECT_EQ(r[2].quantity, 2000);
    EXPECT_EQ(r[5].second, 0);
    // Prices and discounts are read in hundredths, quantities in thousandths: 2.25 gives 225 and
    // 0.35 gives 350.
    EXPECT_EQ(r[5].price, 225);
    EXPECT_EQ(r[5].quantity, 350);
    EXPECT_EQ(r[5].vat, QStringLiteral("A"));
    EXPECT_EQ(r[6].product, 8);
    // An empty time ends the reading.
    EXPECT_EQ(read_sales_day("~=5[x]<1>(0){1}'B#\r\n~10:00:00= 5[a]<1>(0){1}'B#", w).size(), 0);
}

TEST(SalesDay, AppendedReceiptsKeepEarlierContent)
{
    probe::TempFolders t;
    const QString path = t.program() + "/day.rap";
    probe::write_bytes(path, "~10:00:00= 1[x]<1>(0){1}'B#\r\n");
    const auto orders = sample::two_orders();
    ASSERT_TRUE(io::append_record(path, sales_day_lines(orders, QTime(12, 34, 56), true, true)));
    ASSERT_TRUE(io::append_record(path, sales_day_lines(orders, QTime(12, 34, 56), false, true)));
    const QByteArray g = sample::golden("receipt.rap");
    EXPECT_EQ(probe::read_bytes(path), "~10:00:00= 1[x]<1>(0){1}'B#\r\n\r\n" + g + g);
    // One earlier record and two receipts of five make 11, so the empty line between them does not
    // stop the reader as an empty time does.
    EXPECT_EQ(read_sales_day(probe::read_bytes(path), AnalysisWindow{}).size(), 11);
}

namespace {

SaleRecord at_column(int x, qint32 product)
{
    SaleRecord r;
    // Seconds count from 09:00 and a column spans about 65 of them: column 100 gives 6491, which
    // is 10:48:11.
    r.second = qint32(x * (72000 - 32400) / 610.0);
    r.product = product;
    return r;
}

}  // namespace

TEST(ServingAnalysis, GroupsCountSalesAndFillGaps)
{
    const AnalysisWindow w;
    QVector<DishGroup> groups;
    groups.resize(21);
    groups[0].product[9] = 555;  // a slot the defaults do not list keeps its product
    groups[0].product[0] = 1;
    const int last = set_default_groups(groups);
    EXPECT_EQ(last, 20);
    EXPECT_EQ(groups[0].product[0], 60);
    EXPECT_EQ(groups[0].product[9], 555);
    EXPECT_EQ(groups[19].product[8], 81);
    EXPECT_EQ(groups[6].name, QString::fromUtf8("Pierogi z mięsem"));

    // Ten sales of group 0: nine in column 100, one in 120; limit 549 columns.
    QVector<SaleRecord> records;
    for (int i = 0; i < 9; ++i)
        records.append(at_column(100, 60));
    records.append(at_column(120, 106));
    records.append(at_column(300, 26));  // group 5
    count_group_sales(groups, last, records, w);
    EXPECT_EQ(groups[0].count, 10);
    EXPECT_EQ(groups[5].count, 1);

    struct Case {
        bool fill;
        int covered;
        int sales;
    } cases[] = {{true, 21, 4}, {false, 2, 0}};
    for (auto& c : cases) {
        // Filling marks the gap in the group's own columns, so each case counts afresh; otherwise
        // the second would start with 21 columns covered.
        count_group_sales(groups, last, records, w);
        groups[0].sales = 0;
        compute_group_sales_share(groups[0], w, c.fill);
        int covered = 0;
        for (auto m : groups[0].columns)
            covered += m ? 1 : 0;
        // Filled, columns 100 to 120 make 21, or 3.8 percent of 549; unfilled, the two sale
        // columns make 0.4 percent.
        EXPECT_EQ(covered, c.covered);
        EXPECT_EQ(groups[0].sales, c.sales);
    }
    EXPECT_EQ(core_first_column(w), 55);
    EXPECT_EQ(core_last_column(w), 555);
    EXPECT_EQ(analysis_now(8 * 3600, w), 68400);
    EXPECT_EQ(analysis_now(12 * 3600, w), 12 * 3600);
    EXPECT_EQ(analysis_now(19 * 3600 + 1, w), 68400);
}

TEST(ServingAnalysis, TouchedRowIsBoundsChecked)
{
    struct Case {
        int y, last, row;
    } cases[] = {{54, 20, 0}, {88, 20, 1}, {700, 20, 19}, {734, 20, 0 - 1}, {0, 20, -1}, {5000, 20, -1}, {60, 0, -1}};
    for (auto& c : cases)
        EXPECT_EQ(group_at(c.y, c.last), c.row) << c.y;
}
