// The till's copy of the invoice list faktury.lst and the small procedures of the
// accounts: the document choice keys, the settlement on an account and its hold.
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"

using namespace backoffice;

// The till's copy of the list: the highest number of a year (0 for none or
// without the file), and each number issued appended once.
TEST_F(AccountsTill, TillsCopyOfTheInvoiceList)
{
    const QString path = program(QStringLiteral("Firma/konta/faktury.lst"));
    EXPECT_EQ(highest_issued_invoice(till(), 2026), 0);  // no file

    EXPECT_TRUE(note_issued_invoice(till(), 12, 2026));
    EXPECT_TRUE(note_issued_invoice(till(), 12, 2026));
    EXPECT_EQ(probe::read_bytes(path), QByteArray("~12= 2026#\r\n"));

    probe::write_bytes(path, "~7= 2025#\r\n~8= 2025#\r\n~1= 2026#\r\n");
    const struct {
        qint32 year, highest;
    } cases[] = {{2025, 8}, {2026, 1}, {2024, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(highest_issued_invoice(till(), c.year), c.highest) << c.year;
}

// fakt 1..3 set the invoice and account modes with their message; the database
// opens the accounts window.
TEST_F(AccountsTill, DocumentChoiceKeys)
{
    const struct {
        int index;
        qint32 invoice_mode, operation_mode;
        const char* message;
        QStringList calls;
    } cases[] = {
        {1, 0, 2, "Baza danych", {QStringLiteral("show baza")}},
        {2, 0, 0, "Paragon", {}},
        {3, 1, 1, "Faktura", {}},
    };
    for (const auto& c : cases) {
        office().invoice_mode = 7;
        office().account_operation_mode = 0;
        accounts.calls.clear();
        choose_document(c.index);
        EXPECT_EQ(office().invoice_mode, c.invoice_mode) << c.index;
        EXPECT_EQ(office().account_operation_mode, c.operation_mode) << c.index;
        EXPECT_EQ(notices.take(), QStringList{QLatin1String(c.message)}) << c.index;
        EXPECT_EQ(accounts.calls, c.calls) << c.index;
    }
}

// The account key holds the order and opens the settlement; a transaction already
// waiting in the held slot is never overwritten: the settlement is refused.
TEST_F(AccountsTill, SettlementHoldsTheOrderOnce)
{
    kasa::OrderState& o = till().order;
    o.receipt_total = 1234;
    o.lines = {order::OrderLine{.product = 5}};
    EXPECT_TRUE(settle_on_account());
    EXPECT_EQ(o.held.receipt_total, 1234);
    EXPECT_EQ(o.held.lines.size(), 1);
    EXPECT_TRUE(o.lines.isEmpty());
    EXPECT_EQ(o.checkout_kind, order::checkout::held);
    EXPECT_EQ(office().account_operation_mode, 3);
    EXPECT_EQ(accounts.calls, QStringList{QStringLiteral("show rozlicz")});
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Wprowadź NIP")});

    o.receipt_total = 999;
    o.lines = {order::OrderLine{.product = 7}};
    accounts.calls.clear();
    office().account_operation_mode = 0;
    EXPECT_FALSE(settle_on_account());
    EXPECT_EQ(o.held.receipt_total, 1234);
    EXPECT_EQ(o.held.lines[0].product, 5);
    EXPECT_EQ(office().account_operation_mode, 0);
    EXPECT_TRUE(accounts.calls.isEmpty());
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Transakcja odłożona czeka na zapłatę.")});
}

// An empty order leaves the held slot as it was and still opens the settlement.
TEST_F(AccountsTill, SettlementOfAnEmptyOrderKeepsTheHeldOne)
{
    kasa::OrderState& o = till().order;
    o.held.receipt_total = 555;
    o.receipt_total = 0;
    EXPECT_TRUE(settle_on_account());
    EXPECT_EQ(o.held.receipt_total, 555);
    EXPECT_EQ(accounts.calls, QStringList{QStringLiteral("show rozlicz")});
}
