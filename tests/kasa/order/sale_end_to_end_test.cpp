// One sale through the whole till, offscreen, with the fiscal printer simulator on
// a pseudo-terminal and a temporary program and desktop folder laid out from the
// demo: start-up, the cashier's PIN, two dishes of a menu page, checkout, the
// amount on the keypad, WPŁATA, the change and the drawer, and the issue key.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_frames.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using kasa::till;
namespace frames = fiscal::frames;

TEST(SaleEndToEnd, CashierSellsTwoDishesAndTheDayFilesHoldTheSale)
{
    FreshTill fresh;
    sim::FiscalPrinterSim printer;
    start_demo_till(fresh.folders.program(), printer);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(till().fiscal.printer_mode, fiscal::PrinterMode::fiscal_printer);

    // The cashier's slot, the PIN, the login closed.
    ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
    ASSERT_TRUE(form_shown("frm7"));
    type_keys("keylog", "7942", "frm7");
    EXPECT_EQ(till().order.current_cashier, QStringLiteral("Welkor"));
    ASSERT_TRUE(probe::click(QStringLiteral("logend")));
    EXPECT_FALSE(form_shown("frm6"));
    if (form_shown("frm16")) {
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    }

    // The MENU page, two dishes, checkout from the page.
    ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
    ASSERT_TRUE(form_shown("frm2"));
    ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
    ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 1));
    EXPECT_EQ(int(till().order.lines.size()), 2);
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("33.00"));

    // 50 zł on the keypad and WPŁATA: the change and the drawer.
    type_keys("ckeylog", "5000", "frm10");
    EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("50.00"));
    touch_key("ckeylog", 13, "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("17.00"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydispd")), QStringLiteral("33.00"));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));

    // The issue key reads the printer's receipt count, prints the receipt and
    // records the sale; nothing of it is left pending.
    const int frames_before = int(printer.state().frames.size());
    EXPECT_TRUE(probe::visible(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    const sim::PrinterState s = printer.state();
    QList<QByteArray> receipt_frames;
    for (int i = frames_before; i < s.frames.size(); ++i)
        receipt_frames << s.frames[i];
    EXPECT_EQ(receipt_frames, (QList<QByteArray>{frames::escp_frame("28#s"), frames::escp_frame("0$h"),
                                                 frames::escp_frame("1$lSchabowy\r1. szt\rB/24/24/"),
                                                 frames::escp_frame("2$lZupa pomidorowa\r1. szt\rB/9/9/"),
                                                 frames::escp_frame("1;0$e1W\r50/33/")}));
    EXPECT_EQ(s.receipts[0].total, 3300);

    const QString till_folder = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1");
    EXPECT_EQ(probe::read_bytes(till_folder + "/Zamowienia/12.12.2026.par"), sample::golden(QStringLiteral("sale.par")));
    EXPECT_EQ(probe::read_bytes(till_folder + "/Zamowienia/12.12.2026.fis"), sample::golden(QStringLiteral("sale.fis")));
    EXPECT_EQ(probe::read_bytes(till_folder + "/Raporty/Kas 12.12.2026.rap"), sample::golden(QStringLiteral("sale.rap")));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/sprzedaz.tmp"));
    // The receipt just recorded is ready to become an invoice: its lines, in
    // grosze and thousandths, and the receipt held to be put back.
    const QVector<backoffice::InvoiceItem>& items = till().backoffice.invoice_items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("Schabowy"));
    EXPECT_EQ(items[0].unit_price, 2400);
    EXPECT_EQ(items[0].quantity, 1000);
    EXPECT_EQ(items[1].value, 900000);
    EXPECT_EQ(till().backoffice.invoice_total, 3300000);
    EXPECT_EQ(till().backoffice.held_receipt.size(), 1);

    // The screen is ready for the next order.
    for (const char* f : {"frm10", "frm11", "frm12"})
        EXPECT_FALSE(form_shown(f)) << f;
    EXPECT_EQ(int(till().order.lines.size()), 0);
    EXPECT_FALSE(till().order.order_open);
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QString());

    fiscal::close_printer_port();
    printer.stop();
    io::set_clock({});
}
