/*
 * Shows a small frameless window with columns of row numbers that behave as one table. build()
 * makes the header labels and one list per column inside a scroll area. An event filter on each
 * list takes mouse presses and moves away from the list and hands them to the picker in twips, and
 * the picker marks the same row in all columns. The choice goes no further than that mark.
 */
#include "kasa/backoffice/products/table_picker.h"

#include "common/ui/control_table.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace backoffice {

using W = TablePicker;

namespace {

constexpr int row_height = 16;  // 240 twips

const ui::Control<W> labels[] = {
    {.name = "tlko", .rect = {0, 0, 300, 20}, .look = {.back = Qt::white}, .one = &W::tlko},
    {.name = "tlku", .rect = {0, 200, 300, 20}, .look = {.back = Qt::white}, .one = &W::tlku},
    {.name = "zamkt", .rect = {280, 0, 20, 20}, .caption = "  X", .look = {.back = Qt::red, .fore = Qt::white},
     .one = &W::zamkt, .click = &W::zamkt_Click},
};

// The mouse over a column list as the events of the column arrays.
class ColumnWatch final : public QObject {
public:
    // Remembers the column so that the picker receives it as the index of the event.
    ColumnWatch(TablePicker& picker, int column, QObject* parent) : QObject(parent), picker_(picker), column_(column)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseMove)
            return false;
        auto* m = static_cast<QMouseEvent*>(e);
        // Reads the buttons held down, since a move event names no button of its own in Qt. The
        // left button wins when both are held.
        const int button = (m->buttons() & Qt::LeftButton) ? 1 : (m->buttons() & Qt::RightButton) ? 2 : 0;
        const int shift = ui::shift_state(m->modifiers());
        const int x = int(m->position().x()) * ui::twips_per_pixel, y = int(m->position().y()) * ui::twips_per_pixel;
        if (e->type() == QEvent::MouseButtonPress)
            picker_.listkb_MouseDown(column_, button, shift, x, y);
        else
            picker_.listkb_MouseMove(column_, button, shift, x, y);
        // Reporting the event as handled keeps the list from selecting by itself, so the columns
        // cannot drift apart.
        return true;
    }

private:
    TablePicker& picker_;
    int column_;
};

void fill_columns(const W& w)
{
    for (QListWidget* list : w.listkb) {
        list->clear();
        for (int r = 1; r <= 10; ++r)
            list->addItem(QLatin1Char(' ') + QString::number(r));
    }
}

}  // namespace

// Gives the width in pixels; a column outside 0 to 14 gets 0. The two columns in use take 200 and
// 60, so the second begins at x 200.
int table_column_width(int column)
{
    if (column == 0)
        return 200;
    if (column == 1)
        return 60;
    return column >= 2 && column <= 14 ? 30 : 0;
}

void TablePicker::build(const QString& text)
{
    // A text refills the lists only if the window was built before; otherwise even a call with a
    // text builds it.
    if (!text.isEmpty() && form) {
        fill_columns(*this);
        return;
    }
    W& w = *this;
    w = W{};
    w.form = ui::make_form(QStringLiteral("frmt"), QString(), QRect(520, 100, 300, 220));
    w.form->setWindowFlag(Qt::FramelessWindowHint);
    ui::make_controls(w.form, labels, w);
    w.frmtbl = ui::make_control<QScrollArea>(w.form, QStringLiteral("frmtbl"), -1, QRect(0, 20, 300, 180));
    auto* inner = new QWidget;
    int x = 0;
    // The bound is the highest index and belongs to the loop, so a value of 1 gives two columns.
    for (int c = 0; c <= table_column_count; ++c) {
        const int width = table_column_width(c);
        w.listkg << ui::make_label(w.form, QStringLiteral("listkg"), c, QRect(x, 0, width, 10), QStringLiteral("dd"));
        w.listkd << ui::make_label(w.form, QStringLiteral("listkd"), c, QRect(x, 10, width, 10), QStringLiteral("cc"));
        w.listkg.last()->setAlignment(Qt::AlignCenter);
        w.listkd.last()->setAlignment(Qt::AlignCenter);
        auto* list = ui::make_control<QListWidget>(inner, QStringLiteral("listkb"), c, QRect(x, 0, width, 10 * row_height + 4));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ui::set_colours(list, QColor(100, 220, 150), Qt::black);
        // Qt delivers the mouse events of a list to its viewport, so the filter has to sit there
        // and not on the list.
        list->viewport()->installEventFilter(new ColumnWatch(w, c, list));
        w.listkb << list;
        x += width;
    }
    inner->resize(x, 10 * row_height + 4);
    // The scroll area takes ownership of inner, which was made without a parent; its size is set
    // beforehand because the area shows it at the size it has.
    w.frmtbl->setWidget(inner);
    // The header labels were made after the close key and would otherwise lie above it.
    w.zamkt->raise();
    fill_columns(w);
    w.form->show();
    w.form->raise();
}

void TablePicker::listkb_MouseDown(int, int, int, int, int y)
{
    // Rounds to the nearest multiple of a row's 240 twips: y 480 gives row 2, y 340 gives row 1. A
    // drag that leaves the range of rows keeps the last selection.
    const int row = int(std::lround(double(y) / 240.0));
    for (QListWidget* list : listkb) {
        if (row >= 0 && row < list->count())
            list->setCurrentRow(row);
    }
}

void TablePicker::listkb_MouseMove(int index, int button, int shift, int x, int y)
{
    if (button == 1)
        listkb_MouseDown(index, button, shift, x, y);
}

void TablePicker::zamkt_Click(int)
{
    if (form)
        form->close();
}

}  // namespace backoffice
