// The login form frm6 with its four staff slots, the PIN keypad frm7 and the pause
// keypad frm8. All three are built once at start-up and left hidden; the login and
// pause handlers of the order side show them and react to their keys.
#pragma once
#include <QString>
#include <functional>

class QWidget;

using PinEntered = std::function<void(const QString& pin)>;

void build_login_form();
// The PIN keypad; a complete PIN goes to on_pin (the till: check_pin).
void build_pin_keypad(PinEntered on_pin);
void build_pause_keypad();

// The keypad side of a key of the PIN keypad frm7: hides a touched copy above the
// lowest, takes the key from the index, " C " takes the last digit away, every digit
// shows one "*" in keylogdisp. At the fourth digit it waits 440 ms, shows every key
// copy again, hides frm7, empties the entry and hands the typed PIN to the keypad's
// procedure.
// The keys raise keylog_Click; this serves as keylog_Click while the login side has
// registered none of its own.
void pin_keypad_Click(int index);

// The digits typed so far on frm7.
QString entered_pin_so_far();

// Shows every copy of a stacked key array again (the end of an entry).
void show_all_key_copies(const QString& name);
// Hides a touched copy of a stacked key array; the lowest copy (index < 100) stays.
void hide_touched_copy(const QString& name, int index);
