/*
 * Builds the window of three coloured columns, each with eight rows of a picture and a text, and
 * keeps it in one static struct. The rows for all columns are gathered first and made in one go;
 * the window is then shown only when there is a second screen. The struct is emptied when the
 * window is destroyed, so form tells whether there is a display.
 */
#include "kasa/screen/pickup_display.h"

#include "common/ui/built_later.h"
#include "kasa/screen/look.h"
#include "kasa/screen/screen_layout.h"
#include "kasa/screen/table_rows.h"
#include "kasa/till.h"

#include <QGuiApplication>
#include <QScreen>

namespace screen {

namespace {

PickUpDisplay& display()
{
    static PickUpDisplay d;
    return d;
}

// One colour for each column; the loop in build_serving_form runs to 3 and indexes this array.
const QColor column_colours[] = {{255, 130, 180}, {180, 255, 255}, {180, 180, 50}};
const Look picture_cell{.back = QColor(255, 255, 255), .fore = QColor(0, 0, 0), .align = Qt::AlignLeft,
                        .placement = ui::placement::centre, .stretch = true};
const Look text_cell{.size = 20, .back = QColor(255, 255, 255), .fore = QColor(0, 0, 0), .align = Qt::AlignLeft,
                     .placement = ui::placement::centre};

}  // namespace

const PickUpDisplay& pickup_display()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return display();
}

// Reads display() and not pickup_display(), so hiding does not set off a build that waits; without
// a form nothing happens.
void hide_pickup_display()
{
    if (QWidget* f = display().form)
        f->hide();
}

const PickUpDisplay& build_serving_form()
{
    const kasa::ScreenState& s = kasa::till().screen;
    const int width = s.pickup_screen_width;
    const int height = s.pickup_screen_height;
    QWidget* f = ui::make_form(QStringLiteral("frm21"), QStringLiteral("wydawka"), QRect(1300, 0, width, height));
    PickUpDisplay& d = display();
    // Drops the lists of an earlier build, to which the new controls would otherwise be added.
    d = {.form = f};
    // Only the window now in the struct may empty it; an older one destroyed after a rebuild
    // leaves it alone.
    QObject::connect(f, &QObject::destroyed, [f] {
        if (display().form == f)
            display() = {};
    });

    // Each column a third of the width (with its fraction), to the nearest pixel.
    const int column_width = layout::column_x(1, 0, width);
    Rows<PickUpDisplay> rows;
    // Pictures and texts start at number 10 * c, so column 2 starts at 20. Their eight rows are 80
    // apart from 70, the last at 630.
    for (int c = 0; c < 3; ++c) {
        const int x = layout::column_x(c, 0, width);
        Look column{.size = 22, .back = column_colours[c], .fore = QColor(0, 0, 0), .multi_line = true,
                    .placement = ui::placement::centre};
        const ui::Control<PickUpDisplay> cells[] = {
            {.name = "obiad", .index = c, .rect = {x, 0, column_width, height}, .look = column,
             .many = &PickUpDisplay::obiad},
            {.name = "wydimg", .index = 10 * c, .rect = {x + 10, 70, 80, 70}, .look = picture_cell, .count = 8,
             .step = {0, 80}, .many = &PickUpDisplay::wydimg},
            {.name = "wydtxt", .index = 10 * c, .rect = {x + 100, 70, 340, 70}, .look = text_cell, .count = 8,
             .step = {0, 80}, .many = &PickUpDisplay::wydtxt},
        };
        add_rows(rows, cells);
    }
    make_rows(f, rows, d);

    // The display belongs on a second screen; with one screen it is built but not
    // put over the till's own screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Index 1 exists only with two screens or more. The move replaces the starting place at x 1300
    // and comes before the show, so the window opens on the right screen.
    if (screens.size() > 1) {
        f->move(screens.at(1)->geometry().topLeft());
        f->show();
    }
    return d;
}

}  // namespace screen
