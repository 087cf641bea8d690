#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "kasa/order/sale_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/order/till_folder_fixture.h"
#include "tests/kasa/startup/message_log.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct SaleFixture : TillFolderFixture {
    SaleFixture() : TillFolderFixture(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56))) {}
    void SetUp() override
    {
        TillFolderFixture::SetUp();
        QDir().mkpath(till_folder);
        t->order.current_cashier = QStringLiteral("Anna Nowak ");
        t->fiscal.cash_state.count = 42;
    }

    // The two sample orders stored at checkout, paid with 100 zł.
    void pay_sample_receipt()
    {
        const auto orders = sample::two_orders();
        for (int k = 0; k < orders.size(); ++k)
            store_order(k, orders[k]);
        t->order.receipt_amount = 2;
        t->order.journal_paid_amount = 10000;
    }
    QByteArray file(const QString& rel) const { return probe::read_bytes(till_folder + rel); }
};

}  // namespace

TEST_F(SaleFixture, ReceiptIsRecordedOnceInAllThreeDayFiles)
{
    pay_sample_receipt();
    print_receipt();
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_EQ(t->order.receipt_line_number, 3);

    // A repeat prints again and records nothing a second time, even with the
    // screen cleared and a new order on the tables.
    t->order.receipt_amount = 0;
    t->fiscal.last_receipt_state = 1;
    print_receipt();
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));

    // The next receipt follows in every file; its orders take the next numbers.
    pay_sample_receipt();
    print_receipt();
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
    print_receipt();
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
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
    print_receipt();
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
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
    EXPECT_EQ(t->fiscal.grupa(0).toInt(), 1);
    EXPECT_EQ(t->fiscal.druknrpotrawy(0, 0), 1);
    EXPECT_EQ(t->fiscal.druknrpotrawy(0, 2), 999);  // end mark after the last position
    // A kept number stays; a new order after it takes the next.
    EXPECT_EQ(store_entered_order(e, sample::product, true, true), 2);
    EXPECT_EQ(store_entered_order(e, sample::product, false, true), 3);
    EXPECT_EQ(t->fiscal.grupa(0).toInt(), 3);
    EXPECT_EQ(stored_order(2).amount, 2550);
}

TEST_F(SaleFixture, YesToTheRepeatQuestionPrintsAgainWithoutRecordingTwice)
{
    set_confirmed_actions({ConfirmedAction{7, repeat_last_receipt, {}, true, true}});
    pay_sample_receipt();
    print_receipt();
    t->order.receipt_amount = 0;
    const auto printed = t->order.issued_orders.size();
    ask_confirmation(QString::fromUtf8("Czy powtórzyć ostatnią transakcje?"), 7);
    ptak_Click();
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
    EXPECT_EQ(t->order.issued_orders.size(), printed);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));

    // Before the first receipt of the run nothing is repeated.
    reset_till();
    till().fiscal.last_receipt_state = 2;
    ask_confirmation(QString::fromUtf8("Czy powtórzyć ostatnią transakcje?"), 7);
    ptak_Click();
    EXPECT_EQ(till().fiscal.last_receipt_state, 2);
}

TEST_F(SaleFixture, AReceiptAcrossMidnightKeepsOneDateInEveryFile)
{
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    pay_sample_receipt();
    t->order.issued_orders = receipt_orders();
    t->order.issued_moment = io::now();
    t->order.issued_cashier = t->order.current_cashier;
    t->order.issued_paid = 10000;
    // The printer took its time: the day files are written after midnight.
    io::set_clock(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 2)));
    EXPECT_TRUE(append_sale_to_day_file());
    EXPECT_TRUE(append_order_journal());
    EXPECT_TRUE(append_fiscal_journal());
    for (const char* f : {"/Zamowienia/12.12.2026.par", "/Zamowienia/12.12.2026.fis", "/Raporty/Kas 12.12.2026.rap"})
        EXPECT_TRUE(file(f).contains("23:59:59")) << f;
    for (const char* f : {"/Zamowienia/13.12.2026.par", "/Zamowienia/13.12.2026.fis", "/Raporty/Kas 13.12.2026.rap"})
        EXPECT_TRUE(file(f).isEmpty()) << f;
    // The dated paths now follow the new day, and nothing but the paths was redone.
    EXPECT_TRUE(t->startup.order_par_path.endsWith(QStringLiteral("13.12.2026.par")));
    EXPECT_TRUE(t->startup.order_fis_path.endsWith(QStringLiteral("13.12.2026.fis")));
    EXPECT_FALSE(QFileInfo::exists(folders.program() + QStringLiteral("/init.inf")));
}

TEST_F(SaleFixture, AnInvoiceGoesIntoTheJournalsOnly)
{
    t->backoffice.invoice_mode = 1;
    t->fiscal.last_receipt_state = 2;
    pay_sample_receipt();
    print_receipt();
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/Raporty/Kas 12.12.2026.rap"));

    // A repeat offered later, with the till back on receipts, prints no fiscal
    // receipt for the invoiced sale and records nothing again.
    t->backoffice.invoice_mode = 0;
    t->fiscal.last_receipt_state = 1;
    print_receipt();
    EXPECT_EQ(t->order.issued_print_stage, 0);
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_FALSE(QFileInfo::exists(till_folder + "/Raporty/Kas 12.12.2026.rap"));
}

TEST_F(SaleFixture, ARepeatPrintsAReceiptEvenWhenAnInvoiceWasBegunSince)
{
    // A receipt the printer never took, and an invoice begun for the next customer
    // before the repeat question is answered.
    pay_sample_receipt();
    t->order.issued_orders = receipt_orders();
    t->order.issued_moment = io::now();
    t->order.issued_cashier = t->order.current_cashier;
    t->order.issued_paid = 10000;
    t->order.issued_recorded = 0;
    t->order.issued_print_stage = 0;
    t->order.issued_invoice_mode = 0;
    t->backoffice.invoice_mode = 1;
    t->fiscal.last_receipt_state = 1;
    print_receipt();
    // It is printed and recorded as the receipt it was, in every file.
    EXPECT_EQ(file("/Raporty/Kas 12.12.2026.rap"), sample::golden("receipt.rap"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.par"), sample::golden("receipt.par"));
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"), sample::golden("receipt.fis"));
    EXPECT_EQ(t->backoffice.invoice_mode, 1);
    EXPECT_EQ(t->fiscal.last_receipt_state, 0);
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
        std::function<void()> noted;
        void receipt_to_invoice_lines() override { noted(); }
    } invoices;
    invoices.noted = [&] {
        seen.append({t->order.receipt_amount, stored_order(0).number,
                     !file("/Zamowienia/12.12.2026.fis").isEmpty()});
    };
    services().invoices.set(&invoices);

    // A receipt: once, after its fiscal record.
    pay_sample_receipt();
    print_receipt();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].orders, 2);
    EXPECT_EQ(seen[0].first_number, 2);
    EXPECT_TRUE(seen[0].fis_written);

    // A receipt the printer never took, repeated while the next customer's order
    // waits on the tables: the lines are those of the repeated receipt, and the
    // waiting order is back afterwards.
    t->order.issued_recorded = 0;
    t->order.issued_print_stage = 0;
    order::StoredOrder next = sample::two_orders()[1];
    next.number = 9;
    store_order(0, next);
    t->fiscal.grupa[0] = 1;
    t->order.receipt_amount = 0;
    t->fiscal.last_receipt_state = 1;
    print_receipt();
    services().invoices.set(nullptr);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].orders, 2);
    EXPECT_EQ(seen[1].first_number, 2);
    EXPECT_EQ(stored_order(0).number, 9);
    EXPECT_EQ(t->order.receipt_amount, 0);
    EXPECT_EQ(t->fiscal.grupa(0).toInt(), 1);
}

TEST_F(SaleFixture, AReceiptWhoseOrdersAreAllDeletedWritesOnlyItsFiscalRecord)
{
    pay_sample_receipt();
    for (int k = 0; k < 2; ++k)
        t->fiscal.druknrpotrawy.at(k, 0) = 0;
    print_receipt();
    EXPECT_TRUE(file("/Zamowienia/12.12.2026.par").isEmpty());
    EXPECT_EQ(file("/Zamowienia/12.12.2026.fis"),
              "\r\n~041=12:34:56\r\n*end=\r\n'Do zaplaty#0#\r\n'Wplata#100.00#\r\n"
              "_Anna Nowak=12:34:56----------------------\r\n");
}
