/*
 * Turns mask presses and key messages into changes of the till's startup state, where marks and
 * collected keys last between calls; the results tell the caller what to do.
 */
#include "kasa/startup/settings_locks.h"

#include "kasa/till.h"

#include <cmath>

namespace startup {

int password_cell(double x_twips)
{
    const long long x = std::llround(x_twips);
    // 15 twips make a pixel: 480 twips are pixel 32, which is cell 3.
    return int((x / 15) / 9);
}

bool password_mask_press(double x_twips, int shift)
{
    kasa::StartupState& s = kasa::till().startup;
    const int cell = password_cell(x_twips);
    if (cell == password_cell_a)
        s.password_mark_a = true;
    else if (cell == password_cell_b)
        s.password_mark_b = true;
    else if (cell == password_cell_c)
        s.password_mark_c = true;
    else
        s.password_mark_a = s.password_mark_b = s.password_mark_c = false;
    // The cells may come in any order, and the marks stay set after a lift.
    return s.password_mark_a && s.password_mark_b && s.password_mark_c && shift > 0;
}

KeyStep key_preview(int kind, int code, QString* typed)
{
    kasa::StartupState& s = kasa::till().startup;
    KeyStep step = KeyStep::none;
    if (code == 27) {
        step = KeyStep::output_window;
        s.typed_keys.clear();
    }
    if (kind != key_down_message)
        return step;
    if (code == 13) {
        s.typed_keys_armed = 1;
    } else if (code == 40 && s.typed_keys_armed == 1) {
        if (typed)
            *typed = s.typed_keys;
        s.typed_keys.clear();
        s.typed_keys_armed = 0;
        return KeyStep::access_test;
    } else {
        // Esc on key-down lands here too, after the clearing; its key-up removes that character
        // again.
        s.typed_keys += QChar(code);
    }
    return step;
}

}  // namespace startup
