// The receipt file paragon.txt: a receipt written and read back whole, each
// record its own block, and a malformed record.
#include "common/text/codec.h"
#include "kasa/fiscal/receipt_file.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using fiscal::ReceiptFileStatus;

namespace {

// The journal name gets a suffix so that it differs from the name; a writer or reader that swapped
// the two fields would then fail in expect_same.
order::ReceiptPosition position(qint32 product, const char* name, double price, double discount, double quantity)
{
    order::ReceiptPosition p;
    p.product = product;
    p.name = QString::fromUtf8(name);
    p.journal_name = QString::fromUtf8(name) + QStringLiteral(" (sala)");
    p.price = price;
    p.discount = discount;
    p.vat = QStringLiteral("B");
    p.quantity = quantity;
    return p;
}

// Two orders: a cutlet with a comma in its name and a weighed salad; two soups
// with the packaging charge.
fiscal::ReceiptFileRecord sample()
{
    fiscal::ReceiptFileRecord r;
    r.paid_display = 50;
    r.order_aux_value = 3;
    r.receipt_amount = 2;
    // The receipt figures are sums over the orders, in hundredths: 3365 + 1410 = 4775. The
    // discount of 150 is the first order's alone.
    r.receipt_total = 4775;
    r.receipt_discount = 150;
    order::StoredOrder a;
    a.number = 17;
    a.amount = 3365;
    a.order_total = 3365;
    a.line_discounts = 150;
    a.positions = {position(1, "Kotlet, schabowy", 24.0, 1.5, 1), position(5, "Sałatka", 39.0, 0, 0.35)};
    order::StoredOrder b;
    b.number = 18;
    b.quantity = 2;
    b.packaging = true;
    b.has_customer = true;
    b.amount = 1410;
    b.order_total = 1410;
    b.positions = {position(2, "Zupa pomidorowa", 6.3, 0, 2), position(999, "Opakowanie", 1.5, 0, 2)};
    r.orders = {a, b};
    return r;
}

// Compares field by field, so a field added to the record needs a line here or its loss goes
// unnoticed. The ASSERT on a list's size must come before the loop that indexes both lists; it
// ends this helper only, and the calling test goes on.
void expect_same(const fiscal::ReceiptFileRecord& x, const fiscal::ReceiptFileRecord& y)
{
    EXPECT_EQ(x.paid_display, y.paid_display);
    EXPECT_EQ(x.order_aux_value, y.order_aux_value);
    EXPECT_EQ(x.receipt_amount, y.receipt_amount);
    EXPECT_EQ(x.receipt_total, y.receipt_total);
    EXPECT_EQ(x.receipt_discount, y.receipt_discount);
    ASSERT_EQ(x.orders.size(), y.orders.size());
    for (int g = 0; g < x.orders.size(); ++g) {
        const order::StoredOrder& a = x.orders[g];
        const order::StoredOrder& b = y.orders[g];
        EXPECT_EQ(a.number, b.number) << g;
        EXPECT_EQ(a.quantity, b.quantity) << g;
        EXPECT_EQ(a.packaging, b.packaging) << g;
        EXPECT_EQ(a.has_customer, b.has_customer) << g;
        EXPECT_EQ(a.amount, b.amount) << g;
        EXPECT_EQ(a.order_total, b.order_total) << g;
        EXPECT_EQ(a.line_discounts, b.line_discounts) << g;
        ASSERT_EQ(a.positions.size(), b.positions.size()) << g;
        for (int p = 0; p < a.positions.size(); ++p) {
            const order::ReceiptPosition& u = a.positions[p];
            const order::ReceiptPosition& v = b.positions[p];
            EXPECT_EQ(u.product, v.product);
            EXPECT_EQ(u.name, v.name);
            EXPECT_EQ(u.journal_name, v.journal_name);
            // The decimals have been through text, so they are compared with a tolerance of a few
            // units in the last place.
            EXPECT_DOUBLE_EQ(u.price, v.price);
            EXPECT_DOUBLE_EQ(u.discount, v.discount);
            EXPECT_EQ(u.vat, v.vat);
            EXPECT_DOUBLE_EQ(u.quantity, v.quantity);
        }
    }
}

}  // namespace

TEST(ReceiptFile, RecordHasTheFieldsOfItsLayout)
{
    fiscal::ReceiptFileRecord r;
    r.paid_display = 10;
    r.receipt_amount = 1;
    r.receipt_total = 900;
    order::StoredOrder o;
    o.number = 4;
    o.amount = 900;
    o.positions = {position(2, "Zupa", 9, 0, 1)};
    r.orders = {o};
    // Amounts held in hundredths are written in whole units: 900 becomes 9. The receipt's own
    // fields run up to =, a position stands between two / marks, and the two line ends after #
    // leave the blank line that sets the next record apart.
    EXPECT_EQ(fiscal::receipt_file_record(r),
              QByteArray("10~0~1~9~0~1~=~1~0~0~0~9~4~&~1~~0~~0~~~0~/~2~Zupa~9~Zupa (sala)~0~~B~1~/~@~#\r\n\r\n"));
}

// Each record is a block of its own, read back whole: names with commas too.
TEST(ReceiptFile, RecordsRoundTripEachInItsOwnBlock)
{
    probe::TempFolders folders;
    const QString path = folders.desktop() + QStringLiteral("/paragon.txt");
    // Differs from the first record in its orders and total, so reading the wrong block cannot
    // pass. receipt_amount stays 2 although one order is left, and both must come back unchanged.
    fiscal::ReceiptFileRecord second = sample();
    second.orders.removeLast();
    second.receipt_total = 3365;
    ASSERT_TRUE(fiscal::append_receipt_file(path, sample()));
    ASSERT_TRUE(fiscal::append_receipt_file(path, second));
    EXPECT_EQ(fiscal::receipt_file_record_count(path), 2);

    // Blocks are counted from 0, so with two records index 2 is the first past the end.
    const fiscal::ReceiptFileRead first = fiscal::read_receipt_file(path, 0);
    ASSERT_EQ(first.status, ReceiptFileStatus::read);
    expect_same(first.record, sample());
    const fiscal::ReceiptFileRead next = fiscal::read_receipt_file(path, 1);
    ASSERT_EQ(next.status, ReceiptFileStatus::read);
    expect_same(next.record, second);
    EXPECT_EQ(next.trace.value(0), QStringLiteral("-------------- Odczyt bloku 1 -------------"));

    EXPECT_EQ(fiscal::read_receipt_file(path, 2).status, ReceiptFileStatus::no_record);
    EXPECT_EQ(fiscal::read_receipt_file(folders.desktop() + QStringLiteral("/brak.txt"), 0).status,
              ReceiptFileStatus::missing);
}

// A record without its "=", "&" or "/" where the layout has one is malformed; the
// values read before the fault are kept.
TEST(ReceiptFile, AMissingMarkMakesTheRecordMalformed)
{
    const QString good = text::from_cp1250(fiscal::receipt_file_record(sample())).trimmed();
    // In the layout = is the seventh field between ~ signs, which agrees with the trace "7 x" once
    // x stands in its place.
    const struct {
        const char* mark;
        const char* trace;  // the trace's last line
    } cases[] = {{"~=~", "7 x"}, {"~&~", "ccc"}, {"~/~", "bbb"}};
    for (const auto& c : cases) {
        QString text = good;
        // Replaces the first occurrence only and keeps both ~ signs, so the number of fields stays
        // the same and a single mark is wrong.
        text.replace(text.indexOf(QLatin1String(c.mark)), 3, QStringLiteral("~x~"));
        const fiscal::ReceiptFileRead read = fiscal::read_receipt_record(text, 0);
        EXPECT_EQ(read.status, ReceiptFileStatus::malformed) << c.mark;
        // The total is the fourth field, ahead of all three marks, so it has been read before any
        // of these faults.
        EXPECT_EQ(read.record.receipt_total, 4775) << c.mark;
        EXPECT_EQ(read.trace.last(), QLatin1String(c.trace)) << c.mark;
    }
}
