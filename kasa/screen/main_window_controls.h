// The till window's controls and timers after the top row: see main_window.h.
#pragma once
#include "kasa/screen/main_window.h"

#include <QString>

// A timer of frm3 by name ("tmr", "tmra", "puls", "pulsdelay", "testtel",
// "wagatimer", "htmr"); null without one. For code that still names its timer; the
// till screen's own code uses the fields of screen::till_window().
QTimer* main_window_timer(const QString& name);
