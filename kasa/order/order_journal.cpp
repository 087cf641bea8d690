/*
 * Builds the journal records as bytes in Windows-1250 and reads the order journal back for the
 * day's highest number and a cashier's order count. Writing goes through small helpers that append
 * to one record. Reading splits the bytes into settled records, whose tallies are kept, and an
 * open rest that is read again the next time. The numbers read back feed journal_numbers(), which
 * keeps the numbering rising within a receipt.
 */
#include "kasa/order/order_journal.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"

#include <cmath>
#include <limits>

namespace order {

namespace {

// Takes away only the space character; unlike QString::trimmed() it leaves tabs and line ends. A
// text of blanks alone becomes empty, as a and b meet.
QString trimmed_blanks(const QString& s)
{
    int a = 0;
    int b = int(s.size());
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

void piece(QByteArray& r, const QString& s)
{
    // The copy is needed because write_journal_text() trims the text it is given, and s is often a
    // temporary.
    QString t = s;
    write_journal_text(r, t);
}

void line_end(QByteArray& r)
{
    r += text::crlf;
}

}  // namespace

void write_journal_text(QByteArray& record, QString& text)
{
    // The size test saves a text that is a single blank: " " is written as it is, while " a "
    // becomes "a" and two blanks become nothing.
    if (text.size() > 1)
        text = trimmed_blanks(text);
    record += text::to_cp1250(text);
}

void write_journal_text(QByteArray& record, const char* text)
{
    QString t = QString::fromUtf8(text);
    write_journal_text(record, t);
}

QString day_journal_path(const QString& orders_folder, const QDate& day, const QString& extension)
{
    return orders_folder + day.toString(QStringLiteral("dd.MM.yyyy")) + extension;
}

QString day_journal_path(const QString& company, const QString& till, const QDate& day,
                         const QString& extension)
{
    return day_journal_path(company + QLatin1Char('\\') + till + QStringLiteral("\\Zamowienia\\"), day, extension);
}

QString journal_number(double value)
{
    return text::number_text(value).trimmed();
}

QByteArray par_record(const StoredOrder& o, qint32 number, const QTime& time, const QString& cashier,
                      qint32 packaging_price)
{
    QByteArray r;
    line_end(r);
    piece(r, QStringLiteral("~") + text::picture(number, QStringLiteral("000")) + QLatin1Char('=')
              + time.toString(QStringLiteral("hh:mm:ss")));
    line_end(r);
    for (const ReceiptPosition& p : o.positions) {
        // Product 0 ends the list: positions after it are not written, even if they are filled.
        if (p.product == 0)
            break;
        // Name and numbers are trimmed; the separators ". " and "   x " stay whole.
        r += text::to_cp1250(QLatin1Char('*') + text::picture(p.product, QStringLiteral("000"))
                             + QLatin1Char('=') + trimmed_blanks(p.journal_name) + QStringLiteral(". ")
                             + journal_number(p.price) + QStringLiteral("   x ")
                             + journal_number(p.quantity));
        line_end(r);
    }
    if (o.packaging) {
        // The price comes in grosze and is written in zloty: 150 gives 1.5. The quantity is that
        // of the order, not of a position.
        r += text::to_cp1250(QStringLiteral("*999=Opakowanie. ") + journal_number(packaging_price / 100.0)
                             + QStringLiteral("   x ") + journal_number(o.quantity));
        line_end(r);
    }
    piece(r, QStringLiteral("*end="));
    line_end(r);
    if (!o.has_customer) {
        piece(r, QStringLiteral("'n"));
        line_end(r);
        piece(r, QStringLiteral("#") + text::grosze_text(o.order_total) + QLatin1Char('#'));
        line_end(r);
    } else {
        line_end(r);
    }
    piece(r, QStringLiteral("_") + trimmed_blanks(cashier) + QStringLiteral("=----------------------"));
    line_end(r);
    return r;
}

QByteArray fis_record(const QVector<StoredOrder>& orders, qint32 receipt_number, const QTime& time,
                      const QString& cashier, qint64 paid_grosze)
{
    const QString clock = time.toString(QStringLiteral("hh:mm:ss"));
    QByteArray r;
    line_end(r);
    piece(r, QStringLiteral("~") + text::picture(receipt_number, QStringLiteral("000")) + QLatin1Char('=') + clock);
    line_end(r);
    for (const StoredOrder& o : orders) {
        // Unlike par_record(), this loop does not stop at product 0; every position is written.
        for (const ReceiptPosition& p : o.positions) {
            piece(r, QStringLiteral("*"));
            piece(r, text::picture(p.product, QStringLiteral("00")));
            piece(r, QStringLiteral("="));
            piece(r, p.name);
            piece(r, QStringLiteral("-"));
            // The price is written with the discount already taken off: 20 with a discount of 5
            // gives 15.
            piece(r, journal_number(p.price - p.discount));
            piece(r, QStringLiteral("x"));
            piece(r, journal_number(p.quantity));
            line_end(r);
        }
    }
    piece(r, QStringLiteral("*end="));
    line_end(r);
    piece(r, QStringLiteral("'Do zaplaty#") + journal_number(receipt_due(orders)) + QLatin1Char('#'));
    line_end(r);
    // The paid amount keeps two decimals while the due amount above takes the shortest form: 2000
    // grosze paid reads 20.00, and a due amount of 20 reads 20.
    piece(r, QStringLiteral("'Wplata#") + text::picture(paid_grosze / 100.0, QStringLiteral("0.00")) + QLatin1Char('#'));
    line_end(r);
    piece(r, QStringLiteral("_") + trimmed_blanks(cashier) + QLatin1Char('=') + clock
              + QStringLiteral("----------------------"));
    line_end(r);
    return r;
}

namespace {

// Reads the records of bytes as read_day_orders does. A record whose reading
// stops short of the end cannot change with what is appended later: it goes into
// settled, and the rest into open. Returns how many bytes the settled records
// take.
qsizetype tally_records(const QByteArray& bytes, DayOrdersTally& settled, DayOrdersTally& open)
{
    text::FieldChannel ch(bytes);
    qsizetype settled_end = 0;
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 10, QStringLiteral("="));
        const qint32 n = text::whole_int(ch.field_number);
        ch.field_reader(QStringLiteral("_"), 100, QStringLiteral("="));
        // Reaching the end means the record may still be growing, so its figures must not enter
        // the kept tally.
        const bool stays = !ch.at_end();
        DayOrdersTally& into = stays ? settled : open;
        // Keeps the highest number, not the latest, so a lower number further on does not set it
        // back.
        if (n > into.last_order_number)
            into.last_order_number = n;
        if (!ch.field_text.isEmpty())
            ++into.orders_by_cashier[ch.field_text];
        // Moves on only past settled records; the bytes after this point are counted again on the
        // next read.
        if (stays)
            settled_end = ch.pos();
    }
    return settled_end;
}

DayOrders day_orders(const DayOrdersTally& settled, const DayOrdersTally& open, const QString& cashier)
{
    DayOrders d;
    d.found = true;
    d.last_order_number = qMax(settled.last_order_number, open.last_order_number);
    const QString who = trimmed_blanks(cashier);
    // A blank cashier name gets the count 0. The two tallies can be added because each record went
    // into just one of them.
    if (!who.isEmpty())
        d.cashier_receipt_count = settled.orders_by_cashier.value(who) + open.orders_by_cashier.value(who);
    return d;
}

}  // namespace

DayOrders read_day_orders(const QByteArray& par, const QString& cashier)
{
    DayOrdersTally settled, open;
    tally_records(par, settled, open);
    return day_orders(settled, open, cashier);
}

DayOrders read_day_orders_file(const QString& path, const QString& cashier)
{
    // One reader lives on between calls and is shared by all callers, which is what lets the
    // settled tally carry over.
    static DayOrdersReader reader;
    return reader.read(path, cashier);
}

DayOrders DayOrdersReader::read(const QString& path, const QString& cashier)
{
    const io::GrowingFile::Read r = file_.read(path);
    if (!r.ok) {
        // After a failed read the old tally is dropped, and the answer has found false.
        settled_ = {};
        return {};
    }
    // The bytes start at the beginning of the file again, so a kept tally would count its records
    // twice.
    if (r.from_start)
        settled_ = {};
    DayOrdersTally open;
    // The open tally is new on each read, as its bytes come again. Only the length of the settled
    // records is reported to the file, in step with what settled_ has taken in.
    file_.settle(tally_records(r.bytes, settled_, open));
    return day_orders(settled_, open, cashier);
}

QVector<qint32> journal_numbers(const QVector<StoredOrder>& orders, qint32 last_of_day)
{
    QVector<qint32> out;
    qint32 last = last_of_day;
    for (const StoredOrder& o : orders) {
        // With last_of_day 12, orders numbered 12, 13 and 20 get 13, 14 and 20: the first is not
        // above 12, the second not above the 13 just given. At the largest qint32 the number
        // repeats instead of overflowing.
        const qint32 n = o.number > last ? o.number : last < std::numeric_limits<qint32>::max() ? last + 1 : last;
        out.append(n);
        last = n;
    }
    return out;
}

}  // namespace order
