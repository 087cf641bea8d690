/*
 * Draws the kitchen's orders on the till and acts on touches to them. show_kitchen_orders is the
 * centre: it calls read_kitchen_table, then paints from the shared order state, either the till
 * window's rows and page markers or the panel's frames. A touch on a row writes the new status
 * first and then runs the same drawing again, so the rows follow the stored table. Served dishes
 * take a separate path, from a file that is deleted to pictures shown for about a second. The
 * KitchenOrderTable methods at the end forward to these functions.
 */
#include "kasa/order/kitchen_table.h"

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "kasa/order/kitchen_panel.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/pictures.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>

using kasa::OrderState;
using kasa::till;
using kasa::Till;
using screen::set_shown;

namespace order {

namespace {

constexpr int table_rows = 8;  // the rows of the table on the till window

// The marker over the product button of menu entry n: pages 0 to 3, or the
// virtual-restaurant page.
QWidget* marker(int n)
{
    // The hundreds of an entry number are its page: 213 lies on page 2, in row 1, column 3. The
    // cell is still looked up by the full number, not by the part within the page.
    if (n >= 0 && n < 400)
        return screen::cell_of(screen::menu_page(n / 100).cells, n).mzamowienie;
    return screen::cell_of(screen::virtual_restaurant_page().cells, n).mzamowienie;
}

void hide_page_markers(const OrderState& o)
{
    for (int p = 0; p <= 3; ++p)
        for (int r = 0; r <= 3; ++r)
            for (int c = 0; c <= 4; ++c)
                set_shown(marker(p * 100 + r * 10 + c), false);
    // Markers of a virtual page are cleared just while tab 4 is in front. A page number below 4
    // would give entry numbers of the fixed pages, which the loop above has already covered.
    const int v = o.virtual_restaurant_page;
    if (o.current_menu_tab == 4 && v >= 4) {
        for (int r = 0; r <= 3; ++r)
            for (int c = 0; c <= 4; ++c)
                set_shown(marker(v * 100 + r * 10 + c), false);
    }
}

void show_row(int i, bool shown)
{
    const screen::TillWindow& w = screen::till_window();
    // value(i) gives a null pointer past the end of a list, where operator[] would break.
    for (QWidget* cell : {w.tabela_zam.value(i), w.tabela_zama.value(i), w.tabela_zamb.value(i)})
        set_shown(cell, shown);
}

void fill_panel_frames(const OrderState& o)
{
    const KitchenOrderFrames& f = kitchen_order_frames();
    for (int i = 0; i < kitchen_slots; ++i) {
        const KitchenOrder row = o.kitchen_rows.value(i);
        const bool filled = row.product > 0 && o.kitchen_order_count > 0;
        if (filled)
            ui::set_caption(f.hnazwa.value(i), QStringLiteral("    ") + row.name);
        // The caption may be set for any slot, but a frame from slot 8 on stays hidden even when
        // filled. An unfilled frame keeps its old caption, which does not show because all five
        // parts are hidden.
        for (QWidget* part : {f.hnazwa.value(i), f.hgotowe.value(i), f.hbrak.value(i), f.hczaszamowienia.value(i),
                              f.htempo.value(i)})
            set_shown(part, filled && i < table_rows);
    }
    set_shown(f.hbrakzam, o.kitchen_order_count == 0);
}

// The table drawn again over the menu page in front (a row's keys lie over it).
void row_changed(int index, KitchenStatus status)
{
    Till& t = till();
    // The row index is turned into a product through the rows read last, so the write must come
    // before the redraw, which reads the table again and may put other products in these rows.
    write_kitchen_order(t, t.order.kitchen_rows.value(index).product, status);
    show_kitchen_orders(KitchenView::on);
    const int tab = t.order.current_menu_tab;
    QWidget* page = tab >= 0 && tab <= 3 ? screen::menu_page(tab).form
                  : tab == 4             ? screen::virtual_restaurant_page().form
                                         : nullptr;
    if (page) {
        page->show();
        page->raise();
    }
}

}  // namespace

void show_kitchen_orders(KitchenView view)
{
    Till& t = till();
    OrderState& o = t.order;
    const screen::TillWindow& w = screen::till_window();
    // The panel view ends here and leaves the till window's rows, keys and markers as they are.
    if (view == KitchenView::panel) {
        read_kitchen_table(t);
        fill_panel_frames(o);
        return;
    }

    // Markers go first in both remaining views: off needs them gone, and on sets again just those
    // that still have an order. Without this, a marker would outlive its order.
    hide_page_markers(o);
    if (view == KitchenView::off) {
        set_shown(w.zam_lista, false);
        for (QWidget* key : w.zam_key)
            set_shown(key, false);
        for (int i = 0; i < table_rows; ++i)
            show_row(i, false);
        return;
    }

    set_shown(w.zam_lista, true);
    for (int k = 0; k < w.zam_key.size(); ++k) {
        set_shown(w.zam_key[k], true);
        screen::set_frame_code(w.zam_key[k], k == o.kitchen_tab ? screen::frame_selected_tab : screen::frame_kitchen_key);
    }
    // Returning here also leaves the page markers hidden, since they are set at the very end.
    if (o.kitchen_tab != 0) {
        // "Wydania" and "Komunikaty" list nothing yet.
        for (int i = 0; i < table_rows; ++i)
            show_row(i, false);
        return;
    }

    read_kitchen_table(t);
    for (int i = 0; i < table_rows; ++i) {
        const KitchenOrder row = o.kitchen_rows.value(i);
        if (row.product == 0) {
            show_row(i, false);
            continue;
        }
        ui::set_caption(w.tabela_zam.value(i), QLatin1Char(' ') + row.name);
        set_shown(w.tabela_zam.value(i), true);
        set_shown(w.tabela_zama.value(i), true);
        // The third cell stands for priority, so it follows the row's flag, while the first two
        // show for every filled row.
        set_shown(w.tabela_zamb.value(i), row.priority == 1);
    }
    if (o.kitchen_order_count <= 0)
        return;
    const int v = o.virtual_restaurant_page;
    for (const KitchenOrder& row : o.kitchen_rows) {
        const int n = row.entry;
        // Entries below 400 belong to the fixed pages and always count; others count when they lie
        // on the current virtual page. With v = 5 the range is 500 to 599, so 512 is marked and
        // 612 is skipped.
        if (row.product <= 0 || !(n < 400 || (v * 100 <= n && n < (v + 1) * 100)))
            continue;
        if (QWidget* mark = marker(n)) {
            ui::set_caption(mark, QString::fromUtf8("Zamówione"));
            mark->show();
        }
    }
}

void take_served_orders()
{
    const Till& t = till();
    const QString path = io::resolve_path(t.startup.kitchen_served_path);
    if (t.startup.kitchen_served_path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QVector<qint32> served = served_orders(t);
    // Taken before the wait: the clock's tick in it finds no file to blink for.
    QFile::remove(path);
    const QList<ui::ClickLabel*>& pictures = screen::till_window().kuchimg;
    QList<QWidget*> shown;
    // The shorter list sets the limit, so dishes beyond the number of picture controls are not
    // shown.
    for (int j = 0; j < served.size() && j < pictures.size(); ++j) {
        const QPixmap photo = screen::dish_picture(served[j]);
        if (photo.isNull())
            ui::set_caption(pictures[j], t.catalogue.product(served[j]).name);
        else
            screen::set_picture(pictures[j], photo);
        pictures[j]->show();
        pictures[j]->raise();
        // repaint draws at once, where update would leave the drawing to a later turn of the event
        // loop.
        pictures[j]->repaint();
        shown << pictures[j];
    }
    io::wait_ms(1099);
    for (QWidget* picture : shown)
        picture->hide();
}

void KitchenTableKeys::tabela_zam_Click(int index) { row_changed(index, KitchenStatus::priority); }
void KitchenTableKeys::tabela_zamb_Click(int index) { row_changed(index, KitchenStatus::priority); }
void KitchenTableKeys::tabela_zama_Click(int index) { row_changed(index, KitchenStatus::cancelled); }

void KitchenTableKeys::zam_key_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // Stored before the drawing, which reads kitchen_tab to choose the highlighted key and whether
    // to list rows.
    till().order.kitchen_tab = index;
    if (index == 0)
        refresh_order_screen();
    show_kitchen_orders(KitchenView::on);
}

void TillTimers::testtel_Timer()
{
    const bool shown = phone_icon_tick(till().order.phone_blink_phase);
    const screen::TillWindow& w = screen::till_window();
    // The telephone mode's own key wears the served dishes' picture and lies over
    // the blinking icon: it is put away while served dishes wait (a touch then takes
    // them, it does not end the mode), so that the icon blinks over the plain
    // telephone key in the mode as out of it.
    set_shown(w.telend, false);
    set_shown(w.logtelefona, shown);
}

int KitchenOrderTable::order_count()
{
    return till().order.kitchen_order_count;
}

void KitchenOrderTable::add(int product, KitchenStatus status)
{
    // Nothing is drawn here; the caller has to ask for redraw to see the row.
    write_kitchen_order(till(), product, status);
}

void KitchenOrderTable::redraw(screen::Shown state)
{
    show_kitchen_orders(state == screen::Shown::on ? KitchenView::on : KitchenView::off);
}

void KitchenOrderTable::fill_panel()
{
    show_kitchen_orders(KitchenView::panel);
}

void KitchenOrderTable::take_served_orders()
{
    // The order:: prefix is needed: without it the name would mean this method, which would call
    // itself without end.
    order::take_served_orders();
}

}  // namespace order
