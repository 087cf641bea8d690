// Staff: the employee file pracownicy.baz, the four staff slots (the cashier "k1"
// and the serving counters "w1".."w3") and the day's staff journal .lgw.
#pragma once
#include <QByteArray>
#include <QString>
#include <QTime>
#include <QVector>
#include <array>

namespace order {

struct Employee {
    QString name;   // at most 20 characters
    QString pin;    // at most 20 characters
    qint32 role = 0;
    QString card;   // at most 40 characters
};

// Records "~" name "=" PIN "#" role "+" card "#", on lines of their own or run together.
QVector<Employee> read_employees(const QByteArray& bytes);
QVector<Employee> read_employees_file(const QString& path);
// The first employee with this PIN (or this name), or an empty one.
Employee find_employee_by_pin(const QVector<Employee>& staff, const QString& pin);
Employee find_employee_by_name(const QVector<Employee>& staff, const QString& name);

inline constexpr const char* slot_names[4] = {"k1", "w1", "w2", "w3"};

// The four slots: 0 the cashier, 1..3 the serving counters; empty = free.
struct StaffSlots {
    std::array<QString, 4> name;

    // Fills slot with employee unless the employee is unknown, already stands in
    // a slot (names compared trimmed), or has role 0 and slot is the cashier's.
    // The slot is emptied first in every case.
    bool login(int slot, const Employee& e);
    // Empties every slot that holds name (trimmed compare).
    void logout_name(const QString& name);
    bool holds(const QString& name) const;
};

// One journal line: "~" name "=" time "(" slot ")" CR LF; slot "-" for a logout.
QByteArray staff_journal_line(const QString& name, const QTime& time, const QString& slot);
// The slots as the day's journal leaves them, starting from start: the last line
// of a person decides; a slot no line names keeps its name.
StaffSlots restore_staff_slots(const QByteArray& journal, const StaffSlots& start = {});

}  // namespace order
