// The analyses window frm22: the chart windows 4 (axes), 3 (plot) and 9
// (composition) showing the chart pictures, the analysis keys klawisz, the day
// keys klawiszek, the close key anzamknij, the oonlin marks and the labels onl and
// onm; the chart's run
// from the written script to the saved picture.
#pragma once
#include "common/ui/kit.h"
#include "kasa/reports/chart/charts.h"
#include "kasa/reports/chart/image_surface.h"

#include <QList>

namespace reports {

struct AnalysesWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* tlob = nullptr;
    QList<ui::ClickLabel*> klawisz;
    QList<ui::ClickLabel*> klawiszek;
    ui::ClickLabel* anzamknij = nullptr;
    QList<ui::ClickLabel*> oonlin;
    ui::ClickLabel* onl = nullptr;
    ui::ClickLabel* onm = nullptr;
    ui::ClickLabel* win4 = nullptr;
    ui::ClickLabel* win9 = nullptr;
    ui::ClickLabel* win3 = nullptr;
};

// Builds frm22 anew (an earlier one is closed). "niewidoczny" only prepares the
// chart for drawing into its picture: no window is made or shown.
void build_analyses_window(const QString& mode);
// The controls of the window built last (all null without one).
const AnalysesWindow& analyses_window();
// The pictures the chart is drawn on.
chart::ImageSurface& chart_surface();

// Writes kasa.pkp, loads and runs it, and shows or keeps hidden the window.
void analizaonline();
// Loads kasa.pkp and runs it; a file that cannot be read leaves the script in
// memory as it was, not run.
void loadplik();
// Runs the script in memory and shows its pictures; caller is a trace only.
void run_chart_script(const QString& caller);

void klawisz_Click(int index);
// buttons: the mouse buttons held at the click, 1 left, 2 right, 3 both.
void klawiszek_Click(int index, int buttons);
void oonlin_Click(int index);
// "X": the window closes.
void anzamknij_Click(int index = -1);
void frm22_ReSize();
void Win_3_LostFocus();

// The charts as the menu and the settlement send start them.
class ChartWindow final : public Charts {
public:
    void show_todays_chart() override;
    void draw_growth_chart_picture() override;
};

}  // namespace reports
