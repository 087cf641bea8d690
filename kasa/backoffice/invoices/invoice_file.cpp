/*
 * Turns an invoice into a text of marked fields and back. For writing, the till's state is copied
 * into a record, the record becomes bytes, and these go to a local file before the transfer to the
 * server. For reading, the bytes are parsed into a separate record, which reaches the till's state
 * only when all of it was accepted. Writer and reader hold the same sequence of fields, so a
 * change to one needs the same change in the other.
 */
#include "kasa/backoffice/invoices/invoice_file.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/till.h"

#include <QDate>
#include <QFile>

namespace backoffice {

namespace {

// Bounds each item count read from a file before read_items loops on it, so a garbled count cannot
// start a huge loop.
const int max_items = 999;

// The buyer's fields by their key in the file ("~ 0=" .. "~ 7=").
QString CustomerAccountRow::* const buyer_fields[8] = {
    &CustomerAccountRow::number,  &CustomerAccountRow::nip,     &CustomerAccountRow::firm,
    &CustomerAccountRow::person,  &CustomerAccountRow::address, &CustomerAccountRow::email,
    &CustomerAccountRow::registration, &CustomerAccountRow::payment_term};

// The runtime's number text of a whole number: one blank before a number that is
// not negative; exact for every 64-bit value.
QString num(qint64 v)
{
    // 14 gives " 14" and -3 gives "-3". The blank is part of the keys in the file ("~ 1=") and of
    // the server's file name, where it parts "Faktura" from the number.
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

bool holds_any(const QString& s, const char* marks)
{
    for (const char* m = marks; *m; ++m) {
        if (s.contains(QLatin1Char(*m)))
            return true;
    }
    return false;
}

QString item_line(int i, const InvoiceItem& it)
{
    // Item 1 "Zupa" with unit price 1200, quantity 2, carried 0, value 2400, rate 800 and letter
    // index 1 becomes "~ 1=Zupa< 1200> 2( 0) 2400[ 800] 1#".
    return QStringLiteral("~") + num(i) + QLatin1Char('=') + it.name + QLatin1Char('<') + num(it.unit_price) + QLatin1Char('>')
           + num(it.quantity) + QLatin1Char('(') + num(it.carried) + QLatin1Char(')') + num(it.value) + QLatin1Char('[') + num(it.vat_rate)
           + QLatin1Char(']') + num(it.letter_index) + QLatin1Char('#');
}

// A whole number read from a field: its text must be a number and nothing else.
std::optional<qint64> whole(const QString& text)
{
    bool ok = false;
    // Trimming takes off the blank that num puts in front. An empty text is no number, so a field
    // that was not found is refused instead of passing as 0.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool read_items(text::FieldChannel& f, qint64 count, QVector<InvoiceItem>& items)
{
    for (int i = 1; i <= count; ++i) {
        f.field_reader(QStringLiteral("~"), 4, QStringLiteral("="));
        // Items must run 1, 2, 3 without a gap. A key that is no number gives an empty optional,
        // which differs from i as well and so ends the reading too.
        if (whole(f.field_text) != i)
            return false;
        InvoiceItem it;
        f.field_reader(QStringLiteral("="), 200, QStringLiteral("<"));
        it.name = f.field_text;
        // The mark that closes one number opens the next, so the six pairs have to stay in the
        // order in which item_line writes the values.
        const char* const marks[][2] = {{"<", ">"}, {">", "("}, {"(", ")"}, {")", "["}, {"[", "]"}, {"]", "#"}};
        // The null entry stands for letter_index, which cannot be filled through a qint64 pointer:
        // it is checked to lie from -1 to 6 and then narrowed.
        qint64* const fields[] = {&it.unit_price, &it.quantity, &it.carried, &it.value, &it.vat_rate, nullptr};
        for (int k = 0; k < 6; ++k) {
            f.field_reader(QLatin1String(marks[k][0]), 200, QLatin1String(marks[k][1]));
            const std::optional<qint64> v = whole(f.field_text);
            if (!v)
                return false;
            if (fields[k])
                *fields[k] = *v;
            else if (*v < -1 || *v > 6)
                return false;
            else
                it.letter_index = qint32(*v);
        }
        items.append(it);
    }
    return true;
}

}  // namespace

QByteArray invoice_file_bytes(const InvoiceRecord& r, const QString& till_name)
{
    QStringList lines;
    const char* const record_marks = "~=#";
    // The number text stands between "*" and "+", so it is checked against its own set of marks
    // and not against record_marks.
    if (holds_any(r.number_text, "*+~#"))
        return {};
    lines << QStringLiteral("*") + r.number_text + QLatin1Char('+');
    lines << QStringLiteral("~") + num(0) + QLatin1Char('=') + till_name.left(2) + QLatin1Char('#');
    for (int k = 1; k <= 13; ++k) {
        if (holds_any(r.header[size_t(k)], record_marks))
            return {};
        lines << QStringLiteral("~") + num(k) + QLatin1Char('=') + r.header[size_t(k)] + QLatin1Char('#');
    }
    // The header and the buyer both use plain numbers as keys ("~ 1=" occurs in each), so only the
    // position tells them apart; this line stands between the two groups.
    lines << QStringLiteral("~fdwa=") + num(r.account_row) + QLatin1Char('#');
    for (int k = 0; k <= 7; ++k) {
        const QString& field = r.buyer.*buyer_fields[k];
        if (holds_any(field, record_marks))
            return {};
        lines << QStringLiteral("~") + num(k) + QLatin1Char('=') + field + QLatin1Char('#');
    }
    // Both counts are written ahead of the items because the reader has to know how many lines
    // belong to each list.
    lines << QStringLiteral("~filosc=") + num(r.items.size()) + QLatin1Char('#');
    lines << QStringLiteral("~Afilosc=") + num(r.purchases.size()) + QLatin1Char('#');
    for (const QVector<InvoiceItem>* list : {&r.items, &r.purchases}) {
        for (int i = 0; i < list->size(); ++i) {
            // An item's name has more forbidden marks than the other texts, since brackets delimit
            // its numbers: a single "Zupa (duża)" makes the whole result empty.
            if (holds_any(list->at(i).name, "~=#<>()[]"))
                return {};
            lines << item_line(i + 1, list->at(i));
        }
    }
    lines << QStringLiteral("~selfaktura=") + num(r.template_choice) + QLatin1Char('#');
    // The reader stops after "selfaktura" and does not look at this closing line.
    lines << QString(38, QLatin1Char('-'));
    return text::to_cp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

std::optional<InvoiceRecord> read_invoice_bytes(const QByteArray& bytes)
{
    text::FieldChannel f(bytes);
    InvoiceRecord r;
    f.field_reader(QStringLiteral("*"), 20, QStringLiteral("+"));
    r.number_text = f.field_text;
    for (int n = 0; n < 14; ++n) {
        f.field_reader(QStringLiteral("~"), 6, QStringLiteral("="));
        const std::optional<qint64> k = whole(f.field_text);
        if (!k || *k < 0 || *k > 13)
            return std::nullopt;
        // The text goes to the entry its key names, not to the n-th one, so the range check above
        // also guards the array index.
        f.field_reader(QStringLiteral("="), 200, QStringLiteral("#"));
        r.header[size_t(*k)] = f.field_text;
    }
    f.field_reader(QStringLiteral("~"), 6, QStringLiteral("="));
    if (f.field_text != QLatin1String("fdwa"))
        return std::nullopt;
    f.field_reader(QStringLiteral("="), 200, QStringLiteral("#"));
    const std::optional<qint64> row = whole(f.field_text);
    // The row is limited to 0 to 9 here because read_invoice_file uses it unchecked as an index
    // into the account's rows.
    if (!row || *row < 0 || *row > 9)
        return std::nullopt;
    r.account_row = qint32(*row);
    for (int n = 0; n < 8; ++n) {
        f.field_reader(QStringLiteral("~"), 4, QStringLiteral("="));
        const std::optional<qint64> k = whole(f.field_text);
        if (!k || *k < 0 || *k > 7)
            return std::nullopt;
        f.field_reader(QStringLiteral("="), 200, QStringLiteral("#"));
        r.buyer.*buyer_fields[*k] = f.field_text;
    }
    qint64 counts[2] = {0, 0};
    const char* const count_keys[] = {"filosc", "Afilosc"};
    for (int n = 0; n < 2; ++n) {
        f.field_reader(QStringLiteral("~"), 15, QStringLiteral("="));
        // The two counts are accepted in this order only, as counts[0] belongs to the invoice's
        // own lines and counts[1] to the purchases.
        if (f.field_text != QLatin1String(count_keys[n]))
            return std::nullopt;
        f.field_reader(QStringLiteral("="), 20, QStringLiteral("#"));
        const std::optional<qint64> c = whole(f.field_text);
        if (!c || *c < 0 || *c > max_items)
            return std::nullopt;
        counts[n] = *c;
    }
    if (!read_items(f, counts[0], r.items) || !read_items(f, counts[1], r.purchases))
        return std::nullopt;
    f.field_reader(QStringLiteral("~"), 15, QStringLiteral("="));
    if (f.field_text != QLatin1String("selfaktura"))
        return std::nullopt;
    f.field_reader(QStringLiteral("="), 20, QStringLiteral("#"));
    const std::optional<qint64> choice = whole(f.field_text);
    if (!choice || *choice < -2147483647LL || *choice > 2147483647LL)
        return std::nullopt;
    r.template_choice = qint32(*choice);
    return r;
}

QString invoice_server_name(qint32 invoice_number, const QString& till_name, const QDate& day)
{
    return QStringLiteral("Faktura") + num(invoice_number) + QLatin1Char(' ') + till_name + QLatin1Char(' ')
           + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".fak");
}

InvoiceRecord current_invoice(const kasa::Till& t)
{
    const kasa::BackofficeState& b = t.backoffice;
    InvoiceRecord r;
    r.number_text = b.invoice_number_text;
    // Entry 0 is copied with the rest, but invoice_file_bytes does not use it: the file gets the
    // first two characters of the till's name there.
    for (int k = 0; k <= 13; ++k)
        r.header[size_t(k)] = b.invoice_header(k);
    r.account_row = b.account_row;
    r.buyer = b.account.row(b.account_row);
    r.items = b.invoice_items;
    r.purchases = b.purchase_items;
    r.template_choice = b.invoice_template_choice;
    return r;
}

RecordStore write_invoice_file(AccountLink& link, const QDate& day)
{
    const kasa::Till& t = kasa::till();
    // The number is passed beside the record because the record holds only its printed text, while
    // the server's file name is made from the number itself.
    return write_invoice_record(link, current_invoice(t), t.backoffice.invoice_number, day);
}

RecordStore write_invoice_record(AccountLink& link, const InvoiceRecord& record, qint32 number, const QDate& day)
{
    const kasa::Till& t = kasa::till();
    const QByteArray bytes = invoice_file_bytes(record, t.startup.till_name);
    const QString local = accounts_folder(t) + QStringLiteral("y.fak");
    // Empty bytes can only mean a refused text, as an accepted record has at least its fixed
    // lines. The file on the disk is left untouched then.
    if (bytes.isEmpty()) {
        io::debug_log(QStringLiteral("write_invoice_file: znak ~ = # < > ( ) [ ] w polu faktury"));
        return RecordStore::unwritten;
    }
    if (!write_local_file(local, bytes)) {
        io::debug_log_error(QStringLiteral("write"), QStringLiteral("write_invoice_file"), __LINE__);
        return RecordStore::unwritten;
    }
    // The transfer is given the server's name and not the bytes, which is why the local file has
    // to be written before this call.
    return store_invoice_record(link, invoice_server_name(number, t.startup.till_name, day))
               ? RecordStore::stored
               : RecordStore::unsent;
}

bool read_invoice_file(const QString& name)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    bool ok = false;
    const QByteArray bytes = io::read_file(
        io::resolve_path(t.startup.company_name + QStringLiteral("\\faktury\\") + name), &ok);
    // An unreadable file and a rejected one end the same way, as an empty optional, before
    // anything in the state has changed.
    const std::optional<InvoiceRecord> r = ok ? read_invoice_bytes(bytes) : std::nullopt;
    if (!r) {
        io::notices().message(QStringLiteral("reset"));
        b.invoice_number_text.clear();
        // Entry 0, the number prefix, is the installation's own and stays.
        for (int k = 1; k <= 13; ++k)
            b.invoice_header[k].clear();
        // The state is pointed at row 0 and only that row is emptied; the account's other rows
        // keep what they held.
        b.account_row = 0;
        b.account.row(0) = {};
        b.invoice_items.clear();
        b.purchase_items.clear();
        b.invoice_template_choice = 0;
        return false;
    }
    b.invoice_number_text = r->number_text;
    // The prefix read from the file is dropped, so the till's own entry 0 outlives a successful
    // reading as well.
    for (int k = 1; k <= 13; ++k)
        b.invoice_header[k] = r->header[size_t(k)];
    b.account_row = r->account_row;
    // The buyer returns to the row number it was saved from, replacing that one row of the open
    // account, so account_row and the row's content agree.
    b.account.row(r->account_row) = r->buyer;
    b.invoice_items = r->items;
    b.purchase_items = r->purchases;
    b.invoice_template_choice = r->template_choice;
    return true;
}

}  // namespace backoffice
