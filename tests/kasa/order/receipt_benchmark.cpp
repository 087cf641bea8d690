// Benchmark: a ten-line receipt sold against the printer simulator paced at 9600
// baud. Prints the wall time of the sale (from the issue until the printer has
// taken the last byte of the closing frame) divided by the line time of every
// byte that had to cross the line for it, 10 bits a byte: the till's request
// frames and control bytes, and the printer's replies and status bytes. The two
// directions are counted one after the other, as a reply only follows its
// request; with error reporting off (as shipped) the receipt waits for no reply,
// so here the replies count 0 and the line time is that of the requests alone.
// The goal is 1.05 or less.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/sale_records.h"
#include "kasa/till.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace order;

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

    order::StoredOrder o;
    o.number = 2;
    for (int i = 1; i <= 10; ++i) {
        order::ReceiptPosition p;
        p.product = i;
        p.name = QStringLiteral("Danie numer %1").arg(i);
        p.price = 10 + i * 0.5;
        p.vat = QStringLiteral("B");
        p.quantity = 1;
        p.journal_name = p.name;
        o.positions.append(p);
    }
    t.order.receipt_orders = {o};
    const qint64 due = order::receipt_due_grosze({o});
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
    fiscal::close_printer_port();
    printer.stop();
    return s.receipts.size() == 1 ? 0 : 1;
}
