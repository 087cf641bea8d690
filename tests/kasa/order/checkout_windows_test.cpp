// Checkout, the collective order and the payment keypad on the till's own windows,
// started from the demo folder without a fiscal printer, its clock at a fixed moment.
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/change_window.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

using namespace order;
using kasa::till;

namespace {

using probe::caption;

// Digits and comma of the payment keypad by their element numbers.
void keys(const char* typed)
{
    for (const char* c = typed; *c; ++c)
        ckeylog_Click(*c == '0' ? 10 : *c == ',' ? 11 : *c == 'C' ? 9 : *c == 'D' ? 12 : *c == 'W' ? 13 : *c - '1');
}

struct CheckoutWindows : ::testing::Test {
    FreshTill fresh;
    void SetUp() override
    {
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 5)));
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        kasa::wire_till_parts();
        ASSERT_TRUE(startup::start_program(QString()));
        till().order.current_cashier = QStringLiteral("Welkor");
        load_product_tables();
        ui::find_form(QStringLiteral("frm6"))->hide();
        ui::find_form(QStringLiteral("frm3"))->show();
    }
    void TearDown() override { io::set_clock({}); }
    // The collective-order window as start-up built it.
    static CollectiveOrderWindow& collective() { return collective_order_window(); }
    // Adds menu entries 0 (24.00) and/or 1 (9.00) and checks out.
    static void order_and_checkout(std::initializer_list<int> entries)
    {
        for (int k : entries)
            add_product(k);
        show_basket();
        start_payment();
    }
};

}  // namespace

TEST_F(CheckoutWindows, CollectiveOrderListsItsGroupsAndTheirSum)
{
    order_and_checkout({0});
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_FALSE(form_shown("frm12"));  // one group, one portion
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
    keys("D");  // DODAJ: a further group
    EXPECT_FALSE(form_shown("frm10"));
    order_and_checkout({1});
    ASSERT_TRUE(form_shown("frm12"));
    EXPECT_EQ(caption("listao"), QString::fromUtf8("Zamówienie zbiorcze:"));
    EXPECT_EQ(caption("listb"), QString::fromUtf8("  1:  24.00 zł.\r\n  2:  9.00 zł.\r\n-------------------\r\n Suma: 33.00"));
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("33.00"));
    for (int i : {0, 1, 3})
        EXPECT_TRUE(probe::visible(QStringLiteral("kasownikgrupy"), i)) << i;
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownikgrupy"), 2));

    collective().listao_Click(-1);
    EXPECT_EQ(caption("listao"), QString::fromUtf8("Lista produktów:"));
    EXPECT_TRUE(caption("listb").startsWith(QStringLiteral("1 x Schabowy        24.00\r\n")));

    // Deleting the first group leaves the second; deleting that closes the payment.
    collective().listao_Click(-1);
    collective().kasownikgrupy_Click(0);
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("9.00"));
    collective().kasownikgrupy_Click(1);
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(till().order.groups.isEmpty());
}

TEST_F(CheckoutWindows, LeavingThePaymentGivesBackOnlyTheGroupThisCheckoutAdded)
{
    order_and_checkout({0});
    keys("C");  // nothing entered: back to the order, the group given back
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(till().order.groups.isEmpty());

    order_and_checkout({});  // the same order checked out again
    EXPECT_EQ(till().order.groups.size(), 1);
    keys("D");
    start_payment();  // nothing new entered: no group stored by this checkout
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
    keys("C");
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_EQ(till().order.groups.size(), 1);  // the stored order stays
    start_payment();
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
}

TEST_F(CheckoutWindows, PaymentTooLittleThenBanknoteWithChange)
{
    order_and_checkout({0, 1});
    keys("12,5");
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("12.50"));
    keys("W");
    EXPECT_TRUE(form_shown("frm10"));
    EXPECT_FALSE(form_shown("frm11"));
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("0,00"));

    till().order.banknote_value = 50;
    ckeylog_Click(1003);
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(caption("dkeydispd"), QStringLiteral("33.00"));
    EXPECT_EQ(caption("dkeydispb"), QStringLiteral("50.00"));
    EXPECT_EQ(caption("dkeydisp"), QStringLiteral("17.00"));
    EXPECT_EQ(till().order.receipt_orders.size(), 1);
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_TRUE(probe::visible(QStringLiteral("wydawka"), 3));

    issue_paid_receipt();
    for (const char* f : {"frm10", "frm11", "frm12"})
        EXPECT_FALSE(form_shown(f)) << f;
    // A second touch of the issue key issues nothing more.
    const QString fis = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/Zamowienia/")
        + io::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".fis");
    const QByteArray fis_once = probe::read_bytes(fis);
    EXPECT_FALSE(fis_once.isEmpty());
    issue_paid_receipt();
    EXPECT_EQ(probe::read_bytes(fis), fis_once);
    EXPECT_FALSE(till().order.order_open);
    EXPECT_TRUE(till().order.receipt_orders.isEmpty());
    const QString par = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/Zamowienia/")
        + io::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".par");
    EXPECT_TRUE(probe::read_bytes(par).contains("'n\r\n#33.00#\r\n_Welkor=----------------------\r\n"));
}

TEST_F(CheckoutWindows, TwoPortionsOfOneOrderListTheProductsAndThePageKeyWaitsDuringPayment)
{
    add_product(0);
    till().order.order_quantity = 2;
    show_basket();
    start_payment();
    ASSERT_TRUE(form_shown("frm12"));
    EXPECT_EQ(caption("listao"), QString::fromUtf8("Lista produktów:"));
    EXPECT_TRUE(caption("listb").startsWith(QStringLiteral("2 x Schabowy        24.00\r\n")));
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(probe::visible(QStringLiteral("kasownikgrupy"), i)) << i;

    // While the keypad is open a menu page's checkout key stores nothing more.
    const auto groups = till().order.groups.size();
    till_screen_keys().menu_pages.kasa_Click(-1);
    EXPECT_EQ(till().order.groups.size(), groups);
    EXPECT_TRUE(form_shown("frm10"));
}

TEST_F(CheckoutWindows, TheDeleteKeyBesideTheSumGivesUpTheCollectiveOrder)
{
    order_and_checkout({0});
    keys("D");
    order_and_checkout({1});
    ASSERT_TRUE(form_shown("frm12"));
    ASSERT_TRUE(probe::visible(QStringLiteral("kasownikgrupy"), 3));
    ASSERT_TRUE(probe::click(QStringLiteral("kasownikgrupy"), 3));
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_FALSE(form_shown("frm12"));
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_FALSE(till().order.order_open);
}

TEST_F(CheckoutWindows, TheTillWindowsCheckoutKeyWaitsWhileThePaymentIsUnderWay)
{
    order_and_checkout({0});
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(probe::click(QStringLiteral("kasa")));
    EXPECT_EQ(till().order.groups.size(), 1);  // the order is not stored twice
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));

    till().order.banknote_value = 50;
    ckeylog_Click(1003);
    ASSERT_TRUE(form_shown("frm11"));
    ASSERT_TRUE(probe::click(QStringLiteral("kasa")));
    EXPECT_TRUE(till().order.groups.isEmpty());  // nothing left over for the next receipt
}

// A touch on the amount due, or on the order number beside it, pays exactly the
// amount due and opens the change window.
TEST_F(CheckoutWindows, TouchingTheAmountDuePaysItExactly)
{
    for (const char* display : {"ckeydisp", "ctkeydisp"}) {
        order_and_checkout({0, 1});
        ASSERT_TRUE(form_shown("frm10"));
        ASSERT_TRUE(probe::press(QLatin1String(display), -1));
        ASSERT_TRUE(form_shown("frm11")) << display;
        EXPECT_EQ(caption("dkeydispd"), QStringLiteral("33.00"));
        EXPECT_EQ(caption("dkeydispb"), QStringLiteral("33.00"));
        EXPECT_EQ(caption("dkeydisp"), QStringLiteral("0.00"));
        issue_paid_receipt();
        EXPECT_FALSE(form_shown("frm11"));
    }
}

TEST_F(CheckoutWindows, TheKeypadShowsTheAmountItHolds)
{
    order_and_checkout({0});
    keys("D");
    order_and_checkout({1});
    ASSERT_TRUE(form_shown("frm12"));
    // Switching the list keeps the amount typed so far on the display.
    keys("12");
    collective().listao_Click(-1);
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("0.12"));
    collective().listao_Click(-1);
    keys(",5");
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("12.50"));

    // Both groups deleted: the amount typed for them does not carry over.
    collective().kasownikgrupy_Click(0);
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("12.50"));
    collective().kasownikgrupy_Click(1);
    ASSERT_FALSE(form_shown("frm10"));
    order_and_checkout({1});
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("0,00"));
    keys("50");
    EXPECT_EQ(caption("cwkeydisp"), QStringLiteral("0.50"));
}

TEST_F(CheckoutWindows, TheQuestionWindowsRaiseTheOrderScreensProcedures)
{
    // frm16 losing the focus closes the menu pages.
    QWidget* page = ui::find_form(QStringLiteral("frm2"));
    ASSERT_NE(page, nullptr);
    page->show();
    QEvent lost(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(ui::find_form(QStringLiteral("frm16")), &lost);
    EXPECT_FALSE(form_shown("frm2"));

    // "Tak" of frm9 hides it and sets the order list back to its top.
    ui::find_form(QStringLiteral("frm9"))->show();
    till().order.order_list_scroll = 5;
    ASSERT_TRUE(probe::click(QStringLiteral("pyt"), 1));
    EXPECT_FALSE(form_shown("frm9"));
    EXPECT_EQ(till().order.order_list_scroll, 0);
}
