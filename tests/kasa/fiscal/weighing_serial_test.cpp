// Weighed dishes at the fully wired till, offscreen, with the scale simulator on
// the scale's port ("com2") and the printer simulator on the printer's, in a
// program folder laid out from the demo: the demo's salad sold by its weight, the
// weighing window with the scale's tare and the keypad's, a typed mass, a scale
// that answers badly, and the polling stopped by the fifth failed read.
#include "common/io/clock.h"
#include "kasa/fiscal/scale_link.h"
#include "kasa/fiscal/scale_window.h"
#include "kasa/order/order_model.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/fiscal/scale_on_pty.h"

#include <gtest/gtest.h>

using kasa::till;

namespace {

constexpr int salad = 3;  // the menu entry of "Sałatka na wagę", 39.00 zł a kilogram
constexpr int salad_product = 17;

class WeighingOnPty : public TillWithScaleOnPty {
protected:
    // Logged in, at the order window.
    void SetUp() override
    {
        TillWithScaleOnPty::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
        type_keys("keylog", "7942", "frm7");
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(form_shown("frm2"));
        messages.take();
    }

    // The salad sold by weight alone, without a container: through the window.
    static void sell_salad_by_weight_alone()
    {
        till().catalogue.product_at(salad_product).discount_kind = QStringLiteral("waga");
    }
    static void touch_salad() { ASSERT_TRUE(probe::press(QStringLiteral("mimg"), salad)); }
    // Gross, net, tare as the weighing window shows them.
    static QStringList window_figures()
    {
        return {probe::caption(QStringLiteral("wagatotal")), probe::caption(QStringLiteral("wagamasa")),
                probe::caption(QStringLiteral("wagatalerz"))};
    }
    // Portion mark and grams of each order line.
    static QString weighed_lines()
    {
        QStringList out;
        for (const order::OrderLine& l : till().order.lines)
            out << QStringLiteral("%1:%2").arg(l.pol).arg(l.weight_g);
        return out.join(QLatin1Char(' '));
    }
    static QString sum() { return order::basket_captions(till()).sum; }
    // The wired till's weighing window.
    static fiscal::ScaleWindow& scale_window()
    {
        return dynamic_cast<fiscal::SerialScale&>(kasa::services().scale.get()).window();
    }
};

}  // namespace

// The demo's salad is sold in a container of no weight: the scale's reading
// makes the line at once, 250 g at 39.00 zł a kilogram, and the receipt bills it.
TEST_F(WeighingOnPty, DemoSaladSellsByItsWeight)
{
    scale.set_weight(250);
    touch_salad();
    EXPECT_FALSE(form_shown("frm27"));
    EXPECT_EQ(weighed_lines(), QStringLiteral("4:250"));
    EXPECT_EQ(sum(), QString::fromUtf8("Suma: 9.75 zł."));
    EXPECT_EQ(messages.take(), QStringList());

    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("9.75"));
    type_keys("ckeylog", "1000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("0.25"));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    const sim::Receipt r = printer.state().receipts.value(0);
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_DOUBLE_EQ(r.lines[0].quantity, 0.25);
    EXPECT_EQ(r.lines[0].price, 3900);
    EXPECT_EQ(r.lines[0].value, 975);
    EXPECT_EQ(r.total, 975);
}

// A dish weighed alone opens the weighing window on the reading and polls the
// scale; DODAJ sells the net mass. A tare set on the scale is taken off; once the
// scale's tare is cleared the whole mass is sold.
TEST_F(WeighingOnPty, TareOnTheScaleSetAndCleared)
{
    sell_salad_by_weight_alone();
    scale.set_weight(250);
    scale.set_tare(100);
    touch_salad();
    ASSERT_TRUE(form_shown("frm27"));
    EXPECT_EQ(window_figures(), QStringList({"350", "250", "100"}));
    EXPECT_TRUE(fiscal::scale_polling());
    touch_key("ekeylog", 12, "frm27");  // DODAJ
    EXPECT_FALSE(form_shown("frm27"));
    EXPECT_FALSE(fiscal::scale_polling());
    EXPECT_EQ(weighed_lines(), QStringLiteral("4:250"));

    scale.set_tare(0);
    scale.set_weight(400);
    ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
    touch_salad();
    EXPECT_EQ(window_figures(), QStringList({"400", "400", "0"}));
    touch_key("ekeylog", 12, "frm27");
    EXPECT_EQ(weighed_lines(), QStringLiteral("4:250 3:400"));
    EXPECT_EQ(sum(), QString::fromUtf8("Suma: 25.35 zł."));
    EXPECT_EQ(messages.take(), QStringList());
}

// T on the keypad asks, and TAK makes the mass shown the tare; a mass typed then
// is sold less that tare. The next weighing reads the scale, whose tare is none,
// and a mass typed there after C is sold whole; KASA goes on to checkout.
TEST_F(WeighingOnPty, KeypadTareAndTypedMass)
{
    sell_salad_by_weight_alone();
    scale.set_weight(400);
    touch_salad();
    ASSERT_TRUE(form_shown("frm27"));
    touch_key("ekeylog", 11, "frm27");  // T
    ASSERT_TRUE(form_shown("frm16"));
    EXPECT_TRUE(probe::caption(QStringLiteral("ptekst")).endsWith(QString::fromUtf8("Czy wykonać tarowanie?")));
    ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    ASSERT_TRUE(form_shown("frm27"));
    EXPECT_EQ(window_figures(), QStringList({"0", "0", "400"}));
    type_keys("ekeylog", "650", "frm27");
    EXPECT_EQ(window_figures(), QStringList({"650", "250", "400"}));
    touch_key("ekeylog", 12, "frm27");
    EXPECT_EQ(weighed_lines(), QStringLiteral("4:250"));
    EXPECT_EQ(messages.take(), QStringList());

    ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
    touch_salad();
    EXPECT_EQ(window_figures(), QStringList({"400", "400", "0"}));
    type_keys("ekeylog", "C300", "frm27");
    EXPECT_EQ(window_figures(), QStringList({"300", "300", "0"}));
    touch_key("ekeylog", 13, "frm27");  // KASA
    EXPECT_FALSE(form_shown("frm27"));
    EXPECT_EQ(weighed_lines(), QStringLiteral("4:250 3:300"));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("21.45"));
}

// A scale that answers nothing, or stops in the middle of its frame, is reported
// disconnected and not polled; one that answers noise gave no reading. Either way
// the window opens empty for a typed mass.
TEST_F(WeighingOnPty, ScaleThatAnswersBadly)
{
    sell_salad_by_weight_alone();
    scale.set_weight(250);
    const struct {
        const char* name;
        sim::ScaleFault fault;
        const char* messages;
        bool polling;
    } cases[] = {
        {"silent", sim::ScaleFault::silent, "Waga odłączona|Brak odczytu", false},
        {"cut frame", sim::ScaleFault::cut_frame, "Waga odłączona|Brak odczytu", false},
        {"garbage", sim::ScaleFault::garbage, "Brak odczytu", true},
    };
    for (const auto& c : cases) {
        set_scale_fault(c.fault);
        touch_salad();
        EXPECT_EQ(messages.take().join(QLatin1Char('|')), QString::fromUtf8(c.messages)) << c.name;
        EXPECT_TRUE(form_shown("frm27")) << c.name;
        EXPECT_EQ(window_figures(), QStringList({"0", "0", "0"})) << c.name;
        EXPECT_EQ(fiscal::scale_polling(), c.polling) << c.name;
        touch_key("ekeylog", 9, "frm27");  // C closes the empty window
        EXPECT_FALSE(form_shown("frm27")) << c.name;
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
    }
    EXPECT_EQ(weighed_lines(), QString());
}

// While the window is open the scale is polled; four failed reads in a row keep
// the polling, the fifth stops it. The scale still silent, the next weighing
// reports it disconnected.
TEST_F(WeighingOnPty, FifthFailedReadStopsThePolling)
{
    sell_salad_by_weight_alone();
    scale.set_weight(250);
    touch_salad();
    ASSERT_TRUE(fiscal::scale_polling());
    scale.set_weight(300);
    scale_window().wagatimer_Timer();
    EXPECT_EQ(window_figures(), QStringList({"300", "300", "0"}));

    set_scale_fault(sim::ScaleFault::silent);
    for (int failure = 1; failure <= 5; ++failure) {
        scale_window().wagatimer_Timer();
        EXPECT_EQ(fiscal::scale_polling(), failure < 5) << failure;
    }
    EXPECT_EQ(till().fiscal.scale_failure_count, 0);
    EXPECT_EQ(messages.take(), QStringList());

    touch_key("ekeylog", 9, "frm27");
    touch_key("ekeylog", 9, "frm27");
    ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
    touch_salad();
    EXPECT_EQ(messages.take().join(QLatin1Char('|')), QString::fromUtf8("Waga odłączona|Brak odczytu"));
}
