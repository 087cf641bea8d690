#include "kasa/order/pin_keypad.h"

#include "common/io/clock.h"
#include "common/ui/built_later.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/order/login_form.h"
#include "kasa/startup/keypad_layout.h"

namespace order {

namespace keypads = startup::keypads;

namespace {

const ui::Look key{.font = "arial black", .size = 24, .frame = ui::frame::key, .placement = ui::placement::centre};

const ui::Control<PinKeypad> display[] = {
    {.name = "keylogdisp",
     .rect = {10, 10, 290, 70},
     .look = {.font = "arial black", .size = 24, .back = Qt::white, .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &PinKeypad::keylogdisp},
};

// The lowest copy of the keys: digits 1 to 9 in three rows, then " C ", the wide
// " 0 " and a " 0 " without width.
const ui::Control<PinKeypad> keys[] = {
    {.name = "keylog", .index = 0, .rect = {10, 100, 90, 90}, .caption = " 1 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 1, .rect = {110, 100, 90, 90}, .caption = " 2 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 2, .rect = {210, 100, 90, 90}, .caption = " 3 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 3, .rect = {10, 200, 90, 90}, .caption = " 4 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 4, .rect = {110, 200, 90, 90}, .caption = " 5 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 5, .rect = {210, 200, 90, 90}, .caption = " 6 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 6, .rect = {10, 300, 90, 90}, .caption = " 7 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 7, .rect = {110, 300, 90, 90}, .caption = " 8 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 8, .rect = {210, 300, 90, 90}, .caption = " 9 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 9, .rect = {10, 400, 90, 90}, .caption = " C ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 10, .rect = {110, 400, 189, 90}, .caption = " 0 ", .look = key, .many = &PinKeypad::keylog},
    {.name = "keylog", .index = 11, .rect = {210, 400, 0, 90}, .caption = " 0 ", .look = key, .many = &PinKeypad::keylog},
};

PinKeypad g_pad;
QString g_entry;
// What a complete PIN is handed to (the login's check_pin in the program).
PinEntered g_pin_entered = check_pin;

}  // namespace

const PinKeypad& build_pin_keypad(PinEntered on_pin)
{
    g_pin_entered = std::move(on_pin);
    PinKeypad w;
    w.form = ui::make_form(QStringLiteral("frm7"), QStringLiteral("klawiatura"), QRect(250, 100, 320, 510),
                           ui::main_form());
    ui::set_colours(w.form, QColor(200, 240, 255), Qt::black);
    // It opens over the login form, of the same colour: a box sets it apart.
    ui::set_frame_code(w.form, ui::frame::panel);
    const std::vector<ui::Control<PinKeypad>> copies = ui::repeat_table(keys, keypads::pin_copies, 100);
    ui::make_controls(w.form, ui::joined<PinKeypad>({display, copies}), w);
    for (ui::ClickLabel* k : w.keylog)
        ui::on_click(k, pin_keypad_Click);
    g_entry.clear();
    return ui::keep_window(g_pad, w);
}

const PinKeypad& pin_keypad()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return g_pad;
}

void show_pin_keypad()
{
    ui::build_waiting();
    if (QWidget* f = g_pad.form) {
        f->show();
        f->raise();
    }
}

QString entered_pin_so_far()
{
    return g_entry;
}

void pin_keypad_Click(int index)
{
    // A touched copy above the lowest leaves, so that the next touch of the same
    // place reaches the copy under it.
    if (index > 99) {
        if (ui::ClickLabel* k = ui::element(g_pad.keylog, index))
            k->hide();
    }
    g_entry = keypads::pin_entry_after(g_entry, keypads::pin_key_value(index));
    ui::set_caption(g_pad.keylogdisp, keypads::pin_display(g_entry));
    if (g_entry.size() < keypads::pin_length)
        return;
    io::wait_ms(440);
    for (ui::ClickLabel* k : g_pad.keylog)
        k->show();
    if (g_pad.form)
        g_pad.form->hide();
    const QString pin = g_entry;
    g_entry.clear();
    ui::set_caption(g_pad.keylogdisp, QString());
    g_pin_entered(pin);
}

}  // namespace order
