// The state of the sales charts: the script in memory and its current line, the
// interpreter's running values, the analysis chosen in the analyses window and
// that window's geometry. It lives in the till's state for the whole run.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace chart {

// The drawing windows of frm22: 4 the axes and background, 3 the plot, 9 the one
// the picture is composed in.
inline constexpr int axis_window = 4;
inline constexpr int plot_window = 3;
inline constexpr int composition_window = 9;

// The analyses, by the index of their klawisz key.
inline constexpr int sales_speed_analysis = 0;
inline constexpr int growth_analysis = 1;

// A colour as the script gives it: red + 256 x green + 65536 x blue.
inline constexpr qint32 colour_value(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

// The loaded kasa.pkp and the line split from it last.
struct ChartScript {
    QByteArray chart_script_byte;  // every byte of the file
    qsizetype chart_script_position = 0;  // next byte to read
    QString chart_keyword;
    QString chart_argument_text;
    // Field k of the lines split so far: a line with fewer fields leaves the
    // higher ones as an earlier line set them.
    QVector<qint32> chart_argument;
    QVector<QString> chart_script_line;
};

// The running values of the interpreter; they get their first values on the first
// line interpreted after start-up and carry over from chart to chart.
struct ChartInterpreterState {
    bool started = false;
    qint32 keymode_active = 0;
    qint32 chart_window = plot_window;
    qint64 chart_position_x = 0, chart_position_y = 0;
    qint64 axis_width = 10, axis_height = 10;
    qint64 axis_intervals = 10;
    qint64 axis_range = 10;
    qint64 series_offset = 0;
    qint64 line_thickness = 10;
    qint64 series_last_index = 999;
    qint32 series_end_x = 0, series_end_y = 0;
    double count_value = 0, count_step = 0;
    // The running date of date labels and the running time of time labels, each
    // kept a valid date (years 1 to 9999) and time of day.
    qint32 label_year = 0, label_month = 0, label_day = 0;
    qint64 day_step = 0;
    qint32 label_hour = 0, label_minute = 0, label_second = 0;

    QDate label_date() const { return QDate(label_year, label_month, label_day); }
    void set_label_date(const QDate& d)
    {
        label_year = d.year();
        label_month = d.month();
        label_day = d.day();
    }
    qint32 label_seconds() const { return label_hour * 3600 + label_minute * 60 + label_second; }
    void set_label_seconds(qint32 s)
    {
        label_hour = s / 3600;
        label_minute = s % 3600 / 60;
        label_second = s % 60;
    }
};

// What a drawing window of frm22 draws with; made anew with the window.
struct ChartWindowStyle {
    qint32 colour = colour_value(255, 0, 0);
    qint32 background = 0;
    qint32 text_background = colour_value(0, 255, 0);
    bool text_opaque = false;
    int pen_width = 1;
    int text_size = 10;
    double current_x = 0, current_y = 0;  // the current drawing point
    int print_line = 0;  // lines printed since the window was cleared
};

// The geometry of frm22 in pixels, from the form's size.
struct ChartGeometry {
    int form_width = 700, form_height = 400;
    int chart_client_width = 0, chart_client_height = 0;
    int chart_panel_width = 120;
    int chart_area_width = 0, chart_area_height = 0;
    int plot_width = 0, plot_height = 0;
    double plot_scale_x = 1, plot_scale_y = 1;
};

struct ChartState {
    ChartScript script;
    ChartInterpreterState interpreter;
    ChartWindowStyle plot_style{.background = colour_value(0, 0, 0)};
    ChartWindowStyle axis_style{.background = colour_value(30, 30, 60)};
    ChartGeometry geometry;
    qint32 chart_analysis = sales_speed_analysis;
    qint32 chart_day_offset = 0;
    qint32 growth_chart_mode = 1;
    qint32 chart_window_building = 0;
    // 2 visible, 0 built invisible.
    qint32 display_state = 2;
    QString window_title;
    // Minute sums of the day's receipts, in grosze.
    QVector<qint64> chart_series;
};

}  // namespace chart
