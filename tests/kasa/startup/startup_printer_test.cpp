// The start-up sequence against the fiscal printer driver: no port at all, and the
// printer simulator on a pseudo-terminal that answers, answers late or stays silent.
#include "kasa/fiscal/printer_link.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/program_startup.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <gtest/gtest.h>

using fiscal::PrinterMode;
using fiscal::set_printer_read_timeout;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// COM1 is the simulator's device (or nothing), COM2..COM7 nothing.
struct Ports {
    explicit Ports(const QString& com1)
    {
        for (int n = 1; n <= 7; ++n) {
            const QByteArray var = "KASA_COM" + QByteArray::number(n);
            qputenv(var.constData(), n == 1 && !com1.isEmpty() ? com1.toLocal8Bit()
                                                               : QByteArray("/nonexistent/ttyKASA") + QByteArray::number(n));
        }
    }
    ~Ports()
    {
        for (int n = 1; n <= 7; ++n)
            qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
        fiscal::close_printer_port();
    }
};

bool printer_text(const QString& t)
{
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
    set_printer_read_timeout(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTill fresh;
        fiscal::SerialPrinter serial_printer;
        kasa::services().printer.set(&serial_printer);
        sim::FiscalPrinterSim printer;
        QString device;
        if (c.printer != Printer::none) {
            ASSERT_TRUE(printer.start());
            device = printer.device_path();
            if (c.printer == Printer::silent)
                printer.set_fault(sim::Fault::silent);
            if (c.printer == Printer::late)
                printer.set_ready(false);
        }
        Ports ports(device);
        QStringList shown;
        ui::set_message_recorder([&](const QString& window, const QString& text) {
            if (window != QLatin1String("frm13"))
                return;
            shown << text;
            // The printer comes ready while the first notice is on screen.
            if (text == u("Podłączanie drukarki..."))
                printer.set_ready(true);
        });

        const bool started = startup::start_program(QString());
        ui::set_message_recorder({});
        EXPECT_EQ(started, c.starts);
        EXPECT_EQ(kasa::till().fiscal.printer_mode, c.mode);
        // The printer's messages come first; the settings and folders may follow.
        EXPECT_EQ(shown.mid(0, int(c.messages.size())), c.messages);
        for (const QString& later : shown.mid(int(c.messages.size())))
            EXPECT_FALSE(printer_text(later)) << later.toStdString();
        if (!c.starts) {
            EXPECT_EQ(shown, c.messages);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm1")), nullptr);
            continue;
        }
        EXPECT_TRUE(form_shown("frm1"));
        EXPECT_TRUE(form_shown("frm6"));
        EXPECT_FALSE(form_shown("frm3"));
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
