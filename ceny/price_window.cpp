#include "ceny/price_window.h"
#include "ceny/price_groups.h"
#include "ceny/price_tag_view.h"
#include "ceny/link_window.h"
#include "ceny/row_editor.h"

#include "ceny/main_window.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>

namespace ceny {

namespace {

QColor qt(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// Page tabs: caption, colour and white text.
ui::Look tab_look(QColor back, bool white)
{
    return {.font = "arial", .size = 12, .back = back, .fore = white ? QColor(255, 255, 255) : QColor(0, 0, 0),
            .frame = ui::frame::key, .placement = ui::placement::centre};
}

// Column headers: green over the changing columns, light text on grey otherwise.
// A header's two lines stand at its top: the list panel, made after the headers,
// covers their last 5 pixels.
ui::Look header_look(bool green)
{
    return {.font = "arial", .size = 8, .back = green ? QColor(0, 255, 100) : QColor(170, 170, 170),
            .fore = green ? QColor(0, 0, 0) : QColor(240, 240, 240), .multi_line = true, .visible = false,
            .placement = ui::placement::top};
}

ui::Look editor_label(double size = 9)
{
    return {.size = size, .back = QColor(200, 200, 200), .align = Qt::AlignLeft, .placement = ui::placement::centre};
}

ui::Look editor_value()
{
    return {.size = 9, .back = QColor(100, 100, 100), .fore = QColor(255, 255, 255), .align = Qt::AlignLeft,
            .placement = ui::placement::centre};
}

ui::Look key(QColor back, QColor fore = QColor(0, 0, 0), bool visible = true)
{
    return {.size = 9, .back = back, .fore = fore, .visible = visible, .placement = ui::placement::centre};
}

// The header grid: columns from x 155 with a gap of 2 pixels.
constexpr int column_x(int column)
{
    constexpr int widths[] = {190, 37, 45, 70, 43, 50};
    int x = 155;
    for (int i = 0; i < column; ++i)
        x += widths[i] + 2;
    return x;
}
constexpr int column_width(int column)
{
    constexpr int widths[] = {190, 37, 45, 70, 43, 50};
    return widths[column];
}
constexpr QRect header(int column)
{
    return QRect(column_x(column) + 2, 75, column_width(column) - 2, 30);
}

constexpr int editor_x = 630;

const ui::Control<PriceWindow> price_controls[] = {
    {.name = "emeni", .index = 1, .rect = {10, 592, 110, 50}, .caption = "Zestawy",
     .look = tab_look(QColor(240, 240, 80), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 2, .rect = {10, 100, 110, 50}, .caption = "Mięso",
     .look = tab_look(QColor(220, 220, 120), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 3, .rect = {10, 155, 110, 50}, .caption = "Garmażer.",
     .look = tab_look(QColor(220, 120, 220), true), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 4, .rect = {10, 210, 110, 50}, .caption = "Dodatki",
     .look = tab_look(QColor(180, 180, 255), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 5, .rect = {10, 265, 110, 50}, .caption = "Surówki",
     .look = tab_look(QColor(255, 180, 180), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 6, .rect = {10, 320, 110, 50}, .caption = "Zupy",
     .look = tab_look(QColor(180, 250, 250), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 7, .rect = {10, 375, 110, 50}, .caption = "Napoje",
     .look = tab_look(QColor(180, 180, 250), false), .many = &PriceWindow::emeni},
    {.name = "emeni", .index = 8, .rect = {10, 430, 110, 50}, .caption = "Pozostałe",
     .look = tab_look(QColor(200, 240, 255), false), .many = &PriceWindow::emeni},
    {.name = "etn", .index = 0, .rect = header(0), .caption = "Produkt", .look = header_look(false),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 1, .rect = header(1), .caption = "Cena:", .look = header_look(false),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 2, .rect = header(2), .caption = "Nowa", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 3, .rect = header(3), .caption = "Typ", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 4, .rect = header(4), .caption = "Cena\nMini.", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 5, .rect = header(5), .caption = "Cena\nMaxi.", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 10, .rect = header(0), .caption = "Zestaw:", .look = header_look(false),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 11, .rect = header(1), .caption = "Cena:\nzestawu", .look = header_look(false),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 12, .rect = header(2), .caption = "Cena\npromocyjna", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 13, .rect = header(3), .caption = "Rabat", .look = header_look(false),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 14, .rect = header(4), .caption = "Opcja\nMin/Max", .look = header_look(true),
     .many = &PriceWindow::etn},
    {.name = "etn", .index = 15, .rect = header(5), .caption = "Promocja", .look = header_look(true),
     .many = &PriceWindow::etn},
    // The row editor: an upper block of ten lines and a lower one of nine.
    {.name = "eedit", .index = 0, .rect = {editor_x, 82, 300, 16}, .look = key(QColor(120, 120, 120)),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 1, .rect = {editor_x, 100, 300, 280}, .look = key(QColor(160, 160, 160)),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 2, .rect = {editor_x + 5, 103, 290, 20}, .look = editor_label(10),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 3, .rect = {editor_x + 4, 128, 90, 22}, .look = editor_label(), .count = 10,
     .step = {0, 25}, .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 21, .rect = {editor_x + 99, 128, 190, 22}, .look = editor_value(), .count = 10,
     .step = {0, 25}, .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 50, .rect = {editor_x, 390, 300, 255}, .look = key(QColor(160, 160, 160)),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 51, .rect = {editor_x + 5, 393, 290, 20}, .look = editor_label(10),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 52, .rect = {editor_x + 4, 418, 90, 22}, .look = editor_label(), .count = 9,
     .step = {0, 25}, .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 70, .rect = {editor_x + 99, 418, 190, 22}, .look = editor_value(), .count = 9,
     .step = {0, 25}, .many = &PriceWindow::eedit_list},
    {.name = "promc", .rect = {editor_x + 300 - 57, 82 + 22, 45, 20}, .caption = "Promo",
     .look = key(QColor(180, 180, 180), QColor(255, 255, 255), false), .one = &PriceWindow::promc},
    {.name = "promd", .rect = {editor_x + 300 - 57, 82 + 22, 45, 20}, .caption = "O-O",
     .look = key(QColor(180, 180, 180), QColor(255, 255, 255), false), .one = &PriceWindow::promd},
    {.name = "etb", .rect = {0, 0, 100, 22}, .look = {.size = 9, .back = QColor(220, 220, 240), .visible = false},
     .one = &PriceWindow::etb},
    {.name = "end_druk", .rect = {editor_x, 82, 75, 20}, .caption = "Edytowanie", .look = key(QColor(140, 190, 140)),
     .one = &PriceWindow::end_druk},
    {.name = "end_druk2", .rect = {editor_x + 77, 82, 75, 20}, .caption = "Drukowanie",
     .look = key(QColor(180, 180, 100)), .one = &PriceWindow::end_druk2},
    {.name = "filtr1", .rect = {editor_x, 655, 55, 20}, .caption = "Subceny", .look = key(QColor(160, 200, 220)),
     .one = &PriceWindow::filtr1},
    {.name = "filtr2", .rect = {editor_x + 57, 655, 55, 20}, .caption = "Grupa", .look = key(QColor(160, 225, 200)),
     .one = &PriceWindow::filtr2},
    {.name = "filtr3", .rect = {editor_x + 114, 655, 55, 20}, .caption = "1.00", .look = key(QColor(160, 200, 220)),
     .one = &PriceWindow::filtr3},
    {.name = "filtr4", .rect = {editor_x + 171, 655, 140, 20}, .caption = "Filtr",
     .look = key(QColor(50, 120, 180), QColor(255, 255, 255)), .one = &PriceWindow::filtr4},
    {.name = "kroklabel", .rect = {700, 300, 120, 60}, .caption = "1.00",
     .look = {.size = 18, .back = QColor(100, 190, 190), .fore = QColor(255, 255, 255), .visible = false,
              .placement = ui::placement::centre},
     .one = &PriceWindow::kroklabel},
    {.name = "kroklabel_c", .rect = {808, 300, 12, 12}, .caption = "X",
     .look = key(QColor(255, 0, 0), QColor(255, 255, 255), false), .one = &PriceWindow::kroklabel_c},
};

// The arrows of upa: up in the upper half, down in the lower.
const ui::Control<PriceWindow> upa_controls[] = {
    {.name = "upa_key", .index = 1, .rect = {0, 0, 20, 100}, .caption = "▲", .look = key(QColor(220, 220, 220)),
     .many = &PriceWindow::upa_keys},
    {.name = "upa_key", .index = 2, .rect = {0, 100, 20, 100}, .caption = "▼", .look = key(QColor(220, 220, 220)),
     .many = &PriceWindow::upa_keys},
};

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

const CellLayout extra_product_cells[] = {
    {enazwa, {0, 0, 460, 30}, cell_look(Qt::AlignLeft, QColor(245, 245, 245), {}, true, ui::frame::kitchen_row)},
    {efirma, {120, 8, 53, 16}, cell_look(Qt::AlignHCenter, {}, kGreyText)},
    {ecena, {173, 8, 50, 16}, cell_look(Qt::AlignRight), true},
    {enowacena, {243, 6, 50, 18}, cell_look(Qt::AlignRight, kChanged, {}, false)},
    {erodzaj, {308, 6, 35, 18}, cell_look(Qt::AlignHCenter), true},
    {ecenamax, {348, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
    {ecenamay, {406, 6, 50, 18}, cell_look(Qt::AlignHCenter, {}, {}, false)},
};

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

PriceWindow g_w;
PriceTable g_table;
ListState g_list;

class PriceEvents : public QObject {
public:
    PriceEvents(QObject* parent, int page) : QObject(parent), page_(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int page_;  // a wheel area's page; 0 efrm3, -1 efrm1, -2 etc
};

int shift_state(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

bool PriceEvents::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint at = we->position().toPoint();
        const int shift = shift_state(we->modifiers());
        const int delta = we->angleDelta().y();
        if (page_ > 0)
            ww_MouseWheel(page_, shift, delta, at);
        else if (page_ == 0)
            efrm3_MouseWheel(shift, delta, at);
        else if (page_ == -1)
            efrm1_MouseWheel(shift, delta, static_cast<QWidget*>(watched)->mapTo(g_w.efrm3->window(), at));
        return true;
    }
    case QEvent::MouseButtonPress: {
        // Only a press on the panel itself: a cell's press passes by on its way up.
        auto* panel = static_cast<QWidget*>(watched);
        if (panel->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            break;
        if (page_ > 0)
            ww_Click();
        else if (page_ == -1)
            efrm1_Click();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
        if (page_ == -2) {
            etc_KeyPress(code);
            return code == 13;
        }
        if (page_ == -3) {
            eta_KeyPress(code);
            return code == 13;
        }
        if (page_ > 0)
            ww_KeyPress(code);
        break;
    }
    case QEvent::FocusOut:
        if (page_ == -2)
            etc_LostFocus();
        if (page_ == -3 && g_list.awaiting_group_name != 1 && g_w.eta->isVisible())
            eta_LostFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

void write_edit()
{
    write_price_files(ceny(), PriceForm::edit);
}

// The product or slot that etc's amount belongs to.
int g_etc_product = 0;
// The price step wheel's running value (-1: not started).
qint64 g_step_value = -1;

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

void hide_row_cells(const PriceRow& row)
{
    for (int k = 0; k < cell_count; ++k)
        if (ui::ClickLabel* l = g_w.cell(k, row.control))
            l->hide();
}

void forward(int index, int button, int shift, int x, int y, int offset)
{
    enazwa_MouseDown(index, button, shift, x + offset, y);
}

void make_row_cells(const PriceRow& row, int r, int y, const Ceny& c)
{
    QWidget* area = g_w.wheel_area(row.page);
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
        if (cell_at.row_back)
            look.back = qt(row.colour);
        QString caption;
        if (cell_at.cell == enazwa && row.kind == RowKind::product)
            caption = QString::number(r) + QStringLiteral(".  ") + c.products.value(row.product).item_name;
        if (cell_at.cell == efirma) {
            if (row.kind == RowKind::product) {
                caption = c.menu_name.value(row.place - 3);
                look.back = row.place == 4 ? QColor(255, 255, 255) : QColor(255, 245, 235);
            } else {
                caption = c.menu_name.value(row.place - 3);
                static const QColor blocks[] = {QColor(255, 245, 235), QColor(235, 255, 235), QColor(235, 235, 255),
                                                QColor(255, 255, 235), QColor(255, 235, 255)};
                if (row.place == 4) {
                    // The row colour's 24-bit value (blue, green, red) lowered by one.
                    const int value = ((row.colour.b << 16) | (row.colour.g << 8) | row.colour.r) - 1;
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
        g_w.cells[cell_at.cell][row.control] = static_cast<ui::ClickLabel*>(w);
        made[cell_at.cell] = true;
    }
    // The cells a kind does not use: empty and of no size (ecenamaz only on set rows).
    for (int k = 0; k < cell_count; ++k) {
        if (made[k] || (k == ecenamaz && row.kind != RowKind::set))
            continue;
        QWidget* w = ui::make_look_control(area, cell_name(k), row.control, QRect(0, 0, 0, 0), {},
                                           {.visible = false}, {}, false);
        g_w.cells[k][row.control] = static_cast<ui::ClickLabel*>(w);
    }
    // Every cell's mouse press reaches the row handler with its column offset.
    const int control = row.control;
    auto connect = [&](int kind, auto handler) {
        if (ui::ClickLabel* l = g_w.cell(kind, control))
            ui::on_mouse_down(l, handler);
    };
    connect(enazwa, [](int i, int b, int s, int x, int y) { enazwa_MouseDown(i, b, s, x, y); });
    connect(enazwb, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 0); });
    connect(ecena, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 2550); });
    connect(enowacena, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 3600); });
    connect(erabat, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 4605); });
    connect(erodzaj, [](int i, int b, int s, int x, int y) { erodzaj_MouseDown(i, b, s, x, y); });
    connect(ecenamax, [](int i, int b, int s, int x, int y) { ecenamax_MouseDown(i, b, s, x, y); });
    connect(ecenamaq, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 5705); });
    for (int kind : {ecenamap, ecenamay, ecenamaz})
        connect(kind, [](int i, int b, int s, int x, int y) { forward(i, b, s, x, y, 6165); });
}

// Steps 3 to 6 of a page change: the page's wheel area at the top, its headers, its tab.
void show_page(int index)
{
    g_list.list_scroll_offset = 0;
    g_list.current_page = index;
    g_list.last_page = index;
    g_list.selected_row = 0;
    for (ui::ClickLabel* h : g_w.etn) {
        const int i = ui::index_of(h);
        h->setVisible(index == sets_page ? i >= 10 : i < 10);
    }
    for (int page = 1; page <= page_count; ++page) {
        QWidget* area = g_w.wheel_area(page);
        area->move(0, 0);
        area->setVisible(page == index);
        ui::set_frame_code(g_w.tab(page), page == index ? ui::frame::selected_tab : ui::frame::key);
    }
    const QSignalBlocker quiet(g_w.przewin);
    g_w.przewin->setRange(0, g_table.page_row_count[std::clamp(index, 0, page_count)]);
    g_w.przewin->setPageStep(18);
    g_w.przewin->setValue(0);
}

bool till_chosen()
{
    return ceny().selected_till > 0;
}

int selected_item()
{
    const PriceRow* row = g_table.row(g_list.selected_row);
    if (!row)
        return 0;
    return row->kind == RowKind::set ? row->slot : row->product;
}

}  // namespace

const PriceWindow& price_window()
{
    return g_w;
}

PriceTable& price_table()
{
    return g_table;
}

ListState& list_state()
{
    return g_list;
}

namespace {

// The framed style of a switched-on button.
constexpr int framed_style = 15;

// Grouping switched off by the row cell commands.
class WindowGrouping final : public PriceGrouping {
public:
    void grouping_off() override { set_price_grouping(2); }
};

// Refreshes the list and shows the page last chosen again.
void refresh_list()
{
    build_price_table();
    emeni_Click(std::clamp(g_list.last_page, 1, page_count));
}

void set_button_state(ui::ClickLabel* b, bool framed, QColor back)
{
    ui::set_frame_code(b, framed ? framed_style : ui::frame::key);
    ui::set_back_colour(b, back);
}

}  // namespace

const PriceWindow& build_price_window(QWidget* efrm1)
{
    Ceny& c = ceny();
    PriceWindow w;
    ui::make_controls(efrm1, price_controls, w);
    for (ui::ClickLabel* e : w.eedit_list)
        w.eedit[ui::index_of(e)] = e;
    w.efrm3 = ui::make_control<QWidget>(efrm1, QStringLiteral("efrm3"), -1, QRect(140, 100, 480, 545));
    w.efrm3->setAutoFillBackground(true);
    ui::set_back_colour(w.efrm3, QColor(170, 170, 170));
    for (int page = 1; page <= page_count; ++page) {
        QWidget* area = ui::make_control<QWidget>(w.efrm3, QStringLiteral("ww"), page, QRect(0, 0, 465, 5400));
        area->setAutoFillBackground(true);
        ui::set_back_colour(area, QColor(170, 170, 170));
        area->setFocusPolicy(Qt::ClickFocus);
        area->installEventFilter(new PriceEvents(area, page));
        area->hide();
        w.ww << area;
    }
    w.przewin = ui::make_control<QScrollBar>(w.efrm3, QStringLiteral("przewin"), -1, QRect(460, 0, 15, 542));
    w.przewin->setOrientation(Qt::Vertical);
    QObject::connect(w.przewin, &QScrollBar::valueChanged, w.przewin, [](int v) { przewin_Change(v); });
    w.efrm3->installEventFilter(new PriceEvents(w.efrm3, 0));
    efrm1->installEventFilter(new PriceEvents(efrm1, -1));
    w.etc = ui::make_control<QLineEdit>(efrm1, QStringLiteral("etc"), -1, QRect(0, 0, 50, 18));
    w.etc->setFont(QFont(QString(), 9));
    w.etc->hide();
    w.etc->installEventFilter(new PriceEvents(w.etc, -2));
    w.eta = ui::make_control<QLineEdit>(efrm1, QStringLiteral("eta"), -1, QRect(0, 0, 190, 22));
    w.eta->hide();
    w.eta->installEventFilter(new PriceEvents(w.eta, -3));
    w.upa = ui::make_control<QWidget>(efrm1, QStringLiteral("upa"), -1, QRect(586, 250, 20, 200));
    ui::make_controls(w.upa, upa_controls, w);
    w.upa->hide();
    w.efrm2 = ui::make_control<QWidget>(efrm1, QStringLiteral("efrm2"), -1, QRect(editor_x, 104, 300, 540));
    w.efrm2->setAutoFillBackground(true);
    ui::set_back_colour(w.efrm2, QColor(235, 235, 235));
    w.efrm2->hide();
    for (int page = 1; page <= page_count; ++page)
        ui::on_click(w.tab(page), [page](int) { emeni_Click(page); });
    ui::on_click(w.end_druk, [](int) { end_druk_Click(); });
    ui::on_click(w.end_druk2, [](int) { end_druk2_Click(); });
    ui::on_click(w.promc, [](int) { promc_Click(); });
    ui::on_click(w.promd, [](int) { promd_Click(); });
    ui::on_click(w.upa_keys[0], [](int) { upa_UpClick(); });
    ui::on_click(w.upa_keys[1], [](int) { upa_DownClick(); });
    ui::on_click(w.filtr1, [](int) { filtr1_Click(); });
    ui::on_mouse_down(w.filtr2, [](int, int button, int shift, int x, int y) { filtr2_MouseDown(button, shift, x, y); });
    ui::on_mouse_down(w.filtr3, [](int, int button, int, int, int) { filtr3_Click(button); });
    ui::on_mouse_down(w.filtr4, [](int, int button, int, int, int) { filtr4_Click(button); });
    ui::on_click(w.kroklabel_c, [](int) { kroklabel_c_Click(); });
    static WindowGrouping grouping;
    price_window_services().grouping.set(&grouping);
    provide_price_tags();
    provide_linked_prices();
    provide_set_composition();
    for (ui::ClickLabel* e : w.eedit_list) {
        const int i = ui::index_of(e);
        if ((i >= 21 && i <= 30) || (i >= 70 && i <= 78))
            ui::on_mouse_down(e, [i](int, int button, int shift, int, int) { eedit_MouseDown(i, button, shift); });
    }
    ui::on_mouse_down(w.etb, [](int, int button, int shift, int, int) { etb_MouseDown(button, shift); });
    ui::set_caption(w.filtr3, money_text(c.price_step));
    ui::set_caption(w.kroklabel, money_text(c.price_step));
    // A window built in the printing view hides the view and filter buttons.
    for (QWidget* b : {w.end_druk, w.end_druk2, w.filtr1, w.filtr2, w.filtr3, w.filtr4})
        b->setVisible(c.view_mode == 0);
    g_w = w;
    g_table = {};
    g_step_value = -1;
    filtr4_disp(2);
    build_price_table();
    show_page(std::clamp(g_list.current_page, 1, page_count));
    set_view_mode(c.view_mode);
    return g_w;
}

void build_price_table()
{
    Ceny& c = ceny();
    if (!g_w.efrm3 || c.selected_till == 0)
        return;
    // The cells of the former build go: none of them stays visible or can be found.
    for (auto& cells : g_w.cells) {
        for (ui::ClickLabel* l : cells) {
            if (!l)
                continue;
            l->hide();
            l->setObjectName(QString());
            l->deleteLater();
        }
        cells.clear();
    }
    const bool ctrl = QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier;
    const int page = g_list.current_page;
    g_table = build_price_table(c, g_list.menu_filter, ctrl);
    std::array<int, page_count + 1> y{};
    for (int r = 1; r <= g_table.count(); ++r) {
        const PriceRow& row = *g_table.row(r);
        make_row_cells(row, r, y[row.page], c);
        y[row.page] += row.kind == RowKind::set ? 35 : 30;
        render_row(r);
    }
    for (int p = 1; p <= page_count; ++p)
        g_w.wheel_area(p)->resize(465, std::max(5400, y[p]));
    g_list.current_page = page;
}

void show_price_list()
{
    build_price_table();
    show_page(std::clamp(g_list.current_page, 1, page_count));
    set_view_mode(ceny().view_mode);
}

void render_row(int r)
{
    static bool keep_editor = false;
    if (r == -1) {
        keep_editor = true;
        return;
    }
    if (r == -2) {
        keep_editor = false;
        return;
    }
    const PriceRow* row = g_table.row(r);
    if (!row)
        return;
    const RowView v = render_row_view(ceny(), g_table, r, keep_editor);
    if (row->kind == RowKind::set)
        g_list.last_set_price = ceny().menu_slots.value(row->slot).slot_new_price;
    if (v.clear_editor)
        clear_row_editor();
    for (int k = 0; k < cell_count; ++k)
        apply_cell(g_w.cell(k, row->control), v.cells[k]);
    for (auto it = v.editor.cbegin(); it != v.editor.cend(); ++it)
        if (ui::ClickLabel* e = g_w.eedit.value(it.key()))
            ui::set_caption(e, it.value());
    if (v.editor_27_back)
        ui::set_back_colour(g_w.eedit.value(27), qt(*v.editor_27_back));
    if (v.promo_buttons >= 0)
        show_promo_buttons(v.promo_buttons);
}

void clear_row_editor()
{
    show_promo_buttons(0);
    if (ui::ClickLabel* e = g_w.eedit.value(27))
        ui::set_back_colour(e, QColor(100, 100, 100));
    for (auto it = g_w.eedit.cbegin(); it != g_w.eedit.cend(); ++it) {
        const int i = it.key();
        const bool text = i == 2 || (i >= 3 && i <= 12) || (i >= 21 && i <= 30) || i == 51 || (i >= 52 && i <= 60)
                          || (i >= 70 && i <= 78);
        if (text && !ui::caption(it.value()).isEmpty())
            ui::set_caption(it.value(), QString());
    }
}

void close_row_editor()
{
    if (g_w.etb)
        g_w.etb->hide();
    if (g_w.eta)
        g_w.eta->hide();
    g_list.selection_active = 0;
    render_row(-1);
    g_table.clear_marks();
    for (int r = 1; r <= g_table.count(); ++r)
        render_row(r);
    render_row(-2);
    const MainWindow& m = main_window();
    if (m.eczas && m.eczas->isVisible())
        m.eczas->hide();
}

void reset_row_controls()
{
    clear_row_editor();
    close_row_editor();
    for (const PriceRow& row : g_table.rows)
        hide_row_cells(row);
    build_price_table();
}

void eedit_on()
{
    for (ui::ClickLabel* e : g_w.eedit)
        e->show();
}

void eedit_off()
{
    for (ui::ClickLabel* e : g_w.eedit)
        e->hide();
    for (QWidget* w : {static_cast<QWidget*>(g_w.eta), static_cast<QWidget*>(g_w.etb), static_cast<QWidget*>(g_w.etc)})
        if (w)
            w->hide();
}

void set_view_mode(int mode)
{
    Ceny& c = ceny();
    if (g_list.selected_row == 0)
        price_window_services().price_tags.get().start();
    const MainWindow& m = main_window();
    c.view_mode = mode == 1 ? 1 : 0;
    if (m.data(6))
        m.data(6)->setVisible(c.view_mode == 0);
    if (m.data(7))
        m.data(7)->setVisible(c.view_mode == 1);
    if (g_w.efrm2)
        g_w.efrm2->setVisible(c.view_mode == 1);
    if (c.view_mode == 0)
        eedit_on();
    else
        eedit_off();
}

void show_promo_buttons(int mode)
{
    if (!g_w.promc)
        return;
    const QColor grey(180, 180, 180), red(255, 50, 50), white(255, 255, 255);
    g_w.promc->setVisible(mode == 1 || mode == 2);
    g_w.promd->setVisible(mode == 3 || mode == 4);
    if (mode == 1 || mode == 2) {
        ui::set_colours(g_w.promc, mode == 2 ? red : grey, white);
        ui::set_font(g_w.promc, QString(), 9, mode == 2);
        g_w.promc->raise();
    } else if (mode == 3 || mode == 4) {
        ui::set_colours(g_w.promd, mode == 4 ? red : grey, white);
        ui::set_font(g_w.promd, QString(), 9, mode == 4);
        g_w.promd->raise();
    }
}

void emeni_Click(int index)
{
    Ceny& c = ceny();
    if (g_w.upa)
        g_w.upa->hide();
    if (index == 9) {
        reset_row_controls();
        return;
    }
    if (index < 1 || index > page_count)
        return;
    g_w.etb->hide();
    g_w.eta->hide();
    if (g_list.component_picking == 0)
        clear_row_editor();
    show_page(index);
    if (g_list.component_picking == 0)
        close_row_editor();
    if (c.view_mode == 1)
        price_window_services().price_tags.get().start();
    write_edit();
    read_price_files(c);
    close_row_editor();
}

void end_druk_Click()
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    set_view_mode(0);
}

void end_druk2_Click()
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    set_view_mode(1);
}

void efrm1_Click()
{
    close_row_editor();
}

void ww_Click()
{
    close_row_editor();
}

void ww_MouseWheel(int index, int shift, int delta, QPoint at)
{
    Ceny& c = ceny();
    if (shift == 0) {
        const int page = std::clamp(index, 1, page_count);
        g_list.list_scroll_offset =
            scrolled_offset(g_list.list_scroll_offset, delta / 120, g_table.page_row_count[page]);
        g_w.wheel_area(page)->move(0, g_list.list_scroll_offset);
        const QSignalBlocker quiet(g_w.przewin);
        g_w.przewin->setValue(-g_list.list_scroll_offset / 40);
        return;
    }
    if (c.view_mode == 1 || g_list.selected_row == 0 || delta == 0)
        return;
    const bool sets = g_list.current_page == sets_page;
    // The pointer's column, in the list's co-ordinates.
    const WheelColumn column = wheel_column(sets, at.x() + wheel_x_shift);
    const qint64 step = wheel_step(shift & 1, shift & 2, shift & 4, g_list.price_difference);
    if (wheel_edit(c, sets, selected_item(), column, delta > 0 ? 1 : -1, step))
        write_edit();
    render_row(g_list.selected_row);
}

void efrm3_MouseWheel(int shift, int delta, QPoint at)
{
    ww_MouseWheel(g_list.current_page, shift, delta, at);
}

void efrm1_MouseWheel(int shift, int delta, QPoint at)
{
    Ceny& c = ceny();
    if (c.view_mode != 0 || !g_w.kroklabel || !g_w.kroklabel->isVisible())
        return;
    const QRect area = g_w.kroklabel->geometry().adjusted(0, 0, 4, 30);
    if (!area.contains(at))
        return;
    if (g_step_value < 0)
        g_step_value = c.price_step;
    const qint64 step = (shift & 1) ? 1 : 10;
    if (delta >= 120)
        g_step_value += step;
    else if (delta <= -120)
        g_step_value = std::max<qint64>(0, g_step_value - step);
    ui::set_caption(g_w.kroklabel, money_text(g_step_value));
    c.price_step = g_step_value;
}

void ww_KeyPress(int key)
{
    if (key != 13 || !g_w.kroklabel->isVisible())
        return;
    g_w.kroklabel->hide();
    g_w.kroklabel_c->hide();
    ui::set_caption(g_w.filtr3, money_text(ceny().price_step));
}

void przewin_Change(int value)
{
    g_list.list_scroll_offset = -40 * value;
    if (QWidget* area = g_w.wheel_area(std::clamp(g_list.current_page, 1, page_count)))
        area->move(0, g_list.list_scroll_offset);
}

void promc_Click()
{
    Ceny& c = ceny();
    const PriceRow* row = g_table.row(g_list.selected_row);
    if (!row || row->product <= 0)
        return;
    Product& p = c.product(row->product);
    if (p.item_group > 0 && c.groups.contains(p.item_group)) {
        qint32& flag = c.groups[p.item_group].group_in_promotion;
        flag = flag == 1 ? 0 : 1;
        if (c.group_link_on == 1)
            for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
                apply_group_template(c, i);
    } else {
        p.product_in_promotion = p.product_in_promotion == 1 ? 0 : 1;
    }
    write_edit();
    render_row(g_list.selected_row);
}

void promd_Click()
{
    price_window_services().linked_prices.get().open();
}

void etc_KeyPress(int key)
{
    if (g_list.selection_active == 1)
        g_list.selection_active = 0;
    if (key != 13)
        return;
    // The amount typed is the pending lowest price.
    Ceny& c = ceny();
    bool ok = false;
    const double value = g_w.etc->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    g_w.etc->hide();
    if (!ok || g_etc_product <= 0)
        return;
    store_pending_mini(c, g_etc_product, std::llround(value * 100.0));
    write_edit();
    if (const int r = g_table.product_row.value(g_etc_product))
        render_row(r);
}

void etc_LostFocus()
{
    if (g_w.etc)
        g_w.etc->hide();
}

void enazwa_MouseDown(int index, int button, int shift, int x, int)
{
    Ceny& c = ceny();
    if (g_w.upa)
        g_w.upa->hide();
    const int r = g_table.row_of_control(index);
    PriceRow* row = g_table.row(r);
    if (!row)
        return;
    const bool ctrl_alone = shift == 2;
    const bool sets = g_list.current_page == sets_page;
    if (button == 1 && sets) {
        close_row_editor();
        row->marked = true;
        g_list.selected_row = r;
        g_list.selection_active = 1;
        const int s = row->slot;
        g_list.set_components = {};
        g_list.set_components[0] = s;
        const QList<int> places = c.menu_slots.value(s).slot_products;
        for (int j = 0; j < 8 && j < places.size(); ++j)
            g_list.set_components[j + 1] = places[j];
        if (ctrl_alone && x > 4600 && x < 5250 && g_list.edit_mode == 1) {
            set_discount_to_step(c, s);
            write_edit();
            close_row_editor();
            return;
        }
        bool changed = false;
        if (x > 6165 && x < 6840 && c.view_mode == 0 && s < 400) {
            cycle_set_mode(c, s);
            changed = true;
        }
        if (x > 5400 && x < 6100) {
            toggle_set_square(c, s);
            changed = true;
        }
        render_row(r);
        if (changed)
            write_edit();
        price_window_services().price_tags.get().take_control(index);
        set_view_mode(c.view_mode);
        return;
    }
    if (button == 1) {
        const int p = row->product;
        if (ctrl_alone && x > 3550 && x < 4450 && g_list.edit_mode == 1) {
            close_row_editor();
            step_new_price(c, p);
            write_edit();
        } else {
            if (g_list.component_picking == 1 || g_list.component_picking == 2) {
                price_window_services().composition.get().component_chosen(r, g_list.component_picking == 1 ? 2 : 4);
                return;
            }
            if (shift != 1)
                close_row_editor();
        }
        g_list.last_price_step = c.price_step;
        group_takes_new_price(c, p);
        row->marked = true;
        g_list.selected_row = r;
        g_list.selection_active = 1;
        render_row(r);
        price_window_services().price_tags.get().take_control(index);
        set_view_mode(c.view_mode);
        return;
    }
    if (button != 2)
        return;
    if (sets) {
        if (ui::popup_menu(QStringLiteral("Drukowanie cen")) == 0)
            set_view_mode(1);
        return;
    }
    const int p = row->product;
    if (g_list.selected_row == 0) {
        if (ui::popup_menu(QStringLiteral("Drukowanie cen")) == 0)
            set_view_mode(1);
        return;
    }
    const int entry = ui::popup_menu(QStringLiteral("Pozycjonowanie|-|Drukowanie cen|-|Przenieś do..|-|Usuń ")
                                     + c.products.value(p).item_name);
    switch (entry) {
    case 0: {
        price_window_services().grouping.get().grouping_off();
        g_w.upa->show();
        g_w.upa->raise();
        const int own = g_table.product_row.value(p);
        if (PriceRow* target = g_table.row(own)) {
            g_list.selection_active = 1;
            g_list.selected_row = own;
            target->marked = true;
            render_row(own);
        }
        break;
    }
    case 2:
        set_view_mode(1);
        break;
    case 4: {
        QStringList pages;
        for (int page = 2; page <= page_count; ++page)
            pages << ui::caption(g_w.tab(page));
        const int chosen = ui::popup_menu(pages.join(QStringLiteral("|-|")));
        if (chosen < 0)
            break;  // dismissed: nothing moves
        io::notices().status(QStringLiteral("Przenoszenie..."));
        for (const PriceRow& each : g_table.rows)
            hide_row_cells(each);
        move_marked_to_page(c, g_table, chosen / 2);
        build_price_table();
        close_row_editor();
        write_edit();
        io::notices().status(QStringLiteral("end"));
        break;
    }
    case 6:
        delete_product(c, p);
        write_edit();
        c.till_to_open = c.selected_till;
        break;
    default:
        break;
    }
}

void erodzaj_MouseDown(int index, int button, int shift, int x, int y)
{
    forward(index, button, shift, x, y, 4605);
    if (shift != 2)
        return;
    Ceny& c = ceny();
    const int entry = ui::popup_menu(QStringLiteral("szt.|1/2|waga|max"));
    if (entry >= 0 && entry <= 3) {
        const PriceRow* row = g_table.row(g_table.row_of_control(index));
        if (row)
            set_pending_unit_kind(c, row->product, entry);
        render_row(g_list.selected_row);
    }
    write_edit();
}

void ecenamax_MouseDown(int index, int button, int shift, int x, int y)
{
    if (ui::ClickLabel* cell = g_w.cell(ecenamax, index)) {
        const QPoint corner = cell->mapTo(g_w.efrm3->window(), QPoint(0, 0));
        g_w.etc->setGeometry(corner.x() + 6, corner.y() + 6, cell->width(), cell->height());
        const QString shown = ui::caption(cell).section(QLatin1Char(' '), 0, 0);
        g_w.etc->setText(money_text(std::llround(shown.toDouble() * 100.0)));
        g_w.etc->show();
        g_w.etc->raise();
        g_w.etc->setFocus();
        const PriceRow* row = g_table.row(g_table.row_of_control(index));
        g_etc_product = row ? row->product : 0;
    }
    forward(index, button, shift, x, y, 5355);
}

void move_product(int direction)
{
    const QList<int> rows = move_product(ceny(), g_table, g_list, direction);
    if (rows.isEmpty())
        return;
    close_row_editor();
    if (PriceRow* row = g_table.row(g_list.selected_row))
        row->marked = true;
    g_list.selection_active = 1;
    for (int r : rows)
        render_row(r);
}

void commit_row_editor(int k)
{
    QMap<int, QString> fields;
    for (int i = 21; i <= 27; ++i)
        if (ui::ClickLabel* e = g_w.eedit.value(i))
            fields[i] = ui::caption(e);
    commit_row_editor(ceny(), g_list.current_page == sets_page, k, fields);
}

void upa_UpClick()
{
    move_product(1);
}

void upa_DownClick()
{
    move_product(2);
}

}  // namespace ceny

namespace ceny {

void filtr1_Click()
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    c.list_view_mode = (c.list_view_mode + 1) % 3;
    const QColor looks[] = {QColor(160, 200, 220), QColor(200, 160, 100), QColor(255, 100, 100)};
    set_button_state(g_w.filtr1, c.list_view_mode == 2, looks[c.list_view_mode]);
    build_price_table();
    write_edit();
    emeni_Click(std::clamp(g_list.last_page, 1, page_count));
}

void set_price_grouping(int mode)
{
    Ceny& c = ceny();
    if (mode == 1) {
        set_button_state(g_w.filtr2, true, QColor(255, 100, 100));
        c.group_link_on = 1;
        io::notices().status(QStringLiteral("Grupowanie cen"));
    } else {
        set_button_state(g_w.filtr2, false, QColor(160, 225, 200));
        c.group_link_on = 0;
        if (mode == 0)
            io::notices().status(QStringLiteral("Ceny indywidualne"));
    }
    build_price_table();
    write_edit();
    read_price_files(c);
    refresh_list();
    io::notices().status(QStringLiteral("end"));
}

void filtr2_MouseDown(int button, int, int x, int y)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        set_price_grouping(ui::frame_code(g_w.filtr2) == framed_style ? 0 : 1);
        return;
    }
    if (button != 2)
        return;
    const QList<int> groups = named_groups(c);
    const int entry = ui::popup_menu(group_menu_text(c));
    if (entry == groups.size()) {
        // The name of the new group is typed where the mouse was.
        const QPoint at = g_w.filtr2->mapTo(g_w.eta->parentWidget(), QPoint(x / 15, y / 15));
        g_w.eta->setGeometry(std::max(0, at.x() - 100), at.y(), 150, 35);
        g_w.eta->setFont(QFont(QString(), 12));
        g_w.eta->setText(QStringLiteral("  nazwa grupy..."));
        g_w.eta->show();
        g_w.eta->raise();
        g_w.eta->setFocus();
        g_list.awaiting_group_name = 1;
    } else if (entry == groups.size() + 1) {
        const int chosen = ui::popup_menu(group_removal_text(c));
        if (chosen < 1 || chosen > groups.size())
            return;
        const QString name = remove_group(c, groups[chosen - 1]);
        io::notices().message(QStringLiteral("Usuwanie grupy ") + name);
        build_price_table();
        write_edit();
        read_price_files(c);
        refresh_list();
    }
}

void eta_KeyPress(int key)
{
    if (key != 13)
        return;
    if (g_list.awaiting_group_name != 1) {
        store_typed_value();
        return;
    }
    Ceny& c = ceny();
    g_list.awaiting_group_name = 0;
    g_w.eta->hide();
    const int number = add_group(c, g_w.eta->text());
    if (number == 0) {
        io::notices().message(QStringLiteral("Brak miejsca"));
        return;
    }
    io::notices().message(QStringLiteral("Dodano grupę ") + c.groups.value(number).group_name);
    write_edit();
    read_price_files(c);
    write_edit();
    refresh_list();
}

void filtr3_Click(int button)
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 2) {
        if (ui::popup_menu(QStringLiteral("Edycja")) == 0) {
            g_w.kroklabel->show();
            g_w.kroklabel->raise();
            g_w.kroklabel_c->show();
            g_w.kroklabel_c->raise();
        }
        return;
    }
    if (button != 1)
        return;
    const bool on = ui::frame_code(g_w.filtr3) != framed_style;
    set_button_state(g_w.filtr3, on, on ? QColor(255, 100, 100) : QColor(160, 200, 220));
    g_list.edit_mode = on ? 1 : 0;
}

void kroklabel_c_Click()
{
    g_w.kroklabel->hide();
    g_w.kroklabel_c->hide();
    ui::set_caption(g_w.filtr3, money_text(ceny().price_step));
}

void filtr4_Click(int button)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        const QStringList entries = menu_filter_entries(c);
        const int entry = ui::popup_menu(entries.join(QLatin1Char('|')));
        if (entry < 0 || entry >= entries.size())
            return;
        g_list.menu_choice = entry + 1;
        g_list.menu_filter = menu_filter_of_entry(c, entry);
        if (g_list.menu_filter > 0) {
            filtr4_disp(0);
            io::notices().status(entries[entry]);
        } else {
            filtr4_disp(1);
            io::notices().status(QStringLiteral("Wszystkie produkty"));
        }
    }
    refresh_list();
    io::notices().status(QStringLiteral("end"));
}

void filtr4_disp(int state)
{
    if (state == 2)
        state = g_list.filter_display_state;
    g_list.filter_display_state = state == 0 ? 0 : 1;
    if (!g_w.filtr4)
        return;
    if (g_list.filter_display_state == 1) {
        set_button_state(g_w.filtr4, false, QColor(50, 120, 180));
        ui::set_fore_colour(g_w.filtr4, QColor(255, 255, 255));
    } else {
        set_button_state(g_w.filtr4, true, QColor(255, 100, 100));
        ui::set_fore_colour(g_w.filtr4, QColor(0, 0, 0));
    }
}

}  // namespace ceny
