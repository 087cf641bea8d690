/*
 * Builds the kitchen station's screen from control tables and answers its keys. There are two
 * forms of the design screen's size: the panel with clock, sample lists and key column, and on top
 * of it the order frames, whose form is a child of the panel's. open_kitchen_panel has to build
 * the panel first, then the frames inside it, then have the kitchen service fill them, and only
 * then show them. Afterwards hklawisz_Click shows or hides the frames or calls the receipt file
 * functions, while a press on an icon key ends the program.
 */
#include "kasa/order/kitchen_panel.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/receipt_handover.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace order {

namespace {

using P = KitchenPanel;
using F = KitchenOrderFrames;

// On a screen 1280 wide the keys start at 1140 and, being 125 wide, end at 1265, which leaves the
// same 15 pixels that the left-hand controls keep from their edge.
constexpr int key_column_from_right = 140;
// Equal to kitchen_slots, the most orders that can be open, but a constant of its own: a change to
// one does not carry over to the other.
constexpr int frames = 21;

ui::Look panel_key(const QColor& back)
{
    return {.size = 12, .back = back, .fore = Qt::black, .frame = ui::frame::key, .placement = ui::placement::centre};
}

const ui::Look title{.size = 12, .bold = true, .fore = Qt::black, .align = Qt::AlignLeft};
// Needs multi_line because the captions hold five lines separated by line breaks.
const ui::Look sample_list(const QColor& back)
{
    return {.size = 12, .back = back, .fore = Qt::black, .align = Qt::AlignLeft, .multi_line = true,
            .frame = ui::frame::panel, .placement = ui::placement::top_left};
}

// The panel; the key column's left is the form's width less 140, given by the builder.
const ui::Control<KitchenPanel> panel_controls[] = {
    {.name = "hczas", .rect = {15, 10, 400, 140},
     .look = {.size = 86, .fore = Qt::black, .placement = ui::placement::centre}, .one = &P::hczas},
    {.name = "hstart", .rect = {15, 160, 120, 90}, .caption = "Start",
     .look = {.size = 32, .fore = Qt::black, .placement = ui::placement::centre}, .one = &P::hstart},
    {.name = "toplista", .rect = {15, 431, 180, 20}, .caption = "Najlepsze produkty", .look = title,
     .one = &P::toplista},
    {.name = "hlistc", .rect = {15, 451, 180, 130},
     .caption = "1. Kotlet mielony\n2. Karczek w sosie\n3. Pierogi ruskie\n4. Ziemniaki\n5. Kotlet schabowy",
     .look = sample_list({100, 240, 150}), .one = &P::hlistc},
    {.name = "toplistb", .rect = {15, 605, 180, 20}, .caption = "Straty", .look = title, .one = &P::toplistb},
    {.name = "hlistb", .rect = {15, 624, 180, 130},
     .caption = "1. Pierogi z kapustą\n2. Ryż\n3. Krokiety z brokułami\n4. Krokiety ser pieczarka\n5. Polędwiczki sos",
     .look = sample_list({240, 100, 150}), .one = &P::hlistb},
};

// The key column, one key under the other 86 pixels apart, at x = 0 (moved to the
// column by the builder).
const ui::Control<KitchenPanel> panel_keys[] = {
    {.name = "hklawisz", .index = 0, .rect = {0, 160, 125, 77}, .caption = "Zamówienia",
     .look = panel_key({225, 100, 190}), .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 1, .rect = {0, 246, 125, 77}, .caption = "Kasa", .look = panel_key({100, 200, 250}),
     .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 2, .rect = {0, 332, 125, 77}, .caption = "Odpady", .look = panel_key({225, 190, 10}),
     .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 3, .rect = {0, 418, 125, 77}, .caption = "Tembo", .look = panel_key({100, 250, 100}),
     .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 4, .rect = {0, 504, 125, 77}, .caption = "Dostępność",
     .look = panel_key({185, 100, 255}), .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 5, .rect = {0, 590, 125, 77}, .caption = "Grafik", .look = panel_key({200, 250, 10}),
     .many = &P::hklawisz, .click = &P::hklawisz_Click},
    {.name = "hklawisz", .index = 6, .rect = {0, 676, 125, 77}, .caption = "Hurtownia",
     .look = panel_key({100, 250, 100}), .many = &P::hklawisz, .click = &P::hklawisz_Click},
};

// Made hidden like the frame's other parts: build leaves the frames unseen, and filling them is
// the kitchen service's step in open_kitchen_panel.
const ui::Look frame_part{.size = 16, .bold = true, .back = Qt::white, .fore = Qt::black, .visible = false,
                          .frame = ui::frame::row, .placement = ui::placement::centre};

// One order frame at y = 88 + 85 i: the name across the frame, the sample tempo,
// waiting time and the two state keys at its right.
const ui::Control<KitchenOrderFrames> order_frame[] = {
    {.name = "hnazwa", .index = 0, .rect = {20, 88, 970, 75}, .caption = "    Ziemniaki",
     .look = {.size = 22, .bold = true, .back = QColor(255, 255, 230), .fore = Qt::black, .align = Qt::AlignLeft,
              .visible = false, .frame = ui::frame::kitchen_row, .placement = ui::placement::centre},
     .many = &F::hnazwa},
    {.name = "htempo", .index = 0, .rect = {500, 103, 120, 45}, .caption = "12 /godz.", .look = frame_part,
     .many = &F::htempo},
    {.name = "hczaszamowienia", .index = 0, .rect = {630, 103, 110, 45}, .caption = "-17 min.", .look = frame_part,
     .many = &F::hczaszamowienia},
    {.name = "hbrak", .index = 0, .rect = {750, 98, 110, 55}, .caption = "Brak",
     .look = {.size = 18, .bold = true, .back = QColor(255, 150, 150), .fore = Qt::black, .visible = false,
              .frame = ui::frame::key, .placement = ui::placement::centre},
     .many = &F::hbrak},
    {.name = "hgotowe", .index = 0, .rect = {870, 98, 110, 55}, .caption = "Gotowe",
     .look = {.size = 18, .bold = true, .back = QColor(150, 255, 150), .fore = Qt::black, .visible = false,
              .frame = ui::frame::key, .placement = ui::placement::centre},
     .many = &F::hgotowe},
};

const ui::Look icon_key{.frame = ui::frame::key, .stretch = true};

// The icon keys of the till screen's top row.
const ui::Control<KitchenOrderFrames> frame_keys[] = {
    {.name = "hfklawisz", .index = 0, .rect = {10, 7, 80, 52}, .look = icon_key, .picture = "Ikonki\\klucza.jpg",
     .many = &F::hfklawisz, .press = &F::hfklawisz_MouseDown},
    {.name = "hfklawisz", .index = 1, .rect = {100, 7, 80, 52}, .look = icon_key, .picture = "Ikonki\\stop.jpg",
     .many = &F::hfklawisz, .press = &F::hfklawisz_MouseDown},
    {.name = "hfklawisz", .index = 2, .rect = {190, 7, 80, 52}, .look = icon_key,
     .picture = "Ikonki\\otwieranie.jpg", .many = &F::hfklawisz, .press = &F::hfklawisz_MouseDown},
    {.name = "hfklawisz", .index = 3, .rect = {280, 7, 80, 52}, .look = icon_key, .picture = "Ikonki\\worekkasy.jpg",
     .many = &F::hfklawisz, .press = &F::hfklawisz_MouseDown},
    {.name = "hfklawisz", .index = 4, .rect = {370, 7, 80, 52}, .look = icon_key,
     .picture = "Ikonki\\karta klienta.jpg", .many = &F::hfklawisz, .press = &F::hfklawisz_MouseDown},
    {.name = "hbrakzam", .rect = {20, 300, 970, 120}, .caption = "Brak zamówień",
     .look = {.size = 40, .fore = Qt::black, .visible = false, .placement = ui::placement::centre},
     .one = &F::hbrakzam},
};

// Accessible names of the icon keys, as their pictures show them.
const char* const icon_names[] = {"Logowanie", "stop", "szuflada", "kasa", "abonament"};

// The kitchen station's order frames, for as long as the till runs.
KitchenOrderFrames& held_frames()
{
    // One object for the whole run, made at the first call; build replaces its contents, so
    // references to it stay valid while its control pointers change.
    static KitchenOrderFrames frames;
    return frames;
}

// Brings the order frames to the front with the given key marked as selected. The frames' form
// covers the whole panel, key column included, so after raising it the keys have to be raised
// again; without that they would be hidden and could not be clicked.
void show_order_frames(int key)
{
    const KitchenPanel& panel = kitchen_panel();
    panel.highlight_key(key);
    if (QWidget* f = held_frames().form) {
        f->show();
        f->raise();
    }
    for (ui::ClickLabel* k : panel.hklawisz)
        k->raise();
}

QSize design_screen()
{
    const kasa::ScreenState& s = kasa::till().screen;
    return {s.till_screen_width, s.till_screen_height};
}

// A hidden form of the design screen's size lying inside another (a form of its
// own without one).
QWidget* make_inner_form(const QString& name, QWidget* owner)
{
    const QRect place(QPoint(0, 0), design_screen());
    QWidget* form = ui::make_form(name, QString(), place);
    if (owner) {
        // Qt::Widget makes it a plain child instead of a window. Reparenting moves a widget, so
        // the geometry is set again afterwards, now relative to the owner, and the explicit hide
        // keeps it from appearing when the owner is shown.
        form->setParent(owner, Qt::Widget);
        form->setGeometry(place);
        form->hide();
    }
    return form;
}

}  // namespace

// Marks one key as selected and returns the others to the plain frame, so at most one is selected;
// an index outside the column leaves none selected.
void KitchenPanel::highlight_key(int index) const
{
    for (int k = 0; k < hklawisz.size(); ++k)
        ui::set_frame_code(hklawisz[k], k == index ? ui::frame::selected_tab : ui::frame::key);
}

// Starts from an empty object so that the key list holds the controls of this build alone, then
// makes the form, the fixed controls and the key column, and shows the form at once, unlike the
// order frames, which wait for show_order_frames.
void KitchenPanel::build(QWidget* owner)
{
    *this = KitchenPanel{};
    const QSize screen = design_screen();
    // A form inside the background form, as the till window is.
    form = make_inner_form(QStringLiteral("hkuchniafrm"), owner);
    ui::set_colours(form, QColor(130, 100, 130), Qt::black);
    ui::make_controls(form, panel_controls, *this);
    // The table is constant and holds x = 0, so a copy is shifted to suit the screen's width
    // before the controls are made from it.
    std::vector<ui::Control<P>> keys(std::begin(panel_keys), std::end(panel_keys));
    for (ui::Control<P>& key : keys)
        key.rect.moveLeft(screen.width() - key_column_from_right);
    ui::make_controls(form, keys, *this);
    // Set here with leading zeros: five past nine reads 09:05.
    ui::set_caption(hczas, io::time_now().toString(QStringLiteral("hh:mm")));
    ui::forget_with_form(*this);
    form->show();
    form->raise();
}

// Fills the frames' form but leaves it hidden. The panel's form must already exist, since it
// becomes the parent; with a null panel this would be a form of its own.
void KitchenOrderFrames::build(QWidget* panel)
{
    *this = KitchenOrderFrames{};
    // It lies on the panel, under the panel's key column, which stays in reach.
    form = make_inner_form(QStringLiteral("hzamfrm"), panel);
    ui::set_colours(form, QColor(150, 250, 150), Qt::black);
    // The wood behind the frames when its picture loads.
    if (auto* wood = ui::make_label(form, QStringLiteral("hzamtlo"), -1, form->rect())) {
        wood->setScaledContents(true);
        ui::load_control_picture(wood, QStringLiteral("Ikonki\\bg_wood.jpg"));
        // Lowered beneath its siblings so that it cannot cover the frames and icon keys.
        wood->lower();
    }
    // The first three names lie at y = 88, 173 and 258, the last of the 21 at 1788; being 75 high,
    // they leave gaps of 10.
    ui::make_controls(form, ui::repeat_table(order_frame, frames, 1, QPoint(0, 85)), *this);
    ui::make_controls(form, frame_keys, *this);
    // icon_names is read by the key's index, so a key added to frame_keys needs its name there
    // too, or this reads past the array's end.
    for (int k = 0; k < hfklawisz.size(); ++k)
        hfklawisz[k]->setAccessibleName(QString::fromUtf8(icon_names[k]));
    ui::forget_with_form(*this);
}

// The five icon keys share this handler and its arguments are ignored, so whichever is pressed,
// the program ends.
void KitchenOrderFrames::hfklawisz_MouseDown(int, int, int, int, int)
{
    close_kitchen_panel();
}

// The kitchen station's panel, for as long as the till runs.
KitchenPanel& kitchen_panel()
{
    static KitchenPanel panel;
    return panel;
}

const KitchenOrderFrames& kitchen_order_frames()
{
    return held_frames();
}

// Each opening builds both forms anew. Filling comes after the frames' build, which would
// otherwise discard the controls just filled, and before showing, so that the frames appear with
// their contents.
void open_kitchen_panel(QWidget* owner)
{
    kitchen_panel().build(owner);
    held_frames().build(kitchen_panel().form);
    kasa::services().kitchen.get().fill_panel();
    show_order_frames(0);
}

// Ends the whole program, not only this screen, after giving the notice.
void close_kitchen_panel()
{
    io::notices().message(QStringLiteral("zamykanie"));
    kasa::services().program_end.get().end();
}

// The panel's keys hklawisz by index.
namespace panel_key_index {
// The values are the indexes in panel_keys; a key renumbered there has to be renumbered here, or
// its click runs another key's action.
constexpr int orders = 0;        // "Zamówienia"
constexpr int till = 1;          // "Kasa"
constexpr int waste = 2;         // "Odpady"
constexpr int tembo = 3;         // "Tembo"
constexpr int availability = 4;  // "Dostępność"
constexpr int rota = 5;          // "Grafik"
constexpr int wholesaler = 6;    // "Hurtownia"
}  // namespace panel_key_index

// Marks the key, then acts on it. An inactive key does not stay selected: 5 is marked, the notice
// given, then the index becomes 0 and a second pass marks and opens the orders as if that key had
// been clicked. An index without a key only clears the marking.
void KitchenPanel::hklawisz_Click(int index)
{
    namespace key = panel_key_index;
    for (;;) {
        highlight_key(index);
        switch (index) {
        case key::orders:
            show_order_frames(key::orders);
            return;
        // Only the frames' form is hidden; it stays built, so the orders key can bring it back.
        case key::till:
            if (QWidget* f = held_frames().form)
                f->hide();
            return;
        case key::waste:
            write_receipt_file(payment_display_amount());
            return;
        // Reads the block that last_receipt_block names; like the waste key, it stays marked and
        // leaves the frames as they are.
        case key::tembo: {
            int block = last_receipt_block();
            read_receipt_file(block);
            return;
        }
        case key::availability:
        case key::rota:
        case key::wholesaler:
            io::notices().message(QStringLiteral("Funkcja nieaktywna"));
            index = key::orders;
            continue;
        default:
            return;
        }
    }
}

}  // namespace order
