// Benchmark: a ten-line receipt sold against the printer simulator paced at 9600
// baud. Prints the wall time of the sale (from the issue until the printer has
// taken the last byte of the closing frame) divided by the line time of every
// byte that had to cross the line for it, 10 bits a byte: the till's request
// frames and control bytes, and the printer's replies and status bytes. The two
// directions are counted one after the other, as a reply only follows its
// request; with error reporting off (as shipped) the receipt waits for no reply,
// so here the replies count 0 and the line time is that of the requests alone.
// The goal is 1.05 or less.
//
// Then the till's own work, which a paced line hides: the processor time of the
// till's thread for one sale of a three-line receipt (the checkout's reading of
// the day's orders and the printing and recording of the paid receipt), against
// the printer unpaced, as the median of 144 sales. Once on a day that starts
// empty and once on a day whose files already hold 10,000 receipts; the ratio of
// the two is the growth of a sale's cost with the day (goal 1.2 or less).
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/order_journal.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/sales_day.h"
#include "kasa/till.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace order;

namespace {

// Processor time of the calling thread, seconds: the simulator's thread and the
// waits for the line do not count.
double thread_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

const QStringList cashiers = {QStringLiteral("Anna Nowak"), QStringLiteral("Piotr Lis"), QStringLiteral("Jan Kos")};

// An order of `lines` dishes, one of each.
StoredOrder order_of(qint32 number, int lines)
{
    StoredOrder o;
    o.number = number;
    for (int i = 1; i <= lines; ++i) {
        ReceiptPosition p;
        p.product = i;
        p.name = QStringLiteral("Danie numer %1").arg(i);
        p.price = 10 + i * 0.5;
        p.vat = QStringLiteral("B");
        p.quantity = 1;
        p.journal_name = p.name;
        o.positions.append(p);
    }
    return o;
}

StoredOrder three_line_order(qint32 number)
{
    StoredOrder o = order_of(number, 3);
    o.order_total = std::llround(receipt_due({o}) * 100);
    return o;
}

// The day files of the day (order journal, fiscal journal, sales day file) as a
// day of `count` receipts of three lines leaves them, the cashiers taking turns.
void fill_day(const QDate& day, int count)
{
    const kasa::Till& t = kasa::till();
    QByteArray par, fis, rap;
    QTime time(8, 0);
    for (int n = 1; n <= count; ++n) {
        const StoredOrder o = three_line_order(n);
        const QString& cashier = cashiers[n % cashiers.size()];
        par += par_record(o, n, time, cashier, 150);
        fis += fis_record({o}, n, time, cashier, 5000);
        rap += sales_day_lines({o}, time, false, true);
        if (n % 20 == 0)
            time = time.addSecs(1);
    }
    const QString rap_path = sales_day_file(t.startup.company_name, t.startup.till_name, day);
    for (const auto& [path, bytes] : {std::pair{day_file(day, QStringLiteral(".par")), par},
                                      std::pair{day_file(day, QStringLiteral(".fis")), fis},
                                      std::pair{rap_path, rap}}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!io::write_file(path, bytes))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// The till's processor time for one sale of the clock's day, seconds.
double sale_cost(sim::FiscalPrinterSim& printer, fiscal::Printer& serial_printer, int& printed)
{
    kasa::Till& t = kasa::till();
    const StoredOrder o = three_line_order(t.order.last_order_number + 1);
    t.order.receipt_orders = {o};
    t.order.payment = {o.order_total, 5000, 5000 - o.order_total};
    t.order.journal_paid_amount = 5000;

    const double start = thread_seconds();
    read_day_orders();
    print_receipt(issue_receipt(), serial_printer);
    const double cost = thread_seconds() - start;

    ++printed;
    printer.wait_for([&](const sim::PrinterState& s) { return s.receipts.size() >= printed; }, 10000);
    return cost;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    io::set_program_folder(folder.path());
    qputenv("KASA_DESKTOP", folder.path().toLocal8Bit());

    sim::FiscalPrinterSim printer;
    if (!printer.start()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    qputenv("KASA_COM1", printer.device_path().toLocal8Bit());
    for (int n = 2; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());

    kasa::Till& t = kasa::reset_till();
    t.startup.company_name = QStringLiteral("Firma");
    t.startup.till_name = QStringLiteral("Kasa1");
    t.order.current_cashier = QStringLiteral("Anna Nowak");
    fiscal::open_printer_port();

    const order::StoredOrder o = order_of(2, 10);
    t.order.receipt_orders = {o};
    const qint64 due = std::llround(order::receipt_due({o}) * 100);
    t.order.payment = {due, 20000, 20000 - due};
    t.order.journal_paid_amount = 20000;
    fiscal::SerialPrinter serial_printer;

    printer.set_paced(true);
    const sim::PrinterState at_start = printer.state();
    QElapsedTimer clock;
    clock.start();
    print_receipt(issue_receipt(), serial_printer);
    printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }, 60000);
    const double wall = clock.nsecsElapsed() / 1e9;

    const sim::PrinterState s = printer.state();
    qint64 requests = s.control_bytes.size() - at_start.control_bytes.size();
    for (qint64 i = at_start.frames.size(); i < s.frames.size(); ++i)
        requests += s.frames[i].size();
    const qint64 replies = s.reply_bytes - at_start.reply_bytes;
    const double line = (requests + replies) * 10.0 / 9600.0;
    std::printf("ten-line receipt: %lld bytes to the printer, %lld bytes back, line time %.3f s, wall time %.3f s, "
                "ratio %.3f (goal 1.05)\n",
                static_cast<long long>(requests), static_cast<long long>(replies), line, wall, wall / line);
    std::fflush(stdout);
    const bool paced_printed = s.receipts.size() == 1;

    // The till's own work: printer unpaced, one day fresh, one day of 10,000 receipts.
    printer.set_paced(false);
    // The two days take turns in blocks of sales, so that a change of the shared
    // machine's speed falls on both alike. A block's first sale reads its day
    // afresh (the till sells on one day at a time) and is not counted.
    constexpr int blocks = 6;
    constexpr int block_sales = 25;
    constexpr int full_day = 10000;
    const QDate days[2] = {QDate(2026, 3, 2), QDate(2026, 3, 3)};
    fill_day(days[1], full_day);
    std::vector<double> costs[2];
    int printed = 1;
    for (int block = 0; block < 2 * blocks; ++block) {
        const int d = block % 2;
        io::set_clock(QDateTime(days[d], QTime(12, 0)));
        for (int k = 0; k < block_sales; ++k) {
            const double cost = sale_cost(printer, serial_printer, printed);
            if (k > 0)
                costs[d].push_back(cost);
        }
    }
    const double fresh = median(costs[0]);
    const double busy = median(costs[1]);
    std::printf("till's processor time per receipt, printer unpaced, day of up to %d receipts: %.3f ms\n",
                blocks * block_sales, fresh * 1e3);
    std::printf("till's processor time per receipt, printer unpaced, day of %d receipts: %.3f ms\n", full_day,
                busy * 1e3);
    std::printf("ratio of the two: %.3f (goal 1.2)\n", busy / fresh);
    fiscal::close_printer_port();
    printer.stop();
    return paced_printed && printer.state().receipts.size() == 1 + 2 * blocks * block_sales ? 0 : 1;
}
