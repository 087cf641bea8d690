// The staff in the till's state and the staff day journal.
#pragma once
#include <QString>

namespace order {

// Reads the staff from pracownicy.baz into employees; a missing or empty file
// leaves them as they were.
void load_staff_file();
// The lookup result (current_employee_name, _pin, _role) for the first employee
// with this PIN, or for current_cashier; empty when there is none.
void find_employee_by_pin(const QString& pin);
void find_cashier_record();
// Appends "~name=time(slot)" for current_employee_name to today's .lgw.
bool write_staff_journal(const QString& slot);
// The name in staff slot i (0 the cashier, 1..3 the serving counters).
QString& staff_slot(int i);

}  // namespace order
