// A paid receipt printed on the printer simulator over a pseudo-terminal and
// recorded in the day files.
#include "kasa/order/sale_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/windows.h"
#include "tests/kasa/fiscal/printer_on_pty.h"
#include "tests/kasa/order/sample_receipt.h"

#include <QDir>
#include <thread>

using namespace order;
using kasa::till;
using reports::ptak_Click;

namespace {

class ReceiptOnPty : public PrinterOnPty {
protected:
    void SetUp() override
    {
        PrinterOnPty::SetUp();
        kasa::Till& t = till();
        t.startup.company_name = QStringLiteral("Firma");
        t.startup.till_name = QStringLiteral("Kasa1");
        t.order.current_cashier = QStringLiteral("Anna Nowak");
        t.fiscal.cash_state.count = 42;
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56)));
        t.order.receipt_orders = sample::two_orders();
        t.order.payment = {7480, 10000, 2520};
        t.order.journal_paid_amount = 10000;
        reports::set_confirmed_actions({reports::ConfirmedAction{7, repeat_last_receipt, {}}});
    }
    QByteArray file(const QString& rel) const
    {
        return probe::read_bytes(folders.program() + QStringLiteral("/Firma/Kasa1") + rel);
    }
    static int receipt_frames(const QList<QByteArray>& frames)
    {
        int n = 0;
        for (const QByteArray& f : frames)
            n += f.contains("$h") || f.contains("$l") || f.contains("$e") ? 1 : 0;
        return n;
    }
    // The issue key's printing of the receipt being paid, on the till's printer.
    static void issue() { print_receipt(issue_receipt(), kasa::services().printer.get()); }
    void expect_recorded_once()
    {
        EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
        EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
        EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    }
};

}  // namespace

TEST_F(ReceiptOnPty, ReceiptFramesThenTheDayFiles)
{
    issue();
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    const sim::PrinterState s = printer.state();
    EXPECT_EQ(receipt_frames(s.frames), 7);  // "$h", five lines, "$e"
    EXPECT_EQ(s.receipts[0].lines.size(), 5);
    EXPECT_EQ(s.receipts[0].paid, 10000);
    EXPECT_EQ(s.receipts[0].initials, QStringLiteral("AN"));
    expect_recorded_once();
}

// The printer is lost after the opening frame or amid the lines (it holds no copy
// of the lines yet: the repeat prints the receipt as a new one), or after the
// closing frame, before it confirms it (the repeat prints it again as a repeat). Paced at 9600 baud, the till is then waiting for its answer.
class LostPrinter : public ReceiptOnPty, public ::testing::WithParamInterface<int> {};

TEST_P(LostPrinter, RepeatedAfterTheReconnectAndTheSaleRecordedOnce)
{
    startup::build_yes_no_window();
    const int lost_after = GetParam();
    till().fiscal.printer_error_reporting = true;
    printer.set_paced(true);
    // The printer is lost as the frame arrives, before it could answer it.
    printer.go_quiet_from_frame(lost_after);
    std::thread unplug([this, lost_after] {
        printer.wait_for_frames(lost_after);
        printer.hang_up();
    });
    issue();
    unplug.join();
    EXPECT_EQ(till().fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    EXPECT_TRUE(till().fiscal.printer_reconnect_request);
    EXPECT_EQ(till().order.issued_print_stage >= order::PrintStage::lines_sent, lost_after == 7);
    EXPECT_TRUE(file("/Zamowienia/12.12.2026.par").isEmpty());
    EXPECT_TRUE(file("/Raporty/Kas 12.12.2026.rap").isEmpty());

    // The screen is cleared and the next customer's order checked out before the
    // printer is back.
    till().order.receipt_orders.clear();
    order::StoredOrder next = sample::two_orders()[1];
    next.number = 4;
    till().order.groups = {next};

    // The main loop reopens the port, now on a printer that answers, and asks.
    sim::FiscalPrinterSim again;
    ASSERT_TRUE(again.start());
    point_ports_at(again.device_path());
    startup::main_loop_turn();
    EXPECT_EQ(till().reports.pending_action, 7);
    ptak_Click();
    ASSERT_TRUE(again.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(again.state().receipts[0].lines.size(), 5);
    EXPECT_EQ(again.state().receipts[0].paid, 10000);
    expect_recorded_once();
    // The next customer's order is still waiting for its payment.
    ASSERT_EQ(till().order.groups.size(), 1);
    EXPECT_EQ(till().order.groups[0].number, 4);
    EXPECT_EQ(till().order.groups[0].positions.size(), 3);
    EXPECT_TRUE(till().order.receipt_orders.isEmpty());

    // A further repeat only prints.
    reports::ask_confirmation(QString::fromUtf8(startup::repeat_question), 7);
    ptak_Click();
    ASSERT_TRUE(again.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 2; }));
    EXPECT_EQ(again.state().receipts[1].lines.size(), 5);
    expect_recorded_once();
    fiscal::close_printer_port();
    again.stop();
}

INSTANTIATE_TEST_SUITE_P(Receipt, LostPrinter, ::testing::Values(1, 3, 7));

// The printer refuses the opening frame five times: the printer code tells the
// cashier to ring the receipt again, once; nothing is recorded, and no repeat is
// asked for (the link did not fail). The receipt rung again is recorded once.
TEST_F(ReceiptOnPty, ARefusedReceiptIsRecordedOnlyWhenRungAgain)
{
    till().fiscal.printer_error_reporting = true;
    printer.refuse_next(5);
    issue();
    const QStringList told = messages.take();
    EXPECT_EQ(told.count(QStringLiteral("ponownie nabij paragon")), 1);
    EXPECT_EQ(told.last(), QStringLiteral("ponownie nabij paragon"));
    EXPECT_TRUE(printer.state().receipts.isEmpty());
    EXPECT_FALSE(till().fiscal.printer_reconnect_request);
    for (const char* f : {"/Zamowienia/12.12.2026.par", "/Zamowienia/12.12.2026.fis", "/Raporty/Kas 12.12.2026.rap"})
        EXPECT_TRUE(file(f).isEmpty()) << f;

    issue();
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(printer.state().receipts[0].lines.size(), 5);
    expect_recorded_once();
}
