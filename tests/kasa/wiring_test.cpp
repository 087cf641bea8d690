// The till as the program wires it (reset_till, then wire_till_parts): every
// service whose provider is built is provided, and the till screen's keys run the
// procedures of the parts they belong to. The services whose provider is not built yet keep their
// null objects on purpose: the part that provides one moves it in these tables.
#include "common/ui/kit.h"
#include "common/io/folders.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "kasa/backoffice/products/product_editing.h"
#include "kasa/backoffice/products/product_editor_window.h"
#include "kasa/order/order_handlers.h"
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/startup/main_program.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QPointer>

#include <gtest/gtest.h>

using order::till_screen_keys;

namespace {

struct Seam {
    const char* name;
    bool set;
    bool expected;  // false: its provider is not built yet
};

// The seams that differ from the table, each with what it is and what it should be.
QStringList mismatches(const std::vector<Seam>& table)
{
    QStringList out;
    for (const Seam& s : table) {
        if (s.set != s.expected)
            out << QLatin1String(s.name) + (s.set ? QStringLiteral(" is set") : QStringLiteral(" is empty"));
    }
    return out;
}

struct WiredTill : ::testing::Test {
    FreshTill fresh;
    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        // As the program does; the services start from their null objects.
        kasa::reset_services();
        kasa::reset_till();
        kasa::wire_till_parts();
        before_start();
        ASSERT_TRUE(startup::start_program(QString()));
    }
    virtual void before_start() {}
};

// A till that was stopped with an order's mail still in its outbox.
struct WiredTillWithMail : WiredTill {
    void before_start() override
    {
        probe::write_bytes(fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/Wychodzace/1.txt"),
                           "~a@x.pl#\r\n~#\r\n~Zamowienie#\r\n~Schabowy  2  szt.#\r\n");
    }
};

}  // namespace

TEST_F(WiredTill, ServicesOfBuiltPartsAreProvided)
{
    kasa::TillServices& s = kasa::services();
    const std::vector<Seam> table = {
        {"printer", s.printer.provided(), true},
        {"receipt_copy", s.receipt_copy.provided(), true},
        {"scale", s.scale.provided(), true},
        {"page_printer", s.page_printer.provided(), true},
        {"order_view", s.order_view.provided(), true},
        {"kitchen", s.kitchen.provided(), true},
        {"customers", s.customers.provided(), true},
        {"photos", s.photos.provided(), true},
        {"confirmation", s.confirmation.provided(), true},
        // The cash count (frm28, its keypads, the last settlement, the pages).
        {"cash_up", s.cash_up.provided(), true},
        {"function_menu", s.function_menu.provided(), true},
        {"charts", s.charts.provided(), true},
        // The takings report on the page printer and the daily report's preview.
        {"takings_report", s.takings_report.provided(), true},
        {"report_preview", s.report_preview.provided(), true},
        {"supplier_orders", s.supplier_orders.provided(), true},
        {"folder_copy", s.folder_copy.provided(), true},
        {"program_end", s.program_end.provided(), true},
        {"settings_form", s.settings_form.provided(), true},
        {"server_import", s.server_import.provided(), true},
        {"accounts", s.accounts.provided(), true},
        {"invoices", s.invoices.provided(), true},
        {"account_prints", s.account_prints.provided(), true},
        {"product_editor", s.product_editor.provided(), true},
    };
    EXPECT_EQ(mismatches(table).join(QStringLiteral(", ")).toStdString(), "");
}

// The start-up sequence builds the cash count and its keypads through the
// cash-up service, hidden; the login's start of day opens it through the same.
TEST_F(WiredTill, CashUpWindowsAreBuiltHidden)
{
    for (const char* form : {"frm28", "frm29", "frm30", "frm31"}) {
        ASSERT_NE(ui::find_form(QLatin1String(form)), nullptr) << form;
        EXPECT_FALSE(ui::find_form(QLatin1String(form))->isVisible()) << form;
    }
    kasa::services().cash_up.get().open_section(1);
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm28"))->isVisible());
    EXPECT_EQ(kasa::till().reports.cashup_section, 1);
}

// The yes/no keys close the till screen's overlays before their action: the
// invoice chooser left open over the till window is hidden by either key.
TEST_F(WiredTill, YesNoKeysCloseTheTillScreensOverlays)
{
    for (void (*key)() : {reports::ptak_Click, reports::pnie_Click}) {
        QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
        ASSERT_NE(chooser, nullptr);
        chooser->show();
        reports::ask_confirmation(QStringLiteral("Pytanie"), 100);
        key();
        EXPECT_TRUE(chooser->isHidden());
    }
}

// A touch on a background tile, the order panel tlo(3) or an order line closes
// the overlays too; the order-number strip tlo(1) and the register caption tlo(2)
// leave them.
TEST_F(WiredTill, BackgroundTouchClosesTheOverlays)
{
    QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
    ASSERT_NE(chooser, nullptr);
    const struct {
        const char* name;
        int index;
        bool press;  // a press rather than a click
        bool closes;
    } touches[] = {{"tloa", -1, true, true},  {"tloe", -1, true, true}, {"tlof", -1, true, true},
                   {"tlog", -1, true, true},  {"tloh", -1, true, true}, {"tloi1", -1, true, true},
                   {"tlo", 1, false, false},  {"tlo", 2, false, false}, {"tlo", 3, false, true},
                   {"lbl", 4, false, true}};
    for (const auto& t : touches) {
        chooser->show();
        const QString name = QLatin1String(t.name);
        EXPECT_TRUE(t.press ? probe::press(name, t.index) : probe::click(name, t.index)) << t.name;
        EXPECT_EQ(chooser->isHidden(), t.closes) << t.name << t.index;
    }
}

// The till screen's keys whose procedures belong to the login and payment parts:
// the top row's login, pause and telephone keys, the checkout keys of the till
// window and of every page, which wait while a payment is under way.
TEST_F(WiredTill, TillScreenKeysRunTheLoginAndPaymentProcedures)
{
    QWidget* login = ui::find_form(QStringLiteral("frm6"));
    ASSERT_NE(login, nullptr);
    login->hide();
    EXPECT_TRUE(probe::press(QStringLiteral("logstart"), -1));
    EXPECT_TRUE(login->isVisible());

    // The telephone switch and its icons turn the telephone mode over.
    kasa::OrderState& o = kasa::till().order;
    for (const char* key : {"logtelefon", "telend", "logtelefona", "logtelefont"}) {
        const bool before = o.phone_order_mode;
        EXPECT_TRUE(probe::press(QLatin1String(key), -1));
        EXPECT_EQ(o.phone_order_mode, !before) << key;
    }

    // The pause keys close the overlays.
    QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
    for (const char* key : {"logpause", "logpausd"}) {
        chooser->show();
        EXPECT_TRUE(probe::press(QLatin1String(key), -1));
        EXPECT_TRUE(chooser->isHidden()) << key;
    }

    // The checkout key of the till window starts with closing the overlays; with
    // the payment keypad or the change window on the screen it does nothing.
    QWidget* keypad = ui::find_form(QStringLiteral("frm10"));
    QWidget* change = ui::find_form(QStringLiteral("frm11"));
    ASSERT_NE(keypad, nullptr);
    ASSERT_NE(change, nullptr);
    for (QWidget* payment : {keypad, change}) {
        chooser->show();
        payment->show();
        EXPECT_TRUE(probe::click(QStringLiteral("kasa")));
        EXPECT_FALSE(chooser->isHidden());
        payment->hide();
    }
    EXPECT_TRUE(probe::click(QStringLiteral("kasa")));
    EXPECT_TRUE(chooser->isHidden());

    // The pages' checkout keys hide the pages first, and so does the virtual
    // restaurant's; again nothing while a payment is under way.
    const struct {
        const char* key;
        const char* page;
    } pages[] = {{"akasa", "frm2"}, {"bkasa", "frm4"}, {"ckasa", "frm5"}, {"dkasa", "frm25"}, {"exkasa", "frm37a"}};
    for (const auto& p : pages) {
        QWidget* page = ui::find_form(QLatin1String(p.page));
        ASSERT_NE(page, nullptr) << p.page;
        page->show();
        keypad->show();
        EXPECT_TRUE(probe::click(QLatin1String(p.key)));
        EXPECT_FALSE(page->isHidden()) << p.key;
        keypad->hide();
        EXPECT_TRUE(probe::click(QLatin1String(p.key)));
        EXPECT_TRUE(page->isHidden()) << p.key;
    }
}

// The document choice keys and the account key of the payment screen run the
// account procedures: the modes, the overlays closed, the settlement opened
// with the change window's terminal key hidden and nothing held.
TEST_F(WiredTill, AccountKeysRunTheAccountProcedures)
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
    ASSERT_NE(chooser, nullptr);
    const struct {
        int index;
        qint32 invoice_mode, operation_mode;
    } keys[] = {{3, 1, 1}, {2, 0, 1}, {1, 0, 2}};
    for (const auto& k : keys) {
        chooser->show();
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), k.index));
        EXPECT_EQ(b.invoice_mode, k.invoice_mode) << k.index;
        EXPECT_EQ(b.account_operation_mode, k.operation_mode) << k.index;
        EXPECT_TRUE(chooser->isHidden()) << k.index;
    }

    kasa::OrderState& o = kasa::till().order;
    o.receipt_total = 1234;
    QWidget* key = ui::find(QStringLiteral("kontokey"));
    QWidget* terminal = ui::find(QStringLiteral("wydawka"), 3);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(terminal, nullptr);
    key->show();
    terminal->show();
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
    EXPECT_EQ(b.account_operation_mode, 3);
    // The order stays the one being paid: nothing goes into the held slot.
    EXPECT_EQ(o.held.receipt_total, 0);
    EXPECT_EQ(o.checkout_kind, order::checkout::ordinary);
    EXPECT_TRUE(terminal->isHidden());
}

// A till without a fiscal printer opens the product editor from a shift-touch on
// a dish; a new price shows on the dish's menu button.
TEST_F(WiredTill, AShiftTouchOpensTheProductEditor)
{
    kasa::Till& t = kasa::till();
    t.fiscal.printer_mode = fiscal::PrinterMode::price_editor;
    order::load_product_tables();
    till_screen_keys().menu_pages.mimg_MouseDown(0, 1, 1, 0, 0);
    backoffice::ProductEditorWindow& w =
        dynamic_cast<backoffice::TillProductEditor&>(kasa::services().product_editor.get()).window();
    ASSERT_NE(w.form, nullptr);
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_EQ(kasa::till().backoffice.edited_product, 107);
    kasa::till().backoffice.edit_line = 2;
    w.clisttab->setText(QStringLiteral("Kotlet schabowy"));
    w.clisttac->setText(QStringLiteral("25"));
    w.clisttab_KeyPress();
    const screen::GridCell cell = screen::cell_of(screen::menu_page(0).cells, 0);
    ASSERT_NE(cell.mtxt, nullptr);
    EXPECT_EQ(cell.mtxt->text(), QStringLiteral("Kotlet schabowy 25.00"));
}

// The settings window's "eksport cen" asks first; TAK writes the price list on the desktop.
TEST_F(WiredTill, PriceListExportRunsOnTak)
{
    ASSERT_TRUE(probe::click(QStringLiteral("xpceny")));
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")),
              QStringLiteral("Czy wyeksportować ceny do pliku Produkty.txt na pulpicie"));
    reports::ptak_Click();
    const QString list = text::from_cp1250(io::read_file(io::desktop_folder() + QStringLiteral("/produkty.txt")));
    EXPECT_TRUE(list.startsWith(QStringLiteral("~1-Kompot=5.00\r\n"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("\r\n~107-Schabowy=24.00\r\n"))) << list.toStdString();
}

// "import cen" on TAK reads the desktop list into the tables and builds the menu pages anew.
TEST_F(WiredTill, PriceListImportRunsOnTakAndRebuildsTheMenuPages)
{
    order::load_product_tables();
    ASSERT_TRUE(io::write_file(io::desktop_folder() + QStringLiteral("/Produkty.txt"),
                               text::to_cp1250(QStringLiteral("~107-Schabowy=26,00\r\n"))));
    // Held weakly: the rebuilt label may be given the old one's freed address.
    const QPointer<const ui::ClickLabel> before = screen::cell_of(screen::menu_page(0).cells, 0).mtxt;
    ASSERT_FALSE(before.isNull());
    ASSERT_TRUE(probe::click(QStringLiteral("ipceny")));
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), QStringLiteral("Importować ceny z pliku Produkty.txt na pulpicie"));
    reports::ptak_Click();
    EXPECT_EQ(kasa::till().catalogue.product(107).prices, 2600);
    EXPECT_EQ(kasa::till().catalogue.product(107).price, QStringLiteral("26.00"));
    const ui::ClickLabel* after = screen::cell_of(screen::menu_page(0).cells, 0).mtxt;
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(before.isNull() || before.data() != after);
}

// The mail icon shows at start-up while an order's mail waits; a touch tries to
// send it (no mail server here: it stays, and so does the icon).
TEST_F(WiredTillWithMail, MailWaitingShowsTheIcon)
{
    QWidget* icon = probe::control(QStringLiteral("loglist"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isHidden());
    kasa::till().startup.smtp_settings.host.clear();
    EXPECT_TRUE(probe::press(QStringLiteral("loglist"), -1));
    EXPECT_FALSE(icon->isHidden());
    EXPECT_TRUE(kasa::till().backoffice.supplier.mail_waiting);
}

// Without mail waiting the icon stays hidden; the question window's action 5
// empties the supplier order's text.
TEST_F(WiredTill, SupplierOrdersAreWired)
{
    ASSERT_NE(probe::control(QStringLiteral("loglist")), nullptr);
    EXPECT_TRUE(probe::control(QStringLiteral("loglist"))->isHidden());
    // The demo's settings name the demo's mail server.
    EXPECT_EQ(kasa::till().startup.smtp_settings.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(kasa::till().startup.smtp_settings.port, QStringLiteral("2526"));
    kasa::services().supplier_orders.get().build_forms();
    ASSERT_NE(kasa::services().supplier_orders.get().order_window(), nullptr);
    kasa::till().backoffice.supplier.order_text = QStringLiteral("Schabowy");
    reports::ask_confirmation(QString::fromUtf8("   Czy skasować treść zamówienia ?"), 5);
    reports::ptak_Click();
    EXPECT_TRUE(kasa::till().backoffice.supplier.order_text.isEmpty());
    ui::destroy_form(QStringLiteral("frm23"));
}
