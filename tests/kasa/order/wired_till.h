// The whole till started as the program starts it, in a program folder laid out
// from the demo, with the fiscal printer simulator on a pseudo-terminal; and
// touches on its stacked keypads (PIN and payment) as a cashier's finger finds
// them: the topmost visible copy of a key; rows of its pop-up lists and the
// cash count's letter keys.
#pragma once
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "common/ui/letter_keys.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/startup/main_program.h"
#include "kasa/services.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QDir>
#include <QListWidget>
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

// Lays the demo out in `program` (its till folder Kasa1 renamed when another is
// named), starts the printer and the till at 12:05 on 12.12.2026, and leaves the
// till at its login form (a failed step is a fatal test failure: callers check
// HasFatalFailure()).
inline void start_demo_till(const QString& program, sim::FiscalPrinterSim& printer,
                            const QString& till_folder = QStringLiteral("Kasa1"))
{
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QFile::remove(program + "/README.txt");
    if (till_folder != QLatin1String("Kasa1")) {
        ASSERT_TRUE(QDir(program + "/Bistro").rename(QStringLiteral("Kasa1"), till_folder));
        probe::write_bytes(program + "/init.inf", "~Bistro=" + till_folder.toUtf8() + "#\r\n");
    }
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

// A row of a shown pop-up list touched, found by its text.
inline void choose_row(QListWidget* list, const QString& text)
{
    ASSERT_TRUE(list && list->isVisible());
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    probe::settle();
}

// Text typed on the cash count's letter keys (rklawisz) as a finger finds each
// character: on the keys shown, else after "A/a" (the other case), "PL @?#" (the
// Polish letters) or both.
inline void type_letters(const QString& text)
{
    const auto key_showing = [](const QString& caption) -> QWidget* {
        for (int k = 0; k < ui::letter_key_count; ++k) {
            QWidget* key = ui::find(QStringLiteral("rklawisz"), k);
            if (key && key->isVisibleTo(key->window()) && ui::caption(key) == caption)
                return key;
        }
        return nullptr;
    };
    const auto touch = [](QWidget* key) {
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        probe::settle();
    };
    for (const QChar c : text) {
        const QString wanted = c == QLatin1Char(' ') ? ui::space_caption : QString(c);
        QWidget* key = key_showing(wanted);
        for (const QString& turn : {ui::case_caption, ui::layout_caption, ui::case_caption}) {
            if (key)
                break;
            QWidget* turning = key_showing(turn);
            ASSERT_TRUE(turning) << turn.toStdString();
            touch(turning);
            key = key_showing(wanted);
        }
        ASSERT_TRUE(key) << "no key for " << QString(c).toStdString();
        touch(key);
    }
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
