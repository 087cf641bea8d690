// The locks of the settings window's server fields and the application-wide key
// preview, as rules over the till's state (the window applies them).
#pragma once
#include <QString>

namespace startup {

// Mask 0 (the password) is divided into cells 9 pixels wide from its left edge;
// presses on these three cells set the marks A, B and C, a press on any other cell
// clears all three.
inline constexpr int password_cell_a = 3;
inline constexpr int password_cell_b = 17;
inline constexpr int password_cell_c = 25;

// The cell of a press x twips from the mask's left edge.
int password_cell(double x_twips);

// A press on mask 0: updates the marks and returns whether the mask is lifted
// (all three marks set and a modifier key held during this press).
bool password_mask_press(double x_twips, int shift);

// Message kinds of the key preview.
inline constexpr int key_down_message = 256;
inline constexpr int key_up_message = 257;

// What a key asks of the window.
enum class KeyStep { none, output_window, access_test };

// One keyboard message of any till window: Esc (27) asks for the output window
// and empties the collected keys; on key-down Enter (13) arms, Down (40) while
// armed hands the collected keys to *typed and asks for the account test, any
// other key is collected as the character of its code.
KeyStep key_preview(int kind, int code, QString* typed);

}  // namespace startup
