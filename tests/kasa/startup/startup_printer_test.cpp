// The start-up sequence against the fiscal printer driver: no port at all, and the
// printer simulator on a pseudo-terminal that answers, answers late or stays silent.
#include "common/io/clock.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/order/pending_sale.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/program_startup.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <gtest/gtest.h>

using fiscal::PrinterMode;
using fiscal::set_printer_read_timeout;

namespace {

// The expected texts hold Polish letters stored as UTF-8; read as Latin-1, each such letter would
// become two characters and no comparison would match.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// COM1 is the simulator's device (or nothing), COM2..COM7 nothing.
struct Ports {
    explicit Ports(const QString& com1)
    {
        // All seven variables are set, so no port is left to a value from outside the test. With
        // an empty com1 even COM1 gets a path that names no device.
        for (int n = 1; n <= 7; ++n) {
            const QByteArray var = "KASA_COM" + QByteArray::number(n);
            qputenv(var.constData(), n == 1 && !com1.isEmpty() ? com1.toLocal8Bit()
                                                               : QByteArray("/nonexistent/ttyKASA") + QByteArray::number(n));
        }
    }
    ~Ports()
    {
        // The environment and the open port belong to the whole process, so both are given back
        // here, also when a failed ASSERT leaves the test early.
        for (int n = 1; n <= 7; ++n)
            qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
        fiscal::close_printer_port();
    }
};

bool printer_text(const QString& t)
{
    // Beginnings are compared, not whole texts, because the countdown's text changes with the
    // seconds left: "Zamknięcie za" matches both the 6 and the 3 second message.
    for (const char* p : {"Podłączanie drukarki", "Sprawdź połączenie", "Zamknięcie za", "Drukarka fiskalna",
                          "Tryb niefiskalny", "Port COM"}) {
        if (t.startsWith(u(p)))
            return true;
    }
    return false;
}

}  // namespace

TEST(StartupWithPrinter, MessagesOfThePortSearchAndTheCountdown)
{
    enum class Printer { none, answers, late, silent };
    const struct {
        const char* name;
        Printer printer;
        QStringList messages;
        bool starts;
        qint32 mode;
    } cases[] = {
        {"no port", Printer::none, {u("Drukarka fiskalna nie podłączona"), u("Tryb niefiskalny")}, true,
         PrinterMode::no_printer_found},
        {"answers", Printer::answers, {}, true, PrinterMode::fiscal_printer},
        {"answers at the second query", Printer::late, {u("Podłączanie drukarki...")}, true, PrinterMode::fiscal_printer},
        {"silent",
         Printer::silent,
         {u("Podłączanie drukarki..."), u("Sprawdź połączenie."), u("Zamknięcie za  6 sec."), u("Sprawdź połączenie."),
          u("Zamknięcie za  3 sec.")},
         false,
         PrinterMode::fiscal_printer},
    };
    // Shortens the wait for queries that get no answer. The value outlives the test, so 1000 is
    // put back at the end.
    set_printer_read_timeout(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTill fresh;
        fiscal::SerialPrinter serial_printer;
        // Must follow FreshTill, whose constructor resets the services and would drop a printer
        // set earlier.
        kasa::services().printer.set(&serial_printer);
        sim::FiscalPrinterSim printer;
        QString device;
        if (c.printer != Printer::none) {
            ASSERT_TRUE(printer.start());
            device = printer.device_path();
            // The device exists, so the port opens and the mode stays fiscal_printer; only the
            // answers are missing, which leads to the countdown and a refused start.
            if (c.printer == Printer::silent)
                printer.set_fault(sim::Fault::silent);
            if (c.printer == Printer::late)
                printer.set_ready(false);
        }
        // Set before start_program, which searches the ports.
        Ports ports(device);
        QStringList shown;
        ui::set_message_recorder([&](const QString& window, const QString& text) {
            if (window != QLatin1String("frm13"))
                return;
            // The notice is recorded while the start-up is still running, so the change made here
            // is seen by its next query. The silent case passes here too, but its fault still
            // keeps it from answering.
            shown << text;
            // The printer comes ready while the first notice is on screen.
            if (text == u("Podłączanie drukarki..."))
                printer.set_ready(true);
        });

        const bool started = startup::start_program(QString());
        // The recorder holds references to this case's locals and must be gone before they are.
        ui::set_message_recorder({});
        EXPECT_EQ(started, c.starts);
        EXPECT_EQ(kasa::till().fiscal.printer_mode, c.mode);
        // The printer's messages come first; the settings and folders may follow.
        EXPECT_EQ(shown.mid(0, int(c.messages.size())), c.messages);
        // Where no messages are expected, the comparison above is of two empty lists and proves
        // nothing; this loop is then what catches an unwanted printer message.
        for (const QString& later : shown.mid(int(c.messages.size())))
            EXPECT_FALSE(printer_text(later)) << later.toStdString();
        if (!c.starts) {
            // A refused start ends with the countdown: nothing may follow the listed messages, and
            // the background form is not yet built.
            EXPECT_EQ(shown, c.messages);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm1")), nullptr);
            continue;
        }
        EXPECT_TRUE(form_shown("frm1"));
        EXPECT_TRUE(form_shown("frm6"));
        EXPECT_FALSE(form_shown("frm3"));
        // The splash is built only in mode 0, the fiscal printer's, and has to be hidden again
        // once the login form is up.
        EXPECT_EQ(ui::find_form(QStringLiteral("frm20")) != nullptr, c.mode == 0);
        EXPECT_FALSE(form_shown("frm20"));
        if (c.printer == Printer::answers || c.printer == Printer::late) {
            // Error reporting was switched on ("erroron").
            EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.error_mode >= 0; }));
        }
        printer.stop();
    }
    set_printer_read_timeout(1000);
}

// A sale the last run was stopped in, left pending in the till's folder: the
// start-up decides it before it reads the day's orders. Without a fiscal device
// it is completed; with a printer whose receipt count has not grown since, it
// was not printed and is dropped.
TEST(StartupWithPrinter, APendingSaleIsDecidedBeforeTheDayIsRead)
{
    const struct {
        const char* name;
        bool printer;
        qint64 count;
        QString message;
        bool recorded;
    } cases[] = {
        {"no fiscal device", false, order::PendingSale::not_by_printer, u(order::sale_completed_text), true},
        {"printer, not printed", true, 0, u(order::sale_not_printed_text), false},
    };
    set_printer_read_timeout(100);
    // Fixes the day so that the start-up reads 12.12.2026.par, the file the pending record names.
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTill fresh;
        fiscal::SerialPrinter serial_printer;
        kasa::services().printer.set(&serial_printer);
        sim::FiscalPrinterSim printer;
        if (c.printer) {
            ASSERT_TRUE(printer.start());
        }
        Ports ports(c.printer ? printer.device_path() : QString());
        const QString till_folder = fresh.folders.program() + QStringLiteral("/Firma/Kasa");
        const QString par = till_folder + QStringLiteral("/Zamowienia/12.12.2026.par");
        order::PendingSale sale;
        sale.printer_count = c.count;
        // The record's order number, ~007, is what last_order_number is checked against below.
        sale.records = {{par, 0, "\r\n~007=08:59:00\r\n*001=Zupa. 9   x 1\r\n*end=\r\n'n\r\n#9.00#\r\n_Welkor=---\r\n"}};
        // Written after FreshTill has made the temporary folder and before the start-up looks for
        // it.
        probe::write_bytes(till_folder + QStringLiteral("/sprzedaz.tmp"), order::pending_sale_bytes(sale));

        QStringList shown;
        ui::set_message_recorder([&](const QString& window, const QString& text) {
            if (window == QLatin1String("frm13"))
                shown << text;
        });
        const bool started = startup::start_program(QString());
        ui::set_message_recorder({});
        EXPECT_TRUE(started);
        // Other start-up messages may surround it, but the decision is announced exactly once.
        EXPECT_EQ(shown.count(c.message), 1) << shown.join('|').toStdString();
        EXPECT_EQ(probe::read_bytes(par), c.recorded ? sale.records[0].bytes : QByteArray());
        // The 7 shows the order of steps: had the day been read before the sale was completed, the
        // number would still be 0.
        EXPECT_EQ(kasa::till().order.last_order_number, c.recorded ? 7 : 0);
        // Gone after either decision, so the next start does not decide the same sale again.
        EXPECT_FALSE(QFileInfo::exists(till_folder + QStringLiteral("/sprzedaz.tmp")));
        printer.stop();
    }
    // The clock is shared as well; left fixed, it would hold later tests on this day.
    io::set_clock({});
    set_printer_read_timeout(1000);
}
