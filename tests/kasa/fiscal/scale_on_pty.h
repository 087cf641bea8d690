// The whole till started from the demo (see wired_till.h) with the scale
// simulator on the scale's port "com2" beside the printer simulator on the
// printer's, and a recorder of the message window's texts. A scale read gives
// up after 200 ms; the end of a test puts the ports and the clock back.
#pragma once
#include "common/io/clock.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/fiscal/scale_link.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tools/scale_sim/scale_sim.h"

#include <gtest/gtest.h>

class TillWithScaleOnPty : public ::testing::Test {
protected:
    FreshTill fresh;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    sim::ScaleSim scale;
    static constexpr int answering_scale_timeout = 1000;  // the till's own, ms

    // A failed step is a fatal test failure: a SetUp of its own that goes on
    // after this one checks HasFatalFailure() first.
    void SetUp() override
    {
        start_demo_till(fresh.folders.program(), printer);
        ASSERT_FALSE(HasFatalFailure());
        // The demo's settings switch the scale on.
        ASSERT_EQ(kasa::till().startup.scale_mode, 1);
        ASSERT_TRUE(scale.start());
        qputenv("KASA_COM2", scale.device_path().toLocal8Bit());
    }
    // The scale answers as told. While it fails, the till waits a short while for
    // each read (a second each would only slow the test); while it answers, as
    // long as in use, so that a loaded machine's slow answer is not a failure.
    void set_scale_fault(sim::ScaleFault fault)
    {
        scale.set_fault(fault);
        fiscal::set_scale_read_timeout(fault == sim::ScaleFault::none ? answering_scale_timeout : 200);
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        scale.stop();
        fiscal::set_scale_read_timeout(answering_scale_timeout);
        qputenv("KASA_COM2", QByteArray());
        io::set_clock({});
    }
};
