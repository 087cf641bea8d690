/*
 * Builds the till's working window from constant tables of controls and keeps pointers to the
 * results in one static object. The build makes one batch of controls, then the timers, then a
 * second batch; after that it fills in captions and colours from the till's state, loads the
 * banknote pictures, fits the order lines and hides the form. Outside callers reach the object
 * through accessors, some of which finish a waiting build first. The kitchen caption, the clock
 * and the receipt sign are added later, on first use. When the form is destroyed the object is
 * emptied, so that no pointer to a dead control stays in it.
 */
#include "kasa/screen/main_window.h"
#include "kasa/screen/main_window_top_row.h"

#include "common/text/numbers.h"
#include "common/ui/built_later.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window_looks.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/screen_layout.h"
#include "kasa/screen/table_rows.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/till.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>

using kasa::till;
using kasa::Till;

namespace screen {

namespace {

using layout::origin_x;
using layout::origin_y;
using W = TillWindow;
using Control = ui::Control<TillWindow>;

// The one instance is reused for every build: a rebuild assigns new contents to it, so references
// handed out by the accessors stay valid while the pointers inside them change.
TillWindow& window()
{
    static TillWindow w;
    return w;
}

// A guarded pointer: Qt sets it to null when frm37 is destroyed, so empty_form needs no check of
// its own.
QPointer<QWidget>& frm37()
{
    static QPointer<QWidget> form;
    return form;
}

// The owner form's closing is its destruction: the program ends with it.
class OwnerClose : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs before the owner handles the event itself. Returning false lets the close go on as
    // usual after end_program has been called.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            TillTimerActions::current().end_program();
        return false;
    }
};

// The watcher is a child of the owner and goes with it. A second watcher on the same owner would
// call end_program twice for one close.
void watch_owner(QWidget* owner)
{
    // Watched once, however often the till window is built on it.
    const QString name = QStringLiteral("frm1_Destroy");
    // OwnerClose has no Q_OBJECT macro, so the type in this search matches like a plain QObject.
    // The object name is what identifies the watcher, and no other direct child of the owner may
    // carry it.
    if (!owner->findChild<OwnerClose*>(name, Qt::FindDirectChildrenOnly)) {
        auto* watch = new OwnerClose(owner);
        watch->setObjectName(name);
        owner->installEventFilter(watch);
    }
}

// The struct forgets a window whose form is destroyed.
void forget_when_destroyed(QWidget* form)
{
    // The captured pointer is only compared, since the form is already being torn down when the
    // signal comes. The comparison matters when a new form has been recorded in the meantime: the
    // late end of the old one must not empty the struct of the new one.
    QObject::connect(form, &QObject::destroyed, [form] {
        if (window().form == form)
            window() = {};
    });
}

using namespace till_window_looks;

// The main keys, the order register group, the set panel and the total lines.
const Control main_keys[] = {
    {.name = "abonament", .rect = {370, 7, 80, 52}, .look = card, .picture = "Ikonki\\karta klienta.jpg",
     .one = &W::abonament,
     .act = ui::act<&OrderKeyActions::abonament_MouseDown>},
    {.name = "dodaj", .rect = {530, 80, 110, 60}, .caption = "DODAJ", .look = key_look({200, 255, 200}),
     .one = &W::dodaj, .act = ui::click_runs<&OrderKeyActions::show_menu>},
    {.name = "anuluj", .rect = {647, 80, 110, 60}, .caption = "ANULUJ", .look = key_look({255, 200, 200}),
     .one = &W::anuluj, .act = ui::click_runs<&OrderKeyActions::cancel_order>},
    {.name = "nowy", .rect = {764, 80, 110, 60}, .caption = "PANEL", .look = key_look({200, 200, 255}),
     .one = &W::nowy},
    {.name = "funkcje", .rect = {881, 80, 110, 60}, .caption = "FUNKCJE", .look = key_look({200, 200, 200}),
     .one = &W::funkcje, .click = &W::funkcje_Click},
    {.name = "kart", .rect = {610, 170, 300, 160}, .look = hidden_card, .picture = "Ikonki\\karta klienta.jpg",
     .one = &W::kart, .act = ui::act<&TopRowActions::kart_MouseDown>},
    // Caption: order_panel_caption.
    {.name = "tlo", .index = 2, .rect = {660, 230, 230, 60}, .look = register_caption, .one = &W::tlo2,
     .click = &W::tlo_Click},
    // The register keys: the stored place moved 20 left and 20 down.
    {.name = "rejkey", .index = 0, .rect = {602, 345, 100, 60}, .caption = "Paragon",
     .look = register_key({255, 180, 180}), .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkey", .index = 1, .rect = {710, 345, 100, 60}, .caption = "Faktura",
     .look = register_key({180, 255, 180}), .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkey", .index = 2, .rect = {818, 345, 100, 60}, .look = register_key({180, 180, 255}),
     .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkey", .index = 3, .rect = {602, 420, 100, 60}, .look = register_key({180, 255, 220}),
     .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkey", .index = 4, .rect = {710, 420, 100, 60}, .look = register_key({255, 220, 180}),
     .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkey", .index = 5, .rect = {818, 420, 100, 60}, .look = register_key({220, 180, 255}),
     .many = &W::rejkey, .act = ui::act<&TopRowActions::rejkey_Click>},
    {.name = "rejkwota", .rect = {630, 280, 120, 60}, .caption = "+1328,50 zł.", .look = register_amount,
     .one = &W::rejkwota},
    {.name = "tlo", .index = 5, .rect = {510, 170, 470, 360}, .look = set_panel, .one = &W::tlo5,
     .click = &W::tlo_Click},
    {.name = "tlo", .index = 4, .rect = {510, 170, 470, 60}, .caption = "Zestawy obiadowe", .look = set_title,
     .one = &W::tlo4, .click = &W::tlo_Click},
    {.name = "rabaty", .index = 4, .rect = {518, 250, 480, 60}, .caption = "11.70zł x 7", .look = set_line,
     .one = &W::rabaty4},
    // Captions: the order's total captions.
    {.name = "rabaty", .index = 1, .rect = {518, 370, 480, 50}, .look = total_line, .one = &W::rabaty1},
    {.name = "rabaty", .index = 2, .rect = {518, 420, 480, 50}, .look = total_line, .one = &W::rabaty2},
    {.name = "rabaty", .index = 3, .rect = {518, 470, 480, 50}, .look = due_line, .one = &W::rabaty3},
};

// One order line; the window has eight, 77 pixels apart. Badge caption: the line's number.
const Control order_line[] = {
    {.name = "img", .index = 0, .rect = {10, 70, 80, 70}, .look = row_picture, .many = &W::img,
     .act = ui::act<&OrderKeyActions::img_MouseDown>},
    {.name = "extraplus", .index = 0, .rect = {13, 90, 40, 20}, .caption = "+Extra", .look = extra_mark,
     .many = &W::extraplus},
    {.name = "imgwiele", .index = 0, .rect = {50, 110, 36, 27}, .look = quantity_badge, .many = &W::imgwiele,
     .act = ui::act<&OrderKeyActions::imgwiele_MouseDown>},
};

// One row with a count makes all eight labels: label i stands at y = 70 + 77 i, so label 7 is at
// 609. The step must stay equal to the one used to repeat order_line and to the one of kasownik,
// or texts, pictures and delete keys drift apart.
const Control line_labels[] = {
    {.name = "imgreply", .rect = {30, 629, 36, 27}, .caption = "R", .look = repeat_mark, .one = &W::imgreply},
    {.name = "lbl", .index = 0, .rect = {100, 70, 370, 70}, .look = line_row, .count = 8, .step = {0, 77},
     .many = &W::lbl, .act = ui::click_runs<&reset_screen>},
};

// One row of three kitchen pictures; the window has eight, 53 pixels apart.
const Control kitchen_pictures[] = {
    {.name = "kuchimg", .index = 0, .rect = {117, 60, 60, 50}, .look = kitchen_picture, .count = 3, .step = {65, 0},
     .many = &W::kuchimg},
};

// The discount group, the packaging line, the delete keys, checkout and arrows.
const Control discount_and_checkout[] = {
    {.name = "rabatzestawa", .rect = {250, 666, 100, 70}, .caption = "Rabat:", .look = set_discount,
     .one = &W::rabatzestawa},
    {.name = "rdodaj", .rect = {890, 250, 80, 60}, .caption = "+", .look = plus_key, .one = &W::rdodaj,
     .act = ui::click_runs<&OrderKeyActions::add_one>},
    {.name = "rodejmij", .rect = {800, 250, 80, 60}, .caption = "-", .look = minus_key, .one = &W::rodejmij,
     .act = ui::click_runs<&OrderKeyActions::remove_one>},
    {.name = "rlinia", .rect = {520, 320, 400, 40}, .caption = "------------------------", .look = rule,
     .one = &W::rlinia},
    {.name = "rabatzestaw", .rect = {270, 664, 120, 70}, .caption = "0,00zł.", .look = set_sum,
     .one = &W::rabatzestaw},
    // Caption: the packaging price.
    {.name = "opak", .rect = {80, 661, 250, 70}, .look = packaging, .one = &W::opak},
    {.name = "kasownik", .index = 0, .rect = {415, 75, 50, 60}, .caption = "    X", .look = delete_key, .count = 8,
     .step = {0, 77}, .many = &W::kasownik, .act = ui::act<&OrderKeyActions::kasownik_Click>},
    {.name = "kasownikrabat", .rect = {920, 425, 26, 26}, .caption = "X", .look = delete_key,
     .one = &W::kasownikrabat, .act = ui::act<&OrderKeyActions::kasownikrabat_Click>},
    {.name = "kasa", .rect = {878, 595, 100, 60}, .caption = "KASA", .look = pay_key, .one = &W::kasa,
     .act = ui::act<&OrderKeyActions::kasa_Click>},
    {.name = "kasadwa", .index = 0, .rect = {763, 595, 110, 60}, .caption = "Transakcja odłożona", .look = held_key,
     .one = &W::kasadwa, .act = ui::act<&OrderKeyActions::kasadwa_Click>},
    // Below the order panel, where nothing else stands.
    {.name = "zalegla", .rect = {520, 692, 480, 60}, .look = waiting_key, .one = &W::zalegla,
     .act = ui::click_runs<&OrderKeyActions::print_waiting_invoices>},
    {.name = "strzalka", .index = 3, .rect = {533, 595, 100, 60}, .look = hidden,
     .picture = "Ikonki\\strzalkalewa.bmp", .button = true, .many_buttons = &W::strzalka,
     .act = ui::act<&OrderKeyActions::strzalka_MouseDown>},
    {.name = "strzalka", .index = 4, .rect = {648, 595, 100, 60}, .look = hidden,
     .picture = "Ikonki\\strzalkaprawa.bmp", .button = true, .many_buttons = &W::strzalka,
     .act = ui::act<&OrderKeyActions::strzalka_MouseDown>},
};

// Each timer with the action its tick calls (wagatimer's is the weighing window's).
using Timers = TillTimerActions;
// Each row ties an object name and an interval to the TillWindow field that receives the timer.
// make_timers walks the whole table, so a further timer needs a field and a row. A row with an
// empty tick is made but not connected here.
const struct {
    const char* name;
    int interval;
    io::ClockTimer* W::*timer;
    ui::RowAction tick;
} timers[] = {
    {"tmr", 1000, &W::tmr, ui::act<&Timers::tmr_Timer>},
    {"tmra", 500, &W::tmra, ui::act<&Timers::tmra_Timer>},
    {"puls", 500, &W::puls, ui::act<&Timers::puls_Timer>},
    {"pulsdelay", 10000, &W::pulsdelay, ui::act<&Timers::pulsdelay_Timer>},
    {"testtel", 250, &W::testtel, ui::act<&Timers::testtel_Timer>},
    {"wagatimer", 500, &W::wagatimer, {}},
    {"htmr", 5000, &W::htmr, ui::act<&Timers::htmr_Timer>},
};

// A touch on any part of the order-list indicator.
constexpr ui::RowAction indicator_touch = ui::press_runs<&OrderKeyActions::back_to_current_order>;

// The order-list indicator and the kitchen order table, whose places count from
// the order list zam_lista (10, 69): keys 6 in and down, rows 3 + 67 i down.
const Control indicator_and_kitchen[] = {
    // Caption: order_list_scroll.
    // The number is the indicator's key, a finger's size; the ticks beside it are
    // drawn lines.
    {.name = "graf", .index = 0, .rect = {628, 555, 44, 40}, .look = scroll_number, .many = &W::graf, .act = indicator_touch},
    {.name = "graf", .index = 1, .rect = {580, 580, 44, 1}, .look = scroll_tick, .many = &W::graf},
    {.name = "graf", .index = 2, .rect = {676, 580, 44, 1}, .look = scroll_tick, .many = &W::graf},
    {.name = "graf", .index = 3, .rect = {580, 580, 1, 7}, .look = scroll_tick, .many = &W::graf},
    {.name = "graf", .index = 4, .rect = {720, 580, 1, 7}, .look = scroll_tick, .many = &W::graf},
    {.name = "zam_lista", .rect = {10, 69, 310, 625}, .look = order_list, .one = &W::zam_lista,
     .act = ui::act<&KitchenTableActions::zam_lista_Click>},
    {.name = "zam_key", .index = 0, .rect = {16, 75, 96, 60}, .caption = "Zamówienia",
     .look = kitchen_key({255, 100, 100}, white), .many = &W::zam_key, .act = ui::act<&KitchenTableActions::zam_key_Click>},
    {.name = "zam_key", .index = 1, .rect = {116, 75, 96, 60}, .caption = "Wydania",
     .look = kitchen_key({100, 255, 100}, {100, 100, 100}), .many = &W::zam_key, .act = ui::act<&KitchenTableActions::zam_key_Click>},
    {.name = "zam_key", .index = 2, .rect = {216, 75, 96, 60}, .caption = "Komunikaty",
     .look = kitchen_key({100, 150, 255}, white), .many = &W::zam_key, .act = ui::act<&KitchenTableActions::zam_key_Click>},
};

// One row of the kitchen table; the window has eight, 67 pixels apart.
const Control kitchen_table_row[] = {
    {.name = "tabela_zam", .index = 0, .rect = {18, 152, 297, 62}, .look = kitchen_row, .many = &W::tabela_zam,
     .act = ui::act<&KitchenTableActions::tabela_zam_Click>},
    {.name = "tabela_zama", .index = 0, .rect = {270, 162, 40, 40}, .caption = " X ", .look = kitchen_row_key,
     .many = &W::tabela_zama, .act = ui::act<&KitchenTableActions::tabela_zama_Click>},
    {.name = "tabela_zamb", .index = 0, .rect = {140, 157, 70, 15}, .caption = "PRIORYTET", .look = priority_mark,
     .many = &W::tabela_zamb, .act = ui::act<&KitchenTableActions::tabela_zamb_Click>},
};

// Row colours of the kitchen order table (the last two are spare).
const QColor kitchen_row_colours[] = {
    {250, 210, 160}, {100, 205, 100}, {120, 130, 255}, {245, 180, 100}, {200, 205, 100},
    {200, 100, 205}, {225, 120, 120}, {120, 225, 120}, {120, 120, 225}, {225, 225, 120},
};

// The chooser, the cover, the terminal, account and banknote keys, the quick items.
const Control chooser_and_payment_keys[] = {
    {.name = "fakt", .index = 0, .rect = {100, 80, 320, 80}, .look = chooser_key({230, 230, 230}, white, false),
     .many = &W::fakt},
    {.name = "fakt", .index = 1, .rect = {110, 90, 90, 60}, .caption = "Baza danych",
     .look = chooser_key({150, 150, 255}, white, true), .many = &W::fakt},
    {.name = "fakt", .index = 2, .rect = {210, 90, 90, 60}, .caption = "Paragon",
     .look = chooser_key({255, 100, 60}, white, false), .many = &W::fakt},
    {.name = "fakt", .index = 3, .rect = {310, 90, 90, 60}, .caption = "Faktura",
     .look = chooser_key({100, 255, 60}, black, false), .many = &W::fakt},
    {.name = "pusty", .rect = {0, 0, 2000, 2000}, .look = cover, .picture = "Ikonki\\bg_wood.jpg", .one = &W::pusty},
    {.name = "termkey", .rect = {76, 520, 0, 0}, .look = terminal_field, .one = &W::termkey},
    {.name = "termkeyB", .rect = {70, 492, 200, 85}, .caption = "Zachowaj", .look = terminal_key({255, 100, 100}),
     .one = &W::termkeyB, .act = ui::act<&OrderKeyActions::termkeyB_Click>},
    {.name = "kontokey", .rect = {70, 391, 200, 85}, .caption = "Karta  klienta", .look = account_key,
     .one = &W::kontokey},
    {.name = "termkeyA", .rect = {70, 590, 200, 85}, .caption = "Terminal", .look = terminal_key({100, 255, 100}),
     .one = &W::termkeyA, .act = ui::act<&OrderKeyActions::termkeyA_MouseDown>},
    // The 100-złoty note first, at the top; pictures after the table.
    {.name = "banknot", .index = 3, .rect = {134, 70, 140, 70}, .look = banknote, .many = &W::banknot,
     .act = ui::act<&OrderKeyActions::banknot_MouseDown>},
    {.name = "banknot", .index = 2, .rect = {134, 149, 140, 70}, .look = banknote, .many = &W::banknot,
     .act = ui::act<&OrderKeyActions::banknot_MouseDown>},
    {.name = "banknot", .index = 1, .rect = {134, 228, 140, 70}, .look = banknote, .many = &W::banknot,
     .act = ui::act<&OrderKeyActions::banknot_MouseDown>},
    {.name = "banknot", .index = 0, .rect = {134, 307, 140, 70}, .look = banknote, .many = &W::banknot,
     .act = ui::act<&OrderKeyActions::banknot_MouseDown>},
    // Captions: the names of the quick items' products.
    {.name = "reklamowka", .rect = {735, 591, 128, 85}, .look = quick_key({250, 250, 70}), .one = &W::reklamowka,
     .act = ui::act<&OrderKeyActions::reklamowka_Click>},
    {.name = "dostaw", .rect = {867, 591, 128, 85}, .look = quick_key({120, 190, 200}), .one = &W::dostaw,
     .act = ui::act<&OrderKeyActions::dostaw_Click>},
    {.name = "sztuc", .rect = {735, 491, 128, 85}, .look = quick_key({0, 245, 195}), .one = &W::sztuc,
     .act = ui::act<&OrderKeyActions::sztuc_Click>},
    {.name = "ncczter", .rect = {867, 591, 128, 85}, .look = quick_key({200, 80, 180}, white), .one = &W::ncczter,
     .act = ui::act<&OrderKeyActions::ncczter_Click>},
    {.name = "ncpie", .rect = {735, 391, 255, 85}, .look = fifth_item, .one = &W::ncpie,
     .act = ui::act<&OrderKeyActions::ncpie_Click>},
    {.name = "ncszes", .rect = {735, 491, 200, 85}, .look = sixth_item, .one = &W::ncszes},
};

// Banknote pictures by index: the 10-złoty note is the lowest key.
const char* const banknote_pictures[] = {"Ikonki\\dziesieczlotych.jpg", "Ikonki\\dwadziesciazlotych.jpg",
                                         "Ikonki\\piecdziesiatzlotych.jpg", "Ikonki\\stozlotych.jpg"};

// Can run again on the same frm3: timers of the same names are removed first, so one tick never
// calls its action twice. The timers are children of frm3 and are destroyed with it.
void make_timers(QWidget* frm3, TillWindow& w)
{
    const Till& t = till();
    for (const auto& row : timers) {
        const QString name = QLatin1String(row.name);
        // Only direct children are searched, because the timers are made directly on frm3. The old
        // timer is deleted at once and not later, so that it cannot tick beside its successor.
        for (io::ClockTimer* old : frm3->findChildren<io::ClockTimer*>(name, Qt::FindDirectChildrenOnly))
            delete old;
        auto* timer = new io::ClockTimer(frm3);
        timer->setObjectName(name);
        timer->setInterval(row.interval);
        // The table holds a pointer to member, so this writes to the field the row names, for
        // example w.puls for the row "puls".
        w.*row.timer = timer;
        if (row.tick.tick)
            QObject::connect(timer, &io::ClockTimer::timeout, frm3, row.tick.tick);
    }
    // The clock ticks from the start without a fiscal printer; the scale is polled
    // when it is switched on.
    if (t.fiscal.printer_mode != fiscal::PrinterMode::fiscal_printer)
        w.tmr->start();
    // With any other scale mode the timer exists but stays stopped here, so w.wagatimer can be
    // used without a null check after a build.
    if (t.startup.scale_mode == 1)
        w.wagatimer->start();
}

QString product_name_of(qint32 product)
{
    return till().catalogue.product(product).name;
}

// Needs both batches of controls: it reads order lines and delete keys from the first, and the
// indicator and kitchen rows from the second. Lists that belong together are walked with one
// index, so lbl must be at least as long as kasownik, and tabela_zama as long as tabela_zam.
void fill_computed_captions_and_colours(TillWindow& w)
{
    const kasa::OrderState& o = till().order;
    ui::set_caption(w.tlo2, o.order_panel_caption);
    ui::set_caption(w.rabaty1, o.total_captions.sum);
    ui::set_caption(w.rabaty2, o.total_captions.discount);
    ui::set_caption(w.rabaty3, o.total_captions.due);
    // The badge texts count from 0, like the list index: the first line gets "0" and the eighth
    // "7".
    for (int i = 0; i < w.imgwiele.size(); ++i) {
        ui::set_caption(w.imgwiele[i], QString::number(i));
        // Opaque without a back colour of its own.
        w.imgwiele[i]->setAutoFillBackground(true);
    }
    // The price is kept in hundredths. Dividing by 100.0 and not by 100 keeps the fraction: 150
    // gives 1.5, while whole-number division would give 1.
    ui::set_caption(w.opak, QStringLiteral(" + Opakowanie : ") + text::picture(o.packaging_price / 100.0, QStringLiteral("0.00")));
    // Delete keys: their back colour is the fore colour of their row, or of the order panel.
    for (int i = 0; i < w.kasownik.size(); ++i)
        set_back_colour(w.kasownik[i], fore_colour(w.lbl[i]));
    // No table here makes tlo3. If it is absent, the key takes the default text colour and the
    // build goes on.
    set_back_colour(w.kasownikrabat, fore_colour_or_default(w.tlo3));
    ui::set_caption(w.graf[0], QString::number(o.order_list_scroll));
    // The colour table has ten entries for eight rows. More than ten rows would read past its end,
    // so the table has to grow with them.
    for (int i = 0; i < w.tabela_zam.size(); ++i) {
        const QColor colour = kitchen_row_colours[i];
        set_back_colour(w.tabela_zam[i], colour);
        // Adding 255 modulo 256 takes one off the blue part, and 0 would wrap to 255. Row 0 with
        // blue 160 gives its X key 159, and row 2 with blue 255 gives 254, so the key's colour
        // looks the same as the row's but is not equal to it.
        set_back_colour(w.tabela_zama[i], QColor(colour.red(), colour.green(), (colour.blue() + 255) % 256));
    }
    ui::set_caption(w.reklamowka, product_name_of(o.quick_item_products.reklamowka));
    ui::set_caption(w.dostaw, product_name_of(o.quick_item_products.dostaw));
    ui::set_caption(w.sztuc, product_name_of(o.quick_item_products.sztuc));
    ui::set_caption(w.ncczter, product_name_of(o.quick_item_products.ncczter));
    ui::set_caption(w.ncpie, product_name_of(o.quick_item_products.ncpie));
    ui::set_caption(w.ncszes, product_name_of(o.quick_item_products.ncszes));
}

// The table lists the notes from index 3 down to 0, so the list is filled in that order. After the
// reversal, position k holds note k and matches banknote_pictures[k]. The reversal must therefore
// run exactly once per build, before the pictures are loaded.
void load_banknote_pictures(TillWindow& w)
{
    // Made from the 100-złoty note down; kept by index.
    std::reverse(w.banknot.begin(), w.banknot.end());
    // One protected step for all four pictures: when one fails, all four stay empty.
    bool all_notes = true;
    // The load stands on the left of &&, so each picture is tried even after an earlier one has
    // failed.
    for (int k = 0; k < w.banknot.size(); ++k)
        all_notes = ui::load_control_picture(w.banknot[k], QString::fromLatin1(banknote_pictures[k])) && all_notes;
    // Takes away the pictures that did load, so the keys never show a mixture of notes with and
    // without a picture.
    if (!all_notes) {
        for (ui::ClickLabel* note : w.banknot)
            set_picture(note, QPixmap());
    }
}

}  // namespace

// The waiting build is finished before the reference is returned. The form can still be null
// afterwards, so callers that need a control have to test it.
const TillWindow& till_window()
{
    ui::build_waiting();
    return window();
}

// Starts no build, which suits fit_order_lines: that runs inside the build itself and again on
// events of the pages, where it should work only with what is already there.
const TillWindow& built_till_window()
{
    return window();
}

// Finishes a waiting build first, as till_window does. Otherwise a look stored now would be lost
// when the build empties the struct.
TillWindow& till_window_to_paint()
{
    ui::build_waiting();
    return window();
}

QWidget* empty_form()
{
    return frm37();
}

// The label is made once per form: its pointer is kept in the struct, and when the struct is
// emptied with the form, the next call makes a new label on the new form.
void show_kitchen_order_caption()
{
    // Tested before build_waiting, so that a call outside the telephone mode does not force the
    // window to be built.
    if (!till().order.phone_order_mode)
        return;
    ui::build_waiting();
    TillWindow& w = window();
    if (!w.kuchenku && w.form) {
        const Control caption[] = {
            {.name = "kuchenku", .rect = {360, 710, 400, 60},
             .look = {.size = 18, .fore = QColor(0xBE, 0xBE, 0xFF), .align = Qt::AlignLeft, .placement = centre},
             .one = &W::kuchenku},
        };
        // Stores the new label in w.kuchenku through the row's member pointer, which is why the
        // field is tested again below. Without a form nothing is made and the field stays null.
        ui::make_controls(w.form, caption, w);
    }
    if (w.kuchenku) {
        ui::set_caption(w.kuchenku, QStringLiteral("Zamówienie do kuchni"));
        w.kuchenku->show();
        w.kuchenku->raise();
    }
}

// Called with the time already formatted as text. Without a form it does nothing, so an early tick
// is harmless and a later one makes the labels.
void show_clock_and_sign(const QString& time, bool invoice)
{
    ui::build_waiting();
    TillWindow& w = window();
    if (!w.form)
        return;
    // The two labels are made together from one table and are emptied together with the struct, so
    // one test covers both.
    if (!w.zegar || !w.fakturaznak) {
        const Control clock[] = {
            {.name = "zegar", .rect = {10, 725, 55, 52},
             .look = {.size = 16, .fore = QColor(30, 30, 30), .align = Qt::AlignLeft, .placement = centre},
             .one = &W::zegar},
            // On a white plate: green or red letters cannot be read on the wood.
            {.name = "fakturaznak", .rect = {10, 700, 150, 40}, .look = {.font = comic, .size = 20,
             .back = QColor(255, 255, 255), .align = Qt::AlignLeft, .placement = centre},
             .one = &W::fakturaznak},
        };
        ui::make_controls(w.form, clock, w);
    }
    ui::set_caption(w.zegar, time);
    ui::set_caption(w.fakturaznak, invoice ? QStringLiteral("FAKTURA") : QStringLiteral("PARAGON"));
    set_fore_colour(w.fakturaznak, invoice ? QColor(255, 80, 80) : QColor(30, 200, 30));
    // Raised at each call and not only when made, so that controls brought to the front since the
    // last call do not stay above the clock and the sign.
    for (QWidget* label : {static_cast<QWidget*>(w.zegar), static_cast<QWidget*>(w.fakturaznak)}) {
        label->show();
        label->raise();
    }
}

void make_empty_till_form()
{
    frm37() = ui::make_form(QStringLiteral("frm37"), QString(), QRect());
}

// Makes frm3 and both halves of its contents in a fixed order: the struct is emptied and given its
// form, then the top row is stored in it, then the remaining controls are added.
const TillWindow& build_till_form(QWidget* owner)
{
    Till& t = till();
    const int width = t.screen.till_screen_width;
    const int height = t.screen.till_screen_height;
    // Empty at start-up, when no one has logged in yet.
    const QString employee = t.order.current_employee_name;
    QWidget* f = ui::make_form(QStringLiteral("frm3"),
                               QString::fromUtf8("Obsługa kasowa.           Kasjer:") + employee,
                               QRect(0, 0, width, height), owner);
    TillWindow& w = window();
    // Drops the pointers to an earlier form's controls and timers, and also the remembered key
    // looks, which would otherwise describe keys that no longer exist.
    w = {};
    // Has to be set before build_main_window_controls is called. That function empties the struct
    // when it sees a form it does not know, and the top row stored just below would be lost.
    w.form = f;
    forget_when_destroyed(f);
    build_top_row(f, w);
    return build_main_window_controls(f, owner);
}

// Accepts a frm3 from build_till_form or one made elsewhere; for a null form it returns the struct
// unchanged. The steps depend on each other: the till's captions are reset before they are copied
// to the labels, and the controls exist before they are coloured and fitted.
const TillWindow& build_main_window_controls(QWidget* frm3, QWidget* owner)
{
    TillWindow& w = window();
    if (!frm3)
        return w;
    // A form that is not the recorded one starts with an empty struct and gets its own destruction
    // hook. For a form that came through build_till_form this is skipped, so the top row is kept
    // and the hook is not connected twice.
    if (w.form != frm3) {
        w = {};
        w.form = frm3;
        forget_when_destroyed(frm3);
    }
    Till& t = till();
    // frm3 lies inside frm1, like the menu pages and the extras panel that are
    // drawn there later and must come out on top of it.
    if (owner && frm3->isWindow()) {
        // Saved first because setParent moves the widget to the top left corner of its new parent.
        // The flag Qt::Widget turns it from a window into an ordinary child.
        const QRect place = frm3->geometry();
        frm3->setParent(owner, Qt::Widget);
        frm3->setGeometry(place);
        // An explicit hide keeps the form hidden when its parent is shown later; it then appears
        // only when it is shown itself.
        frm3->hide();
    }
    // Asks the form for its parent and does not use the owner argument, so a frm3 that was already
    // a child is covered as well.
    if (QWidget* frm1 = frm3->parentWidget())
        watch_owner(frm1);
    // Resets the captions in the till's state, not on the labels.
    // fill_computed_captions_and_colours copies them from there, so this must come before it.
    t.order.order_panel_caption = QStringLiteral("Rejestracja");
    t.order.total_captions = {};

    Rows<TillWindow> before_timers;
    add_rows(before_timers, main_keys);
    // Repeats the group of three controls eight times, moving the index on by 1 and the place by
    // 77 each time: img 3 stands at y = 70 + 3 x 77 = 301.
    add_repeated(before_timers, order_line, 8, 1, {0, 77});
    add_rows(before_timers, line_labels);
    // The index moves on by 3 because each repetition already makes three pictures. The last one
    // covers kuchimg 21 to 23 at y = 60 + 7 x 53 = 431.
    add_repeated(before_timers, kitchen_pictures, 8, 3, {0, 53});
    add_rows(before_timers, discount_and_checkout);
    make_rows(frm3, before_timers, w);
    make_timers(frm3, w);
    Rows<TillWindow> after_timers;
    add_rows(after_timers, indicator_and_kitchen);
    // Row 7 starts at y = 152 + 7 x 67 = 621 and is 62 high, so it ends at 683, inside the list
    // background zam_lista that reaches down to 694.
    add_repeated(after_timers, kitchen_table_row, 8, 1, {0, 67});
    // Qt places a later child above its earlier siblings, so table order decides what covers what.
    // The large cover pusty comes after the order lines and kitchen rows, but before the terminal,
    // account and banknote keys, which stay visible above it.
    add_rows(after_timers, chooser_and_payment_keys);
    make_rows(frm3, after_timers, w);

    fill_computed_captions_and_colours(w);
    load_banknote_pictures(w);
    // Needs the lines and their delete keys, because the text margin is worked out from the places
    // of both.
    fit_order_lines();
    frm3->hide();
    return w;
}

namespace {

// The pages laid over the order lines' right end.
QList<QPointer<QWidget>>& pages_over_lines()
{
    // The guarded pointers become null when a page is destroyed. Readers have to skip such entries
    // until keep_order_lines_beside clears them out.
    static QList<QPointer<QWidget>> pages;
    return pages;
}

// One filter belongs to each registered page as its child, so it ends with the page and needs no
// removal.
class PageOverLines final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt has updated the page's visibility and position before it sends these events, so the
        // fitting already sees the new state. A resize alone needs no new fitting, since only the
        // page's left edge counts.
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::Move)
            fit_order_lines();
        return false;
    }
};

// The room a line keeps clear of a control beside it.
constexpr int clearance = 4;

}  // namespace

// Sets only the right margin of each line and leaves its geometry alone, so the result is worked
// out afresh each time and repeated calls do not add up. With the table's places a line ends at
// 100 + 370 - 1 = 469 and its delete key starts at 415: the text must end at 415 - 4 = 411, which
// makes the margin 58.
void fit_order_lines()
{
    const TillWindow& w = built_till_window();
    for (int i = 0; i < w.lbl.size(); ++i) {
        ui::ClickLabel* line = w.lbl[i];
        if (!line || !line->parentWidget())
            continue;
        // The line's right end on its parent: before its delete key.
        int right = line->geometry().right();
        // The key counts even while it is hidden, so the text does not change its width when the
        // key appears. A line without a key keeps its full width at this step.
        if (i < w.kasownik.size() && w.kasownik[i])
            right = std::min(right, w.kasownik[i]->x() - clearance);
        for (const QPointer<QWidget>& page : pages_over_lines()) {
            if (!page || !page->isVisible())
                continue;
            // The page may have a different parent from the line, so its left edge goes through
            // global coordinates into those of the line's parent. Only then can it be compared
            // with the line's own x.
            const int edge = line->parentWidget()->mapFromGlobal(page->mapToGlobal(QPoint(0, 0))).x() - clearance;
            // An edge at or before the line's start would leave no room for text, so such a page
            // is ignored. For a line at x = 100, a page at 300 limits the text to 296, while a
            // page at 90 gives 86 and changes nothing. With several pages the leftmost usable edge
            // wins.
            if (edge > line->x())
                right = std::min(right, edge);
        }
        // The limit starts at the line's own right end and only moves left, so the margin is never
        // negative. When a page hides, it falls back to what the delete key needs.
        line->setContentsMargins(0, 0, line->geometry().right() - right, 0);
    }
}

// Registers the page but does not fit the lines at once; that happens at its next show, hide or
// move. One call per page is enough, as a further call would add a second entry and a second
// filter.
void keep_order_lines_beside(QWidget* page)
{
    if (!page)
        return;
    // Drops the entries of pages destroyed since the last call, so the list does not grow when
    // pages are built again.
    pages_over_lines().removeAll(nullptr);
    pages_over_lines().append(page);
    page->installEventFilter(new PageOverLines(page));
}

// Goes through till_window, so a waiting build is finished first and the timer exists when it is
// to be started. If there is still no window, the call does nothing.
void start_clock_timer()
{
    // Only switched on: a clock that already ticks keeps its pace.
    io::ClockTimer* tmr = till_window().tmr;
    if (tmr && !tmr->isActive())
        tmr->start();
}

}  // namespace screen
