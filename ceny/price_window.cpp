/*
 * Builds the price list's controls and passes their events to the view. build fills the control
 * members from the tables, adds the list panel, and then brings the new controls in line with the
 * state held by ceny() and the list. Clicks and presses named in the tables go straight to
 * PriceView methods; wheel, key, focus and bare panel events come through PriceEvents filters,
 * each told by a number which widget it serves. Controls made later lie over earlier ones, so the
 * order of creation also settles what is covered.
 */
#include "ceny/price_window.h"
#include "ceny/main_window.h"
#include "ceny/price_groups.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"
#include "common/ui/control_table.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace ceny {

namespace {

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
    // Headers start hidden, since two sets of them, 0 to 5 and 10 to 15, stand on the same six
    // places and must not show together.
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
    // For column 2 the sum is 155 + 192 + 39 = 386. column_width has its own copy of these widths;
    // the two must stay equal, or headers would overlap or drift apart.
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
// Leaves out the first 2 pixels of the column: column 2 starts at 386 and is 45 wide, so its
// header gets x 388 and width 43.
constexpr QRect header(int column)
{
    return QRect(column_x(column) + 2, 75, column_width(column) - 2, 30);
}

// The left edge shared by the row editor, the view and filter buttons and the printing panel
// efrm2, so that they move together.
constexpr int editor_x = 630;

// The controls that stand directly on efrm1. An entry with count and step is a column of equal
// controls: the ten upper eedit values start at y 128 and, at steps of 25, reach y 353, and their
// labels use the same numbers so that each pair lines up. A change to one must be made to the
// other. promc and promd share one place and both start hidden. The 1.00 of filtr3 and kroklabel
// holds only until build writes the real step.
const ui::Control<PriceView> price_controls[] = {
    {.name = "emeni", .index = 1, .rect = {10, 592, 110, 50}, .caption = "Zestawy",
     .look = tab_look(QColor(240, 240, 80), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 2, .rect = {10, 100, 110, 50}, .caption = "Mięso",
     .look = tab_look(QColor(220, 220, 120), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 3, .rect = {10, 155, 110, 50}, .caption = "Garmażer.",
     .look = tab_look(QColor(220, 120, 220), true), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 4, .rect = {10, 210, 110, 50}, .caption = "Dodatki",
     .look = tab_look(QColor(180, 180, 255), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 5, .rect = {10, 265, 110, 50}, .caption = "Surówki",
     .look = tab_look(QColor(255, 180, 180), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 6, .rect = {10, 320, 110, 50}, .caption = "Zupy",
     .look = tab_look(QColor(180, 250, 250), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 7, .rect = {10, 375, 110, 50}, .caption = "Napoje",
     .look = tab_look(QColor(180, 180, 250), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
    {.name = "emeni", .index = 8, .rect = {10, 430, 110, 50}, .caption = "Pozostałe",
     .look = tab_look(QColor(200, 240, 255), false), .many = &PriceWindow::emeni,
     .click = &PriceView::open_page},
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
     .step = {0, 25}, .many = &PriceWindow::eedit_list, .press = &PriceView::eedit_MouseDown},
    {.name = "eedit", .index = 50, .rect = {editor_x, 390, 300, 255}, .look = key(QColor(160, 160, 160)),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 51, .rect = {editor_x + 5, 393, 290, 20}, .look = editor_label(10),
     .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 52, .rect = {editor_x + 4, 418, 90, 22}, .look = editor_label(), .count = 9,
     .step = {0, 25}, .many = &PriceWindow::eedit_list},
    {.name = "eedit", .index = 70, .rect = {editor_x + 99, 418, 190, 22}, .look = editor_value(), .count = 9,
     .step = {0, 25}, .many = &PriceWindow::eedit_list, .press = &PriceView::eedit_MouseDown},
    {.name = "promc", .rect = {editor_x + 300 - 57, 82 + 22, 45, 20}, .caption = "Promo",
     .look = key(QColor(180, 180, 180), QColor(255, 255, 255), false), .one = &PriceWindow::promc, .click = &PriceView::promc_Click},
    {.name = "promd", .rect = {editor_x + 300 - 57, 82 + 22, 45, 20}, .caption = "O-O",
     .look = key(QColor(180, 180, 180), QColor(255, 255, 255), false), .one = &PriceWindow::promd, .click = &PriceView::promd_Click},
    {.name = "etb", .rect = {0, 0, 100, 22}, .look = {.size = 9, .back = QColor(220, 220, 240), .visible = false},
     .one = &PriceWindow::etb, .press = &PriceView::etb_MouseDown},
    {.name = "end_druk", .rect = {editor_x, 82, 75, 20}, .caption = "Edytowanie", .look = key(QColor(140, 190, 140)),
     .one = &PriceWindow::end_druk, .click = &PriceView::end_druk_Click},
    {.name = "end_druk2", .rect = {editor_x + 77, 82, 75, 20}, .caption = "Drukowanie",
     .look = key(QColor(180, 180, 100)), .one = &PriceWindow::end_druk2, .click = &PriceView::end_druk2_Click},
    {.name = "filtr1", .rect = {editor_x, 655, 55, 20}, .caption = "Subceny", .look = key(QColor(160, 200, 220)),
     .one = &PriceWindow::filtr1, .click = &PriceView::filtr1_Click},
    {.name = "filtr2", .rect = {editor_x + 57, 655, 55, 20}, .caption = "Grupa", .look = key(QColor(160, 225, 200)),
     .one = &PriceWindow::filtr2, .press = &PriceView::filtr2_MouseDown},
    {.name = "filtr3", .rect = {editor_x + 114, 655, 55, 20}, .caption = "1.00", .look = key(QColor(160, 200, 220)),
     .one = &PriceWindow::filtr3, .press = &PriceView::filtr3_Click},
    {.name = "filtr4", .rect = {editor_x + 171, 655, 140, 20}, .caption = "Filtr",
     .look = key(QColor(50, 120, 180), QColor(255, 255, 255)), .one = &PriceWindow::filtr4, .press = &PriceView::filtr4_Click},
    {.name = "kroklabel", .rect = {700, 300, 120, 60}, .caption = "1.00",
     .look = {.size = 18, .back = QColor(100, 190, 190), .fore = QColor(255, 255, 255), .visible = false,
              .placement = ui::placement::centre},
     .one = &PriceWindow::kroklabel},
    {.name = "kroklabel_c", .rect = {808, 300, 12, 12}, .caption = "X",
     .look = key(QColor(255, 0, 0), QColor(255, 255, 255), false), .one = &PriceWindow::kroklabel_c, .click = &PriceView::kroklabel_c_Click},
};

// The arrows of upa: up in the upper half, down in the lower.
const ui::Control<PriceView> upa_controls[] = {
    {.name = "upa_key", .index = 1, .rect = {0, 0, 20, 100}, .caption = "▲", .look = key(QColor(220, 220, 220)),
     .many = &PriceWindow::upa_keys, .click = &PriceView::upa_UpClick},
    {.name = "upa_key", .index = 2, .rect = {0, 100, 20, 100}, .caption = "▼", .look = key(QColor(220, 220, 220)),
     .many = &PriceWindow::upa_keys, .click = &PriceView::upa_DownClick},
};

// An event filter that forwards the events of one widget to the view. The list panel makes each
// filter a child of the widget it watches, so Qt deletes the two together; the view is not owned
// and must outlive the controls.
class PriceEvents : public QObject {
public:
    PriceEvents(QObject* parent, PriceView* view, int page) : QObject(parent), view_(view), page_(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PriceView* view_;
    // Numbers from 1 up mean a ww area, and -3 stands for eta.
    int page_;  // a wheel area's page; 0 efrm3, -1 efrm1, -2 etc
};

// One bit for each key, so combinations add up: Shift with Alt gives 1 + 4 = 5.
int shift_state(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Returning true keeps the event from the widget. Events that leave the switch by break go on to
// their normal handling after the view has seen them.
bool PriceEvents::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        // The position is relative to the watched widget. It is passed on like that for a ww area
        // and efrm3, and mapped to the whole window for efrm1.
        const QPoint at = we->position().toPoint();
        const int shift = shift_state(we->modifiers());
        // Qt counts in eighths of a degree, so one notch of a common wheel gives 120 or -120.
        const int delta = we->angleDelta().y();
        if (page_ > 0)
            view_->ww_MouseWheel(page_, shift, delta, at);
        else if (page_ == 0)
            view_->efrm3_MouseWheel(shift, delta, at);
        else if (page_ == -1)
            view_->efrm1_MouseWheel(shift, delta, static_cast<QWidget*>(watched)->mapTo(view_->efrm3->window(), at));
        // The wheel event ends here; otherwise one turn over a ww area could go on to efrm3 and
        // efrm1, whose own filters would handle it again.
        return true;
    }
    case QEvent::MouseButtonPress: {
        // Only a press on the panel itself: a cell's press passes by on its way up.
        auto* panel = static_cast<QWidget*>(watched);
        if (panel->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            break;
        if (page_ > 0)
            view_->ww_Click();
        else if (page_ == -1)
            view_->efrm1_Click();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return and the keypad's Enter are both reported as 13; other keys keep their Qt code.
        const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
        if (page_ == -2) {
            view_->etc_KeyPress(code);
            // Only Enter is held back. Other keys go on to the field, so the handler runs before
            // the typed character is in the text.
            return code == 13;
        }
        if (page_ == -3) {
            view_->eta_KeyPress(code);
            return code == 13;
        }
        if (page_ > 0)
            view_->ww_KeyPress(code);
        break;
    }
    case QEvent::FocusOut:
        if (page_ == -2)
            view_->etc_LostFocus();
        // Leaving eta counts only while the field is still visible and awaiting_group_name is not
        // 1; a field that has already been hidden reports nothing.
        if (page_ == -3 && view_->list().awaiting_group_name != 1 && view_->eta->isVisible())
            view_->services().typed_value.get().eta_LostFocus();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace

// Registers the view as the grouping service and keeps the main window; the controls do not exist
// until build has run, so methods that touch them must wait for it.
PriceView::PriceView(const MainWindow& main) : main_(main)
{
    services_.grouping.set(this);
}

QWidget* PriceView::main_form() const
{
    return main_.efrm1;
}

ui::ClickLabel* PriceView::promotion_button() const
{
    return main_.data(8);
}

// Makes the controls on efrm1 and opens the current page. It can run again for a new window,
// because the members left from an earlier one are cleared first. The order matters: the controls
// come before the captions and visibility set on them, and the price table before the page that
// shows it.
const PriceWindow& PriceView::build(QWidget* efrm1)
{
    Ceny& c = ceny();
    // Resets the PriceWindow part of this object alone, so pointers and lists of an earlier window
    // do not mix with the new controls while the view's services stay.
    static_cast<PriceWindow&>(*this) = PriceWindow{};
    ui::make_controls(efrm1, price_controls, *this);
    // eedit_list is a plain list of the controls, while eedit finds one by its control index; the
    // indexes have gaps, so a position in the list would not do.
    for (ui::ClickLabel* e : eedit_list)
        eedit[ui::index_of(e)] = e;
    make_list_panel(efrm1);
    // The step kept in the state replaces the caption given in the control table, on the button
    // and on the large label alike.
    ui::set_caption(filtr3, money_text(c.price_step));
    ui::set_caption(kroklabel, money_text(c.price_step));
    // A window built in the printing view hides the view and filter buttons.
    for (QWidget* b : {end_druk, end_druk2, filtr1, filtr2, filtr3, filtr4})
        b->setVisible(c.view_mode == 0);
    table_ = {};
    step_value_ = -1;
    filtr4_disp(2);
    build_price_table();
    // A page number out of range is brought to the nearest valid one, so 0 opens page 1.
    show_page(std::clamp(list_.current_page, 1, page_count));
    // Last, so that the view mode meets a complete window with its page already open.
    set_view_mode(c.view_mode);
    return *this;
}

// Makes the scrolled list, the two entry fields, the arrows and the printing panel. The fields and
// panels on efrm1 are made after efrm3 so that they lie above the list when shown.
void PriceView::make_list_panel(QWidget* efrm1)
{
    efrm3 = ui::make_control<QWidget>(efrm1, QStringLiteral("efrm3"), -1, QRect(140, 100, 480, 545));
    efrm3->setAutoFillBackground(true);
    ui::set_back_colour(efrm3, QColor(170, 170, 170));
    for (int page = 1; page <= page_count; ++page) {
        // The areas lie on top of each other and start hidden, one for each page. An area is 5400
        // pixels high behind a panel of 545, so about a tenth of it can be seen at a time.
        QWidget* area = ui::make_control<QWidget>(efrm3, QStringLiteral("ww"), page, QRect(0, 0, 465, 5400));
        area->setAutoFillBackground(true);
        ui::set_back_colour(area, QColor(170, 170, 170));
        // A plain QWidget takes no focus by itself, and without focus the key presses for
        // ww_KeyPress would not reach the area's filter.
        area->setFocusPolicy(Qt::ClickFocus);
        area->installEventFilter(new PriceEvents(area, this, page));
        area->hide();
        ww << area;
    }
    // Made after the areas so that it lies over their right edge: they reach x 465 and the bar
    // starts at 460.
    przewin = ui::make_control<QScrollBar>(efrm3, QStringLiteral("przewin"), -1, QRect(460, 0, 15, 542));
    przewin->setOrientation(Qt::Vertical);
    // With przewin as the context the connection ends when the bar is deleted. The lambda holds
    // this, so the view must live at least as long as the bar.
    QObject::connect(przewin, &QScrollBar::valueChanged, przewin, [this](int v) { przewin_Change(v); });
    efrm3->installEventFilter(new PriceEvents(efrm3, this, 0));
    efrm1->installEventFilter(new PriceEvents(efrm1, this, -1));
    // A single small field made at the corner and hidden; its filter, number -2, gives the view
    // its keys and the loss of focus.
    etc = ui::make_control<QLineEdit>(efrm1, QStringLiteral("etc"), -1, QRect(0, 0, 50, 18));
    etc->setFont(QFont(QString(), 9));
    etc->hide();
    etc->installEventFilter(new PriceEvents(etc, this, -2));
    eta = ui::make_control<QLineEdit>(efrm1, QStringLiteral("eta"), -1, QRect(0, 0, 190, 22));
    eta->hide();
    eta->installEventFilter(new PriceEvents(eta, this, -3));
    upa = ui::make_control<QWidget>(efrm1, QStringLiteral("upa"), -1, QRect(586, 250, 20, 200));
    // The arrows are placed in upa's own coordinates: two keys of 100 pixels fill its height of
    // 200, so a change of height needs both rectangles changed.
    ui::make_controls(upa, upa_controls, *this);
    upa->hide();
    // Stands over the place of the row editor, below the two view buttons that end at y 102. Its
    // width of 300 is the one that preview_scale in the tag view is worked out from, so the two
    // must change together.
    efrm2 = ui::make_control<QWidget>(efrm1, QStringLiteral("efrm2"), -1, QRect(editor_x, 104, 300, 540));
    efrm2->setAutoFillBackground(true);
    ui::set_back_colour(efrm2, QColor(235, 235, 235));
    efrm2->hide();
}

// The index tells the service which editor line was pressed; the position inside the line is
// dropped. The service is fetched at each press, so it need not be set when the controls are made.
void PriceView::eedit_MouseDown(int index, int button, int shift, int, int)
{
    services_.editor_fields.get().eedit_MouseDown(index, button, shift);
}

// etb is a single control, so its index is dropped along with the position.
void PriceView::etb_MouseDown(int, int button, int shift, int, int)
{
    services_.editor_fields.get().etb_MouseDown(button, shift);
}

}  // namespace ceny
