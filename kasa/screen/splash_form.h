// The splash frm20 shown at start-up with the fiscal printer, and the background
// form frm1 made after it.
#pragma once
#include "common/ui/window_tables.h"

namespace screen {

struct Splash {
    QWidget* form = nullptr;  // frm20
    ui::ClickLabel* reklama = nullptr;
};

// The splash as last built; empty without the fiscal printer, and once it is gone.
const Splash& splash();

// With the fiscal printer (printer_mode fiscal_printer) the splash frm20 first, shown for 1099 ms;
// then the background form frm1, as large as the design screen.
void build_splash_forms();

}  // namespace screen
