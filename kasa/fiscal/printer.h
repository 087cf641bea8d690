// The fiscal printer as the start-up sequence, the main loop and the sale drive
// it. The till's own printer works on the serial line (serial_printer.h; it
// simulates every operation without a fiscal device); a test may put a printer of
// its own in place.
#pragma once
#include "kasa/order/receipt.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace fiscal {

// The three operations that print a receipt, in their order: "paragon" opens it,
// "liniarabat" sends its positions, "sumowanie" its payment and closes it.
enum class ReceiptStep { open, lines, close };

// The printer's other operations, named as the printer's command log names them:
// the drawer, cash out and in, the shift, daily and cash-state reports, the clock,
// the record and cash reads, the printer's error reporting on and off, the header
// and the discounted total.
enum class PrinterOperation {
    szuflada,
    wyplata,
    wplata,
    kasa,
    raport,
    setczas,
    datarekord,
    readrekord,
    wkasie,
    stankasy,
    stankasy2,
    erroron,
    erroroff,
    naglowek,
    sumowanierabat,
};
// The operation's name ("szuflada" ...).
QString operation_name(PrinterOperation operation);

class Printer {
public:
    virtual ~Printer() = default;
    // Closes the port and opens the first of COM1..COM7 that opens.
    virtual void open_port() = 0;
    virtual void close_port() = 0;
    // Non-zero in result when the printer answered ready.
    virtual void status(qint32& result) = 0;
    // One operation; false when it failed.
    virtual bool operation(PrinterOperation operation) = 0;
    // One step of printing a receipt as issued; false when it failed.
    virtual bool receipt_operation(ReceiptStep step, const order::IssuedReceipt& receipt) = 0;
    virtual void correct_cash_and_clock() = 0;
    virtual void read_day_records(qint32 today_amount) = 0;
};

// No printer is attached: no port opens, the printer never answers and every
// operation fails.
class NoPrinter final : public Printer {
public:
    void open_port() override {}
    void close_port() override {}
    void status(qint32&) override {}
    bool operation(PrinterOperation) override { return false; }
    bool receipt_operation(ReceiptStep, const order::IssuedReceipt&) override { return false; }
    void correct_cash_and_clock() override {}
    void read_day_records(qint32) override {}
};

// The printer test monitor, a developer's window (test_monitor.h): built at the
// program's start only when the program's flag asks for it.
class PrinterTestMonitor {
public:
    virtual ~PrinterTestMonitor() = default;
    // Builds the monitor and its key column, hidden; closing the key column
    // closes the monitor and runs on_close.
    virtual void build(std::function<void()> on_close) = 0;
};

class NoPrinterTestMonitor final : public PrinterTestMonitor {
public:
    void build(std::function<void()>) override {}
};

}  // namespace fiscal
