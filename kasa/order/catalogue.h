// The till's catalogue in memory: its products and its menu entries as read from
// produkty.baz and menu.baz (order_model.h reads them), the menu groups and set
// names, and the dates that tell whether a file changed since it was read.
#pragma once
#include "common/catalog/catalog_format.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace order {

// Product numbers and menu entry codes run from 0 to 999; a product's price list
// and a menu entry's product list have places 0 to 30.
inline constexpr int last_product = 999;
inline constexpr int last_menu_entry = 999;
inline constexpr int last_list_place = 30;
inline constexpr int max_menu_groups = 99;
inline constexpr int menu_set_count = 10;

struct Product {
    QString name;                // shown on the till screen
    QString receipt_name;        // printed on the receipt
    QString price;               // the unit price as the file writes it (złoty)
    qint64 prices = 0;           // the price the till sells at, grosze
    QVector<double> price_list;  // place 0 the kind (3 extras, 4 and up a brand page), then members
    qint64 discount = 0;         // grosze
    qint64 discount_second = 0;  // grosze
    QString discount_kind;       // "selrabat", "waga", "tara" or the word of the Extra option
    double extra_price = 0;      // złoty (a tare in grams for "tara")
    qint64 mini_price = 0;       // grosze
    QString vat;                 // "A".."G"
    QString link;                // the local photo file; empty when it is missing or empty
    int menu_entry = -1;         // the menu entry that lists the product (the last one read)
    // The extended lines of the price program; the till's order entry uses the promotion.
    catalog::ExtendedFields extended;

    // A place of the price list; 0 beyond what was read.
    double price_list_place(int i) const { return i >= 0 && i < price_list.size() ? price_list[i] : 0.0; }
    // The kind: place 0 of the price list, rounded.
    int kind() const;
    // Puts a value in place i (0 .. 30) of the price list, keeping the other places.
    void set_price_list_place(int i, double value);
};

struct MenuEntry {
    int type = 0;           // the availability digit: 0 none, 1 not available, 2 available
    QString caption;
    int value_1 = 0;
    int price = 0;          // grosze
    int value_3 = 0;
    int value_4 = 0;        // the price rule of a set
    int value_5 = 0;
    QString picture_path;   // a file of the till's photo folder
    QString text;
    QVector<int> products;  // the entry's dish first, then a set's members; ends at a 0

    // The product in place j of the list; 0 beyond its end.
    int product(int j) const { return j >= 0 && j < products.size() ? products[j] : 0; }
    // Puts a product in place j (0 .. 30), keeping the other places.
    void set_product(int j, int p);
};

// A group line of the "@" block, its fields named as a line of seven fields has
// them; a line of eight puts its promotion flag in new_mini and moves the others
// one place on. Nothing in the till uses them.
struct MenuGroup {
    int number = 0;
    QString name;
    int new_price = 0;  // grosze
    double new_mini = 0;
    double new_max = 0;
    int new_unit_kind = 0;
    QString weight;
};

class Catalogue {
public:
    Catalogue();

    // A product by number: an empty one for a number never read or out of range.
    const Product& product(int p) const;
    // For writing: grows as needed; a number outside 0..999 gives a scratch product
    // that nothing reads, so a bad number from a file changes nothing.
    Product& product_at(int p);
    const MenuEntry& entry(int k) const;
    MenuEntry& entry_at(int k);

    // How many products and menu entries hold storage (never more than 1000 each).
    int stored_products() const { return int(products_.size()); }
    int stored_entries() const { return int(entries_.size()); }

    QVector<MenuGroup> groups;  // the groups of the product file's "@" block, at most 99
    QStringList set_names;      // the names of the menu sets A .. (10 places)
    QDateTime products_file_date;  // modification time of produkty.baz at its last reading
    QDateTime menu_file_date;      // the same for menu.baz
    QDate price_list_date_a;
    QDate price_list_date_b;       // invalid when it lies before today
    int last_loaded_product = 0;   // the number of the last product read
    int product_count = 0;         // the highest product number read (0 not counted)

private:
    QVector<Product> products_;
    QVector<MenuEntry> entries_;
    Product scratch_product_;
    MenuEntry scratch_entry_;
};

}  // namespace order
