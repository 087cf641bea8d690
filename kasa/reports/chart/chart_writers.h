// The writers of the chart script kasa.pkp: the sales-speed section from the
// day's receipt journal (.fis) and the growth section from the settlement day
// files (.roz) of the last 93 days.
#pragma once
#include "kasa/reports/chart/chart_state.h"

#include <QStringList>

namespace chart {

// The fixed values of the charts.
struct ChartSettings {
    qint32 chart_open_minute = 540;
    qint32 chart_close_minute = 1260;
    qint32 chart_hour_minutes = 60;
    double chart_minute_factor = 1;
    double chart_hour_factor = 0.1;
    qint32 growth_chart_days = 92;
    qint32 growth_chart_step = 7000;
};

// What the writers read: the day, the till's names and folders, the day chosen in
// the analyses window and the growth chart's mode.
struct ChartSources {
    QDate today;
    QString company_name;
    QString till_name;
    QString orders_folder_path;  // the till's "Zamowienia" folder, Windows style
    qint32 chart_day_offset = 0;
    qint32 growth_chart_mode = 1;
};

// The blocks of the growth section: the scales, the y axis, the day caption, the x axis.
enum class GrowthBlock { scale, y_axis, day, x_axis };
// The lines of one block of the growth section; caption is the day block's.
QStringList growth_chart_block(GrowthBlock block, const QString& caption = {});

// Minute sums (grosze) of the receipts of a .fis journal, minutes 0 .. 2000; a
// receipt before the business day counts in its first minute, one after it in
// its last.
QVector<qint64> read_receipt_minutes(const QByteArray& journal, const ChartSettings& settings);

// The sales-speed section (analysis 0) of a day with these minute sums.
QStringList sales_speed_section(const QVector<qint64>& chart_series, const QDate& day, const ChartSettings& settings);

// The takings of each settlement day file of today - growth_chart_days .. today,
// oldest first, and the first day that has a file.
struct GrowthSeries {
    QVector<qint64> values;
    QDate start;
};
GrowthSeries read_growth_series(const ChartSources& sources, const ChartSettings& settings);
// The growth series as drawn in a mode: 1 smoothed, each day at most
// growth_chart_step from the day before.
QVector<qint64> growth_chart_values(QVector<qint64> values, qint32 mode, const ChartSettings& settings);
// The growth section (analysis 1).
QStringList growth_section(const GrowthSeries& series, const QDate& today, qint32 mode, const ChartSettings& settings);

// Writes kasa.pkp whole at path: the sales-speed section of today minus
// chart_day_offset, the growth section and "~end". Sets the window title and
// chart_series in state. False when the file cannot be written.
bool write_chart_script(ChartState& state, const ChartSources& sources, const ChartSettings& settings,
                        const QString& path);
// The growth section as write_chart_script appends it.
QStringList write_growth_chart_script(const ChartSources& sources, const ChartSettings& settings);

// The script's text as written: Windows-1250, each line ended by CR LF.
QByteArray script_bytes(const QStringList& lines);

}  // namespace chart
