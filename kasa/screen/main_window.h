// The till's working window frm3 (1024 x 768, owned by the background form frm1)
// with the empty forms frm37 and frm37a.
#pragma once

// frm37, frm37a (empty), then frm3 with its background, the order-number strip and
// the top row of keys up to the cash-state key; then the rest of the window
// (build_main_window_controls), which ends by hiding frm3.
void build_main_window();
