// The product file (produkty.baz) and the menu file (menu.baz) of a till: one
// record type per file, the whole-file writers, and the till's reader. Both files
// are Windows-1250 text with CR LF line ends; fields are found by scanning for
// their marks, so the order of the lines of a record matters.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace catalog {

// One group line of the "@" block. The writer joins the fields with "_":
// number, name, new price (grosze), promotion, new second value, new max, new
// unit kind, text. The till's reader keeps the fields as they come.
struct GroupLine {
    QStringList fields;
};

// One product record. Values are the texts of the file (numbers as plain decimal
// text); the programs convert them where they use them.
struct ProductRecord {
    int number = 0;       // "~" + number with the picture "000"
    QString name;         // "=" name "#"
    QString link;         // "*link="
    QString price;        // "*cena=" text
    QString prices;       // "*ceny=" first value
    QList<double> price_list;  // "*ceny=" list "(...)"; written only when entry 0 > 0
    QString discount;     // "*rabat="
    bool has_kind_line = true;
    QString kind;         // kind word: "selrabat", "tara", "max" or empty
    QString kind_value;   // first value of the kind line
    bool kind_value_mark = false;  // the first value ends with "_" (a second value for the till)
    bool has_kind_second = true;
    QString kind_second;  // "(" second value ")" behind the kind line
    QString vat;          // "*vat="
    QString receipt_name; // "*druk="
    // The extended lines A to E (files that begin with "/"), as texts; what each
    // holds is told at ExtendedFields:
    //   A "*" category "/" kept_number "=" tag_name "#"
    //   B "*" new_price "=" new_mini "/" new_max "#"
    //   C "*" new_unit_kind "=" weight "#"
    //   D "*" promotion "=" set_prefix "#"
    //   E "*" group "=" "#"
    QString category, kept_number, tag_name;
    QString new_price, new_mini, new_max;
    bool has_new_max = true;  // line B's value has a "/" part
    QString new_unit_kind, weight;
    QString promotion, set_prefix;
    QString group;
};

// What the extended lines of a product record hold, as the till and the
// price-list program keep them for a product.
struct ExtendedFields {
    qint32 category = 0;       // the product's page in the price list minus 2: 0 "Mięso" .. 6 "Pozostałe"
    qint32 kept_number = 0;    // held for the product; nothing uses it
    QString tag_name;          // the name its price tag prints; empty: the product's own name
    qint64 new_price = 0;      // the new price waiting for confirmation, grosze; 0 none
    double new_mini = 0;       // the kind line's new second value (the lowest price of "max", grosze)
    qint64 new_max = 0;        // the new highest price of "max", grosze
    qint32 new_unit_kind = 0;  // the new unit kind code 0-4, applied when the prices are confirmed
    QString weight;            // the weight in grams, the price tag's second line
    qint32 promotion = 0;      // 0 not in the promotion, 1 in it; above 1 the product it stands for
    QString set_prefix;        // put before " Zest_" in the name of a set it heads
    qint32 group = 0;          // the product group 1..99; 0 none
};

// Everything before the records.
struct ProductFileHeader {
    bool extended = true;       // first line "/ł/|date|date|" and lines A to E
    QString list_date;          // first date of the first line, as text
    QString new_prices_date;    // second date, as text
    QStringList menu_names;     // "[" ... "]", written up to the first empty name
    QString promotion_text;     // "<" ... ">" or empty
    QList<GroupLine> groups;    // the "@" block; absent when empty
};

struct ProductFile {
    ProductFileHeader header;
    QList<ProductRecord> records;
};

// One slot line of the menu file.
struct SlotLine {
    int code = 0;            // menu * 100 + row * 10 + column
    QString type;            // piece 1; the availability digit for the till
    QString caption;         // piece 2
    QString set_discount;    // piece 3, a set's discount off its sum, grosze
    QString price;           // piece 4, grosze
    QString new_price;       // piece 5 (new price in the edit form)
    QString set_price_mode;  // piece 6, the number before its first "_": 0 the sum, 1 a discount off it, 2 a typed price
    QList<int> list;         // piece 6 after "_": entry 0 always, up to the first 0 after it
    QString square_mark;     // piece 7: 1 the set row's square is filled
    QString picture;         // piece 8
    QString text;            // piece 9
    QList<int> products;     // "#" n "'" ...; entries 9999 are left out when written
};

// The menu grid of the files: six menus of four rows of five places.
inline constexpr int menu_count = 5;
inline constexpr int menu_rows = 3;
inline constexpr int menu_columns = 4;

// Whole files, Windows-1250 bytes with CR LF.
QByteArray write_product_file(const ProductFile& file);
// The menu file: "/ł/", a header per menu, the slot lines of every place of the
// grid (a place without a line is written empty) and the end mark "*_=".
QByteArray write_menu_file(const QList<SlotLine>& slot_lines);
QString slot_line_text(const SlotLine& slot);

// One record's lines, from its "~" line through the separator line, each ended by
// CR LF (the empty lines around a record are not part of it).
QString record_text(const ProductRecord& record, bool extended);

// The product file read whole for a rewrite: the bytes before the first record,
// and each record's own bytes up to the next record, so that writing it back
// unchanged gives the file byte for byte (header dates, menu names, the promotion,
// the groups as written and every record's lines A to E).
struct ProductFileText {
    bool extended = false;  // the file begins with "/"
    QByteArray head;
    struct Record {
        int number = 0;
        QByteArray bytes;  // from "~" up to the next record's "~" or the end
    };
    QList<Record> records;
};
ProductFileText read_product_file_whole(const QByteArray& bytes);
QByteArray write_product_file(const ProductFileText& file);
// The fields of one record as the file holds them (the set list, the kind line's
// "_" mark and its "(...)" value kept as written).
ProductRecord read_record(const ProductFileText::Record& record, bool extended);

// What an edit changes in a record; a field without a value keeps the file's text.
struct RecordEdit {
    int number = 0;
    std::optional<QString> name, link, price, prices, discount, vat, receipt_name;
    std::optional<QList<double>> price_list;  // entry 0 above 0 marks a set
    // The kind line: word, first value, the "_" mark and the "(...)" value
    // (std::nullopt in kind_second: no parentheses).
    std::optional<QString> kind, kind_value;
    std::optional<bool> kind_value_mark;
    std::optional<std::optional<QString>> kind_second;
};
// Applies the edits to the file's bytes: an edited record is written anew from
// its own fields with the edited ones replaced, every other byte stays; an edit of
// a number the file does not hold adds a record at the end.
QByteArray edit_product_file(const QByteArray& bytes, const QList<RecordEdit>& edits);

// How a program scans the product file. The till and the price-list program
// read the same records; they differ in where the blocks before the records are
// looked for, in where the records end and in the kind line's second value.
struct ReadRules {
    // A record numbered 000 ends the records; otherwise they run to the end of the file.
    bool zero_number_ends = false;
    // The "[", "<" and "@" blocks are looked for only before the first record and
    // read whole; otherwise from the start of the file, at most 1000 characters,
    // so that a "<" in a product's name can pass for the promotion.
    bool whole_header_blocks = false;
    // The value in parentheses right behind the kind line is its second value;
    // otherwise only behind a first value that ends with "_".
    bool kind_second_in_parentheses = false;

    static ReadRules till();
    static ReadRules price_list();
};

// A reading of the product file: dates, menu names, promotion, groups and records.
struct ProductRead {
    bool extended = false;      // the file begins with "/"
    QString list_date_text;
    QString new_prices_date_text;
    QStringList menu_names;     // only when the "[" text is longer than 2 characters
    bool has_menu_names = false;
    bool has_promotion = false;  // a "<" block was found
    QString promotion_text;     // its text between "<" and ">"
    QList<QStringList> groups;  // each group's fields split at "_"
    QList<ProductRecord> records;
};
ProductRead read_product_file(const QByteArray& bytes, const ReadRules& rules);

// The till's reading: dates, menu names, groups and the records to the end of
// the file (a record numbered 000 does not end it).
using TillProductRead = ProductRead;
TillProductRead read_product_file_for_till(const QByteArray& bytes);

// The reading of the menu file (the till's and the price-list program's): slot
// lines up to "*_=" or the end; a slot of type 0 carries no product list.
QList<SlotLine> read_menu_file_for_till(const QByteArray& bytes);

// The values of a record's extended lines.
ExtendedFields extended_fields(const ProductRecord& record);

// The file name of a "*link=" text: what follows its last "/" or "\\".
QString link_file_name(const QString& link);

// The date of a first-line date text ("dd.mm.yyyy" and the like); invalid when none.
QDate date_of_text(const QString& text);
// A whole number of a field text, rounded to the nearest (0 for no number).
int whole_number(const QString& text);
// Money of a field text in złoty as whole grosze, rounded once.
qint64 grosze_of_text(const QString& text);

}  // namespace catalog
