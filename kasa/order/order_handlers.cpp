// The order screen's handlers and redraws: they change the order through the
// order logic and show it on the controls of the till window, found by name and
// index (a control that does not exist is skipped).
#include "kasa/order/order_handlers.h"

#include <cmath>

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/services.h"
#include "kasa/order/order_model.h"
#include "kasa/screen/pictures.h"
#include "kasa/till.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using order::forms::ctl;
using order::forms::set_visible;
void show_ctl(const char* name, int index = -1) { set_visible(ctl(name, index), true); }
void hide_ctl(const char* name, int index = -1) { set_visible(ctl(name, index), false); }

void caption(const char* name, int index, const QString& text)
{
    if (QWidget* w = ctl(name, index))
        ui::set_caption(w, text);
}

void set_picture(QWidget* w, const QPixmap& pixmap)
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
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

void stop_timer(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* t = top->findChild<QTimer*>(QLatin1String(name)))
            t->stop();
    }
}

using order::forms::hide_form;

void kitchen_table(const char* word)
{
    services().kitchen.get().redraw(QLatin1String(word));
}

void show_page(int tab)
{
    static const char* const forms[] = {"frm2", "frm4", "frm5", "frm25", "frm37a"};
    if (tab < 0 || tab > 4)
        return;
    order::forms::show_form(forms[tab]);
}

using order::forms::reset_screen;

// One tick of the runtime's timer times the pause factor: a screen pause.
void pause_ticks()
{
    screen_pause();
}

void row_look(int r, bool live)
{
    QWidget* l = ctl("lbl", r);
    QWidget* img = ctl("img", r);
    if (l)
        l->setEnabled(live);
    if (img)
        img->setEnabled(live);
    // An editable row shows its photo again, also a row that a past order hid.
    if (live)
        set_visible(img, true);
}

void set_tab(int tab)
{
    till().order.current_menu_tab = tab;
    till().order.shown_menu_tab = tab;
    refresh_order_screen();
}

void portion(int pol)
{
    order::set_last_portion(till(), pol);
    show_basket();
}

}  // namespace

// ---- Redraws --------------------------------------------------------------

void show_basket()
{
    Till& t = till();
    OrderState& o = t.order;
    if (o.order_open == 0)
        stop_timer("tmra");
    order::compute_basket(t);
    const int q = order::order_quantity(t);
    for (int r = 0; r < order::max_lines; ++r) {
        const int p = o.potrawa(r + 1).toInt();
        const QPixmap pic = screen::product_picture(p);
        set_picture(ctl("img", r), pic);
        set_picture(ctl("wydimg", r), pic);
        const bool named = !t.screen.product_name(p).toString().isEmpty();
        caption("lbl", r, o.basket_row_text(r));
        const QString marker = o.basket_row_marker(r);
        set_visible(ctl("extraplus", r), !marker.isEmpty());
        if (!marker.isEmpty())
            caption("extraplus", r, marker);
        set_visible(ctl("kasownik", r), named);
        set_visible(ctl("imgwiele", r), named && q > 1);
        caption("imgwiele", r, QString::number(q));
    }

    const order::BasketCaptions c = order::basket_captions(t);
    set_visible(ctl("rabatzestaw"), c.quantity_badge_shown);
    caption("rabatzestaw", -1, c.quantity_badge);
    caption("tlo", 2,
            o.customer_number.isEmpty()
                ? o.order_panel_caption
                : o.customer_name + QStringLiteral("\r\n") + QString::number(o.customer_points) + QStringLiteral(" pkt."));
    if (c.loyalty_key >= 0)
        set_visible(ctl("kasownikrabat"), c.loyalty_key == 1);
    caption("rabaty", 1, c.sum);
    caption("rabaty", 3, c.due);
    caption("rabaty", 4, c.single);
    caption("rabaty", 2, c.loyalty);

    set_main_keys(o.order_open == 1 ? QStringLiteral("off") : QStringLiteral("on"));
    if (o.order_list_scroll >= 0) {
        paint_checkout_keys(QStringLiteral("on"));
        set_fore(ctl("tlo", 1), QColor(255, 0, 0));
        for (int r = 0; r < order::max_lines; ++r) {
            show_ctl("lbl", r);
            row_look(r, true);
        }
    } else {
        paint_checkout_keys(QStringLiteral("off"));
        set_fore(ctl("tlo", 1), QColor(0, 0, 0));
        for (int r = 0; r < order::max_lines; ++r) {
            const bool has_text = !o.basket_row_text(r).isEmpty();
            set_visible(ctl("lbl", r), has_text);
            set_visible(ctl("img", r), has_text);
            row_look(r, false);
            hide_ctl("kasownik", r);
        }
        hide_ctl("kasownikrabat");
    }
    set_visible(ctl("opak"), o.order_packaging == 1);
    caption("obiad", 0, o.order_packaging == 1 ? QStringLiteral("Opakowanie") : QString());
    caption("graf", 0, QString::number(o.order_list_scroll));
    if (o.receipt_total == 0) {
        paint_deferred_keys(QStringLiteral("off"));
        paint_checkout_keys(QStringLiteral("off"));
    }
    if (o.checkout_kind != 0)
        paint_deferred_keys(QStringLiteral("red"));
    set_visible(ctl("imgreply"), o.order_open == 0 && t.fiscal.last_receipt_state == 0);
}

void refresh_main_keys()
{
    Till& t = till();
    OrderState& o = t.order;
    caption("tlo", 1, QString());
    hide_ctl("tlok");
    stop_timer("tmra");
    for (int i = 1; i <= 3; ++i)
        caption("rabaty", i, QString());
    for (int r = 0; r < order::max_lines; ++r) {
        caption("lbl", r, QString());
        show_ctl("lbl", r);
        set_picture(ctl("img", r), screen::product_picture(0));
        row_look(r, true);
        hide_ctl("kasownik", r);
        hide_ctl("extraplus", r);
        hide_ctl("imgwiele", r);
    }
    order::clear_order(t);
    hide_ctl("rabatzestaw");
    hide_ctl("kasownikrabat");
    caption("tlo", 2, o.order_panel_caption);
    caption("graf", 0, QString::number(o.order_list_scroll));
    hide_ctl("opak");
    set_main_keys(QStringLiteral("on"));
    paint_deferred_keys(QStringLiteral("off"));
    paint_checkout_keys(QStringLiteral("off"));
}

void show_past_order(int offset)
{
    order::read_past_order(till(), offset);
}

void load_product_tables()
{
    order::load_tables(till());
}

void show_menu_item_marks()
{
    Till& t = till();
    for (int page = 0; page <= 3; ++page) {
        for (int r = 0; r <= 3; ++r) {
            for (int c = 0; c <= 4; ++c) {
                const int i = page * 100 + r * 10 + c;
                const int type = t.order.menu_entry_type(i);
                if (type == 0) {
                    hide_ctl("mbrak", i);
                    hide_ctl("mimg", i);
                    hide_ctl("mtxt", i);
                } else if (type == 1 || type == 2) {
                    set_visible(ctl("mbrak", i), type == 1);
                    show_ctl("mimg", i);
                    show_ctl("mtxt", i);
                    auto* img = qobject_cast<QLabel*>(ctl("mimg", i));
                    if (img && img->pixmap().isNull()) {
                        // The place shows menu entry i: its own picture, else its dish's photo.
                        QPixmap pic = screen::menu_entry_picture(i);
                        if (pic.isNull())
                            pic = screen::product_picture(t.order.menu_entry_product(i, 0));
                        if (!pic.isNull())
                            img->setPixmap(pic);
                    }
                }
            }
        }
    }
}

void add_product(int k)
{
    // A touched dish ends the scale polling; the weighing window starts its own reading.
    stop_timer("wagatimer");
    order::add_product(till(), k);
}

void hide_menu_pages()
{
    for (const char* f : {"frm37", "frm37a", "frm2", "frm4", "frm5", "frm25"})
        hide_form(f);
}

void kitchen_order_caption()
{
    if (till().order.phone_order_mode != 1)
        return;
    QWidget* form = ui::find_form(QStringLiteral("frm3"));
    QWidget* w = ctl("kuchenku");
    if (!w && form) {
        QLabel* l = ui::make_label(form, QStringLiteral("kuchenku"), -1, QRect(360, 710, 400, 60),
                                   QStringLiteral("Zamówienie do kuchni"));
        ui::set_font(l, l->font().family(), 18);
        set_fore(l, QColor(0xBE, 0xBE, 0xFF));
        w = l;
    }
    if (w) {
        ui::set_caption(w, QStringLiteral("Zamówienie do kuchni"));
        w->show();
        w->raise();
    }
}

namespace {
const char* const kPhoneKeys[] = {"apolowa", "bpolowa", "cpolowa", "dpolowa", "expolowaa",
                                  "aopakowanie", "bopakowanie", "copakowanie", "dopakowanie",
                                  "abrak", "bbrak", "cbrak", "dbrak",
                                  "akasa", "bkasa", "ckasa", "dkasa", "exkasa"};
const char* const kRowMarks[] = {"imgwiele", "extraplus", "kasownik"};
}  // namespace

void show_phone_order_screen()
{
    till().order.phone_screen_shown = 1;
    for (const char* b : {"tloe", "tlof", "tlog", "tloh", "tloi1"})
        set_back(ctl(b), QColor(0xFF, 0x96, 0x96));
    set_picture(ctl("tloi1"), QPixmap());
    for (int i = 0; i < order::max_lines; ++i) {
        hide_ctl("lbl", i);
        hide_ctl("img", i);
        for (const char* n : kRowMarks) {
            if (QWidget* w = ctl(n, i)) {
                // The control's own visibility, whether or not its window is on screen.
                w->setProperty("tag", !w->isHidden() ? QStringLiteral("-1") : QStringLiteral("0"));
                w->hide();
            }
        }
    }
    for (const char* k : kPhoneKeys)
        hide_ctl(k);
    kitchen_table("on");
    kitchen_order_caption();
}

void hide_phone_order_screen()
{
    till().order.phone_screen_shown = 0;
    for (const char* b : {"tloe", "tlof", "tlog", "tloh"})
        set_back(ctl(b), QColor(0xC8, 0xC8, 0xFF));
    if (QWidget* w = ctl("tloi1"))
        ui::load_picture(w, io::resolve_path(QStringLiteral("Ikonki\\bg_wood.jpg")));
    for (int i = 0; i < order::max_lines; ++i) {
        show_ctl("lbl", i);
        show_ctl("img", i);
        for (const char* n : kRowMarks) {
            if (QWidget* w = ctl(n, i))
                w->setVisible(w->property("tag").toString() == QLatin1String("-1"));
        }
    }
    for (const char* k : kPhoneKeys)
        show_ctl(k);
    kitchen_table("off");
    hide_ctl("kuchenku");
}

void refresh_order_screen()
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    if (o.order_list_scroll < 0)
        o.order_list_scroll = 0;
    if (o.order_open != 1) {
        pause_ticks();
        o.order_list_scroll = 0;
        if (o.phone_screen_shown == 1) {
            show_phone_order_screen();
        } else {
            refresh_main_keys();
            show_basket();
        }
        pause_ticks();
        for (const char* f : {"frm2", "frm4", "frm5", "frm25", "frm37", "frm37a"})
            hide_form(f);
        load_product_tables();
        show_menu_item_marks();
        o.order_stamp = io::now().toString(QStringLiteral("hh:mm:ss"));
        set_main_keys(QStringLiteral("on"));
        o.customer_number.clear();
        o.customer_name.clear();
        o.customer_points = 0;
    }
    show_page(o.current_menu_tab);
    kitchen_order_caption();
}

void toggle_packaging()
{
    order::toggle_packaging_flag(till());
    if (till().order.order_packaging == 1)
        set_discount_keys(QStringLiteral("on"));
    show_basket();
}

void set_discount_keys(const QString& state)
{
    const bool on = state == QLatin1String("on");
    if (!on && state != QLatin1String("off"))
        return;
    set_visible(ctl("tlo", 5), on);
    set_visible(ctl("tlo", 4), on);
    for (int i = 1; i <= 4; ++i)
        set_visible(ctl("rabaty", i), on);
    for (const char* k : {"rdodaj", "rodejmij", "rlinia"})
        set_visible(ctl(k), on);
    if (!on)
        hide_ctl("rabatzestaw");
}

// ---- Menu pages --------------------------------------------------------------

void mimg_MouseDown(int index, int button, int shift, int, int)
{
    Till& t = till();
    // The serving-counter analysis waiting for a dish takes the touched one.
    if (t.order.product_pick_mode == 1) {
        pick_product_for_analysis(t.order.menu_entry_product(index, 0));
        return;
    }
    if (button != 1)
        return;
    if (shift != 0) {
        if (t.fiscal.printer_mode > 0) {
            services().product_editor.get().open(t.order.menu_entry_product(index, 0));
            return;
        }
        order::toggle_availability(order::menu_file_path(t), index);
        load_product_tables();
        show_menu_item_marks();
        return;
    }
    add_product(index);
}

void mbrak_MouseDown(int index, int button, int shift, int x, int y) { mimg_MouseDown(index, button, shift, x, y); }
void mmenu_MouseDown(int index, int button, int shift, int x, int y) { mimg_MouseDown(index, button, shift, x, y); }
void mzamowienie_MouseDown(int index, int button, int shift, int x, int y) { mimg_MouseDown(index, button, shift, x, y); }

void dodaj_Click(int)
{
    OrderState& o = till().order;
    reset_screen();
    if (o.potrawa(0).toInt() == 0 && o.order_open == 0)
        refresh_order_screen();
    if (o.order_list_scroll < 0) {
        graf_MouseDown(0, 0, 0, 0, 0);
        return;
    }
    show_page(o.current_menu_tab);
}

void bmenua_Click(int) { set_tab(0); }
void cmenua_Click(int) { set_tab(0); }
void dmenua_Click(int) { set_tab(0); }
void amenub_Click(int) { set_tab(1); }
void cmenub_Click(int) { set_tab(1); }
void dmenub_Click(int) { set_tab(1); }
void amenuc_Click(int) { set_tab(2); }
void bmenuc_Click(int) { set_tab(2); }
void dmenuc_Click(int) { set_tab(2); }
void amenud_Click(int) { set_tab(3); }
void bmenud_Click(int) { set_tab(3); }
void cmenud_Click(int) { set_tab(3); }

// ---- Line modifiers ----------------------------------------------------------

void kasownik_Click(int index)
{
    order::delete_line(till(), index);
    show_basket();
}

void kasownikrabat_Click(int)
{
    // The customer collects points instead; the order itself stays as it is.
    till().order.loyalty_mode = QStringLiteral("+");
    show_basket();
}

void apolowa_Click(int) { portion(1); }
void bpolowa_Click(int) { portion(1); }
void cpolowa_Click(int) { portion(1); }
void dpolowa_Click(int) { portion(1); }
void expolowa_Click(int) { portion(1); }
void expolowaa_Click(int) { portion(1); }
void abrak_Click(int) { portion(2); }
void bbrak_Click(int) { portion(2); }
void cbrak_Click(int) { portion(2); }
void dbrak_Click(int) { portion(2); }
void exbrak_Click(int) { portion(2); }
void aopakowanie_Click(int) { toggle_packaging(); }
void bopakowanie_Click(int) { toggle_packaging(); }
void copakowanie_Click(int) { toggle_packaging(); }
void dopakowanie_Click(int) { toggle_packaging(); }

void rdodaj_Click(int)
{
    order::quantity_up(till());
    show_basket();
}

void rodejmij_Click(int)
{
    order::quantity_down(till());
    show_basket();
}

void img_MouseDown(int index, int, int, int, int)
{
    Till& t = till();
    if (index == 7) {
        if (t.fiscal.last_receipt_state == 0)
            ask_confirmation(QStringLiteral("Czy powtórzyć ostatnią transakcje?"), 7);
        return;
    }
    if (!t.order.basket_row_text(index).isEmpty())
        rdodaj_Click();
    if (t.order.basket_row_text(index).isEmpty())
        rodejmij_Click();
}

void imgwiele_MouseDown(int index, int, int, int, int)
{
    if (!till().order.basket_row_text(index).isEmpty())
        rdodaj_Click();
}

void anuluj_Click(int)
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    set_discount_keys(QStringLiteral("off"));
    if (!(o.potrawa(0).toInt() == 0 && o.order_open == 0)) {
        pause_ticks();
        if (o.order_list_scroll < 0) {
            graf_MouseDown(0, 0, 0, 0, 0);
        } else if (o.order_open == 1) {
            for (int n = 0; n <= order::max_lines; ++n)
                o.potrawa[n] = 0;
            o.order_list_scroll = 0;
            refresh_main_keys();
            stop_timer("tmra");
            hide_ctl("tlok");
            o.order_open = 0;
            show_basket();
        }
    }
    o.receipt_total = 0;
    o.groups.clear();
    show_basket();
    o.order_quantity = 1;
    if (o.checkout_kind == 1)
        services().order_view.get().pay_key_blink(QStringLiteral("puls"));
}

// ---- Panel keys --------------------------------------------------------------

void graf_MouseDown(int, int, int, int, int)
{
    reset_screen();
    till().order.order_list_scroll = 0;
    refresh_main_keys();
}

void azamknij_Click(int) { hide_menu_pages(); }
void bzamknij_Click(int) { hide_menu_pages(); }
void czamknij_Click(int) { hide_menu_pages(); }
void dzamknij_Click(int) { hide_menu_pages(); }
void frm16_LostFocus(int) { hide_menu_pages(); }

void zzamknij_Click(int)
{
    for (const char* f : {"frm23", "frm24", "frm25"})
        hide_form(f);
    hide_ctl("logkosz");
}

void exzamknij_Click(int)
{
    till().order.current_menu_tab = till().order.shown_menu_tab;
    hide_form("frm37");
    hide_form("frm37a");
}

void exzamknija_Click(int index) { exzamknij_Click(index); }

void pyt_Click(int index)
{
    if (index == 1) {
        hide_form("frm9");
        refresh_main_keys();
        till().order.order_list_scroll = 0;
        io::wait_ms(1648);
    } else if (index == 2) {
        hide_form("frm9");
    }
}

void abonament_MouseDown(int, int, int, int, int)
{
    QWidget* first = ctl("fakt", 0);
    if (first && first->isHidden()) {
        for (int i = 0; i <= 3; ++i)
            show_ctl("fakt", i);
    } else {
        reset_screen();
    }
}

void strzalka_MouseDown(int index, int, int, int, int)
{
    OrderState& o = till().order;
    reset_screen();
    o.order_open = 0;
    bool redraw = false;
    if (index == 3) {
        if (o.order_list_scroll + o.cashier_receipt_count > 0)
            --o.order_list_scroll;
        redraw = true;
    } else if (index == 4 && o.order_list_scroll < 0) {
        ++o.order_list_scroll;
        redraw = true;
    }
    if (!redraw)
        return;
    if (o.order_list_scroll == 0)
        refresh_main_keys();
    else
        show_past_order(o.order_list_scroll);
}

void screen_pause()
{
    io::wait_ms(int(std::lround(till().order.screen_pause_factor * 5000.0 / 91.0)));
}

namespace order {

void OrderScreen::show_basket() { ::show_basket(); }
void OrderScreen::show_extras_panel(int product) { ::show_extras_panel(product); }
void OrderScreen::show_virtual_restaurant(int kind) { build_virtual_restaurant_form(kind); }
void OrderScreen::hide_frm37() { order::forms::hide_form("frm37"); }
void OrderScreen::pay_key_blink(const QString& word) { paint_deferred_keys(word); }
void OrderScreen::set_discount_keys(const QString& word) { ::set_discount_keys(word); }

}  // namespace order
