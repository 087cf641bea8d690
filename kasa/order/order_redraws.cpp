// The order screen's redraws: they show the order, as the order logic leaves it,
// on the controls of the till window, the menu pages, the virtual-restaurant page
// and the pick-up display, reached through the windows' structs (a window not
// built is skipped).
#include "kasa/order/order_handlers.h"

#include <cmath>

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/question_window.h"
#include "kasa/order/order_model.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/extras_panel.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/pickup_display.h"
#include "kasa/screen/pictures.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;
using screen::DeferredKeys;
using screen::paint_checkout_keys;
using screen::paint_deferred_keys;
using screen::set_main_keys;
using screen::Shown;
namespace order {

namespace {

using screen::reset_screen;
using screen::set_shown;
using screen::till_window;

// The widget's real class decides how the picture is set. A null pointer or a widget of another
// class fails both casts and is passed over; a null pixmap empties the control.
void show_picture(QWidget* w, const QPixmap& pixmap)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (pixmap.isNull())
            l->clear();
        else
            l->setPixmap(pixmap);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setIcon(QIcon(pixmap));
    }
}

void set_fore(QWidget* w, const QColor& c)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void set_back(QWidget* w, const QColor& c)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    // Qt does not by default fill a child widget with its Window colour, so without this line the
    // new colour might not show.
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void stop_timer(io::ClockTimer* timer)
{
    if (timer)
        timer->stop();
}

// The page form of a menu tab: 0 .. 3 the menu pages, 4 the virtual-restaurant page.
QWidget* page_form(int tab)
{
    if (tab >= 0 && tab <= 3)
        return screen::menu_page(tab).form;
    return tab == 4 ? screen::virtual_restaurant_page().form : nullptr;
}

}  // namespace

void show_menu_page(int tab)
{
    if (QWidget* f = page_form(tab)) {
        f->show();
        f->raise();
    }
}

namespace {

void row_look(int r, bool live)
{
    QWidget* l = till_window().lbl.value(r);
    QWidget* img = till_window().img.value(r);
    if (l)
        l->setEnabled(live);
    if (img)
        img->setEnabled(live);
    // An editable row shows its photo again, also a row that a past order hid.
    if (live)
        set_shown(img, true);
}

// The panel's title "Zestawy obiadowe" stands over an order that holds a set.
bool holds_set(const OrderState& o)
{
    // Lines made from a product's price list are marked in_set by add_list_lines too, so they
    // count like those of a set entry. An order with no lines gives false.
    return std::any_of(o.lines.begin(), o.lines.end(), [](const OrderLine& l) { return l.in_set; });
}

}  // namespace

// ---- Redraws --------------------------------------------------------------

void show_basket()
{
    Till& t = till();
    OrderState& o = t.order;
    const screen::TillWindow& w = till_window();
    const screen::PickUpDisplay& display = screen::pickup_display();
    if (!o.order_open)
        stop_timer(w.tmra);
    // Must come before the rows and captions are read below: the row texts, the markers and
    // basket_captions give what this computation leaves, and would otherwise show the order as it
    // was before the last change.
    compute_basket(t);
    const int q = order_quantity(t);
    // Goes over the fixed eight rows and not over the order's lines, so that a row freed by
    // delete_line is emptied as well. With three lines, rows 3 to 7 fall back to product 0.
    for (int r = 0; r < max_lines; ++r) {
        const int p = r < o.lines.size() ? o.lines[r].product : 0;
        const QPixmap pic = screen::product_picture(p);
        show_picture(w.img.value(r), pic);
        show_picture(display.wydimg.value(r), pic);
        // The delete key and the quantity mark depend on the product's name in the catalogue, not
        // on the line being there, so a line whose product has no name gets neither.
        const bool named = !t.catalogue.product(p).name.isEmpty();
        ui::set_caption(w.lbl.value(r), o.basket_row_text(r));
        const QString marker = o.basket_row_marker(r);
        set_shown(w.extraplus.value(r), !marker.isEmpty());
        if (!marker.isEmpty())
            ui::set_caption(w.extraplus.value(r), marker);
        set_shown(w.kasownik.value(r), named);
        // The quantity belongs to the whole order, so each named row carries the same number: at
        // quantity 3, two lines both show 3. At 1 the mark is hidden.
        set_shown(w.imgwiele.value(r), named && q > 1);
        ui::set_caption(w.imgwiele.value(r), QString::number(q));
    }

    const BasketCaptions c = basket_captions(t);
    set_shown(w.rabatzestaw, c.quantity_badge_shown);
    ui::set_caption(w.rabatzestaw, c.quantity_badge);
    ui::set_caption(w.tlo2, o.customer_number.isEmpty() ? o.order_panel_caption
                                                        : o.customer_name + QStringLiteral("\r\n")
                                                              + QString::number(o.customer_points)
                                                              + QStringLiteral(" pkt."));
    // -1 must leave the key as it stands, so only 0 and 1 reach set_shown.
    if (c.loyalty_key >= 0)
        set_shown(w.kasownikrabat, c.loyalty_key == 1);
    ui::set_caption(w.rabaty1, c.sum);
    ui::set_caption(w.rabaty3, c.due);
    ui::set_caption(w.rabaty4, c.single);
    ui::set_caption(w.rabaty2, c.loyalty);

    set_main_keys(o.order_open ? Shown::off : Shown::on);
    show_waiting_invoices();
    // A negative order_list_scroll means that a past order is on view, which can be looked at but
    // not edited; zero or above is the order being taken. The colour of tlo1 tells the two apart:
    // red while editable, black for a past order.
    if (o.order_list_scroll >= 0) {
        paint_checkout_keys(Shown::on);
        set_fore(w.tlo1, QColor(255, 0, 0));
        for (int r = 0; r < max_lines; ++r) {
            set_shown(w.lbl.value(r), true);
            row_look(r, true);
        }
    } else {
        paint_checkout_keys(Shown::off);
        set_fore(w.tlo1, QColor(0, 0, 0));
        // Has to run after the first loop, which showed the delete key for each named row and is
        // partly undone here. Rows without text disappear, and those left are greyed by row_look.
        for (int r = 0; r < max_lines; ++r) {
            const bool has_text = !o.basket_row_text(r).isEmpty();
            set_shown(w.lbl.value(r), has_text);
            set_shown(w.img.value(r), has_text);
            row_look(r, false);
            set_shown(w.kasownik.value(r), false);
        }
        set_shown(w.kasownikrabat, false);
    }
    set_shown(w.opak, o.order_packaging);
    ui::set_caption(display.obiad.value(0), o.order_packaging ? QStringLiteral("Opakowanie") : QString());
    ui::set_caption(w.graf.value(0), QString::number(o.order_list_scroll));
    // The later painting wins: an order with a zero total loses the checkout keys that the branch
    // above switched on, so this test must stay below it. The red state comes later still and
    // replaces the "off" set here.
    if (o.receipt_total == 0) {
        paint_deferred_keys(DeferredKeys::off);
        paint_checkout_keys(Shown::off);
    }
    if (o.checkout_kind != checkout::ordinary)
        paint_deferred_keys(DeferredKeys::red);
    set_shown(w.imgreply, !o.order_open && t.fiscal.last_receipt_state == fiscal::LastReceipt::printed);
    // The order's panel follows the order: with nothing in it (issued, given up)
    // it goes, and its title stands over a set only.
    if (!o.order_open && o.lines.isEmpty() && o.groups.isEmpty())
        set_discount_keys(Shown::off);
    else if (w.tlo5 && !w.tlo5->isHidden())
        set_shown(w.tlo4, holds_set(o));
}

void refresh_main_keys()
{
    Till& t = till();
    OrderState& o = t.order;
    const screen::TillWindow& w = till_window();
    ui::set_caption(w.tlo1, QString());
    set_shown(w.tlok, false);
    stop_timer(w.tmra);
    for (QWidget* total : {w.rabaty1, w.rabaty2, w.rabaty3})
        ui::set_caption(total, QString());
    for (int r = 0; r < max_lines; ++r) {
        ui::set_caption(w.lbl.value(r), QString());
        set_shown(w.lbl.value(r), true);
        show_picture(w.img.value(r), screen::product_picture(0));
        row_look(r, true);
        set_shown(w.kasownik.value(r), false);
        set_shown(w.extraplus.value(r), false);
        set_shown(w.imgwiele.value(r), false);
    }
    // Has to precede the captions below, which read order_panel_caption and order_list_scroll from
    // the order just emptied.
    clear_order(t);
    set_shown(w.rabatzestaw, false);
    set_shown(w.kasownikrabat, false);
    ui::set_caption(w.tlo2, o.order_panel_caption);
    ui::set_caption(w.graf.value(0), QString::number(o.order_list_scroll));
    set_shown(w.opak, false);
    set_main_keys(Shown::on);
    paint_deferred_keys(DeferredKeys::off);
    paint_checkout_keys(Shown::off);
}

void show_past_order(int offset)
{
    read_past_order(till(), offset);
}

void load_product_tables()
{
    load_tables(till());
}

void show_menu_item_marks()
{
    Till& t = till();
    for (int page = 0; page <= 3; ++page) {
        const screen::GridCells& cells = screen::menu_page(page).cells;
        for (int r = 0; r <= 3; ++r) {
            for (int c = 0; c <= 4; ++c) {
                // The entry number carries its place: hundreds for the page, tens for the row,
                // units for the column. Page 2, row 1, column 3 is entry 213. As rows end at 3 and
                // columns at 4, numbers such as 215 or 240 have no cell.
                const int i = page * 100 + r * 10 + c;
                const screen::GridCell cell = screen::cell_of(cells, i);
                // Type 0 hides the whole cell; 1 and 2 show the dish, with mbrak on view for 1
                // only. Any other value changes nothing in the cell.
                const int type = t.catalogue.entry(i).type;
                if (type == 0) {
                    set_shown(cell.mbrak, false);
                    set_shown(cell.mimg, false);
                    set_shown(cell.mtxt, false);
                } else if (type == 1 || type == 2) {
                    set_shown(cell.mbrak, type == 1);
                    set_shown(cell.mimg, true);
                    set_shown(cell.mtxt, true);
                    // Pictures are looked up only for a cell that has none, which keeps repeated
                    // refreshes of the eighty cells cheap. If both lookups give nothing, the cell
                    // stays empty and is tried again next time.
                    if (cell.mimg && cell.mimg->pixmap().isNull()) {
                        // The place shows menu entry i: its own picture, else its dish's photo.
                        QPixmap pic = screen::menu_entry_picture(i);
                        if (pic.isNull())
                            pic = screen::product_picture(t.catalogue.entry(i).product(0));
                        if (!pic.isNull())
                            cell.mimg->setPixmap(pic);
                    }
                }
            }
        }
    }
}

void add_product(int k)
{
    // A touched dish ends the scale polling; the weighing window starts its own reading.
    stop_timer(till_window().wagatimer);
    add_product(till(), k);
}

namespace {

// The keys hidden while the telephone-order look is on.
QList<QWidget*> phone_keys()
{
    QList<QWidget*> keys;
    for (int page = 0; page < 4; ++page) {
        const screen::MenuPage& p = screen::menu_page(page);
        keys << p.polowa << p.opakowanie << p.brak << p.kasa;
    }
    const screen::VirtualRestaurantPage& v = screen::virtual_restaurant_page();
    keys << v.expolowaa << v.exkasa;
    return keys;
}

QList<QWidget*> page_backgrounds()
{
    QList<QWidget*> backgrounds;
    for (int page = 0; page < 4; ++page)
        backgrounds << screen::menu_page(page).background;
    return backgrounds;
}

// The marks of order row i that the telephone-order look hides and gives back.
QList<QWidget*> row_marks(int i)
{
    const screen::TillWindow& w = till_window();
    return {w.imgwiele.value(i), w.extraplus.value(i), w.kasownik.value(i)};
}

}  // namespace

void show_phone_order_screen()
{
    // While this flag is set, refresh_order_screen draws the telephone look again in place of the
    // empty basket when no order is open.
    till().order.phone_screen_shown = true;
    const screen::TillWindow& w = till_window();
    QWidget* wood = screen::virtual_restaurant_page().tloi1;
    QList<QWidget*> backgrounds = page_backgrounds();
    backgrounds << wood;
    for (QWidget* b : backgrounds)
        set_back(b, QColor(0xFF, 0x96, 0x96));
    // The picture would cover the new colour, so it is taken away; hide_phone_order_screen loads
    // it again.
    show_picture(wood, QPixmap());
    for (int i = 0; i < max_lines; ++i) {
        set_shown(w.lbl.value(i), false);
        set_shown(w.img.value(i), false);
        for (QWidget* mark : row_marks(i)) {
            if (mark) {
                // The control's own visibility, whether or not its window is on screen.
                mark->setProperty("tag", !mark->isHidden() ? QStringLiteral("-1") : QStringLiteral("0"));
                // Must follow the tag: once the mark is hidden, isHidden() is true and the tag
                // would read "0" for a mark that was on view.
                mark->hide();
            }
        }
    }
    for (QWidget* k : phone_keys())
        set_shown(k, false);
    services().kitchen.get().redraw(Shown::on);
    screen::show_kitchen_order_caption();
}

void hide_phone_order_screen()
{
    till().order.phone_screen_shown = false;
    const screen::TillWindow& w = till_window();
    for (QWidget* b : page_backgrounds())
        set_back(b, QColor(0xC8, 0xC8, 0xFF));
    if (QWidget* wood = screen::virtual_restaurant_page().tloi1)
        ui::load_picture(wood, io::resolve_path(QStringLiteral("Ikonki\\bg_wood.jpg")));
    for (int i = 0; i < max_lines; ++i) {
        set_shown(w.lbl.value(i), true);
        set_shown(w.img.value(i), true);
        // Only a mark tagged "-1" returns to view. A control that was never tagged has an empty
        // property, which does not match, so it ends hidden.
        for (QWidget* mark : row_marks(i)) {
            if (mark)
                mark->setVisible(mark->property("tag").toString() == QLatin1String("-1"));
        }
    }
    for (QWidget* k : phone_keys())
        set_shown(k, true);
    services().kitchen.get().redraw(Shown::off);
    set_shown(w.kuchenku, false);
}

// Serves two cases. An open order keeps its lines and only gets its menu page back in front; with
// no open order the screen is set up afresh for the next one, with the tables read, the marks
// redrawn and a new time stamp.
void refresh_order_screen()
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    // Leaves the view of a past order, which show_basket would otherwise draw again as read-only.
    if (o.order_list_scroll < 0)
        o.order_list_scroll = 0;
    if (!o.order_open) {
        screen_pause();
        o.order_list_scroll = 0;
        if (o.phone_screen_shown) {
            show_phone_order_screen();
        } else {
            refresh_main_keys();
            show_basket();
        }
        screen_pause();
        screen::hide_menu_pages();
        // The tables come before the marks, which read entry types and products from the
        // catalogue. A menu file changed in the meantime thus shows at the next refresh between
        // orders.
        load_product_tables();
        show_menu_item_marks();
        o.order_stamp = io::now().toString(QStringLiteral("hh:mm:ss"));
        set_main_keys(Shown::on);
        o.customer_number.clear();
        o.customer_name.clear();
        o.customer_points = 0;
    }
    // Follows hide_menu_pages, which would otherwise leave the current page out of sight.
    show_menu_page(o.current_menu_tab);
    screen::show_kitchen_order_caption();
}

void set_discount_keys(Shown state)
{
    const bool on = state == Shown::on;
    const screen::TillWindow& w = till_window();
    for (QWidget* key : {w.tlo5, w.rabaty1, w.rabaty2, w.rabaty3, w.rabaty4, w.rdodaj, w.rodejmij, w.rlinia})
        set_shown(key, on);
    set_shown(w.tlo4, on && holds_set(till().order));
    // Hides only. Showing the badge is left to show_basket, which knows from basket_captions
    // whether it is called for.
    if (!on)
        set_shown(w.rabatzestaw, false);
}

void screen_pause()
{
    // Gives whole milliseconds, rounded: a factor of 1 comes to 54.9 and waits 55, a factor of 2
    // comes to 109.9 and waits 110.
    io::wait_ms(int(std::lround(till().order.screen_pause_factor * 5000.0 / 91.0)));
}

void show_waiting_invoices()
{
    const screen::TillWindow& w = till_window();
    const QString waiting = kasa::services().invoices.get().waiting_caption();
    ui::set_caption(w.zalegla, waiting);
    set_shown(w.zalegla, !waiting.isEmpty());
}

// The order:: prefix is needed: inside the class a bare show_basket() would find this method
// itself and call it without end. The same holds for the other methods here that share their name
// and arguments with a function of the namespace.
void OrderScreen::show_basket() { order::show_basket(); }
void OrderScreen::show_waiting_invoices() { order::show_waiting_invoices(); }
void OrderScreen::refresh_order_screen() { order::refresh_order_screen(); }
// The service is made before the main form: the panel and the page are drawn on
// the form that is main when they open.
void OrderScreen::show_extras_panel(int product) { screen::show_extras_panel(product, ui::main_form()); }
void OrderScreen::show_virtual_restaurant(int kind) { screen::build_virtual_restaurant_form(kind, ui::main_form()); }
void OrderScreen::hide_frm37() { screen::set_shown(screen::empty_form(), false); }
void OrderScreen::pay_key_blink(screen::Blink blink)
{
    paint_deferred_keys(blink == screen::Blink::start ? DeferredKeys::blink : DeferredKeys::stop);
}
void OrderScreen::set_discount_keys(screen::Shown state) { order::set_discount_keys(state); }
void OrderScreen::show_menu_page(int tab) { order::show_menu_page(tab); }

}  // namespace order
