// The till's own printer: the one on the serial line (fiscal.h, printer_link.h),
// which simulates every operation without a fiscal device. The program wires it
// as the printer service (kasa/wiring.cpp).
#pragma once
#include "kasa/fiscal/printer.h"

namespace fiscal {

class SerialPrinter final : public Printer {
public:
    void open_port() override;
    void close_port() override;
    void status(qint32& result) override;
    bool operation(PrinterOperation operation) override;
    bool receipt_operation(ReceiptStep step, const order::IssuedReceipt& receipt) override;
    void correct_cash_and_clock() override;
    void read_day_records(qint32 today_amount) override;
};

}  // namespace fiscal
