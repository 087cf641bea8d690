/*
 * Turns whole receipts into lines of text fields and back. receipt_file_record lays orders and
 * positions out in a fixed sequence, which append_receipt_file adds to the file. read_receipt_file
 * goes the other way: it cuts the file into blocks, picks one and lets read_receipt_record walk
 * its fields with a Fields cursor. The fields carry no names, so writer and reader must change
 * together, field for field. Faults come back as a status, and no state is kept between calls.
 */
#include "kasa/fiscal/receipt_file.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"

#include <cmath>

namespace fiscal {

namespace {

QString number(double value)
{
    return text::number_text(value).trimmed();
}

QString zloty(qint64 grosze)
{
    return number(double(grosze) / 100.0);
}

// A text field as it is written: without the field mark, which no name may hold.
QString plain_text(QString s)
{
    // A mark left inside a name would split it in two and shift the later fields of the record by
    // one.
    return s.remove(QLatin1Char('~'));
}

qint64 grosze(const QString& field)
{
    // Rounded before the conversion, since 0.29 * 100.0 is 28.999999999999996 in a double and must
    // give 29 grosze. An infinite or NaN product gives 0.
    const double v = text::leading_number(field) * 100.0;
    return std::isfinite(v) ? text::whole_int64(std::round(v)) : 0;
}

qint32 whole(const QString& field)
{
    return text::whole_int(text::leading_number(field));
}

// The fields of a record in their order; a field past the end reads empty.
class Fields {
public:
    explicit Fields(QStringList fields) : f_(std::move(fields)) {}
    bool left() const { return i_ < f_.size(); }
    QString peek(int ahead = 0) const { return f_.value(i_ + ahead); }
    // The index moves on even past the end, so a record cut short yields empty fields until a mark
    // check fails.
    QString next() { return f_.value(i_++); }

private:
    QStringList f_;
    qsizetype i_ = 0;
};

}  // namespace

QByteArray receipt_file_record(const ReceiptFileRecord& r)
{
    QStringList f{QString::number(r.paid_display), QString::number(r.order_aux_value),
                  QString::number(r.receipt_amount),  zloty(r.receipt_total),
                  zloty(r.receipt_discount),          QString::number(r.orders.size()),
                  QStringLiteral("=")};
    for (const order::StoredOrder& o : r.orders) {
        f << number(o.quantity) << QString::number(o.packaging ? 1 : 0) << QString::number(o.has_customer ? 1 : 0)
          << zloty(o.line_discounts) << zloty(o.amount) << QString::number(o.number) << QStringLiteral("&");
        // The count entry has the eight fields and the "/" of a position, so the reader can take
        // it through its position loop as entry 0.
        f << QString::number(o.positions.size()) << QString() << QStringLiteral("0") << QString()
          << QStringLiteral("0") << QString() << QString() << QStringLiteral("0") << QStringLiteral("/");
        for (const order::ReceiptPosition& p : o.positions) {
            // Price, discount and quantity are written as they stand, not through zloty(), and are
            // read back without the conversion to grosze.
            f << QString::number(p.product) << plain_text(p.name) << number(p.price) << plain_text(p.journal_name)
              << number(p.discount) << QString() << plain_text(p.vat) << number(p.quantity) << QStringLiteral("/");
        }
        f << QStringLiteral("@");
    }
    f << QStringLiteral("#");
    return text::to_cp1250(f.join(QLatin1Char('~'))) + text::crlf + text::crlf;
}

QStringList receipt_file_blocks(const QByteArray& file)
{
    QStringList blocks;
    for (QString line : text::from_cp1250(file).split(QLatin1Char('\n'))) {
        // With the CR left on, the last field would be "#\r" and the test for the end mark would
        // miss it.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The empty line after a record must not take a number: a file of two records splits into
        // five pieces, but only blocks 0 and 1 remain.
        if (!line.trimmed().isEmpty())
            blocks << line;
    }
    return blocks;
}

ReceiptFileRead read_receipt_record(const QString& text, int block)
{
    ReceiptFileRead out;
    ReceiptFileRecord& r = out.record;
    QStringList& trace = out.trace;
    Fields f(text.split(QLatin1Char('~')));

    trace << QStringLiteral("-------------- Odczyt bloku ") + QString::number(block) + QStringLiteral(" -------------");
    for (int k = 0; k < 7; ++k)
        trace << QString::number(k + 1) + QLatin1Char(' ') + f.peek(k);
    r.paid_display = text::whole_int64(std::round(text::leading_number(f.next())));
    r.order_aux_value = whole(f.next());
    r.receipt_amount = whole(f.next());
    r.receipt_total = grosze(f.next());
    r.receipt_discount = grosze(f.next());
    f.next();  // the number of orders: the orders themselves say it
    if (f.next() != QLatin1String("=")) {
        out.status = ReceiptFileStatus::malformed;
        return out;
    }

    trace << QStringLiteral("-------- aaa -------");
    for (int i = 0;; ++i) {
        trace << QStringLiteral("------------ blok (") + QString::number(i) + QStringLiteral(") ---------------");
        // Running out of fields ends the orders just as "#" does, so a record lacking only its
        // final "#" still has the status read. Testing before the first order lets a receipt
        // without orders through.
        if (!f.left() || f.peek() == QLatin1String("#"))
            break;
        order::StoredOrder o;
        // Braces guarantee that the six next() calls run from left to right; as arguments of one
        // function call their order would be unspecified.
        const QString head[] = {f.next(), f.next(), f.next(), f.next(), f.next(), f.next()};
        o.quantity = text::leading_number(head[0]);
        o.packaging = whole(head[1]) != 0;
        o.has_customer = whole(head[2]) != 0;
        o.line_discounts = grosze(head[3]);
        o.amount = grosze(head[4]);
        // The journal writes an order's total only for an order without a customer,
        // where no loyalty discount lies between it and the amount.
        o.order_total = o.amount;
        o.number = whole(head[5]);
        const char* names[] = {"zestaw", "pol", "potrawa", "sumazestaw", "grupa", " druknrzamowienia%"};
        for (int k = 0; k < 6; ++k)
            trace << QLatin1String(names[k]) + QLatin1Char('(') + QString::number(i) + QStringLiteral(")=") + head[k];
        trace << QStringLiteral("kontrol=") + f.peek() + f.peek(1) + f.peek(2);
        if (f.next() != QLatin1String("&")) {
            trace << QStringLiteral("ccc");
            r.orders << o;
            out.status = ReceiptFileStatus::malformed;
            return out;
        }
        // An order with two positions takes three passes: p = 0 reads the count entry, p = 1 and 2
        // the positions, and the "@" after the last one ends the loop.
        for (int p = 0;; ++p) {
            trace << QStringLiteral("------------ blok (") + QString::number(i) + QLatin1Char(',') + QString::number(p)
                    + QStringLiteral(") ---------------");
            order::ReceiptPosition pos;
            pos.product = whole(f.next());
            pos.name = f.next();
            pos.price = text::leading_number(f.next());
            pos.journal_name = f.next();
            pos.discount = text::leading_number(f.next());
            f.next();  // the discount kind: the till keeps none per position
            pos.vat = f.next();
            pos.quantity = text::leading_number(f.next());
            trace << QStringLiteral("druknrpotrawy%(") + QString::number(i) + QStringLiteral(", ") + QString::number(p)
                    + QStringLiteral(")=") + QString::number(pos.product);
            trace << QStringLiteral("kontrol=") + f.peek();
            // Checked before the position is stored: a faulty one is dropped, while the order
            // keeps the positions read before it.
            if (f.next() != QLatin1String("/")) {
                trace << QStringLiteral("bbb");
                r.orders << o;
                out.status = ReceiptFileStatus::malformed;
                return out;
            }
            // Entry 0 holds the position count, which the positions themselves give.
            if (p > 0)
                o.positions << pos;
            if (f.peek() == QLatin1String("@")) {
                f.next();
                break;
            }
        }
        r.orders << o;
        if (f.peek() == QLatin1String("#"))
            break;
    }
    return out;
}

QString receipt_file_path()
{
    return io::desktop_folder() + QStringLiteral("/paragon.txt");
}

bool append_receipt_file(const QString& path, const ReceiptFileRecord& record)
{
    return io::append_record(path, receipt_file_record(record));
}

ReceiptFileRead read_receipt_file(const QString& path, int block)
{
    bool ok = false;
    const QByteArray bytes = io::read_file(path, &ok);
    if (!ok) {
        ReceiptFileRead out;
        out.status = ReceiptFileStatus::missing;
        return out;
    }
    const QStringList blocks = receipt_file_blocks(bytes);
    // An empty but readable file has no blocks and ends here as no_record, not as missing.
    if (block < 0 || block >= blocks.size()) {
        ReceiptFileRead out;
        out.status = ReceiptFileStatus::no_record;
        return out;
    }
    return read_receipt_record(blocks[block], block);
}

int receipt_file_record_count(const QString& path)
{
    // Counts by the same splitting as read_receipt_file, so the last readable block is this count
    // less 1.
    return int(receipt_file_blocks(io::read_file(path)).size());
}

}  // namespace fiscal
