// A till state with its printer port on the printer simulator's pseudo-terminal,
// and a recorder of the message window's texts.
#pragma once
#include "common/io/clock.h"
#include "common/io/serial_line.h"
#include "common/ui/messages.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/nonfiscal_copy_form.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/temp_folders.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <gtest/gtest.h>

// Points COM1 at a device and COM2..COM7 at nothing.
inline void point_ports_at(const QString& com1)
{
    qputenv("KASA_COM1", com1.toLocal8Bit());
    for (int n = 2; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
}

class PrinterOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 15, 30)));
        kasa::reset_till();
        // The till's own printer and its on-screen copy, as the program wires them.
        kasa::services().printer.set(&serial_printer);
        kasa::services().receipt_copy.set(&copy_window);
        ASSERT_TRUE(printer.start());
        printer.set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 15, 5)));
        point_ports_at(printer.device_path());
        fiscal::set_printer_read_timeout(400);
        fiscal::open_printer_port();
        ASSERT_TRUE(fiscal::printer_line().is_open());
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        kasa::reset_services();
        io::set_clock(QDateTime());
    }
    // The request frames received since frame `from`.
    QList<QByteArray> frames_from(int from)
    {
        const QList<QByteArray> all = printer.state().frames;
        return all.mid(from);
    }

    probe::TempFolders folders;
    fiscal::SerialPrinter serial_printer;
    fiscal::CopyWindow copy_window;
    sim::FiscalPrinterSim printer;
    MessageLog messages;
};
