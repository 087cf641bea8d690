// The universal keypad's accept opens the drawer on the printer simulator.
#include "common/ui/kit.h"
#include "kasa/backoffice/universal_keypad.h"
#include "tests/kasa/fiscal/printer_on_pty.h"
#include "tests/support/ui_probe.h"

TEST_F(PrinterOnPty, KeypadAcceptOpensTheDrawer)
{
    // With the hold flag set, the amount is not handed to the accounts window, so the keypad opens
    // the drawer itself.
    kasa::till().backoffice.keypad_hold_flag = 1;
    backoffice::UniversalKeypad keypad;
    keypad.build();
    for (int key : {1, 10, 10, 10, 13})  // " 2", " 0", " 0", " 0", " ZAPISZ"
        ASSERT_TRUE(probe::click(QStringLiteral("unikey"), key));
    // Without a comma the digits count grosze: 2, 20, 200, then 2000, which is 20.00.
    EXPECT_EQ(kasa::till().backoffice.advance_amount, 2000);
    EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));
    ui::destroy_form(QStringLiteral("frm33"));
}
