// The fiscal printer as the rest of the till sees it: the port, the status query,
// the entry points for printer operations and receipts, and the reads done at
// start-up.
#pragma once
#include "kasa/fiscal/printer.h"

#include <QString>
#include <QtGlobal>

namespace fiscal {

// Closes the printer port and opens the first of COM1..COM7 that opens; with none
// and a fiscal printer expected the till goes on without one (no_printer_found).
void open_printer_port();
// Asks the printer whether it is ready: non-zero in result when it answered ready,
// 0 when it answered not ready; no answer leaves result as it was. Without a
// fiscal device (any printer mode but fiscal_printer) the simulated printer is
// always ready.
void printer_status(qint32& result);
// Runs one printer operation; simulated without a fiscal device. False when the
// operation failed: a write failed (printer_reconnect_request is then set and
// nothing more of the operation is sent) or a reading operation got no valid
// reply (its record is left as it was).
bool fiscal_operation(PrinterOperation operation);
// One step of printing a receipt ("paragon", "liniarabat", "sumowanie"): its
// positions, payment, customer and cashier's initials all come from the receipt
// given. Simulated without a fiscal device, where the steps draw the
// non-fiscal copy on screen. False when the step failed: a write failed (as
// above), a receipt frame was refused five times, or the receipt holds a VAT
// letter outside A..G (refused before anything is sent).
bool fiscal_receipt_operation(ReceiptStep step, const order::IssuedReceipt& receipt);
// Reads this month's records and the printer's cash, books a difference as a
// cash-out or cash-in (cash_correction_done) and sets the printer's clock when
// its hour or minute differ. Books and sets nothing from a read that got no
// answer, and then shows "Blad polaczenia z drukarka fiskalna.".
void correct_cash_and_clock();
// This month's sales before today (month_sales_amount) and the forecast of the
// month's turnover (turnover_forecast), with today's sales so far in grosze.
void read_day_records(qint32 today_amount);
// A name as its initials: the first letter and the first letter after the first
// blank ("Jan Kowalski" -> "JK").
void cashier_initials(QString& name);

}  // namespace fiscal
