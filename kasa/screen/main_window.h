// The till's working window frm3 (1024 x 768, owned by the background form frm1)
// with the empty forms frm37 and frm37a, and the start forms: the pick-up display
// frm21, the splash frm20 and the background frm1.
#pragma once

// frm37, frm37a (empty), then frm3 with its background, the order-number strip and
// the top row of keys up to the cash-state key; then the rest of the window
// (build_main_window_controls), which ends by hiding frm3.
void build_main_window();

// The pick-up display frm21: three coloured columns of eight picture and text cells.
void build_serving_form();
// With the fiscal printer (printer_mode 0) the splash frm20 first, shown for 1099 ms;
// then the background form frm1, 6 pixels larger than the design screen.
void build_splash_forms();
