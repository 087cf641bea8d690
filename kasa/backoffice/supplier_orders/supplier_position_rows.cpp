// The rows of the position list, drawn from the firm's positions, ten a page.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/text/numbers.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"

#include <QLineEdit>

namespace backoffice {

using namespace supplier_window;

void OrderWindow::draw_position_list()
{
    OrderWindow& w = *this;
    SupplierOrderState& s = st();
    if (!w.frm24)
        return;
    // Drawn whole, then the part under the letter keys gives way again.
    give_way(QRect());
    w.tlozamowb->hide();
    const int n = count();
    const int g = page();
    for (int r = 0; r < 10; ++r) {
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
        w.listdodaj->move(w.listdodaj->x(), 50 * (n - (g - 1) * 10) + 2);
        w.listdodaj->show();
        w.frm26->hide();
    } else {
        w.listdodaj->hide();
        int r = s.entry_position_number;
        while (r > 10)
            r -= 10;
        w.frm26->move(0, 50 * (r - 1));
        ui::set_caption(w.pozycjatlo[1], QString::number(s.entry_position_number) + QLatin1Char('.'));
        w.frm26->show();
        w.frm26->raise();
        s.entry_position_number = 0;
    }
    if (w.order_keyboard && w.order_keyboard->isVisible())
        give_way(w.order_keyboard->geometry());
}

}  // namespace backoffice
