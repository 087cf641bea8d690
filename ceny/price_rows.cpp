// The price window's rows: their cells made and drawn, the page shown, the row
// editor cleared and closed, and the printing or editing view switched.
#include "ceny/price_window.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/control_table.h"
#include "common/ui/prompt.h"
#include "ceny/main_window.h"

#include <QGuiApplication>
#include <span>

namespace ceny {

namespace {

// One cell of a row kind: its place in the row (y from the row's top), look, and
// whether its background is the row's colour.
struct CellLayout {
    int cell;
    QRect rect;
    ui::Look look;
    bool row_back = false;
};

ui::Look cell_look(Qt::Alignment align, QColor back = {}, QColor fore = {}, bool visible = true, int frame = 0,
                   double size = 9)
{
    return {.size = size, .back = back, .fore = fore, .align = align, .visible = visible, .frame = frame,
            .placement = ui::placement::centre};
}

// A set's name: on the upper line of its row, the composition under it.
ui::Look set_name_look()
{
    // The name cell covers the whole height of the row, so its text is placed at the top to leave
    // the lower line to enazwb.
    ui::Look look = cell_look(Qt::AlignLeft, {}, {}, true, 0, 10);
    look.placement = ui::placement::top;
    look.multi_line = true;
    return look;
}

const QColor kChanged(0, 255, 100);
const QColor kBadge(100, 150, 255);
const QColor kGreyText(140, 140, 140);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// In these tables enazwa spans the whole row and stands first, so that the cells made after it lie
// over it and take their own presses.
const CellLayout group_cells[] = {
    {enazwa, {0, 0, 460, 29}, cell_look(Qt::AlignLeft, QColor(0, 225, 225))},
    {ecena, {170, 8, 50, 16}, cell_look(Qt::AlignRight), true},
    {enowacena, {240, 6, 50, 18}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {erodzaj, {305, 6, 35, 18}, cell_look(Qt::AlignHCenter, {}, {}, false), true},
    {ecenamax, {345, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamay, {403, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
};

const CellLayout product_cells[] = {
    {enazwa, {0, 0, 460, 30}, cell_look(Qt::AlignLeft, QColor(245, 245, 245), {}, true, ui::frame::kitchen_row)},
    {ecena, {170, 8, 50, 16}, cell_look(Qt::AlignRight), true},
    {enowacena, {240, 6, 50, 18}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {erodzaj, {305, 6, 35, 18}, cell_look(Qt::AlignHCenter), true},
    {ecenamax, {345, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamay, {403, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
};

// The product row with room for efirma after the name: the cells from ecena on sit 3 pixels
// further right than in product_cells.
const CellLayout extra_product_cells[] = {
    {enazwa, {0, 0, 460, 30}, cell_look(Qt::AlignLeft, QColor(245, 245, 245), {}, true, ui::frame::kitchen_row)},
    {efirma, {120, 8, 53, 16}, cell_look(Qt::AlignHCenter, {}, kGreyText)},
    {ecena, {173, 8, 50, 16}, cell_look(Qt::AlignRight), true},
    {enowacena, {243, 6, 50, 18}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {erodzaj, {308, 6, 35, 18}, cell_look(Qt::AlignHCenter), true},
    {ecenamax, {348, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamay, {406, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
};

// ecenamay has no size on a set's row. ecenamaz and ecenamap lie in the same place at the right,
// and render_set shows one of them at most.
const CellLayout set_cells[] = {
    {enazwa, {0, 0, 460, 35}, set_name_look(), true},
    {enazwb, {0, 18, 170, 14}, cell_look(Qt::AlignLeft, {}, QColor(0, 100, 255), true, 0, 8), true},
    {ecena, {180, 8, 50, 15}, cell_look(Qt::AlignRight), true},
    {enowacena, {240, 8, 54, 15}, cell_look(Qt::AlignHCenter, kChanged, {}, false)},
    {erabat, {305, 8, 45, 15}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamaq, {375, 11, 10, 10}, cell_look(Qt::AlignLeft, {}, kBlack, true, ui::frame::kitchen_row), true},
    {ecenamax, {357, 8, 45, 15}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {ecenamaz, {425, 11, 10, 10}, cell_look(Qt::AlignLeft, {}, kBlack, false, ui::frame::kitchen_row), true},
    {ecenamay, {0, 0, 0, 0}, cell_look(Qt::AlignHCenter, kBadge, kWhite)},
    {ecenamap, {411, 8, 45, 15}, cell_look(Qt::AlignHCenter, kBadge, kWhite, false)},
};

QColor qt(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A property that is not set leaves the control as it is. Whatever can differ between two drawings
// of a row must therefore be set in both cases, or the old look remains.
void apply_cell(ui::ClickLabel* l, const CellState& s)
{
    if (!l)
        return;
    if (s.caption)
        ui::set_caption(l, *s.caption);
    if (s.back)
        ui::set_back_colour(l, qt(*s.back));
    if (s.fore)
        ui::set_fore_colour(l, qt(*s.fore));
    if (s.visible)
        l->setVisible(*s.visible);
}

// For sets with an extra menu: efirma takes the space at the right, ecenamap has no size and the
// square starts hidden.
const CellLayout high_set_cells[] = {
    {enazwa, {0, 0, 460, 35}, set_name_look(), true},
    {enazwb, {0, 18, 170, 14}, cell_look(Qt::AlignLeft, {}, QColor(0, 100, 255), true, 0, 8), true},
    {ecena, {180, 8, 50, 15}, cell_look(Qt::AlignRight), true},
    {enowacena, {240, 8, 54, 15}, cell_look(Qt::AlignHCenter, kChanged, {}, false)},
    {erabat, {305, 8, 45, 15}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamaq, {375, 11, 60, 10}, cell_look(Qt::AlignLeft, {}, kBlack, false, ui::frame::kitchen_row), true},
    {ecenamax, {375, 8, 30, 15}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {ecenamaz, {425, 11, 10, 10}, cell_look(Qt::AlignLeft, {}, kBlack, false, ui::frame::kitchen_row), true},
    {ecenamay, {0, 0, 0, 0}, cell_look(Qt::AlignHCenter, kBadge, kWhite, false)},
    {ecenamap, {0, 0, 0, 0}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {efirma, {352, 8, 53, 17}, cell_look(Qt::AlignHCenter, {}, kGreyText)},
};

}  // namespace

// The offset turns a position inside a cell into one across the row, which is what
// enazwa_MouseDown compares with its column ranges.
void PriceView::forward(int index, int button, int shift, int x, int y, int offset)
{
    enazwa_MouseDown(index, button, shift, x + offset, y);
}

void PriceView::write_edit()
{
    write_price_files(ceny(), PriceForm::edit);
}

// Finds the cells by the row's control number, so it must run before table_ is replaced.
void PriceView::hide_row_cells(const PriceRow& row)
{
    for (int k = 0; k < cell_count; ++k)
        if (ui::ClickLabel* l = cell(k, row.control))
            l->hide();
}

// Makes the labels of one row at height y of its page and records them in cells, where cell,
// render_row and the mouse handlers find them. r is used only for the number in front of a
// product's name.
void PriceView::make_row_cells(const PriceRow& row, int r, int y, const Ceny& c)
{
    QWidget* area = wheel_area(row.page);
    std::span<const CellLayout> layout;
    switch (row.kind) {
    case RowKind::group:
        layout = group_cells;
        break;
    case RowKind::product:
        layout = row.extra_menu ? std::span<const CellLayout>(extra_product_cells) : std::span<const CellLayout>(product_cells);
        break;
    case RowKind::set:
        layout = row.extra_menu ? std::span<const CellLayout>(high_set_cells) : std::span<const CellLayout>(set_cells);
        break;
    }
    std::array<bool, cell_count> made{};
    for (const CellLayout& cell_at : layout) {
        ui::Look look = cell_at.look;
        // The row's colour replaces the background given in the layout table.
        if (cell_at.row_back)
            look.back = qt(row.colour);
        QString caption;
        if (cell_at.cell == enazwa && row.kind == RowKind::product)
            caption = QString::number(r) + QStringLiteral(".  ") + c.products.value(row.product).item_name;
        if (cell_at.cell == efirma) {
            if (row.kind == RowKind::product) {
                // Place 4 gives the menu name at index 1. An index outside the list gives an empty
                // caption.
                caption = c.menu_name.value(row.place - 3);
                look.back = row.place == 4 ? QColor(255, 255, 255) : QColor(255, 245, 235);
            } else {
                caption = c.menu_name.value(row.place - 3);
                static const QColor blocks[] = {QColor(255, 245, 235), QColor(235, 255, 235), QColor(235, 235, 255),
                                                QColor(255, 255, 235), QColor(255, 235, 255)};
                if (row.place == 4) {
                    // The row colour's 24-bit value (blue, green, red) lowered by one.
                    const int value = ((row.colour.b << 16) | (row.colour.g << 8) | row.colour.r) - 1;
                    // The lowest byte is red, so a row colour of 245, 245, 245 becomes 244, 245,
                    // 245. When red is 0, the subtraction borrows from green.
                    look.back = QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
                } else if (row.place >= 5 && row.place <= 9) {
                    look.back = blocks[row.place - 5];
                }
            }
        }
        if (cell_at.cell == ecenamap && row.kind == RowKind::set && !row.extra_menu)
            caption = QStringLiteral("Promocja");
        if (cell_at.cell == enazwb)
            caption = QStringLiteral(" ");
        // A cell of no size stays at 0, 0.
        const QRect rect = cell_at.rect.isEmpty() ? cell_at.rect : cell_at.rect.translated(0, y);
        QWidget* w = ui::make_look_control(area, cell_name(cell_at.cell), row.control, rect, caption,
                                           look, {}, false);
        cells[cell_at.cell][row.control] = static_cast<ui::ClickLabel*>(w);
        made[cell_at.cell] = true;
    }
    // The cells a kind does not use: empty and of no size (ecenamaz only on set rows).
    for (int k = 0; k < cell_count; ++k) {
        if (made[k] || (k == ecenamaz && row.kind != RowKind::set))
            continue;
        QWidget* w = ui::make_look_control(area, cell_name(k), row.control, QRect(0, 0, 0, 0), {},
                                           {.visible = false}, {}, false);
        cells[k][row.control] = static_cast<ui::ClickLabel*>(w);
    }
    // Must come last: connect_row_cells looks the labels up in cells and silently passes over
    // those it does not find.
    connect_row_cells(row.control);
}

// Every cell's mouse press reaches the row handler with its column offset.
void PriceView::connect_row_cells(int control)
{
    // This local connect hides the QObject one inside the method. A cell missing for this row is
    // skipped.
    auto connect = [&](int kind, auto handler) {
        if (ui::ClickLabel* l = cell(kind, control))
            ui::on_mouse_down(l, handler);
    };
    connect(enazwa, [this](int i, int b, int s, int x, int y) { enazwa_MouseDown(i, b, s, x, y); });
    connect(enazwb, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 0); });
    // An offset here stands for the cell's left edge at 15 units a pixel: ecena at 170 gives 2550,
    // and enowacena at 240 gives 3600.
    connect(ecena, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 2550); });
    connect(enowacena, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 3600); });
    connect(erabat, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 4605); });
    // This cell and ecenamax have handlers of their own, which also call forward with their
    // offsets.
    connect(erodzaj, [this](int i, int b, int s, int x, int y) { erodzaj_MouseDown(i, b, s, x, y); });
    connect(ecenamax, [this](int i, int b, int s, int x, int y) { ecenamax_MouseDown(i, b, s, x, y); });
    connect(ecenamaq, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 5705); });
    // All three pass the start of the set's mode column, so whichever of them is visible, a press
    // on it changes the mode.
    for (int kind : {ecenamap, ecenamay, ecenamaz})
        connect(kind, [this](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 6165); });
}

// Steps 3 to 6 of a page change: the page's wheel area at the top, its headers, its tab.
void PriceView::show_page(int index)
{
    list_.list_scroll_offset = 0;
    list_.current_page = index;
    // Remembered so that refresh_list can return to this page.
    list_.last_page = index;
    // No row is selected after a page change; selected_item then gives 0 and the wheel edits
    // nothing.
    list_.selected_row = 0;
    for (ui::ClickLabel* h : etn) {
        const int i = ui::index_of(h);
        // Column headers numbered from 10 belong to the sets page, the lower ones to the product
        // pages.
        h->setVisible(index == sets_page ? i >= 10 : i < 10);
    }
    for (int page = 1; page <= page_count; ++page) {
        QWidget* area = wheel_area(page);
        area->move(0, 0);
        area->setVisible(page == index);
        ui::set_frame_code(tab(page), page == index ? ui::frame::selected_tab : ui::frame::key);
    }
    // Setting the range and the value would otherwise report changes and move the area while the
    // page is still being set up.
    const QSignalBlocker quiet(przewin);
    przewin->setRange(0, table_.page_row_count[std::clamp(index, 0, page_count)]);
    przewin->setPageStep(18);
    przewin->setValue(0);
}

bool PriceView::till_chosen()
{
    return ceny().selected_till > 0;
}

// Gives a slot number on a set's row and a product number on the others, so the caller has to know
// which page is shown. 0 means no row is selected.
int PriceView::selected_item() const
{
    const PriceRow* row = table_.row(list_.selected_row);
    if (!row)
        return 0;
    return row->kind == RowKind::set ? row->slot : row->product;
}

// Refreshes the list and shows the page last chosen again.
void PriceView::refresh_list()
{
    // Built first, because open_page only shows and redraws rows that exist. open_page also writes
    // the edits and reads the files again.
    build_price_table();
    open_page(std::clamp(list_.last_page, 1, page_count));
}

void PriceView::set_button_state(ui::ClickLabel* b, bool framed, QColor back)
{
    ui::set_frame_code(b, framed ? framed_style : ui::frame::key);
    ui::set_back_colour(b, back);
}

void PriceView::build_price_table()
{
    Ceny& c = ceny();
    // Without the window's frame or a chosen till the former table stays as it is.
    if (!efrm3 || c.selected_till == 0)
        return;
    // The cells of the former build go: none of them stays visible or can be found.
    for (auto& cells : cells) {
        for (ui::ClickLabel* l : cells) {
            if (!l)
                continue;
            l->hide();
            l->setObjectName(QString());
            // Deleted later and not at once, because a rebuild can start from a press on one of
            // these very labels, as when a product is moved from the row menu. They are hidden
            // first since they live on until the event loop runs.
            l->deleteLater();
        }
        cells.clear();
    }
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier;
    const int page = list_.current_page;
    table_ = ceny::build_price_table(c, list_.menu_filter, ctrl);
    // Each page keeps its own running height, so rows of different pages may come in any order.
    // Three product rows on a page lie at 0, 30 and 60; a set takes 35.
    std::array<int, page_count + 1> y{};
    for (int r = 1; r <= table_.count(); ++r) {
        const PriceRow& row = *table_.row(r);
        make_row_cells(row, r, y[row.page], c);
        y[row.page] += row.kind == RowKind::set ? 35 : 30;
        // Needs the cells made just above; the layout gives their first look and this fills in
        // prices, colours and visibility.
        render_row(r);
    }
    for (int p = 1; p <= page_count; ++p)
        wheel_area(p)->resize(465, std::max(5400, y[p]));
    list_.current_page = page;
}

// Unlike refresh_list, this neither writes nor reads the price files.
void PriceView::show_price_list()
{
    build_price_table();
    show_page(std::clamp(list_.current_page, 1, page_count));
    set_view_mode(ceny().view_mode);
}

void PriceView::render_row(int r)
{
    // -1 and -2 are switches, not rows: -1 makes the following drawings leave the editor alone and
    // -2 ends that. They must come in pairs, or the editor would stop following the selected row.
    if (r == -1) {
        keep_editor_ = true;
        return;
    }
    if (r == -2) {
        keep_editor_ = false;
        return;
    }
    const PriceRow* row = table_.row(r);
    if (!row)
        return;
    const RowView v = render_row_view(ceny(), table_, r, keep_editor_);
    // Drawing any row outside that pair empties the editor first, even an unmarked row, which then
    // puts nothing in its place.
    if (v.clear_editor)
        clear_row_editor();
    for (int k = 0; k < cell_count; ++k)
        apply_cell(cell(k, row->control), v.cells[k]);
    // Only fields that have a control are set. The others are passed over.
    for (auto it = v.editor.cbegin(); it != v.editor.cend(); ++it)
        if (ui::ClickLabel* e = eedit.value(it.key()))
            ui::set_caption(e, it.value());
    if (v.editor_27_back)
        ui::set_back_colour(eedit.value(27), qt(*v.editor_27_back));
    if (v.promo_buttons >= 0)
        show_promo_buttons(v.promo_buttons);
}

void PriceView::clear_row_editor()
{
    show_promo_buttons(0);
    if (ui::ClickLabel* e = eedit.value(27))
        ui::set_back_colour(e, QColor(100, 100, 100));
    for (auto it = eedit.cbegin(); it != eedit.cend(); ++it) {
        const int i = it.key();
        // The fields that hold row texts: the title, labels, values, the component heading and the
        // component columns. Other editor controls keep their captions.
        const bool text = i == 2 || (i >= 3 && i <= 12) || (i >= 21 && i <= 30) || i == 51 || (i >= 52 && i <= 60)
                          || (i >= 70 && i <= 78);
        if (text && !ui::caption(it.value()).isEmpty())
            ui::set_caption(it.value(), QString());
    }
}

// Ends the selection without emptying the editor: the rows are redrawn with their marks gone while
// the editor is held between -1 and -2. selected_row keeps its number, so callers can still draw
// or edit that row afterwards.
void PriceView::close_row_editor()
{
    if (etb)
        etb->hide();
    if (eta)
        eta->hide();
    list_.selection_active = 0;
    render_row(-1);
    // Has to come before the redraw, as the rows take their colour from the mark.
    table_.clear_marks();
    for (int r = 1; r <= table_.count(); ++r)
        render_row(r);
    render_row(-2);
    const MainWindow& m = main_;
    if (m.eczas && m.eczas->isVisible())
        m.eczas->hide();
}

void PriceView::reset_row_controls()
{
    // The texts are cleared separately because closing leaves them in place. The old cells are
    // hidden before the rebuild replaces the rows that name them.
    clear_row_editor();
    close_row_editor();
    for (const PriceRow& row : table_.rows)
        hide_row_cells(row);
    build_price_table();
}

void PriceView::eedit_on()
{
    for (ui::ClickLabel* e : eedit)
        e->show();
}

void PriceView::eedit_off()
{
    for (ui::ClickLabel* e : eedit)
        e->hide();
    // These boxes lie over the list and are hidden with the editor, but eedit_on does not bring
    // them back; they open only on demand.
    for (QWidget* w : {static_cast<QWidget*>(eta), static_cast<QWidget*>(etb), static_cast<QWidget*>(etc)})
        if (w)
            w->hide();
}

void PriceView::set_view_mode(int mode)
{
    Ceny& c = ceny();
    // With no row selected the price tag view is started afresh. The row handlers set selected_row
    // before they call this, so the tag they have just taken is kept.
    if (list_.selected_row == 0)
        services_.price_tags.get().start();
    const MainWindow& m = main_;
    // Anything but 1 counts as the editing view, so view_mode holds just 0 or 1.
    c.view_mode = mode == 1 ? 1 : 0;
    if (m.data(6))
        m.data(6)->setVisible(c.view_mode == 0);
    if (m.data(7))
        m.data(7)->setVisible(c.view_mode == 1);
    if (efrm2)
        efrm2->setVisible(c.view_mode == 1);
    if (c.view_mode == 0)
        eedit_on();
    else
        eedit_off();
}

// Modes 1 and 2 show promc for products and groups, 3 and 4 show promd for sets, the even one
// being the switched-on look in red and bold. 0 hides both.
void PriceView::show_promo_buttons(int mode)
{
    if (!promc)
        return;
    const QColor grey(180, 180, 180), red(255, 50, 50), white(255, 255, 255);
    promc->setVisible(mode == 1 || mode == 2);
    promd->setVisible(mode == 3 || mode == 4);
    if (mode == 1 || mode == 2) {
        ui::set_colours(promc, mode == 2 ? red : grey, white);
        ui::set_font(promc, QString(), 9, mode == 2);
        promc->raise();
    } else if (mode == 3 || mode == 4) {
        ui::set_colours(promd, mode == 4 ? red : grey, white);
        ui::set_font(promd, QString(), 9, mode == 4);
        promd->raise();
    }
}

}  // namespace ceny
