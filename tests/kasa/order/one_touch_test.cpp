// One touch acts once, at the fully wired till (offscreen, the printer simulator on
// a pseudo-terminal, a program folder laid out from the demo): a key that opens a
// page or a window over other touch targets is touched as a finger touches the
// screen, pressed at a point and lifted at the same point, the release going to
// whatever lies there by then; only the key acts.
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QTest>
#include <gtest/gtest.h>

using kasa::till;

namespace {

// The till's windows from the topmost down, as they lie over one another.
const char* const stacking[] = {"frm11", "frm10", "frm12", "frm7", "frm6", "frm8", "frm1"};

// The control under a point of the screen.
QWidget* under(QPoint at)
{
    for (const char* name : stacking) {
        QWidget* form = ui::find_form(QLatin1String(name));
        if (!form || !form->isVisible() || !form->geometry().contains(at))
            continue;
        QWidget* w = form->childAt(form->mapFromGlobal(at));
        return w ? w : form;
    }
    return nullptr;
}

// A finger pressed at the centre of a control and lifted at the same point.
void touch(QWidget* key)
{
    ASSERT_TRUE(key && key->isVisible());
    const QPoint at = key->mapToGlobal(key->rect().center());
    QWidget* pressed = under(at);
    ASSERT_EQ(pressed, key) << "something lies over " << qPrintable(key->objectName());
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(at));
    probe::settle();
    QWidget* lifted = under(at);
    ASSERT_TRUE(lifted);
    QTest::mouseRelease(lifted, Qt::LeftButton, {}, lifted->mapFromGlobal(at));
    probe::settle();
}

struct OneTouch;

// A key that opens a page or a window over other touch targets, the till made
// ready for it, and what its touch must have done (and nothing more).
struct Case {
    const char* what;
    void (*before)(OneTouch&);
    const char* key;
    int index;
    void (*then)(OneTouch&);
};

struct OneTouch : ::testing::TestWithParam<Case> {
    FreshTill fresh;
    sim::FiscalPrinterSim printer;

    void SetUp() override { start_demo_till(fresh.folders.program(), printer); }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
    }
    static void log_in()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
        type_keys("keylog", "7942", "frm7");
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
        if (form_shown("frm16")) {
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        }
    }
    // The dishes of the MENU page, then the page's KASA: the payment keypad.
    static void check_out(std::initializer_list<int> dishes)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        for (int d : dishes)
            ASSERT_TRUE(probe::press(QStringLiteral("mimg"), d));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm10"));
    }
    // A sale paid and issued; the MENU page it leaves is closed, so that the till
    // screen's keys are in sight.
    void finish_a_sale()
    {
        log_in();
        check_out({0, 1});
        type_keys("ckeylog", "5000", "frm10");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
        ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
        ASSERT_TRUE(probe::click(QStringLiteral("azamknij")));
        ASSERT_FALSE(form_shown("frm2"));
    }
    bool no_receipt() const { return printer.state().receipts.isEmpty(); }
};

const Case cases[] = {
    {"DODAJ after a finished sale opens the MENU page and orders nothing",
     [](OneTouch& t) { t.finish_a_sale(); }, "dodaj", -1,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm2"));
         EXPECT_TRUE(till().order.lines.isEmpty());
     }},
    {"a staff slot opens the PIN keypad over the login form and types no digit", [](OneTouch&) {}, "logpin", 0,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm7"));
         EXPECT_EQ(order::entered_pin_so_far(), QString());
     }},
    {"the page's KASA opens the payment keypad and types no digit",
     [](OneTouch&) {
         OneTouch::log_in();
         ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
         ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
     },
     "akasa", -1,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm10"));
         EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("0,00"));
     }},
    {"WPŁATA opens the change window and issues no receipt",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
         type_keys("ckeylog", "5000", "frm10");
     },
     "ckeylog", 813,
     [](OneTouch& t) {
         EXPECT_TRUE(form_shown("frm11"));
         EXPECT_TRUE(t.no_receipt());
     }},
    {"the amount due, touched to pay it exactly, opens the change window and issues no receipt",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
     },
     "ckeydisp", -1,
     [](OneTouch& t) {
         EXPECT_TRUE(form_shown("frm11"));
         EXPECT_EQ(probe::caption(QStringLiteral("dkeydispb")), QStringLiteral("24.00"));
         EXPECT_TRUE(t.no_receipt());
     }},
};

TEST_P(OneTouch, AKeyThatOpensAPageOrWindowOverOtherKeysActsAlone)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(HasFatalFailure());
    c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    touch(probe::control(QLatin1String(c.key), c.index));
    ASSERT_FALSE(HasFatalFailure());
    c.then(*this);
}

INSTANTIATE_TEST_SUITE_P(Keys, OneTouch, ::testing::ValuesIn(cases));

}  // namespace
