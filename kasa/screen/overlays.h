// The overlays of the till screen: the invoice chooser, the function menu, the
// yes/no window, frm17 and the extras panel.
#pragma once

namespace screen {

// Closes every overlay of the till screen (the order keys, the yes/no keys and
// the background tiles do it first).
void reset_screen();

}  // namespace screen
