// A paid receipt printed on the printer simulator over a pseudo-terminal and
// recorded in the day files.
#include "common/io/files.h"
#include "kasa/order/pending_sale.h"
#include "kasa/order/sale_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/windows.h"
#include "tests/kasa/fiscal/printer_on_pty.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/order/stopping_printer.h"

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
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56)));
        ready_to_sell();
        reports::set_confirmed_actions({reports::ConfirmedAction{7, repeat_last_receipt, {}}});
    }
    // The cashier logged in and the sample receipt paid.
    static void ready_to_sell()
    {
        kasa::Till& t = till();
        t.startup.company_name = QStringLiteral("Firma");
        t.startup.till_name = QStringLiteral("Kasa1");
        t.order.current_cashier = QStringLiteral("Anna Nowak");
        t.fiscal.cash_state.count = 42;
        t.order.receipt_orders = sample::two_orders();
        t.order.payment = {7480, 10000, 2520};
        t.order.journal_paid_amount = 10000;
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
    // The state a new start of the till has again before its start-up runs.
    void start_again()
    {
        kasa::Till& t = kasa::reset_till();
        t.startup.company_name = QStringLiteral("Firma");
        t.startup.till_name = QStringLiteral("Kasa1");
    }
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

// The printer is lost as it is asked for its receipt count (frame 1), after the
// opening frame or amid the lines (it holds no copy of the lines yet: the repeat
// prints the receipt as a new one), or after the closing frame (frame 8), before
// it confirms it (the repeat prints it again as a repeat). Paced at 9600 baud, the till is then waiting for its answer.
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
    EXPECT_EQ(till().order.issued_print_stage >= order::PrintStage::lines_sent, lost_after == 8);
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

INSTANTIATE_TEST_SUITE_P(Receipt, LostPrinter, ::testing::Values(1, 2, 4, 8));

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

// The till stopped (killed) during a sale: after a step of the receipt, and with
// the first `appended` of the sale's three records (sales day file, order
// journal, fiscal journal) in their files. The printer's receipt count tells the
// next start whether the receipt was printed: a printed sale is completed in
// every journal, once; one that was not is dropped; either way the cashier is
// told, and the start after that finds nothing left to do.
struct Stop {
    const char* what;
    fiscal::ReceiptStep after;
    int appended;
    bool printed;
};

void PrintTo(const Stop& stop, std::ostream* os)
{
    *os << stop.what;
}

class StoppedSale : public ReceiptOnPty, public ::testing::WithParamInterface<Stop> {};

TEST_P(StoppedSale, TheNextStartCompletesAPrintedSaleAndDropsAnother)
{
    const Stop stop = GetParam();
    StoppingPrinter stopping(serial_printer, stop.after);
    EXPECT_THROW(print_receipt(issue_receipt(), stopping), TillStopped);
    const std::optional<PendingSale> pending = read_pending_sale(probe::read_bytes(pending_sale_file()));
    ASSERT_TRUE(pending.has_value());
    ASSERT_EQ(pending->records.size(), 3);
    EXPECT_EQ(pending->printer_count, 0);  // no receipt yet since the printer's last daily report
    for (int k = 0; k < stop.appended; ++k) {
        const PendingRecord& r = pending->records[k];
        QDir().mkpath(QFileInfo(r.path).absolutePath());
        ASSERT_TRUE(io::append_record(r.path, r.bytes));
    }
    if (stop.printed) {
        ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    }

    start_again();
    messages.take();
    complete_pending_sale(serial_printer);
    const QStringList told = messages.take();
    if (stop.printed) {
        expect_recorded_once();
        EXPECT_EQ(told, stop.appended < 3 ? QStringList{QString::fromUtf8(sale_completed_text)} : QStringList{});
    } else {
        EXPECT_TRUE(printer.state().receipts.isEmpty());
        for (const char* f : {"/Zamowienia/12.12.2026.par", "/Zamowienia/12.12.2026.fis", "/Raporty/Kas 12.12.2026.rap"})
            EXPECT_TRUE(file(f).isEmpty()) << f;
        EXPECT_EQ(told, QStringList{QString::fromUtf8(sale_not_printed_text)});
    }
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));

    start_again();
    complete_pending_sale(serial_printer);
    EXPECT_TRUE(messages.take().isEmpty());
    if (stop.printed)
        expect_recorded_once();
}

INSTANTIATE_TEST_SUITE_P(Receipt, StoppedSale,
                         ::testing::Values(Stop{"LinesSent", fiscal::ReceiptStep::lines, 0, false},
                                           Stop{"Closed", fiscal::ReceiptStep::close, 0, true},
                                           Stop{"ClosedSalesDayWritten", fiscal::ReceiptStep::close, 1, true},
                                           Stop{"ClosedTwoJournalsWritten", fiscal::ReceiptStep::close, 2, true},
                                           Stop{"ClosedAllWritten", fiscal::ReceiptStep::close, 3, true}),
                         [](const ::testing::TestParamInfo<Stop>& i) { return std::string(i.param.what); });

// A finished sale leaves nothing pending, and the printer was asked for its
// receipt count before the receipt.
TEST_F(ReceiptOnPty, AFinishedSaleLeavesNothingPending)
{
    issue();
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    const sim::PrinterState s = printer.state();
    ASSERT_FALSE(s.frames.isEmpty());
    EXPECT_TRUE(s.frames[0].contains("28#s"));
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
    expect_recorded_once();
}

// A start that cannot read the printer's count (here: it finds no printer)
// cannot tell whether the cut sale was printed: it keeps the record aside, where
// the next sale's record does not take its place. The next reading of the count
// decides it, here the next sale's own, before that sale's records are made.
TEST_F(ReceiptOnPty, ASaleNoStartCouldDecideIsKeptUntilTheCountIsRead)
{
    StoppingPrinter stopping(serial_printer, fiscal::ReceiptStep::close);
    EXPECT_THROW(print_receipt(issue_receipt(), stopping), TillStopped);
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    const QString kept = folders.program() + QStringLiteral("/Firma/Kasa1/sprzedaz-1.tmp");

    start_again();
    till().fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
    messages.take();
    complete_pending_sale(serial_printer);
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(file("/Zamowienia/12.12.2026.par").isEmpty());

    start_again();
    ready_to_sell();
    issue();
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 2; }));
    EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8(sale_completed_text)});
    const QByteArray par = file("/Zamowienia/12.12.2026.par");
    EXPECT_TRUE(par.startsWith(sample::golden("receipt.par")));
    EXPECT_TRUE(par.contains("\r\n~004=12:34:56\r\n"));
    EXPECT_TRUE(par.contains("\r\n~005=12:34:56\r\n"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis").count("\r\n*end=\r\n"), 2);
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
}
