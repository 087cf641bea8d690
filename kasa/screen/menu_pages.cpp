#include "kasa/screen/menu_pages.h"

#include "common/ui/kit.h"
#include "kasa/screen/connections.h"
#include "kasa/handlers.h"
#include "kasa/screen/look.h"
#include "kasa/screen/menu_cells.h"
#include "kasa/screen/pictures.h"
#include "kasa/till.h"

#include <cmath>

using screen::Look;

namespace {

const QString arial = QStringLiteral("arial");
const QString arial_black = QStringLiteral("arial black");
const QString comic = QStringLiteral("comic sans ms");

const char* const grid_arrays[] = {"mimg", "mzest", "mmenu", "mtxt", "mbrak", "mzamowienie"};

int nearest(double v)
{
    return int(std::lround(v));
}

int screen_w()
{
    return till().screen.screen_width_a.toInt();
}

int screen_h()
{
    return till().screen.screen_height_a.toInt();
}

// A page form: a child window of frm1 (a window of its own while frm1 is missing).
QWidget* make_page_form(const QString& name, const QString& caption, const QRect& geometry)
{
    QWidget* form = ui::make_form(name, caption, geometry);
    if (QWidget* frm1 = ui::find_form(QStringLiteral("frm1"))) {
        form->setParent(frm1);
        form->setGeometry(geometry);
        form->hide();
    }
    return form;
}

Look close_key()
{
    Look l;
    l.font = QStringLiteral("inkpen2 chords");
    l.size = 36;
    l.bold = true;
    l.fore = QColor(255, 0, 0);
    // Its back colour is the fore colour of the till window's panel.
    l.back = screen::fore_colour_of(QStringLiteral("tlo"), 3);
    l.frame = screen::frame_key;
    l.placement = 2;
    return l;
}

Look modifier_key(const QColor& back)
{
    Look l = screen::key_look(back);
    l.font = arial_black;
    return l;
}

Look checkout_key()
{
    Look l = modifier_key({240, 240, 240});
    l.size = 22;
    return l;
}

const QColor polowa_back(225, 144, 244);
const QColor opakowanie_back(244, 225, 144);
const QColor brak_back(144, 225, 244);

// The six controls of one grid button, at the places of a page cell (r, c).
struct CellPlaces {
    QRect mimg, mzest, mmenu, mtxt, mbrak, mzamowienie;
};

CellPlaces page_places(int r, int c)
{
    const int x = 135 * c, y = 155 * r;
    return {{10 + x, 85 + y, 120, 100}, {40 + x, 165 + y, 60, 15},  {20 + x, 127 + y, 100, 16},
            {10 + x, 190 + y, 120, 40}, {10 + x, 85 + y, 120, 100}, {10 + x, 145 + y, 95, 20}};
}

struct CellControls {
    ui::ClickLabel *mimg, *mzest, *mmenu, *mtxt, *mbrak, *mzamowienie;
};

CellControls make_cell(QWidget* parent, int i, const CellPlaces& at, const QString& tag, double text_size)
{
    CellControls c{};
    c.mimg = screen::make_picture(parent, QStringLiteral("mimg"), i, at.mimg, screen::dish_picture_look());
    Look set;
    set.font = arial;
    set.size = 8;
    set.bold = true;
    set.back = QColor(240, 240, 240);
    set.fore = QColor(10, 10, 10);
    set.visible = false;
    c.mzest = screen::make_label(parent, QStringLiteral("mzest"), i, at.mzest, QStringLiteral(" Zestaw "), set);
    // The set mark has no event of its own: a touch on it is a touch on the dish below.
    c.mzest->setAttribute(Qt::WA_TransparentForMouseEvents);
    Look tag_look = set;
    tag_look.back = QColor(160, 255, 160);
    tag_look.fore = QColor();
    tag_look.placement = 2;
    c.mmenu = screen::make_label(parent, QStringLiteral("mmenu"), i, at.mmenu, tag, tag_look);
    Look text;
    text.font = arial;
    text.size = text_size;
    text.bold = true;
    text.transparent = true;
    text.multi_line = true;
    c.mtxt = screen::make_label(parent, QStringLiteral("mtxt"), i, at.mtxt, QString::number(i), text);
    Look cross;
    cross.font = comic;
    cross.size = 72;
    cross.fore = QColor(255, 0, 0);
    cross.transparent = true;
    cross.visible = false;
    c.mbrak = screen::make_label(parent, QStringLiteral("mbrak"), i, at.mbrak, QStringLiteral("X"), cross);
    Look ordered;
    ordered.font = comic;
    ordered.size = 12;
    ordered.fore = QColor(255, 255, 255);
    ordered.back = QColor(255, 0, 0);
    ordered.visible = false;
    c.mzamowienie =
        screen::make_label(parent, QStringLiteral("mzamowienie"), i, at.mzamowienie, QStringLiteral("Zamówione"), ordered);
    return c;
}

// Fills a page button from its menu entry.
void fill_page_cell(const CellControls& c, int i, const QString& page_tag)
{
    const screen::MenuCell cell = screen::page_cell(i, page_tag);
    ui::set_caption(c.mtxt, cell.text);
    if (cell.show_tag)
        ui::set_caption(c.mmenu, cell.tag);
    c.mmenu->setVisible(cell.show_tag);
    c.mzest->setVisible(cell.is_set);
    const QPixmap own = screen::menu_entry_picture(i);
    const QPixmap photo = own.isNull() ? screen::product_picture(cell.product) : own;
    screen::set_picture(c.mimg, photo);
    if (photo.isNull())
        c.mimg->hide();
}

void hide_grid_button(int i)
{
    for (const char* array : grid_arrays)
        screen::set_shown(QLatin1String(array), i, false);
}

struct PageCopy {
    QChar prefix;
    const char* form;
    const char* background;
    int offset;
    const char* tag;
};

const PageCopy page_copies[] = {
    {QLatin1Char('a'), "frm2", "tloe", 0, " podreczne "},
    {QLatin1Char('b'), "frm4", "tlof", 100, " Pizza "},
    {QLatin1Char('c'), "frm5", "tlog", 200, " Pizza "},
    {QLatin1Char('d'), "frm25", "tloh", 300, " Pizza "},
};

void build_menu_page(int page)
{
    const PageCopy& copy = page_copies[page];
    const QString x = copy.prefix;
    QWidget* form = make_page_form(QLatin1String(copy.form), QString(29, QLatin1Char(' ')) + QStringLiteral("Wydawka Wirmola"),
                                   {330, 0, screen_w() - 330, screen_h()});
    Look background;
    background.back = QColor(200, 200, 255);
    background.stretch = true;
    screen::make_picture(form, QLatin1String(copy.background), -1, {0, 0, 1000, 1000}, background);
    screen::make_label(form, x + QStringLiteral("zamknij"), -1, {620, 10, 50, 50}, QStringLiteral("X"), close_key());

    // The four tabs; the page's own is marked selected (page d splits the marks
    // between NAPOJE and WIECZÓR).
    const struct {
        QChar letter;
        const char* caption;
        QColor back;
    } tabs[] = {
        {QLatin1Char('a'), "MENU", page == 0 ? QColor(200, 255, 255) : QColor(190, 245, 245)},
        {QLatin1Char('b'), "ZESTAWY", QColor(255, 200, 200)},
        {QLatin1Char('c'), "NAPOJE", QColor(200, 255, 200)},
        {QLatin1Char('d'), "WIECZÓR", page == 3 ? QColor(180, 180, 180) : QColor(150, 150, 150)},
    };
    for (int k = 0; k < 4; ++k) {
        Look tab = screen::key_look(tabs[k].back);
        const bool own = k == page;
        tab.bold = page == 3 ? k == 2 : own;
        if (own) {
            tab.frame = screen::frame_selected_tab;
            tab.emphasis = true;
        }
        screen::make_label(form, x + QStringLiteral("menu") + tabs[k].letter, -1, {10 + 150 * k, 5, 140, 60},
                           QString::fromUtf8(tabs[k].caption), tab);
    }

    screen::make_label(form, x + QStringLiteral("polowa"), -1, {10, 700, 120, 60}, QStringLiteral("+ Extra"),
                       modifier_key(polowa_back));
    screen::make_label(form, x + QStringLiteral("opakowanie"), -1, {140, 700, 120, 60}, QStringLiteral("+ Opakow."),
                       modifier_key(opakowanie_back));
    screen::make_label(form, x + QStringLiteral("brak"), -1, {270, 700, 120, 60}, QStringLiteral("1/2 porcji"),
                       modifier_key(brak_back));
    screen::make_label(form, x + QStringLiteral("kasa"), -1, {552, 700, 120, 60}, QStringLiteral("KASA"), checkout_key());
    Look held = modifier_key({255, 0, 0});
    held.fore = QColor(255, 255, 255);
    held.multi_line = true;
    screen::make_label(form, QStringLiteral("kasadwa"), page + 1, {422, 700, 120, 60},
                       QStringLiteral("Transakcja odłożona"), held);

    const QString tag = QLatin1String(copy.tag);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int i = copy.offset + 10 * r + c;
            fill_page_cell(make_cell(form, i, page_places(r, c), tag, 12), i, tag);
        }
    }
    handlers::run_click(QStringLiteral("azamknij_Click"), -1);
}

}  // namespace

void build_menu_page_a()
{
    build_menu_page(0);
}

void build_menu_page_b()
{
    build_menu_page(1);
}

void build_menu_page_c()
{
    build_menu_page(2);
}

void build_menu_page_d()
{
    build_menu_page(3);
}

void show_extras_panel(int p)
{
    ScreenState& s = till().screen;
    QWidget* frm1 = ui::find_form(QStringLiteral("frm1"));
    if (p == -1) {
        if (s.extras_button_state(349) == 1)
            screen::set_shown(QStringLiteral("tloi"), -1, false);
        for (int i = 350; i <= 399; ++i) {
            if (s.extras_button_state(i) == 1)
                hide_grid_button(i);
        }
        return;
    }
    if (!frm1)
        return;

    // The product's list: its kind, then its extras.
    OrderState& order = till().order;
    int copied = 0;
    for (int j = 0; j <= 19 && screen::list_value(p, j) != 0; ++j) {
        order.menu_entry_product.at(349 + j, 0) = screen::list_value(p, j);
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
    Look frame;
    frame.back = QColor(220, 220, 220);
    frame.frame = screen::frame_key;
    screen::make_picture(frm1, QStringLiteral("tloi"), -1, {px, py, pw, ph}, frame)->raise();
    s.extras_button_state[349] = 1;

    for (int k = 0; k < n; ++k) {
        const int r = k / 5, c = k % 5;
        const int i = 350 + k;
        s.extras_button_state[i] = 1;
        const CellPlaces at{
            {nearest(px + 13.5 + 121.5 * c), nearest(py + scale * (155 * r + 20)), 108, 90},
            {40 + 135 * c, 165 + 155 * r, 60, 15},
            {px + 20 + 135 * c, py + 85 + 155 * r + 42, 100, 16},
            {nearest(px + scale * (135 * c + 10)), nearest(py + 20 + scale * (155 * r + 105)), 108, 40},
            {px + 10 + 135 * c, py + 20 + 155 * r, 120, 100},
            {px + 10 + 135 * c, py + 145 + 155 * r, 95, 20},
        };
        const CellControls cell = make_cell(frm1, i, at, QStringLiteral(" Pizza "), 12 * scale);
        for (QWidget* w : {static_cast<QWidget*>(cell.mimg), static_cast<QWidget*>(cell.mzest),
                           static_cast<QWidget*>(cell.mmenu), static_cast<QWidget*>(cell.mtxt),
                           static_cast<QWidget*>(cell.mbrak), static_cast<QWidget*>(cell.mzamowienie)})
            w->raise();
        const int q = screen::list_value(p, k + 1);
        const screen::MenuCell extra = screen::extras_cell(q);
        ui::set_caption(cell.mtxt, extra.text);
        if (extra.show_tag) {
            ui::set_caption(cell.mmenu, extra.tag);
            cell.mmenu->show();
        }
        screen::set_picture(cell.mimg, screen::product_picture(q));
    }
}

void build_virtual_restaurant_form(int n)
{
    ScreenState& s = till().screen;
    QWidget* form = ui::find_form(QStringLiteral("frm37a"));
    if (n == -1 || !form || !form->findChild<QWidget*>(QStringLiteral("tembo1"))) {
        form = make_page_form(QStringLiteral("frm37a"), QString(), {330, 0, screen_w() - 331, screen_h() - 1});
        Look background;
        background.back = QColor(200, 200, 255);
        auto* tloi1 = screen::make_picture(form, QStringLiteral("tloi1"), -1, {0, 0, 1000, 1000}, background);
        // Not fitted: the picture lies at the page's top left corner, as it is.
        tloi1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        screen::load_picture(tloi1, QStringLiteral("Ikonki/bg_wood.jpg"));
        Look logo;
        logo.stretch = true;
        auto* tembo = screen::make_picture(form, QStringLiteral("tembo"), -1, {0, 0, 80, 70}, logo);
        screen::load_picture(tembo, QStringLiteral("Ikonki/tembo.jpg"));
        Look banner;
        banner.font = QStringLiteral("comic");
        banner.size = 18;
        banner.fore = QColor(0, 0, 105);
        banner.frame = screen::frame_panel;
        banner.placement = 1;
        screen::make_label(form, QStringLiteral("tembo1"), -1, {190, 10, 322, 60}, QStringLiteral("Wirtualna Restauracja"),
                           banner);
        screen::make_label(form, QStringLiteral("exzamknija"), -1, {620, 10, 50, 50}, QStringLiteral("X"), close_key());
        screen::make_label(form, QStringLiteral("exkasa"), -1, {552, 700, 120, 60}, QStringLiteral("KASA"),
                           checkout_key());
        screen::make_label(form, QStringLiteral("expolowaa"), -1, {10, 700, 120, 60}, QStringLiteral("Extra"),
                           modifier_key(polowa_back));
        if (n == -1)
            return;
    }
    // Only brand codes have a block of element numbers of their own.
    if (n < 4 || n > 9)
        return;

    till().order.current_menu_tab = 4;
    const struct {
        const char* name;
        const char* caption;
        QColor back;
        int left;
    } tabs[] = {
        {"exmenua", "MENU", {190, 245, 245}, 10},
        {"exmenub", "ZESTAWY", {255, 200, 200}, 160},
        {"exmenuc", "NAPOJE", {200, 255, 200}, 310},
        {"exmenud", "WIECZÓR", {180, 180, 180}, 460},
    };
    for (int k = 0; k < 4; ++k) {
        Look tab = screen::key_look(tabs[k].back);
        tab.visible = false;
        tab.bold = k == 2;
        if (k == 3) {
            tab.frame = screen::frame_selected_tab;
            tab.emphasis = true;
        }
        screen::make_label(form, QLatin1String(tabs[k].name), -1, {tabs[k].left, 5, 140, 60},
                           QString::fromUtf8(tabs[k].caption), tab);
    }
    Look packaging = modifier_key(opakowanie_back);
    packaging.visible = false;
    screen::make_label(form, QStringLiteral("exopakowanie"), -1, {140, 700, 120, 60}, QStringLiteral("+ Opakow."),
                       packaging);
    Look mini = modifier_key(brak_back);
    mini.visible = false;
    screen::make_label(form, QStringLiteral("exbrak"), -1, {270, 700, 120, 60}, QStringLiteral("Mini"), mini);

    for (int i = 400; i <= 999; ++i) {
        if (s.virtual_menu_button_state(i) == 1)
            hide_grid_button(i);
    }
    const QString tag = QStringLiteral(" menu podreczne ");
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int i = 100 * n + 10 * r + c;
            s.virtual_menu_button_state[i] = 1;
            const CellControls cell = make_cell(form, i, page_places(r, c), tag, 12);
            screen::set_fore_colour(cell.mtxt, QColor(0, 0, 0));
            fill_page_cell(cell, i, tag);
        }
    }
    show_brand_banner(n);
    // Shown in front of the menu page whose dish opened it.
    form->show();
    form->raise();
}

void show_brand_banner(int brand)
{
    QWidget* logo = ui::find(QStringLiteral("tembo"));
    QWidget* caption = ui::find(QStringLiteral("tembo1"));
    if (brand == 4) {
        screen::load_picture(logo, QStringLiteral("Ikonki/tembo.jpg"));
        ui::set_caption(caption, QStringLiteral("Wirtualna Restauracja"));
    } else if (brand == 5) {
        screen::load_picture(logo, QStringLiteral("Ikonki/smakol.jpg"));
        ui::set_caption(caption, QStringLiteral("Smakol"));
    }
    handlers::run_click(QStringLiteral("kitchen_order_caption"), -1);
    if (till().order.phone_order_mode == 1) {
        if (QWidget* kuchenku = ui::find(QStringLiteral("kuchenku")))
            kuchenku->move(24, 703);
    }
}

void exkasa_Click(int index)
{
    handlers::run_click(QStringLiteral("akasa_Click"), index);
}

void tembo1_Click(int)
{
    if (QWidget* banner = ui::find(QStringLiteral("tembo1")))
        screen::set_frame_code(banner, screen::frame_code(banner) + 1);
}
