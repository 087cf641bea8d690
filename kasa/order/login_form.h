// Handlers of the login form frm6 and the login side of its PIN keypad frm7.
#pragma once
#include <QString>

void logstart_MouseDown(int button = 0, int shift = 0, int x = 0, int y = 0);
void logpin_Click(int index);
// A complete PIN typed on frm7 for the slot chosen last: the slot is emptied, then
// filled with the employee of that PIN unless there is none, that person already
// stands in a slot, or the slot is the cashier's and the employee's role is 0. A
// login is written to the staff day journal.
void check_pin(const QString& pin);
void logwylog_Click(int index);
void logend_Click(int index = -1);
void logzakoncz_Click(int index = -1);
void logpause_MouseDown(int button = 0, int shift = 0, int x = 0, int y = 0);
