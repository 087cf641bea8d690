/*
 * Connects the staff functions to the till's files and order state. A lookup reads the employee
 * file and puts the result into the current_employee fields, from which write_staff_journal takes
 * the name, so the lookup has to come before the journal line.
 */
#include "kasa/order/staff_records.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/order/order_model.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

using kasa::OrderState;
using kasa::till;

namespace order {

namespace {

QString employees_file()
{
    return io::resolve_path(data_paths(till()).employees_file_path);
}

QVector<Employee> employees()
{
    return read_employees_file(employees_file());
}

// Sets the three fields together; an employee not found arrives as an empty record and so clears
// the previous lookup.
void set_lookup(const Employee& e)
{
    OrderState& o = till().order;
    o.current_employee_name = e.name;
    o.current_employee_pin = e.pin;
    o.current_employee_role = e.role;
}

}  // namespace

// An empty result, which also stands for an unreadable file, leaves the till's earlier list in
// place.
void load_staff_file()
{
    const QVector<Employee> staff = employees();
    if (!staff.isEmpty())
        till().order.employees = staff;
}

void find_employee_by_pin(const QString& pin)
{
    set_lookup(find_employee_by_pin(employees(), pin));
}

void find_cashier_record()
{
    // Without the file the last lookup stays untouched; with the file but no matching name it is
    // cleared.
    if (!QFileInfo::exists(employees_file()))
        return;
    set_lookup(find_employee_by_name(employees(), till().order.current_cashier));
}

// The slot is written as given, "-" for a logout. The result is false if the line could not be
// added, after the failure has been logged and reported.
bool write_staff_journal(const QString& slot)
{
    const QString path = day_file(io::today(), QStringLiteral(".lgw"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::append_record(path, staff_journal_line(till().order.current_employee_name, io::time_now(), slot)))
        return true;
    // Taken once, so the log and the message give the same number.
    const int line = __LINE__;
    io::debug_log_error(QStringLiteral("print"), QStringLiteral("write_staff_journal"), line, {path});
    io::notices().message(QStringLiteral("error print w write_staff_journal   ") + QString::number(line));
    return false;
}

// Returns a reference into the order state, so assigning to it changes the slot. Any index other
// than 1 to 3 means the cashier.
QString& staff_slot(int i)
{
    OrderState& o = till().order;
    switch (i) {
    case 1:
        return o.staff_w1;
    case 2:
        return o.staff_w2;
    case 3:
        return o.staff_w3;
    default:
        return o.current_cashier;
    }
}

}  // namespace order
