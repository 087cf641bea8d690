#include "kasa/order/sale_records.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/order/order_journal.h"
#include "kasa/order/order_model.h"
#include "kasa/order/pending_sale.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/sales_day.h"
#include "kasa/startup/data_paths.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;

namespace order {

bool append_or_report(const QString& path, const QByteArray& bytes, const char* procedure, int line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::append_record(path, bytes))
        return true;
    io::debug_log_error(QStringLiteral("print"), QString::fromLatin1(procedure), line, {path});
    io::notices().message(QStringLiteral("error print w ") + QString::fromLatin1(procedure) + QStringLiteral("   ")
                     + QString::number(line));
    return false;
}

namespace {

// A record for one day file of a receipt: the file as a path of this machine and
// the bytes appended to it.
struct JournalRecord {
    QString path;
    QByteArray bytes;
    qint32 last_number = 0;  // the order journal: the number of the receipt's last order
};

JournalRecord sales_day_record(const IssuedReceipt& receipt)
{
    Till& t = till();
    const QString path = sales_day_file(t.startup.company_name, t.startup.till_name, receipt.moment.date());
    const bool first = t.order.sales_day_run_path != path;
    const bool has_content = QFileInfo(path).size() > 0;
    return {path, sales_day_lines(receipt.orders, receipt.moment.time(), first, has_content)};
}

JournalRecord order_journal_record(const IssuedReceipt& receipt)
{
    const OrderState& o = till().order;
    const QString path = day_file(receipt.moment.date(), QStringLiteral(".par"));
    const DayOrders d = read_day_orders_file(path, receipt.cashier);
    const QVector<qint32> numbers = journal_numbers(receipt.orders, d.last_order_number);
    QByteArray records;
    for (int k = 0; k < receipt.orders.size(); ++k) {
        if (receipt.orders[k].positions.isEmpty())
            continue;
        records += par_record(receipt.orders[k], numbers[k], receipt.moment.time(), receipt.cashier,
                              o.packaging_price);
    }
    return {path, records, numbers.isEmpty() ? 0 : numbers.last()};
}

JournalRecord fiscal_journal_record(const IssuedReceipt& receipt)
{
    // The dated paths follow the current day (the order list reads today's .par);
    // the receipt itself stays in the files of the day it was issued.
    startup::refresh_data_paths();
    const QString path = day_file(receipt.moment.date(), QStringLiteral(".fis"));
    return {path, fis_record(receipt.orders, qint32(till().fiscal.cash_state.count - 1), receipt.moment.time(),
                             receipt.cashier, receipt.journal_paid)};
}

void note_order_numbers(const JournalRecord& par)
{
    OrderState& o = till().order;
    if (par.last_number != 0)
        o.receipt_line_number = qMax(o.receipt_line_number, par.last_number);
}

// The records of a receipt for its day files, built before it is printed: the
// sales day file (a fiscal receipt only), the order journal and the fiscal
// journal, in the order they are appended, each with the procedure that reports
// a failed append.
constexpr const char* sales_day_procedure = "append_sale_to_day_file";

struct SaleRecords {
    PendingSale pending;
    QVector<const char*> procedures;
    JournalRecord par;
};

SaleRecords sale_records(const IssuedReceipt& receipt, bool fiscal_receipt)
{
    SaleRecords s;
    auto add = [&](const JournalRecord& r, const char* procedure) {
        if (r.bytes.isEmpty())
            return;
        s.pending.records.append({r.path, QFileInfo(r.path).size(), r.bytes});
        s.procedures.append(procedure);
    };
    if (fiscal_receipt)
        add(sales_day_record(receipt), sales_day_procedure);
    s.par = order_journal_record(receipt);
    add(s.par, "append_order_journal");
    add(fiscal_journal_record(receipt), "append_fiscal_journal");
    return s;
}

}  // namespace

qint32 store_entered_order(const OrderEntry& entry, const ProductLookup& products, bool number_kept, bool order_open)
{
    OrderState& o = till().order;
    if (!number_kept && order_open)
        read_day_orders();
    o.receipt_line_number =
        draw_order_number(o.receipt_line_number, o.last_order_number, number_kept, order_open);
    o.groups.append(build_stored_order(entry, products, o.receipt_line_number));
    return o.receipt_line_number;
}

QString day_file(const QDate& day, const QString& extension)
{
    return io::resolve_path(day_journal_path(data_paths(till()).orders_folder_path, day, extension));
}

QString customers_file()
{
    return io::resolve_path(data_paths(till()).customers_file_path);
}

QString sales_day_file(const QString& company, const QString& till_folder, const QDate& day)
{
    return io::resolve_path(sales_day_file_path(company, till_folder, day));
}

void read_day_orders()
{
    OrderState& o = till().order;
    const DayOrders d = read_day_orders_file(day_file(io::today(), QStringLiteral(".par")), o.current_cashier);
    if (!d.found)
        return;
    o.last_order_number = d.last_order_number;
    o.cashier_receipt_count = d.cashier_receipt_count;
}

IssuedReceipt issue_receipt()
{
    const Till& t = till();
    const OrderState& o = t.order;
    IssuedReceipt r;
    r.orders = o.receipt_orders;
    r.moment = io::now();
    r.cashier = o.current_cashier;
    r.payment = o.payment;
    r.journal_paid = o.journal_paid_amount;
    r.customer_name = o.customer_name;
    r.customer_points = o.customer_points;
    r.loyalty_mode = o.loyalty_mode;
    r.invoice = t.backoffice.invoice_mode != 0;
    return r;
}

void print_receipt(const IssuedReceipt& receipt, fiscal::Printer& printer)
{
    Till& t = till();
    OrderState& o = t.order;
    kasa::FiscalState& f = t.fiscal;
    using fiscal::LastReceipt;
    if (f.last_receipt_state != LastReceipt::repeating) {
        o.issued = receipt;
        o.issued_recorded = false;
        o.issued_print_stage = PrintStage::none;
    } else if (o.issued_print_stage < PrintStage::lines_sent) {
        // The printer never took this receipt's lines: print it as a new one.
        f.last_receipt_state = LastReceipt::printed;
        o.issued_print_stage = PrintStage::none;
    }

    // A repeat goes by what the receipt was when issued, not by an invoice begun
    // for the next customer since.
    const bool fiscal_receipt = !receipt.invoice;

    // The records are made and kept before anything is printed: a till stopped
    // once the printer has closed the receipt completes them at its next start.
    // The count also decides a sale kept from a start that could not read it;
    // its records go into the journals before this receipt's are made.
    SaleRecords sale;
    if (!o.issued_recorded) {
        qint64 count = PendingSale::not_by_printer;
        if (fiscal_receipt && !fiscal::no_fiscal_device(f.printer_mode)) {
            const std::optional<qint64> read = read_receipt_count(printer);
            count = read ? *read : PendingSale::unknown_count;
            if (read)
                decide_kept_sales(*read);
        }
        sale = sale_records(receipt, fiscal_receipt);
        sale.pending.printer_count = count;
        save_pending_sale(sale.pending);
    }

    bool printed = true;
    if (fiscal_receipt) {
        static const fiscal::ReceiptStep steps[] = {fiscal::ReceiptStep::open, fiscal::ReceiptStep::lines,
                                                    fiscal::ReceiptStep::close};
        static const PrintStage reached[] = {PrintStage::opened, PrintStage::lines_sent, PrintStage::finished};
        for (int i = 0; i < 3 && printed; ++i) {
            if (steps[i] == fiscal::ReceiptStep::lines)
                f.receipt_print_total = 0;
            printed = printer.receipt_operation(steps[i], receipt);
            if (printed && o.issued_print_stage < reached[i])
                o.issued_print_stage = reached[i];
        }
        // A refused frame is reported by the printer code; a failed write leaves
        // the reconnect request, after which the repeat question follows.
        if (!printed && f.printer_reconnect_request)
            io::notices().message(QStringLiteral("ponownie nabij paragon"));
    }
    if (printed && !o.issued_recorded) {
        bool all = true;
        for (int k = 0; k < sale.pending.records.size(); ++k) {
            const PendingRecord& r = sale.pending.records[k];
            const bool written = append_or_report(r.path, r.bytes, sale.procedures[k], __LINE__);
            if (written && sale.procedures[k] == sales_day_procedure)
                o.sales_day_run_path = r.path;
            all = all && written;
        }
        note_order_numbers(sale.par);
        // An invoice can then be made for the receipt just issued.
        services().invoices.get().receipt_to_invoice_lines(receipt);
        o.issued_recorded = true;
        // A journal that could not be written keeps the record for the next start.
        if (all)
            remove_pending_sale();
    }
    f.last_receipt_state = LastReceipt::printed;
}

void repeat_last_receipt()
{
    Till& t = till();
    if (t.fiscal.last_receipt_state != fiscal::LastReceipt::printed)
        return;
    t.fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    print_receipt(t.order.issued, services().printer.get());
}

void open_sales_day_file()
{
    OrderState& o = till().order;
    const kasa::StartupState& s = till().startup;
    const QString company = till().startup.company_name_copy.isEmpty() ? s.company_name : till().startup.company_name_copy;
    const QString till_folder = till().startup.till_name_copy.isEmpty() ? s.till_name : till().startup.till_name_copy;
    o.reports_path = sales_day_file(company, till_folder, io::today().addDays(o.day_offset));
}

}  // namespace order
