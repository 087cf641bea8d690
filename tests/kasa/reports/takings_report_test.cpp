// The cashier takings report on a recording canvas that keeps every call in page
// units: the whole page against a golden call list, the rows that change with
// the balance, the date, office mode, the preview's scroll and its wheel, and
// the office's report of damaged day files.
#include "kasa/reports/daily_report.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/reports/takings_report.h"
#include "tests/support/damaged_files.h"
#include "tests/support/recording_canvas.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace reports;
using namespace cashup;

namespace {

// A shift with a surplus, an advance to a person with a long name, and every
// denomination counted at the start and the end.
CountTable fixture()
{
    CountTable t;
    // Amounts are in grosze, so 500 is 5,00 and 20000 is 200,00. The pieces differ from line to
    // line and between start and end, so a swapped row or column would change the drawn page.
    const qint64 values[denomination_lines] = {500, 200, 100, 50, 20, 10, 20000, 10000, 5000, 2000, 1000, 1};
    for (int n = 0; n < denomination_lines; ++n) {
        t.line(start_count, n).pieces = 1 + n;
        // The last line gets a few grosze on top of pieces times value: 12 * 1 + 7 = 19 here and
        // 13 * 1 + 13 = 26 at the end. Its amount therefore can't be had by multiplying, and a
        // report that recomputed amounts from pieces would show it.
        t.line(start_count, n).amount = values[n] * (1 + n) + (n == 11 ? 7 : 0);
        t.line(end_count, n).pieces = 2 + n;
        t.line(end_count, n).amount = values[n] * (2 + n) + (n == 11 ? 13 : 0);
    }
    t.line(settlement, line::daily_report).amount = 150000;
    t.line(settlement, line::terminal).amount = 30000;
    t.line(expenses, 0).first = QStringLiteral("Premia");
    t.line(expenses, 0).amount = 5000;
    // The entry holds its kind and the person's name with a line break between them. On paper the
    // break becomes one blank and the text is cut: 8 letters, the blank and 15 characters of the
    // name make 24.
    t.line(expenses, 1).first = QStringLiteral("Zaliczka\r\nKonstanty Brzęczyszczykiewicz");
    t.line(expenses, 1).amount = 10000;
    t.line(settlement, person_line).first = QStringLiteral("Anna Nowak");
    t.line(settlement, cook_line).first = QStringLiteral("Jan Kowal");
    // The totals come last, since they are taken from the lines filled above.
    for (int s : {start_count, end_count})
        count_totals(t, s, {});
    return t;
}

// The report as the cash-up window draws it on the settlement page, with the
// balance line (grosze: above 0 a surplus) as the totals left it.
TakingsInputs report_of(CountTable t, qint64 balance = 0)
{
    // The table is a copy, so the caller's stays as it was. The balance is put in after the totals
    // and needn't agree with the counts, but it must be there before the view is made, because the
    // row's caption follows its sign.
    t.line(settlement, line::balance).amount = balance;
    const CashCountView v = show_cash_count(t, settlement, 1);
    TakingsInputs in = takings_inputs(v, t);
    // A fixed date and time keep the page the same on whatever day the test runs.
    in.year = 2024;
    in.month = 3;
    in.day = 5;
    in.clock = QTime(9, 5);
    return in;
}

QStringList draw(const TakingsInputs& in, int y0 = 0)
{
    probe::RecordingCanvas c(fiscal::PageOutput::picture);
    draw_takings_report(c, in, y0);
    return c.calls;
}

// Gives the first call that starts with the prefix, or an empty string when there is none, so a
// row that was not drawn fails the comparison. Prefixes end in a blank, so that "57 " does not
// also match a longer number.
QString find_at(const QStringList& calls, const QString& prefix)
{
    for (const QString& c : calls)
        if (c.startsWith(prefix))
            return c;
    return {};
}

TEST(TakingsReport, PageEqualsTheGoldenCallList)
{
    const TakingsInputs in = report_of(fixture(), 1250);
    // Checked before drawing: with another caption the whole list would differ for a reason that
    // is hard to see in it.
    ASSERT_EQ(in.descriptions[line::balance], QStringLiteral("Superata"));
    const QStringList calls = draw(in);
    QFile golden(QStringLiteral(REPORTS_TEST_DATA "/takings_report.calls"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(calls, expected) << qPrintable(calls.join(QLatin1Char('\n')));
    // The advance: "Zaliczka", a blank and the name, 24 characters at x 151.
    EXPECT_EQ(find_at(calls, QStringLiteral("text 151 57 ")),
              QStringLiteral("text 151 57 3 0 [Zaliczka Konstanty Brzęc]"));
    EXPECT_TRUE(find_at(calls, QStringLiteral("text 102 128 3 0 [+ ")).size() > 0);
}

TEST(TakingsReport, BalanceRowFollowsTheDifference)
{
    struct Case {
        const char* name;
        qint64 balance;
        QString row;
    };
    // A surplus is written with "+ " and a blank, a shortfall with "-" and no blank, and zero with
    // no sign under the double caption.
    for (const Case& c : std::vector<Case>{
             {"surplus", 1250, QString::fromUtf8("text 102 128 3 0 [+ 12,50 zł.]")},
             {"shortfall", -1250, QString::fromUtf8("text 102 128 3 0 [-12,50 zł.]")},
             {"none", 0, QString::fromUtf8("text 102 128 3 0 [0,00 zł.]")},
         }) {
        SCOPED_TRACE(c.name);
        const QStringList calls = draw(report_of(fixture(), c.balance));
        const QString caption = c.balance > 0 ? QStringLiteral("Superata")
                                : c.balance < 0 ? QStringLiteral("Manko")
                                                : QStringLiteral("Manko/Superata");
        EXPECT_EQ(find_at(calls, QStringLiteral("text 43 131 ")), QStringLiteral("text 43 131 2 0 [") + caption + "]");
        EXPECT_EQ(find_at(calls, QStringLiteral("text 102 128 ")), c.row);
    }
}

// "Pokaż" of a day file whose settlement lines were saved before its count
// changed (never settled on the settlement page): the paper shows the difference
// of the count the file holds.
TEST(TakingsReport, OfficePrintsTheDifferenceOfTheCountInTheFile)
{
    struct Case {
        const char* what;
        qint64 start, report, terminal, counted;
        const char* caption;
        const char* row;
    };
    const Case cases[] = {
        {"34,00 missing", 3400, 0, 0, 0, "Manko", "text 102 128 3 0 [-34,00 zł.]"},
        {"100,00 over", 0, 3000, 3000, 10000, "Superata", "text 102 128 3 0 [+ 100,00 zł.]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance line is never set here, so the printed difference has to come from the other
        // figures. Expected is counted plus terminal less start and report: 0 + 0 - 3400 - 0 =
        // -34,00, and 10000 + 3000 - 0 - 3000 = 100,00.
        CountTable t;
        t.line(start_count, total_line).amount = c.start;
        t.line(end_count, total_line).amount = c.counted;
        t.line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), 1, c.report};
        t.line(settlement, line::terminal).amount = c.terminal;
        const TakingsInputs in = day_file_takings(settlement_file_bytes(t), QStringLiteral("Kasa1 05.03.2024.roz"), 1);
        const QStringList calls = draw(in);
        EXPECT_EQ(find_at(calls, QStringLiteral("text 43 131 ")),
                  QStringLiteral("text 43 131 2 0 [") + QString::fromUtf8(c.caption) + "]");
        EXPECT_EQ(find_at(calls, QStringLiteral("text 102 128 ")), QString::fromUtf8(c.row));
    }
}

TEST(TakingsReport, HeadingInTillAndOfficeMode)
{
    TakingsInputs in = report_of(fixture());
    EXPECT_EQ(find_at(draw(in), QStringLiteral("text 10 30 ")),
              QStringLiteral("text 10 30 3 1 [Data:  5 marca  2024     g.  9:05]"));
    // Day 0 means no date: the label stays and nothing follows it.
    in.day = 0;
    EXPECT_EQ(find_at(draw(in), QStringLiteral("text 10 30 ")), QStringLiteral("text 10 30 3 1 [Data: ]"));
    // In office mode the file name without its ".roz" becomes the title, the date line is drawn
    // empty, and the cashier's name comes from the settling person's line.
    in.office_mode = true;
    in.office_file_name = QStringLiteral("Kasa1 05.03.2024.roz");
    const QStringList calls = draw(in);
    EXPECT_EQ(calls.first(), QStringLiteral("text 90 15 5 1 [Kasa1 05.03.2024]"));
    EXPECT_EQ(find_at(calls, QStringLiteral("text 10 30 ")), QStringLiteral("text 10 30 3 1 []"));
    EXPECT_EQ(find_at(calls, QStringLiteral("text 150 30 ")), QStringLiteral("text 150 30 3 1 [KASJER: Anna Nowak]"));
}

TEST(TakingsReport, DamagedDayFilesPrintTheCountsTheyHold)
{
    const QByteArray sound = settlement_file_bytes(fixture());
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        const TakingsInputs in = day_file_takings(d.bytes, QStringLiteral("Kasa1 05.03.2024.roz"), 1);
        CountTable read;
        // The reader itself gives the expected counts. Whatever it makes of a damaged file, the
        // report must show the same and not a reading of its own.
        read_settlement_file(d.bytes, read);
        for (int n = 0; n < denomination_lines; ++n) {
            EXPECT_EQ(in.start_amounts[size_t(n)], amount(read, start_count, n));
            EXPECT_EQ(in.end_amounts[size_t(n)], amount(read, end_count, n));
        }
        const QStringList calls = draw(in);
        EXPECT_EQ(calls.first(), QStringLiteral("text 90 15 5 1 [Kasa1 05.03.2024]"));
        // This compares the drawn total with the one in the inputs, so it tests the drawing and
        // not the sum.
        EXPECT_EQ(find_at(calls, QStringLiteral("text 34 318 ")),
                  QStringLiteral("text 34 318 3 1 [") + decimal_amount(in.start_total) + QStringLiteral(" zł.]"));
    }
    // A count below every amount a till holds stops at the least one, printed whole.
    CountTable below = fixture();
    // The least qint64 is -9223372036854775808 grosze. It has no positive counterpart in that
    // type, so formatting that first drops the sign by negating would overflow.
    below.set_field_text(start_count, total_line, amount_field, QStringLiteral("-99999999999999999999"));
    const TakingsInputs in = day_file_takings(settlement_file_bytes(below), QStringLiteral("x.roz"), 1);
    EXPECT_EQ(find_at(draw(in), QStringLiteral("text 34 318 ")), QStringLiteral("text 34 318 3 1 [-92233720368547758.08 zł.]"));
}

TEST(TakingsReport, ScrolledPreviewDrawsHigherAndTheWheelStops)
{
    const TakingsInputs in = report_of(fixture());
    const QStringList at0 = draw(in), at30 = draw(in, -30);
    // Scrolling only moves the calls, even those that end up above the page: the title goes from y
    // 15 to -15 and "suma:" from 318 to 288.
    ASSERT_EQ(at0.size(), at30.size());
    EXPECT_EQ(at30.first(), QStringLiteral("text 90 -15 3 1 [RAPORT Z UTARGU KASJERA]"));
    EXPECT_EQ(find_at(at30, QStringLiteral("text 13 288 ")), QStringLiteral("text 13 288 3 1 [suma:]"));

    // One wheel notch of 120 moves by 10, and the position stays from 0 to 180: 175 + 10 stops at
    // 180. With 2 as the last argument the end is 2 * 340 - 90 = 590, and a position already past
    // it is brought back there.
    EXPECT_EQ(preview_wheel_position(0, -120, std::nullopt), 10);
    EXPECT_EQ(preview_wheel_position(10, 120, std::nullopt), 0);
    EXPECT_EQ(preview_wheel_position(0, 120, std::nullopt), 0);
    EXPECT_EQ(preview_wheel_position(175, -120, std::nullopt), 180);
    EXPECT_EQ(preview_wheel_position(180, -120, std::nullopt), 180);
    EXPECT_EQ(preview_wheel_position(600, -120, 2), 2 * 340 - 90);
}

}  // namespace
