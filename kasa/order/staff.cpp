/*
 * Reads the employee file, looks employees up, and keeps the four staff slots together with their
 * journal. Both file formats are read field by field, the end mark of one field serving as the
 * start mark of the next where they adjoin. staff_journal_line writes the lines that
 * restore_staff_slots later replays to rebuild the slots.
 */
#include "kasa/order/staff.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "kasa/order/order_journal.h"

#include <QFile>

namespace order {

// Takes the fields in file order: "~k=1234#1+55#" gives name k, PIN 1234, role 1 and card 55. The
// list ends at 999 employees; a further record is read but not added.
QVector<Employee> read_employees(const QByteArray& bytes)
{
    QVector<Employee> out;
    text::FieldChannel ch(bytes);
    while (!ch.at_end()) {
        Employee e;
        ch.field_reader(QStringLiteral("~"), 20, QStringLiteral("="));
        // Bytes left after the last record, such as a line end, would otherwise add an employee
        // without a name.
        if (ch.at_end() && ch.field_text.isEmpty())
            break;
        e.name = ch.field_text;
        ch.field_reader(QStringLiteral("="), 20, QStringLiteral("#"));
        e.pin = ch.field_text;
        ch.field_reader(QStringLiteral("#"), 1, QStringLiteral("+"));
        e.role = qint32(ch.field_number);
        ch.field_reader(QStringLiteral("+"), 40, QStringLiteral("#"));
        e.card = ch.field_text;
        if (out.size() >= 999)
            break;
        out.append(e);
    }
    return out;
}

// A file that cannot be opened gives an empty list, the same result as a file without records.
QVector<Employee> read_employees_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return read_employees(f.readAll());
}

// PINs have to match exactly, while the search by name ignores spaces at both ends.
Employee find_employee_by_pin(const QVector<Employee>& staff, const QString& pin)
{
    for (const Employee& e : staff)
        if (e.pin == pin)
            return e;
    return {};
}

Employee find_employee_by_name(const QVector<Employee>& staff, const QString& name)
{
    for (const Employee& e : staff)
        if (e.name.trimmed() == name.trimmed())
            return e;
    return {};
}

// Free slots are passed over, so a blank name does not count as held by one of them.
bool StaffSlots::holds(const QString& who) const
{
    const QString t = who.trimmed();
    for (const QString& n : name)
        if (!n.isEmpty() && n.trimmed() == t)
            return true;
    return false;
}

bool StaffSlots::login(int slot, const Employee& e)
{
    if (slot < 0 || slot > 3)
        return false;
    // Emptied before the check below, so a person may log in again to the slot they already hold.
    // Someone standing in w1 who tries w2 is refused, and w2 is left free.
    name[size_t(slot)].clear();
    if (e.name.trimmed().isEmpty() || holds(e.name))
        return false;
    if (slot == 0 && e.role <= 0)
        return false;
    name[size_t(slot)] = e.name.trimmed();
    return true;
}

void StaffSlots::logout_name(const QString& who)
{
    const QString t = who.trimmed();
    for (QString& n : name)
        if (n.trimmed() == t)
            n.clear();
}

QByteArray staff_journal_line(const QString& name, const QTime& time, const QString& slot)
{
    QByteArray r;
    write_journal_text(r, "~");
    QString n = name;
    write_journal_text(r, n);
    write_journal_text(r, "=");
    QString t = time.toString(QStringLiteral("hh:mm:ss"));
    write_journal_text(r, t);
    write_journal_text(r, "(");
    QString s = slot;
    write_journal_text(r, s);
    write_journal_text(r, ")");
    r += text::crlf;
    return r;
}

// Replays the lines in order on a copy of start. The time is not used, and a slot text that is
// neither "-" nor one of slot_names changes nothing. If start has a person in w1 and the journal
// logs that person out, w1 ends up free.
StaffSlots restore_staff_slots(const QByteArray& journal, const StaffSlots& start)
{
    StaffSlots s = start;
    text::FieldChannel ch(journal);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
        const QString who = ch.field_text;
        ch.field_reader(QStringLiteral("("), 2, QStringLiteral(")"));
        const QString slot = ch.field_text;
        if (who.isEmpty())
            continue;
        if (slot == QLatin1String("-")) {
            s.logout_name(who);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            if (slot == QLatin1String(slot_names[i]))
                s.name[size_t(i)] = who;
    }
    return s;
}

}  // namespace order
