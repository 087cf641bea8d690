// The one clock of the suite and its one fixed wait. Tests set the clock and run
// every wait at zero.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace io {

QDateTime now();
QDate today();
QTime time_now();

// Fixes the clock at a moment (an invalid value returns to the system clock).
void set_clock(const QDateTime& moment);
// Whether the clock is fixed (tests).
bool clock_is_set();
// Moves a set clock on (tests of timers and day changes). The clock timers
// (clock_timer.h) whose ticks fall due on the way tick in their order, each with
// the clock standing at its moment.
void advance_clock(qint64 ms);

// Blocks the caller for ms milliseconds while windows stay painted and timers
// run; user input waits until the caller goes on.
void wait_ms(int ms);
// Factor for every wait: 1 in the programs, 0 in tests.
void set_wait_scale(double factor);
double wait_scale();
// Takes the factor from KASA_WAIT_SCALE when it is set (0 in the tests of whole
// runs of a program).
void set_wait_scale_from_environment();

}  // namespace io
