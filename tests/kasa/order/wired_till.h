// The whole till started as the program starts it, in a program folder laid out
// from the demo, with the fiscal printer simulator on a pseudo-terminal; and
// touches on its stacked keypads (PIN and payment) as a cashier's finger finds
// them: the topmost visible copy of a key.
#pragma once
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/startup/main_program.h"
#include "kasa/services.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QTest>
#include <gtest/gtest.h>

// Starts the printer simulator on the till's clock and names it as COM1, the
// other ports naming no device (a failed start is a fatal test failure).
inline void connect_printer_sim(sim::FiscalPrinterSim& printer)
{
    ASSERT_TRUE(printer.start());
    printer.set_clock(io::now());
    qputenv("KASA_COM1", printer.device_path().toLocal8Bit());
    for (int n = 2; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
    fiscal::set_printer_read_timeout(400);
}

// Lays the demo out in `program`, starts the printer and the till at 12:05 on
// 12.12.2026, and leaves the till at its login form (a failed step is a fatal
// test failure: callers check HasFatalFailure()).
inline void start_demo_till(const QString& program, sim::FiscalPrinterSim& printer)
{
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QFile::remove(program + "/README.txt");
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 5, 0)));
    connect_printer_sim(printer);
    if (::testing::Test::HasFatalFailure())
        return;
    kasa::reset_services();
    kasa::wire_till_parts();
    ASSERT_TRUE(startup::start_program(QString()));
    ASSERT_TRUE(form_shown("frm6"));
}

inline void touch_key(const char* name, int key, const char* form)
{
    QWidget* f = ui::find_form(QString::fromLatin1(form));
    for (int copy = 8; copy >= 0; --copy) {
        QWidget* w = ui::find(QString::fromLatin1(name), key + 100 * copy);
        if (w && w->isVisibleTo(f)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            probe::settle();
            return;
        }
    }
    ADD_FAILURE() << name << " " << key << " not found";
}

// Digits, comma, C (9), DODAJ (12) and WPŁATA (13) of a keypad.
inline void type_keys(const char* name, const char* keys, const char* form)
{
    for (const char* c = keys; *c; ++c)
        touch_key(name, *c == '0' ? 10 : *c == ',' ? 11 : *c == 'C' ? 9 : *c == 'D' ? 12 : *c == 'W' ? 13 : *c - '1',
                  form);
}

// Welkor logged in at the demo till's login form; the start of the day's clock
// question answered and its opening count closed.
inline void log_in_at_demo_till()
{
    ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
    type_keys("keylog", "7942", "frm7");
    ASSERT_TRUE(probe::click(QStringLiteral("logend")));
    if (form_shown("frm16")) {
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    }
    if (form_shown("frm28")) {
        ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
    }
}
