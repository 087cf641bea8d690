// The rows of the position list: drawn from the firm's positions, ten a page,
// and laid out above the letter keys while they are up, so that the keys never
// lie over a row's keys or the page keys. The keys keep their place at the foot
// of the screen; the page keys come up just over them and the rows that fit
// above those are shown: the page in parts of that many rows (the last ending at
// the page's foot), the part that holds the row typed into (a row's step box,
// else the entry line). Closing the keys gives the whole page back.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/text/numbers.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"

#include <QLineEdit>
#include <utility>

namespace backoffice {

using namespace supplier_window;

namespace {

// Room left between the rows, the page keys and the letter keys.
constexpr int rows_gap = 6;

bool page_key(const OrderWindow& w, const QWidget* c)
{
    return c == w.liststrona || c == w.listnrstrony || c == w.listwstecz || c == w.listnastepna;
}

}  // namespace

void OrderWindow::draw_position_list()
{
    OrderWindow& w = *this;
    SupplierOrderState& s = st();
    if (!w.frm24)
        return;
    // Drawn as a whole page; the keys are placed once it is drawn, and the rows
    // fit above them.
    const bool placing = std::exchange(w.placing_keys, true);
    show_whole_page();
    w.tlozamowb->hide();
    const int n = count();
    const int g = page();
    for (int r = 0; r < rows_a_page; ++r) {
        for (QWidget* c : {static_cast<QWidget*>(w.lista[r]), static_cast<QWidget*>(w.listile[r]),
                           static_cast<QWidget*>(w.listkas[r]), static_cast<QWidget*>(w.listminus[r]),
                           static_cast<QWidget*>(w.listplus[r]), static_cast<QWidget*>(w.listplus[r + 10]),
                           static_cast<QWidget*>(w.listmulti[r])})
            c->hide();
        ui::set_caption(w.lista[r], QString());
        const int p = r + 1 + (g - 1) * 10;
        if (p > n)
            continue;
        const SupplierPosition& x = position(p);
        ui::set_caption(w.lista[r], QString::number(p) + QStringLiteral(". ") + x.name.left(32));
        w.lista[r]->show();
        if (x.quantity > 0) {
            ui::set_caption(w.listile[r], text::number_text(x.quantity).trimmed() + QLatin1Char(' ') + x.unit);
            w.listile[r]->show();
        }
        w.listkas[r]->show();
        w.listminus[r]->show();
        w.listplus[r]->show();
    }
    ui::set_caption(w.listnrstrony, QString::number(g));
    w.listwstecz->show();
    w.listnastepna->show();
    if (s.entry_position_number == 0) {
        w.listdodaj->move(w.listdodaj->x(), row_pitch * (n - (g - 1) * 10) + 2);
        w.listdodaj->show();
        w.frm26->hide();
    } else {
        w.listdodaj->hide();
        int r = s.entry_position_number;
        while (r > 10)
            r -= 10;
        w.frm26->move(0, row_pitch * (r - 1));
        ui::set_caption(w.pozycjatlo[1], QString::number(s.entry_position_number) + QLatin1Char('.'));
        w.frm26->show();
        w.frm26->raise();
        s.entry_position_number = 0;
    }
    w.placing_keys = placing;
    place_letter_keys();
}

void OrderWindow::show_whole_page()
{
    if (!frm24)
        return;
    for (QWidget* c : frm24->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (page_key(*this, c))
            c->move(c->x(), page_keys_top);
        else if (rows_scroll != 0)
            c->move(c->x(), c->y() + rows_scroll);
    }
    rows_scroll = 0;
    for (const QPointer<QWidget>& c : std::as_const(scrolled_off)) {
        if (c)
            c->show();
    }
    scrolled_off.clear();
}

void OrderWindow::fit_rows_above_keys(const QRect& keys)
{
    show_whole_page();
    if (keys.isNull() || !frm24 || frm24->isHidden())
        return;
    // The page keys just over the letter keys, where these reach into the list.
    const int keys_top = frm24->mapFromGlobal(keys.topLeft()).y();
    if (keys_top >= page_keys_top + page_keys_height + rows_gap)
        return;
    const int page_keys_at = keys_top - rows_gap - page_keys_height;
    // The rows that fit above the page keys, an entry line on the lowest of them.
    const int rows = qBound(1, (page_keys_at - rows_gap - entry_line_height) / row_pitch + 1, rows_a_page);
    // The row typed into: a row's step box, else the entry line.
    int typed_row = -1;
    if (const QLineEdit* step = open_step_box())
        typed_row = step->y() / row_pitch;
    else if (frm26 && !frm26->isHidden())
        typed_row = frm26->y() / row_pitch;
    // The page is shown in parts of that many rows, the last part ending at the
    // page's foot: the rows stay put while the next ones of a part are typed,
    // and every part is of the page its caption names.
    const int first = typed_row < 0 ? 0 : qMin(typed_row / rows * rows, rows_a_page - rows);
    rows_scroll = first * row_pitch;
    for (QWidget* c : frm24->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (page_key(*this, c)) {
            c->move(c->x(), page_keys_at);
            continue;
        }
        // Each control of the list lies on its row's place: a row's label and keys,
        // its step box, the entry line, " + " below the last row.
        const int row = c->y() / row_pitch;
        c->move(c->x(), c->y() - rows_scroll);
        if (!c->isHidden() && (row < first || row >= first + rows)) {
            scrolled_off << c;
            c->hide();
        }
    }
}

}  // namespace backoffice
