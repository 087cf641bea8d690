// The order being taken at the till, worked on the till's tables without windows:
// the product and menu tables and their loader, adding products, line modifiers,
// the line texts and totals of the basket, and the day's past orders.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kasa {
struct StartupState;
struct Till;
}  // namespace kasa

namespace order {

inline constexpr int max_lines = 8;

// The path globals of the data folders (set_data_paths). When the start-up has not
// set them yet, the till's own ones (till()) are computed here from the firm and
// till names (refresh_data_paths), so every caller reads the one set of paths.
const kasa::StartupState& data_paths(const kasa::Till& t);

// Paths of the till's files, from the path globals: the till folder + "\" + name,
// found the Windows way.
QString till_file_path(const kasa::Till& t, const QString& name);
QString products_file_path(const kasa::Till& t);
QString menu_file_path(const kasa::Till& t);
QString photo_folder(const kasa::Till& t);
QString order_par_path(const kasa::Till& t);

// Fills the product and menu tables from produkty.baz and menu.baz; each file is
// read only when its modification time differs from the one last read. Missing
// photos are fetched (services().photos) and shown at once.
void load_tables(kasa::Till& t);
// What load_tables does with the bytes of each file it reads.
void read_product_bytes(kasa::Till& t, const QByteArray& bytes);
void read_menu_bytes(kasa::Till& t, const QByteArray& bytes);

// Turns the availability digit of menu entry index in the menu file: "1" <-> "2";
// "0" and other characters stay. The file is rewritten whole. False when nothing
// changed; a file that cannot be written is said and stays as it was.
bool toggle_availability(const QString& menu_path, int index);

// Line texts, portion markers and the totals of the current order (grosze).
void compute_basket(kasa::Till& t);

// Summary captions of the panel after compute_basket.
struct BasketCaptions {
    QString sum;        // rabaty(1)
    QString loyalty;    // rabaty(2)
    QString due;        // rabaty(3)
    QString single;     // rabaty(4)
    QString quantity_badge;  // rabatzestaw
    bool quantity_badge_shown = false;
    int loyalty_key = -1;    // kasownikrabat: 1 shown, 0 hidden, -1 unchanged
};
BasketCaptions basket_captions(const kasa::Till& t);

// Empties the current order (the state part of refresh_main_keys).
void clear_order(kasa::Till& t);

// Adds the product of menu entry k (-1: the entry last touched, after weighing).
void add_product(kasa::Till& t, int k);

// Line modifiers.
void delete_line(kasa::Till& t, int index);     // the visible line index (0..7)
void set_last_portion(kasa::Till& t, int pol);  // 1 extra, 2 half or mini
void quantity_up(kasa::Till& t);
void quantity_down(kasa::Till& t);
void toggle_packaging_flag(kasa::Till& t);
int order_quantity(const kasa::Till& t);

// Fills the order lines from today's journal: the cashier's order at offset
// (-1 the last). False when the journal does not exist.
bool read_past_order(kasa::Till& t, int offset);

}  // namespace order
