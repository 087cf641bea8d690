// The flows a cashier meets at the fully wired till, offscreen, with the fiscal
// printer simulator on a pseudo-terminal, in a temporary program folder laid out
// from the demo: serving staff on the change window, a collective order, leaving
// and coming back to the payment, too little paid, half portions and packaging,
// the printer lost in the middle of a receipt, logging out.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_frames.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace order;
using fiscal::close_printer_port;
using kasa::till;
namespace frames = fiscal::frames;

namespace {

// The printer's receipt count, read before each receipt is printed.
const QByteArray count_read = frames::escp_frame("28#s");

QList<QByteArray> frames_from(const sim::PrinterState& s, int from)
{
    QList<QByteArray> out;
    for (int i = from; i < s.frames.size(); ++i)
        out << s.frames[i];
    return out;
}

class SaleFlows : public ::testing::Test {
protected:
    FreshTill fresh;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    QString till_folder;

    void SetUp() override
    {
        start_demo_till(fresh.folders.program(), printer);
        ASSERT_FALSE(HasFatalFailure());
        till_folder = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1");
    }
    void TearDown() override
    {
        close_printer_port();
        printer.stop();
        io::set_clock({});
    }

    // Logs the PIN into the slot's key of the login form.
    static void log_in(int slot, const char* pin)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), slot));
        ASSERT_TRUE(form_shown("frm7"));
        type_keys("keylog", pin, "frm7");
    }
    static void close_login()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
        EXPECT_FALSE(form_shown("frm6"));
        if (form_shown("frm16")) {
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        }
    }
    // Opens the MENU page and presses its dish buttons.
    static void order_dishes(std::initializer_list<int> dishes)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(form_shown("frm2"));
        for (int d : dishes)
            ASSERT_TRUE(probe::press(QStringLiteral("mimg"), d));
    }
    QByteArray day_file(const char* name) const { return probe::read_bytes(till_folder + QString::fromLatin1(name)); }
    // The drawer frame of the payment gets no reply, so the till goes on before
    // the printer has read it: waits until the printer has opened the drawer
    // `openings` times in all, then gives the count of frames it has taken, from
    // which the receipt's frames are read.
    int frames_once_drawer_opened(int openings = 1) const
    {
        EXPECT_TRUE(printer.wait_for([openings](const sim::PrinterState& s) { return s.drawer_openings == openings; }));
        return int(printer.state().frames.size());
    }
};

}  // namespace

// Two serving staff beside the cashier: the change window shows their two issue
// keys at 100 and 280 and no default key. Two orders, added one after the other,
// are paid together: one receipt, each order its own journal record.
TEST_F(SaleFlows, TwoStaffCollectiveOrderOneReceiptTwoJournalRecords)
{
    log_in(0, "7942");
    log_in(1, "2222");
    log_in(2, "1111");
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 1), QStringLiteral("Piotr"));
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 2), QStringLiteral("Anna"));
    const QByteArray lgw = day_file("/Zamowienia/12.12.2026.lgw");
    EXPECT_TRUE(lgw.startsWith("~Welkor=")) << lgw.constData();
    EXPECT_TRUE(lgw.contains("(k1)\r\n~Piotr=")) << lgw.constData();
    EXPECT_TRUE(lgw.endsWith("(w2)\r\n")) << lgw.constData();
    EXPECT_EQ(lgw.count("\r\n"), 3);
    close_login();

    // First order, then DODAJ on the keypad, a second order and checkout.
    order_dishes({0});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
    type_keys("ckeylog", "D", "frm10");
    EXPECT_FALSE(form_shown("frm10"));
    order_dishes({1});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(form_shown("frm12"));
    EXPECT_EQ(probe::caption(QStringLiteral("listb")),
              QString::fromUtf8("  1:  24.00 zł.\r\n  2:  9.00 zł.\r\n-------------------\r\n Suma: 33.00"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("33.00"));

    // Too little, then enough.
    messages.take();
    type_keys("ckeylog", "12,5W", "frm10");
    EXPECT_EQ(messages.take().join('|').toStdString(), "Za mała kwota");
    EXPECT_TRUE(form_shown("frm10"));
    EXPECT_FALSE(form_shown("frm11"));
    type_keys("ckeylog", "5000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("17.00"));

    // The serving keys: Piotr's (w1) at 100, Anna's (w2) at 280.
    struct Key {
        const char* name;
        int index;
        bool shown;
        int x;
    };
    for (const Key& k : {Key{"wydawka", 0, true, 100}, Key{"graf", 5, true, 100}, Key{"wydawka", 1, true, 280},
                         Key{"graf", 6, true, 280}, Key{"wydawka", 2, false, 0}, Key{"graf", 7, false, 0},
                         Key{"wydawka", 3, false, 0}}) {
        EXPECT_EQ(probe::visible(QString::fromLatin1(k.name), k.index), k.shown) << k.name << k.index;
        if (k.shown) {
            EXPECT_EQ(ui::find(QString::fromLatin1(k.name), k.index)->x(), k.x) << k.name << k.index;
        }
    }

    const int frames_before = frames_once_drawer_opened();
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 1));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(frames_from(printer.state(), frames_before),
              (QList<QByteArray>{count_read, frames::escp_frame("0$h"), frames::escp_frame("1$lSchabowy\r1. szt\rB/24/24/"),
                                 frames::escp_frame("2$lZupa pomidorowa\r1. szt\rB/9/9/"),
                                 frames::escp_frame("1;0$e1W\r50/33/")}));
    // Each order its own record, number and total; one fiscal record of the receipt.
    EXPECT_EQ(day_file("/Zamowienia/12.12.2026.par"),
              QByteArray("\r\n~002=12:05:00\r\n*107=Kotlet schabowy. 24   x 1\r\n*end=\r\n'n\r\n#24.00#\r\n"
                         "_Welkor=----------------------\r\n"
                         "\r\n~003=12:05:00\r\n*018=Zupa pomidorowa. 9   x 1\r\n*end=\r\n'n\r\n#9.00#\r\n"
                         "_Welkor=----------------------\r\n"));
    EXPECT_EQ(day_file("/Zamowienia/12.12.2026.fis"), sample::golden(QStringLiteral("sale.fis")));
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_FALSE(till().order.order_open);
}

// C on the empty keypad leaves the payment; the order is paid afterwards. A
// group deleted from the collective list is not on the receipt.
TEST_F(SaleFlows, LeavingThePaymentAndDeletingAGroupThenPaying)
{
    log_in(0, "7942");
    close_login();
    order_dishes({0});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    type_keys("ckeylog", "C", "frm10");
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_EQ(int(till().order.lines.size()), 1);  // the order is still on the screen

    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
    type_keys("ckeylog", "D", "frm10");
    order_dishes({1});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm12"));
    ASSERT_TRUE(probe::click(QStringLiteral("kasownikgrupy"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("9.00"));
    type_keys("ckeylog", "1000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("1.00"));
    EXPECT_TRUE(probe::visible(QStringLiteral("wydawka"), 3));
    EXPECT_EQ(ui::find(QStringLiteral("wydawka"), 3)->x(), 140);
    const int frames_before = frames_once_drawer_opened();
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(frames_from(printer.state(), frames_before),
              (QList<QByteArray>{count_read, frames::escp_frame("0$h"), frames::escp_frame("1$lZupa pomidorowa\r1. szt\rB/9/9/"),
                                 frames::escp_frame("1;0$e1W\r10/9/")}));
    const QByteArray par = day_file("/Zamowienia/12.12.2026.par");
    EXPECT_EQ(par.count("_Welkor="), 1) << par.constData();
    EXPECT_FALSE(par.contains("Kotlet")) << par.constData();
    EXPECT_TRUE(par.contains("*018=Zupa pomidorowa. 9   x 1\r\n*end=\r\n'n\r\n#9.00#\r\n")) << par.constData();
}

// "Karta klienta" and the accounts window's "Anuluj" (the server away) leave the
// payment screen as it was: the cutlet's 24.00 due, on the order screen behind
// it too, and each way of paying (digits and WPŁATA, a note, "Terminal") prints
// a receipt whose payment lines are what was paid: the cash handed over and the
// change, counting the cutlet once. So for the cutlet held with "Zachowaj" and
// recalled to be paid.
TEST_F(SaleFlows, AfterTheCardsAnulujEachWayOfPayingPrintsWhatWasPaid)
{
    log_in(0, "7942");
    close_login();
    till().startup.advances_promotions = 1;
    const struct {
        const char* way;
        std::function<void()> pay;
        qint64 paid;
        bool held = false;  // held with "Zachowaj" and recalled first
    } cases[] = {
        {"typed 50,00 and WPŁATA", [] { type_keys("ckeylog", "5000W", "frm10"); }, 5000},
        {"the 50 zł note", [] { ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2)); }, 5000},
        {"Terminal", [] { ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1)); }, 2400},
        {"held, the 50 zł note", [] { ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2)); }, 5000, true},
        {"held, Terminal", [] { ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1)); }, 2400, true},
    };
    int receipts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        order_dishes({0});
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm10"));
        if (c.held) {
            ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));  // "Zachowaj"
            ASSERT_FALSE(form_shown("frm10"));
            ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
            ASSERT_TRUE(form_shown("frm10"));
        }
        ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));  // "Karta klienta"
        ASSERT_TRUE(form_shown("kontofrm1"));
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 77));  // "Anuluj"
        EXPECT_FALSE(form_shown("kontofrm1"));
        ASSERT_TRUE(form_shown("frm10"));
        EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
        // The order screen's "Do zapłaty" behind it.
        EXPECT_EQ(probe::caption(QStringLiteral("rabaty"), 3).toStdString(),
                  (till().order.total_captions.due + QString::fromUtf8("24.00 zł.")).toStdString());
        EXPECT_EQ(till().order.groups.size(), 1);
        messages.take();
        c.pay();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
        if (form_shown("frm11")) {
            EXPECT_EQ(probe::caption(QStringLiteral("dkeydispd")), QStringLiteral("24.00"));
            EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QString::number((c.paid - 2400) / 100) + ".00");
            frames_once_drawer_opened(receipts + 1);
            ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
        }
        ++receipts;
        ASSERT_TRUE(printer.wait_for([receipts](const sim::PrinterState& s) { return s.receipts.size() == receipts; }));
        const sim::Receipt r = printer.state().receipts.last();
        EXPECT_EQ(r.total, 2400);  // "SUMA PLN"
        EXPECT_EQ(r.paid, c.paid);  // "Gotówka"; "Reszta" is the rest
        EXPECT_EQ(r.lines.size(), 1);
        EXPECT_FALSE(form_shown("frm10"));
        EXPECT_TRUE(till().order.groups.isEmpty());
    }
}

// A half portion and the packaging charge in a paid sale: the half soup (a
// product sold by halves at its own price) is 0.5 of it, the packaging is its
// own position on the receipt and in every day file.
TEST_F(SaleFlows, HalfPortionAndPackagingOnTheReceiptAndInTheDayFiles)
{
    log_in(0, "7942");
    close_login();
    order_dishes({0, 1});
    ASSERT_TRUE(probe::click(QStringLiteral("abrak")));
    ASSERT_TRUE(probe::click(QStringLiteral("aopakowanie")));
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("30.00"));
    type_keys("ckeylog", "5000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("20.00"));
    const int frames_before = frames_once_drawer_opened();
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_EQ(frames_from(printer.state(), frames_before),
              (QList<QByteArray>{count_read, frames::escp_frame("0$h"), frames::escp_frame("1$lSchabowy\r1. szt\rB/24/24/"),
                                 frames::escp_frame("2$lZupa pomidorowa\r0.5 szt\rB/9/4.5/"),
                                 frames::escp_frame("3$lOpakowanie\r1. szt\rB/1.5/1.5/"),
                                 frames::escp_frame("1;0$e1W\r50/30/")}));
    EXPECT_EQ(printer.state().receipts[0].total, 3000);
    EXPECT_EQ(day_file("/Zamowienia/12.12.2026.par"),
              QByteArray("\r\n~002=12:05:00\r\n*107=Kotlet schabowy. 24   x 1\r\n*018=Zupa pomidorowa. 9   x 0.5\r\n"
                         "*999=. 1.5   x 1\r\n*999=Opakowanie. 1.5   x 1\r\n*end=\r\n'n\r\n#30.00#\r\n"
                         "_Welkor=----------------------\r\n"));
    EXPECT_EQ(day_file("/Zamowienia/12.12.2026.fis"),
              QByteArray("\r\n~-001=12:05:00\r\n*107=Schabowy-24x1\r\n*18=Zupa pomidorowa-9x0.5\r\n"
                         "*999=Opakowanie-1.5x1\r\n*end=\r\n'Do zaplaty#30#\r\n'Wplata#50.00#\r\n"
                         "_Welkor=12:05:00----------------------\r\n"));
    EXPECT_EQ(day_file("/Raporty/Kas 12.12.2026.rap"),
              QByteArray("~12:05:00= 107[Schabowy]<24>(0){1}'B#\r\n~12:05:00= 18[Zupa pomidorowa]<9>(0){0.5}'B#\r\n"
                         "~12:05:00= 999[Opakowanie]<1.5>(0){1}'B#\r\n"));
}

// The printer is lost while the receipt is issued. The main loop's next turn
// reconnects and asks whether to repeat the receipt: TAK prints it on the printer
// that came back and records it once, NIE repeats nothing; either way the next
// customer's sale prints and is recorded on its own.
class LostPrinterFlow : public SaleFlows, public ::testing::WithParamInterface<bool> {};

TEST_P(LostPrinterFlow, ReconnectAsksToRepeatThenTheNextSale)
{
    const bool repeat = GetParam();
    log_in(0, "7942");
    close_login();
    order_dishes({0, 1});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    type_keys("ckeylog", "5000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));

    // A till as shipped does not wait for the printer between the frames of a
    // receipt, so the link is lost for it where its next write fails: the
    // printer goes away after the drawer opened, and the issue key's first frame
    // finds no printer.
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));
    printer.hang_up();
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    EXPECT_TRUE(printer.state().receipts.isEmpty());
    EXPECT_TRUE(till().fiscal.printer_reconnect_request);
    EXPECT_EQ(till().fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    for (const char* f : {"/Zamowienia/12.12.2026.par", "/Zamowienia/12.12.2026.fis", "/Raporty/Kas 12.12.2026.rap"})
        EXPECT_TRUE(day_file(f).isEmpty()) << f;

    // The printer comes back on another port; the main loop turns.
    sim::FiscalPrinterSim again;
    ASSERT_TRUE(again.start());
    again.set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 5, 0)));
    qputenv("KASA_COM1", again.device_path().toLocal8Bit());
    messages.take();
    startup::main_loop_turn();
    EXPECT_FALSE(till().fiscal.printer_reconnect_request);
    ASSERT_TRUE(form_shown("frm16"));
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), "\r\n" + QString::fromUtf8(startup::repeat_question));
    ASSERT_TRUE(probe::click(repeat ? QStringLiteral("ptak") : QStringLiteral("pnie")));
    EXPECT_FALSE(form_shown("frm16"));
    if (repeat) {
        ASSERT_TRUE(again.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
        EXPECT_EQ(again.state().receipts[0].total, 3300);
        EXPECT_EQ(again.state().receipts[0].lines.size(), 2);
    } else {
        EXPECT_TRUE(again.state().receipts.isEmpty());
    }
    const int receipts_before = repeat ? 1 : 0;

    // The next customer.
    order_dishes({2});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("18.00"));
    type_keys("ckeylog", "2000W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    ASSERT_TRUE(again.wait_for([](const sim::PrinterState& s) { return s.drawer_openings == 1; }));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(again.wait_for(
        [receipts_before](const sim::PrinterState& s) { return s.receipts.size() == receipts_before + 1; }));
    EXPECT_EQ(again.state().receipts.last().total, 1800);
    EXPECT_EQ(again.state().receipts.last().lines.size(), 1);
    const QByteArray par = day_file("/Zamowienia/12.12.2026.par");
    EXPECT_EQ(par.count("_Welkor="), repeat ? 2 : 1) << par.constData();
    EXPECT_EQ(par.count("Pierogi"), 1) << par.constData();
    EXPECT_EQ(par.count("Kotlet"), repeat ? 1 : 0) << par.constData();
    EXPECT_EQ(day_file("/Zamowienia/12.12.2026.fis").count("_Welkor="), repeat ? 2 : 1);
    const QByteArray rap = day_file("/Raporty/Kas 12.12.2026.rap");
    EXPECT_EQ(rap.count("\r\n"), repeat ? 3 : 1) << rap.constData();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    close_printer_port();
    again.stop();
}

INSTANTIATE_TEST_SUITE_P(Answer, LostPrinterFlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tak" : "Nie"; });

// The cashier hands over: back to the login form, Welkor logs out and Piotr in,
// whose sale carries his name; Piotr logs out and closing the login form with the
// cashier's slot empty leaves no window open, so the program ends.
TEST_F(SaleFlows, CashierHandsOverThenLogsOutAndClosingTheLoginEndsTheProgram)
{
    log_in(0, "7942");
    close_login();
    ASSERT_TRUE(probe::press(QStringLiteral("logstart"), -1));
    ASSERT_TRUE(form_shown("frm6"));
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QStringLiteral("Welkor"));
    ASSERT_TRUE(probe::click(QStringLiteral("logwylog"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QString());
    EXPECT_EQ(till().order.current_cashier, QString());
    log_in(0, "1111");  // Anna serves only: not the cashier
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QString());
    log_in(0, "2222");
    EXPECT_EQ(till().order.current_cashier, QStringLiteral("Piotr"));
    const QByteArray lgw = day_file("/Zamowienia/12.12.2026.lgw");
    EXPECT_TRUE(lgw.contains("(k1)\r\n~Welkor=")) << lgw.constData();
    EXPECT_TRUE(lgw.contains("(-)\r\n~Piotr=")) << lgw.constData();
    EXPECT_EQ(lgw.count("\r\n"), 3);
    close_login();

    order_dishes({1});
    ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
    type_keys("ckeylog", "900W", "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("0.00"));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    EXPECT_TRUE(day_file("/Zamowienia/12.12.2026.par").contains("_Piotr=")) << day_file("/Zamowienia/12.12.2026.par").constData();
    EXPECT_TRUE(day_file("/Zamowienia/12.12.2026.fis").contains("_Piotr=")) << day_file("/Zamowienia/12.12.2026.fis").constData();

    ASSERT_TRUE(probe::press(QStringLiteral("logstart"), -1));
    ASSERT_TRUE(form_shown("frm6"));
    ASSERT_TRUE(probe::click(QStringLiteral("logwylog"), 0));
    EXPECT_TRUE(day_file("/Zamowienia/12.12.2026.lgw").endsWith("(-)\r\n"));
    ASSERT_TRUE(probe::click(QStringLiteral("logzakoncz")));
    EXPECT_FALSE(form_shown("frm6"));
    EXPECT_FALSE(form_shown("frm3"));
    EXPECT_FALSE(startup::any_form_left());
}
