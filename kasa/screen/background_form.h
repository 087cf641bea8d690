// The background form frm1: the program's top window, owner of the till window,
// the menu pages and the virtual-restaurant page, and the window the extras panel
// is drawn on. Closing it closes the windows it owns and the pick-up display.
#pragma once
#include <QWidget>

namespace screen {

// frm1 at the design screen's place and size.
QWidget* build_background_form();

}  // namespace screen
