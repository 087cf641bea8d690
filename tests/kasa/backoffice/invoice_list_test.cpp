// The till's copy of the invoice list faktury.lst and the small procedures of the
// accounts: the document choice keys and the settlement on an account.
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

// The account key makes the order being paid the accounts window's sale, its
// lines the invoice's in place of what an earlier sale left, and opens the
// settlement; nothing goes into the held slot, and a transaction waiting there
// stays as it was: the order stays on the payment screen until the account
// takes it.
TEST_F(AccountsTill, SettlementTakesTheOrderBeingPaid)
{
    kasa::OrderState& o = till().order;
    o.held.receipt_total = 555;
    o.checkout_kind = order::checkout::held;
    office().invoice_items = {InvoiceItem{QStringLiteral("Zupa"), 900, 1000, 0, 900000, 800, 0}};
    office().invoice_total = 900000;
    order::StoredOrder cutlet;
    cutlet.positions = {order::ReceiptPosition{1, QStringLiteral("Schabowy"), 24, 0, QStringLiteral("A"), 1, {}}};
    cutlet.order_total = cutlet.amount = 2400;
    o.groups = {cutlet};
    o.receipt_total = 2400;
    o.lines = {order::OrderLine{.product = 5}};
    EXPECT_TRUE(settle_on_account());
    EXPECT_EQ(o.held.receipt_total, 555);
    EXPECT_EQ(o.checkout_kind, order::checkout::held);
    EXPECT_EQ(o.groups.size(), 1);
    EXPECT_EQ(o.lines.size(), 1);
    ASSERT_EQ(office().invoice_items.size(), 1);
    EXPECT_EQ(office().invoice_items[0].name, QStringLiteral("Schabowy"));
    EXPECT_EQ(office().invoice_total, 2400000);
    EXPECT_EQ(office().window_sale.state, SaleState::open);
    EXPECT_TRUE(office().window_sale.on_payment_screen);
    EXPECT_EQ(office().account_operation_mode, 3);
    EXPECT_EQ(accounts.calls, QStringList{QStringLiteral("show rozlicz")});
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Wprowadź NIP")});
}

// An empty order leaves the held slot as it was and still opens the settlement.
TEST_F(AccountsTill, SettlementOfAnEmptyOrderKeepsTheHeldOne)
{
    kasa::OrderState& o = till().order;
    o.held.receipt_total = 555;
    o.receipt_total = 0;
    office().invoice_total = 900000;
    EXPECT_TRUE(settle_on_account());
    EXPECT_EQ(o.held.receipt_total, 555);
    // No sale: no figures of one before.
    EXPECT_TRUE(office().invoice_items.isEmpty());
    EXPECT_EQ(office().invoice_total, 0);
    EXPECT_EQ(office().window_sale.state, SaleState::none);
    EXPECT_EQ(accounts.calls, QStringList{QStringLiteral("show rozlicz")});
}
