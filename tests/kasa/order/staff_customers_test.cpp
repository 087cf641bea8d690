/*
 * Checks customer and staff records from raw file bytes up to the people standing in the till's
 * slots. One employee list, parsed once, serves both the parsing test and the login test, where a
 * PIN lookup's result goes straight into a slot. The journal test feeds the lines that
 * staff_journal_line builds back into restore_staff_slots, so writer and reader must agree on the
 * format.
 */
#include "common/text/codec.h"
#include "kasa/order/customers.h"
#include "kasa/order/staff.h"

#include <gtest/gtest.h>

using namespace order;

TEST(Customers, RecordsAreFoundByNumberAndValuesReadAsThreeDigits)
{
    // The first record follows junk on its line and the last has no line end, yet both must be
    // found.
    const QByteArray baza = text::to_cp1250(QString::fromUtf8(
        "junk~17*Jan Kowalski=010\r\n~2*Ewa=999\r\n~3*Zła=1x5\r\n~4*Ostatni=ab7\r\n~5*Koniec=123"));
    struct Case {
        const char* number;
        const char* name;
        qint32 points;
    } cases[] = {
        {"17", "Jan Kowalski", 10}, {"2", "Ewa", 999},
        {"3", "Zła", 105},          // a byte that is not a digit counts as 0, never below
        {"4", "Ostatni", 7}, {"5", "Koniec", 123}, {"99", "", 0}, {"1", "", 0},
    };
    for (auto& c : cases) {
        // Numbers match whole: "1" must not find record 17, and a missing number gives an empty
        // name and 0 points.
        const Customer k = find_customer(baza, QString::fromUtf8(c.number));
        EXPECT_EQ(k.name, QString::fromUtf8(c.name)) << c.number;
        EXPECT_EQ(k.points, c.points) << c.number;
    }
    EXPECT_EQ(digit_value("7"), 7);
    // The bare digit reader reports a non-digit as -1, while the points above take it as 0: "1x5"
    // is 100 + 0 + 5.
    EXPECT_EQ(digit_value("x"), -1);
    EXPECT_EQ(find_customer_file("/nonexistent/baza.dat", "17").name, QString());
}

namespace {

// Celina's record follows Bartek's with no line break, and her name carries a trailing blank.
const QVector<Employee> staff = read_employees(text::to_cp1250(QString::fromUtf8(
    "~Anna Nowak=1234#1+karta1#\r\n~Bartek=2222#0+#~Celina =3333#2+#\r\n~Darek=4444#1+x#")));

}  // namespace

TEST(Staff, EmployeeFileRecordsOnLinesOrRunTogether)
{
    // Fatal on a wrong count, since the checks below index up to staff[3].
    ASSERT_EQ(staff.size(), 4);
    EXPECT_EQ(staff[0].name, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(staff[0].pin, QStringLiteral("1234"));
    EXPECT_EQ(staff[0].role, 1);
    EXPECT_EQ(staff[0].card, QStringLiteral("karta1"));
    EXPECT_EQ(staff[1].role, 0);
    EXPECT_EQ(staff[2].name, QStringLiteral("Celina"));
    EXPECT_EQ(staff[3].pin, QStringLiteral("4444"));
    EXPECT_EQ(find_employee_by_pin(staff, "3333").name, QStringLiteral("Celina"));
    // The start of a PIN, here of 1234, matches nobody.
    EXPECT_TRUE(find_employee_by_pin(staff, "123").name.isEmpty());
    EXPECT_EQ(find_employee_by_name(staff, "Darek ").pin, QStringLiteral("4444"));
    EXPECT_TRUE(read_employees(QByteArray()).isEmpty());
}

TEST(Staff, LoginsIntoSlots)
{
    struct Case {
        const char* what;
        int slot;
        const char* pin;
        bool ok;
    } cases[] = {
        {"cashier", 0, "1234", true},
        {"a person already in a slot is refused", 1, "1234", false},
        {"role 0 at a serving counter", 1, "2222", true},
        {"unknown PIN", 2, "9999", false},
        {"trailing blank in the file, same person", 3, "3333", true},
        {"role 0 never the cashier", 0, "2222", false},
    };
    // The rows share these slots, so their order matters: the second is refused because the first
    // seated Anna Nowak.
    StaffSlots s;
    for (auto& c : cases)
        EXPECT_EQ(s.login(c.slot, find_employee_by_pin(staff, c.pin)), c.ok) << c.what;
    // The last refusal emptied the cashier's slot first.
    EXPECT_EQ(s.name[0], QString());
    EXPECT_EQ(s.name[1], QStringLiteral("Bartek"));
    EXPECT_EQ(s.name[3], QStringLiteral("Celina"));
    s.name[2] = QStringLiteral("Celina ");
    EXPECT_TRUE(s.holds("Celina"));
}

TEST(Staff, DayJournalRestoresTheSlots)
{
    EXPECT_EQ(staff_journal_line(" Anna Nowak ", QTime(7, 5, 0), "k1"), QByteArray("~Anna Nowak=07:05:00(k1)\r\n"));
    EXPECT_EQ(staff_journal_line("Bartek", QTime(7, 6, 0), "-"), QByteArray("~Bartek=07:06:00(-)\r\n"));

    // A "-" in place of a card marks a logout, so Anna Nowak's last line undoes her first.
    const QByteArray j = staff_journal_line("Anna Nowak", QTime(7, 0), "k1")
        + staff_journal_line("Bartek", QTime(7, 1), "w2") + staff_journal_line("Anna Nowak", QTime(8, 0), "-");
    StaffSlots s = restore_staff_slots(j);
    EXPECT_TRUE(s.name[0].isEmpty());
    EXPECT_EQ(s.name[2], QStringLiteral("Bartek"));

    // Lines apply in order, so a login after the logout fills slot 0 again.
    s = restore_staff_slots(j + staff_journal_line("Anna Nowak", QTime(9, 0), "k1"));
    EXPECT_EQ(s.name[0], QStringLiteral("Anna Nowak"));
    EXPECT_TRUE(restore_staff_slots(QByteArray()).name[0].isEmpty());

    // Slots the journal does not name keep their names; a logout line empties its person's.
    StaffSlots before;
    before.name[0] = QStringLiteral("Ewa");
    before.name[3] = QStringLiteral("Anna Nowak");
    // The logout finds Anna Nowak by name in slot 3, though no line here logged her in.
    s = restore_staff_slots(staff_journal_line("Bartek", QTime(7, 1), "w2")
                                + staff_journal_line("Anna Nowak", QTime(8, 0), "-"),
                            before);
    EXPECT_EQ(s.name[0], QStringLiteral("Ewa"));
    EXPECT_EQ(s.name[2], QStringLiteral("Bartek"));
    EXPECT_TRUE(s.name[3].isEmpty());
}
