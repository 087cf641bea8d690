// The chart script writers: the golden kasa.pkp of a day's receipts and ten
// settlement files, raw and smoothed, and the rules the writers follow.
#include "kasa/reports/cash_count.h"
#include "kasa/reports/chart/chart_writers.h"
#include "kasa/reports/settlement_files.h"
#include "tests/kasa/reports/chart/chart_fixture.h"

#include "common/io/folders.h"

namespace {

using namespace chart_fixture;

// googletest builds a new fixture object for each test, so folders, settings and state start
// fresh. Tests change sources or settings before calling written().
struct ChartWriters : ::testing::Test {
    probe::TempFolders folders;
    chart::ChartSettings settings;
    chart::ChartSources sources{today, QStringLiteral("Firma"), QStringLiteral("Kasa"),
                                QStringLiteral("Firma\\Kasa\\Zamowienia\\"), 0, 1};
    chart::ChartState state;

    // Runs the writer with the fixture's present state, sources and settings, then reads back the
    // file it left under the program folder. The check is an EXPECT because an ASSERT cannot
    // return from a function that yields a value; after a failed write the reading still takes
    // place.
    QByteArray written()
    {
        EXPECT_TRUE(chart::write_chart_script(state, sources, settings, QStringLiteral("Firma\\Kasa\\kasa.pkp")));
        return probe::read_bytes(folders.program() + QStringLiteral("/Firma/Kasa/kasa.pkp"));
    }
    // Splitting at CR LF turns the final line end into one empty last string, so the last real
    // line sits at size() - 2.
    QStringList lines(const QByteArray& bytes) { return text::from_cp1250(bytes).split(QStringLiteral("\r\n")); }
    // Returns the match number nth, counted from 0, or an empty string when there are fewer. The
    // count drops only on lines that have the prefix, because && stops before nth-- on the others:
    // with nth = 1 the first match lowers it to 0 and the second is returned.
    QString line_starting(const QStringList& l, const QString& start, int nth = 0)
    {
        for (const QString& s : l)
            if (s.startsWith(start) && nth-- == 0)
                return s;
        return {};
    }
};

TEST_F(ChartWriters, GoldenScriptsRawAndSmoothed)
{
    lay_out_till(folders.program());
    sources.growth_chart_mode = 0;
    expect_golden_bytes(written(), QStringLiteral("kasa_raw.pkp"));
    // The second run reuses the same state and overwrites the same file, so the smoothed script
    // must not depend on what the raw run left behind.
    sources.growth_chart_mode = 1;
    const QByteArray smoothed = written();
    expect_golden_bytes(smoothed, QStringLiteral("kasa_smoothed.pkp"));
    EXPECT_EQ(state.window_title, QStringLiteral("   Firma"));

    const QStringList l = lines(smoothed);
    EXPECT_EQ(l.last(), QString());  // every line ends with CR LF
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("~end"));
    // Both numbers follow from the ten settlement files: 10 - 3 = 7 here and 10 - 1 = 9 for the
    // axis points. The test without files expects -3 and -1 by the same sums.
    EXPECT_TRUE(l.contains(QStringLiteral("~wykres=7")));
    EXPECT_TRUE(l.contains(QStringLiteral("~punktyosi=9")));
    EXPECT_TRUE(l.contains(QString::fromUtf8("~tekst=180,2,15.03.2024   piątek")));
    EXPECT_TRUE(l.contains(QStringLiteral("~liczy=200")));
    EXPECT_TRUE(l.contains(QStringLiteral("~liczy= 1000")));
    EXPECT_TRUE(l.contains(QStringLiteral("~czas=09,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("~czasx=01,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("~tekst=140,2, Wykres obrotu 9 dni sprzedazy ")));
    EXPECT_TRUE(l.contains(QStringLiteral("~tekstxy=16.12.2023")));
    EXPECT_TRUE(l.contains(QStringLiteral("~tekstxy=15.03.2024")));
}

// 8:15 counts in minute 540, both 9:00 receipts add up there, 22:30 counts in
// minute 1260 and lies in the 721st value, which the chart does not draw.
TEST_F(ChartWriters, ReceiptsFallIntoTheirMinutesAndHourBlocks)
{
    lay_out_till(folders.program());
    const QStringList l = lines(written());
    // The three receipts add up to 9100. The activity line below shows that sum divided by 100, as
    // 91, and the sales line shows it divided by 1000, as 9.1.
    EXPECT_EQ(state.chart_series[540], 1250 + 3300 + 4550);
    EXPECT_EQ(state.chart_series[754], 2780);
    EXPECT_EQ(state.chart_series[1260], 1900);

    // mid(9) cuts off the nine characters of "~wykresx=". Value i belongs to minute 540 + i, so
    // minute 754 is found at 214 and minute 1260 at 720.
    const QStringList activity = line_starting(l, QStringLiteral("~wykresx="), 0).mid(9).split(QLatin1Char(','));
    ASSERT_EQ(activity.size(), 722);  // 721 values and the empty text after the last comma
    EXPECT_EQ(activity[0], QStringLiteral("91"));
    EXPECT_EQ(activity[1], QStringLiteral("0"));
    EXPECT_EQ(activity[754 - 540], QStringLiteral("27.8"));
    EXPECT_EQ(activity[720], QStringLiteral("19"));
    EXPECT_EQ(activity[721], QString());

    const QStringList sales = line_starting(l, QStringLiteral("~wykresx="), 1).mid(9).split(QLatin1Char(','));
    // Thirteen hour blocks of 60 equal values make 780, and the comma after the last one adds an
    // empty text. Minute 754 lies in the block starting at 3 * 60, and minute 1260 opens the
    // thirteenth block at 12 * 60.
    ASSERT_EQ(sales.size(), 781);
    EXPECT_EQ(sales[0], QStringLiteral("9.1"));
    EXPECT_EQ(sales[59], QStringLiteral("9.1"));
    EXPECT_EQ(sales[60], QStringLiteral("0"));
    EXPECT_EQ(sales[3 * 60], QStringLiteral("2.78"));
    EXPECT_EQ(sales[12 * 60], QStringLiteral("1.9"));
}

TEST_F(ChartWriters, HourBlockValuesInTheNumberTextWithoutItsBlank)
{
    QVector<qint64> series(2001, 0);
    // Minute 600 is the first of the second hour block, hence index 60 below, where 4550 / 1000
    // must read 4.55 with no blank in front.
    series[600] = 4550;
    const QStringList l = chart::sales_speed_section(series, today, settings);
    const QStringList sales = l.last().mid(9).split(QLatin1Char(','));
    EXPECT_EQ(sales[60], QStringLiteral("4.55"));
}

TEST_F(ChartWriters, SmoothingStepsAtMostTheDailyStep)
{
    // In mode 1 the drawn value moves 7000 from the previous drawn one towards the day's value,
    // even past it: 50000 goes to 57000 for a day of 52000, then back to 50000 for a day of 30000.
    // Mode 0 draws the values as they are, and an empty list stays empty.
    const struct {
        QVector<qint64> values;
        qint32 mode;
        QVector<qint64> drawn;
    } cases[] = {
        {{50000, 70000, 60000}, 1, {50000, 57000, 64000}},
        {{50000, 52000, 30000}, 1, {50000, 57000, 50000}},
        {{50000, 52000, 30000}, 0, {50000, 52000, 30000}},
        {{}, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart::growth_chart_values(c.values, c.mode, settings), c.drawn);
}

TEST_F(ChartWriters, WithoutSettlementFilesTheGrowthListIsEmpty)
{
    lay_out_till(folders.program(), false);
    const QStringList l = lines(written());
    EXPECT_TRUE(l.contains(QStringLiteral("~wykres=-3")));
    EXPECT_TRUE(l.contains(QStringLiteral("~punktyosi=-1")));
    EXPECT_TRUE(l.contains(QStringLiteral("~wykresx=")));
    EXPECT_TRUE(l.contains(QStringLiteral("~tekstxy=14.12.2023")));
}

TEST_F(ChartWriters, ADayBackShowsThatDayAndADayWithoutJournalNoReceipts)
{
    lay_out_till(folders.program());
    sources.chart_day_offset = 1;
    const QStringList l = lines(written());
    EXPECT_TRUE(l.contains(QString::fromUtf8("~tekst=180,2,14.03.2024   czwartek")));
    // The earlier day has no receipts to read, so the whole series must be zero, while the heading
    // still names that day.
    EXPECT_EQ(std::count(state.chart_series.begin(), state.chart_series.end(), 0), state.chart_series.size());
    EXPECT_EQ(line_starting(l, QStringLiteral("~wykresx="), 0), QStringLiteral("~wykresx=") + QStringLiteral("0,").repeated(721));
}

TEST_F(ChartWriters, GrowthBlocks)
{
    EXPECT_EQ(chart::growth_chart_block(chart::GrowthBlock::day, QStringLiteral("x")).last(), QStringLiteral("~tekst=140,2,x"));
    EXPECT_EQ(chart::growth_chart_block(chart::GrowthBlock::x_axis).size(), 7);
}

// A journal damaged in every way the field reader meets ends the reading.
TEST_F(ChartWriters, DamagedJournalsAreReadToTheirEnd)
{
    // The inputs cover an empty journal, markers cut off early, a time that is no number, an
    // amount far beyond any integer, and long runs of one marker. Only the length of the result is
    // checked, since what matters is that the reading returns.
    const QByteArray journals[] = {"", "~", "~=", "~001=", "~001=12:00\r\n*01=x", "~001=xx:yy\r\n*end=\r\n'Do zaplaty#abc#",
                                   "~001=99:99 \r\n*end=\r\n'Do zaplaty#1e300#", QByteArray(5000, '~'), QByteArray(5000, '*')};
    for (const QByteArray& j : journals) {
        const QVector<qint64> series = chart::read_receipt_minutes(j, settings);
        EXPECT_EQ(series.size(), 2001);
    }
    // 99:99 would be minute 6039, beyond the 2001 values, so it has to land in minute 1260 like
    // other late receipts. The amount 2 is stored as 200.
    EXPECT_EQ(chart::read_receipt_minutes("~001=99:99 \r\n*end=\r\n'Do zaplaty#2#", settings)[1260], 200);
}

}  // namespace

namespace {

// The growth chart reads the day files as the cash count writes them: the daily
// report's takings of section 2, line 2.
TEST_F(ChartWriters, GrowthReadsTheCashCountsDayFiles)
{
    lay_out_till(folders.program(), false);
    // Index 0 is today and index 1 the day before. The expected values below are the other way
    // round, because the growth series runs from the oldest day.
    const qint64 takings[] = {123456, 789};
    for (int k = 0; k < 2; ++k) {
        cashup::CountTable t;
        t.line(2, 2).amount = takings[k];
        // A different amount in the neighbouring line shows up in the result if the reader picks
        // the wrong line.
        t.line(2, 1).amount = 5;
        const QDate day = today.addDays(-k);
        probe::write_bytes(folders.program() + QStringLiteral("/Firma/Kasa/Rozliczenia/")
                               + cashup::settlement_file_name(QStringLiteral("Kasa"), day),
                           cashup::settlement_file_bytes(t));
    }
    const chart::GrowthSeries g = chart::read_growth_series(sources, settings);
    EXPECT_EQ(g.values, (QVector<qint64>{789, 123456}));
    EXPECT_EQ(g.start, today.addDays(-1));
}

}  // namespace
