// The till's printer code against the printer simulator over a pseudo-terminal.
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_frames.h"
#include "kasa/fiscal/printer_reads.h"
#include "tests/kasa/fiscal/printer_on_pty.h"

#include <QPlainTextEdit>

using namespace fiscal;
using kasa::FiscalState;
using kasa::reset_till;
using kasa::till;

namespace {

// Runs the till's printer functions against a simulator on a pseudo-terminal and checks both ends:
// the frames, control bytes and bookings the simulator recorded, and the till state and messages
// left behind. Receipts are built as plain values and taken through an open, a lines and a close
// step in that order, while the other operations are called by enumerator. The simulator works on
// its own side of the line, so tests that look at its state after a one-way frame first wait for
// it. Several tests rerun the fixture's TearDown and SetUp to start a case afresh.
struct Position {
    const char* name;
    double quantity;
    double price;
    // Taken off per unit, in złoty: half a unit of "Kawa" at 8 with discount 1 costs 4.00 - 0.50 =
    // 3.50.
    double discount;
    const char* vat;
};

// A receipt of these orders and positions, issued by "Jan Kowalski".
order::IssuedReceipt receipt_of(const std::vector<std::vector<Position>>& orders)
{
    // Fills in the cashier and the positions alone. Payment, customer name, points and loyalty
    // mode keep their defaults, so a test that depends on them sets them on the returned value.
    order::IssuedReceipt r;
    r.cashier = QStringLiteral("Jan Kowalski");
    for (const std::vector<Position>& positions : orders) {
        order::StoredOrder o;
        for (const Position& x : positions) {
            order::ReceiptPosition p;
            p.name = QString::fromUtf8(x.name);
            p.quantity = x.quantity;
            p.price = x.price;
            p.discount = x.discount;
            p.vat = QString::fromUtf8(x.vat);
            o.positions.append(p);
        }
        r.orders.append(o);
    }
    return r;
}

// The three operations of a receipt, as the receipt printing runs them.
bool print_receipt_operations(const order::IssuedReceipt& receipt)
{
    // Opening comes first because a refused receipt must stop here: later steps would otherwise
    // run without an open receipt in the printer.
    if (!fiscal_receipt_operation(ReceiptStep::open, receipt))
        return false;
    // The total has to start from zero for this receipt. After the lines of two_orders it stands
    // at 2940, which the tests check.
    till().fiscal.receipt_print_total = 0;
    return fiscal_receipt_operation(ReceiptStep::lines, receipt)
        && fiscal_receipt_operation(ReceiptStep::close, receipt);
}

// An operation by its name; the three of a receipt print `receipt`.
bool run_operation(const char* op, const order::IssuedReceipt& receipt)
{
    // The three receipt steps go through a different function that takes the receipt itself, so
    // they are matched before the enumerators are searched.
    const struct {
        const char* name;
        ReceiptStep step;
    } receipt_steps[] = {{"paragon", ReceiptStep::open}, {"liniarabat", ReceiptStep::lines},
                         {"sumowanie", ReceiptStep::close}};
    for (const auto& r : receipt_steps)
        if (qstrcmp(op, r.name) == 0)
            return fiscal_receipt_operation(r.step, receipt);
    // The scan runs over consecutive values from 0 and relies on sumowanierabat being the last
    // enumerator. An operation added after it would not be found and would end in the failure
    // below.
    for (int k = 0; k <= int(PrinterOperation::sumowanierabat); ++k)
        if (operation_name(PrinterOperation(k)) == QLatin1String(op))
            return fiscal_operation(PrinterOperation(k));
    // A misspelt name is recorded as a test failure of its own, so it can't be mistaken for an
    // operation that returned false.
    ADD_FAILURE() << "no operation " << op;
    return false;
}

// The sums used throughout: 2 x 6.50 = 13.00, then 0.5 x (8 - 1) = 3.50, then 1 x 12.90, together
// 29.40 or 2940 grosze. Letter A carries 25.90 of it and letter B 3.50.
const std::vector<std::vector<Position>> two_orders = {
    {{"Pierogi", 2, 6.5, 0, "A"}, {"Kawa", 0.5, 8, 1, "B"}},
    {{"Żurek", 1, 12.9, 0, "A"}},
};

// The body ends at its first zero byte because it comes in as a C string. Bodies built from
// converted CP1250 text call frames::escp_frame directly instead.
QByteArray escp(const char* body)
{
    return frames::escp_frame(QByteArray(body));
}

}  // namespace

// The rows share one simulator, one till and one receipt and depend on their order: a receipt must
// be opened before its lines and closed after them, and the second "datarekord" row relies on the
// first having used up the command date.
TEST_F(PrinterOnPty, EveryOperationSendsItsFrame)
{
    FiscalState& f = till().fiscal;
    // The hooks in the table capture this variable by reference and replace it, so a row that sets
    // no receipt of its own works on the one left by the rows above.
    order::IssuedReceipt receipt = receipt_of(two_orders);
    // Amounts in grosze: 2940 due, 5000 paid, 2060 change.
    receipt.payment = {2940, 5000, 2060};
    const struct {
        const char* op;
        std::function<void()> before;
        QList<QByteArray> frames;
    } cases[] = {
        {"erroron", {}, {escp("0#e")}},
        {"erroroff", {}, {escp("1#e")}},
        {"szuflada", {}, {QByteArray("\x1bP1$dppp\r") + frames::hex_upper(frames::escp_checksum("1$dppp\r")) + "\x1b\\"}},
        {"wyplata", [&] { f.cash_out_amount_text = QStringLiteral("12.50"); }, {escp("0#d12.50/")}},
        {"wplata", [&] { f.cash_in_amount_text = QStringLiteral("3.00"); }, {escp("0#i3.00/")}},
        {"kasa", {}, {escp("23#kwirmola\rzorv")}},
        {"raport", {}, {escp("1;26;12;12#r")}},
        {"setczas", {}, {escp("26;12;12;10;15;0$c")}},
        {"datarekord",
         [&] {
             // With this flag set the frame carries these fields in place of the clock's, with the
             // year cut to two digits: 2026, 11, 17, 0, 0 goes out as "25;26;11;17;0;0;0#s".
             f.command_date_given = true;
             f.command_date_year = 2026;
             f.command_date_month = 11;
             f.command_date_day = 17;
             f.command_date_hour = 0;
             f.command_date_minute = 0;
         },
         {escp("25;26;11;17;0;0;0#s")}},
        // The command date served one call; the next takes the clock again.
        {"datarekord", {}, {escp("25;26;12;12;10;15;0#s")}},
        {"readrekord", {}, {escp("27#s")}},
        {"wkasie", {}, {escp("23#s")}},
        {"stankasy", {}, {escp("28#s")}},
        {"stankasy2", {}, {escp("28#s")}},
        {"naglowek", {}, {escp("0$fwirmola\xff")}},
        {"sumowanierabat", {}, {escp("1;0;0;0;1;1$e3y9\r3.79/3.79/23/")}},
        // A product's name is text, even one that reads like a frame's control word.
        {"paragon", [&] { receipt = receipt_of({{{"CR", 1, 1, 0, "A"}, {"start", 1, 1, 0, "A"}, {"end", 1, 1, 0, "A"}}}); },
         {escp("0$h")}},
        {"liniarabat",
         [&] { f.receipt_print_total = 0; },
         {escp("1$lCR\r1. szt\rA/1/1/"), escp("2$lstart\r1. szt\rA/1/1/"), escp("3$lend\r1. szt\rA/1/1/")}},
        {"paragon", [&] { receipt = receipt_of(two_orders); receipt.payment = {2940, 5000, 2060}; }, {escp("0$h")}},
        {"liniarabat",
         [&] { f.receipt_print_total = 0; },
         {escp("1$lPierogi\r2. szt\rA/6.5/13/"), escp("2;1;9$lKawa\r0.5 szt\rB/8/4/0.5/"),
          frames::escp_frame("3$l" + text::to_cp1250(QStringLiteral("Żurek")) + "\r1. szt\rA/12.9/12.9/")}},
        {"sumowanie", {}, {escp("1;0$e1JK\r50/29.4/")}},
    };
    for (const auto& c : cases) {
        if (c.before)
            c.before();
        // The simulator's frame list grows over the whole test, so the row is compared from this
        // position on. A surplus frame already received would make the lists differ as well.
        const int before = int(printer.state().frames.size());
        EXPECT_TRUE(run_operation(c.op, receipt)) << c.op;
        ASSERT_TRUE(printer.wait_for_frames(before + int(c.frames.size()))) << c.op;
        EXPECT_EQ(frames_from(before), c.frames) << c.op;
    }
    EXPECT_EQ(f.receipt_print_total, 2940);
    const sim::PrinterState s = printer.state();
    EXPECT_EQ(s.refused, 1);  // "sumowanierabat" closes no open receipt
    // Two receipts were opened, but the one with the products "CR", "start" and "end" was not
    // closed, so just the second is recorded.
    ASSERT_EQ(s.receipts.size(), 1);
    EXPECT_EQ(s.receipts[0].lines.size(), 3);
    EXPECT_EQ(s.receipts[0].lines[2].name, QStringLiteral("Żurek"));
    EXPECT_EQ(s.receipts[0].total, 2940);
    EXPECT_EQ(s.receipts[0].initials, QStringLiteral("JK"));
    EXPECT_EQ(s.drawer_openings, 1);
    EXPECT_EQ(s.daily_reports, 1);
}

// Points act as a percentage: 10 points take 2.94 off 29.40 and leave 26.46. The deduction needs a
// customer name, points above zero and a mode other than "+"; in these rows both "-" and an empty
// mode grant it. The closing frame still states 29.4 and adds the percentage as a third amount, so
// the simulator books 2646 by itself.
TEST_F(PrinterOnPty, ReceiptDiscountIsWhatTheCustomerWasCharged)
{
    const struct {
        const char* name;
        int points;
        const char* mode;
        QByteArray end;
        qint64 booked;
    } cases[] = {
        {"Nowak", 10, "-", "1;0;0;0;1;1$e1A\r30/29.4/10/", 2646},
        {"Nowak", 10, "", "1;0;0;0;1;1$e1A\r30/29.4/10/", 2646},
        {"Nowak", 10, "+", "1;0$e1A\r30/29.4/", 2940},
        {"Nowak", 0, "-", "1;0$e1A\r30/29.4/", 2940},
        {"", 10, "-", "1;0$e1A\r30/29.4/", 2940},
    };
    for (const auto& c : cases) {
        order::IssuedReceipt receipt = receipt_of(two_orders);
        receipt.cashier = QStringLiteral("Anna");
        // The amount due is left unset, so the 29.4 in the closing frame has to come from the
        // receipt's positions.
        receipt.payment.paid = 3000;
        receipt.customer_name = QString::fromUtf8(c.name);
        receipt.customer_points = c.points;
        receipt.loyalty_mode = QString::fromUtf8(c.mode);
        // Receipts of earlier rows stay in the simulator, so the wait below looks for growth
        // beyond this count.
        const int receipts = int(printer.state().receipts.size());
        ASSERT_TRUE(print_receipt_operations(receipt));
        ASSERT_TRUE(printer.wait_for([&](const sim::PrinterState& s) { return s.receipts.size() > receipts; }));
        const sim::PrinterState s = printer.state();
        EXPECT_EQ(s.frames.last(), frames::escp_frame(c.end)) << c.name << c.points << c.mode;
        EXPECT_EQ(s.receipts.last().total, c.booked) << c.name << c.points << c.mode;
    }
}

// Prints one receipt twice and compares the bytes. Between the two prints a refused receipt and a
// changed order screen try to disturb the state, and neither may show up in the second run.
TEST_F(PrinterOnPty, ARepeatPrintsTheReceiptAsIssued)
{
    order::IssuedReceipt receipt = receipt_of(two_orders);
    receipt.customer_name = QStringLiteral("Nowak");
    receipt.customer_points = 5;
    receipt.loyalty_mode = QStringLiteral("-");
    receipt.payment.paid = 5000;
    ASSERT_TRUE(print_receipt_operations(receipt));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    // A copy taken now marks where the repeat begins: whatever arrives after these frames is
    // compared with them.
    const QList<QByteArray> first = printer.state().frames;
    // A receipt refused for its VAT letter in between.
    const order::IssuedReceipt refused = receipt_of({{{"Coś", 1, 2, 0, "X"}}});
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, refused));
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::lines, refused));

    // The payment clears the order; another cashier logs in: the screen enters
    // nothing into the receipt printed again.
    kasa::OrderState& o = till().order;
    o.receipt_orders = receipt_of({{{"Herbata", 1, 5, 0, "B"}}}).orders;
    o.customer_name.clear();
    o.customer_points = 0;
    o.payment = {};
    o.current_cashier = QStringLiteral("Ewa Nowak");
    ASSERT_TRUE(print_receipt_operations(receipt));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 2; }));
    // The comparison covers everything after the first print, so a frame sent by the refused
    // receipt would appear in front of the repeat and fail it too.
    EXPECT_EQ(printer.state().frames.mid(first.size()), first);
    EXPECT_EQ(printer.state().receipts[1].total, printer.state().receipts[0].total);
}

TEST_F(PrinterOnPty, InvalidVatLetterIsRefusedBeforeTheReceiptOpens)
{
    // The valid position stands first on purpose: the open step must look through the whole
    // receipt, since by the time the lines step reached "X" the printer would already hold an open
    // receipt.
    const order::IssuedReceipt receipt = receipt_of({{{"Pierogi", 1, 6.5, 0, "A"}, {"Coś", 1, 2, 0, "X"}}});
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::lines, receipt));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("nieprawidłowy vat...")));
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(io::resolve_path(QStringLiteral("monitor.txt"))))
                    .contains(QStringLiteral("nieprawidłowy vat")));
    // Nothing reached the printer: a status query is the first thing it sees.
    qint32 status = 0;
    printer_status(status);
    EXPECT_EQ(status, 4);
    // The status answer above also serves as a meeting point: bytes travel in order, so a frame
    // sent earlier would have reached the simulator before the query did.
    EXPECT_TRUE(printer.state().frames.isEmpty());
}

TEST_F(PrinterOnPty, StartUpPollsTheStatusAndSwitchesErrorsOn)
{
    qint32 result = 0;
    printer_status(result);
    EXPECT_EQ(result, 4);
    printer.set_ready(false);
    printer_status(result);
    EXPECT_EQ(result, 0);
    printer.set_fault(sim::Fault::silent);
    // 7 is neither of the answers seen above (4 when ready, 0 when not), so an unchanged value
    // shows that nothing was written.
    result = 7;
    printer_status(result);
    EXPECT_EQ(result, 7);  // no answer leaves the result as it was
    printer.set_fault(sim::Fault::none);
    // One 0x10 byte for each of the three queries, the unanswered one included: the simulator
    // notes the byte even when it stays silent.
    EXPECT_EQ(printer.state().control_bytes, QByteArray("\x10\x10\x10"));
    ASSERT_TRUE(fiscal_operation(fiscal::PrinterOperation::erroron));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.error_mode == 0; }));
}

// The movement booked is the December record plus the current letter totals minus the cash held,
// in grosze, positive for paying in. With 100000 + 20000 expected and 90000 held, 30000 is paid
// in; with 150000 held, 30000 is paid out. November's 70000 stays out of the sum because the clock
// stands in December.
TEST_F(PrinterOnPty, CashAndClockAreCorrected)
{
    const QDateTime nov(QDate(2026, 11, 28), QTime(21, 0));
    const QDateTime dec3(QDate(2026, 12, 3), QTime(21, 0));
    const struct {
        const char* what;
        qint64 nov_record, dec_record, a, b;
        // The till's clock is at 10:15:30. Printer times of 10:15:00, 10:15:01 and 10:15:59 are
        // left alone, while 10:14:59 and 9:15:00 lead to one setting.
        QTime printer_time;
        QList<qint64> movements;
        int clock_settings;
    } cases[] = {
        {"cash without sales", 0, 0, 0, 50000, QTime(10, 15, 1), {-50000}, 0},
        {"less cash than sales", 0, 0, 15000, 12000, QTime(10, 15, 59), {3000}, 0},
        {"more cash than sales, no records", 0, 0, 15000, 20000, QTime(10, 15, 0), {-5000}, 0},
        {"less cash than records and sales", 70000, 100000, 20000, 90000, QTime(10, 15, 0), {30000}, 0},
        {"cash matches", 70000, 100000, 20000, 120000, QTime(10, 15, 0), {}, 0},
        {"more cash than sales", 70000, 100000, 20000, 150000, QTime(10, 14, 59), {-30000}, 1},
        {"clock an hour behind", 0, 0, 0, 0, QTime(9, 15, 0), {}, 1},
    };
    for (const auto& c : cases) {
        // Restarting the simulator and resetting the till removes the records, cash and movements
        // of the previous row. The calls stay balanced, since the framework makes the first SetUp
        // and the last TearDown itself.
        TearDown();
        SetUp();
        sim::DayRecord r;
        // Zero means that no record is stored, which differs from a stored record with zero sales.
        if (c.nov_record) {
            r.when = nov;
            r.letters = {c.nov_record, 0, 0, 0, 0, 0, 0};
            printer.add_record(r);
        }
        if (c.dec_record) {
            r.when = dec3;
            // The amount is split over two letters so that the expected cash comes out right only
            // if the letters of a record are added up.
            r.letters = {c.dec_record / 2, c.dec_record / 2, 0, 0, 0, 0, 0};
            printer.add_record(r);
        }
        printer.set_letter_totals({c.a, 0, 0, 0, 0, 0, 0});
        printer.set_cash(c.b);
        printer.set_clock(QDateTime(QDate(2026, 12, 12), c.printer_time));
        correct_cash_and_clock();
        // The wait matters for the rows that set the clock; for the others the condition holds at
        // once.
        ASSERT_TRUE(printer.wait_for(
            [&](const sim::PrinterState& s) { return s.error_mode == 0 || c.clock_settings == 0; }))
            << c.what;
        const sim::PrinterState s = printer.state();
        EXPECT_EQ(s.cash_movements, c.movements) << c.what;
        EXPECT_EQ(till().fiscal.cash_correction_done, !c.movements.isEmpty()) << c.what;
        EXPECT_EQ(s.clock_settings, c.clock_settings) << c.what;
        if (c.clock_settings) {
            // Hours and minutes alone are compared, because the setting frame sends 0 for the
            // seconds and the printer's clock goes on from there.
            EXPECT_EQ(printer.clock().time().hour() * 60 + printer.clock().time().minute(), 10 * 60 + 15) << c.what;
        }
        // The message log belongs to the fixture object and is not emptied by SetUp, so a message
        // from an earlier row would show here as well.
        EXPECT_TRUE(messages.texts.isEmpty()) << c.what;
    }
}

TEST_F(PrinterOnPty, DayAndMonthFigures)
{
    // Puts the whole amount under the first letter. These checks need just the sum, the count and
    // the date of a record.
    auto record = [&](QDate day, int hour, qint64 amount, int count) {
        sim::DayRecord r;
        r.when = QDateTime(day, QTime(hour, 0));
        r.letters = {amount, 0, 0, 0, 0, 0, 0};
        r.count = count;
        printer.add_record(r);
    };
    // Today's figures: two records of today, one of yesterday that does not count.
    record(QDate(2026, 12, 11), 22, 70000, 30);
    record(QDate(2026, 12, 12), 8, 100000, 12);
    record(QDate(2026, 12, 12), 9, 50000, 7);
    printer.set_letter_totals({5000, 250, 0, 0, 0, 0, 0});
    read_cash_state();
    FiscalState& f = till().fiscal;
    // 100000 + 50000 from the two records of the 12th; the count below is 12 + 7 and the cash
    // state 5000 + 250.
    EXPECT_EQ(f.day_records_amount, 150000);
    EXPECT_EQ(f.day_records_count, 19);
    EXPECT_EQ(f.day_records_found, 2);
    EXPECT_EQ(f.cash_state_amount, 5250);
    EXPECT_EQ(f.report_date_year, 26);
    EXPECT_EQ(f.report_date_month, 12);
    EXPECT_EQ(f.report_date_day, 12);

    // A cash count already made gives the day's amount itself.
    till().reports.cash_count_line.set_field_text(2, 2, 0, QStringLiteral("1"));
    // With the count's fields filled, the day's amount is 123456 in place of 150000 and the cash
    // state 0 in place of 5250, while the number of receipts still comes from the records.
    till().reports.cash_count_line.set_field_text(2, 2, 2, QStringLiteral("123456"));
    printer.set_fault(sim::Fault::noise_first);  // noise before each reply is dropped
    read_cash_state();
    EXPECT_EQ(f.day_records_amount, 123456);
    EXPECT_EQ(f.day_records_count, 19);
    EXPECT_EQ(f.cash_state_amount, 0);
    printer.set_fault(sim::Fault::none);

    // The month's figures on the 10th of December: 14 days of November at 8
    // grosze, December 1..9 at 10 grosze, and today's record left out.
    TearDown();
    SetUp();
    // The clock must be moved after SetUp, which puts it at 12 December.
    io::set_clock(QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
    for (int d = 17; d <= 30; ++d)
        record(QDate(2026, 11, d), 21, 8, 1);
    for (int d = 1; d <= 10; ++d)
        record(QDate(2026, 12, d), 21, 10, 1);
    read_day_records(5);
    // Nine days at 10 grosze. The record of the 10th would make it 100.
    EXPECT_EQ(till().fiscal.month_sales_amount, 90);
    // 279 is 31 days at 9 grosze, a daily figure between November's 8 and December's 10.
    EXPECT_EQ(till().fiscal.turnover_forecast, 279);
    EXPECT_TRUE(messages.texts.isEmpty());

    // On the 1st, before any sale: November's daily average over the whole month.
    TearDown();
    SetUp();
    io::set_clock(QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
    // Seven odd days at 9 and seven even days at 8 add up to 119, which gives an average with a
    // fraction and so brings the rounding into play.
    for (int d = 17; d <= 30; ++d)
        record(QDate(2026, 11, d), 21, 8 + d % 2, 1);
    read_day_records(0);
    EXPECT_EQ(till().fiscal.month_sales_amount, 0);
    EXPECT_EQ(till().fiscal.turnover_forecast, 9 * 31);  // 119 / 14 days = 8.5, rounded up
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Takes one till through five kinds of bad reply. For each, the read operations must fail, leave
// earlier figures untouched and cause neither a cash movement nor a clock setting.
TEST_F(PrinterOnPty, BadRepliesAreNoRepliesAndBookNothing)
{
    const sim::Fault faults[] = {sim::Fault::silent, sim::Fault::garbage, sim::Fault::wrong_checksum,
                                 sim::Fault::cut_frame, sim::Fault::oversized};
    for (sim::Fault fault : faults) {
        TearDown();
        SetUp();
        messages.texts.clear();
        // This has to follow SetUp, which sets the timeout back to 400. The shorter wait keeps the
        // many unanswered reads brief.
        set_printer_read_timeout(100);
        kasa::Till& t = till();
        // Marker values: a decoder that wrote even part of a bad reply into the records would
        // overwrite them.
        t.fiscal.vat_totals.cash = 777;
        t.fiscal.cash_state.letters_total = 555;
        // Together with the clock at 7:00 this gives the till something to correct: with readable
        // replies, 50000 in cash without sales would be paid out and the clock set. No movement
        // therefore means that the bad reply was not used.
        printer.set_cash(50000);
        printer.set_clock(QDateTime(QDate(2026, 12, 12), QTime(7, 0)));
        printer.set_fault(fault);
        EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::wkasie)) << int(fault);
        EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::stankasy)) << int(fault);
        EXPECT_EQ(t.fiscal.printer_reply.count, 0) << int(fault);
        EXPECT_EQ(t.fiscal.vat_totals.cash, 777) << int(fault);
        EXPECT_EQ(t.fiscal.cash_state.letters_total, 555) << int(fault);

        correct_cash_and_clock();
        read_cash_state();
        // Sent last over the same line, so it reaches the simulator after whatever correction
        // frames the two calls before it might have sent. The checks for no movement are made
        // after that.
        ASSERT_TRUE(fiscal_operation(fiscal::PrinterOperation::erroron));
        ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.error_mode == 0; }));
        const sim::PrinterState s = printer.state();
        EXPECT_TRUE(s.cash_movements.isEmpty()) << int(fault);
        EXPECT_EQ(s.clock_settings, 0) << int(fault);
        EXPECT_EQ(t.fiscal.day_records_count + t.fiscal.cash_state_count, 0) << int(fault);
        // Two for the whole pass, although four calls went without a usable reply: the two
        // operations, correct_cash_and_clock and read_cash_state.
        EXPECT_EQ(messages.texts.count(QStringLiteral("Blad polaczenia z drukarka fiskalna.")), 2) << int(fault);
    }
}

TEST_F(PrinterOnPty, RefusedReceiptFramesAreSentAgain)
{
    FiscalState& f = till().fiscal;
    f.printer_error_reporting = true;
    order::IssuedReceipt receipt = receipt_of({{{"Pierogi", 2, 6.5, 0, "A"}}});
    receipt.cashier = QStringLiteral("Anna");
    receipt.payment.paid = 1300;

    // The opening frame refused once: the printer is reset and the frame sent again.
    printer.refuse_next(1);
    ASSERT_TRUE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    // The sequence of a retry: 0x05 asks about the first frame, 0x18 resets the printer, 0x10
    // polls until it is ready, and 0x05 asks about the frame sent again.
    EXPECT_EQ(printer.state().control_bytes, QByteArray("\x05\x18\x10\x05"));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Paragon")});
    f.receipt_print_total = 0;
    ASSERT_TRUE(fiscal_receipt_operation(ReceiptStep::lines, receipt));
    // The closing frame accepted at its second try: the cashier is told to check.
    printer.refuse_next(1);
    ASSERT_TRUE(fiscal_receipt_operation(ReceiptStep::close, receipt));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("sprawdź paragon !!!")));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(printer.state().receipts[0].total, 1300);
    EXPECT_EQ(printer.state().error_mode, 1);

    // Five refusals end the operation.
    printer.refuse_next(5);
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    EXPECT_EQ(messages.texts.last(), QStringLiteral("ponownie nabij paragon"));
    EXPECT_FALSE(printer.state().receipt_open);

    // No answer to the status query: the frame goes again at once, without a
    // reset and a wait for the printer, five times in all.
    printer.set_fault(sim::Fault::silent);
    // Five queries run into this timeout one after another: about 250 ms here, against two seconds
    // with the fixture's 400.
    set_printer_read_timeout(50);
    const qsizetype before = printer.state().control_bytes.size();
    messages.texts.clear();
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    EXPECT_TRUE(printer.wait_for([before](const sim::PrinterState& s) { return s.control_bytes.size() >= before + 5; }));
    // Nothing but 0x05, once per attempt: neither the reset 0x18 nor the poll 0x10 appears between
    // the tries.
    EXPECT_EQ(printer.state().control_bytes.mid(before), QByteArray(5, '\x05'));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("ponownie nabij paragon")});
}

TEST_F(PrinterOnPty, FailedWriteAbortsAndTheReopenedPortWorks)
{
    FiscalState& f = till().fiscal;
    const order::IssuedReceipt receipt = receipt_of(two_orders);
    printer.hang_up();
    // The device is gone, so the write itself fails. Besides returning false, the operation raises
    // the request to reopen the port.
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    EXPECT_TRUE(f.printer_reconnect_request);
    // The reads at start-up book nothing and say that the printer is not there.
    f.printer_reconnect_request = false;
    correct_cash_and_clock();
    EXPECT_TRUE(f.printer_reconnect_request);
    EXPECT_FALSE(f.cash_correction_done);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Blad polaczenia z drukarka fiskalna.")});

    // What the main loop does on the request: reopen the port, here on the
    // printer that came back on a new device.
    ASSERT_TRUE(printer.reopen());
    point_ports_at(printer.device_path());
    f.printer_reconnect_request = false;
    close_printer_port();
    open_printer_port();
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::szuflada));
    EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));
    EXPECT_FALSE(f.printer_reconnect_request);
    // The drawer frame alone: the receipt attempted while the line was down is not sent later.
    EXPECT_TRUE(printer.state().frames.size() == 1);
}

// Covers both outcomes of the port search: the printer found on a later port, and no port at all,
// which turns the till to simulated operation with the receipt shown in a window.
TEST_F(PrinterOnPty, PortSearchAndNonFiscalMode)
{
    close_printer_port();
    // An empty setting and a path that can't be opened must both be passed over before the search
    // reaches the simulator on the third port.
    qputenv("KASA_COM1", QByteArray());
    qputenv("KASA_COM2", "/nonexistent/tty");
    qputenv("KASA_COM3", printer.device_path().toLocal8Bit());
    open_printer_port();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Port COM 3")});
    EXPECT_EQ(till().fiscal.printer_mode, fiscal::PrinterMode::fiscal_printer);

    messages.texts.clear();
    point_ports_at(QString());
    open_printer_port();
    EXPECT_EQ(messages.texts,
              (QStringList{QStringLiteral("Drukarka fiskalna nie podłączona"), QStringLiteral("Tryb niefiskalny")}));
    FiscalState& f = till().fiscal;
    EXPECT_EQ(f.printer_mode, fiscal::PrinterMode::no_printer_found);

    // Without a fiscal device everything is simulated and the receipt appears on screen.
    order::IssuedReceipt receipt = receipt_of(two_orders);
    receipt.payment.paid = 5000;
    receipt.payment.change = 2060;
    EXPECT_TRUE(print_receipt_operations(receipt));
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::wkasie));
    EXPECT_EQ(till().fiscal.vat_totals.rates[0], 2300);
    qint32 status = 0;
    printer_status(status);
    // A nonzero status stands for a ready printer, so code that polls for readiness gets through
    // without a device.
    EXPECT_NE(status, 0);
    const QString copy = f.nonfiscal_copy_lines.join(QLatin1Char('\n'));
    for (const char* part : {"N I E F I S K A L N Y", "Pierogi", "Żurek", "SUMA PLN", "29.40", "Gotówka ",
                             "Reszta ", "20.60"})
        EXPECT_TRUE(copy.contains(QString::fromUtf8(part))) << part;
    // The paid amount and the change stand at column 32.
    EXPECT_TRUE(f.nonfiscal_copy_lines.contains(QStringLiteral("Gotówka ").leftJustified(31) + QStringLiteral("50.00 PLN")))
        << copy.toStdString();
    // The text is padded to 31 characters, which puts the first digit of the amount at column 32.
    EXPECT_TRUE(f.nonfiscal_copy_lines.contains(QStringLiteral("Reszta ").leftJustified(31) + QStringLiteral("20.60 PLN")));
    auto* box = qobject_cast<QPlainTextEdit*>(ui::find(QStringLiteral("output")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), copy);
    EXPECT_EQ(ui::find_form(QStringLiteral("Win_1"))->geometry(), QRect(220, 50, 250, 400));
    // The simulator is still running here, so an empty list shows that the simulated receipt did
    // not use its line.
    EXPECT_TRUE(printer.state().frames.isEmpty());
}

TEST_F(PrinterOnPty, StxFraming)
{
    FiscalState& f = till().fiscal;
    f.printer_protocol = fiscal::PrinterProtocol::stx;
    // The file has to be in place before the error 12 set further down, whose text is looked up in
    // it.
    probe::write_bytes(folders.program() + QStringLiteral("/bledy.txt"), "12 Brak papieru\r\n");
    qint32 status = 0;
    printer_status(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Posnet")});
    EXPECT_EQ(printer.state().frames.value(0), QByteArray("\x02!sdev\t#") + frames::crc_digits(frames::crc16("!sdev\t")) + "\x03");
    // The debug log echoes the request with its CRC and traces the reply.
    const QByteArray crc = frames::crc_digits(frames::crc16("!sdev\t"));
    const QByteArray log = probe::read_bytes(io::debug_log_path());
    // The log shows the four CRC digits as two pairs with a space between them, hence the split
    // after the second digit.
    EXPECT_TRUE(log.contains("  -->!sdev\t" + crc.left(2) + ' ' + crc.mid(2) + "\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("\r\n[Start]!sdev [Tab] ds0 [Tab] CRC16 [Stop]\r\n")) << log.constData();

    order::IssuedReceipt receipt = receipt_of({{{"Pierogi", 2, 6.5, 0, "A"}, {"Kawa", 1, 8, 1, "B"}}});
    // 2 x 6.50 + 1 x (8 - 1) = 20.00 due, 50.00 paid, 30.00 change.
    receipt.payment = {2000, 5000, 3000};
    ASSERT_TRUE(print_receipt_operations(receipt));
    EXPECT_TRUE(probe::read_bytes(io::debug_log_path())
                    .contains("\r\n    \r\n**************** Transakcja ****************\r\n  -->trinit\tbm0\t"));
    const sim::PrinterState s = printer.state();
    ASSERT_EQ(s.receipts.size(), 1);
    EXPECT_EQ(s.receipts[0].total, 2000);
    // Index 0 is the status query and 1 the opening frame, so the lines start at 2. Amounts go out
    // in grosze: pr650 is the price and wa1300 the value of two. In the next frame wa800 is the
    // value before the discount and rw100 the discount itself.
    EXPECT_EQ(s.frames.value(2), frames::stx_frame("trline\tnaPierogi\til2\tjmszt\tvt0\tpr650\twa1300\t"));
    EXPECT_EQ(s.frames.value(3),
              frames::stx_frame("trline\trn na zestaw\tnaKawa\til1\tjmszt\tvt1\tpr800\twa800\trw100\t"));

    // A repeat sends the payment of the receipt as issued (due, paid and change),
    // whatever the screen holds by then.
    const QList<QByteArray> sale = s.frames.mid(1);
    till().order.payment = {};
    till().order.receipt_orders.clear();
    ASSERT_TRUE(print_receipt_operations(receipt));
    EXPECT_EQ(printer.state().receipts.size(), 2);
    EXPECT_EQ(printer.state().frames.mid(1 + sale.size()), sale);

    // An error reply refuses the receipt.
    printer.set_stx_error(12);
    EXPECT_FALSE(fiscal_receipt_operation(ReceiptStep::open, receipt));
    // The drawer still opens after the refused receipt, so the error reply does not block later
    // operations.
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::szuflada));
    EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));
    printer.set_fault(sim::Fault::silent);
    set_printer_read_timeout(100);
    EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::szuflada));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Błąd interfejsu.3")));
}

// Goes through three modes and two protocols, six passes in all, with a working printer on the
// line. The operations must report success, the totals and the copy must come out as for a real
// receipt, and nothing may be sent.
TEST_F(PrinterOnPty, WithoutAFiscalDeviceEveryOperationIsSimulated)
{
    // The receipt steps stand last in the order open, lines, close, because the copy and the total
    // checked below come from that sequence.
    const char* const operations[] = {"erroron",  "erroroff",  "szuflada",   "wyplata",    "wplata",
                                      "kasa",     "raport",    "setczas",    "datarekord", "readrekord",
                                      "wkasie",   "stankasy",  "stankasy2",  "naglowek",   "sumowanierabat",
                                      "paragon",  "liniarabat", "sumowanie"};
    // The port stays open on the simulator all along: nothing may reach it.
    for (qint32 mode : {PrinterMode::price_editor, PrinterMode::simulated, PrinterMode::no_printer_found}) {
        for (qint32 protocol : {PrinterProtocol::escp, PrinterProtocol::stx}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " protocol " << protocol);
            // run_operation does not zero the running total the way print_receipt_operations does.
            // The reset does it for each pass and empties the copy; without it the 2940 below
            // would not hold from the second pass on.
            reset_till();
            FiscalState& f = till().fiscal;
            f.printer_mode = mode;
            f.printer_protocol = protocol;
            order::IssuedReceipt receipt = receipt_of(two_orders);
            receipt.payment.paid = 5000;
            for (const char* op : operations)
                EXPECT_TRUE(run_operation(op, receipt)) << op;
            qint32 status = 0;
            printer_status(status);
            EXPECT_NE(status, 0);
            // Any value but 0 would do: it shows that the check writes its result even without a
            // printer.
            qint32 check = 5;
            receipt_status_check(check);
            EXPECT_EQ(check, 0);
            correct_cash_and_clock();
            read_cash_state();
            read_day_records(0);
            EXPECT_FALSE(f.cash_correction_done);
            EXPECT_EQ(f.receipt_print_total, 2940);
            EXPECT_TRUE(f.nonfiscal_copy_lines.contains(QStringLiteral("SUMA PLN").leftJustified(34) + "29.40"));
            // Only modes 1 and 3 stand for a printer with the usual VAT rates.
            EXPECT_EQ(till().fiscal.vat_totals.rates[0], mode == 2 ? 0 : 2300);
        }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    // The first thing the printer sees is the frame sent once it is back in use.
    till().fiscal.printer_mode = fiscal::PrinterMode::fiscal_printer;
    till().fiscal.printer_protocol = fiscal::PrinterProtocol::escp;
    ASSERT_TRUE(fiscal_operation(fiscal::PrinterOperation::erroron));
    ASSERT_TRUE(printer.wait_for_frames(1));
    // One frame in total is the proof for all six passes: something sent earlier would stand in
    // front of it.
    EXPECT_EQ(printer.state().frames, QList<QByteArray>{escp("0#e")});
    EXPECT_TRUE(printer.state().control_bytes.isEmpty());
}

TEST_F(PrinterOnPty, NonFiscalCopyLayout)
{
    // Text moved on to print position `column`.
    auto at = [](const QString& text, int column) { return text.leftJustified(column - 1); };
    const QString rule = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
    // A line discount prints under its position, followed by the value after it: 4.00, then 0.50
    // off, then 3.50.
    const QStringList head{QStringLiteral("Wirmola"), QString(), at(QStringLiteral("12.12.2026"), 32) + " 7",
                           QStringLiteral("                   N I E F I S K A L N Y"),
                           at(QStringLiteral("Pierogi"), 25) + " 2szt x6.50  13.00A",
                           at(QStringLiteral("Kawa"), 25) + " 0.5szt x8.00  4.00B",
                           at(QStringLiteral(" Rabat promocja"), 35) + "0.50", at(QString(), 35) + "3.50B",
                           at(QStringLiteral("Żurek"), 25) + " 1szt x12.90  12.90A"};
    // The part below the positions differs in its sums, the amount paid and the change; the rest
    // is the same for both receipts.
    auto tail = [&](const QStringList& sums, const char* paid, const char* change) {
        return sums
            + QStringList{QStringLiteral("                           N I E F I S K A L N Y"),
                          at(QStringLiteral("00007  #kasa: 1  Kasjer: JK"), 32) + "10:15",
                          QStringLiteral("29061483751027ab3c5914e287dbfea193842h5"), QString(),
                          at(QStringLiteral("Gotówka "), 32) + paid + " PLN",
                          at(QStringLiteral("Reszta "), 32) + change + " PLN"};
    };
    // Tax is contained in the prices: 25.90 x 23 / 123 = 4.84 and 3.50 x 8 / 108 = 0.26, together
    // 5.10. With 10 % off, the letters fall to 23.31 and 3.15 first and the tax is worked out from
    // those: 4.36 and 0.23, together 4.59. The change follows the reduced total: 50.00 - 26.46 =
    // 23.54.
    const struct {
        const char* what;
        int points;
        qint32 change;
        QStringList lines;
    } cases[] = {
        {"plain", 0, 2060,
         head
             + tail({rule, at(QStringLiteral("PRZEDAŻ OPODATKOWANA  A "), 35) + "25.90",
                     at(QStringLiteral("PTU A  23%"), 35) + "4.84",
                     at(QStringLiteral("PRZEDAŻ OPODATKOWANA  B "), 35) + "3.50",
                     at(QStringLiteral("PTU B  8%"), 35) + "0.26", at(QStringLiteral("SUMA PTU"), 35) + "5.10",
                     QString(), at(QStringLiteral("SUMA PLN"), 35) + "29.40"},
                    "50.00", "20.60")},
        // 10 % off: the sums per letter and the total are taken down by it.
        {"discounted", 10, 2354,
         head
             + tail({rule, at(QStringLiteral("Podsuma:"), 35) + "29.40", QStringLiteral("Rabat 10.00 %"), rule,
                     at(QStringLiteral("PRZEDAŻ OPODATKOWANA  A "), 35) + "23.31",
                     at(QStringLiteral("PTU A  23%"), 35) + "4.36",
                     at(QStringLiteral("PRZEDAŻ OPODATKOWANA  B "), 35) + "3.15",
                     at(QStringLiteral("PTU B  8%"), 35) + "0.23", at(QStringLiteral("SUMA PTU"), 35) + "4.59",
                     QString(), at(QStringLiteral("SUMA PLN"), 35) + "26.46"},
                    "50.00", "23.54")},
    };
    for (const auto& c : cases) {
        reset_till();
        FiscalState& f = till().fiscal;
        f.printer_mode = fiscal::PrinterMode::price_editor;
        // Must run before the receipt: after reset_till the tax rates come from this call, and the
        // tax lines are worked out from them.
        ASSERT_TRUE(fiscal_operation(fiscal::PrinterOperation::wkasie));  // the rates shown as "PTU"
        order::IssuedReceipt receipt = receipt_of(two_orders);
        // Printed as the five-digit "00007" at the foot and as 7 beside the date at the head.
        till().order.receipt_line_number = 7;
        receipt.customer_name = c.points ? QStringLiteral("Nowak") : QString();
        receipt.customer_points = c.points;
        receipt.loyalty_mode = QStringLiteral("-");
        receipt.payment.paid = 5000;
        receipt.payment.change = c.change;
        ASSERT_TRUE(print_receipt_operations(receipt));
        EXPECT_EQ(f.nonfiscal_copy_lines, c.lines) << c.what << "\n"
                                                  << f.nonfiscal_copy_lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PrinterOnPty, StxFramingOfTheOtherOperations)
{
    FiscalState& f = till().fiscal;
    f.printer_protocol = fiscal::PrinterProtocol::stx;
    // Bytes before the STX of a reply are dropped.
    printer.set_fault(sim::Fault::noise_first);
    const struct {
        PrinterOperation op;
        QByteArray frame;
    } cases[] = {
        {PrinterOperation::kasa, frames::stx_frame("shiftrep\tsh1\t")},
        {PrinterOperation::stankasy2, frames::stx_frame("shiftrep\tsh1\t")},
        // Any other operation sends its ESC-P body in the STX framing.
        {PrinterOperation::raport, frames::stx_frame("1;26;12;12#r")},
        {PrinterOperation::erroroff, frames::stx_frame("1#e")},
    };
    for (const auto& c : cases) {
        const int before = int(printer.state().frames.size());
        const std::string name = operation_name(c.op).toStdString();
        EXPECT_TRUE(fiscal_operation(c.op)) << name;
        ASSERT_TRUE(printer.wait_for_frames(before + 1)) << name;
        EXPECT_EQ(printer.state().frames.last(), c.frame) << name;
    }
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.error_mode == 1; }));
    // "kasa" and "stankasy2" send the same frame, so the simulator counts both as shift reports.
    EXPECT_EQ(printer.state().shift_reports, 2);
    EXPECT_EQ(printer.state().daily_reports, 1);
    qint32 status = 0;
    printer_status(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(messages.texts.isEmpty() || messages.texts == QStringList{QStringLiteral("Posnet")});

    // No answer: the operations say so, and the status query leaves its result.
    printer.set_fault(sim::Fault::silent);
    set_printer_read_timeout(100);
    messages.texts.clear();
    EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::kasa));
    EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::stankasy2));
    // Neither 0 nor 1, the two results a status reply leads to in this framing, so an unchanged 7
    // means that nothing was assigned.
    status = 7;
    printer_status(status);
    EXPECT_EQ(status, 7);
    // The number at the end of the text differs by operation: 13 for "kasa", 15 for "stankasy2", 1
    // for the status query.
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("Błąd interfejsu.13"), QStringLiteral("Błąd interfejsu.15"),
                                           QStringLiteral("Błąd interfejsu.1")}));
}

TEST_F(PrinterOnPty, StxStatusTexts)
{
    till().fiscal.printer_protocol = fiscal::PrinterProtocol::stx;
    const struct {
        QList<QByteArray> states;
        QStringList texts;
        qint32 result;
    } cases[] = {
        // In the menu the printer is asked again until it answers.
        {{"1", "0"}, {QStringLiteral("Drukarka w trybie MENU"), QStringLiteral("Posnet")}, 1},
        {{"2"}, {QStringLiteral("oczekiwanie na klawisz")}, 0},
        {{"3"}, {QStringLiteral("Oczekiwanie na reakcję")}, 0},
        {{"7"}, {QStringLiteral("Drukarka niegotowa")}, 0},
        {{""}, {QStringLiteral("Drukarka niegotowa")}, 0},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        const int before = int(printer.state().frames.size());
        // The states are handed out one per query, in this order. Two of them in the first row
        // give the menu answer and then the ready one.
        printer.queue_device_states(c.states);
        qint32 result = 5;
        printer_status(result);
        EXPECT_EQ(result, c.result) << c.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(messages.texts, c.texts);
        // One query for each queued state: the menu state alone leads to a further query, while
        // the other states end the call with 0 after a single one.
        EXPECT_EQ(int(printer.state().frames.size()) - before, int(c.states.size()));
    }
}

// A till stopped halfway through a frame leaves the printer's receiver in the
// middle of it: the next till's status query is answered all the same, and its
// first frame, which begins with its own "ESC P", is taken whole.
TEST_F(PrinterOnPty, ACutFrameLeavesTheNextTillAnswered)
{
    // The start of a frame with neither checksum nor closing sequence, written past the operations
    // so that it stays unfinished in the simulator's receiver.
    ASSERT_TRUE(fiscal::printer_line().write(QByteArray("\x1bP28#")));
    qint32 ready = 0;
    fiscal::printer_status(ready);
    EXPECT_NE(ready, 0);
    EXPECT_TRUE(fiscal::fiscal_operation(fiscal::PrinterOperation::stankasy));
    const sim::PrinterState s = printer.state();
    // The abandoned piece is dropped without being counted as a refused frame, and the list below
    // holds the complete frame alone.
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(s.frames, QList<QByteArray>{fiscal::frames::escp_frame("28#s")});
}
