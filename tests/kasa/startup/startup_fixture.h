// A fresh till for one start-up test: temporary program folder, fresh state and
// services (the till screen's keys as the program wires them: the start-up ends
// with the login key's operation), no windows left from an earlier test, and a
// printer of the test's own.
#pragma once
#include "common/ui/kit.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

inline void destroy_till_forms()
{
    for (const char* name : {"frm1", "frm3", "frm6", "frm7", "frm8", "frm9", "frm10", "frm11", "frm12", "frm14",
                             "frm16", "frm19", "frm20", "frm21", "frm23", "frm37", "frm37a", "frm13"})
        ui::destroy_form(QString::fromLatin1(name));
}

// The printer as the start-up sequence sees it: a port that opens or not, and a
// printer that answers from a given query on (0: never).
struct FakePrinter final : fiscal::Printer {
    bool port_opens = true;
    int answers_at = 1;
    int queries = 0;
    int port_searches = 0;
    int port_closes = 0;
    QStringList operations;
    // The messages shown before the printer's error reporting was switched on.
    MessageLog* log = nullptr;
    QStringList before_erroron;

    void install() { kasa::services().printer.set(this); }
    ~FakePrinter() override { kasa::services().printer.set(nullptr); }

    void open_port() override
    {
        ++port_searches;
        if (!port_opens && kasa::till().fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer)
            kasa::till().fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
    }
    void close_port() override { ++port_closes; }
    void status(qint32& result) override
    {
        ++queries;
        result = answers_at > 0 && queries >= answers_at ? 1 : 0;
    }
    bool operation(fiscal::PrinterOperation operation) override
    {
        if (log && operation == fiscal::PrinterOperation::erroron)
            before_erroron = log->texts;
        operations << fiscal::operation_name(operation);
        return true;
    }
    bool receipt_operation(fiscal::ReceiptStep, const order::IssuedReceipt&) override
    {
        operations << QStringLiteral("receipt");
        return true;
    }
    void correct_cash_and_clock() override { operations << QStringLiteral("correct_cash_and_clock"); }
    void read_day_records(qint32) override { operations << QStringLiteral("read_day_records"); }
};

// The program's end as a count of the ends asked for: the test goes on.
struct CountedEnd final : startup::ProgramEnd {
    int ends = 0;
    void end() override { ++ends; }
};

struct FreshTill {
    probe::TempFolders folders;
    FreshTill()
    {
        destroy_till_forms();
        kasa::reset_till();
        kasa::reset_services();
        order::provide_till_screen_keys(kasa::services());
    }
    ~FreshTill()
    {
        destroy_till_forms();
        kasa::reset_services();
    }
};

// Whether a form (by name) is on screen.
inline bool form_shown(const char* name)
{
    QWidget* f = ui::find_form(QString::fromLatin1(name));
    return f && f->isVisible();
}

// The demo's customer typed on the accounts window's keys: the NIP 1234567890,
// the firm "BAR", the person "JAN" and the address "LIPNA 12".
inline void type_demo_customer()
{
    for (const int key : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    const std::pair<int, std::vector<int>> fields[] = {
        {4, {47, 32, 24}}, {5, {38, 32, 48}}, {6, {40, 28, 30, 48, 32, 50, 10, 11}}};
    for (const auto& [field, keys] : fields) {
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), field));
        for (const int key : keys)
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    }
}
