/*
 * Draws a day's sales by dish group as a chart and lets the products of each group be edited.
 * Records read from the day file are counted into the groups and served_dishes, and the results
 * are painted into one shared pixmap that the window shows. That state lives in till().order,
 * while the two window objects hold only pointers to controls. The window is built before the
 * chart is drawn, because the chart label carries both the day keys and the pixmap. A changed
 * product redraws just its group's row; a change of day, till or gap filling redraws the whole
 * chart.
 */
#include "kasa/order/serving_analysis.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/ui/window_tables.h"
#include "common/ui/messages.h"
#include "kasa/order/order_model.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/sales_day.h"
#include "kasa/services.h"
#include "kasa/screen/pictures.h"
#include "kasa/till.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>

using kasa::OrderState;
using kasa::till;

namespace order {

namespace {

using W = ServingAnalysisWindow;
using E = GroupEditor;

constexpr int screen_w = 1024;
constexpr int screen_h = 768;

// The chart label has the same size as the pixmap draw_serving_chart makes, 1014 by 733, so the
// height of a touch on it can be matched to a drawn row. Change the two together.
const ui::Control<W> analysis_controls[] = {
    {.name = "Win_10",
     .rect = {1, 1, screen_w - 10, screen_h - 35},
     .look = {.align = Qt::AlignLeft, .placement = ui::placement::centre},
     .one = &W::chart,
     .press = &W::Win_10_MouseDown},
    // The window's way out by touch (a till has no title bar), under the chart's
    // right end, over the foot the chart leaves empty under its last row.
    {.name = "wydzamknij", .rect = {screen_w - 120, screen_h - 40, 110, 40}, .caption = "X",
     .look = ui::close_key_look(), .one = &W::wydzamknij, .click = &W::wydzamknij_Click},
};

// On the chart; the third key's caption is the till's name.
const ui::Look day_key{.font = "arial", .size = 18, .back = QColor(200, 200, 255), .fore = QColor(240, 240, 240),
                       .placement = ui::placement::centre};
// These rectangles are relative to the chart label, the keys' parent. The three keys share one
// procedure that tells them apart by index, so the indexes here have to agree with day_key_index.
const ui::Control<W> day_keys[] = {
    {.name = "wydkey", .index = 0, .rect = {880, 0, 70, 40}, .caption = "+", .look = day_key,
     .many = &W::wydkey, .press = &W::wydkey_MouseDown},
    {.name = "wydkey", .index = 1, .rect = {800, 0, 70, 40}, .caption = "-", .look = day_key,
     .many = &W::wydkey, .press = &W::wydkey_MouseDown},
    {.name = "wydkey", .index = 2, .rect = {300, 0, 220, 40}, .look = day_key, .many = &W::wydkey,
     .press = &W::wydkey_MouseDown},
};

// One product slot of the group editor; the ten slots lie 88 pixels apart, each
// made whole before the next.
const ui::Control<E> editor_slot[] = {
    {.name = "kwar",
     .index = 0,
     .rect = {10, 10, 70, 70},
     .look = {.align = Qt::AlignLeft, .placement = ui::placement::centre, .stretch = true},
     .many = &E::kwar,
     .press = &E::kwar_MouseDown},
    {.name = "kwartekst",
     .index = 0,
     .rect = {10, 82, 70, 30},
     .look = {.align = Qt::AlignLeft, .placement = ui::placement::centre},
     .many = &E::kwartekst},
    {.name = "kwarteksta", .index = 0, .rect = {20, 40, 60, 30}, .caption = "Dodaj +", .button = true,
     .many_buttons = &E::kwarteksta, .click = &E::kwarteksta_Click},
    {.name = "kwartekstb", .index = 0, .rect = {72, 6, 11, 12}, .caption = "X", .button = true,
     .many_buttons = &E::kwartekstb, .click = &E::kwartekstb_Click},
};
// Used both to repeat the slot table and to check slot numbers, so valid slots are 0 to 9 and a
// group's product array needs room for as many.
constexpr int editor_slots = 10;

// The day keys wydkey by index.
namespace day_key_index {
constexpr int next_day = 0;      // "+"
constexpr int previous_day = 1;  // "-"
constexpr int till_name = 2;     // the till's name, opening the list of the firm's tills
}  // namespace day_key_index


// Gathers the time limits from the order state afresh on each call. The current end comes from
// serving_core_end, which draw_serving_chart updates, so a count made later between two full
// drawings still uses the time of the last one.
AnalysisWindow analysis_window()
{
    const OrderState& o = till().order;
    AnalysisWindow w;
    w.start = o.serving_window_start;
    w.end = o.serving_window_end;
    w.core_start = o.serving_core_start;
    w.now = o.serving_core_end;
    return w;
}

// Access to the group list that guarantees at least 100 entries, so indexes 0 to 99 can be used
// even before the default groups are set.
QVector<DishGroup>& groups()
{
    QVector<DishGroup>& g = till().order.wydawka_groups;
    if (g.size() < 100)
        g.resize(100);
    return g;
}

// The row's background. Neighbouring groups share a colour in bands: groups 0 to 4 have one, 5 to
// 8 the next, and from 24 on the first four colours come round again.
QColor tlo_kolor(int group)
{
    if (group <= 4)
        return {130, 140, 130};
    if (group <= 8)
        return {140, 120, 140};
    if (group <= 14)
        return {140, 140, 120};
    if (group <= 20)
        return {130, 140, 170};
    if (group <= 23)
        return {120, 150, 120};
    if (group <= 28)
        return {130, 140, 130};
    if (group <= 32)
        return {140, 120, 140};
    if (group <= 38)
        return {140, 140, 120};
    return {130, 140, 170};
}

// The bar colour depends on the groups before it: from group 20 on the previous colour is kept. A
// caller that draws a single row therefore has to run through the groups from 0 to arrive at the
// same colour as a full drawing.
QColor group_bar_colour(int group, const QColor& previous)
{
    if (group < 5)
        return {50, 255, 50};
    if (group < 9)
        return {255, 255, 100};
    if (group < 15)
        return {100, 255, 100};
    if (group < 20)
        return {255, 255, 100};
    return previous;
}

// The one picture behind the chart. It is a local static because a QPixmap may only be made once
// the application object exists. Inside ServingAnalysisWindow the plain name chart means the
// label, hence order::chart() there.
QPixmap& chart()
{
    static QPixmap picture;
    return picture;
}

// Multiplying before dividing keeps rounding from adding up down the chart. With 20 groups, row 1
// starts at 34 + 51 = 85 and row 19 at 646 + 51 = 697. The lower limit of 1 avoids a division by
// zero when there are no groups.
int row_top(int g, int last)
{
    // Under the column captions, which stand under the day keys.
    return g * 680 / qMax(last, 1) + 51;
}

// Paints over the whole row first, so it can be called again for a row already drawn. It reads the
// finished values from the groups and served_dishes, which have to be stored before the call. bar
// goes in as the colour of the row before and comes out as this row's.
void draw_group_row(QPainter& p, int g, QColor& bar)
{
    const int last = till().order.wydawka_group_last;
    const int top = row_top(g, last);
    // Two pixels are left free as a gap between rows: with 20 groups a row is 34 - 2 = 32 high,
    // just enough for bars that reach down to top + 31.
    const int height = 680 / qMax(last, 1) - 2;
    p.fillRect(QRect(1, top, screen_w - 12, height), tlo_kolor(g));
    bar = group_bar_colour(g, bar);
    const DishGroup& d = groups()[g];
    const ServingEntry entry = serving_entry(g);
    p.setPen(bar);
    for (int x = 0; x < chart_columns; ++x)
        if (d.columns[x])
            p.drawLine(151 + x, top + 7, 151 + x, top + 31);
    // The name, then the values under their column captions: sales and minutes
    // under "Godzina:", the percentages under "Sprzedaż:" and "Dostępność:", and
    // the trend arrow under "Udział:".
    const OrderState& o = till().order;
    p.setPen(Qt::white);
    p.drawText(QPoint(5, top + 14), entry.name);
    QFont values = p.font();
    values.setPointSizeF(14);
    const QFont name_font = p.font();
    p.setFont(values);
    p.drawText(QPoint(75, top + 30), QString::number(d.count) + QStringLiteral(" /")
                   + QString::number(o.served_dishes(g).minute));
    p.drawText(QPoint(screen_w - 242, top + 24), entry.sales + QLatin1Char('%'));
    p.drawText(QPoint(screen_w - 162, top + 24),
               QString::number(o.served_dishes(g).availability) + QLatin1Char('%'));
    p.setFont(name_font);
    // With any value other than 1 or 2, no arrow is drawn.
    const int share = o.served_dishes(g).share;
    if (share == 1 || share == 2) {
        // Down and right for 1, up and right for 2.
        const int x = screen_w - 82;
        const int y0 = share == 1 ? top + 8 : top + 24;
        const int y1 = share == 1 ? top + 24 : top + 8;
        p.drawLine(x, y0, x + 16, y1);
        p.drawLine(x + 16, y1, x + 6, y1);
        p.drawLine(x + 16, y1, x + 16, share == 1 ? y1 - 10 : y1 + 10);
    }
}

// The 21 default groups; count, minute, sales, availability and share of each are 0.
void set_default_groups()
{
    OrderState& o = till().order;
    // The returned number is the end of the rows: the drawing loop runs while g is below it, and
    // row heights are divided by it.
    o.wydawka_group_last = set_default_groups(groups());
    for (int g = 0; g <= 20; ++g) {
        OrderState::ServedDish& dish = o.served_dishes[g];
        dish.minute = 0;
        dish.sales = 0;
        dish.availability = 0;
        dish.share = 0;
    }
}

// The full path after a change of day or till. The default groups are set again here, and drawing
// comes last because it counts the records just read.
void reload_analysis()
{
    open_sales_day_file();
    read_sales_day_file();
    set_default_groups();
    draw_serving_chart();
}

}  // namespace

ServingEntry serving_entry(int entry)
{
    const OrderState& o = till().order;
    const QVector<DishGroup>& list = o.wydawka_groups;
    ServingEntry e;
    e.name = entry >= 0 && entry < list.size() ? list[entry].name : DishGroup{}.name;
    // No value means not counted yet and gives an empty text, whereas a counted zero gives "0".
    const std::optional<qint32>& sales = o.served_dishes(entry).sales;
    e.sales = sales ? QString::number(*sales) : QString();
    return e;
}

void read_sales_day_file()
{
    OrderState& o = till().order;
    o.wydawka_records = read_sales_day(io::read_file(o.reports_path), analysis_window());
}

// Starts from an empty object so that no pointer to an earlier form's controls remains; this also
// empties wydkey, which lets make_day_keys make its keys on the new chart.
void ServingAnalysisWindow::build(AnalysisShown shown)
{
    *this = ServingAnalysisWindow{};
    form = ui::make_form(QStringLiteral("frm34"), QStringLiteral("Wydawka"), QRect(0, 0, screen_w, screen_h));
    ui::set_colours(form, QColor(100, 100, 100), Qt::white);
    form->setAutoFillBackground(true);
    ui::make_controls(form, analysis_controls, *this);
    listkasa = ui::make_control<QListWidget>(form, QStringLiteral("listkasa"), -1, QRect(300, 40, 200, 30));
    ui::set_font(listkasa, QStringLiteral("arial"), 14);
    listkasa->setStyleSheet(QStringLiteral("background: rgb(250, 255, 230)"));
    listkasa->hide();
    // The list is the context object, so the connection ends with it. The lambda keeps the address
    // of this object, which has to outlive the list; the static in serving_analysis_window does.
    QObject::connect(listkasa, &QListWidget::itemClicked, listkasa, [this] { listkasa_Click(); });
    ui::forget_with_form(*this);
    // For picture_only the form stays hidden, but its controls exist and the drawing runs the same
    // way.
    if (shown == AnalysisShown::window)
        form->show();
}

// Needs the chart label from build, since the keys are its children. It is called at each full
// drawing, and the test for a filled list prevents a second set of keys.
void ServingAnalysisWindow::make_day_keys()
{
    if (!chart || !wydkey.isEmpty())
        return;
    ui::make_controls(chart, day_keys, *this);
    ui::set_caption(wydkey[day_key_index::till_name], till().startup.till_name_copy);
}

void ServingAnalysisWindow::show_chart() const
{
    if (QLabel* win = chart)
        win->setPixmap(order::chart());
}

// The analysis the function menu and the reports open, and the group editor
// opened on it, for as long as the till runs.
ServingAnalysisWindow& serving_analysis_window()
{
    // One object for the whole run: build refills it in place, so references and the captured
    // address stay valid.
    static ServingAnalysisWindow window;
    return window;
}

GroupEditor& group_editor()
{
    static GroupEditor editor;
    return editor;
}

// Recounts from the records, then works out the sales share of the one group and redraws its row
// if there is a chart. The group may be out of range, as when none is selected; the function then
// returns after the count.
void count_group_sales(int group)
{
    OrderState& o = till().order;
    const AnalysisWindow w = analysis_window();
    count_group_sales(groups(), o.wydawka_group_last, o.wydawka_records, w);
    if (group < 0 || group >= groups().size())
        return;
    compute_group_sales_share(groups()[group], w, o.gap_fill_on);
    // Stored before the row is drawn, because draw_group_row takes the percentage from here.
    o.served_dishes[group].sales = groups()[group].sales;
    // The group's row of the chart is drawn again.
    if (chart().isNull() || group >= o.wydawka_group_last)
        return;
    // Replays the colours from group 0 up to this one. For group 22 the colour last set at group
    // 19 is carried on, as in a full drawing.
    QColor bar(50, 255, 50);
    for (int g = 0; g <= group; ++g)
        bar = group_bar_colour(g, bar);
    // This painter opens the shared pixmap, so no other painter may be active on it when this
    // function is called.
    QPainter p(&chart());
    draw_group_row(p, group, bar);
    p.end();
    serving_analysis_window().show_chart();
}

void draw_serving_chart()
{
    OrderState& o = till().order;
    AnalysisWindow w = analysis_window();
    // The time of day goes in as seconds: 12:30 is 45,000,000 ms, so 45,000. The result is stored
    // in the order state before the groups are counted, because count_group_sales builds its own
    // window from there.
    o.serving_core_end = analysis_now(io::time_now().msecsSinceStartOfDay() / 1000, w);
    w.now = o.serving_core_end;

    serving_analysis_window().make_day_keys();

    QPixmap& pic = chart();
    // A new pixmap on every full drawing, so nothing remains of rows from another day or till.
    pic = QPixmap(screen_w - 10, screen_h - 35);
    pic.fill(QColor(100, 100, 100));
    QPainter p(&pic);
    p.setPen(Qt::white);
    p.drawText(QPoint(5, 15), io::today().addDays(o.day_offset).toString(QStringLiteral("dd.MM.yyyy")));
    p.drawText(QPoint(100, 15), till().startup.till_name_copy.left(15));
    p.drawText(QPoint(550, 15), till().startup.company_name_copy);
    // Ended before the loop, since a pixmap takes only one active painter and count_group_sales
    // opens its own for each row.
    p.end();
    // Each group's count draws its own row.
    for (int g = 0; g < o.wydawka_group_last && g < groups().size(); ++g)
        count_group_sales(g);
    // A painter begun again has default settings, so the pen is set anew. The captions come after
    // the rows so that the row backgrounds cannot cover them.
    p.begin(&pic);
    // The column captions and the hours stand with their tops at the foot of the
    // keys above them (window 10's, 0 + 40), over the top of the first row.
    p.setPen(Qt::white);
    // drawText takes the baseline of the text, so the font's ascent is added to place the top at
    // 40.
    const int head = 40 + p.fontMetrics().ascent();
    p.drawText(QPoint(75, head), QStringLiteral("Godzina:"));
    p.drawText(QPoint(screen_w - 242, head), QString::fromUtf8("Sprzedaż:"));
    p.drawText(QPoint(screen_w - 162, head), QString::fromUtf8("Dostępność:"));
    p.drawText(QPoint(screen_w - 82, head), QString::fromUtf8("Udział:"));
    // Twelve hour captions spread over 610 pixels: 9 stands at 145 and 20 at 145 + 610 = 755.
    for (int i = 0; i <= 11; ++i)
        p.drawText(QPoint(145 + i * 610 / 11, head), QString::number(9 + i));
    // The two upright lines mark the first and last column of the core time and appear only while
    // gap filling is on.
    if (o.gap_fill_on) {
        p.setPen(Qt::white);
        for (int x : {150 + core_first_column(w), 150 + core_last_column(w)})
            p.drawLine(x, 57, x, 727);
    }
    p.end();
    // Only a full drawing writes the file; redrawing a single row changes just the pixmap and the
    // window.
    pic.save(io::program_folder() + QStringLiteral("/wydawka.Bmp"), "BMP");
    serving_analysis_window().show_chart();
}

void open_serving_analysis(AnalysisShown shown)
{
    // The copies are what the chart shows. Choosing a till from the list overwrites the name's
    // copy, so opening the analysis again returns to this till's own name.
    till().startup.till_name_copy = till().startup.till_name;
    till().startup.company_name_copy = till().startup.company_name;
    open_sales_day_file();
    read_sales_day_file();
    serving_analysis_window().build(shown);
    load_tables(till());
    set_default_groups();
    draw_serving_chart();
}

void refresh_group_editor()
{
    group_editor().refresh();
}

void ServingAnalysisWindow::wydkey_MouseDown(int index, int, int, int, int)
{
    namespace key = day_key_index;
    OrderState& o = till().order;
    if (index == key::next_day || index == key::previous_day) {
        // The offset counts days from today and has no limit here: from 0, "-" gives -1 and the
        // chart is dated yesterday.
        o.day_offset += index == key::next_day ? 1 : -1;
        reload_analysis();
    } else if (index == key::till_name) {
        if (QListWidget* list = listkasa) {
            // Emptied first, or the names would be listed again at each opening. The server check
            // runs before the names are read, and unused places among the 100 are skipped.
            list->clear();
            kasa::services().server_import.get().check();
            // The tills of the firm as the last server check found them.
            for (int i = 0; i <= 99; ++i)
                if (!till().backoffice.firm_till_names(i).isEmpty())
                    list->addItem(till().backoffice.firm_till_names(i));
            list->show();
            list->raise();
        }
    }
}

void ServingAnalysisWindow::listkasa_Click()
{
    QListWidget* list = listkasa;
    if (!list)
        return;
    list->hide();
    if (list->currentItem())
        till().startup.till_name_copy = list->currentItem()->text();
    // Runs even without a chosen item; the name is then unchanged and the same analysis is drawn
    // again.
    reload_analysis();
}

namespace {

// A press on the chart: its mouse button and shift state, as a MouseDown
// procedure has them, and the product the Shift key puts into the first slot.
constexpr int right_button = 2;
namespace shift_key {
// These are bits that can be set together. The procedure tests Shift first, then Alt, then Ctrl,
// so a state of 3, Shift with Ctrl, acts as Shift alone.
constexpr int shift = 1;
constexpr int ctrl = 2;
constexpr int alt = 4;
}  // namespace shift_key
constexpr qint32 sample_product = 60;

}  // namespace

// The right button switches the gap filling; Shift puts the sample product into
// the first group's first slot, Alt takes it out, Ctrl opens the touched row's
// group in the editor.
void ServingAnalysisWindow::Win_10_MouseDown(int, int button, int shift, int, int y_twips)
{
    OrderState& o = till().order;
    // The touch arrives in twips, while rows are laid out in pixels. A negative row means no group
    // was touched.
    const int row = group_at(y_twips / ui::twips_per_pixel, o.wydawka_group_last);
    if (button == right_button) {
        o.gap_fill_on = !o.gap_fill_on;
        // Gap filling enters into the sales share of every group, so all rows are drawn again and
        // not just the touched one.
        draw_serving_chart();
        return;
    }
    if (shift & shift_key::shift) {
        groups()[0].product[0] = sample_product;
        count_group_sales(0);
    } else if (shift & shift_key::alt) {
        groups()[0].product[0] = 0;
        count_group_sales(0);
    } else if ((shift & shift_key::ctrl) && row >= 0) {
        // Set before the editor is built, because build calls refresh, which shows the slots of
        // the selected group.
        o.selected_group = row;
        group_editor().build(groups()[row].name);
    }
}

void GroupEditor::build(const QString& group_name)
{
    *this = GroupEditor{};
    form = ui::make_form(QStringLiteral("frm35"), group_name, QRect(50, 100, 900, 130));
    // Each repeat moves the four controls 88 pixels to the right: slot 9 has its picture at 10 + 9
    // * 88 = 802, ending at 872 within the form's 900.
    ui::make_controls(form, ui::repeat_table(editor_slot, editor_slots, 1, {88, 0}), *this);
    ui::forget_with_form(*this);
    refresh();
    form->show();
    form->raise();
}

// Brings the slots into line with the selected group and changes no data. The four lists are
// filled together from one table, so the same index means the same slot in each. A group out of
// range leaves the slots as they are.
void GroupEditor::refresh() const
{
    const kasa::Till& t = till();
    const int g = t.order.selected_group;
    if (g < 0 || g >= groups().size())
        return;
    const GroupEditor& w = *this;
    for (int i = 0; i < w.kwar.size(); ++i) {
        const qint32 p = groups()[g].product[i];
        QLabel* pic = w.kwar[i];
        QWidget* name = w.kwartekst[i];
        QWidget* add = w.kwarteksta[i];
        QWidget* del = w.kwartekstb[i];
        // Product number 0 marks an empty slot; the name and "X" are then hidden and the add key
        // takes their place.
        if (p != 0) {
            pic->setPixmap(screen::product_picture(p));
            ui::set_caption(name, t.catalogue.product(p).name);
            name->show();
            del->show();
            add->hide();
        } else {
            pic->clear();
            name->hide();
            ui::set_caption(add, QStringLiteral("Dodaj +"));
            add->show();
            del->hide();
        }
    }
}

// A touch on the picture starts the same choice as the add key, so a filled slot can be given
// another product without emptying it first.
void GroupEditor::kwar_MouseDown(int index, int, int, int, int)
{
    kwarteksta_Click(index);
}

void GroupEditor::kwarteksta_Click(int index)
{
    OrderState& o = till().order;
    if (index < 0 || index >= editor_slots)
        return;
    // The choice ends in pick_product_for_analysis, which puts the product into the slot
    // remembered here and clears the mode. The analysis window is hidden meanwhile and is shown
    // again there.
    o.product_pick_mode = true;
    o.pick_slot = index;
    ui::show_message(QStringLiteral("Wybierz produkt do analizy"));
    // The dish is picked on the first menu page.
    kasa::services().order_view.get().show_menu_page(0);
    if (QWidget* f = serving_analysis_window().form)
        f->hide();
}

void GroupEditor::kwartekstb_Click(int index)
{
    OrderState& o = till().order;
    if (index < 0 || index >= editor_slots || o.selected_group < 0 || o.selected_group >= groups().size())
        return;
    // Only this slot is emptied; the products after it keep their places.
    groups()[o.selected_group].product[index] = 0;
    refresh();
    count_group_sales(o.selected_group);
}

// The forms are hidden, not destroyed. The editor's form is null if no group has been opened,
// hence the test.
void ServingAnalysisWindow::wydzamknij_Click(int)
{
    // The group editor goes with the analysis it was opened on.
    for (QWidget* f : {group_editor().form, form}) {
        if (f)
            f->hide();
    }
}

// The second half of the choice begun in kwarteksta_Click. The group and slot are checked before
// the product is stored; the refresh and the count check the group themselves, so they are called
// in any case.
void pick_product_for_analysis(int product)
{
    OrderState& o = till().order;
    o.product_pick_mode = false;
    if (QWidget* f = serving_analysis_window().form)
        f->show();
    if (o.selected_group >= 0 && o.selected_group < groups().size() && o.pick_slot >= 0 && o.pick_slot < editor_slots)
        groups()[o.selected_group].product[o.pick_slot] = product;
    refresh_group_editor();
    count_group_sales(o.selected_group);
}

}  // namespace order
