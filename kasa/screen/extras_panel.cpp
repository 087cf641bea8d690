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

// The code that hides the panel in place of a product.
constexpr int hide_code = -1;
// The element numbers of the buttons: one block for every extra a product can have.
constexpr int first_extra_cell = 350;
constexpr int last_extra_cell = 399;

// The panel is drawn on its owner and goes with it.
void forget_with(QWidget* owner)
{
    static QPointer<QWidget> watched;
    if (watched == owner)
        return;
    watched = owner;
    QObject::connect(owner, &QObject::destroyed, [] { panel() = {}; });
}

int nearest(double v)
{
    return int(std::lround(v));
}

const Look frame_look{.back = QColor(220, 220, 220), .frame = frame_key};

}  // namespace

void hide_extras_panel()
{
    const kasa::ScreenState& s = till().screen;
    const ExtrasPanel& panel = screen::panel();
    if (s.extras_frame_made)
        set_shown(panel.tloi, false);
    for (int i = first_extra_cell; i <= last_extra_cell; ++i) {
        if (s.extras_cells_made.contains(i))
            hide_cell(cell_of(panel.cells, i));
    }
}

void show_extras_panel(int p, QWidget* owner)
{
    kasa::ScreenState& s = till().screen;
    ExtrasPanel& panel = screen::panel();
    if (p == hide_code) {
        hide_extras_panel();
        return;
    }
    if (!owner)
        return;
    forget_with(owner);

    // The product's list: its kind (in the entry before the first button), then its extras.
    order::Catalogue& catalogue = till().catalogue;
    int copied = 0;
    for (int j = 0; j <= 19 && list_value(p, j) != 0; ++j) {
        catalogue.entry_at(first_extra_cell - 1 + j).set_product(0, list_value(p, j));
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
    ui::make_controls(owner, frame, panel);
    panel.tloi->raise();
    s.extras_frame_made = true;

    for (int k = 0; k < n; ++k) {
        const int r = k / 5, c = k % 5;
        const int i = first_extra_cell + k;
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
        GridCell& cell = cell_slot(panel.cells, i);
        make_cell(owner, cell, i, at, " Pizza ", 12 * scale);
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
    }
}

}  // namespace screen
