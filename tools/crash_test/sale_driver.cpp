// sale_driver: the till's sale path without windows, for the crash test. It
// starts as the till starts (the printer port and its status, init.inf and the
// settings, the data folders, the pending sale of a stopped run, the staff and
// the day's orders), logs the cashier in (the staff journal), saves the settings
// once as the settings window does, and then sells receipts on the fiscal
// printer (KASA_COM1) until it is killed or has sold its count.
//   sale_driver PROGRAM_FOLDER FIRST_SALE [COUNT]     COUNT 0: the start only
// Sale n sells one dish named "Sprzedaz n" at 1 + n/100 zł, so that each sale
// can be told apart in every journal. Standard output, one line each, flushed:
//   message TEXT       what the till tells the cashier
//   ready MODE         the start is done; MODE "fiscal", or "nonfiscal" when no
//                      printer port opened (the sales are then not printed)
//   start N / sold N   a sale begins / is printed and recorded
//   printer COUNT      at the end of a start-only run: the printer's receipt count
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/order/pending_sale.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff_records.h"
#include "kasa/services.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class PrintedNotices final : public io::Notices {
public:
    void message(const QString& text) override { say("message " + text.toUtf8()); }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// The start-up's wait for the printer: at most four status queries.
bool printer_answers(fiscal::Printer& printer)
{
    for (int n = 0; n < 4; ++n) {
        qint32 ready = 0;
        printer.status(ready);
        if (ready != 0)
            return true;
    }
    return false;
}

order::StoredOrder dish(qint64 sale)
{
    order::ReceiptPosition p;
    p.product = 1;
    p.name = QStringLiteral("Sprzedaz %1").arg(sale);
    p.journal_name = p.name;
    p.price = 1 + double(sale % 10000) / 100.0;
    p.vat = QStringLiteral("B");
    p.quantity = 1;
    order::StoredOrder o;
    o.number = 0;
    o.positions = {p};
    o.order_total = 100 + sale % 10000;
    o.amount = o.order_total;
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: sale_driver PROGRAM_FOLDER FIRST_SALE [COUNT]\n");
        return 2;
    }
    io::set_program_folder(args[1]);
    const qint64 first = args[2].toLongLong();
    const qint64 count = args.size() > 3 ? args[3].toLongLong() : -1;
    PrintedNotices notices;
    io::set_notices(&notices);

    kasa::Till& t = kasa::reset_till();
    fiscal::SerialPrinter printer;
    kasa::services().printer.set(&printer);
    printer.open_port();
    if (t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer && !printer_answers(printer)) {
        say("message no printer");
        return 1;
    }
    printer.operation(fiscal::PrinterOperation::erroron);
    startup::load_settings();
    startup::set_data_paths(true);
    order::complete_pending_sale(printer);
    order::load_staff_file();
    order::read_day_orders();

    t.order.current_cashier = QStringLiteral("Welkor");
    t.order.current_employee_name = QStringLiteral("Welkor");
    order::write_staff_journal(QStringLiteral("k1"));
    startup::save_settings();
    printer.operation(fiscal::PrinterOperation::stankasy);
    say(t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer ? "ready fiscal" : "ready nonfiscal");

    if (count == 0) {
        const std::optional<qint64> receipts = order::read_receipt_count(printer);
        say("printer " + (receipts ? QByteArray::number(*receipts) : QByteArray("?")));
        return 0;
    }
    for (qint64 sale = first; count < 0 || sale < first + count; ++sale) {
        say("start " + QByteArray::number(sale));
        const order::StoredOrder o = dish(sale);
        t.order.receipt_orders = {o};
        t.order.payment = {o.order_total, o.order_total, 0};
        t.order.journal_paid_amount = o.order_total;
        order::print_receipt(order::issue_receipt(), printer);
        if (t.order.issued_recorded)
            say("sold " + QByteArray::number(sale));
        else
            say("failed " + QByteArray::number(sale));
    }
    return 0;
}
