// The demo's invoice as docs/tour-accounts.md walks it, on the demo program
// folder against the demo's FTP server, with the page printing's jobs as PDF files
// (a program of its own: the wired page printing takes its PDF folder at the first
// wiring).
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/text/numbers.h"
#include "common/ui/kit.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/order/change_window.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/services.h"
#include "kasa/startup/main_program.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/demo_on_server.h"
#include "tests/support/ftp_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using kasa::till;

namespace {

using probe::pdf_text;

// A sale on "Faktura", a customer typed in the accounts window, its "Faktura"
// key, "OPCJE", a template and "WYDRUK": two copies in the PDF folder, the
// invoice in the firm's faktury folder on the server, and the customer's ledger
// there balanced: the payment is the amount due, not the note handed over.
TEST(DemoInvoice, TheInvoiceLandsInThePdfsAndOnTheServer)
{
    DemoOnServer demo;
    ASSERT_TRUE(demo.server.running());
    probe::FtpServer& server = demo.server;
    const QString& program = demo.program;
    const QString pdfs = program + QStringLiteral("/Wydruki");
    qputenv("KASA_PRINTER_PDF", pdfs.toLocal8Bit());
    kasa::wire_till_parts();
    MessageLog messages;
    ASSERT_TRUE(startup::start_program(QString()));

    // The customer card, "Faktura", then the sale of the first dish paid with a
    // 50 zł note: its receipt becomes the invoice's lines and the accounts
    // window opens.
    till().order.current_cashier = QStringLiteral("Welkor");
    order::load_product_tables();
    ui::find_form(QStringLiteral("frm6"))->hide();
    ui::find_form(QStringLiteral("frm3"))->show();
    ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
    ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));
    EXPECT_EQ(till().backoffice.invoice_mode, 1);
    order::add_product(0);
    order::show_basket();
    order::start_payment();
    till().order.banknote_value = 50;
    order::ckeylog_Click(1003);
    order::issue_paid_receipt();
    ASSERT_EQ(till().backoffice.invoice_items.size(), 1);
    ASSERT_TRUE(probe::visible(QStringLiteral("fpole"), 65));

    // The NIP 1234567890, the firm "BAR", the person "JAN" and the address "LIPNA 12".
    type_demo_customer();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));  // "Faktura": the preview
    probe::settle();
    ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0)) << messages.texts.join('|').toStdString();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 1));  // "OPCJE"
    probe::settle();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 4));  // "Usługa gastronomiczna"
    probe::settle();
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 0));  // "WYDRUK"
    probe::settle();

    const QStringList printed = QDir(pdfs).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(printed.size(), 2) << messages.texts.join('|').toStdString();
    for (const QString& pdf : printed) {
        const QString text = pdf_text(pdfs + QLatin1Char('/') + pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Nr: FA 001/2026"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("Bistro Pod Lipą"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("Usługa gastronomiczna VAT "))) << text.toStdString();
    }
    const QString stored = QStringLiteral("Bistro/faktury/Faktura 1 Kasa1 12.12.2026.fak");
    const std::optional<backoffice::InvoiceRecord> record =
        backoffice::read_invoice_bytes(probe::read_bytes(server.path(stored)));
    ASSERT_TRUE(record.has_value()) << QDir(server.path("Bistro/faktury")).entryList().join('|').toStdString();
    EXPECT_EQ(record->template_choice, 3);
    EXPECT_EQ(record->buyer.firm, QStringLiteral("BAR"));
    ASSERT_EQ(record->items.size(), 1);
    EXPECT_EQ(record->items[0].quantity, 1000);
    const backoffice::LedgerReading ledger = backoffice::read_ledger(
        probe::read_bytes(server.path(QStringLiteral("Bistro/konta/1234567890.knt"))), QStringLiteral("1234567890"),
        record->buyer.number);
    QStringList kinds;
    for (const backoffice::LedgerRow& row : ledger.rows)
        kinds << row.kind;
    EXPECT_EQ(kinds, (QStringList{"Rejestracja", "Wplata", "Zakup", "Faktura"}));
    const qint64 due = till().order.issued.payment.due;
    EXPECT_GT(due, 0);
    EXPECT_EQ(till().order.issued.payment.paid, 5000);
    EXPECT_EQ(ledger.rows.value(1).amount, text::picture(double(due) / 100, QStringLiteral("0.00")));
    EXPECT_EQ(ledger.rows.value(2).amount, text::picture(double(-due) / 100, QStringLiteral("0.00")));
    EXPECT_EQ(ledger.totals.balance, 0);
    EXPECT_EQ(ledger.totals.to_invoice, 0);
    EXPECT_FALSE(probe::visible(QStringLiteral("kontofrm1")));

    qunsetenv("KASA_PRINTER_PDF");
}

}  // namespace
