// The till window's controls after the cash-state key: order lines, keys, totals,
// kitchen table, chooser, terminal, banknote and quick keys, and the window timers.
#pragma once

// Continues build_main_window on frm3; its last step hides frm3.
void build_main_window_controls();
