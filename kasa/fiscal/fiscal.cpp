// The fiscal subsystem of the till.
#include "kasa/fiscal/fiscal.h"

// Until the printer driver is in, the till runs as without a printer.
void open_printer_port() {}
void printer_status(qint32& result) { result = 0; }
bool fiscal_operation(const QString&) { return true; }
void correct_cash_and_clock() {}
void read_day_records(qint32) {}
