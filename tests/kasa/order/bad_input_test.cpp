// The till's day and staff files read back damaged: cut short, empty, garbage,
// over-long lines, huge and negative numbers. Every reader ends, returns values
// inside their ranges, and a sound file still reads as before.
#include "common/text/codec.h"
#include "kasa/order/customers.h"
#include "kasa/order/order_journal.h"
#include "kasa/order/receipt.h"
#include "kasa/order/sales_day.h"
#include "kasa/order/staff.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A file of the repository, named from its top.
QByteArray data_file(const char* rel)
{
    // The path climbs two levels from the place fixture() points to, so moving the fixtures folder
    // would break it.
    return probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("../../") + QLatin1String(rel)));
}

}  // namespace

// Each of the five sound files is damaged in turn and every damaged version goes to all the
// readers, including those meant for another kind of file. The checks are therefore on ranges and
// sizes, not on exact values.
TEST(BadDayAndStaffFiles, ReadersEndWithValuesInRange)
{
    const QByteArray staff = data_file("demo/Bistro/Kasa1/pracownicy.baz");
    // Three people take the slots k1, w1 and w2, which are restored as names 0, 1 and 2. Anna's
    // later line with "-" gives her slot up, so name 1 is expected empty.
    const QByteArray journal = order::staff_journal_line(QStringLiteral("Welkor"), QTime(8, 1, 2), QStringLiteral("k1"))
        + order::staff_journal_line(QStringLiteral("Anna"), QTime(8, 5), QStringLiteral("w1"))
        + order::staff_journal_line(QStringLiteral("Piotr"), QTime(9, 0), QStringLiteral("w2"))
        + order::staff_journal_line(QStringLiteral("Anna"), QTime(12, 0), QStringLiteral("-"));
    const QByteArray customers = data_file("demo/baza.dat");
    const QByteArray par = data_file("tests/kasa/order/golden/receipt.par");
    const QByteArray rap = data_file("tests/kasa/order/golden/receipt.rap");
    // An empty source would leave the damaged cases with nothing real to damage, so the test stops
    // here.
    ASSERT_FALSE(staff.isEmpty());
    ASSERT_FALSE(customers.isEmpty());
    ASSERT_FALSE(par.isEmpty());
    ASSERT_FALSE(rap.isEmpty());

    // The sound files first, so that the damaged cases below compare with them.
    ASSERT_EQ(order::read_employees(staff).size(), 3);
    const order::StaffSlots restored = order::restore_staff_slots(journal, {});
    EXPECT_EQ(restored.name[0], QStringLiteral("Welkor"));
    EXPECT_EQ(restored.name[1], QString());
    EXPECT_EQ(restored.name[2], QStringLiteral("Piotr"));
    EXPECT_EQ(order::find_customer(customers, QStringLiteral("1001")).points, 10);
    const order::DayOrders sound_day = order::read_day_orders(par, QStringLiteral("Welkor"));
    ASSERT_GT(sound_day.last_order_number, 0);
    // The same default window serves the sound read and the damaged ones, and its ends give the
    // limits for the seconds checked below.
    const order::AnalysisWindow w;
    const QVector<order::SaleRecord> sound_sales = order::read_sales_day(rap, w);
    ASSERT_FALSE(sound_sales.isEmpty());

    for (const auto& [name, sound] : {std::pair{"staff", staff}, std::pair{"journal", journal},
                                      std::pair{"customers", customers}, std::pair{"par", par},
                                      std::pair{"rap", rap}}) {
        for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QLatin1String(name), d.what).toStdString());
            const QVector<order::Employee> people = order::read_employees(d.bytes);
            EXPECT_LE(people.size(), 999);
            for (const order::Employee& e : people) {
                EXPECT_LE(e.name.size(), 20);
                EXPECT_LE(e.pin.size(), 20);
                EXPECT_LE(e.card.size(), 40);
                EXPECT_GE(e.role, -9);
                EXPECT_LE(e.role, 9);
            }

            // Starts from the slots restored above, where the sound read started from an empty
            // set, so earlier names are present while the damaged text is read.
            const order::StaffSlots s = order::restore_staff_slots(d.bytes, restored);
            for (const QString& n : s.name)
                EXPECT_LE(n.size(), 30);

            // The empty number is looked up too, since a lookup without a number must also give
            // points within 0 to 999.
            for (const QString& number : {QStringLiteral("1001"), QStringLiteral("1002"), QString()}) {
                const order::Customer c = order::find_customer(d.bytes, number);
                EXPECT_GE(c.points, 0);
                EXPECT_LE(c.points, 999);
            }

            const order::DayOrders day = order::read_day_orders(d.bytes, QStringLiteral("Welkor"));
            EXPECT_TRUE(day.found);
            EXPECT_GE(day.cashier_receipt_count, 0);
            // Whatever the file says, the next number is a number after it.
            const qint32 next = order::draw_order_number(0, day.last_order_number, false, true);
            // Equality is allowed because the last number may already be the largest qint32, which
            // has no successor in that type.
            EXPECT_GE(next, day.last_order_number);
            // Rules out both 0 and a negative number from a sum that wrapped round.
            EXPECT_GT(next, 0);
            const QVector<qint32> numbers = order::journal_numbers({order::StoredOrder{}}, day.last_order_number);
            ASSERT_EQ(numbers.size(), 1);
            EXPECT_GE(numbers[0], day.last_order_number);

            const QVector<order::SaleRecord> sales = order::read_sales_day(d.bytes, w);
            // A sale record opens with ~, so a reader that returned more records than there are
            // such signs would have made some up.
            EXPECT_LE(sales.size(), d.bytes.count('~'));
            for (const order::SaleRecord& r : sales) {
                // Inside the window, so that the chart's column stays on the chart.
                EXPECT_GE(r.second, 0);
                EXPECT_LE(r.second, w.end - w.start);
                EXPECT_LE(r.name.size(), 60);
            }
        }
    }
}

TEST(BadDayAndStaffFiles, NumbersBeyondTheirTypeStopAtItsEnds)
{
    // Too large a number is held at the type's end, a text that is no number counts as 0, and a
    // negative one does not stop the reading: after -5 the line with 0003 still gives 3.
    const struct {
        const char* what;
        QByteArray bytes;
        qint32 last_order;
    } par_cases[] = {
        {"ten nines", "~9999999999=\r\n_Welkor=--\r\n", std::numeric_limits<qint32>::max()},
        {"largest number", "~2147483647=\r\n", std::numeric_limits<qint32>::max()},
        {"negative", "~-5=\r\n_Anna=--\r\n~0003=\r\n", 3},
        {"not a number", "~abc=\r\n", 0},
    };
    for (const auto& c : par_cases) {
        SCOPED_TRACE(c.what);
        const order::DayOrders d = order::read_day_orders(c.bytes, QStringLiteral("Welkor"));
        EXPECT_EQ(d.last_order_number, c.last_order);
        EXPECT_GE(order::draw_order_number(0, d.last_order_number, false, true), d.last_order_number);
    }

    // 596524 hours are 2147486400 seconds, 2753 more than a qint32 holds, so the result stops at
    // the limit. Minutes and seconds above 59 are accepted and simply added up: 99:99:99 gives
    // 362439.
    const struct {
        const char* time;
        qint32 seconds;
    } times[] = {
        {"12:05:00", 12 * 3600 + 5 * 60},
        {"596524:00:00", std::numeric_limits<qint32>::max()},   // past the end of a 32-bit count
        {"-596524:00:00", std::numeric_limits<qint32>::min()},
        {"99:99:99", 99 * 3600 + 99 * 60 + 99},
        {"", 0},
    };
    for (const auto& c : times)
        EXPECT_EQ(order::time_text_seconds(QString::fromLatin1(c.time)), c.seconds) << c.time;

    // Money and quantities of a damaged sales day file stay inside 32 bits.
    const QVector<order::SaleRecord> r = order::read_sales_day(
        "~12:05:00=99999999999999[Zupa]<99999999999999>(-99999999999999){99999999999999}'B#\r\n", {});
    // Checked before r[0] is used; it also shows that 12:05:00 lies inside the default window.
    ASSERT_EQ(r.size(), 1);
    // Plain truncation to 32 bits would turn 99999999999999 into 276447231, which looks like a
    // valid number; the limits show that the value was held back instead.
    EXPECT_EQ(r[0].product, std::numeric_limits<qint32>::max());
    EXPECT_EQ(r[0].price, std::numeric_limits<qint32>::max());
    EXPECT_EQ(r[0].discount, std::numeric_limits<qint32>::min());
    EXPECT_EQ(r[0].quantity, std::numeric_limits<qint32>::max());
}
