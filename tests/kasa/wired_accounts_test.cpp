// The customer accounts at the till as the program wires it, against a real FTP
// server: the accounts window's questions go through the question window, and TAK
// and NIE on its actions 12 to 15 do their work on the server's account files.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/text/numbers.h"
#include "common/transfer/transfer_state.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"
#include "common/ui/messages.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/accounts_window.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/fiscal/page_preview_window.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/order/change_window.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/reports/cash_up.h"
#include "kasa/reports/count_table.h"
#include "kasa/screen/main_window.h"
#include "kasa/services.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using kasa::till;

namespace {

const QString nip = QStringLiteral("5210001111");

// The printer: the operations asked of it, each with what the server's ledger of
// the account held at that moment.
struct LedgerWatchingPrinter final : fiscal::Printer {
    QStringList operations;
    // The payment lines of each fiscal receipt closed: its sum, the cash handed
    // over and the change, as a printer told the change prints them.
    QStringList payment_lines;
    std::function<QString()> ledger_state;
    void open_port() override {}
    void close_port() override {}
    void status(qint32& r) override { r = 1; }
    bool operation(fiscal::PrinterOperation operation) override
    {
        operations << fiscal::operation_name(operation) + QLatin1Char(' ') + ledger_state();
        return true;
    }
    bool receipt_operation(fiscal::ReceiptStep step, const order::IssuedReceipt& receipt) override
    {
        operations << QStringLiteral("receipt of %1 orders").arg(receipt.orders.size());
        if (step == fiscal::ReceiptStep::close && !receipt.invoice) {
            const qint64 sum = order::sum_of_orders(receipt.orders).due();
            const auto money = [](qint64 grosze) { return text::grosze_text(grosze); };
            payment_lines << QStringLiteral("SUMA PLN ") + money(sum) + QString::fromUtf8(" / Gotówka ")
                                 + money(receipt.payment.paid) + QStringLiteral(" / Reszta ")
                                 + money(receipt.payment.change);
        }
        return true;
    }
    void correct_cash_and_clock() override {}
    void read_day_records(qint32) override {}
};

class WiredAccounts : public ::testing::Test {
protected:
    FreshTill fresh;
    probe::FtpServer server;
    LedgerWatchingPrinter printer;
    MessageLog messages;

    // A customer of the firm: the NIP, the firm and the account's number.
    struct Customer {
        QString nip;
        const char* firm;
        int number;
    };
    static Customer lipa() { return {nip, "Bar Lipa", 1}; }
    static Customer dab() { return {QStringLiteral("5210002222"), "Bar Dab", 2}; }
    // The accounts window that the wiring made.
    static const backoffice::AccountsForm& accounts_window()
    {
        return dynamic_cast<const backoffice::AccountsScreen&>(kasa::services().accounts.get()).controls();
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        const QString program = fresh.folders.program();
        probe::copy_tree(QStringLiteral(DEMO_DATA), program);
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 5)));
        kasa::reset_services();
        kasa::reset_till();
        kasa::wire_till_parts();
        ASSERT_TRUE(startup::start_program(QString()));
        // The firm's folder on the server, reached from now on.
        server.write_profile(program);
        QDir().mkpath(server.path(QStringLiteral("Bistro")));
        printer.ledger_state = [this] {
            const QByteArray l = ledger();
            return QLatin1String(l.isEmpty() ? "no ledger" : l.contains("Zwrot") ? "Zwrot booked" : "no Zwrot");
        };
        kasa::services().printer.set(&printer);
        till().startup.advances_promotions = 1;
        messages.take();
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("kontofrm1"));
        ui::destroy_form(QStringLiteral("frm33"));
        io::set_clock(QDateTime());
        for (int n = 1; n <= 7; ++n)
            qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
    }

    QByteArray ledger(const QString& of = nip) const
    {
        return probe::read_bytes(server.path(QStringLiteral("Bistro/konta/") + of + ".knt"));
    }
    QVector<backoffice::CustomerRecord> database() const
    {
        return backoffice::read_customer_file(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/konta.dat"))));
    }
    // Every file on the server with its bytes.
    QMap<QString, QByteArray> server_files() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(server.root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, probe::read_bytes(path));
        }
        return files;
    }
    static QString question() { return probe::caption(QStringLiteral("ptekst")); }
    // The items of a kind ("faktura", "operacja") the till keeps to finish.
    QStringList kept_items(const char* kind) const
    {
        return QDir(fresh.folders.program() + QStringLiteral("/Bistro/konta/zachowane"))
            .entryList({QLatin1String(kind) + QStringLiteral("-*.tmp")}, QDir::Files, QDir::Name);
    }
    // The till stopped and started again in its folder: its state from the disk,
    // no window left over. What its start said.
    QStringList restart_till(fiscal::PagePrinting& pages)
    {
        ui::destroy_form(QStringLiteral("kontofrm1"));
        destroy_till_forms();
        kasa::services().page_printer.get().close_preview();
        kasa::reset_services();
        kasa::reset_till();
        kasa::wire_till_parts();
        messages.take();
        EXPECT_TRUE(startup::start_program(QString()));
        kasa::services().printer.set(&printer);
        kasa::services().page_printer.set(&pages);
        till().startup.advances_promotions = 1;
        counter_ready();
        return messages.take();
    }
    static bool asking() { return form_shown("frm16"); }
    // The open account's statement read again over a link, as its keys read it.
    static void show_statement()
    {
        backoffice::KeyLink link;
        backoffice::show_account_statement(link);
    }
    // A sale rung up on "Faktura" (the cutlet unless other entries are named)
    // and paid exactly, on the accounts window for the customer.
    void sale_for_customer(const Customer& c = lipa(), std::initializer_list<int> entries = {0})
    {
        ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));  // "Faktura"
        checkout(entries);
        ASSERT_TRUE(probe::press(QStringLiteral("ckeydisp"), -1));
        order::issue_paid_receipt();
        ASSERT_TRUE(form_shown("kontofrm1"));
        type_customer(c);
    }
    // An entry of another till of the firm on the customer's ledger, as it writes
    // it: an advance, or a purchase of a cutlet of that price paid from the credit.
    void other_till_books(backoffice::LedgerKind kind, qint64 amount)
    {
        QByteArray bytes = ledger();
        const backoffice::LedgerReading r = backoffice::read_ledger(bytes, nip, QStringLiteral("1"));
        QVector<backoffice::InvoiceItem> items;
        QStringList lines{QStringLiteral("=Bar Lipa*"), QStringLiteral("[Jan Nowak]")};
        if (kind == backoffice::LedgerKind::purchase) {
            items = {backoffice::InvoiceItem{QStringLiteral("Kotlet schabowy"), amount, 1000, 0, amount * 1000, 800, 0}};
            lines = backoffice::purchase_lines(items);
        }
        bytes += backoffice::ledger_entry(kind, backoffice::next_totals(kind, r.totals, items, amount), io::now(),
                                          QStringLiteral("Kasa2"), lines);
        probe::write_bytes(server.path(QStringLiteral("Bistro/konta/") + nip + ".knt"), bytes);
    }
    // The kinds of the entries on the server's ledger, in order.
    QStringList ledger_kinds() const
    {
        QStringList kinds;
        for (const backoffice::LedgerRow& row : backoffice::read_ledger(ledger(), nip, QStringLiteral("1")).rows)
            kinds << row.kind;
        return kinds;
    }

    // The accounts window in a mode, a customer typed on the keyboard and saved
    // with Enter past the last field.
    void register_customer(backoffice::AccountsMode mode)
    {
        kasa::services().accounts.get().show(mode);
        type_customer();
    }
    // The customer typed into the accounts window on screen: a known NIP finds
    // the account, a new one is saved with Enter past the last field.
    void type_customer(const Customer& c = lipa())
    {
        QWidget* keys = accounts_window().literki;
        ASSERT_NE(keys, nullptr);
        QTest::keyClicks(keys, c.nip);
        const QVector<backoffice::CustomerRecord> known = database();
        if (std::any_of(known.begin(), known.end(), [&](const backoffice::CustomerRecord& r) { return r.nip == c.nip; })) {
            ASSERT_EQ(till().backoffice.selected_account_number, c.number);
            return;
        }
        for (const char* text : {c.firm, "Jan Nowak", "Lipowa 1", ""}) {
            QTest::keyClick(keys, Qt::Key_Return);
            QTest::keyClicks(keys, QString::fromUtf8(text));
        }
        QTest::keyClick(keys, Qt::Key_Return);
        ASSERT_EQ(till().backoffice.selected_account_number, c.number) << messages.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.take().contains(QStringLiteral("Zapis nowego konta")));
        EXPECT_TRUE(ledger(c.nip).contains("Rejestracja"));
    }
    // The till screen in front with the cashier logged in, as after a login.
    static void counter_ready()
    {
        till().order.current_cashier = QStringLiteral("Welkor");
        order::load_product_tables();
        ui::find_form(QStringLiteral("frm6"))->hide();
        ui::find_form(QStringLiteral("frm3"))->show();
    }
    // Menu entries added and checked out: 0 the cutlet (24.00), 1 the soup (9.00).
    static void checkout(std::initializer_list<int> entries)
    {
        for (const int k : entries)
            order::add_product(k);
        order::show_basket();
        order::start_payment();
    }
    // Keys of the universal keypad by their captions, each on the look that shows.
    static void keypad(std::initializer_list<int> keys)
    {
        for (const int k : keys)
            ASSERT_TRUE(probe::click(QStringLiteral("unikey"), probe::visible(QStringLiteral("unikey"), k + 100) ? k + 100 : k))
                << k;
    }
};

}  // namespace

// The first use of the firm's account folders on the server makes them with
// existence tests whose trace lines go to debug.txt: no text output window opens
// over the accounts window's keys ("Faktura" among them).
TEST_F(WiredAccounts, FirstUseTracesStayOffTheScreen)
{
    if (QWidget* output = ui::output_window().form)
        output->hide();
    probe::take_output_text();
    kasa::services().accounts.get().show(backoffice::AccountsMode::open);
    for (const char* folder : {"Bistro/faktury", "Bistro/konta", "Bistro/konta/backup"})
        EXPECT_TRUE(QFileInfo(server.path(QLatin1String(folder))).isDir()) << folder;
    EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 65));
    EXPECT_FALSE(ui::output_window().form && ui::output_window().form->isVisible());
    EXPECT_EQ(probe::take_output_text(), QString());
    const QByteArray log = probe::read_bytes(fresh.folders.desktop() + QStringLiteral("/debug.txt"));
    for (const char* line : {"======== Bistro  2   ========", "======== faktury  2   ========",
                             "======== konta  2   ========"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.toStdString();
}

// A firm with no customer saved yet has no konta.dat on the server: "Baza danych"
// opened the first time (the folders made) and again (konta/backup refused as
// there already, its CWD deciding) fetches nothing and tells of no failed
// connection; the link stays up.
TEST_F(WiredAccounts, AFirmWithNoCustomersOpensItsDatabaseWithoutAFault)
{
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        backoffice::choose_document(backoffice::document_key::database);
        EXPECT_FALSE(messages.take().contains(QString::fromUtf8("błąd połaczenia.86")));
        EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 95));  // "ONLINE"
        backoffice::close_account_form();
    }
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Bistro/konta/konta.dat"))));
}

// An advance typed on the keypad is booked; a refund asks action 14, then 15:
// NIE to the second question books nothing and leaves the drawer shut, TAK books
// Zwrot and only then opens the drawer.
TEST_F(WiredAccounts, RefundRunsOnTakOfActions14And15)
{
    register_customer(backoffice::AccountsMode::database);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 83));  // " Wpłata   zaliczki"
    ASSERT_TRUE(form_shown("frm33"));
    keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
    EXPECT_FALSE(form_shown("frm33"));
    EXPECT_TRUE(ledger().contains("Zaliczka"));
    EXPECT_EQ(till().backoffice.ledger_total.balance, 5000);
    EXPECT_EQ(printer.operations, QStringList{QStringLiteral("szuflada no Zwrot")});
    printer.operations.clear();

    for (const bool pay_out : {false, true}) {
        SCOPED_TRACE(pay_out);
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 84));  // " Zwrot    zaliczki"
        ASSERT_TRUE(asking());
        EXPECT_TRUE(question().endsWith(QString::fromUtf8("Czy wykonać zwrot?")));
        EXPECT_EQ(till().reports.pending_action, 14);
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        ASSERT_TRUE(asking());
        EXPECT_TRUE(question().startsWith(QString::fromUtf8("Wypłać klientowi kwotę: 50.00 zł.")));
        EXPECT_EQ(till().reports.pending_action, 15);
        EXPECT_TRUE(printer.operations.isEmpty());
        ASSERT_TRUE(probe::click(QLatin1String(pay_out ? "ptak" : "pnie")));
        EXPECT_FALSE(asking());
        EXPECT_EQ(ledger().contains("Zwrot"), pay_out);
        EXPECT_EQ(printer.operations,
                  pay_out ? QStringList{QStringLiteral("szuflada Zwrot booked")} : QStringList{});
    }
    EXPECT_EQ(till().backoffice.ledger_total.balance, 0);
}

// A look-up by number in the customer base: the number typed on the keys and
// "szukaj" show the account, whose number stands in its field, and the search's
// box and key are gone: "<" and ">" of the address slots show whole, and a
// touch on each reaches it.
TEST_F(WiredAccounts, ALookUpByNumberShowsTheNumberAndGivesTheSlotKeysBack)
{
    register_customer(backoffice::AccountsMode::database);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 2));  // the number field
    ASSERT_EQ(till().backoffice.selected_account_number, 0);
    ASSERT_TRUE(probe::visible(QStringLiteral("fpole"), 91));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 10));  // "1"
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 91));  // "szukaj"
    ASSERT_EQ(till().backoffice.selected_account_number, 1);
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 2), QStringLiteral("1"));
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 4), QStringLiteral("BAR LIPA"));
    // What lies on top at the middle of each: the control itself.
    QWidget* form = ui::find_form(QStringLiteral("kontofrm1"));
    for (const int index : {2, 55, 56}) {
        QWidget* c = probe::control(QStringLiteral("fpole"), index);
        ASSERT_TRUE(c && c->isVisible()) << index;
        EXPECT_EQ(form->childAt(c->geometry().center()), c) << index << " lies under "
            << qPrintable(form->childAt(c->geometry().center())->objectName()) << "("
            << ui::index_of(form->childAt(c->geometry().center())) << ")";
    }
    EXPECT_FALSE(probe::visible(QStringLiteral("fpole"), 90));
    EXPECT_FALSE(probe::visible(QStringLiteral("fpole"), 91));
}

// "Usuń konto" asks action 12; TAK deletes the account registered today: the
// ledger kept in the backup folder, konta.dat without the account, the server's
// ledger gone.
TEST_F(WiredAccounts, DeleteRunsOnTakOfAction12)
{
    register_customer(backoffice::AccountsMode::database);
    ASSERT_EQ(database().size(), 1);
    const QByteArray kept = ledger();
    io::advance_clock(61000);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 86));  // "Usuń konto"
    ASSERT_TRUE(asking());
    EXPECT_TRUE(question().contains(QStringLiteral("Czy usunąć konto nr: 1\r\n")));
    EXPECT_EQ(till().reports.pending_action, 12);
    ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    EXPECT_EQ(messages.take(),
              (QStringList{QStringLiteral("Usuwanie konta..."), QString::fromUtf8("Konto zostało usunięte")}));
    EXPECT_TRUE(database().isEmpty());
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/backup/") + nip
                                            + QStringLiteral(".knt-12-12-2026-10-6-1.bak"))),
              kept);
    EXPECT_EQ(till().backoffice.selected_account_number, 0);
}

// A touch on an account logs in to the server once, however many steps it runs
// over its link: an advance with the statement after it, a look-up by number, a
// refund booked and its statement, the till screen's key of a refund kept to pay
// out (the accounts window, the account and its statement), a deletion and the
// empty account it leaves.
TEST_F(WiredAccounts, ATouchOnAnAccountLogsInOnce)
{
    counter_ready();
    register_customer(backoffice::AccountsMode::database);
    const auto fpole = [](int index) { return probe::click(QStringLiteral("fpole"), index); };
    const struct {
        const char* touches;
        std::function<void()> run;
        // One for each touch that reaches the server.
        int logins = 1;
        // What stands before the touches, its logins not counted.
        std::function<void()> before = {};
    } cases[] = {
        {"Wpłata zaliczki, 5000, ZAPISZ",
         [&] {
             ASSERT_TRUE(fpole(83));  // " Wpłata   zaliczki"
             keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
             EXPECT_EQ(ledger_kinds(), (QStringList{"Rejestracja", "Zaliczka"}));
             EXPECT_EQ(till().backoffice.ledger_total.balance, 5000);
         }},
        {"the number field, 1, szukaj",
         [&] {
             ASSERT_TRUE(fpole(2));
             ASSERT_TRUE(fpole(10));  // "1"
             ASSERT_TRUE(fpole(91));  // "szukaj"
             EXPECT_EQ(till().backoffice.selected_account_number, 1);
         }},
        {"Zwrot zaliczki, TAK, TAK",
         [&] {
             ASSERT_TRUE(fpole(84));  // " Zwrot    zaliczki"
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));  // "Wypłać klientowi kwotę: 50.00 zł."
             EXPECT_EQ(ledger_kinds(), (QStringList{"Rejestracja", "Zaliczka", "Zwrot"}));
             EXPECT_EQ(till().backoffice.ledger_total.balance, 0);
         }},
        {"the till screen's key of the refund kept, TAK, TAK: the key and the refund booked",
         [&] {
             ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
             probe::settle();
             EXPECT_EQ(till().backoffice.selected_account_number, 1);
             EXPECT_EQ(till().backoffice.ledger_total.balance, 0);
             ASSERT_TRUE(asking()) << messages.texts.join('|').toStdString();
             EXPECT_TRUE(question().endsWith(QString::fromUtf8("Czy wykonać zwrot?"))) << question().toStdString();
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));  // "Wypłać klientowi kwotę: 50.00 zł."
             EXPECT_EQ(ledger_kinds(), (QStringList{"Rejestracja", "Zaliczka", "Zwrot", "Zaliczka", "Zwrot"}));
             order::show_waiting_invoices();
             EXPECT_FALSE(probe::visible(QStringLiteral("zalegla")));
         },
         2,
         // Another till's advance of 50.00 refunded here, the refund's answer
         // lost: kept to be paid out, the server back.
         [&] {
             other_till_books(backoffice::LedgerKind::advance, 5000);
             server.end_at(probe::FtpServer::EndAt::after, QStringLiteral("RNTO"), QStringLiteral(".knt"));
             ASSERT_TRUE(fpole(84));  // " Zwrot    zaliczki"
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             ASSERT_TRUE(server.ended());
             ASSERT_TRUE(server.start());
             server.write_profile(fresh.folders.program());
             backoffice::close_account_form();
             order::show_waiting_invoices();
             ASSERT_EQ(probe::caption(QStringLiteral("zalegla")),
                       QString::fromUtf8("Zwrot 50.00 zł dla BAR LIPA czeka na wypłatę"));
         }},
        {"Usuń konto, TAK",
         [&] {
             ASSERT_TRUE(fpole(86));  // "Usuń konto"
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             EXPECT_TRUE(database().isEmpty());
             EXPECT_EQ(till().backoffice.selected_account_number, 0);
         }},
    };
    // The logins of the sessions made so far, every one of them ended.
    const auto logins = [&] {
        const int opened = int(server.log().count("FTP session opened"));
        return server.log_until("FTP session closed", opened).count("logged in.");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touches);
        if (c.before)
            c.before();
        messages.take();
        const qsizetype before = logins();
        c.run();
        EXPECT_EQ(logins(), before + c.logins);
        EXPECT_FALSE(messages.take().contains(QString::fromUtf8("błąd połaczenia.86")));
    }
}

// "Paragon" of an invoice asks action 13 and leaves the receipt-or-invoice
// choice; TAK prints the held receipt instead and closes the window.
TEST_F(WiredAccounts, ReceiptInsteadOfInvoiceRunsOnTakOfAction13)
{
    const screen::TillWindow& w = screen::till_window();
    kasa::Till& t = till();
    order::StoredOrder held;
    held.number = 7;
    held.positions = {order::ReceiptPosition{1, QStringLiteral("Schabowy"), 24, 0, QStringLiteral("A"), 1, {}}};
    held.order_total = held.amount = 2400;
    t.backoffice.held_receipt = {held};
    t.backoffice.invoice_mode = 1;
    kasa::services().accounts.get().show(backoffice::AccountsMode::open);
    messages.take();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        for (ui::ClickLabel* k : w.rejkey)
            k->show();
        ui::set_caption(w.tlo2, QStringLiteral("Paragon czy faktura"));
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 70));  // "Paragon"
        ASSERT_TRUE(asking());
        EXPECT_EQ(question(), QString::fromUtf8("Czy chcesz zrezygnować z tworzenia faktury i wydrukować tylko paragon?"));
        EXPECT_EQ(t.reports.pending_action, 13);
        for (int k = 0; k < w.rejkey.size(); ++k)
            EXPECT_TRUE(w.rejkey[k]->isHidden()) << k;
        EXPECT_EQ(w.tlo2->text(), QStringLiteral("Rejestracja"));
        for (ui::ClickLabel* k : w.rejkey)
            k->show();
        ASSERT_TRUE(probe::click(QLatin1String(yes ? "ptak" : "pnie")));
        EXPECT_EQ(form_shown("kontofrm1"), !yes);
        EXPECT_EQ(t.backoffice.invoice_mode, yes ? 0 : 1);
        EXPECT_EQ(w.rejkey[0]->isHidden(), yes);
        EXPECT_EQ(messages.take(), yes ? QStringList{QStringLiteral("Drukowanie paragonu...")} : QStringList{});
    }
    EXPECT_EQ(printer.operations, QStringList(3, QStringLiteral("receipt of 1 orders")));
    ASSERT_EQ(t.order.issued.orders.size(), 1);
    EXPECT_EQ(t.order.issued.orders[0].number, 7);
}

// An invoiced sale books in the customer's ledger the amount the receipt came to,
// however it was paid: exactly, with a larger note (the change goes back in
// cash), at the terminal, or as a held transaction paid after another sale. Each
// invoice, issued from the accounts window ("Faktura", "WYDRUK"), leaves the
// account balanced.
TEST_F(WiredAccounts, InvoicedSaleBooksTheAmountDue)
{
    fiscal::PagePrinting pages(fresh.folders.program() + QStringLiteral("/Wydruki"));
    kasa::services().page_printer.set(&pages);
    counter_ready();
    const struct {
        const char* way;
        qint64 due, paid;
        std::function<void()> sell;
    } cases[] = {
        {"exact", 2400, 2400, [] {
             checkout({0});
             ASSERT_TRUE(probe::press(QStringLiteral("ckeydisp"), -1));
             order::issue_paid_receipt();
         }},
        {"50 zl note", 900, 5000, [] {
             checkout({1});
             ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
             order::issue_paid_receipt();
         }},
        {"terminal", 3300, 3300, [] {
             checkout({0, 1});
             ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
         }},
        {"held", 2400, 5000, [] {
             checkout({0});
             ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
             // Another customer pays 9.00 for a receipt meanwhile.
             checkout({1});
             ASSERT_TRUE(probe::press(QStringLiteral("ckeydisp"), -1));
             order::issue_paid_receipt();
             EXPECT_FALSE(form_shown("kontofrm1"));
             ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
             ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
             order::issue_paid_receipt();
         }},
    };
    int invoices = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const qsizetype before = ledger().size();
        ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));  // "Faktura"
        c.sell();
        EXPECT_EQ(till().order.issued.payment.paid, c.paid);
        ASSERT_TRUE(form_shown("kontofrm1"));
        type_customer();
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
        probe::settle();
        ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
        probe::settle();
        EXPECT_FALSE(form_shown("kontofrm1"));
        ++invoices;

        // This invoice's entries: the payment of the amount due, then the purchase.
        const QString text = QString::fromLatin1(ledger().mid(before));
        const QString due = QString::number(c.due);
        EXPECT_TRUE(text.contains(QLatin1Char('(') + due + QStringLiteral(")[0]<") + due
                                  + QStringLiteral(">{0}nc\\Wplata|")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(-") + due + QStringLiteral(")[0]<0>{") + due
                                  + QStringLiteral("}nc\\Zakup|")))
            << text.toStdString();
        const backoffice::LedgerReading r = backoffice::read_ledger(ledger(), nip, QStringLiteral("1"));
        EXPECT_EQ(r.rows.size(), 1 + 3 * invoices);
        EXPECT_EQ(r.rows.value(r.rows.size() - 1).kind, QStringLiteral("Faktura"));
        EXPECT_EQ(r.totals.balance, 0);
        EXPECT_EQ(r.totals.to_invoice, 0);
    }
}

// "Karta klienta", then the accounts window's "Anuluj", with or without the
// customer looked up: the payment screen is as it was, 24.00 due for the cutlet,
// and each way of paying gives the receipt's payment lines what was paid: the
// cash handed over, the sum and the change, the cutlet counted once.
TEST_F(WiredAccounts, AfterTheCardsAnulujTheReceiptShowsWhatWasPaid)
{
    counter_ready();
    register_customer(backoffice::AccountsMode::database);
    backoffice::close_account_form();
    const struct {
        const char* way;
        std::function<void()> pay;
        const char* lines;
    } ways[] = {
        {"typed 50,00 and WPŁATA",
         [] {
             for (const int k : {4, 10, 10, 10, 13})  // " 5", " 0", " 0", " 0", " WPŁATA"
                 ASSERT_TRUE(probe::click(QStringLiteral("ckeylog"), k));
             order::issue_paid_receipt();
         },
         "SUMA PLN 24.00 / Gotówka 50.00 / Reszta 26.00"},
        {"the 50 zł note",
         [] {
             ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
             order::issue_paid_receipt();
         },
         "SUMA PLN 24.00 / Gotówka 50.00 / Reszta 26.00"},
        {"Terminal", [] { ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1)); },
         "SUMA PLN 24.00 / Gotówka 24.00 / Reszta 0.00"},
    };
    for (const bool looked_up : {false, true}) {
        for (const auto& w : ways) {
            SCOPED_TRACE(w.way);
            SCOPED_TRACE(looked_up ? "customer looked up" : "no customer");
            printer.payment_lines.clear();
            checkout({0});
            ASSERT_TRUE(form_shown("frm10"));
            ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));  // "Karta klienta"
            ASSERT_TRUE(form_shown("kontofrm1"));
            if (looked_up) {
                type_customer();
                if (asking())
                    ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
            }
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_cancel));  // "Anuluj"
            EXPECT_FALSE(form_shown("kontofrm1"));
            ASSERT_TRUE(form_shown("frm10"));
            EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
            messages.take();
            w.pay();
            EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
            EXPECT_EQ(printer.payment_lines, QStringList{QString::fromUtf8(w.lines)});
            EXPECT_FALSE(form_shown("frm10"));
            EXPECT_FALSE(form_shown("frm11"));
            EXPECT_TRUE(till().order.groups.isEmpty());
        }
    }
    // "Faktura" chosen before the card stays chosen: the sale paid after "Anuluj"
    // goes on its invoice, with no fiscal receipt.
    printer.payment_lines.clear();
    ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
    ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));  // "Faktura"
    checkout({0});
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_cancel));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(till().backoffice.invoice_mode, 1);
    ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
    order::issue_paid_receipt();
    EXPECT_TRUE(form_shown("kontofrm1"));
    EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), backoffice::account_key::open_invoice));
    EXPECT_TRUE(printer.payment_lines.isEmpty()) << printer.payment_lines.join('|').toStdString();
    EXPECT_EQ(till().order.issued.payment.paid, 5000);
    backoffice::close_account_form();
    till().backoffice.invoice_mode = 0;

    // A held order paid later the same way.
    printer.payment_lines.clear();
    checkout({0});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));  // "Zachowaj": held
    ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_cancel));
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
    ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
    order::issue_paid_receipt();
    EXPECT_EQ(printer.payment_lines, QStringList{QString::fromUtf8("SUMA PLN 24.00 / Gotówka 50.00 / Reszta 26.00")});
    // Nothing of it on the account.
    EXPECT_EQ(ledger_kinds(), QStringList{QStringLiteral("Rejestracja")});
}

// Every money keypad of the till reads its digits as the payment keypad does:
// they count grosze until a comma, so 5 2 0 0 and the keypad's accepting key book
// 52.00, shown so while typed: the payment (the cash on the receipt), the cash
// count's denomination keypad (26 coins of 2 zł) and amount keypad (the
// terminal's line), and the advance on the account.
TEST_F(WiredAccounts, FiveTwoZeroZeroIsFiftyTwoZlotyOnEveryMoneyKeypad)
{
    counter_ready();
    cashup::CountTable& count = till().reports.cash_count_line;
    const struct {
        const char* keypad;
        const char* form;
        const char* display;  // the keypad's amount and what it shows after 5 2 0 0
        const char* shown;
        std::function<void()> open;
        std::function<qint64()> booked;
    } keypads[] = {
        {"ckeylog", "frm10", "cwkeydisp", "52.00", [] { checkout({0}); },
         [] {
             order::issue_paid_receipt();
             return till().order.issued.payment.paid;
         }},
        {"gkeylog", "frm30", "skeydisp", "52,00",
         [] {
             kasa::services().cash_up.get().open_section(cashup::start_count);
             ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 1));  // 2 zł
         },
         [&count] {
             EXPECT_EQ(count.line(cashup::start_count, 1).pieces, 26);
             return count.line(cashup::start_count, 1).amount;
         }},
        {"xgkeylog", "frm31", "xskeydisp", "52,00",
         [] {
             kasa::services().cash_up.get().open_section(cashup::settlement);
             ASSERT_TRUE(probe::click(QStringLiteral("podsuma"), 3));  // "Terminal:"
         },
         [&count] { return count.line(cashup::settlement, cashup::line::terminal).amount; }},
        {"unikey", "frm33", "unikey", "52.00",
         [this] {
             register_customer(backoffice::AccountsMode::database);
             ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::base_advance));
         },
         [this] {
             const backoffice::LedgerReading r = backoffice::read_ledger(ledger(), nip, QStringLiteral("1"));
             EXPECT_EQ(r.rows.value(r.rows.size() - 1).kind, QStringLiteral("Zaliczka"));
             return r.totals.balance;
         }},
    };
    for (const auto& k : keypads) {
        SCOPED_TRACE(k.keypad);
        k.open();
        ASSERT_TRUE(form_shown(k.form));
        const QString keys = QLatin1String(k.keypad);
        // The copy of a key a finger finds: the topmost one shown.
        const auto touch = [&keys](int key) {
            for (int copy = 8; copy >= 0; --copy)
                if (probe::visible(keys, key + 100 * copy))
                    return probe::click(keys, key + 100 * copy);
            return false;
        };
        for (const int key : {4, 1, 10, 10})  // " 5", " 2", " 0", " 0"
            ASSERT_TRUE(touch(key)) << key;
        const int display = QLatin1String(k.display) == QLatin1String("unikey") ? 20 : -1;
        EXPECT_EQ(probe::caption(QLatin1String(k.display), display), QLatin1String(k.shown));
        ASSERT_TRUE(touch(13));  // " WPŁATA" or " ZAPISZ"
        EXPECT_EQ(k.booked(), 5200);
    }
}

// "Zachowaj" on the payment screen's "Karta klienta" as a cashier touches it
// (DODAJ, the cutlet, KASA, the card, the customer), after an invoice of another
// sale: the statement shows the cutlet now, not the invoice before; the account
// pays it from its credit (taken on the window's "Wpłata": the drawer's money on
// the ledger once) in one purchase with its item; the order is the account's,
// on no receipt and held nowhere, nothing of it left to be paid. The next one
// invoiced from the card ("Drukuj") is on its invoice alone likewise.
TEST_F(WiredAccounts, KeepOnThePaymentScreensCardBooksTheSaleOnce)
{
    fiscal::PagePrinting pages(fresh.folders.program() + QStringLiteral("/Wydruki"));
    kasa::services().page_printer.set(&pages);
    counter_ready();
    // A soup invoiced first.
    sale_for_customer(lipa(), {1});
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
    probe::settle();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
    probe::settle();
    ASSERT_FALSE(form_shown("kontofrm1"));
    QStringList kinds = ledger_kinds();
    printer.operations.clear();

    checkout({0});
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));  // "Karta klienta"
    ASSERT_TRUE(form_shown("kontofrm1"));
    type_customer();
    EXPECT_TRUE(probe::caption(QStringLiteral("fpole"), 63).contains(QStringLiteral("-24.00\r\n24.00\r\n")))
        << probe::caption(QStringLiteral("fpole"), 63).toStdString();
    // No credit for it yet: said, and taken on "Wpłata".
    if (asking())
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_advance));  // "Wpłata"
    ASSERT_TRUE(form_shown("frm33"));
    keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
    kinds << QStringLiteral("Zaliczka");
    ASSERT_EQ(ledger_kinds(), kinds);
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_keep));  // "Zachowaj"
    probe::settle();
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Faktura zachowana"))) << messages.texts.join('|').toStdString();
    kinds << QStringLiteral("Zakup");
    EXPECT_EQ(ledger_kinds(), kinds);
    const backoffice::LedgerReading r = backoffice::read_ledger(ledger(), nip, QStringLiteral("1"));
    ASSERT_FALSE(r.rows.isEmpty());
    EXPECT_EQ(r.rows.back().amount, QStringLiteral("-24.00"));
    EXPECT_TRUE(ledger().mid(ledger().lastIndexOf("Zakup")).contains("*1=Schabowy+2400-1000")) << ledger().toStdString();
    EXPECT_EQ(r.totals.balance, 2600);
    // Nothing left to pay, to hold or to print: the drawer opened once, for the credit.
    EXPECT_FALSE(form_shown("kontofrm1"));
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_EQ(till().order.checkout_kind, order::checkout::ordinary);
    EXPECT_EQ(till().order.held.receipt_total, 0);
    EXPECT_EQ(printer.operations, QStringList{QStringLiteral("szuflada no Zwrot")});
    EXPECT_EQ(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).size(), 1);
    // No order left on the till screen: no panel of an empty order ("0.00 zł x 1")
    // whose "+" would count up.
    for (const char* panel : {"tlo", "rabaty", "rdodaj"})
        EXPECT_FALSE(probe::visible(QLatin1String(panel), QLatin1String(panel) == QLatin1String("rdodaj") ? -1 : 4))
            << panel;
    EXPECT_EQ(till().order.order_quantity, 1);

    // Another cutlet on the card, held with "Zachowaj" and recalled first,
    // invoiced with "Drukuj" and "WYDRUK": on that one invoice (with the purchase
    // kept before), nothing of it left to pay or held, on the disk either.
    checkout({0});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    const QString held_file = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/odlozona.tmp");
    ASSERT_TRUE(QFile::exists(held_file));
    ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
    type_customer();
    ASSERT_FALSE(asking());
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_print));  // "Drukuj": the preview
    probe::settle();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0)) << messages.texts.join('|').toStdString();  // "WYDRUK"
    probe::settle();
    kinds << QStringLiteral("Zakup") << QStringLiteral("Faktura");
    EXPECT_EQ(ledger_kinds(), kinds) << messages.texts.join('|').toStdString();
    EXPECT_EQ(backoffice::read_ledger(ledger(), nip, QStringLiteral("1")).totals.balance, 200);
    EXPECT_EQ(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(form_shown("kontofrm1"));
    EXPECT_FALSE(form_shown("frm10"));
    EXPECT_TRUE(till().order.groups.isEmpty());
    EXPECT_EQ(till().order.checkout_kind, order::checkout::ordinary);
    EXPECT_FALSE(QFile::exists(held_file));
    EXPECT_EQ(printer.operations, QStringList{QStringLiteral("szuflada no Zwrot")});
}

// With the server gone, "Brak połączenia." is said at every touch that needs it:
// "Faktura" for a customer typed in the accounts window tries to save the
// customer each time and saves nothing the server lacks; "WYDRUK" for a customer
// saved before says it and prints nothing: the account's lock, which could not be
// read, is no "Blokada konta".
TEST_F(WiredAccounts, MissingServerIsSaidEveryTime)
{
    const QString program = fresh.folders.program();
    const QString no_connection = QString::fromUtf8("Brak połączenia.");
    fiscal::PagePrinting pages(program + QStringLiteral("/Wydruki"));
    kasa::services().page_printer.set(&pages);
    const auto server_gone = [&] {
        probe::FtpServer gone;
        gone.write_profile(program);
    };
    server_gone();
    till().backoffice.invoice_mode = 1;
    kasa::services().accounts.get().show(backoffice::AccountsMode::open);
    EXPECT_EQ(messages.take().join(QLatin1Char('|')), no_connection);
    QWidget* keys = accounts_window().literki;
    ASSERT_NE(keys, nullptr);
    QTest::keyClicks(keys, nip);
    for (const char* text : {"Bar Lipa", "Jan Nowak", "Lipowa 1"}) {
        QTest::keyClick(keys, Qt::Key_Return);
        QTest::keyClicks(keys, QLatin1String(text));
    }
    for (int touch = 0; touch < 4; ++touch) {
        SCOPED_TRACE(touch);
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura"
        probe::settle();
        EXPECT_EQ(messages.take().join(QLatin1Char('|')), QStringLiteral("Zapis nowego konta|") + no_connection);
        EXPECT_EQ(till().backoffice.selected_account_number, 0);
        EXPECT_EQ(fiscal::page_preview(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Bistro/konta/konta.dat")));
    EXPECT_TRUE(database().isEmpty());

    // The server back, the number field ("Zapisz") saves the customer.
    server.write_profile(program);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 2));
    ASSERT_EQ(till().backoffice.selected_account_number, 1) << messages.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(database().size(), 1);
    backoffice::close_account_form();
    const QByteArray registered = ledger();

    // Gone again: a sale on "Faktura", the customer found by the NIP, the preview.
    server_gone();
    counter_ready();
    ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
    ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));
    checkout({0});
    ASSERT_TRUE(probe::press(QStringLiteral("ckeydisp"), -1));
    order::issue_paid_receipt();
    ASSERT_TRUE(form_shown("kontofrm1"));
    QTest::keyClicks(accounts_window().literki, nip);
    ASSERT_EQ(till().backoffice.selected_account_number, 1);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));
    probe::settle();
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
    probe::settle();
    EXPECT_EQ(messages.take().join(QLatin1Char('|')), QStringLiteral("Drukowanie faktury|") + no_connection);
    EXPECT_EQ(ledger(), registered);
    EXPECT_TRUE(QDir(program + QStringLiteral("/Wydruki")).entryList(QDir::Files).isEmpty());

    // "Zachowaj" books the purchase on the ledger instead: without the server it
    // says so, keeps nothing and says nothing kept; the sale stays to be kept.
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_keep));
    probe::settle();
    EXPECT_EQ(messages.take().join(QLatin1Char('|')), no_connection);
    EXPECT_EQ(ledger(), registered);
    EXPECT_EQ(till().backoffice.invoice_mode, 1);
    EXPECT_TRUE(form_shown("kontofrm1"));
    // The server back, the same key books it and says it is kept.
    server.write_profile(program);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_keep));
    probe::settle();
    const QStringList kept = messages.take();
    EXPECT_TRUE(kept.contains(QStringLiteral("Faktura zachowana"))) << kept.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ledger().contains("\\Wplata|") && ledger().contains("\\Zakup|")) << ledger().toStdString();
    EXPECT_EQ(till().backoffice.invoice_mode, 0);

    // 20.00 of credit, a soup of 9.00 on the payment screen's card, the window
    // opened with the server there. It goes before the customer is typed: the
    // account cannot be read, the window's sign says so, and "Zachowaj" says
    // "Brak połączenia." and asks for no payment it cannot know is owed.
    other_till_books(backoffice::LedgerKind::advance, 2000);
    counter_ready();
    checkout({1});
    ASSERT_TRUE(form_shown("frm10"));
    ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));  // "Karta klienta"
    ASSERT_TRUE(form_shown("kontofrm1"));
    EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 95));  // "ONLINE"
    server_gone();
    messages.take();
    QTest::keyClicks(accounts_window().literki, nip);
    ASSERT_EQ(till().backoffice.selected_account_number, 1);
    EXPECT_FALSE(asking()) << question().toStdString();
    EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 96));  // "OFFLINE"
    EXPECT_FALSE(probe::visible(QStringLiteral("fpole"), 95));
    for (int touch = 0; touch < 2; ++touch) {
        messages.take();
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_keep));  // "Zachowaj"
        probe::settle();
        EXPECT_EQ(messages.take().join(QLatin1Char('|')), no_connection);
        EXPECT_FALSE(asking()) << question().toStdString();
        EXPECT_TRUE(form_shown("kontofrm1"));
    }
    // Back: paid from the credit, nothing asked.
    server.write_profile(program);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_keep));
    probe::settle();
    EXPECT_FALSE(asking()) << question().toStdString();
    EXPECT_TRUE(messages.take().contains(QStringLiteral("Faktura zachowana")));
    const backoffice::LedgerReading r = backoffice::read_ledger(ledger(), nip, QStringLiteral("1"));
    ASSERT_FALSE(r.rows.isEmpty());
    EXPECT_EQ(r.rows.back().amount, QStringLiteral("-9.00"));
    EXPECT_EQ(r.totals.balance, 1100);
}

// The server gone at each step of "WYDRUK": stopped before the preview or before
// the touch, or ending at a command after the number is taken (the list renamed
// with its answer lost; before or after the list's lock goes; before the
// invoice's ledger entries are written in their one change, and after it with its
// answer lost; before the record's upload and after it with its answer lost). While it is gone nothing is printed and the sale waits on its
// preview; with the server back (the locks it kept still there) the same
// "WYDRUK" prints the same sale with the same number, recorded once and booked
// once; after a restart of the till in between, the next "WYDRUK" prints that
// invoice first. Meanwhile the sale cannot be kept on the account instead. The year's numbers are 1..N without a gap, on the server's list
// and in the till's copy.
TEST_F(WiredAccounts, ServerGoneAtInvoicePrintsNoNumber)
{
    using End = probe::FtpServer::EndAt;
    const QString program = fresh.folders.program();
    const QString pdfs = program + QStringLiteral("/Wydruki");
    fiscal::PagePrinting pages(pdfs);
    kasa::services().page_printer.set(&pages);
    const auto printed = [&] { return QDir(pdfs).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); };
    const QString local_list = program + QStringLiteral("/Bistro/konta/faktury.lst");
    const auto pending = [&] { return kept_items("faktura"); };
    const auto number_of = [](int n) { return QStringLiteral("FA ") + text::picture(n, QStringLiteral("000")) + QStringLiteral("/2026"); };
    // The numbers of 2026 a list holds, in file order.
    const auto numbers_in = [](const QByteArray& list) {
        QVector<int> numbers;
        for (const backoffice::InvoiceListLine& l : backoffice::read_invoice_list(list)) {
            if (l.year == 2026)
                numbers << l.number;
        }
        return numbers;
    };
    // A sale on "Faktura" for the customer, shown on its preview.
    const auto sale_on_preview = [&](const std::function<void()>& before_preview) {
        sale_for_customer();
        if (before_preview)
            before_preview();
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
        probe::settle();
        ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0)) << messages.texts.join('|').toStdString();
    };
    const auto wydruk = [&] {
        messages.take();
        ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));
        probe::settle();
    };
    // Two copies printed of invoice n.
    const auto printed_copies_of = [&](int n, const QStringList& files) {
        ASSERT_EQ(files.size(), 2) << messages.texts.join('|').toStdString();
        for (const QString& pdf : files)
            EXPECT_TRUE(probe::pdf_text(pdfs + QLatin1Char('/') + pdf).contains(QStringLiteral("Nr: ") + number_of(n)))
                << pdf.toStdString();
    };
    // The locks the ended server kept are this till's own, taken over at its next touch.
    const auto server_back = [&] {
        ASSERT_TRUE(server.start());
        server.write_profile(program);
    };
    const QString gone = QString::fromUtf8("Drukowanie faktury|Brak połączenia.");
    const QString lost = QString::fromUtf8("|błąd połaczenia.86");
    const auto waiting = [&](int n) {
        return QString::fromUtf8("|Brak połączenia.|Faktura ") + number_of(n) + QStringLiteral(" czeka na wydruk.") + lost;
    };
    const struct {
        const char* when;
        End end;
        const char* command;  // empty: the server stopped before the preview (before_preview) or before the touch
        const char* argument_end;
        int occurrence;
        bool before_preview;
        bool number_taken;
        bool restart;
        // The next "WYDRUK" ending too, before the list's lock is taken (before
        // the list is read): the number offered stays with the invoice.
        bool again = false;
    } cases[] = {
        {"stopped before the preview", End::before, "", "", 0, true, false, false},
        {"stopped between the preview and WYDRUK", End::before, "", "", 0, false, false, false},
        {"the list renamed, its answer lost", End::after, "RNTO", "faktury.lst", 1, false, false, false},
        {"the list renamed, its answer lost, the next WYDRUK ending before the list's lock is taken", End::after, "RNTO",
         "faktury.lst", 1, false, false, false, true},
        {"after the list's lock went, its answer lost", End::after, "RMD", "faktury.lock", 1, false, true, false},
        {"before the list's lock goes", End::before, "RMD", "faktury.lock", 1, false, true, false},
        {"ending before the entries are written", End::before, "RNTO", ".knt", 1, false, true, false},
        {"the entries written in one change, its answer lost", End::after, "RNTO", ".knt", 1, false, true, false},
        {"before the record's upload", End::before, "STOR", ".fak", 1, false, true, false},
        {"the record uploaded, its answer lost", End::after, "STOR", ".fak", 1, false, true, false},
        {"the entries written, their answer lost, the till restarted", End::after, "RNTO", ".knt", 1, false, true, true},
    };
    counter_ready();
    int issued = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        QDir(pdfs).removeRecursively();
        const int number = issued + 1;
        sale_on_preview([&] {
            if (c.before_preview)
                server.stop();
        });
        const QVector<order::StoredOrder> sale = till().backoffice.held_receipt;
        ASSERT_EQ(sale.size(), 1);
        if (!c.before_preview && QLatin1String(c.command).isEmpty())
            server.stop();
        else if (!c.before_preview)
            server.end_at(c.end, QLatin1String(c.command), QLatin1String(c.argument_end), c.occurrence);
        const QMap<QString, QByteArray> files = server_files();
        const QByteArray list = probe::read_bytes(local_list);
        printer.operations.clear();

        wydruk();
        EXPECT_TRUE(server.ended());
        const QString said = messages.take().join(QLatin1Char('|'));
        if (QLatin1String(c.command).isEmpty()) {
            EXPECT_EQ(said.toStdString(), gone.toStdString());
            EXPECT_EQ(server_files(), files);
            EXPECT_TRUE(pending().isEmpty());
        } else {
            EXPECT_EQ(said.toStdString(),
                      (c.number_taken ? QStringLiteral("Drukowanie faktury") + waiting(number) : gone + lost).toStdString());
            EXPECT_EQ(pending().size(), 1);
            // The sale cannot be kept on the account instead while its invoice waits.
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_keep));  // "Zachowaj"
            probe::settle();
            EXPECT_EQ(messages.take().join(QLatin1Char('|')),
                      c.number_taken ? QStringLiteral("Faktura ") + number_of(number) + QStringLiteral(" czeka na wydruk.")
                                     : QStringLiteral("Faktura czeka na wydruk."));
        }
        EXPECT_EQ(probe::read_bytes(local_list), c.number_taken ? list + "~" + QByteArray::number(number) + "= 2026#\r\n" : list);
        EXPECT_TRUE(printed().isEmpty());
        EXPECT_TRUE(printer.operations.isEmpty());
        EXPECT_EQ(till().backoffice.invoice_mode, 1);
        ASSERT_EQ(till().backoffice.held_receipt.size(), 1);
        EXPECT_EQ(till().backoffice.held_receipt[0].positions.size(), sale[0].positions.size());
        EXPECT_TRUE(form_shown("kontofrm1"));
        ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0));

        server_back();
        if (c.again) {
            server.end_at(End::before, QStringLiteral("RNTO"), QStringLiteral("faktury.lock"), 1);
            wydruk();
            EXPECT_TRUE(server.ended());
            EXPECT_EQ(pending().size(), 1) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(printed().isEmpty());
            server_back();
        }
        if (c.restart) {
            restart_till(pages);
            // The next sale's "WYDRUK" prints the invoice left from before on its own
            // and shows the sale's invoice again.
            QDir(pdfs).removeRecursively();
            sale_on_preview({});
            wydruk();
            printed_copies_of(number, printed());
            EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Wydrukowano zaległą fakturę ") + number_of(number)
                                                + QLatin1Char('.')))
                << messages.texts.join('|').toStdString();
            EXPECT_TRUE(form_shown("kontofrm1"));
            ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0));
            ++issued;
            QDir(pdfs).removeRecursively();
        }
        // The server back: the same "WYDRUK" issues the invoice.
        wydruk();
        ++issued;
        printed_copies_of(issued, printed());
        EXPECT_FALSE(form_shown("kontofrm1"));
        EXPECT_TRUE(pending().isEmpty());

        // Every number of the year once, in order, on the server's list and in the
        // till's copy; each invoice recorded once and booked once.
        QVector<int> all;
        for (int n = 1; n <= issued; ++n)
            all << n;
        EXPECT_EQ(numbers_in(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/faktury.lst")))), all);
        EXPECT_EQ(numbers_in(probe::read_bytes(local_list)), all);
        QStringList records;
        for (int n = 1; n <= issued; ++n)
            records << QStringLiteral("Faktura %1 Kasa1 12.12.2026.fak").arg(n);
        QStringList stored = QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files);
        std::sort(records.begin(), records.end());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, records);
        EXPECT_TRUE(probe::read_bytes(server.path(QStringLiteral("Bistro/faktury/Faktura %1 Kasa1 12.12.2026.fak").arg(issued)))
                        .startsWith("* " + number_of(issued).mid(3).toLatin1() + "+"));
        const backoffice::LedgerReading r = backoffice::read_ledger(ledger(), nip, QStringLiteral("1"));
        QStringList kinds{QStringLiteral("Rejestracja")};
        for (int n = 1; n <= issued; ++n)
            kinds << QStringLiteral("Wplata") << QStringLiteral("Zakup") << QStringLiteral("Faktura");
        EXPECT_EQ(ledger_kinds(), kinds);
        EXPECT_EQ(r.totals.balance, 0);
        EXPECT_EQ(r.totals.to_invoice, 0);
    }
}

// An invoice waiting to be printed holds up no other work of the till. Its
// number taken, the server ends before its ledger entries go on ("Faktura FA
// 001/2026 czeka na wydruk."), or no printer takes its copies. Then: "Paragon"
// takes the cashier back to the till's screen at once, the invoice kept on the
// disk and shown there on a key of its own; "Usuń konto" of its customer is
// refused; its ledger removed on the server or locked, it says so with the
// customer's name while another customer's invoice prints, on WYDRUK or, where
// that one waits for a printer too, on the till screen's key past it. A touch on
// the till screen's key prints it once it can be finished: every number of the
// year once, each invoice recorded once and its entries booked once.
TEST_F(WiredAccounts, AWaitingInvoiceHoldsUpNoOtherWork)
{
    using End = probe::FtpServer::EndAt;
    const QString program = fresh.folders.program();
    const QString pdfs = program + QStringLiteral("/Wydruki");
    fiscal::PagePrinting pages(pdfs);
    // A printer that takes no copy: its PDF folder cannot be made.
    probe::write_bytes(program + QStringLiteral("/zablokowane"), "plik");
    fiscal::PagePrinting no_printer(program + QStringLiteral("/zablokowane/Wydruki"));
    kasa::services().page_printer.set(&pages);
    const auto printed = [&] { return QDir(pdfs).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); };
    const auto number_of = [](int n) { return QStringLiteral("FA ") + text::picture(n, QStringLiteral("000")) + QStringLiteral("/2026"); };
    const auto waiting = [&](int n) { return QStringLiteral("Faktura ") + number_of(n) + QStringLiteral(" czeka na wydruk."); };
    const auto printed_copies_of = [&](int n) {
        const QStringList files = printed();
        ASSERT_EQ(files.size(), 2) << messages.texts.join('|').toStdString();
        for (const QString& pdf : files)
            EXPECT_TRUE(probe::pdf_text(pdfs + QLatin1Char('/') + pdf).contains(QStringLiteral("Nr: ") + number_of(n)))
                << pdf.toStdString();
        QDir(pdfs).removeRecursively();
    };
    // A sale for the customer on its invoice's preview, then "WYDRUK" (the
    // server ending where `ending` says, once the sale is on the preview).
    const auto wydruk = [&](const Customer& c, const std::function<void()>& ending) {
        sale_for_customer(c);
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
        probe::settle();
        if (ending)
            ending();
        messages.take();
        ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
        probe::settle();
    };
    const auto key_says = [&](const QString& text) {
        EXPECT_EQ(probe::visible(QStringLiteral("zalegla")), !text.isEmpty());
        if (!text.isEmpty())
            EXPECT_EQ(probe::caption(QStringLiteral("zalegla")), text);
    };
    const QString ledger_a = server.path(QStringLiteral("Bistro/konta/") + nip + QStringLiteral(".knt"));
    enum class Then { paragon, delete_account, ledger_removed, ledger_locked, locked_another_unprinted, no_printer };
    const struct {
        const char* when;
        Then then;
    } cases[] = {
        {"\"Paragon\" back to the till while the server is away", Then::paragon},
        {"\"Usuń konto\" of its customer", Then::delete_account},
        {"its ledger removed on the server, another customer invoiced", Then::ledger_removed},
        {"its ledger locked, another customer invoiced", Then::ledger_locked},
        {"its ledger locked, another customer's invoice waiting for a printer, the till's key", Then::locked_another_unprinted},
        {"no printer takes its copies", Then::no_printer},
    };
    counter_ready();
    int issued = 0;
    QMap<QString, int> invoices_of;  // the invoices each customer's ledger books
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const int number = ++issued;
        if (c.then == Then::no_printer) {
            kasa::services().page_printer.set(&no_printer);
            wydruk(lipa(), {});
            // No preview is left over the till either.
            EXPECT_EQ(no_printer.preview(), nullptr);
            kasa::services().page_printer.set(&pages);
            EXPECT_TRUE(messages.texts.contains(waiting(number))) << messages.texts.join('|').toStdString();
            // The sale is booked and recorded: the till goes on.
            EXPECT_FALSE(form_shown("kontofrm1"));
        } else {
            wydruk(lipa(), [&] { server.end_at(End::before, QStringLiteral("RNTO"), QStringLiteral(".knt"), 1); });
            EXPECT_TRUE(messages.texts.contains(waiting(number))) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(form_shown("kontofrm1"));
            // Back to the till: the sale is the kept invoice's.
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_receipt));  // "Paragon"
            EXPECT_EQ(messages.take(), QStringList{waiting(number)});
            EXPECT_FALSE(asking());
            EXPECT_FALSE(form_shown("kontofrm1"));
            EXPECT_TRUE(printer.operations.filter(QStringLiteral("receipt")).isEmpty());
            ASSERT_TRUE(server.ended());
            ASSERT_TRUE(server.start());
            server.write_profile(program);
        }
        EXPECT_TRUE(printed().isEmpty());
        EXPECT_EQ(kept_items("faktura").size(), 1);
        key_says(QStringLiteral("Faktura ") + number_of(number) + QStringLiteral(" czeka na wydruk"));

        switch (c.then) {
        case Then::paragon:
        case Then::no_printer:
            break;
        case Then::delete_account: {
            kasa::services().accounts.get().show(backoffice::AccountsMode::database);
            type_customer(lipa());
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 86));  // "Usuń konto"
            EXPECT_FALSE(asking());
            EXPECT_EQ(messages.take(), (QStringList{waiting(number), QString::fromUtf8("Nie można usunąć konta")}));
            EXPECT_EQ(database().size(), 1 + int(invoices_of.contains(dab().nip)));
            EXPECT_FALSE(ledger().isEmpty());
            backoffice::close_account_form();
            break;
        }
        case Then::ledger_removed:
        case Then::ledger_locked:
        case Then::locked_another_unprinted: {
            const QByteArray kept_ledger = ledger();
            if (c.then == Then::ledger_removed)
                QFile::remove(ledger_a);
            else
                probe::write_bytes(ledger_a, "1" + kept_ledger.mid(1));
            const QString refusal = c.then == Then::ledger_removed ? QStringLiteral("Brak konta BAR LIPA na serwerze.")
                                                                   : QStringLiteral("Blokada konta BAR LIPA.");
            // Another customer's invoice prints; the waiting one says why it waits.
            QDir(pdfs).removeRecursively();
            const bool unprinted = c.then == Then::locked_another_unprinted;
            if (unprinted)
                kasa::services().page_printer.set(&no_printer);
            wydruk(dab(), {});
            kasa::services().page_printer.set(&pages);
            ++issued;
            ++invoices_of[dab().nip];
            EXPECT_TRUE(messages.texts.contains(refusal)) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(messages.texts.contains(waiting(number)));
            if (unprinted) {
                // Both wait, the older first: the till's key prints the one that
                // can be finished past the one that cannot.
                EXPECT_TRUE(messages.texts.contains(waiting(issued))) << messages.texts.join('|').toStdString();
                EXPECT_TRUE(printed().isEmpty());
                key_says(QString::fromUtf8("Faktury czekają na wydruk: 2"));
                messages.take();
                ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
                probe::settle();
                EXPECT_TRUE(messages.texts.contains(refusal)) << messages.texts.join('|').toStdString();
                EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Wydrukowano zaległą fakturę ") + number_of(issued)
                                                    + QLatin1Char('.')))
                    << messages.texts.join('|').toStdString();
            }
            printed_copies_of(issued);
            EXPECT_FALSE(form_shown("kontofrm1"));
            EXPECT_EQ(kept_items("faktura").size(), 1);
            key_says(QStringLiteral("Faktura ") + number_of(number) + QStringLiteral(" czeka na wydruk"));
            // The ledger back as it was: the waiting invoice can be finished.
            probe::write_bytes(ledger_a, kept_ledger);
            break;
        }
        }

        // A touch on the till screen's key prints it.
        messages.take();
        ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
        probe::settle();
        printed_copies_of(number);
        EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Wydrukowano zaległą fakturę ") + number_of(number) + QLatin1Char('.')))
            << messages.texts.join('|').toStdString();
        EXPECT_TRUE(kept_items("faktura").isEmpty());
        key_says({});
        ++invoices_of[nip];

        // Every number once, each recorded once, each customer's invoices booked once.
        QVector<int> all;
        for (int n = 1; n <= issued; ++n)
            all << n;
        QVector<int> listed;
        for (const backoffice::InvoiceListLine& l :
             backoffice::read_invoice_list(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/faktury.lst")))))
            listed << l.number;
        EXPECT_EQ(listed, all);
        EXPECT_EQ(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).size(), issued);
        for (const Customer& who : {lipa(), dab()}) {
            const QStringList kinds = [&] {
                QStringList k;
                for (const backoffice::LedgerRow& row : backoffice::read_ledger(ledger(who.nip), who.nip, QString::number(who.number)).rows)
                    k << row.kind;
                return k;
            }();
            EXPECT_EQ(kinds.count(QStringLiteral("Faktura")), invoices_of.value(who.nip)) << who.firm;
            EXPECT_EQ(kinds.count(QStringLiteral("Zakup")), invoices_of.value(who.nip)) << who.firm;
        }
    }
}

// The server gone in a booking of the accounts window: "Zachowaj" (the sale's
// payment and its purchase, in one change of the ledger; on the payment
// screen's "Karta klienta" the purchase the account pays) ending with the
// ledger written and its answer lost, or before it is written; an advance or a
// refund likewise, or an advance typed with the server away. Nothing is said
// kept, no drawer opens for a refund (an advance's opens once, for the advance
// kept), and the operation stays on the till's disk, whatever comes before it is
// touched again: another booking, midnight, a restart the next morning, another
// till's entries on the account, a copy of the program folder started as
// another till; "Usuń konto" of its customer is refused meanwhile. With the
// server back the same touch (an advance of the same amount: NIE to "czy to
// nowa wpłata?") or the till screen's key books only what the server's ledger
// lacks: every entry once, on any day; a refund, shown on that key with its
// customer and amount, pays out what it books, and where the account no longer
// holds what it asked, it asks again before anything is paid or booked. A new
// operation alike is a new one: another advance (TAK), the same lunch sold and
// kept the next day. The kept operation holds its sale: "Faktura" or "WYDRUK"
// (its preview shown before), the NIP field for another customer, and the
// receipt asked for before ("Paragon", TAK) say that it waits and do nothing;
// the sale is on one document, the purchase booked once, with no invoice and no
// receipt of it; the order of the payment screen is the account's at once, no
// held copy of it left to be paid.
TEST_F(WiredAccounts, ServerGoneAtABookingBooksEachEntryOnce)
{
    using End = probe::FtpServer::EndAt;
    const QString program = fresh.folders.program();
    fiscal::PagePrinting pages(program + QStringLiteral("/Wydruki"));
    kasa::services().page_printer.set(&pages);
    const QString kept_text = QStringLiteral("Faktura zachowana");
    // card_advance: "Wpłata" on the payment screen's card, then "Zachowaj" there.
    enum class Touch { keep, card_keep, advance, refund, card_advance };
    enum class Between {
        nothing,
        keep_same_customer,
        midnight,
        next_morning_restart,
        other_till_advance,
        other_till_purchase,
        back_to_till,  // "Paragon" back to the till's screen; its key books it
        delete_account,  // "Usuń konto" of the customer, refused
        invoice,         // "Faktura", refused
        preview_wydruk,  // the invoice's preview shown before the touch, then "WYDRUK", refused
        other_nip,       // the NIP field touched for another customer, refused
        receipt_asked,   // "Paragon" asked before the touch, then TAK: no receipt
        second_advance,  // another advance of the same amount: TAK, a new payment
        next_day_sale,  // the same lunch sold and kept the next day
        till_key,  // the till screen's key finishes it
        restart_till_key,  // the till restarted, its key finishes it
        copied_folder,  // an invoice left waiting; a copy of the folder started as Kasa2; Kasa1's key
        second_advance_away,  // another advance of the same amount, the server still away: TAK, kept too
        earlier_form_copied,  // kept as the version before did (no till); a copy started as Kasa2; Kasa1's key
    };
    const struct {
        const char* when;
        Touch touch;
        End end;
        Between between;
        QStringList booked;  // the kinds the row books, what comes between included (a refund's credit aside)
        QStringList asked;   // a refund's amounts asked when it is touched again
        bool away = false;   // the server away at the first touch, in place of ending
    } cases[] = {
        {"Zachowaj, the payment and the purchase written in one change, its answer lost", Touch::keep, End::after,
         Between::nothing, {"Wplata", "Zakup"}},
        {"Zachowaj, ending before its change is written", Touch::keep, End::before, Between::nothing, {"Wplata", "Zakup"}},
        {"Zachowaj, its answer lost, then \"Paragon\" back to the till", Touch::keep, End::after, Between::back_to_till,
         {"Wplata", "Zakup"}},
        {"an advance written, its answer lost", Touch::advance, End::after, Between::nothing, {"Zaliczka"}},
        {"a refund written, its answer lost", Touch::refund, End::after, Between::nothing, {"Zwrot"}, {"50.00"}},
        {"a refund written, its answer lost, then Zachowaj for the same customer", Touch::refund, End::after,
         Between::keep_same_customer, {"Zwrot", "Wplata", "Zakup"}, {"50.00"}},
        {"a refund written, its answer lost, then midnight", Touch::refund, End::after, Between::midnight,
         {"Zwrot"}, {"50.00"}},
        {"a refund ending before it is written, then another till's advance of 20.00", Touch::refund, End::before,
         Between::other_till_advance, {"Zaliczka", "Zwrot"}, {"50.00"}},
        {"a refund ending before it is written, then another till's purchase of 24.00 from the credit", Touch::refund,
         End::before, Between::other_till_purchase, {"Zakup", "Zwrot"}, {"50.00", "26.00"}},
        {"an advance at 23:59, its answer lost, touched again after midnight", Touch::advance, End::after,
         Between::midnight, {"Zaliczka"}},
        {"an advance written, its answer lost, then \"Usuń konto\" of the customer", Touch::advance, End::after,
         Between::delete_account, {"Zaliczka"}},
        {"Zachowaj, its answer lost, then \"Faktura\"", Touch::keep, End::after, Between::invoice, {"Wplata", "Zakup"}},
        {"Zachowaj over the invoice's preview, ending before its change is written, then \"WYDRUK\"", Touch::keep,
         End::before, Between::preview_wydruk, {"Wplata", "Zakup"}},
        {"Zachowaj, its answer lost, then another customer's NIP", Touch::keep, End::after, Between::other_nip,
         {"Wplata", "Zakup"}},
        {"Zachowaj over the question of \"Paragon\", its answer lost, then TAK", Touch::keep, End::after,
         Between::receipt_asked, {"Wplata", "Zakup"}},
        {"Zachowaj on the payment screen's card, its answer lost", Touch::card_keep, End::after, Between::nothing,
         {"Zakup"}},
        {"Zachowaj on the payment screen's card, ending before its change is written, then \"Drukuj\"",
         Touch::card_keep, End::before, Between::invoice, {"Zakup"}},
        {"Zachowaj at 23:59, its answer lost, the till switched off and the same lunch kept the next morning",
         Touch::keep, End::after, Between::next_morning_restart, {"Wplata", "Zakup", "Wplata", "Zakup"}},
        {"an advance written, its answer lost, then another advance of the same amount paid", Touch::advance,
         End::after, Between::second_advance, {"Zaliczka", "Zaliczka"}},
        {"Zachowaj at 23:59, its answer lost, the same lunch sold and kept the next day", Touch::keep, End::after,
         Between::next_day_sale, {"Wplata", "Zakup", "Wplata", "Zakup"}},
        {"an advance typed with the server away, then the till screen's key", Touch::advance, End::before,
         Between::till_key, {"Zaliczka"}, {}, true},
        {"a refund written, its answer lost, then the till screen's key", Touch::refund, End::after,
         Between::till_key, {"Zwrot"}, {"50.00"}},
        {"a refund written, its answer lost, the till restarted, then its key", Touch::refund, End::after,
         Between::restart_till_key, {"Zwrot"}, {"50.00"}},
        {"an advance on the card's window written, its answer lost, then Zachowaj there: its credit counts",
         Touch::card_advance, End::after, Between::nothing, {"Zaliczka", "Zakup"}},
        {"an advance typed with the server away, another of the same amount paid with it still away",
         Touch::advance, End::before, Between::second_advance_away, {"Zaliczka", "Zaliczka"}, {}, true},
        {"a refund written, its answer lost, kept as the version before did, the folder copied to Kasa2",
         Touch::refund, End::after, Between::earlier_form_copied, {"Zwrot"}, {"50.00"}},
        {"a refund written, its answer lost, an invoice waiting, the folder copied to Kasa2", Touch::refund,
         End::after, Between::copied_folder, {"Zwrot", "Wplata", "Zakup", "Faktura"}, {"50.00"}},
    };
    counter_ready();
    QStringList kinds{QStringLiteral("Rejestracja")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const auto open_account = [&] {
            if (c.touch == Touch::keep) {
                sale_for_customer();
            } else if (c.touch == Touch::card_keep || c.touch == Touch::card_advance) {
                // DODAJ, the cutlet, KASA, "Karta klienta", the customer.
                checkout({0});
                ASSERT_TRUE(form_shown("frm10"));
                ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
                ASSERT_TRUE(form_shown("kontofrm1"));
                type_customer();
            } else {
                register_customer(backoffice::AccountsMode::database);
            }
        };
        open_account();
        // A refund pays out a credit of 50.00, put on the account by another
        // till; the card's purchase is paid from it, or from an advance taken
        // on the card's window where there is none.
        if (c.touch == Touch::refund || c.touch == Touch::card_keep || c.touch == Touch::card_advance) {
            const qint64 credit = c.touch == Touch::card_advance ? 0 : 5000;
            const qint64 balance = backoffice::read_ledger(ledger(), nip, QStringLiteral("1")).totals.balance;
            if (balance < credit) {
                other_till_books(backoffice::LedgerKind::advance, credit - balance);
                kinds << QStringLiteral("Zaliczka");
                show_statement();
            } else if (balance > credit) {
                other_till_books(backoffice::LedgerKind::purchase, balance - credit);
                kinds << QStringLiteral("Zakup");
                show_statement();
            }
        }
        ASSERT_EQ(ledger_kinds(), kinds);
        // The card's statement said that the credit was short before.
        if ((c.touch == Touch::card_keep || c.touch == Touch::card_advance) && asking())
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        if (c.between == Between::midnight || c.between == Between::next_morning_restart)
            io::set_clock(QDateTime(io::today(), QTime(23, 59)));
        // The refund's questions answered TAK, each asking the amount given.
        const auto answer_refund = [&](const QStringList& amounts) {
            ASSERT_TRUE(asking()) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(question().endsWith(QString::fromUtf8("Czy wykonać zwrot?"))) << question().toStdString();
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            for (const QString& amount : amounts) {
                ASSERT_TRUE(asking()) << messages.texts.join('|').toStdString();
                EXPECT_TRUE(question().startsWith(QString::fromUtf8("Wypłać klientowi kwotę: ") + amount + QStringLiteral(" zł.")))
                    << question().toStdString();
                ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            }
            EXPECT_FALSE(asking());
        };
        const auto refund = [&](const QStringList& amounts) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 84));  // " Zwrot    zaliczki"
            answer_refund(amounts);
        };
        // How often the drawer opened.
        const auto drawer_opens = [&] {
            return std::count_if(printer.operations.begin(), printer.operations.end(),
                                 [](const QString& o) { return o.startsWith(QStringLiteral("szuflada")); });
        };
        bool first = true;
        const auto touch = [&](const QStringList& asked) {
            messages.take();
            switch (c.touch) {
            case Touch::keep:
                ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_keep));  // "Zachowaj"
                probe::settle();
                break;
            case Touch::card_keep:
                ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_keep));  // "Zachowaj"
                probe::settle();
                break;
            case Touch::advance:
                ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 83));  // " Wpłata   zaliczki"
                ASSERT_TRUE(form_shown("frm33"));
                keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
                // Typed again while it waits: asked before the drawer opens
                // whether it is a new payment.
                if (!first) {
                    EXPECT_EQ(drawer_opens(), 0);
                    ASSERT_TRUE(asking()) << messages.texts.join('|').toStdString();
                    EXPECT_EQ(question(), QString::fromUtf8("Zaliczka 50.00 zł dla BAR LIPA czeka na zapis. Czy to nowa wpłata?"));
                    ASSERT_TRUE(probe::click(QLatin1String(c.between == Between::second_advance ? "ptak" : "pnie")));
                    EXPECT_EQ(drawer_opens(), c.between == Between::second_advance ? 1 : 0);
                }
                break;
            case Touch::refund:
                refund(asked);
                break;
            case Touch::card_advance:
                if (first) {
                    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_advance));  // "Wpłata"
                    ASSERT_TRUE(form_shown("frm33"));
                    keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
                } else {
                    // "Zachowaj": the advance kept is the customer's credit, never
                    // called short.
                    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_keep));
                    probe::settle();
                    EXPECT_FALSE(asking()) << question().toStdString();
                }
                break;
            }
            first = false;
        };
        printer.operations.clear();
        if (c.between == Between::preview_wydruk) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
            probe::settle();
            ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0));
        } else if (c.between == Between::receipt_asked) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_receipt));  // "Paragon"
            ASSERT_TRUE(asking());
        }
        if (c.away) {
            probe::FtpServer gone;
            gone.write_profile(program);
        } else {
            server.end_at(c.end, QStringLiteral("RNTO"), QStringLiteral(".knt"), 1);
        }
        touch({QStringLiteral("50.00")});
        EXPECT_TRUE(c.away || server.ended());
        EXPECT_FALSE(messages.texts.contains(kept_text));
        EXPECT_EQ(kept_items("operacja").size(), 1) << messages.texts.join('|').toStdString();
        // The drawer opens for an advance kept to be booked, never for a refund
        // not booked for certain.
        EXPECT_EQ(drawer_opens(), c.touch == Touch::advance || c.touch == Touch::card_advance ? 1 : 0);
        if (c.touch == Touch::advance)
            EXPECT_EQ(probe::caption(QStringLiteral("zalegla")), QStringLiteral("Operacja konta czeka na zapis"));
        if (c.touch == Touch::card_keep) {
            // The order is the account's: not on the payment screen, not held.
            EXPECT_FALSE(form_shown("frm10"));
            EXPECT_EQ(till().order.checkout_kind, order::checkout::ordinary);
            EXPECT_EQ(till().order.held.receipt_total, 0);
            EXPECT_TRUE(till().order.groups.isEmpty());
        }
        if (!c.away)
            ASSERT_TRUE(server.start());
        server.write_profile(program);
        const QString waits = QStringLiteral("Operacja konta czeka na zapis.");

        switch (c.between) {
        case Between::nothing:
            break;
        case Between::keep_same_customer:
            // Another sale of the customer kept on the account from the same till.
            backoffice::close_account_form();
            sale_for_customer();
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_keep));
            probe::settle();
            EXPECT_TRUE(messages.texts.contains(kept_text)) << messages.texts.join('|').toStdString();
            open_account();
            break;
        case Between::midnight:
            io::set_clock(QDateTime(io::today().addDays(1), QTime(0, 1)));
            break;
        case Between::next_morning_restart:
            io::set_clock(QDateTime(io::today().addDays(1), QTime(7, 30)));
            restart_till(pages);
            open_account();
            break;
        case Between::other_till_advance:
            other_till_books(backoffice::LedgerKind::advance, 2000);
            break;
        case Between::other_till_purchase:
            other_till_books(backoffice::LedgerKind::purchase, 2400);
            break;
        case Between::back_to_till:
            // The sale is the account's: no receipt instead, the till's screen at once.
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::open_receipt));  // "Paragon"
            EXPECT_EQ(messages.take(), QStringList{QStringLiteral("Operacja konta czeka na zapis.")});
            EXPECT_FALSE(asking());
            EXPECT_FALSE(form_shown("kontofrm1"));
            EXPECT_EQ(probe::caption(QStringLiteral("zalegla")), QStringLiteral("Operacja konta czeka na zapis"));
            break;
        case Between::second_advance:
            break;
        case Between::next_day_sale:
            backoffice::close_account_form();
            io::set_clock(QDateTime(io::today().addDays(1), QTime(12, 0)));
            open_account();
            break;
        case Between::till_key:
            backoffice::close_account_form();
            break;
        case Between::restart_till_key:
            restart_till(pages);
            break;
        case Between::copied_folder: {
            // An invoice of the customer left waiting: its entries written, their
            // answer lost.
            backoffice::close_account_form();
            sale_for_customer();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
            probe::settle();
            server.end_at(End::after, QStringLiteral("RNTO"), QStringLiteral(".knt"), 1);
            ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
            probe::settle();
            EXPECT_TRUE(server.ended());
            ASSERT_TRUE(server.start());
            server.write_profile(program);
            ASSERT_EQ(kept_items("faktura").size(), 1);
            const QStringList pdfs = QDir(program + QStringLiteral("/Wydruki")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            // The program folder copied to set up a second till, Kasa2, and started
            // there: it puts both aside, naming the till that kept them, and
            // finishes nothing of them.
            const QString copy = QFileInfo(program).absolutePath() + QStringLiteral("/kasa2");
            probe::copy_tree(program, copy);
            QByteArray init = probe::read_bytes(copy + QStringLiteral("/init.inf"));
            ASSERT_TRUE(init.contains("Bistro=Kasa1#"));
            probe::write_bytes(copy + QStringLiteral("/init.inf"), init.replace("Bistro=Kasa1#", "Bistro=Kasa2#"));
            const QMap<QString, QByteArray> files = server_files();
            printer.operations.clear();
            io::set_program_folder(copy);
            const QStringList said = restart_till(pages);
            EXPECT_EQ(till().startup.till_name, QStringLiteral("Kasa2"));
            for (const QString& aside : {QStringLiteral("operacji BAR LIPA kasy Kasa1 odłożony jako operacja-"),
                                         QStringLiteral("faktury FA 001/2026 kasy Kasa1 odłożony jako faktura-")})
                EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const QString& m) {
                    return m.startsWith(QString::fromUtf8("Zapis niedokończonej ") + aside);
                })) << aside.toStdString() << "\n" << said.join('|').toStdString();
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QString());
            order::show_waiting_invoices();
            if (probe::visible(QStringLiteral("zalegla")))
                ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
            probe::settle();
            EXPECT_FALSE(asking());
            EXPECT_TRUE(QDir(copy + QStringLiteral("/Bistro/konta/zachowane")).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
            EXPECT_EQ(server_files(), files);
            EXPECT_TRUE(printer.operations.isEmpty());
            // Kasa1 again, its own items on its key.
            io::set_program_folder(program);
            restart_till(pages);
            EXPECT_EQ(QDir(program + QStringLiteral("/Wydruki")).entryList({QStringLiteral("*.pdf")}, QDir::Files), pdfs);
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QStringLiteral("Faktura FA 001/2026 czeka na wydruk"));
            break;
        }
        case Between::second_advance_away: {
            // Still away: the account is unread, not locked. The new payment is
            // kept as the first was, the drawer opened for it; the window's link
            // sign says the server is away.
            probe::FtpServer gone;
            gone.write_profile(program);
            messages.take();
            printer.operations.clear();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 83));  // " Wpłata   zaliczki"
            keypad({4, 10, 10, 10, 13});  // " 5", " 0", " 0", " 0", " ZAPISZ"
            ASSERT_TRUE(asking());
            EXPECT_EQ(question(), QString::fromUtf8("Zaliczka 50.00 zł dla BAR LIPA czeka na zapis. Czy to nowa wpłata?"));
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            EXPECT_FALSE(messages.texts.contains(QStringLiteral("Blokada konta"))) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Brak połączenia.")));
            EXPECT_EQ(drawer_opens(), 1);
            EXPECT_EQ(kept_items("operacja").size(), 2);
            EXPECT_TRUE(probe::visible(QStringLiteral("fpole"), 96));  // "OFFLINE"
            EXPECT_FALSE(probe::visible(QStringLiteral("fpole"), 95));
            server.write_profile(program);
            backoffice::close_account_form();
            break;
        }
        case Between::earlier_form_copied: {
            // The refund's file as the version before wrote it: no till named.
            backoffice::close_account_form();
            const QStringList kept = kept_items("operacja");
            ASSERT_EQ(kept.size(), 1);
            const QString path = program + QStringLiteral("/Bistro/konta/zachowane/") + kept.front();
            QByteArray bytes = probe::read_bytes(path);
            const QByteArray till_lines = "KASA OPERACJA 4\n" + backoffice::kept_till_bytes(backoffice::this_till(till()));
            ASSERT_TRUE(bytes.startsWith(till_lines));
            probe::write_bytes(path, bytes.replace(0, till_lines.size(), "KASA OPERACJA 3\n"));
            // The folder copied to Kasa2: its key asks whether the refund is that
            // till's; NIE puts it aside there, and nothing is paid or booked.
            const QString copy = QFileInfo(program).absolutePath() + QStringLiteral("/kasa2-earlier");
            QDir(copy).removeRecursively();
            probe::copy_tree(program, copy);
            QByteArray init = probe::read_bytes(copy + QStringLiteral("/init.inf"));
            probe::write_bytes(copy + QStringLiteral("/init.inf"), init.replace("Bistro=Kasa1#", "Bistro=Kasa2#"));
            const QMap<QString, QByteArray> files = server_files();
            io::set_program_folder(copy);
            restart_till(pages);
            printer.operations.clear();
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QStringLiteral("Operacja konta do potwierdzenia"));
            order::show_waiting_invoices();
            ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
            ASSERT_TRUE(asking());
            EXPECT_EQ(question(), QString::fromUtf8("Zapis poprzedniej wersji programu bez nazwy kasy: zwrot 50.00 zł dla "
                                                    "BAR LIPA. Czy to operacja tej kasy (Kasa2)?"));
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
            EXPECT_FALSE(asking()) << messages.texts.join('|').toStdString();
            EXPECT_TRUE(QDir(copy + QStringLiteral("/Bistro/konta/zachowane")).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QString());
            EXPECT_TRUE(printer.operations.isEmpty());
            EXPECT_EQ(server_files(), files);
            // Kasa1 again: its key asks too (answered TAK below).
            io::set_program_folder(program);
            restart_till(pages);
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QStringLiteral("Operacja konta do potwierdzenia"));
            break;
        }
        case Between::delete_account:
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::base_delete));  // "Usuń konto"
            EXPECT_FALSE(asking());
            EXPECT_EQ(messages.take(), (QStringList{QStringLiteral("Operacja konta czeka na zapis."),
                                                    QString::fromUtf8("Nie można usunąć konta")}));
            break;
        case Between::invoice:
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), c.touch == Touch::card_keep
                                                                  ? backoffice::account_key::settle_print  // "Drukuj"
                                                                  : backoffice::account_key::open_invoice));  // "Faktura"
            probe::settle();
            EXPECT_EQ(messages.take(), QStringList{waits});
            EXPECT_FALSE(probe::visible(QStringLiteral("fakturakey"), 0));
            break;
        case Between::preview_wydruk:
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
            probe::settle();
            EXPECT_EQ(messages.take(), (QStringList{QStringLiteral("Drukowanie faktury"), waits}));
            kasa::services().page_printer.get().close_preview();
            break;
        case Between::other_nip:
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::nip_field));
            EXPECT_EQ(messages.take(), QStringList{waits});
            QTest::keyClicks(accounts_window().literki, dab().nip);
            EXPECT_EQ(till().backoffice.selected_account_number, lipa().number);
            EXPECT_EQ(till().backoffice.account.row(0).nip, lipa().nip);
            break;
        case Between::receipt_asked:
            ASSERT_TRUE(asking());
            messages.take();
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            EXPECT_EQ(messages.take(), QStringList{waits});
            EXPECT_FALSE(form_shown("kontofrm1"));
            EXPECT_EQ(probe::caption(QStringLiteral("zalegla")), QStringLiteral("Operacja konta czeka na zapis"));
            break;
        }
        // The sale is on no receipt and no invoice meanwhile.
        EXPECT_TRUE(printer.operations.filter(QStringLiteral("receipt")).isEmpty());
        EXPECT_TRUE(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(program + QStringLiteral("/Wydruki")).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        EXPECT_EQ(kept_items("operacja").size(), c.between == Between::second_advance_away ? 2 : 1)
            << messages.texts.join('|').toStdString();
        printer.operations.clear();
        const bool by_key = c.between == Between::back_to_till || c.between == Between::receipt_asked
                            || c.between == Between::till_key || c.between == Between::restart_till_key
                            || c.between == Between::copied_folder || c.between == Between::second_advance_away
                            || c.between == Between::earlier_form_copied;
        if (by_key) {
            // A refund shows on the key with its customer and amount, and is paid
            // out through its questions.
            if (c.touch == Touch::refund && c.between != Between::copied_folder
                && c.between != Between::earlier_form_copied)
                EXPECT_EQ(kasa::services().invoices.get().waiting_caption(),
                          QString::fromUtf8("Zwrot 50.00 zł dla BAR LIPA czeka na wypłatę"));
            messages.take();
            order::show_waiting_invoices();
            ASSERT_TRUE(probe::click(QStringLiteral("zalegla")));
            probe::settle();
            // Kept as the version before did: this till's once its cashier says so.
            if (c.between == Between::earlier_form_copied) {
                ASSERT_TRUE(asking());
                EXPECT_TRUE(question().endsWith(QStringLiteral("Czy to operacja tej kasy (Kasa1)?"))) << question().toStdString();
                ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            }
            if (c.touch == Touch::refund)
                answer_refund(c.asked);
            order::show_waiting_invoices();
            EXPECT_FALSE(probe::visible(QStringLiteral("zalegla")));
        } else {
            touch(c.asked);
        }
        const bool on_window = c.between != Between::back_to_till && c.between != Between::receipt_asked;
        const bool sale = c.touch == Touch::keep || c.touch == Touch::card_keep || c.touch == Touch::card_advance;
        if (sale && on_window)
            EXPECT_TRUE(messages.texts.contains(kept_text)) << messages.texts.join('|').toStdString();
        if (c.between == Between::copied_folder) {
            // The waiting invoice printed once, by the till that issued it: one
            // number, its record, its two copies.
            EXPECT_TRUE(kept_items("faktura").isEmpty());
            EXPECT_EQ(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).size(), 1);
            QVector<int> listed;
            for (const backoffice::InvoiceListLine& l :
                 backoffice::read_invoice_list(probe::read_bytes(server.path(QStringLiteral("Bistro/konta/faktury.lst")))))
                listed << l.number;
            EXPECT_EQ(listed, QVector<int>{1});
            EXPECT_EQ(QDir(program + QStringLiteral("/Wydruki")).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2);
        }
        if (c.touch == Touch::advance)
            EXPECT_EQ(drawer_opens(), c.between == Between::second_advance ? 1 : 0);
        kinds << c.booked;
        EXPECT_TRUE(kept_items("operacja").isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ledger_kinds(), kinds);
        const QVector<backoffice::LedgerRow> rows = backoffice::read_ledger(ledger(), nip, QStringLiteral("1")).rows;
        if (c.touch == Touch::refund) {
            // Paid out once, what the refund booked.
            EXPECT_EQ(printer.operations, QStringList{QStringLiteral("szuflada Zwrot booked")});
            const auto zwrot = std::find_if(rows.rbegin(), rows.rend(),
                                            [](const backoffice::LedgerRow& r) { return r.kind == QLatin1String("Zwrot"); });
            ASSERT_NE(zwrot, rows.rend());
            EXPECT_EQ(zwrot->amount, QLatin1Char('-') + c.asked.back());
        } else {
            EXPECT_TRUE(printer.operations.filter(QStringLiteral("receipt")).isEmpty());
            if (c.touch != Touch::advance)
                EXPECT_TRUE(printer.operations.isEmpty());
        }
        if (c.touch == Touch::card_keep || c.touch == Touch::card_advance) {
            // The purchase of the cutlet, once, paid from the credit.
            ASSERT_EQ(rows.back().kind, QStringLiteral("Zakup"));
            EXPECT_EQ(rows.back().amount, QStringLiteral("-24.00"));
            EXPECT_TRUE(ledger().mid(ledger().lastIndexOf("Zakup")).contains("*1=Schabowy+2400-1000")) << ledger().toStdString();
            EXPECT_EQ(till().order.checkout_kind, order::checkout::ordinary);
            EXPECT_EQ(till().order.held.receipt_total, 0);
        }
        // No invoice of a kept sale (the copied folder's row leaves one of its own
        // waiting, printed by its till's key).
        if (c.between != Between::copied_folder)
            EXPECT_TRUE(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(ledger(dab().nip).isEmpty());  // the other customer's NIP books nothing
        if (sale)
            EXPECT_FALSE(form_shown("kontofrm1"));
        backoffice::close_account_form();
    }
}

// A kept operation whose file is damaged never ends as done. The sale a kept
// "Zachowaj" held (the window's, or the payment screen's card) goes back to the
// window, said with its customer and amount, and is booked once by the next
// "Zachowaj". A damaged refund is named by its customer and amount where the
// readable part of its file tells them; else the message names the file for the
// office to check. Nothing of a damaged item is booked or paid out.
TEST_F(WiredAccounts, ADamagedKeptOperationIsNeverDone)
{
    using End = probe::FtpServer::EndAt;
    const QString program = fresh.folders.program();
    fiscal::PagePrinting pages(program + QStringLiteral("/Wydruki"));
    kasa::services().page_printer.set(&pages);
    enum class Touch { keep, card_keep, refund };
    const struct {
        const char* when;
        Touch touch;
        End end;
        bool wholly;  // the whole file unreadable, not only its end
        QStringList booked;  // by the touches after the damage
        const char* named;   // what the message names of the damaged item
    } cases[] = {
        {"the window's Zachowaj ending before its change, its end lost", Touch::keep, End::before, false,
         {"Wplata", "Zakup"}, "operacji BAR LIPA (wpłata 24.00 zł, zakup 24.00 zł)"},
        {"the card's Zachowaj ending before its change, wholly damaged", Touch::card_keep, End::before, true, {"Zakup"},
         "operacji"},
        {"a refund written, its answer lost, its end lost", Touch::refund, End::after, false, {},
         "operacji BAR LIPA (zwrot 50.00 zł)"},
        {"a refund written, its answer lost, wholly damaged", Touch::refund, End::after, true, {}, "operacji"},
    };
    counter_ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.touch == Touch::keep) {
            sale_for_customer();
        } else if (c.touch == Touch::card_keep) {
            checkout({0});
            ASSERT_TRUE(probe::click(QStringLiteral("kontokey")));
            type_customer();
        } else {
            register_customer(backoffice::AccountsMode::database);
        }
        // A credit of 50.00 from another till: the card pays from it, the
        // refund pays it out.
        const qint64 balance = backoffice::read_ledger(ledger(), nip, QStringLiteral("1")).totals.balance;
        if (c.touch != Touch::keep && balance != 5000) {
            if (balance < 5000)
                other_till_books(backoffice::LedgerKind::advance, 5000 - balance);
            else
                other_till_books(backoffice::LedgerKind::purchase, balance - 5000);
            show_statement();
        }
        if (asking())
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        const int keep_key = c.touch == Touch::keep ? backoffice::account_key::open_keep
                                                    : backoffice::account_key::settle_keep;  // "Zachowaj"
        server.end_at(c.end, QStringLiteral("RNTO"), QStringLiteral(".knt"), 1);
        if (c.touch == Touch::refund) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 84));  // " Zwrot    zaliczki"
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));  // "Wypłać klientowi kwotę: 50.00 zł."
        } else {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), keep_key));
            probe::settle();
        }
        ASSERT_TRUE(server.ended());
        ASSERT_TRUE(server.start());
        server.write_profile(program);
        // What the sale brought to the drawer is on the day's record once, however
        // often it is kept.
        const qint64 drawer_kept = order::drawer_cash_of_day(io::today()).amount;
        const QStringList kept = kept_items("operacja");
        ASSERT_EQ(kept.size(), 1);
        const QString path = program + QStringLiteral("/Bistro/konta/zachowane/") + kept.front();
        const QByteArray bytes = probe::read_bytes(path);
        // Its end lost: cut inside the ledger sent, after its entries.
        probe::write_bytes(path, c.wholly ? QByteArray("KASA\n") : bytes.left(bytes.indexOf("koniec") - 20));
        const QStringList kinds = ledger_kinds();
        printer.operations.clear();
        const QString aside = QString::fromUtf8("Uszkodzony zapis niedokończonej ") + QString::fromUtf8(c.named)
                              + QStringLiteral(" zachowany jako ") + kept.front() + QStringLiteral(".uszkodzony")
                              + (c.wholly ? QString::fromUtf8(". Biuro musi go sprawdzić.") : QString());
        if (c.touch == Touch::refund) {
            // Said at the next start; the till's key has nothing to pay out.
            backoffice::close_account_form();
            const QStringList said = restart_till(pages);
            EXPECT_TRUE(said.contains(aside)) << aside.toStdString() << "\n" << said.join('|').toStdString();
            EXPECT_EQ(kasa::services().invoices.get().waiting_caption(), QString());
            EXPECT_TRUE(printer.operations.isEmpty());
            EXPECT_EQ(ledger_kinds(), kinds);
            continue;
        }
        // The sale back on the window, said with its customer and amount: not
        // kept, and on no document.
        messages.take();
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), keep_key));
        probe::settle();
        const QStringList said = messages.take();
        EXPECT_EQ(said, (QStringList{aside, QString::fromUtf8("Zapis sprzedaży 24.00 zł dla BAR LIPA uszkodzony. Sprzedaż "
                                                               "nie jest zapisana na koncie.")}))
            << said.join('|').toStdString();
        EXPECT_TRUE(form_shown("kontofrm1"));
        EXPECT_EQ(ledger_kinds(), kinds);
        EXPECT_TRUE(QDir(server.path(QStringLiteral("Bistro/faktury"))).entryList(QDir::Files).isEmpty());
        // The card's sale, issued to the account already, is not dropped by "Anuluj".
        if (c.touch == Touch::card_keep) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), backoffice::account_key::settle_cancel));  // "Anuluj"
            EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8("Sprzedaż 24.00 zł dla BAR LIPA nie jest zapisana na koncie.")});
            EXPECT_TRUE(form_shown("kontofrm1"));
        }
        // "Zachowaj" again books it, once.
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), keep_key));
        probe::settle();
        EXPECT_TRUE(messages.take().contains(QStringLiteral("Faktura zachowana")));
        EXPECT_EQ(ledger_kinds(), kinds + c.booked);
        EXPECT_TRUE(kept_items("operacja").isEmpty());
        EXPECT_FALSE(form_shown("kontofrm1"));
        EXPECT_TRUE(printer.operations.filter(QStringLiteral("receipt")).isEmpty());
        EXPECT_EQ(order::drawer_cash_of_day(io::today()).amount, drawer_kept);
    }
}
