// The invoice's lines from the receipt and the invoice record file y.fak.
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/accounts/till_invoices.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"

using namespace backoffice;

namespace {

order::ReceiptPosition position(const char* name, double price, double discount, double quantity, const char* vat)
{
    order::ReceiptPosition p;
    p.name = QString::fromUtf8(name);
    p.price = price;
    p.discount = discount;
    p.quantity = quantity;
    p.vat = QLatin1String(vat);
    return p;
}

order::StoredOrder stored(std::initializer_list<order::ReceiptPosition> positions)
{
    order::StoredOrder o;
    o.positions = positions;
    return o;
}

const VatRates rates = {2300, 800, 500, 0, 0, 0, 0};

// Two receipts: the second repeats the first's cutlet, which merges into one item.
QVector<order::StoredOrder> two_receipts()
{
    return {stored({position("Schabowy", 12.34, 0.34, 2, "B"), position("Kawa", 4.35, 0, 1, "A")}),
            stored({position("Schabowy", 12.34, 0.34, 1, "B"), position("Zupa dnia", 8.50, 0, 1.5, "B")})};
}

InvoiceRecord sample_record()
{
    InvoiceRecord r;
    r.number_text = QStringLiteral("FA 14/2026");
    const char* const header[] = {"",          "Bar Pod Lipami", "Jan Nowak",  "ul. Lipowa 1", "521-000-00-00",
                                  "",          "",               "Kraków",     "12.03.2026",   "Przelew",
                                  "05.03.2026", "05.03.2026",    "",           ""};
    for (int k = 0; k < 14; ++k)
        r.header[size_t(k)] = QString::fromUtf8(header[k]);
    r.buyer = {QStringLiteral("3"), QStringLiteral("521-000-00-00"), QStringLiteral("Bar Pod Lipami"),
               QStringLiteral("Jan Nowak"), QStringLiteral("ul. Lipowa 1"), QString::fromUtf8("31-000 Kraków"),
               QStringLiteral("0"), QStringLiteral("7")};
    r.items = receipt_to_invoice_lines(two_receipts(), rates).items;
    r.purchases = {InvoiceItem{QStringLiteral("Obiad"), 2000, 1000, 0, 2000000, 800, 1}};
    r.template_choice = 1;
    return r;
}

}  // namespace

// One position's item: the price less the discount to the nearest grosz, the
// quantity in thousandths, d = a x b in thousandths of a grosz.
TEST(InvoiceLines, ArithmeticOfOnePosition)
{
    const struct {
        const char* name;
        double price, discount, quantity;
        const char* vat;
        qint64 a, b, d, e;
        qint32 f;
    } cases[] = {
        {"less 0.34, two", 12.34, 0.34, 2, "B", 1200, 2000, 2400000, 800, 1},
        {"one and a half", 12.34, 0, 1.5, "A", 1234, 1500, 1851000, 2300, 0},
        {"4.35 is 435 grosze, not 434", 4.35, 0, 1, "C", 435, 1000, 435000, 500, 2},
        {"0.35 kg is 350 thousandths", 9.90, 0, 0.35, "A", 990, 350, 346500, 2300, 0},
        // Far beyond 21,474 zł: 64-bit all through.
        {"large", 99999.99, 0, 1000, "A", 9999999, 1000000, 9999999000000, 2300, 0},
        {"letter H: rate 0, index -1", 10, 0, 1, "H", 1000, 1000, 1000000, 0, -1},
    };
    for (const auto& c : cases) {
        const InvoiceLines lines =
            receipt_to_invoice_lines({stored({position(c.name, c.price, c.discount, c.quantity, c.vat)})}, rates);
        ASSERT_EQ(lines.items.size(), 1) << c.name;
        const InvoiceItem& it = lines.items[0];
        EXPECT_EQ(it.unit_price, c.a) << c.name;
        EXPECT_EQ(it.quantity, c.b) << c.name;
        EXPECT_EQ(it.value, c.d) << c.name;
        EXPECT_EQ(it.vat_rate, c.e) << c.name;
        EXPECT_EQ(it.letter_index, c.f) << c.name;
        EXPECT_EQ(lines.total, c.d) << c.name;
    }
}

// A letter outside A..G does not keep the rate of an earlier item, and is logged.
TEST_F(AccountsTill, UnknownVatLetterIsLoggedAndRated0)
{
    io::reset_debug_log();
    const InvoiceLines lines =
        receipt_to_invoice_lines({stored({position("Kawa", 5, 0, 1, "A"), position("Dziwne", 5, 0, 1, "X")})}, rates);
    ASSERT_EQ(lines.items.size(), 2);
    EXPECT_EQ(lines.items[1].vat_rate, 0);
    EXPECT_EQ(lines.items[1].letter_index, -1);
    EXPECT_TRUE(text_of(io::read_file(io::debug_log_path())).contains(QStringLiteral("Dziwne")));
}

// Both receipts, in receipt order; equal name, price and letter merge, a zero
// quantity goes.
TEST(InvoiceLines, TwoReceiptsMergeIntoOneList)
{
    QVector<order::StoredOrder> receipt = two_receipts();
    receipt[1].positions.append(position("Gratis", 3, 0, 0, "A"));
    receipt[1].positions.append(position("Kawa", 4.35, 0.35, 1, "A"));  // another price: its own item
    const InvoiceLines lines = receipt_to_invoice_lines(receipt, rates);
    QStringList got;
    for (const InvoiceItem& it : lines.items)
        got << QStringLiteral("%1 %2 %3 %4").arg(it.name).arg(it.unit_price).arg(it.quantity).arg(it.value);
    EXPECT_EQ(got, (QStringList{"Schabowy 1200 3000 3600000", "Kawa 435 1000 435000", "Zupa dnia 850 1500 1275000",
                                "Kawa 400 1000 400000"}));
    EXPECT_EQ(lines.total, 3600000 + 435000 + 1275000 + 400000);
}

// The sale's service: the receipt just recorded becomes the invoice's lines and is
// held; putting it back makes it the receipt being paid again.
TEST_F(AccountsTill, RecordedReceiptBecomesTheInvoiceLinesAndIsHeld)
{
    till().fiscal.vat_totals.rates = {2300, 800, 500, 0, 0, 0, 0};
    order::IssuedReceipt receipt;
    receipt.orders = two_receipts();
    TillInvoices invoices;
    invoices.receipt_to_invoice_lines(receipt);
    EXPECT_EQ(office().invoice_items.size(), 3);
    EXPECT_EQ(office().invoice_total, 5310000);
    till().order.receipt_orders.clear();
    copy_receipt_to_account(till());
    ASSERT_EQ(till().order.receipt_orders.size(), 2);
    EXPECT_EQ(till().order.receipt_orders[1].positions[1].name, QStringLiteral("Zupa dnia"));
}

// The file from the two receipts, byte for byte; read back it gives the record
// again (header 0 being the till's two letters).
TEST(InvoiceFile, GoldenFileAndReadingBack)
{
    const InvoiceRecord r = sample_record();
    const QByteArray bytes = invoice_file_bytes(r, QStringLiteral("Kasa1"));
    EXPECT_EQ(bytes, fixture_bytes("two_receipts.fak"));
    const std::optional<InvoiceRecord> back = read_invoice_bytes(bytes);
    ASSERT_TRUE(back.has_value());
    InvoiceRecord expected = r;
    expected.header[0] = QStringLiteral("Ka");
    EXPECT_EQ(*back, expected);
}

// Damaged and foreign files are refused as a whole.
TEST(InvoiceFile, DamagedFilesAreRefused)
{
    const QByteArray good = fixture_bytes("two_receipts.fak");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"skipped item number", fixture_bytes("skipped_item.fak")},
        {"empty", QByteArray()},
        {"header key out of range", QByteArray(good).replace("~ 13=#", "~ 77=#")},
        {"no fdwa", QByteArray(good).replace("~fdwa", "~fdwb")},
        {"row out of range", QByteArray(good).replace("~fdwa= 0#", "~fdwa= 12#")},
        {"count beyond the file", QByteArray(good).replace("~filosc= 3#", "~filosc= 4#")},
        {"count beyond any list", QByteArray(good).replace("~filosc= 3#", "~filosc= 99999#")},
        {"negative count", QByteArray(good).replace("~Afilosc= 1#", "~Afilosc=-1#")},
        {"letter index out of range", QByteArray(good).replace("[ 2300] 0#", "[ 2300] 9#")},
        {"a value that is no number", QByteArray(good).replace("< 435>", "<4x5>")},
        {"cut before selfaktura", good.left(good.indexOf("~selfaktura"))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(read_invoice_bytes(c.bytes).has_value()) << c.name;
}

// The items kept on the till's disk to finish later read back as they were
// written, texts of any characters the ledger takes included; a file cut short
// or with a field out of place is refused whole. The invoice a till of the
// version before kept becomes one change per entry, its lines made from its
// record and the payment it kept; a file of the version before that names no
// till reads back as the folder's own.
TEST(KeptFiles, ReadBackAsWrittenAndDamagedRefused)
{
    InvoiceRecord record = sample_record();
    record.header[0] = QStringLiteral("Ka");
    const WrittenLedger sent{1234, QByteArray(64, 'a')};
    const LedgerEntry payment{LedgerKind::payment, 3500, {}, {QString::fromUtf8("=Józef \"Lipa\" #1*")}};
    const LedgerEntry purchase{LedgerKind::purchase, 0, record.items, purchase_lines(record.items)};
    const LedgerEntry invoice{LedgerKind::invoice, 0, {}, {QStringLiteral("14=Kraków"), QString()}};
    KeptOperation operation;
    operation.till = {QStringLiteral("Bistro"), QString::fromUtf8("Kasa Ż\n1")};
    operation.account = {QStringLiteral("5210001111"), QStringLiteral("3")};
    operation.customer = QString::fromUtf8("BAR ŻAK\nnowy");
    operation.changes = {KeptChange{{payment, purchase}, false, {sent, sent}}};
    PendingInvoice pending;
    pending.till = operation.till;
    pending.mark = "Kasa1 00000000000000aa";
    pending.day = QDate(2026, 3, 5);
    pending.number = 14;
    pending.offered = true;
    pending.stored = true;
    pending.copies = 1;
    pending.account = operation.account;
    pending.changes = {KeptChange{{payment, purchase, invoice}, true, {sent}}};
    pending.record = record;
    const QByteArray operation_bytes = kept_operation_bytes(operation);
    const QByteArray pending_bytes = pending_invoice_bytes(pending);
    EXPECT_EQ(read_kept_operation(operation_bytes), operation);
    EXPECT_EQ(read_pending_invoice(pending_bytes), pending);
    for (qsizetype cut = 0; cut < operation_bytes.size(); cut += 7)
        EXPECT_FALSE(read_kept_operation(operation_bytes.left(cut)).has_value()) << cut;
    for (qsizetype cut = 0; cut < pending_bytes.size(); cut += 11)
        EXPECT_FALSE(read_pending_invoice(pending_bytes.left(cut)).has_value()) << cut;
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"a kind out of range", QByteArray(operation_bytes).replace("\n4 3500 ", "\n9 3500 ")},
        {"a booked flag out of range", QByteArray(operation_bytes).replace("\n2 0 2\n", "\n2 7 2\n")},
        {"a digest cut short", QByteArray(operation_bytes).replace(QByteArray(64, 'a'), QByteArray(63, 'a'))},
        {"a text longer than the file", QByteArray(operation_bytes).replace("\n10\n5210001111", "\n99\n5210001111")},
        {"more copies than two", QByteArray(pending_bytes).replace(" 14 1 1 1\n", " 14 1 1 3\n")},
        {"another version", QByteArray(pending_bytes).replace("KASA FAKTURA 3", "KASA FAKTURA 4")},
        {"the version before with a till", QByteArray(pending_bytes).replace("KASA FAKTURA 3", "KASA FAKTURA 2")},
    };
    for (const auto& d : damaged) {
        EXPECT_FALSE(read_kept_operation(d.bytes).has_value()) << d.what;
        EXPECT_FALSE(read_pending_invoice(d.bytes).has_value()) << d.what;
    }
    // As the version before wrote them: no till.
    const QByteArray till_lines = "6\nBistro\n8\nKasa \xaf\n1\n";
    ASSERT_TRUE(operation_bytes.contains(till_lines));
    KeptOperation untilled_operation = operation;
    untilled_operation.till = {};
    EXPECT_EQ(read_kept_operation(QByteArray(operation_bytes).replace(till_lines, "").replace("KASA OPERACJA 4", "KASA OPERACJA 3")),
              untilled_operation);
    PendingInvoice untilled_pending = pending;
    untilled_pending.till = {};
    EXPECT_EQ(read_pending_invoice(QByteArray(pending_bytes).replace(till_lines, "").replace("KASA FAKTURA 3", "KASA FAKTURA 2")),
              untilled_pending);

    // The version before's file: its payment booked with a ledger sent, the rest not.
    const QByteArray file = invoice_file_bytes(record, record.header[0]);
    const std::optional<PendingInvoice> earlier = read_earlier_pending_invoice(
        "KASA FAKTURA 1\nKasa1 00000000000000aa\n05.03.2026 14 3500\n3\n4 1 1\n1234 " + QByteArray(64, 'a')
        + "\n1 0 0\n2 0 0\n" + QByteArray::number(file.size()) + "\n" + file + "koniec\n");
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->number, 14);
    EXPECT_TRUE(earlier->offered);
    EXPECT_EQ(earlier->account, (LedgerAccount{record.buyer.nip.trimmed(), record.buyer.number.trimmed()}));
    ASSERT_EQ(earlier->changes.size(), 3);
    EXPECT_EQ(earlier->changes[0], (KeptChange{{LedgerEntry{LedgerKind::payment, 3500, {},
                                                             {QLatin1Char('=') + record.buyer.person + QLatin1Char('*')}}},
                                               true, {sent}}));
    EXPECT_EQ(earlier->changes[1].entries, QVector<LedgerEntry>{purchase});
    EXPECT_FALSE(earlier->changes[1].booked);
    EXPECT_EQ(earlier->changes[2].entries.value(0).kind, LedgerKind::invoice);
    EXPECT_EQ(read_pending_invoice(pending_invoice_bytes(*earlier)), earlier);
}

// A field holding a mark of the record would break it: nothing is written.
TEST(InvoiceFile, MarksInFieldsAreRefused)
{
    for (const char* name : {"A<B", "A#B", "A~B", "A[B", "A)B"}) {
        InvoiceRecord r = sample_record();
        r.items[0].name = QLatin1String(name);
        EXPECT_TRUE(invoice_file_bytes(r, QStringLiteral("Kasa1")).isEmpty()) << name;
    }
    InvoiceRecord r = sample_record();
    r.header[3] = QStringLiteral("ul. #1");
    EXPECT_TRUE(invoice_file_bytes(r, QStringLiteral("Kasa1")).isEmpty());
}

TEST(InvoiceFile, ServerName)
{
    EXPECT_EQ(invoice_server_name(14, QStringLiteral("Kasa1"), QDate(2026, 3, 5)),
              QStringLiteral("Faktura 14 Kasa1 05.03.2026.fak"));
}

// The office reads a downloaded record into the invoice; a damaged one shows
// "reset" and clears it.
TEST_F(AccountsTill, ReadingAnInvoiceFileFillsOrResetsTheInvoice)
{
    probe::write_bytes(program(QStringLiteral("Firma/faktury/a.fak")), fixture_bytes("two_receipts.fak"));
    probe::write_bytes(program(QStringLiteral("Firma/faktury/b.fak")), fixture_bytes("skipped_item.fak"));
    EXPECT_TRUE(read_invoice_file(QStringLiteral("a.fak")));
    EXPECT_EQ(office().invoice_number_text, QStringLiteral("FA 14/2026"));
    EXPECT_EQ(office().invoice_items.size(), 3);
    EXPECT_EQ(office().purchase_items.size(), 1);
    EXPECT_EQ(office().account.row(0).email, QString::fromUtf8("31-000 Kraków"));
    EXPECT_EQ(office().invoice_template_choice, 1);
    EXPECT_TRUE(notices.take().isEmpty());

    for (const char* name : {"b.fak", "missing.fak"}) {
        EXPECT_FALSE(read_invoice_file(QLatin1String(name))) << name;
        EXPECT_EQ(notices.take(), QStringList{QStringLiteral("reset")}) << name;
        EXPECT_TRUE(office().invoice_number_text.isEmpty());
        EXPECT_TRUE(office().invoice_items.isEmpty());
        EXPECT_TRUE(office().purchase_items.isEmpty());
        EXPECT_TRUE(office().account.row(0).nip.isEmpty());
        EXPECT_EQ(office().invoice_template_choice, 0);
    }
}
