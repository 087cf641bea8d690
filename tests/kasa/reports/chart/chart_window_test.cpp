// The chart pictures and the analyses window frm22: the golden Rozwoj.bmp (pixel
// for pixel) and PKP.jpg (within a small mean difference), the invisible build,
// the window's geometry and its keys.
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/ui/look.h"
#include "kasa/reports/chart/analyses_window.h"
#include "kasa/reports/chart/chart_interpreter.h"
#include "kasa/reports/chart/chart_script.h"
#include "kasa/till.h"
#include "tests/kasa/reports/chart/chart_fixture.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <cmath>
#include <map>

namespace {

using namespace chart_fixture;

// Writes the actual picture and a difference picture (white where the pixels
// differ, the golden's pixel darkened elsewhere) for a failed comparison.
QString write_mismatch(const QImage& actual, const QImage& expected, const QString& name)
{
    const QString folder = QStringLiteral(CHART_MISMATCH_DIR);
    QDir().mkpath(folder);
    actual.save(folder + QStringLiteral("/actual_") + name);
    QImage diff(actual.size().expandedTo(expected.size()), QImage::Format_RGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            diff.setPixel(x, y, a == e ? qRgb(qRed(e) / 4, qGreen(e) / 4, qBlue(e) / 4) : qRgb(255, 255, 255));
        }
    diff.save(folder + QStringLiteral("/diff_") + QFileInfo(name).completeBaseName() + QStringLiteral(".png"));
    return folder;
}

// Mean absolute difference per channel; -1 when the sizes differ.
double mean_difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Compares a saved picture with its golden: exactly, or within a mean difference.
void expect_golden_picture(const QString& path, const QString& name, double tolerance)
{
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    if (rendering_goldens()) {
        probe::write_bytes(golden(name), probe::read_bytes(path));
        return;
    }
    const QImage actual(path);
    const QImage expected(golden(name));
    ASSERT_FALSE(expected.isNull()) << "no golden " << name.toStdString();
    const double d = mean_difference(actual.convertToFormat(QImage::Format_RGB32),
                                     expected.convertToFormat(QImage::Format_RGB32));
    const bool same = tolerance == 0 ? actual.convertToFormat(QImage::Format_RGB32)
                                           == expected.convertToFormat(QImage::Format_RGB32)
                                     : d >= 0 && d <= tolerance;
    if (!same)
        ADD_FAILURE() << name.toStdString() << " differs from its golden (mean difference " << d
                      << "); actual and difference pictures in "
                      << write_mismatch(actual.convertToFormat(QImage::Format_RGB32),
                                        expected.convertToFormat(QImage::Format_RGB32), name)
                             .toStdString();
}

struct ChartWindow : ::testing::Test {
    probe::TempFolders folders;
    reports::ChartWindow charts;
    kasa::Till* t = nullptr;
    QString till_folder;

    void SetUp() override
    {
        io::set_clock(QDateTime(today, QTime(23, 0)));
        t = &kasa::reset_till();
        kasa::StartupState& s = t->startup;
        s.company_name = QStringLiteral("Firma");
        s.till_name = QStringLiteral("Kasa");
        s.orders_folder_path = QStringLiteral("Firma\\Kasa\\Zamowienia\\");
        s.pkp_file_path = QStringLiteral("Firma\\Kasa\\kasa.pkp");
        s.pkp_picture_path = QStringLiteral("Firma\\Kasa\\PKP.jpg");
        s.development_picture_path = QStringLiteral("Firma\\Kasa\\Rozwoj.bmp");
        till_folder = folders.program() + QStringLiteral("/Firma/Kasa");
        lay_out_till(folders.program());
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("frm22"));
        io::set_clock({});
    }
    chart::ChartState& chart() { return t->reports.chart; }
    int frm22_windows() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("frm22") && !w->testAttribute(Qt::WA_WState_Hidden) ? 1 : 0;
        return n;
    }
};

// The settlement send's growth chart: Rozwoj.bmp as its golden, pixel for pixel,
// and no window shown.
TEST_F(ChartWindow, InvisibleBuildWritesTheGrowthPictureAndShowsNoWindow)
{
    charts.draw_growth_chart_picture();
    EXPECT_EQ(frm22_windows(), 0);
    EXPECT_EQ(chart().display_state, 0);
    EXPECT_FALSE(QFileInfo::exists(till_folder + QStringLiteral("/PKP.jpg")));
    const QImage picture(till_folder + QStringLiteral("/Rozwoj.bmp"));
    EXPECT_EQ(picture.size(), QSize(572, 363));
    expect_golden_picture(till_folder + QStringLiteral("/Rozwoj.bmp"), QStringLiteral("Rozwoj.bmp"), 0);
}

// "Analiza sprzedaży": today's sales-speed chart in the window and in PKP.jpg.
TEST_F(ChartWindow, TodaysChartInTheWindowAndInPkpJpg)
{
    chart().chart_day_offset = 3;
    charts.show_todays_chart();
    EXPECT_EQ(chart().chart_day_offset, 0);
    const reports::AnalysesWindow& w = charts.window();
    ASSERT_NE(w.form, nullptr);
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("   Firma"));
    EXPECT_TRUE(w.win4->isVisible());
    EXPECT_TRUE(w.win3->isVisible());
    EXPECT_FALSE(w.win9->isVisible());
    // The loader's labels keep their texts, hidden by every run of the script.
    const QDateTime written = QFileInfo(till_folder + QStringLiteral("/kasa.pkp")).lastModified();
    EXPECT_EQ(ui::caption(w.onm), QStringLiteral("data pliku=") + written.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    EXPECT_EQ(ui::caption(w.onl), QStringLiteral("odczyt pliku"));
    EXPECT_TRUE(w.onl->isHidden());
    EXPECT_TRUE(w.onm->isHidden());
    EXPECT_EQ(w.win4->pixmap().size(), QSize(572, 363));
    EXPECT_EQ(w.win3->pixmap().size(), QSize(522, 318));
    expect_golden_picture(till_folder + QStringLiteral("/PKP.jpg"), QStringLiteral("PKP.jpg"), 1.5);
    // The composed picture is window 4 with window 3 over it at (40, 5).
    const QImage& composed = reports::chart_surface().image(chart::composition_window);
    EXPECT_EQ(composed.pixelColor(0, 0), QColor(30, 30, 60));
    EXPECT_EQ(composed.pixelColor(40 + 300, 5 + 1), reports::chart_surface().image(chart::plot_window).pixelColor(300, 1));
}

// The red line against the fixture's journal: 33.00 and 45.50 at 9:00 make the
// minute's 91.00, drawn on the value axis at ten times the blue line's 9:00 to
// 10:00 hour of 91.00 (the axis reads the hours in złoty, each minute at ten times
// its takings), and the 12:34 receipt of 27.80 at that minute's share of it.
TEST_F(ChartWindow, TheRedLineReadsTenTimesEachMinutesTakings)
{
    charts.show_todays_chart();
    const QImage plot = reports::chart_surface().image(chart::plot_window).convertToFormat(QImage::Format_RGB32);
    // The highest pixel of a colour in columns [from, to), and the lowest of all
    // (the line at 0, along the plot's foot).
    const auto top = [&](QRgb colour, int from, int to) {
        for (int y = 0; y < plot.height(); ++y)
            for (int x = from; x < to; ++x)
                if (plot.pixel(x, y) == colour)
                    return y;
        return -1;
    };
    const auto foot = [&](QRgb colour) {
        for (int y = plot.height() - 1; y >= 0; --y)
            for (int x = 0; x < plot.width(); ++x)
                if (plot.pixel(x, y) == colour)
                    return y;
        return -1;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const int base = foot(red);
    ASSERT_GT(base, 0);
    // Left of the captions "Aktywność" and "Sprzedaż" (from x = 20).
    const double minute_at_nine = base - top(red, 0, 3);
    // The blue line is 4 pixels thick: its middle.
    const double hour_from_nine = foot(blue) - 1.5 - (top(blue, 0, 10) + 1.5);
    ASSERT_GT(hour_from_nine, 0);
    EXPECT_NEAR(minute_at_nine / hour_from_nine, 10.0, 0.8) << minute_at_nine << " " << hour_from_nine;
    // 12:34 is minute 214 of the day's 720 across the plot.
    const int at = int(std::lround(214.0 * plot.width() / 720.0));
    const double minute_at_twelve = base - top(red, at - 1, at + 2);
    EXPECT_NEAR(minute_at_twelve / minute_at_nine, 27.80 / 91.00, 0.02) << minute_at_twelve;
}

TEST_F(ChartWindow, GeometryAndControlsFromTheTable)
{
    charts.window().build(reports::ChartShown::window);
    const reports::AnalysesWindow& w = charts.window();
    ASSERT_NE(w.form, nullptr);
    EXPECT_FALSE(w.form->isVisible());  // analizaonline shows it
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("esd"));
    EXPECT_EQ(w.form->size(), QSize(694, 363));
    const struct {
        QWidget* control;
        QRect rect;
        const char* caption;
        bool visible;
    } cases[] = {
        {w.tlob, {572, 0, 120, 363}, "", true},
        {w.klawisz[0], {582, 10, 100, 55}, "Szybkość sprzedaży", true},
        {w.klawisz[3], {582, 205, 100, 55}, "Sprzedaż produktów", true},
        {w.klawiszek[0], {579, 268, 50, 40}, "-", true},
        {w.klawiszek[1], {637, 268, 50, 40}, "+", true},
        {w.anzamknij, {579, 314, 108, 40}, "X", true},
        {w.oonlin[0], {509, 10, 50, 40}, "OnLine", false},
        {w.oonlin[2], {509, 55, 50, 40}, "Kasa", false},
        {w.onl, {45, 10, 200, 20}, "", true},
        {w.onm, {45, 33, 200, 20}, "", true},
        {w.win4, {0, 0, 572, 363}, "", false},
        {w.win9, {0, 0, 572, 363}, "", false},
        {w.win3, {40, 5, 522, 318}, "", false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.caption;
        EXPECT_EQ(c.control->geometry(), c.rect) << c.control->objectName().toStdString();
        EXPECT_EQ(ui::caption(c.control), QString::fromUtf8(c.caption)) << c.control->objectName().toStdString();
        EXPECT_EQ(!c.control->isHidden(), c.visible) << c.control->objectName().toStdString();
    }
    for (ui::ClickLabel* k : w.klawisz)
        EXPECT_EQ(ui::frame_code(k), ui::frame::key);
    EXPECT_EQ(ui::back_colour(w.klawisz[3]), QColor(240, 100, 10));
    EXPECT_EQ(ui::back_colour(w.klawiszek[0]), QColor(60, 60, 60));

    // A new build closes the earlier window.
    QPointer<QWidget> earlier = w.form;
    charts.window().build(reports::ChartShown::window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(earlier.isNull() || earlier->isHidden());
    int forms = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        forms += top->objectName() == QLatin1String("frm22") ? 1 : 0;
    EXPECT_EQ(forms, 1);
}

TEST_F(ChartWindow, AnalysisKeysMarkTheChosenOneAndRedrawWithoutRewriting)
{
    charts.show_todays_chart();
    const QString pkp = till_folder + QStringLiteral("/kasa.pkp");
    QFile::remove(pkp);
    const reports::AnalysesWindow& w = charts.window();
    QTest::mouseClick(w.klawisz[1], Qt::LeftButton);
    EXPECT_EQ(chart().chart_analysis, 1);
    for (ui::ClickLabel* k : w.klawisz)
        EXPECT_EQ(ui::frame_code(k), ui::index_of(k) == 1 ? ui::frame::selected_tab : ui::frame::key);
    EXPECT_FALSE(QFileInfo::exists(pkp));
    EXPECT_TRUE(QFileInfo::exists(till_folder + QStringLiteral("/Rozwoj.bmp")));
    // The growth chart's white plot now.
    EXPECT_EQ(reports::chart_surface().image(chart::plot_window).pixelColor(520, 316), QColor(255, 255, 255));
}

// The day keys: left one day, right seven, both thirty; "+" goes back in time.
// On the growth chart they choose raw or smoothed.
TEST_F(ChartWindow, DayKeysStepByTheMouseButtons)
{
    charts.show_todays_chart();
    const struct {
        int analysis;
        int index;
        int buttons;
        int offset;
        int mode;
    } cases[] = {
        {0, 1, 1, 1, 1}, {0, 1, 2, 7, 1}, {0, 1, 3, 30, 1}, {0, 0, 1, -1, 1},
        {1, 0, 1, 0, 0}, {1, 1, 2, 0, 1}, {2, 1, 1, 0, 1}, {3, 0, 3, 0, 1},
    };
    for (const auto& c : cases) {
        chart().chart_analysis = c.analysis;
        chart().chart_day_offset = 0;
        chart().growth_chart_mode = 1;
        charts.window().klawiszek_Click(c.index, c.buttons);
        EXPECT_EQ(chart().chart_day_offset, c.offset) << c.analysis << c.index << c.buttons;
        EXPECT_EQ(chart().growth_chart_mode, c.mode) << c.analysis << c.index << c.buttons;
    }
    // Through the mouse: the right button on "+" goes a week back.
    chart().chart_analysis = 0;
    chart().chart_day_offset = 0;
    QTest::mouseClick(charts.window().klawiszek[1], Qt::RightButton);
    EXPECT_EQ(chart().chart_day_offset, 7);
    const QStringList script = text::from_cp1250(probe::read_bytes(till_folder + QStringLiteral("/kasa.pkp")))
                                   .split(QStringLiteral("\r\n"));
    EXPECT_TRUE(script.contains(QString::fromUtf8("~tekst=180,2,08.03.2024   piątek")));
}

TEST_F(ChartWindow, ResizeIsIgnoredWhileBuildingAndLaysOutAfterwards)
{
    charts.show_todays_chart();
    const reports::AnalysesWindow& w = charts.window();
    chart().chart_window_building = 1;
    w.form->resize(900, 500);
    EXPECT_EQ(chart().geometry.chart_area_width, 574);
    chart().chart_window_building = 0;
    w.form->resize(901, 500);
    EXPECT_EQ(chart().geometry.chart_area_width, 901 - 120);
    EXPECT_EQ(w.win4->geometry(), QRect(0, 0, 901 - 122, 500));
    EXPECT_EQ(w.klawisz[0]->x(), 901 - 120 + 8);
    EXPECT_EQ(w.klawiszek[1]->x(), 901 - 120 + 63);
    EXPECT_EQ(w.oonlin[0]->x(), 901 - 120 - 110);
    EXPECT_EQ(w.win4->pixmap().size(), QSize(779, 500));
}

TEST_F(ChartWindow, OonlinHidesTheMarksAndLabels)
{
    charts.window().build(reports::ChartShown::window);
    const reports::AnalysesWindow& w = charts.window();
    for (ui::ClickLabel* m : w.oonlin)
        m->show();
    charts.window().oonlin_Click(0);
    for (QWidget* c : {static_cast<QWidget*>(w.oonlin[0]), static_cast<QWidget*>(w.oonlin[1]),
                       static_cast<QWidget*>(w.oonlin[2]), static_cast<QWidget*>(w.onl), static_cast<QWidget*>(w.onm)})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
}

// A picture format without a writer fails with the error in the debug log and
// the message window; a missing script leaves the one in memory.
TEST_F(ChartWindow, MissingPictureFormatAndMissingScript)
{
    chart::ImageSurface surface;
    EXPECT_FALSE(surface.save(till_folder + QStringLiteral("/PKP.xyz")).isEmpty());
    t->startup.pkp_picture_path = QStringLiteral("Firma\\Kasa\\PKP.xyz");
    charts.show_todays_chart();
    EXPECT_TRUE(QString::fromUtf8(probe::read_bytes(io::debug_log_path())).contains(QStringLiteral("error save w run_chart_script")));
    EXPECT_FALSE(QFileInfo::exists(till_folder + QStringLiteral("/PKP.xyz")));

    const QByteArray before = chart().script.chart_script_byte;
    t->startup.pkp_file_path = QStringLiteral("Firma\\Kasa\\brak\\kasa.pkp");
    charts.window().loadplik();
    EXPECT_EQ(chart().script.chart_script_byte, before);
}

// Texts are drawn without smoothing from their top-left corner, on an opaque box
// when asked; dots and lines take the pen's width.
TEST_F(ChartWindow, PictureSurfaceDrawsPlainPixels)
{
    chart::ImageSurface s;
    s.set_geometry(QSize(100, 60), QSize(50, 30), QPoint(40, 5));
    s.clear(chart::axis_window, chart::colour_value(0, 0, 0));
    s.text(chart::axis_window, QPoint(10, 10), QStringLiteral("Ą8"),
           chart::TextLook{chart::colour_value(255, 255, 255), 20, true, chart::colour_value(0, 0, 255)});
    s.point(chart::axis_window, QPoint(80, 40), chart::colour_value(255, 0, 0), 5);
    const QImage& img = s.image(chart::axis_window);
    QSet<QRgb> colours;
    int top = 60, left = 100;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            colours.insert(img.pixel(x, y));
            if (img.pixel(x, y) != qRgb(0, 0, 0) && img.pixel(x, y) != qRgb(255, 0, 0)) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
        }
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255), qRgb(255, 0, 0)}));
    EXPECT_EQ(QPoint(left, top), QPoint(10, 10));  // the opaque box's corner
    // A dot five pixels wide lies evenly around its pixel.
    for (int d = -2; d <= 2; ++d) {
        EXPECT_EQ(img.pixel(80 + d, 40), qRgb(255, 0, 0)) << d;
        EXPECT_EQ(img.pixel(80, 40 + d), qRgb(255, 0, 0)) << d;
    }
    EXPECT_EQ(img.pixel(83, 40), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(77, 40), qRgb(0, 0, 0));
}

// A text that would run past its window's right edge (the last hour label under
// the chart's right end) is drawn whole, ending at that edge; one inside stays
// where it was asked.
TEST_F(ChartWindow, ATextPastTheRightEdgeEndsAtIt)
{
    chart::ImageSurface s;
    s.set_geometry(QSize(100, 60), QSize(50, 30), QPoint(40, 5));
    const chart::TextLook look{chart::colour_value(255, 255, 255), 10, true, chart::colour_value(0, 0, 255)};
    const struct {
        int x, left, right;  // asked; the box's first and last column (-1: not checked)
    } cases[] = {{90, -1, 99}, {60, 60, -1}};
    for (const auto& c : cases) {
        s.clear(chart::axis_window, chart::colour_value(0, 0, 0));
        s.text(chart::axis_window, QPoint(c.x, 10), QStringLiteral("21:00"), look);
        const QImage& img = s.image(chart::axis_window);
        int left = img.width(), right = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, 12) != qRgb(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (c.left >= 0)
            EXPECT_EQ(left, c.left) << c.x;
        if (c.right >= 0)
            EXPECT_EQ(right, c.right) << c.x;
        EXPECT_GT(right - left, 20) << c.x << ": the text whole";
    }
}

// Random scripts drawn on the pictures end, and stay inside them: the pictures keep
// their sizes.
TEST_F(ChartWindow, RandomScriptsOnThePictures)
{
    const char* keywords[] = {"win", "cls", "kolor", "bkolor", "tlo", "print", "tekst", "linia", "punkt", "pozycja",
                              "wymiaryosi", "punktyosi", "zakresosi", "przesuniecie", "grubosc", "wykres",
                              "wykrestekst", "wykresx", "slupkix", "slupkiy", "teksty", "tekstx", "czasx", "dzienx",
                              "liczx", "liczy", "skalax", "skalay", "tekstxy"};
    const qint64 numbers[] = {0, 1, -1, 3, 4, 9, 99, 2147483647, -2147483648LL, 100000, 250};
    QRandomGenerator random(7);
    charts.window().build(reports::ChartShown::picture_only);
    chart::set_chart_script(chart().script, "~keymode=0\r\n");
    charts.window().run_chart_script(QStringLiteral("test"));
    std::map<int, QSize> sizes;
    for (int window : {chart::axis_window, chart::plot_window, chart::composition_window})
        sizes[window] = reports::chart_surface().image(window).size();
    for (int run = 0; run < 60; ++run) {
        QByteArray script = "~keymode=0\r\n";
        for (int l = int(random.bounded(1, 30)); l > 0; --l) {
            script += QByteArray("~") + keywords[random.bounded(int(std::size(keywords)))];
            for (int f = int(random.bounded(0, 5)), k = 0; k < f; ++k)
                script += (k == 0 ? "=" : ",") + QByteArray::number(numbers[random.bounded(int(std::size(numbers)))]);
            script += "\r\n";
        }
        chart::set_chart_script(chart().script, script);
        charts.window().run_chart_script(QStringLiteral("test"));
        // Whatever the script asks, the pictures keep the sizes the window gives
        // them: what is drawn past an edge is cut there.
        const chart::ImageSurface& pictures = reports::chart_surface();
        for (int window : {chart::axis_window, chart::plot_window, chart::composition_window}) {
            EXPECT_EQ(pictures.image(window).size(), sizes[window]) << "run " << run << ", window " << window;
        }
    }
}

}  // namespace
