/*
 * Checks the staff login below the level of touches, by calling the form's handlers and check_pin
 * directly. A staff file written to the till folder is loaded into the order state. A PIN is
 * matched against it, fills the slot chosen just before, and adds a line to the day's journal.
 * Opening the login again reads that journal back into the slots, so the journal's exact text
 * matters as much as the state in memory.
 */
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "kasa/order/login_form.h"
#include "kasa/order/staff_records.h"
#include "kasa/till.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/order/service_fakes.h"
#include "tests/kasa/order/till_folder_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace order;
using kasa::till;

namespace {

struct LoginFixture : TillFolderFixture {
    // The fixed clock decides both the journal's file name, 12.12.2026.lgw, and the 07:30:00 in
    // each expected line.
    LoginFixture() : TillFolderFixture(QDateTime(QDate(2026, 12, 12), QTime(7, 30, 0))) {}
    void SetUp() override
    {
        TillFolderFixture::SetUp();
        // Anna's name has a space before "=" and Bartek's has none, so the tests also cover
        // trimming of names.
        probe::write_bytes(till_folder + "/pracownicy.baz",
                           text::to_cp1250(QString::fromUtf8("~Anna Nowak =1234#1+#\r\n~Bartek=2222#0+#\r\n")));
        load_staff_file();
    }

    // A complete PIN typed for the slot.
    void type(int slot, const char* pin)
    {
        // check_pin is given no slot, so the touch that chooses it has to come first.
        form.logpin_Click(slot);
        check_pin(QString::fromLatin1(pin));
    }
    LoginForm& form = login_form();
    QByteArray journal() const { return probe::read_bytes(till_folder + "/Zamowienia/12.12.2026.lgw"); }
};

}  // namespace

TEST_F(LoginFixture, PinKeypadFillsTheChosenSlotAndJournalsIt)
{
    EXPECT_EQ(t->order.employees.size(), 2);
    type(0, "1234");
    EXPECT_EQ(t->order.current_cashier, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(journal(), QByteArray("~Anna Nowak=07:30:00(k1)\r\n"));
    EXPECT_TRUE(t->order.entered_pin.isEmpty());

    // What the cashier reads once the pad has closed.
    QStringList said;
    NotedMessages noted;
    noted.texts = &said;
    io::set_notices(&noted);
    struct Case {
        const char* what;
        int slot;
        const char* pin;
        const char* expected;
        QStringList message;
    } cases[] = {
        {"a person already in a slot is refused", 1, "1234", "", {}},
        {"role 0 at a serving counter", 2, "2222", "Bartek", {}},
        {"an unknown PIN is refused", 3, "9999", "", {QString::fromUtf8("Nieprawidłowy PIN")}},
    };
    // The rows build on the login above: Anna already holds slot 0, so slot 1 stays empty without
    // a message, and Bartek stays in slot 2 for the journal check below.
    for (auto& c : cases) {
        type(c.slot, c.pin);
        EXPECT_EQ(staff_slot(c.slot), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_EQ(said, c.message) << c.what;
        said.clear();
    }
    // noted is a local of this test, so it is detached before it goes out of scope.
    io::set_notices(nullptr);

    form.logwylog_Click(0);
    EXPECT_TRUE(t->order.current_cashier.isEmpty());
    EXPECT_EQ(journal(), QByteArray("~Anna Nowak=07:30:00(k1)\r\n~Bartek=07:30:00(w2)\r\n~Anna Nowak=07:30:00(-)\r\n"));

    // Opening the form again restores the slots from the journal.
    kasa::reset_till();
    till().startup.company_name = QStringLiteral("Firma");
    till().startup.till_name = QStringLiteral("Kasa1");
    till_screen_keys().top_row.start_login();
    // The journal is replayed in order: Anna's (k1) is undone by her later (-), while Bartek's
    // (w2) still stands.
    EXPECT_TRUE(till().order.current_cashier.isEmpty());
    EXPECT_EQ(till().order.staff_w2, QStringLiteral("Bartek"));
}

TEST_F(LoginFixture, CashierLookupComparesTrimmedNames)
{
    t->order.current_cashier = QStringLiteral("Anna Nowak");
    find_cashier_record();
    EXPECT_EQ(t->order.current_employee_pin, QStringLiteral("1234"));
    find_employee_by_pin(QStringLiteral("0000"));
    // Role 0 is also Bartek's role in the staff file, so only the empty name tells that no one was
    // found.
    EXPECT_TRUE(t->order.current_employee_name.isEmpty());
    EXPECT_EQ(t->order.current_employee_role, 0);
}

TEST_F(LoginFixture, WithoutADayJournalTheSlotsStayAsTheyAre)
{
    // Past midnight the new day has no journal yet: the cashier stays logged in.
    t->order.current_cashier = QStringLiteral("Anna Nowak");
    t->order.staff_w1 = QStringLiteral("Bartek");
    till_screen_keys().top_row.start_login();
    EXPECT_EQ(t->order.current_cashier, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(t->order.staff_w1, QStringLiteral("Bartek"));
}
