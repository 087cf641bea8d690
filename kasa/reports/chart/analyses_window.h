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

class DayKeyButtons;

// Whether the chart opens its window, or is only drawn into its picture.
enum class ChartShown { window, picture_only };

// The analyses window: its controls, made from its tables, and its procedures.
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
    // The mouse buttons held when a day key was last pressed (on the form).
    DayKeyButtons* day_key_buttons = nullptr;

    // Builds frm22 anew (an earlier one is closed). ChartShown::picture_only only
    // prepares the chart for drawing into its picture: no window is made or shown.
    void build(ChartShown shown);
    // Closes frm22; its controls are null again.
    void destroy();
    // Writes kasa.pkp, loads and runs it, and shows or keeps hidden the window.
    void analizaonline();
    // Loads kasa.pkp and runs it; a file that cannot be read leaves the script in
    // memory as it was, not run.
    void loadplik();
    // Runs the script in memory and shows its pictures; caller is a trace only.
    void run_chart_script(const QString& caller);

    void klawisz_Click(int index);
    // A day key, stepping by the buttons held when it was pressed.
    void klawiszek_Touch(int index);
    // buttons: the mouse buttons held at the click, 1 left, 2 right, 3 both.
    void klawiszek_Click(int index, int buttons);
    void oonlin_Click(int index);
    // "X": the window closes.
    void anzamknij_Click(int index = -1);
    void frm22_ReSize();
    void Win_3_LostFocus();

private:
    void place_drawing_windows();
    void show_chart_pictures();
    void take_form_size();
};

// The pictures the chart is drawn on.
chart::ImageSurface& chart_surface();

// The charts as the menu and the settlement send start them; holds the window.
class ChartWindow final : public Charts {
public:
    void show_todays_chart() override;
    void draw_growth_chart_picture() override;
    AnalysesWindow& window() { return window_; }

private:
    AnalysesWindow window_;
};

}  // namespace reports
