// The top row of the till window frm3: its background, the order-number strip
// and its colon, the order panel and the keys up to the cash-state key.
#pragma once
#include "kasa/screen/main_window.h"

namespace screen {

// Makes the top row on frm3 into w's fields; the pause key moves to slot 5 with
// the kitchen system, which also shows the telephone keys.
void build_top_row(QWidget* frm3, TillWindow& w);

}  // namespace screen
