/*
 * Draws a chart by running a script of keyword lines against a drawing surface. The run loop
 * splits a line, hands it to a short-lived Interpreter, and stops at "end" or when no command is
 * left; then the windows are composed and, for two analyses, saved. Whatever must outlast a line
 * (position, axis, running labels, colours) lives in ChartState, so a line's effect depends on
 * those before it. Within a line, settings come first, pen width and scales are derived next,
 * charts and axis labels come last. The geometry must be laid out beforehand.
 */
#include "kasa/reports/chart/chart_interpreter.h"

#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/reports/chart/chart_script.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace chart {

namespace {

// Pens and texts wider than this show nothing more on a window of frm22's size
// and only cost time.
constexpr qint64 widest_pen = 500;
// Coordinates are kept within this many pixels of the window: further out a
// drawing shows nothing either.
constexpr double farthest_pixel = 1 << 20;
constexpr qint64 seconds_per_day = 86400;
const QDate first_label_date(1, 1, 1);
const QDate last_label_date(9999, 12, 31);

// Remainder that is never negative for a positive m, unlike %: floor_mod(-1, 256) is 255, where -1
// % 256 is -1.
qint64 floor_mod(qint64 a, qint64 m)
{
    const qint64 r = a % m;
    return r < 0 ? r + m : r;
}

// Gives nothing for an infinite or NaN coordinate, so callers skip that drawing step. The clamp
// comes before the cast because converting a double outside int's range is undefined.
std::optional<QPoint> pixel(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const auto whole = [](double v) {
        return int(std::round(std::clamp(v, -farthest_pixel, farthest_pixel)));
    };
    return QPoint(whole(x), whole(y));
}

// How many of the positions start + i x step (i = 0, 1, ... count - 1) a loop
// draws on a window extent pixels long: it stops at the first position beyond
// the window by more than its own size in the loop's direction, and after
// 3 x extent + 3 positions (a window shows no more distinct lines than it has
// pixels).
qint64 drawn_positions(double start, double step, qint64 count, int extent)
{
    if (count <= 0)
        return 0;
    qint64 n = std::min<qint64>(count, 3 * qint64(std::max(extent, 0)) + 3);
    // limit is the largest i, as a real number, that keeps the bound: start + i x step <= 2 x
    // extent going up, >= -extent going down. Start 10, step 50 and extent 100 give 190 / 50 =
    // 3.8, so i = 0 to 3, four positions, are drawn.
    double limit = -1;
    if (step > 0)
        limit = (2.0 * extent - start) / step;
    else if (step < 0)
        limit = (start + extent) / -step;
    else
        return start >= -extent && start <= 2.0 * extent ? n : 0;
    // Written as a negation so that NaN is turned away together with a start already past the
    // bound.
    if (!(limit >= 0))
        return 0;
    return limit + 1 < double(n) ? qint64(limit) + 1 : n;
}

QString number_label(double value)
{
    return text::number_text(value).trimmed();
}

// The calendar date of year, month and day with the parts out of range carried
// over, kept within the years 1 to 9999.
QDate carried_date(qint64 year, qint64 month, qint64 day)
{
    // Months are counted from January of year 0, so month 14 of 2023 is 24289, which splits into
    // year 2024 and month 2.
    const qint64 months = std::clamp<qint64>(year, -20000, 20000) * 12 + (month - 1);
    // Rounds down for negative counts too, which keeps m between 1 and 12: -1 gives year -1 and
    // month 12.
    const qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const qint64 m = months - y * 12 + 1;
    if (y < 1)
        return first_label_date;
    if (y > 9999)
        return last_label_date;
    const QDate first(int(y), int(m), 1);
    // Counting days from the first of the month carries them over: day 0 of March 2024 is 29
    // February. The day clamp is wider than the whole span of years 1 to 9999.
    const qint64 jd = first.toJulianDay() + std::clamp<qint64>(day - 1, -4000000, 4000000);
    return QDate::fromJulianDay(std::clamp(jd, first_label_date.toJulianDay(), last_label_date.toJulianDay()));
}

// Moves d by days, stopping at the first or last allowed date. The sum stays a double until it is
// known to lie in range; the negated test also sends NaN to the first date.
QDate advanced_date(const QDate& d, double days)
{
    const double jd = double(d.toJulianDay()) + days;
    if (!(jd >= double(first_label_date.toJulianDay())))
        return first_label_date;
    if (jd > double(last_label_date.toJulianDay()))
        return last_label_date;
    return QDate::fromJulianDay(qint64(jd));
}

// Executes one script line and is then thrown away. It holds references, so the state and the
// surface must outlive it; x_step_ and y_scale_ are filled by run_line between the two groups.
class Interpreter {
public:
    Interpreter(ChartState& c, ChartSurface& s) : c_(c), st_(c.interpreter), sc_(c.script), s_(s) {}

    void run_line();

private:
    qint64 arg(qint64 k) const { return k >= 0 && k < sc_.chart_argument.size() ? sc_.chart_argument[k] : 0; }
    // Tests the table and not the current line, so a field left by an earlier, longer line counts
    // as present. It also guards chart_script_line, which store_field grows together with
    // chart_argument.
    bool has_field(qint64 k) const { return k >= 0 && k < sc_.chart_argument.size(); }
    QString field(qint64 k) const { return has_field(k) ? sc_.chart_script_line[k] : QString(); }
    double field_real(qint64 k) const { return text::leading_number(field(k)); }
    qint32 colour_from_fields() const
    {
        return colour_value(int(floor_mod(arg(0), 256)), int(floor_mod(arg(1), 256)), int(floor_mod(arg(2), 256)));
    }

    int window() const { return st_.chart_window; }
    ChartWindowStyle& style() { return window() == axis_window ? c_.axis_style : c_.plot_style; }
    bool on_plot() const { return window() == plot_window; }
    QSize window_size() const
    {
        const ChartGeometry& g = c_.geometry;
        return on_plot() ? QSize(g.plot_width + 3, g.plot_height + 3) : QSize(g.chart_area_width - 2, g.chart_area_height);
    }
    // Height of window 3 or of window 4, and their width, as the charts use them.
    double base_height() const { return on_plot() ? c_.geometry.plot_height : c_.geometry.chart_area_height; }
    double full_width() const { return on_plot() ? c_.geometry.plot_width : c_.geometry.chart_area_width; }

    TextLook text_look()
    {
        const ChartWindowStyle& w = style();
        return TextLook{w.colour, w.text_size, w.text_opaque, w.text_background};
    }
    void draw_text(double x, double y, const QString& t)
    {
        if (const auto p = pixel(x, y))
            s_.text(window(), *p, t, text_look());
    }
    void draw_point(double x, double y, int width)
    {
        if (const auto p = pixel(x, y)) {
            s_.point(window(), *p, style().colour, width);
            style().current_x = p->x();
            style().current_y = p->y();
        }
    }
    // Draws from the current point and moves it to the end, so successive calls join up. If the
    // target has no pixel, the point stays where it was.
    void line_to(double x, double y, int width)
    {
        const auto from = pixel(style().current_x, style().current_y);
        const auto to = pixel(x, y);
        if (!from || !to)
            return;
        s_.line(window(), *from, *to, style().colour, width);
        style().current_x = to->x();
        style().current_y = to->y();
    }
    void fill_box(double x1, double y1, double x2, double y2)
    {
        const auto a = pixel(x1, y1);
        const auto b = pixel(x2, y2);
        if (a && b)
            s_.box(window(), *a, *b, style().colour);
    }
    void clear_window(int w)
    {
        ChartWindowStyle& ws = w == axis_window ? c_.axis_style : c_.plot_style;
        s_.clear(w, ws.background);
        ws.current_x = ws.current_y = 0;
        ws.print_line = 0;
    }

    bool first_group();
    void second_group();
    void line_chart();
    void vertical_bars();
    void horizontal_bars();
    void grid_x();
    void grid_y();
    void number_labels_x();
    void number_labels_y();
    void time_labels();
    void date_labels();

    ChartState& c_;
    ChartInterpreterState& st_;
    const ChartScript& sc_;
    ChartSurface& s_;
    double x_step_ = 0;
    double y_scale_ = 0;
};

// The keywords "win" to "transparent"; true when one of them ran.
bool Interpreter::first_group()
{
    const QString& k = sc_.chart_keyword;
    if (k == QLatin1String("win")) {
        const qint64 w = arg(0);
        // Other numbers, window 9 among them, leave the selection as it was, so window() is always
        // 3 or 4.
        if (w != plot_window && w != axis_window)
            return true;
        st_.chart_window = qint32(w);
        if (arg(1) == 0)
            s_.set_visible(int(w), false);
        else if (arg(1) == 1)
            s_.set_visible(int(w), true);
    } else if (k == QLatin1String("cls")) {
        clear_window(window());
    } else if (k == QLatin1String("kolor")) {
        style().colour = colour_from_fields();
    } else if (k == QLatin1String("bkolor")) {
        if (sc_.chart_argument_text == QLatin1String("transparent")) {
            style().text_background = 0;
            style().text_opaque = false;
        } else {
            style().text_background = colour_from_fields();
            style().text_opaque = true;
        }
    } else if (k == QLatin1String("tlo")) {
        // A window takes its new background at once, as the runtime repaints it.
        style().background = colour_from_fields();
        clear_window(window());
    } else if (k == QLatin1String("print")) {
        ChartWindowStyle& w = style();
        // The row height is the text size: after two printed lines at size 12 the next starts at y
        // = 24. Clearing the window starts again at the top.
        const double y = double(w.print_line) * w.text_size;
        draw_text(0, y, sc_.chart_argument_text);
        ++w.print_line;
    } else if (k == QLatin1String("tekst")) {
        // Everything after the second comma is the text, its own commas included: "10,20,a,b"
        // writes "a,b" at 10, 20.
        draw_text(double(arg(0)), double(arg(1)), sc_.chart_argument_text.section(QLatin1Char(','), 2));
    } else if (k == QLatin1String("linia")) {
        // The pen width here is the one left by an earlier line, because run_line sets widths only
        // after this group.
        line_to(double(arg(0)), double(arg(1)), style().pen_width);
    } else if (k == QLatin1String("punkt")) {
        st_.chart_position_x = arg(0);
        st_.chart_position_y = arg(1);
        draw_point(double(arg(0)), double(arg(1)), style().pen_width);
    } else if (k == QLatin1String("pozycja")) {
        st_.chart_position_x = arg(0);
        st_.chart_position_y = arg(1);
    } else if (k == QLatin1String("wymiaryosi")) {
        const ChartGeometry& g = c_.geometry;
        st_.axis_width = (on_plot() ? g.plot_width : g.chart_area_width) + arg(0);
        st_.axis_height = (on_plot() ? g.plot_height : g.chart_area_height) + arg(1);
    } else if (k == QLatin1String("punktyosi")) {
        // Points to intervals: 5 points make 4. The lower bound of 1 keeps the interpreter's
        // divisions by axis_intervals from dividing by zero.
        st_.axis_intervals = std::max<qint64>(arg(0) - 1, 1);
    } else if (k == QLatin1String("zakresosi")) {
        st_.axis_range = arg(0);
    } else if (k == QLatin1String("przesuniecie")) {
        st_.series_offset = arg(0);
    } else if (k == QLatin1String("grubosc") || k == QLatin1String("transparent")) {
        st_.line_thickness = arg(0);
    } else {
        return false;
    }
    return true;
}

void Interpreter::second_group()
{
    const QString& k = sc_.chart_keyword;
    if (k == QLatin1String("wykres")) {
        st_.series_last_index = arg(0);
    } else if (k == QLatin1String("wykrestekst")) {
        // Placed relative to the end of the last line chart, so it must follow "wykresx" to label
        // that series.
        draw_text(double(st_.series_end_x) + double(arg(0)), double(st_.series_end_y) + double(arg(1)), field(2));
    } else if (k == QLatin1String("wykresx")) {
        line_chart();
    } else if (k == QLatin1String("slupkix")) {
        vertical_bars();
    } else if (k == QLatin1String("slupkiy")) {
        horizontal_bars();
    } else if (k == QLatin1String("teksty")) {
        const double h = double(st_.axis_height) / double(st_.axis_intervals);
        const qint64 count = std::min<qint64>(st_.axis_intervals + 1, sc_.chart_argument.size());
        const qint64 n = drawn_positions(st_.chart_position_y, h, count, window_size().height());
        for (qint64 i = 0; i < n; ++i)
            draw_text(st_.chart_position_x, st_.chart_position_y + double(i) * h, field(i));
    } else if (k == QLatin1String("tekstx")) {
        const qint64 i = arg(0);
        if (i >= 0 && i <= st_.axis_intervals)
            draw_text(st_.chart_position_x + double(i) * x_step_, double(st_.axis_height - st_.chart_position_y),
                      field(1));
    } else if (k == QLatin1String("czas")) {
        // Overflow carries and the result wraps within a day: 25,70,0 becomes 1 h + 70 min =
        // 2:10:00.
        st_.set_label_seconds(qint32(floor_mod(floor_mod(arg(0), 24) * 3600 + arg(1) * 60 + arg(2), seconds_per_day)));
    } else if (k == QLatin1String("czasx")) {
        time_labels();
    } else if (k == QLatin1String("dzien")) {
        st_.day_step = arg(0);
    } else if (k == QLatin1String("dzienx")) {
        date_labels();
    } else if (k == QLatin1String("licz")) {
        // Read from the text and not through arg(), which would round a fraction away.
        st_.count_value = text::leading_number(sc_.chart_argument_text);
    } else if (k == QLatin1String("liczx")) {
        number_labels_x();
    } else if (k == QLatin1String("liczy")) {
        number_labels_y();
    } else if (k == QLatin1String("skalax")) {
        grid_x();
    } else if (k == QLatin1String("skalay")) {
        grid_y();
    } else if (k == QLatin1String("tekstxy")) {
        // Placed by the value range: nothing without one.
        if (st_.axis_range != 0) {
            const ChartGeometry& g = c_.geometry;
            draw_text(st_.chart_position_x * g.plot_scale_x + double(st_.axis_width) / double(st_.axis_range),
                      st_.chart_position_y * g.plot_scale_y + double(st_.axis_height) / double(st_.axis_intervals),
                      field(0));
        }
    }
}

// Works in a fixed order: keymode gate, settings, derived widths and steps, then drawing with
// those steps. The derivation is repeated for each line; moved below second_group, it would leave
// x_step_ and y_scale_ at 0.
void Interpreter::run_line()
{
    // Opens the lines that follow when the number matches the chosen analysis and shuts them out
    // otherwise, until the next "keymode". The flag starts at 0, so lines ahead of the first
    // matching "keymode" are skipped.
    if (sc_.chart_keyword == QLatin1String("keymode"))
        st_.keymode_active = arg(0) == c_.chart_analysis ? 1 : 0;
    if (st_.keymode_active != 1)
        return;
    first_group();
    // Fetched after first_group because "win" may just have changed the window; the newly selected
    // one then takes over the current thickness.
    ChartWindowStyle& w = style();
    w.pen_width = int(std::clamp<qint64>(st_.line_thickness, 1, widest_pen));
    w.text_size = int(std::clamp<qint64>(st_.line_thickness, 1, widest_pen));
    x_step_ = double(st_.axis_width) / double(st_.axis_intervals);
    y_scale_ = st_.axis_range != 0 ? double(st_.axis_height) / double(st_.axis_range) : 0;
    second_group();
}

// Values drawn as a line: point 0 set, then a line to each further point, as far
// as the line has fields.
void Interpreter::line_chart()
{
    if (st_.axis_range == 0)
        return;
    const qint64 offset = std::max<qint64>(st_.series_offset, 0);
    // With 13 fields, offset 1 and last index 999 this is min(999, 11): points 0 to 11 read fields
    // 1 to 12. A negative result draws nothing.
    const qint64 last = std::min<qint64>(st_.series_last_index, qint64(sc_.chart_argument.size()) - 1 - offset);
    const double base = base_height();
    for (qint64 i = 0; i <= last; ++i) {
        const double x = st_.chart_position_x + double(i) * x_step_;
        // Values grow upwards while y grows downwards: base 315, position 0, value 50 and scale 2
        // give y = 215.
        const double y = base - st_.chart_position_y - double(arg(i + offset)) * y_scale_;
        if (i == 0)
            draw_point(x, y, style().pen_width);
        else
            line_to(x, y, style().pen_width);
        if (const auto p = pixel(x, y)) {
            st_.series_end_x = p->x();
            st_.series_end_y = p->y();
        }
    }
}

void Interpreter::vertical_bars()
{
    // Stays in force for a "linia" or "punkt" on the next line; run_line sets the width from
    // line_thickness again after that line's first group.
    style().pen_width = 1;
    if (st_.axis_range == 0)
        return;
    const double base = c_.geometry.plot_height;
    const qint64 n = drawn_positions(st_.chart_position_x, x_step_, st_.axis_intervals + 1, window_size().width());
    for (qint64 i = 0; i < n; ++i) {
        const qint64 j = i + st_.series_offset;
        // A missing value leaves its slot empty and the later bars keep their places; a negative
        // offset is covered as well.
        if (!has_field(j))
            continue;
        const double x = st_.chart_position_x + double(i) * x_step_;
        fill_box(x, base - double(arg(j)) * y_scale_ - st_.chart_position_y, x + double(st_.line_thickness),
                 base - st_.chart_position_y - 1);
    }
}

void Interpreter::horizontal_bars()
{
    style().pen_width = 1;
    if (st_.axis_range == 0)
        return;
    const double w = double(st_.axis_width) / double(st_.axis_range);
    const double h = double(st_.axis_height) / double(st_.axis_intervals);
    const qint64 n = drawn_positions(st_.chart_position_y, h, st_.axis_intervals + 1, window_size().height());
    for (qint64 i = 0; i < n; ++i) {
        const qint64 j = i + st_.series_offset;
        if (!has_field(j))
            continue;
        const double y = st_.chart_position_y + double(i) * h;
        fill_box(st_.chart_position_x, y, st_.chart_position_x + double(arg(j)) * w,
                 y + double(st_.line_thickness));
    }
}

void Interpreter::grid_x()
{
    style().pen_width = 1;
    const double start = st_.chart_position_x - 1;
    const double bottom = on_plot() ? c_.geometry.plot_height : c_.geometry.chart_area_height;
    const qint64 n = drawn_positions(start, x_step_, st_.axis_intervals + 1, window_size().width());
    for (qint64 i = 0; i < n; ++i) {
        const double x = start + double(i) * x_step_;
        // The point moves the current position to the top edge, from where line_to draws down;
        // without it the grid lines would be joined end to start.
        draw_point(x, 0, 1);
        line_to(x, bottom, 1);
    }
}

void Interpreter::grid_y()
{
    style().pen_width = 1;
    const double h = double(st_.axis_height) / double(st_.axis_intervals);
    const double start = st_.chart_position_y - 1;
    const double right = full_width();
    const qint64 n = drawn_positions(start, h, st_.axis_intervals + 1, window_size().height());
    for (qint64 i = 0; i < n; ++i) {
        const double y = start + double(i) * h;
        draw_point(st_.chart_position_x, y, 1);
        line_to(right, y, 1);
    }
}

void Interpreter::number_labels_x()
{
    st_.count_step = field_real(0);
    const qint64 count = st_.axis_intervals + 1;
    const qint64 n = drawn_positions(st_.chart_position_x, x_step_, count, window_size().width());
    const double y = double(st_.axis_height - st_.chart_position_y);
    for (qint64 i = 0; i < n; ++i) {
        draw_text(st_.chart_position_x + double(i) * x_step_, y, number_label(st_.count_value));
        st_.count_value += st_.count_step;
    }
    // Labels beyond the window are skipped but still counted: with 11 labels, 4 drawn and step 5,
    // another 35 is added, so the next label command continues as if all had been written.
    st_.count_value += double(count - n) * st_.count_step;
}

void Interpreter::number_labels_y()
{
    st_.count_step = field_real(0);
    const qint64 low = arg(1);
    const double h = double(st_.axis_height) / double(st_.axis_intervals);
    // i runs from axis_intervals down to -low.
    const qint64 count = st_.axis_intervals + low + 1;
    // The first label sits at the far end of the axis, position plus axis height, and the next
    // ones climb by h. A field 1 of 2 adds two labels above the position.
    const double top = st_.chart_position_y + double(st_.axis_intervals) * h;
    const qint64 n = drawn_positions(top, -h, count, window_size().height());
    for (qint64 k = 0; k < n; ++k) {
        const QString t = number_label(st_.count_value);
        // Moves longer numbers left by half the thickness per extra character: 3 characters at
        // thickness 10 shift 10 pixels.
        const double x = st_.chart_position_x - double(t.size() - 1) * double(st_.line_thickness) / 2;
        draw_text(x, top - double(k) * h, t);
        st_.count_value += st_.count_step;
    }
    // A strongly negative field 1 makes count negative; without this test the running value would
    // then be stepped backwards.
    if (count > n)
        st_.count_value += double(count - n) * st_.count_step;
}

void Interpreter::time_labels()
{
    // Negative steps become their forward equivalent: minus 15 minutes is 85500 seconds, which
    // lands on the same time of day.
    const qint64 step = floor_mod(arg(0) * 3600 + arg(1) * 60 + arg(2), seconds_per_day);
    const qint64 count = st_.axis_intervals + 1;
    const qint64 n = drawn_positions(st_.chart_position_x, x_step_, count, window_size().width());
    const double y = double(st_.axis_height - st_.chart_position_y);
    for (qint64 i = 0; i < n; ++i) {
        const qint64 t = st_.label_seconds();
        draw_text(st_.chart_position_x + double(i) * x_step_, y,
                  QString::number(t / 3600) + QLatin1Char(':') + text::picture(double(t % 3600 / 60), QStringLiteral("00")));
        st_.set_label_seconds(qint32((t + step) % seconds_per_day));
    }
    // 86400 steps add up to whole days whatever the step, so the count is reduced first; the
    // product then stays below 86400 squared, well inside 64 bits.
    const qint64 rest = floor_mod(count - n, seconds_per_day);
    st_.set_label_seconds(qint32((st_.label_seconds() + rest * step % seconds_per_day) % seconds_per_day));
}

void Interpreter::date_labels()
{
    // The first date comes from the fields and not from the running date, so this command needs no
    // earlier line to set it.
    QDate d = carried_date(arg(0), arg(1), arg(2));
    const qint64 count = st_.axis_intervals + 1;
    const qint64 n = drawn_positions(st_.chart_position_x, x_step_, count, window_size().width());
    const double y = double(st_.axis_height - st_.chart_position_y);
    for (qint64 i = 0; i < n; ++i) {
        draw_text(st_.chart_position_x + double(i) * x_step_, y,
                  QString::number(d.day()) + QLatin1Char('.') + text::picture(d.month(), QStringLiteral("00"))
                      + QLatin1Char('.') + text::picture(d.year(), QStringLiteral("0000")));
        d = advanced_date(d, double(st_.day_step));
    }
    st_.set_label_date(advanced_date(d, double(count - n) * double(st_.day_step)));
}

}  // namespace

void layout_chart_window(ChartGeometry& g)
{
    // Raised first because the sizes below derive from it. Even the smallest form leaves a plot of
    // 153 x 222. A 700 x 400 form gives an area of 574 x 363 and a plot of 519 x 315.
    g.form_width = std::max(g.form_width, smallest_form_width);
    g.form_height = std::max(g.form_height, smallest_form_height);
    g.chart_client_width = g.form_width - 6;
    g.chart_client_height = g.form_height - 37;
    g.chart_panel_width = 120;
    g.chart_area_width = g.chart_client_width - g.chart_panel_width;
    g.chart_area_height = g.chart_client_height;
    g.plot_width = g.chart_area_width - 55;
    g.plot_height = g.chart_area_height - 48;
    g.plot_scale_x = g.plot_width / 526.0;
    g.plot_scale_y = g.plot_height / 315.0;
}

QString minutes_to_script_time(qint32 minutes)
{
    // Rounds down for negative counts so that the minutes stay between 0 and 59: -30 gives hour -1
    // and minute 30. Widening to 64 bits lets even the smallest qint32 be negated.
    const qint32 hours = minutes >= 0 ? minutes / 60 : -((-qint64(minutes) + 59) / 60);
    return text::picture(hours, QStringLiteral("00")) + QLatin1Char(',')
        + text::picture(double(qint64(minutes) - 60 * qint64(hours)), QStringLiteral("00"));
}

void interpret_chart_line(ChartState& state, ChartSurface& surface, const QDate& today)
{
    ChartInterpreterState& st = state.interpreter;
    // Only the first call resets the running values; later charts start from whatever the previous
    // one left.
    if (!st.started) {
        st = ChartInterpreterState{};
        st.started = true;
        st.set_label_date(today);
    }
    Interpreter(state, surface).run_line();
}

bool run_chart_script(ChartState& state, ChartSurface& surface, const QDate& today, const ChartPictures& pictures)
{
    const ChartGeometry& g = state.geometry;
    surface.set_geometry(QSize(g.chart_area_width - 2, g.chart_area_height), QSize(g.plot_width + 3, g.plot_height + 3),
                         QPoint(40, 5));
    for (ChartWindowStyle* w : {&state.axis_style, &state.plot_style}) {
        w->current_x = w->current_y = 0;
        w->print_line = 0;
    }
    surface.clear(axis_window, state.axis_style.background);
    surface.clear(plot_window, state.plot_style.background);
    surface.clear(composition_window, state.axis_style.background);
    surface.set_visible(plot_window, false);
    surface.set_visible(axis_window, true);

    ChartScript& script = state.script;
    script.chart_script_position = 0;
    while (more_chart_lines(script)) {
        // Bytes can remain without holding another command, so the loop needs this test besides
        // more_chart_lines.
        if (!split_chart_line(script))
            break;
        interpret_chart_line(state, surface, today);
        // Checked outside the interpreter, so "end" stops the run even in a part that keymode
        // shuts out.
        if (script.chart_keyword == QLatin1String("end"))
            break;
    }

    surface.compose();
    QString path;
    if (state.chart_analysis == sales_speed_analysis)
        path = pictures.sales_speed;
    else if (state.chart_analysis == growth_analysis)
        path = pictures.growth;
    // Analyses without a picture of their own end here, as does one whose path was left empty.
    if (path.isEmpty())
        return true;
    const QString why = surface.save(path);
    if (why.isEmpty())
        return true;
    const int line = __LINE__;
    io::debug_log_error(QStringLiteral("save"), QStringLiteral("run_chart_script"), line, {path, why});
    io::notices().message(QStringLiteral("error save w run_chart_script   ") + QString::number(line));
    return false;
}

}  // namespace chart
