#include "kasa/order/sale_records.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/order/order_journal.h"
#include "kasa/order/order_model.h"
#include "kasa/order/sales_day.h"
#include "kasa/startup/data_paths.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

using order::StoredOrder;

namespace {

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

}  // namespace

StoredOrder stored_order(int g)
{
    const Till& t = till();
    const FiscalState& f = t.fiscal;
    const OrderState& o = t.order;
    StoredOrder s;
    s.number = f.druknrzamowienia(g);
    const int n = f.druknrpotrawy(g, 0);
    auto position = [&](int p) {
        order::ReceiptPosition r;
        r.product = f.druknrpotrawy(g, p);
        r.name = f.druknazwa(g, p);
        r.price = f.drukcena(g, p).toDouble();
        r.discount = f.drukrabat(g, p).toDouble();
        r.vat = f.drukvat(g, p).toString();
        r.quantity = f.druksztuk(g, p).toDouble();
        r.journal_name = o.druk_journal_name(g, p);
        return r;
    };
    for (int p = 1; p <= n; ++p)
        s.positions.append(position(p));
    s.end_mark = position(n + 1);
    s.packaging = o.group_packaging(g) != 0;
    s.quantity = o.group_quantity(g);
    s.has_customer = o.group_has_customer(g) != 0;
    s.order_total = o.group_order_total(g);
    s.amount = f.grupa(g + 1).toLongLong();
    s.line_discounts = o.sumazestaw(g + 1).toLongLong();
    return s;
}

void store_order(int g, const StoredOrder& s)
{
    Till& t = till();
    FiscalState& f = t.fiscal;
    OrderState& o = t.order;
    f.druknrzamowienia[g] = s.number;
    auto put = [&](int p, const order::ReceiptPosition& r) {
        f.druknrpotrawy.at(g, p) = r.product;
        f.druknazwa.at(g, p) = r.name;
        f.drukcena.at(g, p) = r.price;
        f.drukrabat.at(g, p) = r.discount;
        f.drukvat.at(g, p) = r.vat;
        f.druksztuk.at(g, p) = r.quantity;
        o.druk_journal_name.at(g, p) = r.journal_name;
    };
    for (int p = 0; p < s.positions.size(); ++p)
        put(p + 1, s.positions[p]);
    put(int(s.positions.size()) + 1, s.end_mark);
    f.druknrpotrawy.at(g, 0) = qint32(s.positions.size());
    o.group_packaging[g] = s.packaging ? 1 : 0;
    o.group_quantity[g] = s.quantity;
    o.group_has_customer[g] = s.has_customer ? 1 : 0;
    o.group_order_total[g] = s.order_total;
    f.grupa[g + 1] = s.amount;
    o.sumazestaw[g + 1] = s.line_discounts;
}

QVector<StoredOrder> receipt_orders()
{
    QVector<StoredOrder> out;
    for (int k = 0; k < till().order.receipt_amount; ++k)
        out.append(stored_order(k));
    return out;
}

qint32 store_entered_order(const order::OrderEntry& entry, const order::ProductLookup& products,
                           bool number_kept, bool order_open)
{
    Till& t = till();
    OrderState& o = t.order;
    if (!number_kept && order_open)
        read_day_orders();
    const int g = t.fiscal.grupa(0).toInt();
    o.receipt_line_number =
        order::draw_order_number(o.receipt_line_number, o.last_order_number, number_kept, order_open);
    store_order(g, order::build_stored_order(entry, products, o.receipt_line_number));
    t.fiscal.grupa[0] = g + 1;
    return o.receipt_line_number;
}

QString day_file(const QDate& day, const QString& extension)
{
    return io::resolve_path(order::day_journal_path(order::data_paths(till()).orders_folder_path, day, extension));
}

QString customers_file()
{
    return io::resolve_path(order::data_paths(till()).customers_file_path);
}

QString sales_day_file(const QString& company, const QString& till_folder, const QDate& day)
{
    return io::resolve_path(order::sales_day_file_path(company, till_folder, day));
}

void read_day_orders()
{
    OrderState& o = till().order;
    const order::DayOrders d = order::read_day_orders_file(day_file(io::today(), QStringLiteral(".par")),
                                                           o.current_cashier);
    if (!d.found)
        return;
    o.last_order_number = d.last_order_number;
    o.cashier_receipt_count = d.cashier_receipt_count;
}

bool append_sale_to_day_file()
{
    Till& t = till();
    OrderState& o = t.order;
    const QString path = sales_day_file(t.startup.company_name, t.startup.till_name, o.issued_moment.date());
    const bool first = o.sales_day_run_path != path;
    const bool has_content = QFileInfo(path).size() > 0;
    if (!append_or_report(path, order::sales_day_lines(o.issued_orders, o.issued_moment.time(), first, has_content),
                          "append_sale_to_day_file", __LINE__))
        return false;
    o.sales_day_run_path = path;
    return true;
}

bool append_order_journal()
{
    Till& t = till();
    OrderState& o = t.order;
    const QString path = day_file(o.issued_moment.date(), QStringLiteral(".par"));
    const order::DayOrders d = order::read_day_orders_file(path, o.current_cashier);
    const QVector<qint32> numbers = order::journal_numbers(o.issued_orders, d.last_order_number);
    QByteArray records;
    for (int k = 0; k < o.issued_orders.size(); ++k) {
        if (o.issued_orders[k].positions.isEmpty())
            continue;
        records += order::par_record(o.issued_orders[k], numbers[k], o.issued_moment.time(), o.issued_cashier,
                                     o.packaging_price);
    }
    if (!numbers.isEmpty())
        o.receipt_line_number = qMax(o.receipt_line_number, numbers.last());
    if (records.isEmpty())
        return true;
    return append_or_report(path, records, "append_order_journal", __LINE__);
}

bool append_fiscal_journal()
{
    // The dated paths follow the current day (the order list reads today's .par);
    // the receipt itself stays in the files of the day it was issued.
    refresh_data_paths();
    Till& t = till();
    OrderState& o = t.order;
    const QString path = day_file(o.issued_moment.date(), QStringLiteral(".fis"));
    const QByteArray record = order::fis_record(o.issued_orders, qint32(t.fiscal.cash_state.count - 1),
                                                o.issued_moment.time(), o.issued_cashier, o.issued_paid);
    const bool written = append_or_report(path, record, "append_fiscal_journal", __LINE__);
    // An invoice can then be made for the receipt just issued.
    services().invoices.get().receipt_to_invoice_lines();
    return written;
}

namespace {

// Puts the receipt last issued back into the tables the printer operations read.
void restore_issued_receipt()
{
    Till& t = till();
    OrderState& o = t.order;
    for (int k = 0; k < o.issued_orders.size(); ++k)
        store_order(k, o.issued_orders[k]);
    t.order.receipt_amount = qint32(o.issued_orders.size());
    for (int i = 1; i <= 3; ++i)
        t.fiscal.payment_amount[i] = o.issued_payment(i);
}

}  // namespace

void print_receipt()
{
    Till& t = till();
    OrderState& o = t.order;
    const bool repeat = t.fiscal.last_receipt_state == 1;
    const QString cashier_now = o.current_cashier;
    // A repeat prints through the receipt tables, which may hold the next
    // customer's orders by now: they are kept and put back afterwards.
    const qint32 amount_now = o.receipt_amount;
    const io::Table<qint32> payment_now = t.fiscal.payment_amount;
    const int groups_now = t.fiscal.grupa(0).toInt();
    QVector<StoredOrder> orders_now;
    if (repeat) {
        const int rows = qMax(qMax(int(o.issued_orders.size()), t.fiscal.saved_receipt_amount), groups_now);
        for (int k = 0; k < rows && k <= 99; ++k)
            orders_now.append(stored_order(k));
    }
    if (!repeat) {
        o.issued_orders = receipt_orders();
        o.issued_moment = io::now();
        o.issued_cashier = o.current_cashier;
        o.issued_paid = o.journal_paid_amount;
        o.issued_recorded = 0;
        o.issued_print_stage = 0;
        o.issued_invoice_mode = t.backoffice.invoice_mode;
        for (int i = 1; i <= 3; ++i)
            o.issued_payment[i] = t.fiscal.payment_amount(i);
    } else if (o.issued_print_stage < 2) {
        // The printer never took this receipt's lines: print it as a new one.
        restore_issued_receipt();
        o.current_cashier = o.issued_cashier;
        t.fiscal.last_receipt_state = 0;
        o.issued_print_stage = 0;
    }

    // A repeat goes by what the receipt was when issued, not by an invoice begun
    // for the next customer since.
    const bool fiscal_receipt = o.issued_invoice_mode == 0;
    bool printed = true;
    if (fiscal_receipt) {
        static const char* const steps[] = {"paragon", "liniarabat", "sumowanie"};
        for (int i = 0; i < 3 && printed; ++i) {
            if (i == 1)
                t.fiscal.receipt_print_total = 0;
            printed = fiscal_operation(QString::fromLatin1(steps[i]));
            if (printed && o.issued_print_stage < i + 1)
                o.issued_print_stage = i + 1;
        }
        // A refused frame is reported by the printer code; a failed write leaves
        // the reconnect request, after which the repeat question follows.
        if (!printed && t.fiscal.printer_reconnect_request != 0)
            io::notices().message(QStringLiteral("ponownie nabij paragon"));
    }
    if (printed && !o.issued_recorded) {
        // The invoice lines are taken from the receipt tables: on a repeat they
        // hold the receipt recorded here until the tables of now are put back.
        if (repeat)
            restore_issued_receipt();
        if (fiscal_receipt)
            append_sale_to_day_file();
        append_order_journal();
        append_fiscal_journal();
        o.issued_recorded = 1;
    }
    if (repeat) {
        for (int k = 0; k < orders_now.size(); ++k)
            store_order(k, orders_now[k]);
        t.fiscal.grupa[0] = groups_now;
        o.receipt_amount = amount_now;
        t.fiscal.payment_amount = payment_now;
        o.current_cashier = cashier_now;
    }
    t.fiscal.last_receipt_state = 0;
}

void repeat_last_receipt()
{
    if (till().fiscal.last_receipt_state != 0)
        return;
    till().fiscal.last_receipt_state = 1;
    print_receipt();
}

void open_sales_day_file()
{
    OrderState& o = till().order;
    const StartupState& s = till().startup;
    const QString company = till().startup.company_name_copy.isEmpty() ? s.company_name : till().startup.company_name_copy;
    const QString till_folder = till().startup.till_name_copy.isEmpty() ? s.till_name : till().startup.till_name_copy;
    o.reports_path = sales_day_file(company, till_folder, io::today().addDays(o.day_offset));
    o.day_file_text = io::read_file(o.reports_path);
}
