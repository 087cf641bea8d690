// The chart script's reader and interpreter: the reader's splitting as a table,
// the interpreter's drawing calls per keyword on a recording surface, and scripts
// that would have it draw forever or read past its fields.
#include "common/text/codec.h"
#include "kasa/reports/chart/chart_interpreter.h"
#include "kasa/reports/chart/chart_script.h"
#include "kasa/reports/chart/recording_surface.h"
#include "tests/kasa/reports/chart/chart_fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using chart::ChartScript;
using chart::ChartState;

// Turns a UTF-8 literal from this source into the Windows-1250 bytes that the reader is fed. Plain
// ASCII scripts can go in as they are; text such as "zł." needs this, because ł is two bytes in
// UTF-8 and one in Windows-1250.
QByteArray cp1250(const char* utf8)
{
    return text::to_cp1250(QString::fromUtf8(utf8));
}

// The lines split from bytes, the last one kept in script.
QStringList split_all(ChartScript& script, const QByteArray& bytes)
{
    // Loading comes first, since the two calls in the loop work on the script held in this object
    // and move it forward.
    chart::set_chart_script(script, bytes);
    QStringList keywords;
    // Both calls have to agree before the keyword is taken. Text without a command, such as "no
    // tilde here", must end the loop with an empty list and not add a blank keyword.
    while (chart::more_chart_lines(script) && chart::split_chart_line(script))
        keywords << script.chart_keyword;
    return keywords;
}

// Runs every row through split_all and then looks at what the last split left behind. Keywords are
// collected line by line, while fields, numbers and argument text are checked once at the end, so
// a row with two lines also shows what the second line kept from the first.
TEST(ChartReader, SplitsLinesIntoKeywordFieldsAndArgumentText)
{
    // The fields column holds more than the last line's own fields. After "licz=0,-1" and "liczy=
    // 1000" the second line overwrites the first field and leaves the second, giving " 1000" and
    // "-1". A line without "=", such as "~end", overwrites nothing, and the argument text of the
    // earlier line stays too.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList keywords;
        QStringList fields;  // of the last line, every field stored so far
        QVector<qint32> numbers;
        QString argument;
    } cases[] = {
        {"three fields", "~kolor=1,2,3\r\n", {"kolor"}, {"1", "2", "3"}, {1, 2, 3}, "1,2,3"},
        {"text before and between lines is skipped", "abc\r\n~win=3,1\r\nxyz ~cls\r\n", {"win", "cls"}, {"3", "1"},
         {3, 1}, "3,1"},
        {"a tilde after a slash starts nothing", "/~win=4,0\r\n~punkt=5,6\r\n", {"punkt"}, {"5", "6"}, {5, 6}, "5,6"},
        {"fields are sticky: liczy after licz keeps field 1", "~licz=0,-1\r\n~liczy= 1000\r\n", {"licz", "liczy"},
         {" 1000", "-1"}, {1000, -1}, " 1000"},
        {"halves go away from zero; no number is 0", "~a=2.5,-2.5,0.49,abc,1e3, 7x\r\n", {"a"},
         {"2.5", "-2.5", "0.49", "abc", "1e3", " 7x"}, {3, -3, 0, 0, 1, 7}, "2.5,-2.5,0.49,abc,1e3, 7x"},
        {"a line without = keeps the fields", "~x=1,2\r\n~end\r\n", {"x", "end"}, {"1", "2"}, {1, 2}, "1,2"},
        {"the keyword keeps case and spaces", "~ Kolor =1\r\n", {" Kolor "}, {"1"}, {1}, "1"},
        {"the last line needs no CR", "~tekst=20,2,a,b", {"tekst"}, {"20", "2", "a", "b"}, {20, 2, 0, 0}, "20,2,a,b"},
        {"Windows-1250 texts", cp1250("~tekst=20,2,zł.\r\n"), {"tekst"}, {"20", "2", "zł."}, {20, 2, 0}, "20,2,zł."},
        {"numbers beyond 32 bits stop at its ends", "~n=99999999999,-99999999999\r\n", {"n"},
         {"99999999999", "-99999999999"}, {2147483647, -2147483647 - 1}, "99999999999,-99999999999"},
        {"no command at all", "no tilde here\r\n", {}, {}, {}, ""},
    };
    for (const auto& c : cases) {
        // A new script object per row is needed because fields stay from line to line; a shared
        // one would bring the fields of one row into the next.
        ChartScript s;
        EXPECT_EQ(split_all(s, c.bytes), c.keywords) << c.name;
        EXPECT_EQ(QStringList(s.chart_script_line.begin(), s.chart_script_line.end()), c.fields) << c.name;
        // There is one number for each stored field, so the two lists have equal length even where
        // a field holds no number. Reading stops at the first character that does not fit: "1e3"
        // gives 1, " 7x" gives 7 and "abc" gives 0.
        EXPECT_EQ(s.chart_argument, c.numbers) << c.name;
        EXPECT_EQ(s.chart_argument_text, QString::fromUtf8(c.argument.toUtf8())) << c.name;
    }
}

// The result has a comma between hours and minutes, the separator of script fields, so it fits
// into a line such as "~czas=". Both parts are padded to two digits: 545 is 9 * 60 + 5 and gives
// "09,05".
TEST(ChartReader, MinutesToScriptTime)
{
    const struct {
        qint32 minutes;
        const char* text;
    } cases[] = {{545, "09,05"}, {540, "09,00"}, {60, "01,00"}, {0, "00,00"}, {1260, "21,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(chart::minutes_to_script_time(c.minutes), QLatin1String(c.text)) << c.minutes;
}

// Checks the sizes that the drawing tests below rely on. The plot comes out as 519 x 315 and the
// area as 574 x 363, which is where the far ends 519, 315 and 574 in the expected calls come from.
// A change of the default form size therefore shifts many rows of CallsPerKeyword as well.
TEST(ChartReader, GeometryFromTheFormSize)
{
    chart::ChartGeometry g;
    chart::layout_chart_window(g);
    EXPECT_EQ(g.chart_area_width - 2, 572);
    EXPECT_EQ(g.chart_area_height, 363);
    EXPECT_EQ(g.plot_width + 3, 522);
    EXPECT_EQ(g.plot_height + 3, 318);
    // A form smaller than the minimum is raised in the geometry itself: after the layout the
    // fields hold the smallest sizes and no longer the 10 set here.
    g.form_width = 10;
    g.form_height = 10;
    chart::layout_chart_window(g);
    EXPECT_EQ(g.form_width, chart::smallest_form_width);
    EXPECT_EQ(g.form_height, chart::smallest_form_height);
}

// Handed to each run as its date, so that expected results do not depend on the day the tests run.
const QDate today(2024, 3, 15);

// Runs a script on a fresh state of a 700 x 400 window with analysis 0 and gives
// the drawing calls between the run's clearing and its composition.
struct Recorded {
    // The state as the run left it. Tests that chain charts copy it and pass it to the next record
    // call.
    ChartState state;
    // Keeps the full list of calls, with the clearing at the start and the composing and saving at
    // the end; calls below has these cut off.
    chart::RecordingSurface surface;
    QStringList calls;
};

// Runs one script and returns the state, the surface and the trimmed calls together. A carried
// state is copied in, so the caller's object is not changed; to chain runs the caller has to copy
// the returned state back.
std::unique_ptr<Recorded> record(const QByteArray& script, int analysis = 0, ChartState* carried = nullptr)
{
    auto r = std::make_unique<Recorded>();
    // This copy replaces the whole state, so it has to come before the layout, the analysis and
    // the script are set. Done later, it would put back the analysis and script of the earlier
    // run.
    if (carried)
        r->state = *carried;
    chart::layout_chart_window(r->state.geometry);
    r->state.chart_analysis = analysis;
    chart::set_chart_script(r->state.script, script);
    // The two names are the pictures for analyses 0 and 1, in that order; analyses 2 and 3 save
    // none.
    chart::run_chart_script(r->state, r->surface, today, {QStringLiteral("PKP.jpg"), QStringLiteral("Rozwoj.bmp")});
    QStringList calls = r->surface.calls;
    // geometry, three clears, hide 3, show 4 ... compose, save
    EXPECT_GE(calls.size(), 7);
    // Six calls open a run: the geometry, three clears, one hide and one show. With compose that
    // makes the seven expected above. That check does not stop the test, but mid() gives an empty
    // list when there are too few calls, and the isEmpty() tests below then keep last() from being
    // called on it.
    calls = calls.mid(6);
    // The save is last when there is one, so it has to go before compose can be found at the end.
    // The prefix is compared because the file name differs by analysis.
    if (!calls.isEmpty() && calls.last().startsWith(QLatin1String("save")))
        calls.removeLast();
    if (!calls.isEmpty() && calls.last() == QLatin1String("compose"))
        calls.removeLast();
    r->calls = calls;
    return r;
}

// The keymode of 9 matches none of the four analyses, so what remains is the frame that a run puts
// around any script.
TEST(ChartInterpreter, RunClearsComposesAndSavesByAnalysis)
{
    const struct {
        int analysis;
        const char* saved;
    } cases[] = {{0, "save PKP.jpg"}, {1, "save Rozwoj.bmp"}, {2, nullptr}, {3, nullptr}};
    for (const auto& c : cases) {
        auto r = record("~keymode=9\r\n", c.analysis);
        // Compared with the surface's full list, since record cuts exactly these calls from its
        // own. The sizes are those of the geometry test: 572 is 574 - 2, 522 is 519 + 3 and 318 is
        // 315 + 3.
        QStringList expected{"geometry 4 572x363 3 522x318 at (40,5)", "clear 4 rgb(30,30,60)", "clear 3 rgb(0,0,0)",
                             "clear 9 rgb(30,30,60)", "hide 3", "show 4", "compose"};
        // A null name stands for an analysis that saves nothing, where compose has to be the last
        // call.
        if (c.saved)
            expected << QLatin1String(c.saved);
        EXPECT_EQ(r->surface.calls, expected) << c.analysis;
    }
}

// One script per keyword, and the edge cases of the language, with the calls each makes.
TEST(ChartInterpreter, CallsPerKeyword)
{
    // Rows without their own settings show the defaults: window 3, red, thickness 10 and axes 10
    // pixels long. Axis sizes of 0,0 mean the whole plot. In the wykresx row three points make two
    // intervals of 519 / 2, so x is 0, 260 and 519; value 50 of 100 lies at 315 - 157.5, rounded
    // to 158. In the row for bars with offset -1, the second place takes the first field, 5, and
    // reaches up to 315 - 5 = 310, while the first place has no field and stays empty.
    const struct {
        const char* name;
        const char* script;
        QStringList calls;
    } cases[] = {
        {"punkt draws with the pen the line before left", "~keymode=0\r\n~kolor=0,0,255\r\n~punkt=10,20\r\n",
         {"point 3 (10,20) rgb(0,0,255) pen 10"}},
        {"linia goes on from the current point and moves it", "~keymode=0\r\n~punkt=10,20\r\n~grubosc=2\r\n~linia=30,40\r\n~linia=1,1\r\n",
         {"point 3 (10,20) rgb(255,0,0) pen 10", "line 3 (10,20)-(30,40) rgb(255,0,0) pen 2",
          "line 3 (30,40)-(1,1) rgb(255,0,0) pen 2"}},
        {"the grid's pen reaches the next linia", "~keymode=0\r\n~wymiaryosi=0,0\r\n~punktyosi=2\r\n~skalax\r\n~linia=5,5\r\n",
         {"point 3 (-1,0) rgb(255,0,0) pen 1", "line 3 (-1,0)-(-1,315) rgb(255,0,0) pen 1",
          "point 3 (518,0) rgb(255,0,0) pen 1", "line 3 (518,0)-(518,315) rgb(255,0,0) pen 1",
          "line 3 (518,315)-(5,5) rgb(255,0,0) pen 1"}},
        {"punktyosi of 1 or 0 gives one interval", "~keymode=0\r\n~punktyosi=0\r\n~skalay\r\n",
         {"point 3 (0,-1) rgb(255,0,0) pen 1", "line 3 (0,-1)-(519,-1) rgb(255,0,0) pen 1",
          "point 3 (0,9) rgb(255,0,0) pen 1", "line 3 (0,9)-(519,9) rgb(255,0,0) pen 1"}},
        {"skalay on window 4 runs to the area's width", "~keymode=0\r\n~win=4,1\r\n~punktyosi=1\r\n~pozycja=3,0\r\n~skalay\r\n",
         {"show 4", "point 4 (3,-1) rgb(255,0,0) pen 1", "line 4 (3,-1)-(574,-1) rgb(255,0,0) pen 1",
          "point 4 (3,9) rgb(255,0,0) pen 1", "line 4 (3,9)-(574,9) rgb(255,0,0) pen 1"}},
        {"tekst: text after the second comma, commas kept",
         "~keymode=0\r\n~kolor=255,255,255\r\n~bkolor=transparent\r\n~grubosc=12\r\n~tekst=180,2,15.03.2024, x\r\n",
         {"text 3 (180,2) rgb(255,255,255) size 12 clear \"15.03.2024, x\""}},
        {"bkolor makes the text's background opaque, transparent clears it",
         "~keymode=0\r\n~bkolor=170,210,170\r\n~tekst=1,2,a\r\n~bkolor=transparent\r\n~tekst=1,2,b\r\n",
         {"text 3 (1,2) rgb(255,0,0) size 10 on rgb(170,210,170) \"a\"", "text 3 (1,2) rgb(255,0,0) size 10 clear \"b\""}},
        {"colours are taken modulo 256", "~keymode=0\r\n~kolor=256,-1,513\r\n~punkt=0,0\r\n",
         {"point 3 (0,0) rgb(0,255,1) pen 10"}},
        {"liczy after licz: step 1000, labels from the top interval down to 1",
         "~keymode=0\r\n~win=4,1\r\n~wymiaryosi=0,0\r\n~punktyosi=6\r\n~pozycja=29,-8\r\n~licz=0,-1\r\n~liczy= 1000\r\n",
         {"show 4", "text 4 (29,355) rgb(255,0,0) size 10 clear \"0\"", "text 4 (14,282) rgb(255,0,0) size 10 clear \"1000\"",
          "text 4 (14,210) rgb(255,0,0) size 10 clear \"2000\"", "text 4 (14,137) rgb(255,0,0) size 10 clear \"3000\"",
          "text 4 (14,65) rgb(255,0,0) size 10 clear \"4000\""}},
        {"liczx counts in real numbers", "~keymode=0\r\n~punktyosi=3\r\n~licz=2.5\r\n~liczx=0.5\r\n",
         {"text 3 (0,10) rgb(255,0,0) size 10 clear \"2.5\"", "text 3 (5,10) rgb(255,0,0) size 10 clear \"3\"",
          "text 3 (10,10) rgb(255,0,0) size 10 clear \"3.5\""}},
        {"czasx: time labels over midnight", "~keymode=0\r\n~wymiaryosi=0,0\r\n~punktyosi=3\r\n~czas=23,30,0\r\n~czasx=00,45\r\n",
         {"text 3 (0,315) rgb(255,0,0) size 10 clear \"23:30\"", "text 3 (260,315) rgb(255,0,0) size 10 clear \"0:15\"",
          "text 3 (519,315) rgb(255,0,0) size 10 clear \"1:00\""}},
        {"dzienx: the date carried over, then stepped", "~keymode=0\r\n~punktyosi=2\r\n~dzien=30\r\n~dzienx=2024,2,31\r\n",
         {"text 3 (0,10) rgb(255,0,0) size 10 clear \"2.03.2024\"", "text 3 (10,10) rgb(255,0,0) size 10 clear \"1.04.2024\""}},
        {"teksty and tekstx", "~keymode=0\r\n~punktyosi=3\r\n~wymiaryosi=0,0\r\n~pozycja=5,6\r\n~teksty=a,b,c\r\n~tekstx=1,x\r\n~tekstx=7,y\r\n",
         {"text 3 (5,6) rgb(255,0,0) size 10 clear \"a\"", "text 3 (5,164) rgb(255,0,0) size 10 clear \"b\"",
          "text 3 (5,321) rgb(255,0,0) size 10 clear \"c\"", "text 3 (265,309) rgb(255,0,0) size 10 clear \"x\""}},
        {"wykresx: point 0, lines on, the end point for wykrestekst",
         "~keymode=0\r\n~wymiaryosi=0,0\r\n~zakresosi=100\r\n~punktyosi=3\r\n~wykres=5\r\n~grubosc=3\r\n~wykresx=0,50,100\r\n~wykrestekst=5,-10,koniec\r\n",
         {"point 3 (0,315) rgb(255,0,0) pen 3", "line 3 (0,315)-(260,158) rgb(255,0,0) pen 3",
          "line 3 (260,158)-(519,0) rgb(255,0,0) pen 3", "text 3 (524,-10) rgb(255,0,0) size 3 clear \"koniec\""}},
        {"a shorter list keeps the earlier line's fields", "~keymode=0\r\n~zakresosi=10\r\n~wykres=9\r\n~wykresx=1,2,3\r\n~wykresx=10\r\n",
         {"point 3 (0,314) rgb(255,0,0) pen 10", "line 3 (0,314)-(1,313) rgb(255,0,0) pen 10",
          "line 3 (1,313)-(2,312) rgb(255,0,0) pen 10", "point 3 (0,305) rgb(255,0,0) pen 10",
          "line 3 (0,305)-(1,313) rgb(255,0,0) pen 10", "line 3 (1,313)-(2,312) rgb(255,0,0) pen 10"}},
        {"a negative offset draws the line from value 0", "~keymode=0\r\n~zakresosi=10\r\n~wykres=1\r\n~przesuniecie=-5\r\n~wykresx=1,2\r\n",
         {"point 3 (0,314) rgb(255,0,0) pen 10", "line 3 (0,314)-(1,313) rgb(255,0,0) pen 10"}},
        {"vertical bars stand on the plot's height, bar width the thickness",
         "~keymode=0\r\n~wymiaryosi=0,0\r\n~zakresosi=100\r\n~punktyosi=2\r\n~grubosc=4\r\n~slupkix=50,100\r\n",
         {"box 3 (0,158)-(4,314) rgb(255,0,0)", "box 3 (519,0)-(523,314) rgb(255,0,0)"}},
        {"bars use a negative offset as given", "~keymode=0\r\n~zakresosi=10\r\n~punktyosi=2\r\n~przesuniecie=-1\r\n~slupkix=5,6\r\n",
         {"box 3 (10,310)-(20,314) rgb(255,0,0)"}},
        {"horizontal bars", "~keymode=0\r\n~zakresosi=10\r\n~punktyosi=2\r\n~grubosc=2\r\n~slupkiy=5,10\r\n",
         {"box 3 (0,0)-(5,2) rgb(255,0,0)", "box 3 (0,10)-(10,12) rgb(255,0,0)"}},
        {"tekstxy by the plot's scale", "~keymode=0\r\n~zakresosi=10\r\n~punktyosi=2\r\n~pozycja=100,20\r\n~tekstxy=d\r\n",
         {"text 3 (100,30) rgb(255,0,0) size 10 clear \"d\""}},
        {"print goes down a line each time", "~keymode=0\r\n~print=Ala, kot\r\n~print=b\r\n",
         {"text 3 (0,0) rgb(255,0,0) size 10 clear \"Ala, kot\"", "text 3 (0,10) rgb(255,0,0) size 10 clear \"b\""}},
        {"tlo repaints, cls clears in the background colour, win shows and hides",
         "~keymode=0\r\n~tlo=255,255,255\r\n~win=4,0\r\n~cls\r\n~win=5,1\r\n~cls\r\n",
         {"clear 3 rgb(255,255,255)", "hide 4", "clear 4 rgb(30,30,60)", "clear 4 rgb(30,30,60)"}},
        {"with zakresosi 0 nothing of the values is drawn",
         "~keymode=0\r\n~zakresosi=0\r\n~wykresx=1,2\r\n~slupkix=1,2\r\n~slupkiy=1,2\r\n~tekstxy=a\r\n", {}},
        {"lines of another analysis are skipped", "~keymode=1\r\n~punkt=1,1\r\n~keymode=0\r\n~punkt=2,2\r\n",
         {"point 3 (2,2) rgb(255,0,0) pen 10"}},
        {"a script without keymode draws nothing on the first chart", "~punkt=1,1\r\n~tekst=1,1,a\r\n", {}},
        {"end stops the run", "~keymode=0\r\n~punkt=1,1\r\n~end\r\n~punkt=2,2\r\n", {"point 3 (1,1) rgb(255,0,0) pen 10"}},
        {"a tilde after a slash is no command", "~keymode=0\r\n/~punkt=1,1\r\n", {}},
        {"an unknown keyword is ignored", "~keymode=0\r\n~rysuj=1,1\r\n~Punkt=1,1\r\n", {}},
    };
    for (const auto& c : cases) {
        // Each row starts from a fresh state, so a script has to set its own keymode; without it
        // nothing is drawn.
        auto r = record(c.script);
        // A mismatch prints the calls actually made, one to a line, and the loop goes on to the
        // remaining rows.
        EXPECT_EQ(r->calls, c.calls) << c.name << "\n" << r->calls.join(QLatin1Char('\n')).toStdString();
    }
}

// The interpreter's state carries over to the next chart: keymode_active too.
TEST(ChartInterpreter, StateCarriesOverBetweenCharts)
{
    // Leaves three things for the next chart: the active keymode, the thickness and the colour.
    auto first = record("~keymode=0\r\n~grubosc=3\r\n~kolor=0,255,0\r\n");
    EXPECT_EQ(first->state.interpreter.line_thickness, 3);
    // This script has no keymode line and would draw nothing on a fresh state, as a row of
    // CallsPerKeyword shows. The point appears because the active keymode is carried over, and its
    // green colour and pen 3 come from the first script too.
    auto second = record("~punkt=4,4\r\n", 0, &first->state);
    EXPECT_EQ(second->calls, QStringList{"point 3 (4,4) rgb(0,255,0) pen 3"});
    // The first script sets no date, so the label date is still the day passed to the run. The
    // second run worked on a copy and could not have changed it.
    EXPECT_EQ(first->state.interpreter.label_date(), today);
}

// The golden script's whole call lists, for each of its two charts, as the
// analyses window runs them: three times, the state carried over.
TEST(ChartInterpreter, GoldenCallListsOfTheGoldenScript)
{
    const QByteArray script = probe::read_bytes(chart_fixture::golden(QStringLiteral("kasa_smoothed.pkp")));
    // An empty script would still give the opening calls and compose, and in rendering mode those
    // would be written as the golden. The test therefore stops here.
    ASSERT_FALSE(script.isEmpty());
    const struct {
        int analysis;
        const char* golden;
    } cases[] = {{0, "speed_calls.txt"}, {1, "growth_calls.txt"}};
    for (const auto& c : cases) {
        // Declared inside the loop, so the growth chart starts from a new state and not from what
        // the speed chart left.
        ChartState carried;
        QStringList calls;
        // Only the calls of the third run are compared. The first two are there for the state they
        // leave, such as settings made late in the script that the next run starts with.
        for (int run = 0; run < 3; ++run) {
            auto r = record(script, c.analysis, &carried);
            carried = r->state;
            calls = r->surface.calls;
        }
        // The full list is compared, frame and save included, with a line feed after the last
        // call. A golden that cannot be read ends the helper and not this test, so the second
        // chart is still checked.
        chart_fixture::expect_golden_bytes(calls.join(QLatin1Char('\n')).toUtf8() + '\n', QString::fromLatin1(c.golden));
    }
}

// Scripts that would draw forever, read past their fields or overflow: each run
// ends at once with a bounded number of calls.
TEST(ChartInterpreter, HostileScriptsEndQuickly)
{
    // The rows push the counts, steps, offsets, dates, times and sizes to the ends of 32 bits, or
    // leave fields out. A grid line takes two calls, a point and a line, so skalax with 2147483647
    // points would make over four billion calls if the count were followed as given. In the last
    // row the keywords have no "=", so they find the 0 of keymode as their first field and nothing
    // after it.
    const char* scripts[] = {
        "~keymode=0\r\n~punktyosi=2147483647\r\n~skalax\r\n~skalay\r\n~liczx=1\r\n~liczy=1,-2147483647\r\n~czasx=1\r\n"
        "~dzienx=1,1,1\r\n~zakresosi=1\r\n~slupkix=1\r\n~slupkiy=1\r\n~teksty=1\r\n~tekstx=2147483647,a\r\n",
        "~keymode=0\r\n~liczy=1,2147483647\r\n~liczy=-1,-2147483648\r\n",
        "~keymode=0\r\n~wykres=2147483647\r\n~przesuniecie=2147483647\r\n~wykresx=1,2,3\r\n~przesuniecie=-2147483648\r\n"
        "~slupkix=1,2,3\r\n~slupkiy=1,2\r\n",
        "~keymode=0\r\n~grubosc=2147483647\r\n~tekst=1,1,a\r\n~punkt=1,1\r\n~linia=-2147483648,2147483647\r\n"
        "~grubosc=-2147483648\r\n~print=x\r\n~slupkix=1\r\n",
        "~keymode=0\r\n~dzien=2147483647\r\n~dzienx=2147483647,2147483647,2147483647\r\n"
        "~dzienx=-2147483648,-2147483648,-2147483648\r\n~dzien=-2147483648\r\n~dzienx=1,1,1\r\n",
        "~keymode=0\r\n~czas=2147483647,2147483647,2147483647\r\n~czasx=-2147483648,2147483647,-2147483648\r\n",
        "~keymode=0\r\n~wymiaryosi=2147483647,-2147483648\r\n~punktyosi=-2147483648\r\n~skalax\r\n~skalay\r\n~zakresosi=-1\r\n"
        "~wykresx=2147483647,-2147483648\r\n~tekstxy=a\r\n~slupkiy=2147483647\r\n",
        "~keymode=0\r\n~licz=1e308\r\n~liczx=99999999999999999999999999999999999999999999999999\r\n",
        "~keymode=0\r\n~wymiaryosi=-100000,0\r\n~punktyosi=3\r\n~skalax\r\n~liczx=1\r\n",
        "~keymode=0\r\n~pozycja=-2147483648,-2147483648\r\n~skalax\r\n~skalay\r\n~liczy=1,0\r\n~tekstxy=a\r\n"
        "~punkt=2147483647,2147483647\r\n~skalax\r\n~skalay\r\n~zakresosi=1\r\n~slupkix=1\r\n~slupkiy=1\r\n",
        "~keymode=0\r\n~zakresosi=0\r\n~wykresx=1\r\n~slupkix=1\r\n~slupkiy=1\r\n~tekstxy=a\r\n",
        "~",
        "~=",
        "~keymode=0\r\n~tekst=",
        "~keymode=0\r\n~win\r\n~kolor\r\n~bkolor\r\n~tekst\r\n~wykresx\r\n~liczy\r\n~dzienx\r\n",
    };
    for (const char* s : scripts) {
        auto r = record(s);
        // The bound is on the number of calls, not on time: a script that never ended would hang
        // here and not fail. The frame calls are already cut off and do not count.
        EXPECT_LT(r->calls.size(), 20000) << s;
    }
}

// Random scripts of keywords and numbers, from a fixed seed.
TEST(ChartInterpreter, RandomScriptsEndQuickly)
{
    const char* keywords[] = {"keymode", "win", "cls", "kolor", "bkolor", "tlo", "print", "tekst", "linia", "punkt",
                              "pozycja", "wymiaryosi", "punktyosi", "zakresosi", "przesuniecie", "grubosc",
                              "transparent", "wykres", "wykrestekst", "wykresx", "slupkix", "slupkiy", "teksty",
                              "tekstx", "czas", "czasx", "dzien", "dzienx", "licz", "liczx", "liczy", "skalax",
                              "skalay", "tekstxy", "end"};
    // The fixed seed gives the same 300 scripts on each run, so a failure can be repeated. One
    // more or one fewer draw from the generator, or a longer list of keywords or numbers, changes
    // the scripts that follow.
    QRandomGenerator random(20240315);
    // Small values that are valid windows, counts or offsets stand beside the ends of 32 bits, so
    // that random lines both draw and overflow. The LL is there because 2147483648 does not fit an
    // int before the minus is applied.
    const qint64 numbers[] = {0, 1, -1, 2, 3, 4, 9, 99, 800000, 2147483647, -2147483648LL, 100000};
    // Passed from script to script, so a large count set in one run is still in force in the next.
    // A failing script may therefore need the runs before it to fail again.
    ChartState carried;
    for (int run = 0; run < 300; ++run) {
        // Opens with the keymode of analysis 0, so that the lines after it are carried out at
        // least until a random keymode line changes it.
        QByteArray script = "~keymode=0\r\n";
        // The upper bound is exclusive: a script gets 1 to 39 lines, and below a line gets 0 to 5
        // fields.
        const int lines = int(random.bounded(1, 40));
        for (int l = 0; l < lines; ++l) {
            script += '~';
            script += keywords[random.bounded(int(std::size(keywords)))];
            const int fields = int(random.bounded(0, 6));
            for (int f = 0; f < fields; ++f) {
                // The first field follows "=" and later ones a comma, as in "~win=4,-1,99". With
                // no fields the "=" is left out too, and the keyword works on the fields that
                // earlier lines stored.
                script += f == 0 ? '=' : ',';
                script += QByteArray::number(numbers[random.bounded(int(std::size(numbers)))]);
            }
            // About one line in ten ends in a bare line feed, so the reader also meets commands
            // with no CR between them.
            script += random.bounded(10) == 0 ? "\n" : "\r\n";
        }
        auto r = record(script, 0, &carried);
        carried = r->state;
        // The bound is ten times that of the fixed scripts, as one script can hold up to 39
        // drawing lines working with counts carried over from earlier runs. ASSERT ends the test
        // at the first script over it, since later ones would start from the state it left.
        ASSERT_LT(r->calls.size(), 200000) << script.constData();
    }
}

}  // namespace
