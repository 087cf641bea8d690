// Reads of the printer's stored records and running state: the cash and clock
// check at start-up, today's figures, the month's figures and the forecast, and
// the status queries.
#include "kasa/fiscal/printer_reads.h"

#include "common/io/clock.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/till.h"

#include <cmath>

using kasa::FiscalState;
using kasa::till;

namespace fiscal {

namespace {

constexpr quint8 dle = 16;
constexpr quint8 enq = 5;
constexpr quint8 can = 24;

const QString connection_error = QStringLiteral("Blad polaczenia z drukarka fiskalna.");

void give_command_date(const QDate& date)
{
    FiscalState& f = till().fiscal;
    f.command_date_year = date.year();
    f.command_date_month = date.month();
    f.command_date_day = date.day();
    f.command_date_hour = 0;
    f.command_date_minute = 0;
    f.command_date_given = true;
}

const DayRecord& record()
{
    return till().fiscal.day_record;
}

// Reads records from the cursor that "datarekord" set until `stop` says so or a
// record of kind 25 or 0 comes; `take` sees each record of kind 10. False when a
// read got no reply (or the scan did not end within its bound): the scan is then
// incomplete.
template <typename Stop, typename Take>
bool scan_records(Stop stop, Take take)
{
    for (int n = 0; n < max_records_per_scan; ++n) {
        if (!fiscal_operation(PrinterOperation::readrekord))
            return false;
        const qint64 kind = record().kind;
        if (kind == 25 || kind == 0 || stop())
            return true;
        if (kind == 10)
            take();
    }
    return false;
}

void book_cash_difference(qint64 d)
{
    FiscalState& f = till().fiscal;
    if (d > 0) {
        f.cash_out_amount_text = text::picture(d / 100.0, QStringLiteral("0.00"));
        if (fiscal_operation(PrinterOperation::wyplata))
            f.cash_correction_done = true;
    } else if (d < 0) {
        f.cash_in_amount_text = text::picture(-d / 100.0, QStringLiteral("0.00"));
        if (fiscal_operation(PrinterOperation::wplata))
            f.cash_correction_done = true;
    }
}

}  // namespace

void correct_cash_and_clock()
{
    FiscalState& f = till().fiscal;
    f.cash_correction_done = false;
    const QDate today = io::today();
    give_command_date(QDate(today.year(), today.month(), 1));
    bool fresh = fiscal_operation(PrinterOperation::datarekord);
    qint64 sum = 0;
    if (fresh)
        fresh = scan_records([] { return false; }, [&] { sum += record().letters_total; });
    // Only figures the printer has just given may book money.
    if (fresh && fiscal_operation(PrinterOperation::wkasie)) {
        const qint64 a = f.vat_totals.letters_total;
        const qint64 b = f.vat_totals.cash;
        if (sum == 0 && a == 0 && b != 0)
            book_cash_difference(b);
        else if (sum == 0 && a != 0 && b != a)
            book_cash_difference(b - a);
        else if (sum != 0 && b != sum + a)
            book_cash_difference(b - (sum + a));
    } else {
        fresh = false;
    }
    // The clock is set only from a time the printer has just reported.
    if (fiscal_operation(PrinterOperation::stankasy) && !no_fiscal_device()) {
        const QTime now = io::time_now();
        // A write that failed ends the sequence (the port is reopened by the
        // main loop); once errors are off they are switched on again.
        if ((f.cash_state.hour != now.hour() || f.cash_state.minute != now.minute())
            && fiscal_operation(PrinterOperation::erroroff)) {
            fiscal_operation(PrinterOperation::setczas);
            fiscal_operation(PrinterOperation::erroron);
        }
    } else if (!no_fiscal_device()) {
        fresh = false;
    }
    if (!fresh)
        io::notices().message(connection_error);
}

void read_cash_state()
{
    FiscalState& f = till().fiscal;
    const QDate today = io::today();
    give_command_date(today);
    qint64 amount = 0, count = 0, found = 0;
    bool fresh = fiscal_operation(PrinterOperation::datarekord);
    if (fresh)
        fresh = scan_records(
            [&] { return record().month != f.command_date_month || record().day > today.day(); },
            [&] {
                amount += record().letters_total;
                count += record().count;
                ++found;
            });
    fresh = fresh && fiscal_operation(PrinterOperation::stankasy);
    if (!fresh) {
        // An incomplete read gives no figures: the report then shows the
        // connection error instead of a wrong amount.
        f.day_records_found = f.day_records_amount = f.day_records_count = 0;
        f.cash_state_amount = f.cash_state_count = 0;
        io::notices().message(connection_error);
        return;
    }
    f.day_records_found = found;
    f.day_records_amount = amount;
    f.day_records_count = count;
    f.cash_state_amount = f.cash_state.letters_total;
    f.cash_state_count = f.cash_state.count;
    f.report_date_year = qint32(f.cash_state.year);
    f.report_date_month = qint32(f.cash_state.month);
    f.report_date_day = qint32(f.cash_state.day);
    // The daily report's amount typed on the cash count replaces the printer's.
    const cashup::CountLine& typed = till().reports.cash_count_line.line(cashup::settlement, cashup::line::daily_report);
    if (text::leading_number(typed.first) != 0) {
        f.day_records_amount = typed.amount;
        f.cash_state_amount = 0;
    }
}

void read_day_records(qint32 today_amount)
{
    FiscalState& f = till().fiscal;
    const QDate today = io::today();
    const int today_flag = today_amount != 0 ? 1 : 0;
    const QDate month_start(today.year(), today.month(), 1);

    give_command_date(month_start.addDays(-14));
    const int previous_month = f.command_date_month;
    qint64 sum1 = 0;
    int days1 = 0, last_day = 0;
    bool fresh = fiscal_operation(PrinterOperation::datarekord)
        && scan_records([&] { return record().month != previous_month; },
                        [&] {
                            sum1 += record().letters_total;
                            if (record().day != last_day)
                                ++days1;
                            last_day = int(record().day);
                        });
    const qint64 avg1 = days1 == 0 ? 0 : std::llround(double(sum1) / days1);

    give_command_date(month_start);
    const int days_in_month = today.daysInMonth();
    qint64 sum2 = 0;
    int days2 = 0, last_day2 = 0;
    fresh = fresh && fiscal_operation(PrinterOperation::datarekord)
        && scan_records([&] { return record().month != today.month() || record().day == today.day(); },
                        [&] {
                            sum2 += record().letters_total;
                            if (record().day != last_day2)
                                ++days2;
                            last_day2 = int(record().day);
                        });
    if (!fresh) {
        f.month_sales_amount = 0;
        f.turnover_forecast = 0;
        io::notices().message(connection_error);
        return;
    }
    const int weight = last_day2 < 15 ? 14 - last_day2 : 0;
    const int sale_days = days_in_month - today.day() + 1 + days2;
    const int divisor = weight + days2 + today_flag;
    const qint64 daily = divisor == 0 ? 0 : std::llround(double(avg1 * weight + sum2 + today_amount) / divisor);
    f.turnover_forecast = daily * sale_days;
    f.month_sales_amount = sum2;
}

void printer_status(qint32& result)
{
    FiscalState& f = till().fiscal;
    if (no_fiscal_device()) {
        // Without a fiscal device the printer is simulated, and always ready.
        result = 1;
        return;
    }
    if (f.printer_protocol == PrinterProtocol::escp) {
        quint8 b = 0;
        if (printer_write_byte(dle) && printer_read_byte(b))
            result = b & 4;
        return;
    }
    if (f.printer_protocol != PrinterProtocol::stx)
        return;
    for (int n = 0; n < max_status_queries; ++n) {
        if (!send_frame({QStringLiteral("!sdev"), Separator::tab}))
            return;
        receive_stx_reply();
        QString ds;
        parse_stx_reply(ds, QStringLiteral("ds"));
        if (!f.printer_reply.arrived()) {
            // No answer says nothing of the printer's state: the result stays.
            io::notices().message(QStringLiteral("Błąd interfejsu.1"));
            return;
        }
        if (ds == QLatin1String("0")) {
            io::notices().message(QStringLiteral("Posnet"));
            result = 1;
            return;
        }
        if (ds == QLatin1String("1")) {
            io::notices().message(QStringLiteral("Drukarka w trybie MENU"));
            io::wait_ms(549);
            continue;
        }
        if (ds == QLatin1String("2"))
            io::notices().message(QStringLiteral("oczekiwanie na klawisz"));
        else if (ds == QLatin1String("3"))
            io::notices().message(QStringLiteral("Oczekiwanie na reakcję"));
        else
            io::notices().message(QStringLiteral("Drukarka niegotowa"));
        // Not ready: the caller's own wait decides what follows.
        result = 0;
        return;
    }
    result = 0;
}

void receipt_status_check(qint32& result)
{
    FiscalState& f = till().fiscal;
    result = 0;
    if (no_fiscal_device())
        return;
    quint8 b = 0;
    const bool answered = printer_write_byte(enq) && printer_read_byte(b);
    if (answered && (b & 4) == 4)
        return;
    // Only a printer that answered "not accepted" is reset and waited for; a
    // failed write or a status byte that never came goes straight to the resend.
    if (answered && printer_write_byte(can)) {
        qint32 ready = 0;
        for (int n = 0; n < max_status_queries && ready == 0; ++n) {
            printer_status(ready);
            if (ready == 0)
                io::wait_ms(549);
        }
        io::notices().message(QStringLiteral("Paragon"));
    }
    result = -1;
    fiscal_operation(f.printer_error_reporting ? PrinterOperation::erroroff : PrinterOperation::erroron);
}

}  // namespace fiscal
