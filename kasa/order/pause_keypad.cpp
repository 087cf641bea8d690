/*
 * Lays out the keypad form from a table of keys and holds the single instance of it.
 * build_pause_keypad fills that instance and built_pause_keypad hands out the same one, so a
 * reference taken earlier sees a later build. Before the first build its form is null and its key
 * list empty.
 */
#include "kasa/order/pause_keypad.h"

#include "common/ui/window_tables.h"
#include "kasa/startup/keypad_layout.h"

namespace order {

namespace {

// Shared by all the keys in the table, so a change here restyles every copy.
const ui::Look key{.font = "arial black", .size = 24, .frame = ui::frame::key, .placement = ui::placement::centre};

// The lowest copy of the keys: digits 1 to 9 in three rows, then a wide " 0 " and
// two " 0 " without width.
const ui::Control<PauseKeypad> keys[] = {
    {.name = "akeylog", .index = 0, .rect = {10, 10, 90, 90}, .caption = " 1 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 1, .rect = {110, 10, 90, 90}, .caption = " 2 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 2, .rect = {210, 10, 90, 90}, .caption = " 3 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 3, .rect = {10, 110, 90, 90}, .caption = " 4 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 4, .rect = {110, 110, 90, 90}, .caption = " 5 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 5, .rect = {210, 110, 90, 90}, .caption = " 6 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 6, .rect = {10, 210, 90, 90}, .caption = " 7 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 7, .rect = {110, 210, 90, 90}, .caption = " 8 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 8, .rect = {210, 210, 90, 90}, .caption = " 9 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 9, .rect = {64, 310, 180, 90}, .caption = " 0 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 10, .rect = {110, 310, 0, 90}, .caption = " 0 ", .look = key, .many = &PauseKeypad::akeylog},
    {.name = "akeylog", .index = 11, .rect = {210, 310, 0, 90}, .caption = " 0 ", .look = key, .many = &PauseKeypad::akeylog},
};

// The keypad built at start-up, for as long as the till runs.
PauseKeypad& held_keypad()
{
    // Made on first use, which lets either accessor be called first.
    static PauseKeypad keypad;
    return keypad;
}

}  // namespace

void PauseKeypad::build(QWidget* owner)
{
    *this = PauseKeypad{};
    // The keys reach 300 across and 400 down, so the 320 by 420 form leaves a margin of 20 beyond
    // them.
    form = ui::make_form(QStringLiteral("frm8"), QStringLiteral("klawiaturb"), QRect(250, 100, 320, 420), owner);
    ui::set_colours(form, QColor(200, 240, 255), Qt::black);
    // Each copy adds 100 to the index: key 4 of the third copy is akeylog 204. The key handling
    // that takes an index modulo 100 relies on such a step.
    ui::make_controls(form, ui::repeat_table(keys, startup::keypads::pause_copies, 100), *this);
    ui::forget_with_form(*this);
}

const PauseKeypad& build_pause_keypad(QWidget* owner)
{
    held_keypad().build(owner);
    return held_keypad();
}

const PauseKeypad& built_pause_keypad()
{
    return held_keypad();
}

}  // namespace order
