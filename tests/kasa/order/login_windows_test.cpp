// The login form and PIN keypad of the till shell driven by touches, with the
// sale's login side behind them.
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "kasa/order/login_form.h"
#include "kasa/screen/main_window.h"
#include "tests/kasa/order/service_fakes.h"
#include "kasa/order/staff_records.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/startup/windows.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace order;
using kasa::till;

namespace {

// Touches frm7 where the key of a digit lies (its topmost copy takes the touch).
void type_pin(const char* pin)
{
    QWidget* pad = ui::find_form(QStringLiteral("frm7"));
    for (const char* c = pin; *c; ++c) {
        // Keys 0 to 8 carry the digits 1 to 9, and 0 is key 10. The copies of a key lie 100 apart,
        // so "4" is key 3 with copies 103, 203 and 303, tried from 303 down until a shown one is
        // found.
        const int k = *c == '0' ? 10 : *c - '1';
        QWidget* key = nullptr;
        for (int copy = 3; copy >= 0 && !key; --copy) {
            QWidget* w = ui::find(QStringLiteral("keylog"), k + 100 * copy);
            if (w && w->isVisibleTo(pad))
                key = w;
        }
        // A fatal assertion leaves only this helper, not the test that called it; the caller goes
        // on and fails at its own checks.
        ASSERT_NE(key, nullptr);
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    probe::settle();
}

}  // namespace

TEST(LoginWindows, SlotsFilledByPinAndJournalled)
{
    FreshTill fresh;
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(7, 30)));
    till().fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
    till().startup.company_name = QStringLiteral("Firma");
    till().startup.till_name = QStringLiteral("Kasa1");
    // The folder is made of the company and till names set above, so the two must be changed
    // together.
    const QString folder = fresh.folders.program() + QStringLiteral("/Firma/Kasa1");
    probe::write_bytes(folder + "/pracownicy.baz",
                       text::to_cp1250(QString::fromUtf8("~Anna Nowak=1234#1+#\r\n~Bartek=2222#0+#\r\n")));
    build_login_form(ui::main_form());
    // check_pin is handed to the keypad as the receiver of a typed PIN, which joins the touches
    // here to the sale's login.
    build_pin_keypad(ui::main_form(), check_pin);
    load_staff_file();

    till_screen_keys().top_row.start_login();
    EXPECT_TRUE(form_shown("frm6"));
    EXPECT_TRUE(probe::click(QStringLiteral("logpin"), 0));
    EXPECT_TRUE(form_shown("frm7"));
    // The fourth digit completes the PIN: the keypad closes without a confirming key.
    type_pin("1234");
    EXPECT_FALSE(form_shown("frm7"));
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QStringLiteral("Anna Nowak"));
    EXPECT_TRUE(probe::control(QStringLiteral("logwylog"), 0)->isEnabled());

    // The same person at a serving counter is refused; a filled slot does not open the keypad.
    EXPECT_TRUE(probe::click(QStringLiteral("logpin"), 1));
    type_pin("1234");
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 1), QString());
    EXPECT_TRUE(probe::click(QStringLiteral("logpin"), 0));
    EXPECT_FALSE(form_shown("frm7"));
    // Still a single line: neither the refused PIN nor the touch on the filled slot wrote to the
    // journal.
    EXPECT_EQ(probe::read_bytes(folder + "/Zamowienia/12.12.2026.lgw"), QByteArray("~Anna Nowak=07:30:00(k1)\r\n"));

    // Closing with a cashier starts the day: the start-up correction is reported.
    startup::build_yes_no_window();
    till().fiscal.cash_correction_done = true;
    EXPECT_TRUE(probe::click(QStringLiteral("logend")));
    EXPECT_FALSE(form_shown("frm6"));
    EXPECT_TRUE(form_shown("frm16"));
    EXPECT_EQ(till().reports.pending_action, 2);
    EXPECT_EQ(till().order.last_order_number, 0);
    till_screen_keys().top_row.start_login();
    // The cashier's last journal line is still her login, so reopening the form keeps her in the
    // slot.
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QStringLiteral("Anna Nowak"));

    // Logged out, the cashier's slot is empty: closing the form ends the program.
    EXPECT_TRUE(probe::click(QStringLiteral("logwylog"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QString());
    EXPECT_FALSE(probe::control(QStringLiteral("logwylog"), 0)->isEnabled());
    // No event loop is running here, so only the form's closing can be seen; the exit code is
    // checked in the last test of the file.
    EXPECT_TRUE(probe::click(QStringLiteral("logzakoncz")));
    EXPECT_FALSE(form_shown("frm6"));
    // The clock is shared by the tests, so the fixed time is given up for those that follow.
    io::set_clock({});
}

TEST(LoginWindows, TelephoneSwitchTurnsThePhoneOrderModeOnAndOff)
{
    FreshTill fresh;
    EXPECT_FALSE(till().order.phone_order_mode);
    // The one handler turns the mode over, so the same call that starts it also ends it.
    till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
    EXPECT_TRUE(till().order.phone_order_mode);
    till_screen_keys().top_row.logtelefon_MouseDown(-1, 1, 0, 0, 0);  // the telend key raises it too
    EXPECT_FALSE(till().order.phone_order_mode);
}

// With a cashier logged in, closing the form looks at the drawer's total. At 0 the last settlement
// is looked up once and section 0 of the cash-up is opened; at 12345 grosze (123.45 zł) neither
// happens.
TEST(LoginWindows, ClosingTheLoginWithAnEmptyDrawerOpensTheCashUp)
{
    struct Case {
        qint32 drawer;  // the cash state's sum of the letter amounts, grosze
        bool opens;
    } cases[] = {{0, true}, {12345, false}};
    for (const Case& c : cases) {
        // Each pass gets its own till, so the first case's state cannot decide the second.
        FreshTill fresh;
        till().fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
        build_login_form(ui::main_form());
            QWidget* cash_up = ui::make_form(QStringLiteral("frm28"), QStringLiteral("Rozliczenie"), QRect(0, 0, 300, 200));
        // Hidden at first, so the window counts as shown only if the section callback below showed
        // it.
        cash_up->hide();
        int looked_up = 0;
        // -1 means the callback was not called, since 0 is a section the test expects.
        int section = -1;
        ServiceFakes fakes;
        fakes.install();
        // The callbacks refer to locals declared before fakes, which therefore outlive it within
        // the pass.
        fakes.cash_up.last_settlement = [&] { ++looked_up; };
        fakes.cash_up.section = [&](int i) {
            section = i;
            cash_up->show();
        };

        till().order.current_cashier = QStringLiteral("Anna Nowak");
        till().fiscal.cash_state.letters_total = c.drawer;
        login_form().logend_Click();
        EXPECT_EQ(form_shown("frm28"), c.opens) << c.drawer;
        EXPECT_EQ(looked_up, c.opens ? 1 : 0) << c.drawer;
        EXPECT_EQ(section, c.opens ? 0 : -1) << c.drawer;
        // Forms are found by name, so this one goes before the next pass makes another frm28.
        ui::destroy_form(QStringLiteral("frm28"));
    }
}

// The running blink timer is what changes the meaning of the phone key. The call that would
// otherwise turn the telephone mode over now stops the timer and takes the served orders once,
// leaving the mode alone.
TEST(LoginWindows, PhoneKeyAcknowledgesTheKitchensServedOrders)
{
    FreshTill fresh;
    // The till window, its phone icon blinking.
    ui::set_main_form(ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1024, 768)));
    io::ClockTimer* blink = screen::build_main_window().testtel;
    blink->start(250);
    int taken = 0;
    ServiceFakes fakes;
    fakes.install();
    fakes.kitchen.served = [&] { ++taken; };

    till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
    EXPECT_FALSE(blink->isActive());
    EXPECT_FALSE(till().order.phone_order_mode);  // nothing else on this touch
    EXPECT_EQ(taken, 1);
}

TEST(LoginWindows, ClosingTheLoginWithoutACashierEndsTheProgram)
{
    FreshTill fresh;
    build_login_form(ui::main_form());
    till().order.current_cashier.clear();
    // Someone at a serving counter does not count as the cashier: with w1 filled and the cashier
    // empty, the program still ends.
    till().order.staff_w1 = QStringLiteral("Bartek");
    // The touch is queued to run once exec() below has started, because an exit asked for before
    // the loop runs would have no effect.
    QTimer::singleShot(0, [] { probe::click(QStringLiteral("logzakoncz")); });
    // A guard: without the program's end the loop would be left with 1.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    // The result tells the two ways out apart: 0 comes from the login form, 1 from the guard after
    // five seconds.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(form_shown("frm6"));
}
