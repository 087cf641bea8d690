/*
 * Passes the calls of the printer service on to the free functions for the serial line and keeps
 * no state of its own.
 */
#include "kasa/fiscal/serial_printer.h"

#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_link.h"

namespace fiscal {

void SerialPrinter::open_port() { open_printer_port(); }
void SerialPrinter::close_port() { close_printer_port(); }
void SerialPrinter::status(qint32& result) { printer_status(result); }
bool SerialPrinter::operation(PrinterOperation operation) { return fiscal_operation(operation); }
bool SerialPrinter::receipt_operation(ReceiptStep step, const order::IssuedReceipt& receipt)
{
    return fiscal_receipt_operation(step, receipt);
}
// The namespace is needed here and below: without it the name would find this method itself and
// recurse without end.
void SerialPrinter::correct_cash_and_clock() { fiscal::correct_cash_and_clock(); }
void SerialPrinter::read_day_records(qint32 today_amount) { fiscal::read_day_records(today_amount); }

}  // namespace fiscal
