// The chart script's interpreter: one line at a time on the drawing windows of
// frm22, the run of a whole script with the composition and the saved picture,
// and the geometry the script's coordinates live in.
#pragma once
#include "kasa/reports/chart/chart_state.h"
#include "kasa/reports/chart/chart_surface.h"

namespace chart {

// The smallest form, in pixels of the form's outer size (5000 x 4600 twips).
inline constexpr int smallest_form_width = 334;
inline constexpr int smallest_form_height = 307;

// Computes the geometry from geometry.form_width and form_height (the form's outer
// size in pixels), first raising them to the smallest form.
void layout_chart_window(ChartGeometry& geometry);

// Hours and minutes of a count of minutes, two digits each, joined by a comma:
// 545 gives "09,05".
QString minutes_to_script_time(qint32 minutes);

// Executes the line split last. today gives the running date of the first line
// interpreted after start-up.
void interpret_chart_line(ChartState& state, ChartSurface& surface, const QDate& today);

// Where the composed pictures go: the sales-speed chart and the growth chart.
struct ChartPictures {
    QString sales_speed;
    QString growth;
};

// Clears the windows, runs the script in memory from its start to "~end" or its
// last byte, composes window 9 and saves it for the analyses that keep a
// picture. A picture that cannot be saved is reported (debug log and message);
// false then.
bool run_chart_script(ChartState& state, ChartSurface& surface, const QDate& today, const ChartPictures& pictures);

}  // namespace chart
