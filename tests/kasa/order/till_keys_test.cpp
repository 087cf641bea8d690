// The till window's own keys and timers at the till started from the demo folder:
// the held transaction paid after another sale, the blinking of its keys on the
// set clock, quick items, banknotes, the terminal key, the drawer and cash keys,
// the clock and the receipt/invoice sign.
#include "kasa/order/change_window.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/till_keys.h"
#include "kasa/screen/look.h"
#include "kasa/services.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/order/counter_till.h"
#include "tests/kasa/order/wired_till.h"

#include <QDir>
#include <QFile>
#include <utility>

using namespace order;
using kasa::till;
using probe::caption;

namespace {

using TillKeys = CounterTill;

QColor back_of(QWidget* w)
{
    return screen::back_colour(w);
}

struct CashPrinter final : fiscal::Printer {
    QStringList operations;
    void open_port() override {}
    void close_port() override {}
    void status(qint32&) override {}
    bool operation(fiscal::PrinterOperation operation) override
    {
        operations << fiscal::operation_name(operation);
        if (operation == fiscal::PrinterOperation::stankasy)
            till().fiscal.cash_state.letters_total = 250;
        return true;
    }
    bool receipt_operation(fiscal::ReceiptStep, const order::IssuedReceipt&) override { return true; }
    void correct_cash_and_clock() override {}
    void read_day_records(qint32) override {}
};

struct CountingEditor final : backoffice::ProductEditor {
    QList<int> opened;
    void open(int product) override { opened << product; }
};

// The held order's file of a till of the demo firm.
QString held_file(const CounterTill& f, const char* till = "Kasa1")
{
    return f.fresh.folders.program() + QStringLiteral("/Bistro/") + QLatin1String(till) + QStringLiteral("/odlozona.tmp");
}

// The till stopped and started again in its folder (as init.inf names it, on
// the clock as set), its state from the disk, and the cashier logged in by
// touch; what its start said of a held order.
QStringList restart_till(CounterTill& f)
{
    destroy_till_forms();
    kasa::reset_services();
    kasa::reset_till();
    kasa::wire_till_parts();
    io::set_notices(&f.noted);
    f.messages.clear();
    EXPECT_TRUE(startup::start_program(QString()));
    if (io::ClockTimer* scale = screen::till_window().wagatimer)
        scale->stop();
    order::load_product_tables();
    log_in_at_demo_till();
    // What it said of a held order (a start without a printer says more).
    return std::exchange(f.messages, {}).filter(QString::fromUtf8("odłożon"));
}

// What the order screen's "Do zapłaty" says behind the payment screen, and
// what it says for an amount due (as text a failure prints).
std::string order_screen_due()
{
    return caption(QStringLiteral("rabaty"), 3).toStdString();
}
std::string due_caption(const char* amount)
{
    return (till().order.total_captions.due + QLatin1String(amount) + QString::fromUtf8(" zł.")).toStdString();
}

// The held keys as a held order shows them: red at once, blinking 10 s later.
void expect_held_keys_blink()
{
    const screen::TillWindow& w = screen::till_window();
    ASSERT_TRUE(probe::visible(QStringLiteral("kasadwa"), 0));
    EXPECT_EQ(back_of(w.kasadwa), QColor(255, 0, 0));
    EXPECT_FALSE(w.puls->isActive());
    io::advance_clock(10000);
    EXPECT_TRUE(w.puls->isActive());
    for (const QColor& back : {QColor(255, 0, 0), QColor(240, 240, 240)}) {
        io::advance_clock(500);
        EXPECT_EQ(back_of(w.kasadwa), back);
    }
}

}  // namespace

// An order is held, another is sold, and the held one is paid: the held keys stay
// red, start blinking 10 s after the hold at 500 ms, and go once it is paid. A
// second hold while one waits is refused and keeps the first.
TEST_F(TillKeys, HoldSellAnotherThenPayTheHeldOne)
{
    kasa::OrderState& o = till().order;
    const screen::TillWindow& w = screen::till_window();
    checkout({0});
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(probe::visible(QStringLiteral("termkeyB")));
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Transakcja wstrzymana.")});
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(o.lines.isEmpty());
    EXPECT_TRUE(o.groups.isEmpty());
    EXPECT_EQ(o.checkout_kind, checkout::held);
    ASSERT_EQ(o.held.groups.size(), 1);
    EXPECT_EQ(o.held.groups[0].amount, 2400);
    EXPECT_TRUE(probe::visible(QStringLiteral("kasadwa"), 0));
    EXPECT_EQ(back_of(w.kasadwa), QColor(255, 0, 0));

    io::advance_clock(9999);
    EXPECT_FALSE(w.puls->isActive());
    io::advance_clock(1);
    EXPECT_TRUE(w.puls->isActive());
    EXPECT_FALSE(w.pulsdelay->isActive());
    for (const QColor& back : {QColor(255, 0, 0), QColor(240, 240, 240), QColor(255, 0, 0)}) {
        io::advance_clock(500);
        EXPECT_EQ(back_of(w.kasadwa), back);
        EXPECT_TRUE(probe::visible(QStringLiteral("kasadwa"), 0));
    }

    // Another customer meanwhile; the hold key is not offered while one waits,
    // and the hold itself refuses.
    checkout({1});
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("9.00"));
    EXPECT_FALSE(probe::visible(QStringLiteral("termkeyB")));
    messages.clear();
    till_screen_keys().order_keys.termkeyB_Click(-1);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Transakcja odłożona czeka na zapłatę.")});
    EXPECT_EQ(o.held.groups.value(0).amount, 2400);
    ASSERT_TRUE(form_shown("frm10"));
    ckeylog_Click(keypad_code::pay_exact);
    issue_paid_receipt();
    EXPECT_EQ(o.issued.orders.value(0).amount, 900);
    EXPECT_EQ(o.checkout_kind, checkout::held);

    // The held transaction is restored and paid at the terminal.
    ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
    EXPECT_EQ(o.checkout_kind, checkout::deferred);
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
    ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
    EXPECT_EQ(o.issued.orders.value(0).amount, 2400);
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_FALSE(form_shown("frm11"));
    EXPECT_EQ(o.checkout_kind, checkout::ordinary);
    io::advance_clock(500);
    EXPECT_FALSE(probe::visible(QStringLiteral("kasadwa"), 0));
}

// An invoice held goes back to receipts ("Paragon") until it is paid ("Faktura").
TEST_F(TillKeys, TheInvoiceModeWaitsWithTheHeldTransaction)
{
    till().backoffice.invoice_mode = 1;
    checkout({0});
    till_screen_keys().order_keys.termkeyB_Click(-1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Paragon")});
    EXPECT_EQ(till().backoffice.invoice_mode, 0);
    messages.clear();
    till_screen_keys().order_keys.kasadwa_Click(-1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Faktura")});
    EXPECT_EQ(till().backoffice.invoice_mode, 1);
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
}

// A quick item adds one line of its product to the receipt at once; a banknote
// pays with that note; the terminal key pays the amount due and issues.
TEST_F(TillKeys, QuickItemBanknoteAndTerminal)
{
    kasa::OrderState& o = till().order;
    checkout({1});
    ASSERT_TRUE(probe::visible(QStringLiteral("reklamowka")));
    EXPECT_EQ(caption("reklamowka"), QStringLiteral("Kompot"));
    ASSERT_TRUE(probe::click(QStringLiteral("reklamowka")));
    ASSERT_EQ(o.groups.size(), 2);
    ASSERT_EQ(o.groups[1].positions.size(), 1);
    EXPECT_EQ(o.groups[1].positions[0].product, o.quick_item_products.reklamowka);
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("14.00"));

    ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));  // 50 zł
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(caption("dkeydispb"), QStringLiteral("50.00"));
    EXPECT_EQ(caption("dkeydisp"), QStringLiteral("36.00"));
    issue_paid_receipt();
    EXPECT_EQ(o.issued.orders.size(), 2);

    checkout({1});
    till_screen_keys().order_keys.termkeyA_MouseDown(-1, 1, 0, 0, 0);
    EXPECT_EQ(o.issued.payment.paid, 900);
    EXPECT_EQ(o.issued.orders.value(0).amount, 900);
    for (const char* form : {"frm10", "frm11", "frm12"})
        EXPECT_FALSE(form_shown(form)) << form;
}

// The cash key shows the drawer's cash as the printer counts it; the drawer key
// opens the drawer with a fiscal printer and the product editor without one.
TEST_F(TillKeys, DrawerAndCashKeys)
{
    CashPrinter printer;
    CountingEditor editor;
    kasa::services().printer.set(&printer);
    kasa::services().product_editor.set(&editor);

    ASSERT_TRUE(probe::press(QStringLiteral("stankasy"), -1));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("2.50zł")});

    ASSERT_TRUE(probe::press(QStringLiteral("szuflada"), -1));  // no fiscal printer was found
    EXPECT_EQ(editor.opened, QList<int>{0});
    till().fiscal.printer_mode = fiscal::PrinterMode::fiscal_printer;
    ASSERT_TRUE(probe::press(QStringLiteral("szuflada"), -1));
    EXPECT_EQ(printer.operations, (QStringList{QStringLiteral("stankasy"), QStringLiteral("szuflada")}));
    EXPECT_EQ(editor.opened.size(), 1);
}

// Every second the clock and the sign are updated in place; served orders
// waiting from the kitchen make the phone icon blink at 250 ms.
TEST_F(TillKeys, ClockSignAndPhoneIconTickOnTheSetClock)
{
    const screen::TillWindow& w = screen::till_window();
    io::advance_clock(60 * 1000);
    ASSERT_NE(w.zegar, nullptr);
    QWidget* clock = w.zegar;
    QWidget* sign = w.fakturaznak;
    EXPECT_EQ(caption("zegar"), QStringLiteral("12:01"));
    EXPECT_EQ(caption("fakturaznak"), QStringLiteral("PARAGON"));
    EXPECT_EQ(screen::fore_colour(sign), QColor(30, 200, 30));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->windowTitle(),
              QStringLiteral(" grupa(0)0      nazwasys$=Bistro      kasasys$=Kasa1"));

    till().backoffice.invoice_mode = 1;
    io::advance_clock(1000);
    EXPECT_EQ(w.zegar, clock);
    EXPECT_EQ(w.fakturaznak, sign);
    EXPECT_EQ(caption("fakturaznak"), QStringLiteral("FAKTURA"));
    EXPECT_EQ(screen::fore_colour(sign), QColor(255, 80, 80));

    EXPECT_FALSE(w.testtel->isActive());
    probe::write_bytes(fresh.folders.desktop() + QStringLiteral("/Kuchnia.odb"), "~1#\r\n");
    io::advance_clock(1000);
    ASSERT_TRUE(w.testtel->isActive());
    for (const bool shown : {false, true, false}) {
        io::advance_clock(250);
        EXPECT_EQ(w.logtelefona->isVisibleTo(w.form), shown);
    }
}

// A held order is on the till's disk from "Zachowaj" until it is paid. After a
// restart, the same day or the next morning, the till shows it as it did (the
// keys red, blinking 10 s later; recalled, its orders, lines and total); paid,
// its file goes and the next start holds nothing. Given up ("Czy przerwać
// transakcje?" TAK) it goes too. Added to with DODAJ it is kept until the receipt
// carrying it is paid: a restart in between holds it again.
TEST_F(TillKeys, AHeldOrderOutlivesARestartUntilItIsPaid)
{
    enum class End { paid, given_up, added_to };
    const struct {
        const char* what;
        bool invoice;
        QDateTime restart_at;
        End end;
    } cases[] = {
        {"paid after a restart the same day", false, QDateTime(QDate(2026, 12, 12), QTime(12, 30)), End::paid},
        {"paid the next morning", false, QDateTime(QDate(2026, 12, 13), QTime(8, 0)), End::paid},
        {"an invoice given up after a restart", true, QDateTime(QDate(2026, 12, 13), QTime(9, 0)), End::given_up},
        {"added to with DODAJ, restarted, then paid", false, QDateTime(QDate(2026, 12, 13), QTime(10, 0)),
         End::added_to},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        till().backoffice.invoice_mode = c.invoice ? 1 : 0;
        checkout({0, 1});
        ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
        ASSERT_EQ(till().order.checkout_kind, checkout::held);
        const order::HeldTransaction held = till().order.held;
        ASSERT_EQ(held.receipt_total, 3300);
        ASSERT_TRUE(QFile::exists(held_file(*this)));

        io::set_clock(c.restart_at);
        EXPECT_EQ(restart_till(*this), QStringList{});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(till().order.checkout_kind, checkout::held);
        EXPECT_EQ(till().order.held, held);
        EXPECT_EQ(till().backoffice.invoice_mode, 0);
        expect_held_keys_blink();

        ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
        ASSERT_TRUE(form_shown("frm10"));
        EXPECT_EQ(caption("ckeydisp"), QStringLiteral("33.00"));
        // The order screen behind says the same, redrawn too.
        EXPECT_EQ(order_screen_due(), due_caption("33.00"));
        order::show_basket();
        EXPECT_EQ(order_screen_due(), due_caption("33.00"));
        EXPECT_EQ(till().order.groups, held.groups);
        EXPECT_EQ(till().order.lines, held.lines);
        EXPECT_EQ(till().backoffice.invoice_mode, c.invoice ? 1 : 0);
        EXPECT_EQ(messages.contains(QStringLiteral("Faktura")), c.invoice);
        switch (c.end) {
        case End::paid:
            break;
        case End::given_up:
            type_keys("ckeylog", "C", "frm10");
            EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), QString::fromUtf8("\r\nCzy przerwać transakcje?"));
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            EXPECT_FALSE(QFile::exists(held_file(*this)));
            till().backoffice.invoice_mode = 0;
            break;
        case End::added_to:
            // The soup added to it, and a restart before it is paid.
            type_keys("ckeylog", "D", "frm10");
            EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
            EXPECT_EQ(order_screen_due(), due_caption("33.00"));
            checkout({1});
            EXPECT_EQ(caption("ckeydisp"), QStringLiteral("42.00"));
            order::show_basket();
            EXPECT_EQ(order_screen_due(), due_caption("42.00"));
            EXPECT_TRUE(QFile::exists(held_file(*this)));
            EXPECT_EQ(restart_till(*this), QStringList{});
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(till().order.held, held);
            ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
            EXPECT_EQ(caption("ckeydisp"), QStringLiteral("33.00"));
            order::show_basket();
            EXPECT_EQ(order_screen_due(), due_caption("33.00"));
            break;
        }
        if (c.end != End::given_up) {
            ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
            EXPECT_EQ(till().order.issued.payment.paid, 3300);
            EXPECT_EQ(till().order.issued.orders, held.groups);
        }
        EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
        EXPECT_FALSE(QFile::exists(held_file(*this)));
        // The next start holds nothing.
        EXPECT_EQ(restart_till(*this), QStringList{});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
        EXPECT_FALSE(probe::visible(QStringLiteral("kasadwa"), 0));
        messages.clear();
    }
}

// Two tills of the firm in one program folder each hold an order and end the
// day; the next morning each recalls its own, whatever the other did first. A
// till folder copied to another till brings it no held order: its file, naming
// the till that held it, is put aside and said. A damaged file is put aside and
// said too, and a file that cannot be written holds nothing: the payment screen
// stays and the till sells on.
TEST_F(TillKeys, EachTillHoldsItsOwnOrderAndNoFaultStopsTheTill)
{
    const auto as_till = [this](const char* name) {
        probe::write_bytes(fresh.folders.program() + QStringLiteral("/init.inf"),
                           "~Bistro=" + QByteArray(name) + "#\r\n");
        const QStringList said = restart_till(*this);
        return said;
    };
    // Kasa1 holds the cutlet, Kasa2 the soup.
    checkout({0});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    EXPECT_TRUE(as_till("Kasa2").isEmpty());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
    checkout({1});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    ASSERT_TRUE(QFile::exists(held_file(*this, "Kasa2")));

    io::set_clock(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    for (const auto& [name, due] : {std::pair{"Kasa2", "9.00"}, std::pair{"Kasa1", "24.00"}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(as_till(name).isEmpty());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(till().order.checkout_kind, checkout::held);
        ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
        EXPECT_EQ(caption("ckeydisp"), QLatin1String(due));
        ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
        EXPECT_FALSE(QFile::exists(held_file(*this, name)));
    }

    const QString file = held_file(*this);
    const struct {
        const char* what;
        std::function<void()> before;  // with Kasa1 stopped
        QStringList said;
        const char* aside;  // the name the file is put aside under
    } faults[] = {
        {"a folder copied from Kasa2",
         [&] {
             order::HeldFile other;
             other.firm = QStringLiteral("Bistro");
             other.till = QStringLiteral("Kasa2");
             other.held.receipt_total = 900;
             probe::write_bytes(file, order::held_file_bytes(other));
         },
         {QString::fromUtf8("Zapis transakcji odłożonej kasy Kasa2 odłożony jako odlozona.tmp.inna-kasa")},
         "odlozona.tmp.inna-kasa"},
        {"a damaged file", [&] { probe::write_bytes(file, "KASA ODLOZONA 1\n6\nBis"); },
         {QString::fromUtf8("Uszkodzony zapis transakcji odłożonej zachowany jako odlozona.tmp.uszkodzony")},
         "odlozona.tmp.uszkodzony"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        f.before();
        EXPECT_EQ(as_till("Kasa1"), f.said);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
        EXPECT_FALSE(probe::visible(QStringLiteral("kasadwa"), 0));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(QFile::exists(QFileInfo(file).dir().filePath(QLatin1String(f.aside))));
    }

    // A file that cannot be written in its place.
    ASSERT_TRUE(QDir().mkdir(file));
    checkout({0});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    EXPECT_EQ(messages.takeLast(),
              QString::fromUtf8("Transakcja nie została wstrzymana: nie można zapisać pliku odlozona.tmp"));
    EXPECT_EQ(till().order.checkout_kind, checkout::ordinary);
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("24.00"));
    ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
    EXPECT_EQ(till().order.issued.payment.paid, 2400);
}
