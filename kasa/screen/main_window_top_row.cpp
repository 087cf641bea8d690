/*
 * Lays out the till window's top row from one local table, where each row gives a control's place,
 * look and picture, the TillWindow field that receives it and the action a touch runs. The till's
 * settings are read first, because they decide the pause key's place, whether the telephone keys
 * show and which picture the drawer key carries. Several controls share a rectangle, and the
 * visibility in their looks decides which of them shows at the start. The captions, accessible
 * names and touch settings at the end go through w's fields, so they have to follow the making of
 * the controls.
 */
#include "kasa/screen/main_window_top_row.h"

#include "kasa/screen/look.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/screen_layout.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/till.h"

using kasa::till;
using kasa::Till;

namespace screen {

namespace {

using layout::origin_x;
using layout::origin_y;
using W = TillWindow;
using Control = ui::Control<TillWindow>;

// Has to stand above the looks that use it, as do the colours: namespace-scope objects of one file
// are initialised in the order they are written, so a look placed earlier would copy a string not
// yet made.
const QString arial_black = QStringLiteral("arial black");
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor red(255, 0, 0);
constexpr int centre = ui::placement::centre;

// A key that shows a picture fitted to it.
const Look picture_key{.stretch = true};
// For keys that lie in the place of another key and start hidden, such as logkosz in the rectangle
// of logstart.
const Look hidden_picture_key{.visible = false, .stretch = true};
const Look strip{.font = arial_black, .size = 24, .back = QColor(64, 255, 32), .fore = red, .multi_line = true,
                 .placement = centre};
// Repeats the font and colours of strip so that the colon looks like part of it: it covers x 720
// to 760 of a strip that runs from 4 to 1004. Change the two together.
const Look colon{.font = arial_black, .size = 24, .back = QColor(64, 255, 32), .fore = red, .multi_line = true,
                 .visible = false, .placement = centre};
// The fore colour is also read elsewhere: the menu pages take the back colour of their "X" key
// from tlo3, the control made with this look.
const Look order_panel{.back = QColor(255, 255, 100), .fore = black, .align = Qt::AlignLeft, .visible = false,
                       .placement = centre};
const Look version{.size = 8, .bold = true, .fore = white, .align = Qt::AlignLeft};
const Look mail_count{.size = 15, .bold = true, .fore = QColor(255, 20, 0), .visible = false, .placement = centre};
const Look mail_second_line{.size = 12, .bold = true, .fore = QColor(255, 20, 0), .visible = false,
                            .placement = centre};

// The texts given the picture keys at creation name them for accessibility.
const struct {
    // A pointer to member, so the table can be constant and exist before any window; the key
    // itself is found with w.*key once the controls are made.
    ui::ClickLabel* W::*key;
    // Held as UTF-8 bytes and converted with fromUtf8 when it is set.
    const char* name;
} key_names[] = {
    {&W::logstart, "Logowanie"},  {&W::waganormal, "Logowanie"}, {&W::wagaczer, "Logowanie"},
    {&W::logkosz, "koszyk"},      {&W::logpause, "stop"},        {&W::logpausd, "stop"},
    {&W::logtelefont, "stop"},    {&W::logtelefon, "telefon"},   {&W::logtelefona, "telefona"},
    {&W::loglist, "list"},        {&W::szuflada, "szuflada"},    {&W::stankasy, "kasa"},
};

}  // namespace

// Reads the till's settings once, when it runs: a later change to the kitchen system, the printer
// mode or the screen size does not move or redraw keys that are already made.
void build_top_row(QWidget* frm3, TillWindow& w)
{
    // A reference to the shared till, not a copy; the row is built from the settings as they stand
    // now.
    const Till& t = till();
    const int width = t.screen.till_screen_width;
    const int height = t.screen.till_screen_height;
    // Zero means no kitchen system; any other value shows the telephone keys.
    const int kitchen = t.startup.kitchen_system;
    // The pause key moves right of the customer card with the kitchen system, which
    // also shows the telephone keys.
    const int pause = layout::pause_x(kitchen);
    // Governs only logtelefont and logtelefon. The other two telephone pictures, logtelefona and
    // telend, start hidden with either setting.
    const Look& phone_key = kitchen == 0 ? hidden_picture_key : picture_key;
    // Shared by logstart, waganormal, wagaczer and logkosz; only logstart starts visible.
    const QRect slot0 = layout::slot_key(0);
    // Shared by the telephone keys and the mail list key. The mail labels start 3 to the left of
    // it.
    const QRect slot1 = layout::slot_key(1);
    // Distance from a key's left edge to the 45 x 45 picture laid on it. The key and its picture
    // are separate controls, so both rows name the same action; otherwise a touch would work on
    // only one of them.
    const int icon = layout::slot_icon_offset;
    const int key_width = layout::slot_width;
    // Chooses only the picture of szuflada; the key runs open_drawer in either case.
    const bool fiscal_printer = t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer;
    // The order of the rows matters, since Qt stacks later siblings above earlier ones: the wooden
    // background covers the whole till screen and has to come first, and a picture has to follow
    // the key it lies on.
    const Control top_row[] = {
        {.name = "tloa", .rect = {0, 0, width, height}, .look = picture_key, .picture = "Ikonki\\bg_wood.jpg",
         .one = &W::tloa, .act = ui::press_runs<&reset_screen>},
        {.name = "tlo", .index = 1, .rect = {4, 4, 1000, 40}, .caption = "Zamówienie nr:", .look = strip,
         .one = &W::tlo1, .click = &W::tlo_Click},
        {.name = "tlok", .rect = {720, 4, 40, 40}, .caption = ":", .look = colon, .one = &W::tlok},
        {.name = "tlo", .index = 3, .rect = {origin_x + 508, origin_y + 50, 480, 608}, .look = order_panel,
         .one = &W::tlo3, .click = &W::tlo_Click},
        {.name = "logstart", .rect = slot0, .look = picture_key, .picture = "Ikonki\\klucza.jpg", .one = &W::logstart,
         .act = ui::press_runs<&TopRowActions::start_login>},
        {.name = "waganormal", .rect = slot0, .look = hidden_picture_key, .picture = "Ikonki\\iwaga.jpg",
         .one = &W::waganormal},
        {.name = "wagaczer", .rect = slot0, .look = hidden_picture_key, .picture = "Ikonki\\iwagb.jpg",
         .one = &W::wagaczer},
        {.name = "lognet", .rect = {49, 8, 80, 52}, .look = version, .one = &W::lognet},
        {.name = "logkosz", .rect = slot0, .look = hidden_picture_key, .picture = "Ikonki\\koszyk.jpg",
         .one = &W::logkosz, .press = &W::logkosz_MouseDown},
        {.name = "logpause", .rect = {pause, 7, key_width, 52}, .look = picture_key, .one = &W::logpause,
         .act = ui::act<&TopRowActions::logpause_MouseDown>},
        {.name = "logpausd", .rect = {pause + icon, 10, 45, 45}, .look = picture_key, .picture = "Ikonki\\stop.jpg",
         .one = &W::logpausd, .act = ui::act<&TopRowActions::logpause_MouseDown>},
        {.name = "logtelefont", .rect = slot1, .look = phone_key, .one = &W::logtelefont,
         .act = ui::act<&TopRowActions::logtelefon_MouseDown>},
        {.name = "logtelefon", .rect = {slot1.x() + icon, 10, 45, 45}, .look = phone_key,
         .picture = "Ikonki\\telefon.jpg", .one = &W::logtelefon,
         .act = ui::act<&TopRowActions::logtelefon_MouseDown>},
        {.name = "logtelefona", .rect = {slot1.x() + icon, 10, 45, 45}, .look = hidden_picture_key,
         .picture = "Ikonki\\telefona.jpg", .one = &W::logtelefona,
         .act = ui::act<&TopRowActions::logtelefon_MouseDown>},
        {.name = "telend", .rect = {slot1.x() + icon, 10, 45, 45}, .look = hidden_picture_key,
         .picture = "Ikonki\\telefona.jpg", .one = &W::telend,
         .act = ui::act<&TopRowActions::logtelefon_MouseDown>},
        {.name = "loglist", .rect = slot1, .look = hidden_picture_key,
         .picture = "Ikonki\\list 1.jpg", .one = &W::loglist},
        {.name = "loglisti", .rect = {slot1.x() - 3, 15, 80, 52}, .look = mail_count, .one = &W::loglisti},
        {.name = "loglistj", .rect = {slot1.x() - 3, 23, 80, 52}, .look = mail_second_line, .one = &W::loglistj},
        {.name = "szuflada", .rect = layout::slot_key(2), .look = picture_key,
         .picture = fiscal_printer ? "Ikonki\\otwieranie.jpg" : "Ikonki\\grosze.jpg", .one = &W::szuflada,
         .act = ui::press_runs<&TopRowActions::open_drawer>},
        {.name = "stankasy", .rect = layout::slot_key(3), .look = picture_key,
         .picture = "Ikonki\\worekkasy.jpg", .one = &W::stankasy,
         .act = ui::press_runs<&TopRowActions::cash_state>},
    };
    // Fills w's fields; the code below dereferences lognet, tlok, loglistj and every key in
    // key_names, so each needs its row in the table.
    ui::make_controls(frm3, top_row, w);

    // The version is known only at run time, so its row carries no caption.
    ui::set_caption(w.lognet, t.startup.version_string);
    for (const auto& [key, name] : key_names)
        (w.*key)->setAccessibleName(QString::fromUtf8(name));
    // Labels without an event of their own (the colon, the version, the second mail
    // line) lie over keys and the strip: touches go through them to what lies below.
    for (QWidget* label : {w.tlok, w.lognet, w.loglistj})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace screen
