// The till window's controls after the cash-state key: order lines, keys, totals,
// kitchen table, chooser, terminal, banknote and quick keys, and the window timers.
#pragma once
#include <QString>

class QTimer;

// Continues build_main_window on frm3; its last step hides frm3.
void build_main_window_controls();

// Switches the clock timer tmr on (a completed login calls it).
void start_clock_timer();

// A timer of the main window by name ("tmr", "tmra", "puls", "pulsdelay", "testtel",
// "wagatimer", "htmr"); null before the window is built.
QTimer* main_window_timer(const QString& name);
