#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/order/pending_sale.h"
#include "kasa/order/sale_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/order/stopping_printer.h"
#include "tests/kasa/order/till_folder_fixture.h"
#include "tests/support/damaged_files.h"
#include "tests/kasa/startup/message_log.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace order;
using kasa::services;
using kasa::till;
using reports::ask_confirmation;
using reports::ptak_Click;

namespace {

struct SaleFixture : TillFolderFixture {
    SaleFixture() : TillFolderFixture(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56))) {}
    void SetUp() override
    {
        TillFolderFixture::SetUp();
        QDir().mkpath(till_folder);
        t->order.current_cashier = QStringLiteral("Anna Nowak ");
        t->fiscal.cash_state.count = 42;
        // The till's own printer code, with the fiscal printer off.
        services().printer.set(&printer);
    }
    void TearDown() override
    {
        services().printer.set(nullptr);
        TillFolderFixture::TearDown();
    }

    // The two sample orders checked out, their payment accepted: 100 zł paid.
    void pay_sample_receipt()
    {
        t->order.receipt_orders = sample::two_orders();
        t->order.journal_paid_amount = 10000;
    }
    // The issue key's printing of the receipt being paid.
    void issue() { print_receipt(issue_receipt(), printer); }
    // The till's state as a new start has it before its start-up runs.
    void restart()
    {
        t = &kasa::reset_till();
        t->fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
        t->startup.company_name = QStringLiteral("Firma");
        t->startup.till_name = QStringLiteral("Kasa1");
    }
    QByteArray file(const QString& rel) const { return probe::read_bytes(till_folder + rel); }

    fiscal::SerialPrinter printer;
};

}  // namespace

TEST_F(SaleFixture, ReceiptIsRecordedOnceInAllThreeDayFiles)
{
    pay_sample_receipt();
    issue();
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_EQ(t->order.receipt_line_number, 3);

    // A repeat prints again and records nothing a second time, even with the
    // screen cleared and a new order checked out.
    t->order.receipt_orders.clear();
    t->order.groups = {sample::two_orders()[1]};
    t->fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    print_receipt(t->order.issued, printer);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));

    // The next receipt follows in every file; its orders take the next numbers.
    pay_sample_receipt();
    issue();
    const QByteArray par = file("/Zamowienia/12.12.2026.par");
    EXPECT_TRUE(par.startsWith(sample::golden("receipt.par")));
    EXPECT_TRUE(par.contains("\r\n~004=12:34:56\r\n"));
    EXPECT_TRUE(par.contains("\r\n~005=12:34:56\r\n"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap") + sample::golden("receipt.rap"));

    read_day_orders();
    EXPECT_EQ(t->order.last_order_number, 5);
    EXPECT_EQ(t->order.cashier_receipt_count, 4);
}

TEST_F(SaleFixture, AnUnwritableJournalIsReportedAndTheOtherFilesKeepTheSale)
{
    probe::write_bytes(till_folder + "/Raporty/Kas 12.12.2026.rap", "~10:00:00= 1[x]<1>(0){1}'B#\r\n");
    probe::write_bytes(till_folder + "/Zamowienia", "not a folder");
    pay_sample_receipt();
    MessageLog shown;
    issue();
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    // The cashier is told of each file that could not be written.
    ASSERT_EQ(shown.texts.size(), 2);
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("error print w append_order_journal   ")));
    EXPECT_TRUE(shown.texts[1].startsWith(QStringLiteral("error print w append_fiscal_journal   ")));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"),
              "~10:00:00= 1[x]<1>(0){1}'B#\r\n\r\n" + sample::golden("receipt.rap"));
    EXPECT_EQ(file("/Zamowienia"), "not a folder");
    const QByteArray log = probe::read_bytes(io::debug_log_path());
    EXPECT_TRUE(log.contains("append_order_journal"));
    EXPECT_TRUE(log.contains("append_fiscal_journal"));
}

TEST_F(SaleFixture, AnUnwritableSalesDayFileIsReportedAndTheJournalsKeepTheSale)
{
    probe::write_bytes(till_folder + "/Raporty", "not a folder");
    pay_sample_receipt();
    MessageLog shown;
    issue();
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("error print w append_sale_to_day_file   ")));
    EXPECT_EQ(file("/Raporty"), "not a folder");
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
}

TEST_F(SaleFixture, CheckoutNumbersTheFirstOrderOfTheDayTwo)
{
    order::OrderEntry e;
    e.lines = {{5, 0, 0, 0}};
    e.order_total = 2550;
    EXPECT_EQ(store_entered_order(e, sample::product, false, true), 2);
    ASSERT_EQ(t->order.groups.size(), 1);
    EXPECT_EQ(t->order.groups[0].positions.size(), 1);
    EXPECT_EQ(t->order.groups[0].end_mark.product, 999);  // end mark after the last position
    // A kept number stays; a new order after it takes the next.
    EXPECT_EQ(store_entered_order(e, sample::product, true, true), 2);
    EXPECT_EQ(store_entered_order(e, sample::product, false, true), 3);
    ASSERT_EQ(t->order.groups.size(), 3);
    EXPECT_EQ(t->order.groups[2].amount, 2550);
}

TEST_F(SaleFixture, YesToTheRepeatQuestionPrintsAgainWithoutRecordingTwice)
{
    reports::set_confirmed_actions({reports::ConfirmedAction{7, repeat_last_receipt, {}}});
    pay_sample_receipt();
    issue();
    t->order.receipt_orders.clear();
    const auto printed = t->order.issued.orders.size();
    ask_confirmation(QString::fromUtf8("Czy powtórzyć ostatnią transakcje?"), 7);
    ptak_Click();
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    EXPECT_EQ(t->order.issued.orders.size(), printed);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));

    // Before the first receipt of the run nothing is repeated.
    kasa::reset_till();
    till().fiscal.last_receipt_state = fiscal::LastReceipt::none_yet;
    ask_confirmation(QString::fromUtf8("Czy powtórzyć ostatnią transakcje?"), 7);
    ptak_Click();
    EXPECT_EQ(till().fiscal.last_receipt_state, fiscal::LastReceipt::none_yet);
}

TEST_F(SaleFixture, AReceiptAcrossMidnightKeepsOneDateInEveryFile)
{
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    pay_sample_receipt();
    // The printer took its time: the day files are written after midnight.
    AfterStepPrinter slow(printer, fiscal::ReceiptStep::open,
                          [] { io::set_clock(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 2))); });
    print_receipt(issue_receipt(), slow);
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    for (const char* f : {"/Zamowienia/12.12.2026.par", "/Zamowienia/12.12.2026.fis", "/Raporty/Kas 12.12.2026.rap"})
        EXPECT_TRUE(file(f).contains("23:59:59")) << f;
    for (const char* f : {"/Zamowienia/13.12.2026.par", "/Zamowienia/13.12.2026.fis", "/Raporty/Kas 13.12.2026.rap"})
        EXPECT_TRUE(file(f).isEmpty()) << f;
    // Only the dated paths are refreshed on the way: no init.inf is written.
    EXPECT_FALSE(QFileInfo::exists(folders.program() + QStringLiteral("/init.inf")));
}

TEST_F(SaleFixture, AnInvoiceGoesIntoTheJournalsOnly)
{
    t->backoffice.invoice_mode = 1;
    t->fiscal.last_receipt_state = fiscal::LastReceipt::none_yet;
    pay_sample_receipt();
    issue();
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/Raporty/Kas 12.12.2026.rap"));

    // A repeat offered later, with the till back on receipts, prints no fiscal
    // receipt for the invoiced sale and records nothing again.
    t->backoffice.invoice_mode = 0;
    t->fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    print_receipt(t->order.issued, printer);
    EXPECT_EQ(t->order.issued_print_stage, order::PrintStage::none);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/Raporty/Kas 12.12.2026.rap"));
}

TEST_F(SaleFixture, ARepeatPrintsAReceiptEvenWhenAnInvoiceWasBegunSince)
{
    // A receipt the printer never took, and an invoice begun for the next customer
    // before the repeat question is answered.
    pay_sample_receipt();
    t->order.issued = issue_receipt();
    t->order.issued_recorded = false;
    t->order.issued_print_stage = order::PrintStage::none;
    t->backoffice.invoice_mode = 1;
    t->fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    print_receipt(t->order.issued, printer);
    // It is printed and recorded as the receipt it was, in every file.
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(t->backoffice.invoice_mode, 1);
    EXPECT_EQ(t->fiscal.last_receipt_state, fiscal::LastReceipt::printed);
}

TEST_F(SaleFixture, TheInvoiceLinesAreTakenFromTheReceiptJustRecorded)
{
    struct Seen {
        qint32 orders = -1;
        qint32 first_number = -1;
        bool fis_written = false;
    };
    QVector<Seen> seen;
    struct NotedInvoices final : backoffice::Invoices {
        std::function<void(const order::IssuedReceipt&)> noted;
        void receipt_to_invoice_lines(const order::IssuedReceipt& receipt) override { noted(receipt); }
    } invoices;
    invoices.noted = [&](const order::IssuedReceipt& receipt) {
        seen.append({qint32(receipt.orders.size()), receipt.orders.value(0).number,
                     !file("/Zamowienia/12.12.2026.fis").isEmpty()});
    };
    services().invoices.set(&invoices);

    // A receipt: once, after its fiscal record.
    pay_sample_receipt();
    issue();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].orders, 2);
    EXPECT_EQ(seen[0].first_number, 2);
    EXPECT_TRUE(seen[0].fis_written);

    // A receipt the printer never took, repeated while the next customer's order
    // waits on the tables: the lines are those of the repeated receipt, and the
    // waiting order is back afterwards.
    t->order.issued_recorded = false;
    t->order.issued_print_stage = order::PrintStage::none;
    order::StoredOrder next = sample::two_orders()[1];
    next.number = 9;
    t->order.groups = {next};
    t->order.receipt_orders.clear();
    t->fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    print_receipt(t->order.issued, printer);
    services().invoices.set(nullptr);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].orders, 2);
    EXPECT_EQ(seen[1].first_number, 2);
    ASSERT_EQ(t->order.groups.size(), 1);
    EXPECT_EQ(t->order.groups[0].number, 9);
    EXPECT_TRUE(t->order.receipt_orders.isEmpty());
}

TEST_F(SaleFixture, AReceiptWhoseOrdersAreAllDeletedWritesOnlyItsFiscalRecord)
{
    pay_sample_receipt();
    for (order::StoredOrder& o : t->order.receipt_orders)
        o.positions.clear();
    issue();
    EXPECT_TRUE(file("/Zamowienia/12.12.2026.par").isEmpty());
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"),
              "\r\n~041=12:34:56\r\n*end=\r\n'Do zaplaty#0#\r\n'Wplata#100.00#\r\n"
              "_Anna Nowak=12:34:56----------------------\r\n");
}

// Without a fiscal device (the copy on screen) no printer can tell whether the
// sale happened: a sale cut off after its printing is completed at the next start.
TEST_F(SaleFixture, ASaleStoppedWithoutAFiscalDeviceIsCompletedAtTheNextStart)
{
    pay_sample_receipt();
    StoppingPrinter stopping(printer, fiscal::ReceiptStep::close);
    EXPECT_THROW(print_receipt(issue_receipt(), stopping), TillStopped);
    const std::optional<PendingSale> pending = read_pending_sale(probe::read_bytes(pending_sale_file()));
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->printer_count, PendingSale::not_by_printer);
    EXPECT_TRUE(file("/Zamowienia/12.12.2026.par").isEmpty());

    restart();
    MessageLog shown;
    complete_pending_sale(printer);
    EXPECT_EQ(shown.texts, QStringList{QString::fromUtf8(sale_completed_text)});
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
}

// Journals that could not be written keep the sale pending: the next start
// writes what they lack, and the sales day file that took its record is not
// written twice.
TEST_F(SaleFixture, AJournalThatCouldNotBeWrittenIsCompletedAtTheNextStart)
{
    probe::write_bytes(till_folder + "/Zamowienia", "not a folder");
    pay_sample_receipt();
    MessageLog shown;
    issue();
    EXPECT_EQ(shown.take().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(pending_sale_file()));

    QFile::remove(till_folder + "/Zamowienia");
    restart();
    complete_pending_sale(printer);
    EXPECT_EQ(shown.take(), QStringList{QString::fromUtf8(sale_completed_text)});
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
}

// The pending record is read back only whole: a damaged one reads as nothing or
// as exactly the record it spells; at start-up it is dropped and no journal is
// written from it.
TEST_F(SaleFixture, OnlyAWholePendingRecordIsRead)
{
    PendingSale sale;
    sale.printer_count = 17;
    sale.records = {{till_folder + QString::fromUtf8("/Raporty/Kas 12.12.2026.rap"), 0, "~12:00:00= 5[Zupa]<9>(0){1}'B#\r\n"},
                    {till_folder + QString::fromUtf8("/Zamowienia/12.12.2026.par"), 120, "\r\n~002=12:00:00\r\n*end=\r\n"}};
    const QByteArray sound = pending_sale_bytes(sale);
    const std::optional<PendingSale> back = read_pending_sale(sound);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->printer_count, 17);
    ASSERT_EQ(back->records.size(), 2);
    EXPECT_EQ(back->records[1].path, sale.records[1].path);
    EXPECT_EQ(back->records[1].size_before, 120);
    EXPECT_EQ(back->records[1].bytes, sale.records[1].bytes);

    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        const std::optional<PendingSale> read = read_pending_sale(d.bytes);
        if (read) {
            EXPECT_EQ(pending_sale_bytes(*read), d.bytes);
        }
    }

    probe::write_bytes(pending_sale_file(), sound.left(sound.size() - 3));
    MessageLog shown;
    complete_pending_sale(printer);
    EXPECT_TRUE(shown.texts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pending_sale_file()));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/Zamowienia/12.12.2026.par"));
}
