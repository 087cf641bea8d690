// The price-list program's one state object: the selected till's product, group,
// menu and slot tables, the till list, the start-up values and its transfer
// state. Its initial values are the start-up defaults.
#pragma once
#include "common/catalog/catalog_format.h"
#include "common/transfer/transfer_state.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace ceny {

// Product numbers 1..999; number 0 ends the records of a file.
inline constexpr int last_product = 999;
// Group numbers 1..99.
inline constexpr int last_group = 99;
// Tills of the list: entries 1..9, entry 0 stays empty.
inline constexpr int till_places = 10;
// A slot's product list entry that was taken out; the writer leaves it out.
inline constexpr int removed_entry = 9999;

// Unit kind codes, as the choice list "szt.|1/2|waga|max" counts them.
namespace unit_kind {
inline constexpr int none = 0;
inline constexpr int piece = 1;
inline constexpr int half = 2;
inline constexpr int weighed = 3;
inline constexpr int max = 4;
}  // namespace unit_kind

// One product, money of the current price in grosze; the kind line's values as
// the file holds them (for "max" the highest price in złoty, the lowest in grosze).
struct Product {
    QString item_name;  // empty: the number is free
    QString item_link;
    QString item_price_text;
    qint64 item_price = 0;             // grosze
    QList<double> item_price_list;     // entry 0 > 0: a set; entries 1.. its products, up to the first 0
    double item_discount = 0;
    QString item_unit_kind;            // "selrabat", "tara", "max" or empty
    double item_unit_value = 0;
    double item_unit_second = 0;
    QString item_vat;
    QString item_receipt_name;
    catalog::ExtendedFields extended;  // the extended lines: page, tag name, new values, promotion, group
    qint32 item_slot = 0;              // the slot that lists it (last read)

    bool is_set() const { return !item_price_list.isEmpty() && item_price_list.first() > 0; }
};

struct Group {
    qint32 group_number = 0;
    QString group_name;  // empty: not written
    qint32 group_new_price = 0;
    qint32 group_in_promotion = 0;
    double group_new_mini = 0;
    double group_new_max = 0;
    qint32 group_new_unit_kind = 0;
    QString group_weight;  // the products' weight text while linked
};

struct Slot {
    QString slot_type;  // nonzero: the slot lists products
    QString slot_caption;
    qint32 slot_discount = 0;      // the set's discount, grosze
    qint32 slot_price = 0;
    qint32 slot_new_price = 0;
    qint32 slot_price_mode = 0;    // set_mode: the plain sum, a discount off it, or a price typed by hand
    QList<int> slot_list;
    qint32 slot_square = 0;        // 1: the set row's square is filled
    QString slot_picture;
    QString slot_text;
    QList<int> slot_products;  // up to the first 0; removed_entry marks a removed one
};

// The promotion's switch, week, hours and grid (the promotion window's values).
struct Promotion {
    int promotion_active = 0;
    int promotion_days = 0;  // 0 five days, 1 six, 2 seven
    int promotion_open_hour = 11;
    int promotion_close_hour = 18;
    // Day 0..9 by hour 0..23: days 0..6 the timetable, day 9 the reduction.
    std::array<std::array<int, 24>, 10> promotion_grid{};

    int day_rows() const { return 5 + std::clamp(promotion_days, 0, 2); }
};

struct Ceny {
    Ceny();
    Ceny(const Ceny&) = delete;
    Ceny& operator=(const Ceny&) = delete;

    // Products by number (index 0 is not a record); grown as files need.
    QList<Product> products;
    qint32 item_count = 0;
    // Groups by their own number.
    QMap<int, Group> groups;
    QStringList menu_name;  // ten names
    // Slots by code (menu * 100 + row * 10 + column).
    QMap<int, Slot> menu_slots;
    QString promotion_text;
    Promotion promotion;
    QDate list_date;
    QDate new_prices_date;  // invalid: none

    // The till list of einit.inf and the chosen till.
    std::array<QString, till_places> firm_list, till_list;
    QStringList till_menu;  // "firm/till" per listed till
    qint32 selected_till = 0;
    qint32 till_to_open = 0;
    qint32 till_marker_ok = 0;
    QString products_file, menu_file, products_fix_file, menu_fix_file;

    // The start: command line pieces and the modes.
    QString command_firm, command_till, program_mode;
    qint32 view_mode = 0;
    qint32 list_view_mode = 0;
    qint32 group_link_on = 0;
    qint64 price_step = 100;

    // The server commands: the last status shown (+1), and the sets whose price
    // the list found wrong.
    qint32 transfer_status = 0;
    QSet<int> set_price_errors;

    // The program's transfer state, which its FTP sessions are made on.
    transfer::TransferState transfer;

    Product& product(int number);                 // grown when needed
    const Product* find_product(int number) const;  // nullptr beyond the table
};

// The running program's state.
Ceny& ceny();
// A fresh state with the start-up values.
Ceny& reset_ceny();

// The menu names a file without names gets.
QStringList default_menu_names();

}  // namespace ceny
