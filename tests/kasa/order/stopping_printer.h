// Printers that wrap the real one and step in right after a step of the receipt:
// the step goes to the real printer, then `after` runs.
#pragma once
#include "kasa/fiscal/printer.h"

#include <functional>

class AfterStepPrinter : public fiscal::Printer {
public:
    AfterStepPrinter(fiscal::Printer& real, fiscal::ReceiptStep step, std::function<void()> after)
        : real_(real), step_(step), after_(std::move(after))
    {
    }
    void open_port() override { real_.open_port(); }
    void close_port() override { real_.close_port(); }
    void status(qint32& result) override { real_.status(result); }
    bool operation(fiscal::PrinterOperation operation) override { return real_.operation(operation); }
    bool receipt_operation(fiscal::ReceiptStep step, const order::IssuedReceipt& receipt) override
    {
        const bool done = real_.receipt_operation(step, receipt);
        if (step == step_)
            after_();
        return done;
    }
    void correct_cash_and_clock() override { real_.correct_cash_and_clock(); }
    void read_day_records(qint32 today_amount) override { real_.read_day_records(today_amount); }

private:
    fiscal::Printer& real_;
    fiscal::ReceiptStep step_;
    std::function<void()> after_;
};

struct TillStopped {};

// Stops the till right after the step: the sale is cut off where it stands, as
// if the till had been killed there (nothing after it in print_receipt runs).
class StoppingPrinter final : public AfterStepPrinter {
public:
    StoppingPrinter(fiscal::Printer& real, fiscal::ReceiptStep stop_after)
        : AfterStepPrinter(real, stop_after, [] { throw TillStopped{}; })
    {
    }
};
