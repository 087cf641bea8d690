#include "kasa/order/pin_keypad.h"

#include "common/io/clock.h"
#include "common/ui/built_later.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/startup/keypad_layout.h"

namespace order {

namespace keypads = startup::keypads;

namespace {

using W = PinKeypad;

const ui::Look key{.font = "arial black", .size = 24, .frame = ui::frame::key, .placement = ui::placement::centre};

const ui::Control<W> display[] = {
    {.name = "keylogdisp",
     .rect = {8, 10, 256, 70},
     .look = {.font = "arial black", .size = 24, .back = Qt::white, .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &W::keylogdisp},
};

// The lowest copy of the keys: digits 1 to 9 in three rows, then " C ", the wide
// " 0 " and a " 0 " without width.
const ui::Control<W> keys[] = {
    {.name = "keylog", .index = 0, .rect = {8, 100, 80, 90}, .caption = " 1 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 1, .rect = {96, 100, 80, 90}, .caption = " 2 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 2, .rect = {184, 100, 80, 90}, .caption = " 3 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 3, .rect = {8, 200, 80, 90}, .caption = " 4 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 4, .rect = {96, 200, 80, 90}, .caption = " 5 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 5, .rect = {184, 200, 80, 90}, .caption = " 6 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 6, .rect = {8, 300, 80, 90}, .caption = " 7 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 7, .rect = {96, 300, 80, 90}, .caption = " 8 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 8, .rect = {184, 300, 80, 90}, .caption = " 9 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 9, .rect = {8, 400, 80, 90}, .caption = " C ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 10, .rect = {96, 400, 168, 90}, .caption = " 0 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
    {.name = "keylog", .index = 11, .rect = {184, 400, 0, 90}, .caption = " 0 ", .look = key, .many = &W::keylog, .click = &W::keylog_Click},
};

// Copies above the lowest start at this index.
constexpr int first_upper_copy = 100;

// The keypad the login form opens, for as long as the till runs.
PinKeypad& held_keypad()
{
    static PinKeypad keypad;
    return keypad;
}

}  // namespace

void PinKeypad::build(QWidget* owner, PinEntered pin_entered)
{
    *this = PinKeypad{};
    on_pin = std::move(pin_entered);
    form = ui::make_form(QStringLiteral("frm7"), QStringLiteral("klawiatura"), QRect(752, 100, 272, 510), owner);
    ui::set_colours(form, QColor(200, 240, 255), Qt::black);
    // It opens beside the login form, on the screen's right, so that nothing of the
    // form (its title, the names logged in) is cut at its edge; of the same colour,
    // a box sets it apart.
    ui::set_frame_code(form, ui::frame::panel);
    const std::vector<ui::Control<W>> copies = ui::repeat_table(keys, keypads::pin_copies, first_upper_copy);
    ui::make_controls(form, ui::joined<W>({display, copies}), *this);
    ui::forget_with_form(*this);
}

void PinKeypad::show() const
{
    if (form) {
        form->show();
        form->raise();
    }
}

void PinKeypad::keylog_Click(int index)
{
    // A touched copy above the lowest leaves, so that the next touch of the same
    // place reaches the copy under it.
    if (index >= first_upper_copy) {
        if (ui::ClickLabel* k = ui::element(keylog, index))
            k->hide();
    }
    entry = keypads::pin_entry_after(entry, keypads::pin_key_value(index));
    ui::set_caption(keylogdisp, keypads::pin_display(entry));
    if (entry.size() < keypads::pin_length)
        return;
    io::wait_ms(440);
    const QString pin = entry;
    close();
    if (on_pin)
        on_pin(pin);
}

void PinKeypad::close()
{
    for (ui::ClickLabel* k : keylog)
        k->show();
    if (form)
        form->hide();
    entry.clear();
    ui::set_caption(keylogdisp, QString());
}

const PinKeypad& build_pin_keypad(QWidget* owner, PinEntered on_pin)
{
    held_keypad().build(owner, std::move(on_pin));
    return held_keypad();
}

const PinKeypad& pin_keypad()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return held_keypad();
}

void show_pin_keypad()
{
    pin_keypad().show();
}

void close_pin_keypad()
{
    held_keypad().close();
}

}  // namespace order
