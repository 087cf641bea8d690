// The till as the program starts it from the demo folder, without a fiscal
// printer, on a set clock, a cashier logged in and the till window in front; the
// scale's polling stopped and the message window's texts noted.
#pragma once
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/screen/main_window.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/order/service_fakes.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

struct CounterTill : ::testing::Test {
    FreshTill fresh;
    NotedMessages noted;
    QStringList messages;

    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        kasa::wire_till_parts();
        ASSERT_TRUE(startup::start_program(QString()));
        if (io::ClockTimer* scale = screen::till_window().wagatimer)
            scale->stop();
        kasa::till().order.current_cashier = QStringLiteral("Welkor");
        order::load_product_tables();
        ui::find_form(QStringLiteral("frm6"))->hide();
        ui::find_form(QStringLiteral("frm3"))->show();
        noted.texts = &messages;
        io::set_notices(&noted);
    }
    void TearDown() override
    {
        io::set_notices(&ui::window_notices());
        io::set_clock({});
    }

    // Menu entries added and checked out: 0 the cutlet (24.00), 1 the soup (9.00).
    static void checkout(std::initializer_list<int> entries)
    {
        for (int k : entries)
            order::add_product(k);
        order::show_basket();
        order::start_payment();
    }
};
