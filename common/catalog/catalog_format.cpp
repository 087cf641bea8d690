/*
 * Turns a till's product and menu files into structs and back. Reading moves one FieldChannel
 * forward from mark to mark, and ReadRules lets the same product reader serve the till and the
 * price-list program. Writing gathers lines as QString and converts them to Windows-1250 at the
 * end. edit_product_file instead cuts the file into raw record bytes and rewrites just the edited
 * records; these pass through both read_record and record_text, so the two must agree on marks and
 * line order.
 */
#include "common/catalog/catalog_format.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"

#include <cmath>

namespace catalog {

namespace {

// edit_product_file searches for these same bytes to find where a record's own lines stop, so
// writer and editor must share this text.
const QString kRecordSeparator = QStringLiteral("_-----------------------");

QString plain(double v)
{
    return text::number_text(v).trimmed();
}

// Lines joined with CR LF, each line ended by one.
class Lines {
public:
    void add(const QString& line = {}) { out_ += line + QLatin1String("\r\n"); }
    void add_text(const QString& lines) { out_ += lines; }
    QByteArray bytes() const { return text::to_cp1250(out_); }
    const QString& text() const { return out_; }

private:
    QString out_;
};

QString number_or_zero(const QString& s)
{
    return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed();
}

}  // namespace

QDate date_of_text(const QString& t)
{
    const QString s = t.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd-MM-yyyy", "d-M-yyyy"}) {
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

ExtendedFields extended_fields(const ProductRecord& r)
{
    // The new prices are whole grosze in the file already, hence whole_number and not
    // grosze_of_text; new_mini keeps its fraction. Without a "/" part in line B new_max counts as
    // 0.
    return {.category = whole_number(r.category),
            .kept_number = whole_number(r.kept_number),
            .tag_name = r.tag_name,
            .new_price = whole_number(r.new_price),
            .new_mini = text::leading_number(r.new_mini),
            .new_max = r.has_new_max ? whole_number(r.new_max) : 0,
            .new_unit_kind = whole_number(r.new_unit_kind),
            .weight = r.weight,
            .promotion = whole_number(r.promotion),
            .set_prefix = r.set_prefix,
            .group = whole_number(r.group)};
}

QString link_file_name(const QString& link)
{
    // lastIndexOf gives -1 for an absent mark, so a link with neither slash comes back whole; in
    // "a/b\c.txt" the later mark, at 3, wins and leaves "c.txt".
    const qsizetype cut = std::max(link.lastIndexOf(QLatin1Char('/')), link.lastIndexOf(QLatin1Char('\\')));
    return link.mid(cut + 1);
}

int whole_number(const QString& t)
{
    return text::whole_int(std::round(text::leading_number(t)));
}

qint64 grosze_of_text(const QString& t)
{
    // Rounded because a binary product can fall just short: 1.15 * 100 gives 114.99999999999999,
    // which cutting would make 114 grosze instead of 115.
    return text::whole_int64(std::round(text::leading_number(t) * 100.0));
}

QString record_text(const ProductRecord& r, bool extended)
{
    Lines out;
    // read_record_fields takes the values by place, so the order of these lines must stay. Number
    // 7 is written "007", the three characters the readers take after "~".
    out.add(QLatin1Char('~') + text::picture(r.number, QStringLiteral("000")) + QLatin1Char('=') + r.name
            + QLatin1Char('#'));
    out.add(QStringLiteral("*link=") + r.link + QLatin1Char('#'));
    out.add(QStringLiteral("*cena=") + r.price + QLatin1Char('#'));
    // The "_" before "#" tells the reader that a list follows. The list stops at the first 0 and
    // after nine entries: 2, 5, 0, 7 writes just 2 and 5.
    if (!r.price_list.isEmpty() && r.price_list.first() > 0) {
        QStringList entries;
        for (int i = 0; i < r.price_list.size() && i < 9; ++i) {
            if (r.price_list[i] == 0)
                break;
            entries << plain(r.price_list[i]);
        }
        out.add(QStringLiteral("*ceny=") + r.prices.trimmed() + QStringLiteral("_#(") + entries.join(QLatin1Char(','))
                + QLatin1Char(')'));
    } else {
        out.add(QStringLiteral("*ceny=") + r.prices.trimmed() + QLatin1Char('#'));
    }
    out.add(QStringLiteral("*rabat=") + r.discount + QLatin1Char('#'));
    if (r.has_kind_line) {
        QString line = QLatin1Char('*') + r.kind + QLatin1Char('=') + r.kind_value
            + (r.kind_value_mark ? QStringLiteral("_") : QString()) + QLatin1Char('#');
        if (r.has_kind_second)
            line += QLatin1Char('(') + r.kind_second + QLatin1Char(')');
        out.add(line);
    }
    out.add(QStringLiteral("*vat=") + r.vat + QLatin1Char('#'));
    out.add(QStringLiteral("*druk=") + r.receipt_name + QLatin1Char('#'));
    if (extended) {
        out.add(QLatin1Char('*') + r.category + QLatin1Char('/') + r.kept_number + QLatin1Char('=') + r.tag_name
                + QLatin1Char('#'));
        out.add(QLatin1Char('*') + r.new_price + QLatin1Char('=') + r.new_mini
                + (r.has_new_max ? QLatin1Char('/') + r.new_max : QString())
                + QLatin1Char('#'));
        out.add(QLatin1Char('*') + r.new_unit_kind + QLatin1Char('=') + r.weight + QLatin1Char('#'));
        out.add(QLatin1Char('*') + r.promotion + QLatin1Char('=') + r.set_prefix + QLatin1Char('#'));
        out.add(QLatin1Char('*') + r.group + QStringLiteral("=#"));
    }
    out.add(kRecordSeparator);
    return out.text();
}

QByteArray write_product_file(const ProductFile& file)
{
    Lines out;
    const ProductFileHeader& h = file.header;
    // The readers test the file's first byte for "/" to expect lines A to E, so this header and
    // the longer records go together.
    if (h.extended) {
        out.add(QStringLiteral("/ł/|") + h.list_date.trimmed() + QLatin1Char('|') + h.new_prices_date.trimmed()
                + QLatin1Char('|'));
        out.add();
        QStringList names;
        for (const QString& n : h.menu_names) {
            if (n.isEmpty())
                break;
            names << n;
        }
        out.add(QLatin1Char('[') + names.join(QLatin1Char('_')) + QLatin1Char(']'));
        out.add();
        out.add();
        // Written as it stands: promotion_text must bring its own "<" and ">", while the text in
        // ProductRead comes without them.
        out.add(h.promotion_text);
        if (!h.groups.isEmpty()) {
            out.add(QStringLiteral("@"));
            for (const GroupLine& g : h.groups) {
                QStringList f;
                for (const QString& s : g.fields)
                    f << s.trimmed();
                out.add(f.join(QLatin1Char('_')));
            }
            out.add(QStringLiteral("#"));
            out.add();
        }
    }
    for (const ProductRecord& r : file.records) {
        if (r.name.isEmpty())
            continue;
        out.add();
        out.add_text(record_text(r, h.extended));
        out.add();
    }
    return out.bytes();
}

QString slot_line_text(const SlotLine& s)
{
    // Piece 6 is the mode and the list, joined by "_". Entry 0 is written even when it is 0, later
    // ones up to the first 0, at most 31 in total: mode 1 with the list 0, 3, 0, 5 gives "1_0_3";
    // both empty give "0_0".
    QString piece6 = number_or_zero(s.set_price_mode);
    if (s.list.isEmpty()) {
        piece6 += QStringLiteral("_0");
    } else {
        for (int i = 0; i < s.list.size() && i < 31; ++i) {
            if (i > 0 && s.list[i] == 0)
                break;
            piece6 += QLatin1Char('_') + QString::number(s.list[i]);
        }
    }
    const QStringList pieces{s.type.trimmed(), s.caption.trimmed(), number_or_zero(s.set_discount),
                             number_or_zero(s.price), number_or_zero(s.new_price), piece6,
                             number_or_zero(s.square_mark), s.picture.trimmed(), s.text.trimmed()};
    QString line = QLatin1Char('*') + text::picture(s.code, QStringLiteral("000")) + QLatin1Char('=')
        + pieces.join(QLatin1Char('{'));
    // The products 12, 9999, 7, 0, 3 give "#12'#7'#'". The empty "#'" at the end stops the
    // reader's product loop, and its "#" ends the pieces of a slot without products.
    for (int p : s.products) {
        if (p == 0)
            break;
        if (p == 9999)
            continue;
        line += QLatin1Char('#') + QString::number(p) + QLatin1Char('\'');
    }
    return line + QStringLiteral("#'");
}

QByteArray write_menu_file(const QList<SlotLine>& slot_lines)
{
    Lines out;
    out.add(QStringLiteral("/ł/"));
    for (int m = 0; m <= menu_count; ++m) {
        out.add(QStringLiteral("------------------------- menu ") + QString::number(m)
                + QStringLiteral(" --------------------------------"));
        for (int r = 0; r <= menu_rows; ++r) {
            for (int c = 0; c <= menu_columns; ++c) {
                // Menu 2, row 3, column 4 gives 234. The first line with the code wins; later
                // duplicates and codes outside the grid, such as 250, do not reach the file.
                const int code = m * 100 + r * 10 + c;
                SlotLine line;
                line.code = code;
                for (const SlotLine& s : slot_lines) {
                    if (s.code == code) {
                        line = s;
                        break;
                    }
                }
                out.add(slot_line_text(line));
            }
            out.add();
        }
    }
    out.add(QStringLiteral("*_="));
    out.add();
    return out.bytes();
}

ReadRules ReadRules::till()
{
    // The defaults of ReadRules are the till's behaviour, so changing one changes how the till
    // reads.
    return {};
}

ReadRules ReadRules::price_list()
{
    return {.zero_number_ends = true, .whole_header_blocks = true, .kind_second_in_parentheses = true};
}

namespace {

// A block before the records: its open mark, and everything up to its close mark
// (or up to the first record), whole. False when the open mark does not stand
// before the first record.
bool whole_block(const QByteArray& bytes, qsizetype first_record, char open, char close, QString& text)
{
    const qsizetype at = bytes.indexOf(open);
    if (at < 0 || at >= first_record)
        return false;
    // A close mark that is missing or stands behind the first record would draw records into the
    // text, so the block is cut at the first record.
    qsizetype stop = bytes.indexOf(close, at + 1);
    if (stop < 0 || stop > first_record)
        stop = first_record;
    text = text::trimmed_blanks(text::from_cp1250(bytes.mid(at + 1, stop - at - 1)));
    return true;
}

// A block read as the till reads it: from the start of the file, at most 1000
// characters. False when the open mark is nowhere.
bool limited_block(text::FieldChannel& ch, char open, char close, QString& text)
{
    ch.seek(0);
    // The channel stays where this search ends, so the caller has to seek before reading records.
    // Unlike in whole_block, text is set even when the result is false.
    ch.field_reader(QString(QLatin1Char(open)), 1000, QString(QLatin1Char(close)));
    text = ch.field_text;
    return ch.bytes().contains(open);
}

// The kind line's "#" is followed at once by "(".
bool parenthesis_follows(const text::FieldChannel& ch)
{
    // The search starts at the channel's position, so this must run right after the first value is
    // read, before the channel passes that value's "#".
    const qsizetype close = ch.bytes().indexOf('#', ch.pos());
    return close >= 0 && close + 1 < ch.bytes().size() && ch.bytes().at(close + 1) == '(';
}

}  // namespace

TillProductRead read_product_file_for_till(const QByteArray& bytes)
{
    return read_product_file(bytes, ReadRules::till());
}

namespace {

// The "[", "<" and "@" blocks before the records: menu names, promotion, groups.
void read_header_blocks(const QByteArray& bytes, text::FieldChannel& ch, const ReadRules& rules, ProductRead& res)
{
    qsizetype first_record = bytes.indexOf('~');
    if (first_record < 0)
        first_record = bytes.size();
    // Both ways fill text, but whole_block works on the bytes and leaves the channel alone, while
    // limited_block moves it.
    const auto block = [&](char open, char close, QString& text) {
        return rules.whole_header_blocks ? whole_block(bytes, first_record, open, close, text)
                                         : limited_block(ch, open, close, text);
    };

    QString names;
    block('[', ']', names);
    if (names.size() > 2) {
        res.has_menu_names = true;
        res.menu_names = names.split(QLatin1Char('_')).mid(0, 10);
    }

    res.has_promotion = block('<', '>', res.promotion_text);

    QString groups;
    block('@', '#', groups);
    if (groups.size() > 2) {
        // The writer puts a CR LF behind "@" and before "#". From "\r\n1_A\r\n2_B\r\n" mid drops
        // the first CR and chop the last line end; the CR left becomes a comma and the LFs go,
        // giving "1_A,2_B" and so two groups.
        QString t = groups.mid(1);
        t.chop(2);
        t.replace(QLatin1Char('\r'), QLatin1Char(','));
        t.remove(QLatin1Char('\n'));
        for (const QString& piece : t.split(QLatin1Char(',')))
            res.groups << piece.split(QLatin1Char('_'));
    }
}

// The kind line and its values, from the channel at the line after the discount.
void read_kind_line(text::FieldChannel& ch, const ReadRules& rules, ProductRecord& r)
{
    const QString eq = QStringLiteral("="), hash = QStringLiteral("#"), star = QStringLiteral("*");
    // The confirmed form writes a kind line only for "selrabat", "tara" and
    // "max", the till's product editor only for "selrabat" and "max". The key
    // before "=" tells a missing kind line, so that the VAT letter and the
    // receipt name are not taken from the lines below them.
    const qsizetype before_kind = ch.pos();
    // Reading the key uses up the line's start; when the key is "vat" the channel goes back, so
    // that the caller still finds the VAT line unread.
    ch.field_reader(star, 100, eq);
    r.kind = ch.field_text;
    r.has_kind_second = false;
    if (r.kind == QLatin1String("vat")) {
        r.kind.clear();
        r.has_kind_line = false;
        ch.seek(before_kind);
    } else {
        ch.field_reader(eq, 100, hash);
        r.kind_value = ch.field_text;
    }
    if (r.has_kind_line) {
        // The "_" is a mark and not part of the value: "*max=12.5_#(900)" gives kind_value "12.5",
        // the mark set and kind_second "900".
        if (r.kind_value.endsWith(QLatin1Char('_'))) {
            r.kind_value.chop(1);
            r.kind_value_mark = true;
        }
        // For "*tara=0.2#(5)", which has no "_", the price-list rules take 5 as the second value
        // and the till's rules take none.
        if (rules.kind_second_in_parentheses ? parenthesis_follows(ch) : r.kind_value_mark) {
            ch.field_reader(QStringLiteral("("), 100, QStringLiteral(")"));
            r.kind_second = ch.field_text;
            r.has_kind_second = true;
        }
    }
}

// The extended lines A to E of a record.
void read_extended_lines(text::FieldChannel& ch, ProductRecord& r)
{
    const QString eq = QStringLiteral("="), hash = QStringLiteral("#"), star = QStringLiteral("*");
    // The mark that closes one field opens the next, so these reads must follow the order in which
    // record_text writes the lines.
    ch.field_reader(star, 100, QStringLiteral("/"));
    r.category = ch.field_text;
    ch.field_reader(QStringLiteral("/"), 100, eq);
    r.kept_number = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.tag_name = ch.field_text;
    ch.field_reader(star, 100, eq);
    r.new_price = ch.field_text;
    ch.field_reader(eq, 100, hash);
    // "900/1200" gives 900 and 1200; "900" alone gives new_mini 900, an empty new_max and
    // has_new_max false, so that record_text leaves the "/" out again.
    const qsizetype slash = ch.field_text.indexOf(QLatin1Char('/'));
    r.has_new_max = slash >= 0;
    r.new_mini = slash >= 0 ? ch.field_text.left(slash) : ch.field_text;
    r.new_max = slash >= 0 ? ch.field_text.mid(slash + 1) : QString();
    ch.field_reader(star, 100, eq);
    r.new_unit_kind = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.weight = ch.field_text;
    ch.field_reader(star, 100, eq);
    r.promotion = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.set_prefix = ch.field_text;
    ch.field_reader(star, 100, eq);
    r.group = ch.field_text;
    ch.field_reader(eq, 100, hash);
}

// One record's fields after its number, from the name to the extended lines.
void read_record_fields(text::FieldChannel& ch, const ReadRules& rules, bool extended, ProductRecord& r)
{
    const QString eq = QStringLiteral("="), hash = QStringLiteral("#");
    // The keys of these lines are not checked: name, link, price, prices and discount are taken as
    // five "=" values in file order, so a line put between them would shift the fields after it.
    ch.field_reader(eq, 100, hash);
    r.name = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.link = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.price = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.prices = ch.field_text;
    // "*ceny=25_#(2,5)" gives prices "25" and the list 2, 5. The "_" is cut off because
    // record_text adds it itself when it writes a list.
    if (r.prices.endsWith(QLatin1Char('_'))) {
        r.prices.chop(1);
        ch.field_reader(QStringLiteral("("), 200, QStringLiteral(")"));
        for (const QString& piece : ch.field_text.split(QLatin1Char(',')).mid(0, 30))
            r.price_list << text::leading_number(piece.trimmed());
    }
    ch.field_reader(eq, 100, hash);
    r.discount = ch.field_text;
    read_kind_line(ch, rules, r);
    ch.field_reader(eq, 10, hash);
    r.vat = ch.field_text;
    ch.field_reader(eq, 100, hash);
    r.receipt_name = ch.field_text;
    ch.seek(ch.pos() + 3);
    if (extended)
        read_extended_lines(ch, r);
}

}  // namespace

ProductRead read_product_file(const QByteArray& bytes, const ReadRules& rules)
{
    ProductRead res;
    text::FieldChannel ch(bytes);
    res.extended = !bytes.isEmpty() && bytes.at(0) == '/';

    ch.field_reader(QStringLiteral("|"), 20, QStringLiteral("|"));
    // In "/ł/|01.02.2024|" the date ends within the first 20 bytes. A position beyond 20 means
    // that the "|" was found further down, so the text is not taken as the list's date.
    res.list_date_text = ch.pos() > 20 ? QString() : ch.field_text;
    ch.field_reader(QStringLiteral("|"), 20, QStringLiteral("|"));
    res.new_prices_date_text = ch.field_text;

    read_header_blocks(bytes, ch, rules, res);

    // The header reads have moved the channel; without going back to the start, records before its
    // position would be missed.
    ch.seek(0);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 3, QString());
        if (ch.field_text.isEmpty() && ch.at_end())
            break;
        ProductRecord r;
        r.number = whole_number(ch.field_text);
        // A number text that is not a number gives 0 too, so under the price-list rules it also
        // ends the records.
        if (rules.zero_number_ends && r.number == 0)
            break;
        read_record_fields(ch, rules, res.extended, r);
        res.records << r;
    }
    return res;
}

QList<SlotLine> read_menu_file_for_till(const QByteArray& bytes)
{
    QList<SlotLine> out;
    text::FieldChannel ch(bytes);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("*"), 3, QStringLiteral("="));
        if (ch.field_text == QLatin1String("_"))
            break;
        if (ch.field_text.isEmpty() && ch.at_end())
            break;
        SlotLine s;
        s.code = whole_number(ch.field_text);
        ch.field_reader(QStringLiteral("="), 250, QStringLiteral("#"));
        const QStringList pieces = ch.field_text.split(QLatin1Char('{'));
        // Counts from 1 and gives an empty text for a missing piece, so a line with fewer pieces
        // still yields a slot.
        auto piece = [&](int n) { return n <= pieces.size() ? pieces[n - 1] : QString(); };
        s.type = piece(1);
        s.caption = piece(2);
        s.set_discount = piece(3);
        s.price = piece(4);
        s.new_price = piece(5);
        const QStringList piece6 = piece(6).split(QLatin1Char('_'));
        s.set_price_mode = piece6.first();
        // "1_0_3" gives mode "1" and the list 0, 3; the limit of 31 entries is the same as in
        // slot_line_text.
        for (int i = 1; i < piece6.size() && i <= 31; ++i)
            s.list << whole_number(piece6[i]);
        s.square_mark = piece(7);
        s.picture = piece(8);
        s.text = piece(9);
        // A blank type counts as 0 as well. Its products stay unread, and the next search for "*"
        // passes over them.
        if (whole_number(s.type) != 0) {
            for (;;) {
                ch.field_reader(QStringLiteral("#"), 3, QStringLiteral("'"));
                // The empty "#'" that closes a slot line ends the loop; without it the search
                // could run on into the next slot's products.
                if (ch.field_text.isEmpty())
                    break;
                s.products << whole_number(ch.field_text);
            }
        }
        out << s;
    }
    return out;
}

ProductFileText read_product_file_whole(const QByteArray& bytes)
{
    ProductFileText f;
    f.extended = !bytes.isEmpty() && bytes.at(0) == '/';
    // A record opens with "~" at the start of a line.
    QList<qsizetype> starts;
    // Asking for a line start keeps a "~" inside a name from splitting its record. Position 0 is
    // tested first because no byte stands before it.
    for (qsizetype at = bytes.indexOf('~'); at >= 0; at = bytes.indexOf('~', at + 1)) {
        if (at == 0 || bytes.at(at - 1) == '\n')
            starts << at;
    }
    // Head and records together cover the file without a gap, which the unchanged write-back rests
    // on; without records the whole file is head.
    f.head = bytes.left(starts.isEmpty() ? bytes.size() : starts.first());
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        ProductFileText::Record r;
        r.bytes = bytes.mid(starts[i], end - starts[i]);
        r.number = whole_number(text::from_cp1250(r.bytes.mid(1, 3)));
        f.records << r;
    }
    return f;
}

QByteArray write_product_file(const ProductFileText& file)
{
    QByteArray out = file.head;
    for (const ProductFileText::Record& r : file.records)
        out += r.bytes;
    return out;
}

ProductRecord read_record(const ProductFileText::Record& record, bool extended)
{
    // The record is read as a small file of its own, whose first byte must be "/" for lines A to E
    // to be read. zero_number_ends is off so that a record numbered 000 can be read too.
    const ReadRules rules{.zero_number_ends = false, .whole_header_blocks = true, .kind_second_in_parentheses = true};
    const ProductRead r = read_product_file((extended ? QByteArray("/\r\n") : QByteArray("\r\n")) + record.bytes, rules);
    return r.records.isEmpty() ? ProductRecord{.number = record.number} : r.records.first();
}

namespace {

template <typename T>
void take(T& field, const std::optional<T>& value)
{
    // An empty text is still a value and clears the field; std::nullopt leaves it alone.
    if (value)
        field = *value;
}

void apply(ProductRecord& r, const RecordEdit& e)
{
    take(r.name, e.name);
    take(r.link, e.link);
    take(r.price, e.price);
    take(r.prices, e.prices);
    take(r.price_list, e.price_list);
    take(r.discount, e.discount);
    take(r.vat, e.vat);
    take(r.receipt_name, e.receipt_name);
    // Naming a kind brings the kind line into being. Editing kind_value or kind_second alone does
    // not, so for a record without that line record_text writes nothing of them.
    if (e.kind) {
        r.kind = *e.kind;
        r.has_kind_line = true;
    }
    take(r.kind_value, e.kind_value);
    take(r.kind_value_mark, e.kind_value_mark);
    // No outer value keeps the parentheses as they are, an outer value holding std::nullopt
    // removes them, and one holding a text sets it.
    if (e.kind_second) {
        r.has_kind_second = e.kind_second->has_value();
        r.kind_second = e.kind_second->value_or(QString());
    }
}

}  // namespace

QByteArray edit_product_file(const QByteArray& bytes, const QList<RecordEdit>& edits)
{
    ProductFileText f = read_product_file_whole(bytes);
    const QByteArray separator = kRecordSeparator.toLatin1();
    // Edits run in order on the same records, so a later edit of a number builds on an earlier
    // one, even for a record just added.
    for (const RecordEdit& e : edits) {
        // The search goes on after a match, so of several records with the same number the last is
        // edited. The pointer leads into f.records and holds only until that list grows.
        ProductFileText::Record* target = nullptr;
        for (ProductFileText::Record& r : f.records) {
            if (r.number == e.number)
                target = &r;
        }
        if (!target) {
            // A new record after the last one, set apart by an empty line as the writer does.
            if (!f.records.isEmpty() && !f.records.last().bytes.endsWith("\r\n\r\n"))
                f.records.last().bytes += "\r\n";
            else if (f.records.isEmpty())
                f.head += "\r\n";
            ProductFileText::Record added{.number = e.number, .bytes = {}};
            ProductRecord r{.number = e.number};
            // Both flags default to true; a new record gets a kind line only when the edit names a
            // kind.
            r.has_kind_line = false;
            r.has_kind_second = false;
            if (f.extended) {
                r.category = r.kept_number = r.new_price = r.new_mini = r.new_max = QStringLiteral("0");
                r.new_unit_kind = QStringLiteral("2");
                r.promotion = r.group = QStringLiteral("0");
            }
            apply(r, e);
            // The empty line at the end sets the record apart, so adding another one after it
            // needs no extra line end.
            added.bytes = text::to_cp1250(record_text(r, f.extended)) + "\r\n\r\n";
            f.records << added;
            continue;
        }
        ProductRecord r = read_record(*target, f.extended);
        apply(r, e);
        // What follows the record's separator line (its empty lines) stays.
        const qsizetype sep = target->bytes.indexOf(separator);
        // Finds the end of the separator line, behind which the old bytes are kept. A record
        // without a separator gets a single CR LF there instead.
        qsizetype rest = sep < 0 ? -1 : target->bytes.indexOf('\n', sep);
        const QByteArray after = rest < 0 ? QByteArray("\r\n") : target->bytes.mid(rest + 1);
        target->bytes = text::to_cp1250(record_text(r, f.extended)) + after;
    }
    return write_product_file(f);
}

}  // namespace catalog
