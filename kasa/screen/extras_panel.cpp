#include "kasa/screen/extras_panel.h"

#include "kasa/screen/menu_cells.h"
#include "kasa/screen/pictures.h"
#include "kasa/till.h"

#include <QPointer>
#include <cmath>

using kasa::till;

namespace screen {

namespace {

ExtrasPanel& panel()
{
    static ExtrasPanel p;
    return p;
}

// The panel is drawn on frm1 and goes with it.
void forget_with(QWidget* frm1)
{
    static QPointer<QWidget> watched;
    if (watched == frm1)
        return;
    watched = frm1;
    QObject::connect(frm1, &QObject::destroyed, [] { panel() = {}; });
}

int nearest(double v)
{
    return int(std::lround(v));
}

const Look frame_look{.back = QColor(220, 220, 220), .frame = frame_key};

}  // namespace

const ExtrasPanel& extras_panel()
{
    return panel();
}

QList<GridCell> show_extras_panel(int p)
{
    kasa::ScreenState& s = till().screen;
    ExtrasPanel& panel = screen::panel();
    if (p == -1) {
        if (s.extras_frame_made)
            set_shown(panel.tloi, false);
        for (int i = 350; i <= 399; ++i) {
            if (s.extras_cells_made.contains(i))
                hide_cell(cell_of(panel.cells, i));
        }
        return {};
    }
    QWidget* frm1 = ui::main_form();
    if (!frm1)
        return {};
    forget_with(frm1);

    // The product's list: its kind, then its extras.
    order::Catalogue& catalogue = till().catalogue;
    int copied = 0;
    for (int j = 0; j <= 19 && list_value(p, j) != 0; ++j) {
        catalogue.entry_at(349 + j).set_product(0, list_value(p, j));
        ++copied;
    }
    const int n = qMax(0, copied - 1);

    const double scale = 0.9;
    const int w = screen_w(), h = screen_h();
    const int d = n <= 5 ? 595 : n <= 10 ? 435 : n <= 15 ? 275 : 115;
    const int pw = nearest((w - 310) * scale);
    const int ph = nearest((h - d) * scale);
    const int px = nearest(w / 2.0 - pw / 2.0);
    const int py = nearest(h / 2.0 - ph / 2.0);
    const ui::Control<ExtrasPanel> frame[] = {
        {.name = "tloi", .rect = {px, py, pw, ph}, .look = frame_look, .one = &ExtrasPanel::tloi},
    };
    ui::make_controls(frm1, frame, panel);
    panel.tloi->raise();
    s.extras_frame_made = true;

    QList<GridCell> made;
    for (int k = 0; k < n; ++k) {
        const int r = k / 5, c = k % 5;
        const int i = 350 + k;
        s.extras_cells_made.insert(i);
        // The set mark keeps its place on the page, not moved with the panel.
        const CellPlaces at{{
            {nearest(px + 13.5 + 121.5 * c), nearest(py + scale * (155 * r + 20)), 108, 90},
            {40 + 135 * c, 165 + 155 * r, 60, 15},
            {px + 20 + 135 * c, py + 85 + 155 * r + 42, 100, 16},
            {nearest(px + scale * (135 * c + 10)), nearest(py + 20 + scale * (155 * r + 105)), 108, 40},
            {px + 10 + 135 * c, py + 20 + 155 * r, 120, 100},
            {px + 10 + 135 * c, py + 145 + 155 * r, 95, 20},
        }};
        const GridCell cell = make_cell(frm1, i, at, " Pizza ", 12 * scale);
        for (QWidget* control : {cell.mimg, cell.mzest, cell.mmenu, cell.mtxt, cell.mbrak, cell.mzamowienie})
            control->raise();
        const int q = list_value(p, k + 1);
        const MenuCell extra = extras_cell(q);
        ui::set_caption(cell.mtxt, extra.text);
        if (extra.show_tag) {
            ui::set_caption(cell.mmenu, extra.tag);
            cell.mmenu->show();
        }
        set_picture(cell.mimg, product_picture(q));
        keep_cell(panel.cells, cell);
        made.append(cell);
    }
    return made;
}

}  // namespace screen
