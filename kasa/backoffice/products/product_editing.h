// The till's own product editing, without windows: the editor's product and set
// lists, a product's detail lines with their line codes, the edits of every field
// (each saved at once into produkty.baz, keeping what the price program wrote),
// the photo drop, and the exchange of produkty.baz and menu.baz with the till's
// folder on the server.
#pragma once
#include "common/catalog/catalog_format.h"

#include <QString>
#include <QStringList>

namespace kasa {
struct Till;
}
namespace order {
class Catalogue;
struct Product;
}  // namespace order

namespace backoffice {


// How many lines a product stands for: a set's components, another product's
// places in the menu entry that shows it first (the last such entry), 0 on no menu.
int count_product_uses(const order::Catalogue& c, int k);

// List 1 (single products, count 1) and list 4 (count above 1); the row of list 1
// that the marked product reached, and the first visible row ten above it.
struct ProductLists {
    QStringList products;
    QStringList sets;
    int marked_row = 0;
    int top_row = 0;
};
ProductLists fill_product_lists(const order::Catalogue& c, int marked);
// The product number before the first "." of a list line; -1 when it has none.
int product_of_list_line(const QString& line);

// The codes at the end of the editor list's lines: the field a click on the line
// opens (the headings open none).
namespace detail_line {
constexpr int heading = 1;
constexpr int name_and_price = 2;
constexpr int receipt_name = 3;
constexpr int price_kind = 4;
constexpr int photo_link = 5;
constexpr int discount = 6;
constexpr int extra_price = 7;
constexpr int mini_price = 8;
constexpr int vat = 9;
constexpr int tables = 19;
constexpr int set_heading = 20;
}  // namespace detail_line

// Editor lines of a product; an editable line ends, beyond the visible part, with
// its two-digit code.
QStringList product_detail_lines(const order::Catalogue& c, int k);
// The code at the end of a detail line; 0 when the line has none.
int line_code(const QString& line);
// The help lines the information list shows for a line code.
QStringList help_lines(int code);

// The price kinds a product can be given, and the entries of their list, in
// the same order; the kind a product's fields select.
enum class PriceKind { pieces, half_portions, extra, weight, set };
inline const QStringList price_kinds = {QStringLiteral("Sztuk"), QStringLiteral("0.5/1.5"), QStringLiteral("Extra"),
                                        QStringLiteral("Waga"), QStringLiteral("Zestaw")};
PriceKind price_kind_of(const order::Product& p);
inline const QStringList vat_letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                        QStringLiteral("G")};

// Which fields of a product an edit changed (flags).
enum ProductField : unsigned {
    field_name = 1u << 0,
    field_receipt_name = 1u << 1,
    field_price = 1u << 2,
    field_prices = 1u << 3,
    field_price_list = 1u << 4,
    field_discount = 1u << 5,
    field_kind = 1u << 6,
    field_vat = 1u << 7,
    field_link = 1u << 8,
};
// The edit of the product file's record that carries these fields of a product.
catalog::RecordEdit record_edit(const order::Product& p, int k, unsigned fields);
// Writes the edits into produkty.baz of the till: every other byte stays. False
// (with "Brak pliku produkty.baz" said) when the file cannot be written.
bool save_product_edits(const kasa::Till& t, const QList<catalog::RecordEdit>& edits);

// The edits. Each changes the till's tables and saves at once; a number that is
// not one is refused with "Podaj prawidłową liczbę" and changes nothing.
// The price kind chosen from the list; returns the text shown ("sztuk", or the
// kind's entry).
QString choose_price_kind(kasa::Till& t, int k, PriceKind kind);
void choose_vat(kasa::Till& t, int k, const QString& letter);
enum class NumberField { extra, mini, discount };
bool edit_number(kasa::Till& t, int k, NumberField field, const QString& typed);
void edit_link(kasa::Till& t, int k, const QString& typed);
// Lines 02 (name and price on screen) and 03 (receipt name).
bool edit_name_and_price(kasa::Till& t, int k, int code, const QString& name, const QString& price);

// A number typed by the owner: "," taken as "."; false when it is no number.
bool typed_number(const QString& typed, double& value);

// A dropped photo: copied into the till's potrawy folder and linked by its file
// name. Returns the text to show ("Tylko pojedynczy plik!", "Istnieje taki plik!!!",
// "Zdjęcie zapisane"); true in the second element when the product changed.
struct DropResult {
    QString text;
    bool changed = false;
};
DropResult drop_photo(kasa::Till& t, int k, const QStringList& files);

// "Dodaj": the first product number from 3 whose name is empty, else product_count + 1.
int first_free_product(const order::Catalogue& c);
// The file commands of the editor by the index of their key ceksport.
namespace file_command {
constexpr int add = 0;          // "Dodaj"
constexpr int import_files = 1; // "Import"
constexpr int export_files = 2; // "Export"
}  // namespace file_command
void product_file_command(kasa::Till& t, int index);

}  // namespace backoffice
