// The demo's invoice as the README walks it, on the demo program folder against
// the demo's FTP server, with the page printing's jobs as PDF files (a program of
// its own: the wired page printing takes its PDF folder at the first wiring).
#include "common/io/clock.h"
#include "common/io/files.h"
#include "kasa/backoffice/account_procedures.h"
#include "kasa/backoffice/invoice_file.h"
#include "kasa/backoffice/invoice_lines.h"
#include "kasa/services.h"
#include "kasa/startup/main_program.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using kasa::till;

namespace {

QString pdf_text(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForFinished(20000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A sale on "Faktura", a customer typed in the accounts window, its "Faktura"
// key, "OPCJE", a template and "WYDRUK": two copies in the PDF folder and the
// invoice in the firm's faktury folder on the server.
TEST(DemoInvoice, TheInvoiceLandsInThePdfsAndOnTheServer)
{
    FreshTill fresh;
    probe::FtpServer server;
    ASSERT_TRUE(server.running());
    const QString program = fresh.folders.program();
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QFile::remove(program + "/README.txt");
    probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
    server.write_profile(program);
    for (int n = 1; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
    const QString pdfs = program + QStringLiteral("/Wydruki");
    qputenv("KASA_PRINTER_PDF", pdfs.toLocal8Bit());
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 5)));
    kasa::wire_till_parts();
    MessageLog messages;
    ASSERT_TRUE(startup::start_program(QString()));

    // "Faktura" over the till screen, then the sale of a cutlet: its receipt
    // becomes the invoice's lines and the accounts window opens.
    backoffice::choose_document(3);
    order::StoredOrder sale;
    order::ReceiptPosition cutlet;
    cutlet.name = QStringLiteral("Kotlet schabowy");
    cutlet.price = 25.00;
    cutlet.quantity = 1;
    cutlet.vat = QStringLiteral("A");
    sale.positions = {cutlet};
    backoffice::receipt_to_invoice_lines(till(), {sale});
    till().order.payment.paid = 2500;
    ASSERT_TRUE(kasa::services().accounts.get().show(backoffice::AccountsMode::open));

    // The NIP 1234567890, the firm "BAR", the person "JAN" and the address "LIPNA 12".
    for (const int key : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    const std::pair<int, std::vector<int>> fields[] = {
        {4, {47, 32, 24}}, {5, {38, 32, 48}}, {6, {40, 28, 30, 48, 32, 50, 10, 11}}};
    for (const auto& [field, keys] : fields) {
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), field));
        for (const int key : keys)
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
    }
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
        EXPECT_TRUE(text.contains(QString::fromUtf8("Usługa gastronomiczna VAT 23%"))) << text.toStdString();
    }
    const QString stored = QStringLiteral("Bistro/faktury/Faktura 1 Kasa1 12.12.2026.fak");
    const std::optional<backoffice::InvoiceRecord> record =
        backoffice::read_invoice_bytes(probe::read_bytes(server.path(stored)));
    ASSERT_TRUE(record.has_value()) << QDir(server.path("Bistro/faktury")).entryList().join('|').toStdString();
    EXPECT_EQ(record->template_choice, 3);
    EXPECT_EQ(record->buyer[2], QStringLiteral("BAR"));
    EXPECT_FALSE(probe::visible(QStringLiteral("kontofrm1")));

    io::set_clock(QDateTime());
    qunsetenv("KASA_PRINTER_PDF");
    for (int n = 1; n <= 7; ++n)
        qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
}

}  // namespace
