// The fiscal printer as the rest of the till sees it: the port, the status query,
// the one entry point for printer operations, and the reads done at start-up.
#pragma once
#include <QString>
#include <QtGlobal>

// Closes the printer port and opens the first of COM1..COM7 that opens; with none
// and printer_mode 0 the till goes on in the non-fiscal printer_mode 3.
void open_printer_port();
// Stores non-zero in result when the printer answered ready, 0 otherwise.
void printer_status(qint32& result);
// Runs one printer operation by name ("paragon", "szuflada", "raport", "erroron" ...);
// simulated in printer modes 1 and 3. False when the exchange with the printer failed
// (the reconnect request is then set).
bool fiscal_operation(const QString& name);
// Reads the day's records and the printer's cash, books a cash difference and sets
// the printer's clock.
void correct_cash_and_clock();
// Reads today's fiscal records into the record tables.
void read_day_records(qint32 start);
// A name as its initials: the first letter and the first letter after the first
// blank ("Jan Kowalski" -> "JK").
void cashier_initials(QString& name);
