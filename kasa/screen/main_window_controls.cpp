/*
 * Fills the till window frm3 with its labels, pictures, arrow buttons and timers, each at a fixed
 * pixel place. One long pass does the work: it finds the form, moves it inside frm1, creates the
 * controls from back to front and leaves the form hidden. The order of that pass matters, because
 * Qt paints newer siblings over older ones and some looks read colours from controls that must
 * already exist. Captions, product names and the start state of two timers come from the state
 * behind till() as it stands at that moment. Timers are children of frm3 and are found again by
 * name, which is how the clock is switched on afterwards.
 */
#include "kasa/screen/main_window_controls.h"

#include "common/text/numbers.h"
#include "common/ui/kit.h"
#include "kasa/screen/connections.h"
#include "kasa/screen/look.h"
#include "kasa/till.h"

#include <QTimer>

using screen::Look;
using screen::key_look;

namespace {

// Faces are requested by name; where one is not installed, Qt's font matching picks a substitute,
// so text widths may differ between machines.
const QString arial_black = QStringLiteral("arial black");
const QString comic = QStringLiteral("Comic sans ms");
const QString inkpen = QStringLiteral("inkpen2 chords");

// The size is not stored because all six keys are 100 by 60, and the place is not final: the
// building loop shifts it before use.
struct Key {
    int x, y;
    QColor back;
    const char* caption;
};

// Order-register keys: stored place, colour and caption.
const Key register_keys[] = {
    {622, 325, QColor(255, 180, 180), "Paragon"}, {730, 325, QColor(180, 255, 180), "Faktura"},
    {838, 325, QColor(180, 180, 255), ""},        {622, 400, QColor(180, 255, 220), ""},
    {730, 400, QColor(255, 220, 180), ""},        {838, 400, QColor(220, 180, 255), ""},
};

// Row colours of the kitchen order table (the last two are spare).
const QColor kitchen_row_colours[] = {
    {250, 210, 160}, {100, 205, 100}, {120, 130, 255}, {245, 180, 100}, {200, 205, 100},
    {200, 100, 205}, {225, 120, 120}, {120, 225, 120}, {120, 120, 225}, {225, 225, 120},
};

// Places are relative to the corner of the chooser group, so the whole group can be moved by
// changing the one offset used in the building loop.
struct ChooserKey {
    QRect place;
    QColor back;
    const char* caption;
};
// Entry 0 is the plate behind the other three. It must stay first, since the keys are created in
// table order and have to lie above it. The index also selects text colour and wrapping in the
// loop, so reordering entries changes more than their place.
const ChooserKey chooser_keys[] = {
    {{0, 0, 320, 80}, {230, 230, 230}, ""},
    {{10, 10, 90, 60}, {150, 150, 255}, "Baza danych"},
    {{110, 10, 90, 60}, {255, 100, 60}, "Paragon"},
    {{210, 10, 90, 60}, {100, 255, 60}, "Faktura"},
};

// A variant that cannot be read as a number turns into product 0 here, as QVariant::toInt returns
// 0 on failure.
QString product_name_of(const QVariant& product)
{
    return till().screen.product_name(product.toInt()).toString();
}

// Replaces a timer of the same name instead of adding a second one, so building the window again
// leaves a single timer per name and lookups by name stay unambiguous. The interval is in
// milliseconds.
QTimer* make_timer(QWidget* parent, const QString& name, int interval, bool enabled)
{
    // findChildren returns a list of its own, so deleting a timer, which also removes it from the
    // parent's children, does not disturb the loop.
    for (QTimer* old : parent->findChildren<QTimer*>(name, Qt::FindDirectChildrenOnly))
        delete old;
    // The parent owns the timer and deletes it with the form; the returned pointer must not be
    // deleted by the caller while it is still in use elsewhere.
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(interval);
    // Wired before it is started, so that no tick can come before its handler is connected.
    screen::wire_timer(t);
    if (enabled)
        t->start();
    return t;
}

}  // namespace

// Needs frm3 to exist and the order, fiscal and startup settings to be loaded, since they are read
// once while building. Without frm3 it returns before touching anything, the stored captions
// included.
void build_main_window_controls()
{
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    if (!frm3)
        return;
    Till& t = till();
    // frm3 lies inside frm1, like the menu pages and the extras panel that are
    // drawn there later and must come out on top of it.
    if (QWidget* frm1 = ui::find_form(QStringLiteral("frm1")); frm1 && frm3->isWindow()) {
        // Changing the parent moves a widget to the corner of its new parent, so the place is
        // saved first and set again afterwards. The isWindow test skips all this when frm3 is
        // already a child.
        const QRect place = frm3->geometry();
        frm3->setParent(frm1, Qt::Widget);
        frm3->setGeometry(place);
        // An explicit hide is needed although setParent already makes the widget invisible: Qt
        // shows children along with their parent unless they were hidden explicitly, so showing
        // frm1 would bring up frm3 too.
        frm3->hide();
    }

    // Customer card and the main keys.
    Look card;
    card.stretch = true;
    card.frame = screen::frame_key;
    // Index -1 goes to names that stand for a single control; numbered names such as tlo or lbl
    // form groups, and name and index together pick one member.
    auto* abonament = screen::make_picture(frm3, QStringLiteral("abonament"), -1, {370, 7, 80, 52}, card);
    screen::load_picture(abonament, QStringLiteral("Ikonki\\karta klienta.jpg"));
    screen::make_label(frm3, QStringLiteral("dodaj"), -1, {530, 80, 110, 60}, QStringLiteral("DODAJ"),
                       key_look({200, 255, 200}));
    screen::make_label(frm3, QStringLiteral("anuluj"), -1, {647, 80, 110, 60}, QStringLiteral("ANULUJ"),
                       key_look({255, 200, 200}));
    screen::make_label(frm3, QStringLiteral("nowy"), -1, {764, 80, 110, 60}, QStringLiteral("PANEL"),
                       key_look({200, 200, 255}));
    screen::make_label(frm3, QStringLiteral("funkcje"), -1, {881, 80, 110, 60}, QStringLiteral("FUNKCJE"),
                       key_look({200, 200, 200}));
    Look big_card;
    big_card.stretch = true;
    big_card.visible = false;
    auto* kart = screen::make_picture(frm3, QStringLiteral("kart"), -1, {610, 170, 300, 160}, big_card);
    screen::load_picture(kart, QStringLiteral("Ikonki\\karta klienta.jpg"));

    // The order register group.
    t.order.order_panel_caption = QStringLiteral("Rejestracja");
    Look group;
    group.font = QStringLiteral("Arno pro");
    group.size = 18;
    group.fore = QColor(0, 0, 0);
    group.back = QColor(192, 192, 240);
    group.transparent = true;
    group.multi_line = true;
    group.visible = false;
    screen::make_label(frm3, QStringLiteral("tlo"), 2, {660, 230, 230, 60}, t.order.order_panel_caption, group);
    for (int k = 0; k < 6; ++k) {
        const Key& key = register_keys[k];
        Look l = key_look(key.back);
        l.bold = true;
        l.visible = false;
        // Stored places are shifted 20 left and 20 down: key 0, stored at 622, 325, lands at 602,
        // 345. The column step of 108 leaves 8 pixels between keys, the row step of 75 leaves 15.
        screen::make_label(frm3, QStringLiteral("rejkey"), k, {key.x - 20, key.y + 20, 100, 60},
                           QString::fromUtf8(key.caption), l);
    }
    Look amount;
    amount.size = 14;
    amount.bold = true;
    amount.align = Qt::AlignLeft;
    amount.transparent = true;
    amount.visible = false;
    screen::make_label(frm3, QStringLiteral("rejkwota"), -1, {630, 280, 120, 60}, QStringLiteral("+1328,50 zł."),
                       amount);

    // The set panel and the total lines.
    Look white;
    // This look and the following ones of the set panel do not set visible; the group is hidden
    // together by the loop after rabatzestaw. A control added to the group has to be added to that
    // list as well.
    white.back = QColor(255, 255, 255);
    white.placement = 2;
    // Created before the title and the lines because it covers the same area and would otherwise
    // hide them.
    screen::make_label(frm3, QStringLiteral("tlo"), 5, {510, 170, 470, 360}, QString(), white);
    Look sets;
    sets.font = comic;
    sets.size = 30;
    sets.bold = true;
    sets.fore = QColor(238, 255, 255);
    sets.back = QColor(119, 187, 255);
    sets.multi_line = true;
    sets.placement = 2;
    screen::make_label(frm3, QStringLiteral("tlo"), 4, {510, 170, 470, 60}, QStringLiteral("Zestawy obiadowe"), sets);
    Look line;
    line.font = comic;
    line.size = 28;
    line.fore = QColor(0, 0, 0);
    line.align = Qt::AlignLeft;
    line.transparent = true;
    line.multi_line = true;
    screen::make_label(frm3, QStringLiteral("rabaty"), 4, {518, 250, 480, 60}, QStringLiteral("11.70zł x 7"), line);
    // The captions are kept in the order state under 1 to 3, the same indices as their labels.
    // Label 4 of the rabaty group is the set line above them and has no caption stored here.
    t.order.rabaty_caption[1] = QStringLiteral("Suma: ");
    t.order.rabaty_caption[2] = QStringLiteral("Rabat: ");
    t.order.rabaty_caption[3] = QStringLiteral("Do zapłaty: ");
    line.size = 24;
    for (int i = 1; i <= 3; ++i) {
        // Lines start at 370, 420 and 470, so the last one ends at 520, just inside the panel,
        // which ends at 530.
        auto* total = screen::make_label(frm3, QStringLiteral("rabaty"), i, {518, 320 + 50 * i, 480, 50},
                                         t.order.rabaty_caption(i).toString(), line);
        // The amount to pay gets a heavier face at the same size, set after creation so that the
        // shared look stays unchanged.
        if (i == 3)
            ui::set_font(total, arial_black, 24);
    }

    // The eight order-line rows.
    for (int i = 0; i < 8; ++i) {
        // Rows are 77 apart and 70 high, which leaves a gap of 7; row 7 runs from 609 to 679. The
        // same step is used for the row labels and the delete keys, so a change has to be made in
        // all of them.
        Look pic = screen::dish_picture_look();
        pic.placement = 2;
        screen::make_picture(frm3, QStringLiteral("img"), i, {10, 70 + 77 * i, 80, 70}, pic);
        Look extra;
        extra.size = 8;
        extra.align = Qt::AlignLeft;
        extra.visible = false;
        screen::make_label(frm3, QStringLiteral("extraplus"), i, {13, 90 + 77 * i, 40, 20}, QStringLiteral("+Extra"),
                           extra);
        // Extra mark and badge lie inside the picture's rectangle, so both are created after it.
        // For row 0 the picture covers 70 to 140 and the badge 110 to 137.
        Look badge;
        badge.size = 22;
        badge.fore = QColor(255, 0, 0);
        badge.visible = false;
        auto* b = screen::make_label(frm3, QStringLiteral("imgwiele"), i, {50, 110 + 77 * i, 36, 27},
                                     QString::number(i), badge);
        // Makes Qt fill the label's background before painting, so the number stays readable over
        // the dish picture.
        b->setAutoFillBackground(true);
    }
    Look repeat;
    repeat.size = 22;
    repeat.fore = QColor(200, 200, 200);
    repeat.transparent = true;
    repeat.visible = false;
    // Sits on the picture of row 7, at 629 within its range of 609 to 679.
    screen::make_label(frm3, QStringLiteral("imgreply"), -1, {30, 629, 36, 27}, QStringLiteral("R"), repeat);
    for (int i = 0; i < 8; ++i) {
        Look row;
        row.size = 20;
        row.back = QColor(255, 255, 255);
        row.frame = screen::frame_row;
        row.placement = 2;
        screen::make_label(frm3, QStringLiteral("lbl"), i, {100, 70 + 77 * i, 370, 70}, QString(), row);
    }
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Three pictures a row, numbered straight through: row 7, column 2 becomes index 23 at
            // 247, 431. Dividing an index by 3 gives the row back, the remainder the column. They
            // overlap the row labels, so they are created after them.
            Look pic = screen::dish_picture_look();
            pic.visible = false;
            screen::make_picture(frm3, QStringLiteral("kuchimg"), 3 * r + c, {117 + 65 * c, 60 + 53 * r, 60, 50}, pic);
        }
    }

    // Set discount, quantity keys and the packaging line.
    Look discount;
    discount.font = arial_black;
    discount.size = 20;
    discount.align = Qt::AlignRight;
    discount.transparent = true;
    screen::make_label(frm3, QStringLiteral("rabatzestawa"), -1, {250, 666, 100, 70}, QStringLiteral("Rabat:"), discount);
    Look plus;
    plus.size = 42;
    plus.bold = true;
    plus.back = QColor(255, 120, 128);
    plus.fore = QColor(255, 255, 255);
    plus.frame = screen::frame_key;
    plus.placement = 2;
    screen::make_label(frm3, QStringLiteral("rdodaj"), -1, {890, 250, 80, 60}, QStringLiteral("+"), plus);
    // Copies the plus look, then changes size, colours and wrapping; bold, frame and placement
    // follow any change made to plus.
    Look minus = plus;
    minus.size = 34;
    minus.back = QColor(128, 255, 128);
    minus.fore = QColor(0, 0, 0);
    minus.multi_line = true;
    screen::make_label(frm3, QStringLiteral("rodejmij"), -1, {800, 250, 80, 60}, QStringLiteral("-"), minus);
    Look rule;
    rule.size = 24;
    rule.align = Qt::AlignLeft;
    rule.fore = QColor(0, 0, 0);
    rule.transparent = true;
    rule.multi_line = true;
    screen::make_label(frm3, QStringLiteral("rlinia"), -1, {520, 320, 400, 40},
                       QStringLiteral("------------------------"), rule);
    // Takes face, size and transparency from the discount caption, so caption and amount keep
    // matching.
    Look set_sum = discount;
    set_sum.align = Qt::AlignLeft;
    set_sum.fore = QColor(0, 0, 0);
    set_sum.multi_line = true;
    screen::make_label(frm3, QStringLiteral("rabatzestaw"), -1, {270, 664, 120, 70}, QStringLiteral("0,00zł."), set_sum);
    // The set panel and the discount group start hidden.
    for (const auto& [name, index] : std::initializer_list<std::pair<const char*, int>>{
             {"tlo", 5}, {"tlo", 4}, {"rabaty", 1}, {"rabaty", 2}, {"rabaty", 3}, {"rabaty", 4},
             {"rabatzestawa", -1}, {"rdodaj", -1}, {"rodejmij", -1}, {"rlinia", -1}, {"rabatzestaw", -1}})
        screen::set_shown(QLatin1String(name), index, false);
    Look packaging;
    packaging.font = QStringLiteral("arial");
    packaging.size = 16;
    packaging.fore = QColor(0, 0, 0);
    packaging.transparent = true;
    packaging.multi_line = true;
    packaging.visible = false;
    // The price is held in hundredths. Dividing by 100.0 keeps the fraction: 150 gives 1.5, where
    // a whole-number division would give 1. The text is made once, so it shows the price known at
    // build time.
    screen::make_label(frm3, QStringLiteral("opak"), -1, {80, 661, 250, 70},
                       QStringLiteral(" + Opakowanie : ")
                           + text::picture(t.order.packaging_price / 100.0, QStringLiteral("0.00")),
                       packaging);

    // Delete keys: their back colour is the fore colour of their row.
    for (int i = 0; i < 8; ++i) {
        Look del;
        del.font = inkpen;
        del.size = 26;
        del.fore = QColor(255, 0, 0);
        // Reads the colour from the finished row label, so this loop has to come after the one
        // creating lbl. The key also lies inside that row, 5 pixels from its top, bottom and right
        // edge, and must be stacked above it.
        del.back = screen::fore_colour_of(QStringLiteral("lbl"), i);
        del.multi_line = true;
        del.visible = false;
        screen::make_label(frm3, QStringLiteral("kasownik"), i, {415, 75 + 77 * i, 50, 60}, QStringLiteral("    X"), del);
    }
    Look del_loyalty;
    del_loyalty.font = inkpen;
    del_loyalty.size = 26;
    del_loyalty.fore = QColor(255, 0, 0);
    // The colour comes from member 3 of the tlo group, which this function does not create, so
    // that label has to be built before this point.
    del_loyalty.back = screen::fore_colour_of(QStringLiteral("tlo"), 3);
    del_loyalty.multi_line = true;
    del_loyalty.visible = false;
    screen::make_label(frm3, QStringLiteral("kasownikrabat"), -1, {920, 425, 26, 26}, QStringLiteral("X"), del_loyalty);

    // Checkout and held transaction.
    Look pay;
    pay.font = arial_black;
    pay.size = 22;
    pay.back = QColor(255, 255, 255);
    pay.fore = QColor(220, 220, 220);
    pay.multi_line = true;
    pay.placement = 2;
    screen::make_label(frm3, QStringLiteral("kasa"), -1, {878, 595, 100, 60}, QStringLiteral("KASA"), pay);
    Look held;
    held.font = QStringLiteral("arial");
    held.size = 14;
    held.bold = true;
    held.back = QColor(255, 0, 0);
    held.fore = QColor(255, 255, 255);
    held.multi_line = true;
    held.placement = 2;
    screen::make_label(frm3, QStringLiteral("kasadwa"), 0, {763, 595, 110, 60}, QStringLiteral("Transakcja odłożona"),
                       held);

    // Scroll arrows: picture buttons.
    const QString arrows[] = {QStringLiteral("Ikonki\\strzalkalewa.bmp"), QStringLiteral("Ikonki\\strzalkaprawa.bmp")};
    for (int k = 0; k < 2; ++k) {
        // Clears an arrow left from an earlier build, so a name and index never stand for two
        // buttons. The indices are 3 and 4, not 0 and 1.
        screen::remove_control(frm3, QStringLiteral("strzalka"), 3 + k);
        QPushButton* arrow = ui::make_button(frm3, QStringLiteral("strzalka"), 3 + k, {533 + 115 * k, 595, 100, 60});
        ui::load_picture(arrow, arrows[k]);
        arrow->hide();
        screen::wire(arrow);
    }

    // The seven window timers.
    make_timer(frm3, QStringLiteral("tmr"), 1000, t.fiscal.printer_mode > 0);
    // The timers passed false are only prepared here: they have their interval and handler but do
    // not tick until something starts them.
    make_timer(frm3, QStringLiteral("tmra"), 500, false);
    make_timer(frm3, QStringLiteral("puls"), 500, false);
    make_timer(frm3, QStringLiteral("pulsdelay"), 10000, false);
    make_timer(frm3, QStringLiteral("testtel"), 250, false);
    // Ticks from the start only when scale_mode is exactly 1, whereas tmr runs for each
    // printer_mode above 0.
    make_timer(frm3, QStringLiteral("wagatimer"), 500, t.startup.scale_mode == 1);
    make_timer(frm3, QStringLiteral("htmr"), 5000, false);

    // The scroll indicator.
    Look scroll;
    scroll.back = QColor(255, 255, 255);
    scroll.fore = QColor(0, 0, 0);
    scroll.size = 12;
    scroll.placement = 1;
    scroll.visible = false;
    screen::make_label(frm3, QStringLiteral("graf"), 0, {628, 570, 44, 20}, QString::number(t.order.order_list_scroll),
                       scroll);
    Look tick;
    tick.back = QColor(100, 100, 100);
    tick.visible = false;
    // Four thin labels form a bracket around the number: two horizontal lines at height 580,
    // ending 4 pixels short of the label on either side, and two 7-pixel ends at 580 and 720. They
    // use indices 1 to 4, because graf 0 is the number itself.
    const QRect ticks[] = {{580, 580, 44, 1}, {676, 580, 44, 1}, {580, 580, 1, 7}, {720, 580, 1, 7}};
    for (int k = 0; k < 4; ++k)
        screen::make_label(frm3, QStringLiteral("graf"), k + 1, ticks[k], QString(), tick);

    // The kitchen order table.
    Look list;
    list.back = QColor(250, 250, 250);
    list.frame = screen::frame_panel;
    list.placement = 1;
    list.multi_line = true;
    list.visible = false;
    // The heading keys and the height of the rows are derived from this rectangle, but the rows'
    // left edges are fixed numbers, so moving the list sideways needs those changed too.
    const QRect list_place(10, 69, 310, 625);
    screen::make_label(frm3, QStringLiteral("zam_lista"), -1, list_place, QString(), list);
    const struct {
        const char* caption;
        QColor back, fore;
    } kitchen_keys[] = {
        {"Zamówienia", {255, 100, 100}, {255, 255, 255}},
        {"Wydania", {100, 255, 100}, {100, 100, 100}},
        {"Komunikaty", {100, 150, 255}, {255, 255, 255}},
    };
    for (int k = 0; k < 3; ++k) {
        Look key;
        key.font = comic;
        key.size = 10;
        key.bold = true;
        key.back = kitchen_keys[k].back;
        key.fore = kitchen_keys[k].fore;
        key.frame = screen::frame_kitchen_key;
        key.placement = 2;
        key.visible = false;
        // Keys start at 16, 116 and 216, with 4 pixels between them; the last ends at 312, inside
        // the list's edge at 320.
        screen::make_label(frm3, QStringLiteral("zam_key"), k,
                           {list_place.left() + 6 + 100 * k, list_place.top() + 6, 96, 60},
                           QString::fromUtf8(kitchen_keys[k].caption), key);
    }
    for (int i = 0; i < 8; ++i) {
        const QColor colour = kitchen_row_colours[i];
        // Row 0 gets 72, and its label starts 80 lower at 152, clear of the heading keys, which
        // end at 135. Rows are 67 apart and 62 high; row 7 ends at 683, still inside the list,
        // which ends at 694.
        const int top = list_place.top() + 3 + 67 * i;
        Look row;
        row.size = 16;
        row.align = Qt::AlignLeft;
        row.back = colour;
        row.frame = screen::frame_kitchen_row;
        row.placement = 2;
        row.visible = false;
        screen::make_label(frm3, QStringLiteral("tabela_zam"), i, {18, top + 80, 297, 62}, QString(), row);
        Look x;
        x.font = comic;
        x.size = 18;
        x.bold = true;
        // Adding 255 modulo 256 lowers blue by one and wraps 0 to 255, so the value stays within
        // the range of a colour channel. Row 0 has blue 160, so its key gets 159, nearly the same
        // colour as the row.
        x.back = QColor(colour.red(), colour.green(), (colour.blue() + 255) % 256);
        x.fore = QColor(255, 30, 100);
        x.visible = false;
        screen::make_label(frm3, QStringLiteral("tabela_zama"), i, {270, top + 90, 40, 40}, QStringLiteral(" X "), x);
        Look priority;
        priority.font = comic;
        priority.size = 8;
        priority.back = QColor(255, 100, 100);
        priority.fore = QColor(255, 255, 255);
        priority.visible = false;
        priority.multi_line = true;
        screen::make_label(frm3, QStringLiteral("tabela_zamb"), i, {140, top + 85, 70, 15}, QStringLiteral("PRIORYTET"),
                           priority);
    }

    // Receipt/invoice chooser.
    for (int k = 0; k < 4; ++k) {
        const ChooserKey& key = chooser_keys[k];
        Look l;
        l.size = 14;
        l.back = key.back;
        // Only the last key, light green, takes black text; the plate and the other two use white.
        l.fore = k == 3 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        l.frame = screen::frame_key;
        l.placement = 2;
        l.multi_line = k == 1;
        // The offset moves the group into the window: the plate goes to 100, 80 and key 1 from 10,
        // 10 to 110, 90.
        screen::make_label(frm3, QStringLiteral("fakt"), k, key.place.translated(100, 80),
                           QString::fromUtf8(key.caption), l);
    }
    // The cover shows the background picture in its own size from the top-left
    // corner, as an unstretched picture sits.
    Look cover;
    cover.align = Qt::AlignLeft;
    cover.visible = false;
    // Its place in the order decides what it covers: controls created above lie under it when it
    // is shown, while the terminal, banknote and quick-item keys created below stay on top. Its
    // size reaches past the form, which clips it.
    auto* pusty = screen::make_picture(frm3, QStringLiteral("pusty"), -1, {0, 0, 2000, 2000}, cover);
    screen::load_picture(pusty, QStringLiteral("Ikonki\\bg_wood.jpg"));

    // Terminal and account keys.
    Look term;
    term.font = arial_black;
    term.size = 20;
    term.frame = screen::frame_key;
    term.placement = 1;
    term.back = QColor(225, 225, 225);
    term.visible = false;
    // Built with no width or height, so it takes up no room even when shown until it is given a
    // size.
    screen::make_label(frm3, QStringLiteral("termkey"), -1, {76, 520, 0, 0}, QString(), term);
    term.placement = 2;
    term.back = QColor(255, 100, 100);
    screen::make_label(frm3, QStringLiteral("termkeyB"), -1, {70, 492, 200, 85}, QStringLiteral("Zachowaj"), term);
    // A copy, so that the black text and wrapping set for this key do not reach termkeyA, which is
    // built from term afterwards.
    Look account = term;
    account.back = QColor(130, 240, 255);
    account.fore = QColor(0, 0, 0);
    account.multi_line = true;
    screen::make_label(frm3, QStringLiteral("kontokey"), -1, {70, 391, 200, 85}, QStringLiteral("Karta  klienta"),
                       account);
    term.back = QColor(100, 255, 100);
    screen::make_label(frm3, QStringLiteral("termkeyA"), -1, {70, 590, 200, 85}, QStringLiteral("Terminal"), term);

    // Banknote keys, the 100-złoty note on top; one protected step for all four
    // pictures: when one fails, all four stay empty.
    const QString notes[] = {QStringLiteral("Ikonki\\dziesieczlotych.jpg"), QStringLiteral("Ikonki\\dwadziesciazlotych.jpg"),
                             QStringLiteral("Ikonki\\piecdziesiatzlotych.jpg"), QStringLiteral("Ikonki\\stozlotych.jpg")};
    // Tops are listed by note index, so the highest index has the smallest top. The step of 79
    // leaves 9 pixels between notes 70 high.
    const int note_tops[] = {307, 228, 149, 70};
    ui::ClickLabel* banknot[4] = {};
    for (int k = 3; k >= 0; --k) {
        Look note;
        note.stretch = true;
        note.frame = screen::frame_key;
        note.visible = false;
        banknot[k] = screen::make_picture(frm3, QStringLiteral("banknot"), k, {134, note_tops[k], 140, 70}, note);
    }
    // The load stands to the left of && so that it runs for each note even after a failure; the
    // other way round, the first failure would skip the remaining loads.
    bool all_notes = true;
    for (int k = 0; k < 4; ++k)
        all_notes = screen::load_picture(banknot[k], notes[k]) && all_notes;
    if (!all_notes) {
        // Also empties the notes that did load, so the group never shows a mixture of pictures and
        // blanks.
        for (ui::ClickLabel* note : banknot)
            screen::set_picture(note, QPixmap());
    }

    // Quick-item keys with the names of their products at start.
    Look quick;
    quick.font = QStringLiteral("arial");
    quick.size = 14;
    quick.frame = screen::frame_key;
    quick.placement = 2;
    quick.visible = false;
    quick.back = QColor(250, 250, 70);
    // The name is looked up once here; a later change of the product setting does not reach the
    // caption by itself.
    screen::make_label(frm3, QStringLiteral("reklamowka"), -1, {735, 591, 128, 85},
                       product_name_of(t.order.display_param_a), quick);
    quick.back = QColor(120, 190, 200);
    screen::make_label(frm3, QStringLiteral("dostaw"), -1, {867, 591, 128, 85}, product_name_of(t.order.display_param_b),
                       quick);
    quick.back = QColor(0, 245, 195);
    screen::make_label(frm3, QStringLiteral("sztuc"), -1, {735, 491, 128, 85}, product_name_of(t.order.display_param_c),
                       quick);
    quick.back = QColor(200, 80, 180);
    quick.fore = QColor(255, 255, 255);
    // Uses the same rectangle as dostaw and is created later, so it covers that key when both are
    // shown. White text is set just before it and does not affect the three keys above.
    screen::make_label(frm3, QStringLiteral("ncczter"), -1, {867, 591, 128, 85},
                       product_name_of(t.order.display_param_d), quick);
    Look fifth;
    fifth.font = QStringLiteral("arial");
    fifth.size = 14;
    fifth.bold = true;
    fifth.back = QColor(255, 255, 255);
    fifth.fore = QColor(0, 0, 0);
    fifth.visible = false;
    screen::make_label(frm3, QStringLiteral("ncpie"), -1, {735, 391, 255, 85}, product_name_of(t.order.display_param_e),
                       fifth);
    fifth.size = 20;
    fifth.back = QColor(0, 190, 255);
    // An invalid colour replaces the black left from ncpie, so ncszes carries no text colour of
    // its own; bold and the face do carry over.
    fifth.fore = QColor();
    screen::make_label(frm3, QStringLiteral("ncszes"), -1, {735, 491, 200, 85}, product_name_of(t.order.display_param_f),
                       fifth);

    screen::set_shown(QStringLiteral("termkeyA"), -1, false);
    screen::set_shown(QStringLiteral("termkeyB"), -1, false);
    // Repeats the hide from the start because that one runs only when the form was moved into
    // frm1.
    frm3->hide();
}

// Does nothing when the form or its timer does not exist. The interval is the one given at build
// time, one second.
void start_clock_timer()
{
    // Only switched on: a clock that already ticks keeps its pace.
    QTimer* tmr = main_window_timer(QStringLiteral("tmr"));
    // start() on a running timer begins its interval anew, so without this test calls coming more
    // often than once a second would keep the tick from ever arriving.
    if (tmr && !tmr->isActive())
        tmr->start();
}

// Searches only the direct children of frm3, the level at which make_timer puts them, so a timer
// of the same name deeper in the window is not found.
QTimer* main_window_timer(const QString& name)
{
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    return frm3 ? frm3->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}
