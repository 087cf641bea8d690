/*
 * Builds the chart window frm22 and carries a chart from its settings to the screen.
 * analizaonline() writes the script file, loads it back, and runs it onto one shared image
 * surface, whose images are then copied into the drawing windows. The keys change the chart state
 * and start either the whole path or only the last run. State lives in the till's ReportsState, so
 * it outlasts the window; build() must come before analizaonline(), and with no form the same path
 * only draws the picture.
 */
#include "kasa/reports/chart/analyses_window.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "kasa/reports/chart/chart_interpreter.h"
#include "kasa/reports/chart/chart_script.h"
#include "kasa/reports/chart/chart_writers.h"
#include "kasa/till.h"

#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>

using kasa::till;

namespace reports {

namespace {

// These colours stand above the looks and control tables because constants in one file are
// initialised in the order they are defined, and those tables copy them.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor cyan(0, 255, 255);

const ui::Look analysis_key{.size = 12, .bold = true, .multi_line = true, .frame = ui::frame::key,
                            .placement = ui::placement::centre};
const ui::Look day_key{.size = 16, .bold = true, .back = QColor(60, 60, 60), .fore = white, .frame = ui::frame::key,
                       .placement = ui::placement::centre};
const ui::Look mark{.size = 10, .bold = true, .visible = false, .placement = ui::placement::centre};
const ui::Look chart_label{.size = 8, .bold = true, .back = cyan, .fore = black, .placement = ui::placement::centre};
const ui::Look drawing_window{.align = Qt::AlignLeft | Qt::AlignTop, .visible = false};

// The look is taken by value, so the shared base look is not changed. An omitted fore is an
// invalid QColor, and it replaces the base look's fore as well.
ui::Look with_back(ui::Look l, QColor back, QColor fore = {})
{
    l.back = back;
    l.fore = fore;
    return l;
}

// The panel right of the chart; x counts from chart_area_width.
const ui::Control<AnalysesWindow> panel_controls[] = {
    {.name = "tlob", .rect = {-2, 0, 120, 0}, .look = {.back = QColor(200, 200, 190)}, .one = &AnalysesWindow::tlob},
    {.name = "klawisz", .index = 0, .rect = {8, 10, 100, 55}, .caption = "Szybkość sprzedaży",
     .look = with_back(analysis_key, QColor(250, 210, 170)), .many = &AnalysesWindow::klawisz,
     .click = &AnalysesWindow::klawisz_Click},
    {.name = "klawisz", .index = 1, .rect = {8, 75, 100, 55}, .caption = "Rozwój firmy",
     .look = with_back(analysis_key, QColor(210, 250, 170)), .many = &AnalysesWindow::klawisz,
     .click = &AnalysesWindow::klawisz_Click},
    {.name = "klawisz", .index = 2, .rect = {8, 140, 100, 55}, .caption = "Analizy Statystyki",
     .look = with_back(analysis_key, QColor(210, 170, 250)), .many = &AnalysesWindow::klawisz,
     .click = &AnalysesWindow::klawisz_Click},
    {.name = "klawisz", .index = 3, .rect = {8, 205, 100, 55}, .caption = "Sprzedaż produktów",
     .look = with_back(analysis_key, QColor(240, 100, 10)), .many = &AnalysesWindow::klawisz,
     .click = &AnalysesWindow::klawisz_Click},
    {.name = "klawiszek", .index = 0, .rect = {5, 268, 50, 40}, .caption = "-", .look = day_key,
     .many = &AnalysesWindow::klawiszek, .click = &AnalysesWindow::klawiszek_Touch},
    {.name = "klawiszek", .index = 1, .rect = {63, 268, 50, 40}, .caption = "+", .look = day_key,
     .many = &AnalysesWindow::klawiszek, .click = &AnalysesWindow::klawiszek_Touch},
    // The window's way out by touch (a till has no title bar), under the day keys.
    {.name = "anzamknij", .rect = {5, 314, 108, 40}, .caption = "X", .look = ui::close_key_look(),
     .one = &AnalysesWindow::anzamknij, .click = &AnalysesWindow::anzamknij_Click},
};

// The drawing windows; their places come from the geometry.
const ui::Control<AnalysesWindow> drawing_windows[] = {
    {.name = "Win_4", .look = drawing_window, .one = &AnalysesWindow::win4},
    {.name = "Win_9", .look = drawing_window, .one = &AnalysesWindow::win9},
    {.name = "Win_3", .look = drawing_window, .one = &AnalysesWindow::win3},
};

// A touch on a mark hides the marks: each is a finger's height, "Kasa" under the
// other two.
const ui::Control<AnalysesWindow> marks[] = {
    {.name = "oonlin", .index = 0, .rect = {-65, 10, 50, 40}, .caption = "OnLine",
     .look = with_back(mark, QColor(255, 0, 0), white), .many = &AnalysesWindow::oonlin,
     .click = &AnalysesWindow::oonlin_Click},
    {.name = "oonlin", .index = 1, .rect = {-65, 10, 50, 40}, .caption = "OffLine", .look = with_back(mark, white, black),
     .many = &AnalysesWindow::oonlin,
     .click = &AnalysesWindow::oonlin_Click},
    {.name = "oonlin", .index = 2, .rect = {-65, 55, 50, 40}, .caption = "Kasa", .look = with_back(mark, cyan, black),
     .many = &AnalysesWindow::oonlin,
     .click = &AnalysesWindow::oonlin_Click},
};

const ui::Control<AnalysesWindow> labels[] = {
    {.name = "onl", .rect = {45, 10, 200, 20}, .look = chart_label, .one = &AnalysesWindow::onl},
    {.name = "onm", .rect = {45, 33, 200, 20}, .look = chart_label, .one = &AnalysesWindow::onm},
};

// The form's border and title bar, which its outer size includes.
constexpr int frame_width = 6;
constexpr int frame_height = 37;

// The state belongs to the till, not to the window: the day offset, the chosen analysis and the
// loaded script survive destroy() and a new build().
chart::ChartState& state()
{
    return till().reports.chart;
}

chart::ChartSettings settings()
{
    const kasa::ReportsState& r = till().reports;
    return chart::ChartSettings{r.chart_open_minute,   r.chart_close_minute, r.chart_hour_minutes,
                                r.chart_minute_factor, r.chart_hour_factor,  r.growth_chart_days,
                                r.growth_chart_step};
}

// Gathered anew for each script, so that a changed day offset or growth mode reaches the next file
// written.
chart::ChartSources sources()
{
    const kasa::StartupState& s = till().startup;
    return chart::ChartSources{io::today(), s.company_name, s.till_name, s.orders_folder_path,
                               state().chart_day_offset, state().growth_chart_mode};
}

chart::ChartPictures pictures()
{
    const kasa::StartupState& s = till().startup;
    return {io::resolve_path(s.pkp_picture_path), io::resolve_path(s.development_picture_path)};
}

void move_panel_control(QWidget* w, int x)
{
    if (w)
        w->move(x, w->y());
}

// Resizing the form (not while it is being built) lays the chart out again.
class ResizeWatch final : public QObject {
public:
    // The form is the parent, so the filter is deleted with it. The window's form must therefore
    // be set before this object is made.
    ResizeWatch(AnalysesWindow& window) : QObject(window.form), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && watched == window_.form)
            window_.frm22_ReSize();
        // False lets the resize go on to the form itself.
        return false;
    }

private:
    // destroy() assigns an empty window into the same object, so this reference still names it
    // afterwards.
    AnalysesWindow& window_;
};

void report_script_not_written(const QString& path)
{
    // Kept in one constant so that the log and the message give the same number.
    const int line = __LINE__;
    io::debug_log_error(QStringLiteral("print"), QStringLiteral("write_chart_script"), line, {path});
    io::notices().message(QStringLiteral("error print w write_chart_script   ") + QString::number(line));
}

}  // namespace

// The day keys step by the mouse buttons held: left, right or both.
class DayKeyButtons final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            const Qt::MouseButtons b = static_cast<QMouseEvent*>(e)->buttons();
            // buttons() tells all the buttons down at the press, not only the one that caused it.
            // Pressing right while left is held gives 1 | 2 = 3, which klawiszek_Click() takes as
            // a step of 30.
            held = int(b & Qt::LeftButton ? 1 : 0) | int(b & Qt::RightButton ? 2 : 0);
        }
        // The press still has to reach the key, whose click then uses the value held here.
        return false;
    }
    // Left is assumed until a press has been seen.
    int held = 1;
};

// Window 4 and window 3 take their sizes from the geometry.
void AnalysesWindow::place_drawing_windows()
{
    // The plot window starts 40 to the right and 5 down inside the axis window, which leaves a
    // strip of the axes showing beside it.
    const chart::ChartGeometry& g = state().geometry;
    if (win4)
        win4->setGeometry(0, 0, g.chart_area_width - 2, g.chart_area_height);
    if (win9)
        win9->setGeometry(0, 0, g.chart_area_width - 2, g.chart_area_height);
    if (win3)
        win3->setGeometry(40, 5, g.plot_width + 3, g.plot_height + 3);
}

void AnalysesWindow::show_chart_pictures()
{
    // Copies the surface as the last run left it, so it must follow the run. Each window's
    // visibility comes from the surface too, and without a form the null windows are passed over.
    const chart::ImageSurface& s = chart_surface();
    if (ui::ClickLabel* w = win4) {
        w->setPixmap(QPixmap::fromImage(s.image(chart::axis_window)));
        w->setVisible(s.visible(chart::axis_window));
    }
    if (ui::ClickLabel* w = win3) {
        w->setPixmap(QPixmap::fromImage(s.image(chart::plot_window)));
        w->setVisible(s.visible(chart::plot_window));
    }
    if (win9)
        win9->hide();
}

// The form's outer size as the geometry counts it.
void AnalysesWindow::take_form_size()
{
    if (!form)
        return;
    // The reverse of the subtraction in build(): an outer size of 800 by 600 gives a form of 794
    // by 563, and this restores 800 by 600. Both must use the same frame sizes, or the chart would
    // change size at each layout.
    state().geometry.form_width = form->width() + frame_width;
    state().geometry.form_height = form->height() + frame_height;
}

chart::ImageSurface& chart_surface()
{
    // One surface serves the window and the picture-only run, and it outlives both. It is made at
    // the first call.
    static chart::ImageSurface surface;
    return surface;
}

namespace {
constexpr int analyses_top = 145;
}  // namespace

// Sets up the geometry and styles first, since both kinds of chart need them, and only then makes
// the form and its controls. It does not draw or show anything; analizaonline() does that.
void AnalysesWindow::build(ChartShown shown)
{
    chart::ChartState& c = state();
    // While this is 1, frm22_ReSize() returns at once, so resize events cannot lay out controls
    // that do not exist yet. Both ways out of the method must set it back to 0.
    c.chart_window_building = 1;
    // Must come before the members are filled, because it empties all of them.
    destroy();
    c.display_state = shown == ChartShown::picture_only ? 0 : 2;
    // The size starts from the till's settings again, so a size the user gave an earlier window is
    // not carried over.
    c.geometry.form_width = till().reports.chart_form_width;
    c.geometry.form_height = till().reports.chart_form_height;
    chart::layout_chart_window(c.geometry);
    // The windows draw with their first colours again.
    c.plot_style = chart::ChartWindowStyle{.background = chart::colour_value(0, 0, 0)};
    c.axis_style = chart::ChartWindowStyle{.background = chart::colour_value(30, 30, 60)};
    if (c.display_state == 0) {
        // The picture needs no window.
        c.chart_window_building = 0;
        // The form and all controls stay null here, which is why the methods used for drawing
        // check them.
        return;
    }
    const chart::ChartGeometry& g = c.geometry;
    // Under the till screen's top rows of keys, whose captions ("ANULUJ") its
    // edge would cut.
    QWidget* form = ui::make_form(QStringLiteral("frm22"), QStringLiteral("esd"),
                                  QRect(0, analyses_top, g.form_width - frame_width, g.form_height - frame_height));
    form->setMinimumSize(chart::smallest_form_width - frame_width, chart::smallest_form_height - frame_height);
    this->form = form;
    day_key_buttons = new DayKeyButtons(form);
    ui::make_controls(form, panel_controls, *this);
    // Only the panel's controls are children of the form at this point, so the shift must run
    // before the drawing windows, marks and labels are made. With a chart area 600 wide, a key at
    // 8 moves to 608 and tlob from -2 to 598.
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        move_panel_control(w, w->x() + g.chart_area_width);
    // The table gives tlob no height; the panel's real size is known only from the layout.
    tlob->resize(g.chart_panel_width, g.chart_area_height);
    ui::make_controls(form, drawing_windows, *this);
    place_drawing_windows();
    ui::make_controls(form, marks, *this);
    for (ui::ClickLabel* w : oonlin)
        move_panel_control(w, w->x() + g.chart_area_width);
    ui::make_controls(form, labels, *this);
    // The filter sees the press before the key does, so the held buttons are already noted when
    // the click handler asks for them.
    for (ui::ClickLabel* k : klawiszek)
        k->installEventFilter(day_key_buttons);
    form->installEventFilter(new ResizeWatch(*this));
    Win_3_LostFocus();
    c.chart_window_building = 0;
}

void AnalysesWindow::run_chart_script(const QString& caller)
{
    Q_UNUSED(caller);
    if (onl)
        onl->hide();
    if (onm)
        onm->hide();
    // Draws the script in memory onto the shared surface with the current geometry. The script
    // file is not read here, so a new analysis or size needs only this step.
    chart::run_chart_script(state(), chart_surface(), io::today(), pictures());
    show_chart_pictures();
}

void AnalysesWindow::loadplik()
{
    const QString path = io::resolve_path(till().startup.pkp_file_path);
    if (onm)
        ui::set_caption(onm, QStringLiteral("data pliku=")
                                          + QFileInfo(path).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // A failed load ends here, so the pictures of the last run stay on show.
    if (!chart::load_chart_script(state().script, path))
        return;
    if (onl)
        ui::set_caption(onl, QStringLiteral("odczyt pliku"));
    run_chart_script(QStringLiteral("loadplik"));
}

void AnalysesWindow::analizaonline()
{
    chart::ChartState& c = state();
    const QString path = till().startup.pkp_file_path;
    // A failed write is reported but does not stop the chart: loadplik() still tries whatever file
    // is at that path.
    if (!chart::write_chart_script(c, sources(), settings(), path))
        report_script_not_written(path);
    if (form)
        form->setWindowTitle(c.window_title);
    loadplik();
    // Choosing the current analysis again marks its key, since the keys of a newly built form all
    // start with the plain frame.
    klawisz_Click(c.chart_analysis);
    run_chart_script(QStringLiteral("analizaonline"));
    // Shown last, when the pictures are in place. Only display state 2, set by build() for a
    // window, makes it visible.
    if (form)
        form->setVisible(c.display_state == 2);
}

void AnalysesWindow::klawisz_Click(int index)
{
    state().chart_analysis = index;
    // The chosen key gets the selected frame and the others get the plain one back, so one key at
    // most looks selected.
    for (ui::ClickLabel* k : klawisz)
        ui::set_frame_code(k, ui::index_of(k) == index ? ui::frame::selected_tab : ui::frame::key);
    run_chart_script(QStringLiteral("klawisz_click"));
}

void AnalysesWindow::klawiszek_Click(int index, int buttons)
{
    chart::ChartState& c = state();
    if (c.chart_analysis == chart::sales_speed_analysis) {
        // Left steps a day, right 7 and both 30. From offset 0, the minus key with the right
        // button gives -7.
        const int step = buttons == 2 ? 7 : buttons == 3 ? 30 : 1;
        if (index == 1)
            c.chart_day_offset += step;
        else if (index == 0)
            c.chart_day_offset -= step;
        // The offset goes into the script when it is written, so the file must be made anew; a run
        // of the old script would show the old day.
        analizaonline();
    } else if (c.chart_analysis == chart::growth_analysis) {
        // For growth the keys choose between two modes, whichever button is held, and pressing the
        // same key again changes nothing but the redraw. With any other analysis the day keys do
        // nothing.
        if (index == 1)
            c.growth_chart_mode = 1;
        else if (index == 0)
            c.growth_chart_mode = 0;
        analizaonline();
    }
}

void AnalysesWindow::klawiszek_Touch(int index)
{
    klawiszek_Click(index, day_key_buttons ? day_key_buttons->held : 1);
}

void AnalysesWindow::oonlin_Click(int)
{
    for (ui::ClickLabel* m : oonlin)
        m->hide();
    if (onl)
        onl->hide();
    if (onm)
        onm->hide();
}

void AnalysesWindow::frm22_ReSize()
{
    chart::ChartState& c = state();
    if (c.chart_window_building == 1 || !form)
        return;
    // The layout is worked out from the outer size, so the new size must be taken first; the
    // controls are then moved by the result and the chart is drawn again.
    take_form_size();
    chart::layout_chart_window(c.geometry);
    const chart::ChartGeometry& g = c.geometry;
    if (tlob)
        tlob->setGeometry(g.chart_area_width - 2, 0, g.chart_panel_width, g.chart_area_height);
    for (ui::ClickLabel* k : klawisz)
        move_panel_control(k, g.chart_area_width + 8);
    // The day keys and the close key go with the panel, so that a wider chart does
    // not cover them.
    for (ui::ClickLabel* k : klawiszek)
        move_panel_control(k, g.chart_area_width + (ui::index_of(k) == 0 ? 5 : 63));
    move_panel_control(anzamknij, g.chart_area_width + 5);
    place_drawing_windows();
    for (ui::ClickLabel* m : oonlin)
        move_panel_control(m, g.chart_area_width - 110);
    run_chart_script(QStringLiteral("resize"));
}

void AnalysesWindow::destroy()
{
    // The form is found by its name. Emptying the members afterwards makes the null checks in the
    // other methods hold until the next build().
    ui::destroy_form(QStringLiteral("frm22"));
    *this = AnalysesWindow{};
}

void AnalysesWindow::anzamknij_Click(int)
{
    // Only hides the form; its controls and the chart state stay until the next build() or
    // destroy().
    if (form)
        form->hide();
}

void AnalysesWindow::Win_3_LostFocus()
{
    // The plot window stays above the axis window, the marks above the plot, where
    // a finger finds them.
    if (win3)
        win3->raise();
    for (ui::ClickLabel* m : oonlin)
        m->raise();
}

void ChartWindow::show_todays_chart()
{
    // Only the day is reset, so the analysis and growth mode chosen earlier still apply.
    state().chart_day_offset = 0;
    window_.build(ChartShown::window);
    window_.analizaonline();
}

void ChartWindow::draw_growth_chart_picture()
{
    // This also closes a chart window that is open, because build() destroys frm22 before it looks
    // at which kind is wanted.
    window_.build(ChartShown::picture_only);
    // Set before the run, since analizaonline() draws the analysis named in the state.
    state().chart_analysis = chart::growth_analysis;
    window_.analizaonline();
    window_.destroy();
}

}  // namespace reports
