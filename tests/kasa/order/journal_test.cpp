/*
 * Checks how orders become journal text and how that text is read back. Orders built from entered
 * lines go through the record writers and are compared byte for byte with stored samples or
 * literal text. The readers are then given such records and must return the highest order number
 * and one cashier's receipt count. The reader that is kept between calls is held against a full
 * read of the same file after each kind of change, so the full read serves as the reference.
 * Prices, portions, discounts and the file path are checked as plain values.
 */
#include "common/text/codec.h"
#include "kasa/order/order_journal.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/support/temp_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace order;

// The function takes the text by reference and trims the caller's copy too, so both the bytes and
// the text left behind are compared. A lone space is the exception to the trimming: it stays a
// space, while the padded name loses its blanks.
TEST(OrderJournal, RawTextPiecesAreTrimmedAndAWordStaysText)
{
    struct Case {
        QString in;
        QByteArray out;
        QString after;
    } cases[] = {
        {"karetka", "karetka", "karetka"},
        {" ", " ", " "},
        {"  Anna Nowak  ", "Anna Nowak", "Anna Nowak"},
        {"", "", ""},
        {QString::fromUtf8("Żurek "), text::to_cp1250(QString::fromUtf8("Żurek")), QString::fromUtf8("Żurek")},
    };
    for (auto& c : cases) {
        QByteArray r;
        // A copy, because the call changes its argument and the case's input is still needed for
        // the failure message.
        QString t = c.in;
        write_journal_text(r, t);
        EXPECT_EQ(r, c.out) << c.in.toStdString();
        EXPECT_EQ(t, c.after) << c.in.toStdString();
    }
}

TEST(OrderJournal, CollectiveReceiptWritesEachOrdersOwnRecordByteExact)
{
    const auto orders = sample::two_orders();
    const QTime t(12, 34, 56);
    // Numbers for all orders are settled together before any record is written, since one order's
    // number can push up the next one's.
    const auto numbers = journal_numbers(orders, 0);
    QByteArray par;
    for (int k = 0; k < orders.size(); ++k)
        par += par_record(orders[k], numbers[k], t, QStringLiteral("Anna Nowak "), 150);
    EXPECT_EQ(par, sample::golden("receipt.par"));
    // The .fis side takes the whole collective receipt as one record under the single number 41,
    // unlike the .par loop above. The payment is passed in grosze, so 10000 is 100.00.
    EXPECT_EQ(fis_record(orders, 41, t, QStringLiteral("Anna Nowak"), 10000), sample::golden("receipt.fis"));
}

TEST(OrderJournal, FiscalAmountDueIsTheSumOfTheLinesNotRoundedToGrosze)
{
    // 350 g at 9.90 is 3.465: the amount due keeps its half grosz, and the binary
    // value just below it is not rounded down to 3.46.
    OrderEntry e;
    e.lines = {{60, 3, 350, 0}, {17, 0, 0, 0}};
    const QVector<StoredOrder> orders = {build_stored_order(e, sample::product, 2)};
    // The second line is a plain portion at 6.00 less the product's discount of 0.50, so the sum
    // is 3.465 + 5.50 = 8.965.
    EXPECT_DOUBLE_EQ(receipt_due(orders), 8.965);
    // Only the amount due carries the third decimal; the payment of 900 grosze is written with
    // two, as 9.00.
    EXPECT_EQ(fis_record(orders, 7, QTime(9, 5), QStringLiteral("Ewa"), 900),
              text::to_cp1250(QString::fromUtf8("\r\n~007=09:05:00\r\n*60=Kotlet-9.9x0.35\r\n*17=Surówka-5.5x1\r\n"
                                                "*end=\r\n'Do zaplaty#8.965#\r\n'Wplata#9.00#\r\n"
                                                "_Ewa=09:05:00----------------------\r\n")));
}

TEST(OrderJournal, OrderNumbers)
{
    // First order of a day on a fresh till, a kept number, a closed order, four digits.
    EXPECT_EQ(draw_order_number(1, 0, false, true), 2);
    EXPECT_EQ(draw_order_number(7, 3, true, true), 7);
    EXPECT_EQ(draw_order_number(7, 3, false, false), 7);
    EXPECT_EQ(draw_order_number(2, 999, false, true), 1000);
    // Shorter numbers are padded to three digits; a fourth digit must widen the field and not be
    // cut off.
    EXPECT_TRUE(par_record(sample::two_orders()[0], 1000, QTime(9, 0), "Ewa", 150).startsWith("\r\n~1000=09:00:00\r\n"));

    // Journal numbers keep the checkout numbers while they rise above the day's.
    const auto orders = sample::two_orders();
    EXPECT_EQ(journal_numbers(orders, 0), (QVector<qint32>{2, 3}));
    // The orders carry 2 and 3 from checkout. With 2 already used that day the first moves to 3,
    // which in turn pushes the second to 4, so the numbers stay rising and distinct.
    EXPECT_EQ(journal_numbers(orders, 2), (QVector<qint32>{3, 4}));
    EXPECT_EQ(journal_numbers(orders, 9), (QVector<qint32>{10, 11}));
}

TEST(OrderJournal, DayOrdersGiveTheHighestNumberAndTheCashiersOrders)
{
    // The added record has another cashier and a higher number, so the cases show that the highest
    // number is taken over all cashiers while the count is for the one asked about. A trailing
    // blank in the name asked for makes no difference, and an empty name matches nobody.
    const QByteArray par = sample::golden("receipt.par")
        + QByteArray("\r\n~012=13:00:00\r\n*005=x. 1   x 1\r\n*end=\r\n'n\r\n#1.00#\r\n_Ewa=----------------------\r\n");
    struct Case {
        const char* cashier;
        qint32 count;
    } cases[] = {{"Anna Nowak", 2}, {"Anna Nowak ", 2}, {"Ewa", 1}, {"Jan", 0}, {"", 0}};
    for (auto& c : cases) {
        const DayOrders d = read_day_orders(par, QString::fromUtf8(c.cashier));
        EXPECT_EQ(d.last_order_number, 12);
        EXPECT_EQ(d.cashier_receipt_count, c.count) << c.cashier;
    }
    EXPECT_FALSE(read_day_orders_file(QStringLiteral("/nonexistent/x.par"), "Ewa").found);
}

namespace {

// A .par record of one order of the sample product 5, numbered n.
QByteArray day_record(qint32 n, const QString& cashier)
{
    // The number also sets the time, n seconds after 8:00. The highest number used here, 30000,
    // gives 16:20:00, so no record runs past midnight.
    return par_record(sample::two_orders()[0], n, QTime(8, 0).addSecs(n), cashier, 150);
}

// A day of 10,000 receipts, three cashiers taking turns.
const QByteArray& busy_day()
{
    // Built once and shared, as it takes 10,000 formatted records. The remainder of n picks the
    // cashier: multiples of 3 go to Anna Nowak, and Jan gets 2, 5, 8 and so on, 3333 records in
    // all.
    static const QByteArray day = [] {
        const QStringList cashiers = {QStringLiteral("Anna Nowak"), QStringLiteral("Piotr Lis"), QStringLiteral("Jan")};
        QByteArray par;
        for (int n = 1; n <= 10000; ++n)
            par += day_record(n, cashiers[n % 3]);
        return par;
    }();
    return day;
}

// The mode decides what happens to old content: WriteOnly empties the file first, Append adds at
// the end, and ReadWrite overwrites from the start without shortening it. A failed assertion here
// leaves only this helper, not the calling test.
void put(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    ASSERT_TRUE(f.open(mode));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

// The reader of the day's orders, kept from sale to sale, reads only what was
// appended; whatever happened to the file, its answer is a full read's.
TEST(OrderJournal, DayOrdersReadAgainEqualAFullReadOfABusyDay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("12.03.2026.par"));
    const QByteArray day = busy_day();
    const QByteArray ewa = day_record(10001, QStringLiteral("Ewa"));
    // The file's time as the reader first sees it: a fixed one of the file's day,
    // never the time a write in the test gives it.
    const QDateTime base_time(QDate(2026, 3, 12), QTime(21, 0));
    // Each change runs after the reader has already read the full day. The two torn records end in
    // "_E" and in "~10", so the record appended in the second pass follows directly on an
    // unfinished one, and the reader must still agree with a full read of those joined bytes.
    struct Change {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"one record appended", [&] { put(path, ewa, QIODevice::Append); }},
        {"records of others appended, one numbered higher",
         [&] { put(path, day_record(10001, "Ewa") + day_record(20000, "Anna Nowak"), QIODevice::Append); }},
        {"a record cut in its cashier's name", [&] { put(path, ewa.left(ewa.indexOf("_Ewa") + 2), QIODevice::Append); }},
        {"a record cut in its number", [&] { put(path, ewa.left(ewa.indexOf("~") + 3), QIODevice::Append); }},
        {"cut to half", [&] { QFile::resize(path, day.size() / 2); }},
        {"cut to nothing", [&] { QFile::resize(path, 0); }},
        {"replaced by another file of the same size and time",
         [&] {
             QByteArray other = day;
             // The replacement has the same length, so size and time both match the old file and
             // only the file itself is a different one.
             other.replace("~009=", "~999=");
             put(path + ".new", other);
             ASSERT_TRUE(probe::set_modified(path + ".new", base_time));
             // The old file has to go first, because QFile::rename does not overwrite an existing
             // target.
             QFile::remove(path);
             QFile::rename(path + ".new", path);
         }},
        {"edited in place, same size",
         [&] {
             QByteArray other = day;
             // Equal length again, but this moves all of Jan's receipts to Ewa. With the size
             // unchanged, the time set one second later is what shows the edit.
             other.replace("_Jan=", "_Ewa=");
             put(path, other, QIODevice::ReadWrite);
             ASSERT_TRUE(probe::set_modified(path, base_time.addSecs(1)));
         }},
        {"rewritten in place with a record put in at the start",
         [&] { put(path, day_record(15000, "Ewa") + day + ewa, QIODevice::ReadWrite); }},
        {"removed", [&] { QFile::remove(path); }},
    };
    for (const Change& c : changes) {
        // Restores the full day whatever the previous change left behind, including a removed
        // file, which is created anew.
        put(path, day);
        ASSERT_TRUE(probe::set_modified(path, base_time));
        DayOrdersReader reader;
        // Gives the reader a position and counts to remember; without this first read, the later
        // ones would simply be full reads.
        reader.read(path, QStringLiteral("Jan"));
        c.change();
        // Then one more record appended, read from the point the reader got to.
        for (const bool next_append : {false, true}) {
            const char* step = next_append ? "after the next append" : "after the change";
            // After the "removed" change this append creates the file again, holding just this one
            // record.
            if (next_append)
                put(path, day_record(30000, "Jan"), QIODevice::Append);
            bool ok = false;
            // Read directly from disk, apart from the reader under test. If the file cannot be
            // opened, the reader's answer is compared with a default DayOrders.
            const QByteArray whole = [&] {
                QFile f(path);
                ok = f.open(QIODevice::ReadOnly);
                return ok ? f.readAll() : QByteArray();
            }();
            // One reader answers for three cashiers in turn, so what it remembers must not be tied
            // to the name it was first asked about.
            for (const char* cashier : {"Anna Nowak", "Ewa", "Jan"}) {
                const DayOrders got = reader.read(path, QString::fromUtf8(cashier));
                const DayOrders full = ok ? read_day_orders(whole, QString::fromUtf8(cashier)) : DayOrders{};
                EXPECT_EQ(got.found, full.found) << c.what << ", " << step;
                EXPECT_EQ(got.last_order_number, full.last_order_number) << c.what << ", " << step;
                EXPECT_EQ(got.cashier_receipt_count, full.cashier_receipt_count)
                    << c.what << ", " << step << ", " << cashier;
            }
        }
    }
}

TEST(OrderJournal, PositionsOfAnOrderAtCheckout)
{
    using sample::product;
    // In a line, the second value picks the portion (1 Extra, 2 Mini), the third is the weight in
    // grams and the fourth the menu discount in grosze. Two orders of 350 g make 0.7, and a set's
    // factor of 0.9 turns 25.50 into 22.95. A discount of -200 is added to the price, giving
    // 27.50, and the discount itself stays 0.
    struct Case {
        const char* what;
        OrderLine line;
        double quantity;
        double price, discount, qty;
        const char* name;
    } cases[] = {
        {"plain with product discount", {17, 0, 0, 0}, 1, 6, 0.5, 1, "Surówka"},
        {"Extra", {60, 1, 0, 0}, 1, 12.9, 0, 1, "Kotlet duży"},
        {"Mini", {60, 2, 0, 0}, 2, 7.5, 0, 2, "Kotlet mini"},
        {"weighed 350 g with an extra price", {60, 3, 350, 0}, 1, 9.9, 0, 0.35, "Kotlet"},
        {"weighed without an extra price", {5, 4, 350, 0}, 1, 25.5, 0, 0.35, "Schabowy"},
        {"weighed, two identical orders", {60, 3, 350, 0}, 2, 9.9, 0, 0.7, "Kotlet"},
        {"menu discount", {5, 0, 0, 200}, 1, 25.5, 2, 1, "Schabowy"},
        {"negative menu discount raises the price", {5, 0, 0, -200}, 1, 27.5, 0, 1, "Schabowy"},
        {"own discount of 0 stands", {17, 0, 0, 0, true}, 1, 6, 0, 1, "Surówka"},
        {"price factor of a set", {5, 0, 0, 0, true, 0.9}, 1, 22.95, 0, 1, "Schabowy"},
    };
    for (auto& c : cases) {
        OrderEntry e;
        e.lines = {c.line};
        e.quantity = c.quantity;
        const StoredOrder o = build_stored_order(e, product, 2);
        ASSERT_EQ(o.positions.size(), 1) << c.what;
        EXPECT_DOUBLE_EQ(o.positions[0].price, c.price) << c.what;
        EXPECT_DOUBLE_EQ(o.positions[0].discount, c.discount) << c.what;
        EXPECT_DOUBLE_EQ(o.positions[0].quantity, c.qty) << c.what;
        EXPECT_EQ(o.positions[0].name, QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(o.end_mark.product, 999) << c.what;
    }

    // "selrabat": Mini at the normal price and half the quantity, Extra 1.5 times.
    auto sel = [](qint32 p) {
        // Only product 60 gets this discount kind; other products keep their usual facts.
        ProductFacts f = sample::product(60);
        f.discount_kind = QStringLiteral("selrabat");
        return p == 60 ? f : sample::product(p);
    };
    OrderEntry e;
    e.lines = {{60, 2, 0, 0}, {60, 1, 0, 0}};
    const StoredOrder o = build_stored_order(e, sel, 2);
    EXPECT_DOUBLE_EQ(o.positions[0].quantity, 0.5);
    EXPECT_DOUBLE_EQ(o.positions[0].price, 9.9);
    EXPECT_DOUBLE_EQ(o.positions[1].quantity, 1.5);

    // A half portion of a product without a Mini price: half the quantity.
    auto no_mini = [](qint32 p) {
        // A Mini price of 0 counts as none, so the order falls back to the normal 9.90 for half
        // the quantity.
        ProductFacts f = sample::product(p);
        f.mini_price = 0;
        return f;
    };
    OrderEntry half;
    half.lines = {{60, 2, 0, 0}};
    const StoredOrder h = build_stored_order(half, no_mini, 2);
    EXPECT_DOUBLE_EQ(h.positions[0].quantity, 0.5);
    EXPECT_DOUBLE_EQ(h.positions[0].price, 9.9);

    // Packaging with order quantity 2: 1.50 x 2, counted.
    e.packaging = true;
    // The entry still holds its Mini and Extra lines, so packaging comes as the third position. It
    // bears 999, the same product number as the end mark, which is kept outside the positions.
    e.quantity = 2;
    const StoredOrder p = build_stored_order(e, sel, 2);
    ASSERT_EQ(p.positions.size(), 3);
    EXPECT_EQ(p.positions[2].product, 999);
    EXPECT_DOUBLE_EQ(p.positions[2].price, 1.5);
    EXPECT_DOUBLE_EQ(p.positions[2].quantity, 2);
}

// Day and month are padded to two digits, the separators are backslashes, and the ending is passed
// with its dot.
TEST(OrderJournal, DayFilePaths)
{
    EXPECT_EQ(day_journal_path("Firma", "Kasa1", QDate(2026, 3, 7), ".par"),
              QStringLiteral("Firma\\Kasa1\\Zamowienia\\07.03.2026.par"));
}
