// The price table of the main window without its windows: which rows each page
// has and in which order, what every cell of a row shows, and the edits that the
// row cells, the wheel and the row menu make to the tables. The window applies
// these results to its labels; tests call them with values.
#pragma once
#include "ceny/price_state.h"

#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace ceny {

// Pages of the table: 1 the sets ("Zestawy"), 2..8 the product categories 0..6.
inline constexpr int page_count = 8;
inline constexpr int sets_page = 1;
inline constexpr int first_product_page = 2;
// Rows a page shows without scrolling, the pixels a row scrolls by and a notch moves.
inline constexpr int rows_in_view = 15;
inline constexpr int scroll_per_row = 35;
inline constexpr int scroll_per_notch = 20;
// The lowest price, set price or set discount an edit leaves.
inline constexpr qint64 lowest_price = 10;
// The control index of the first row of a page is page * control_block + 1.
inline constexpr int control_block = 1000;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colour {
inline constexpr Rgb marked{255, 150, 150};
inline constexpr Rgb group_row{210, 230, 250};
inline constexpr Rgb changed{0, 255, 100};
inline constexpr Rgb unchanged{245, 245, 245};
inline constexpr Rgb product_row{245, 245, 245};
inline constexpr Rgb group_row_built{0, 225, 225};
inline constexpr Rgb set_row_a{230, 255, 230};
inline constexpr Rgb set_row_b{220, 220, 255};
inline constexpr Rgb sum_back{150, 150, 150};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb advert_back{255, 255, 0};
inline constexpr Rgb dark_text{50, 50, 50};
inline constexpr Rgb advert_high_slot{255, 150, 255};
inline constexpr Rgb discount_back{100, 155, 255};
inline constexpr Rgb discount_label{105, 150, 255};
inline constexpr Rgb composition_text{0, 100, 255};
inline constexpr Rgb invalid_text{255, 0, 0};
inline constexpr Rgb editor_value{100, 100, 100};
inline constexpr Rgb promotion_on{255, 0, 0};
}  // namespace colour

// The cell arrays of a row.
enum Cell {
    enazwa, enazwb, ecena, enowacena, erodzaj, ecenamax, ecenamay, efirma, erabat, ecenamap, ecenamaq, ecenamaz,
    cell_count
};
QString cell_name(int cell);

enum class RowKind { product, group, set };

struct PriceRow {
    int control = 0;      // page * 1000 + running number on the page
    int page = 0;
    RowKind kind = RowKind::product;
    bool extra_menu = false;  // a product of menu 4 or 5, or a set of a slot 400 and above
    int place = 0;        // product rows: the place code; set rows: the slot's block (code / 100)
    int product = 0;      // product and group rows
    int slot = 0;         // set rows
    Rgb colour;           // the background enazwa was made with
    bool marked = false;
};

// The rows of one build. Row numbers run from 1 over all pages, product pages first.
struct PriceTable {
    QList<PriceRow> rows;            // row r at rows[r - 1]
    QMap<int, int> control_row;      // control index -> row
    QMap<int, int> slot_control;     // slot code -> control index
    QMap<int, int> product_page;     // product -> page of its row
    QMap<int, int> product_row;      // product -> its row
    std::array<int, page_count + 1> page_row_count{};

    int count() const { return int(rows.size()); }
    PriceRow* row(int r) { return r >= 1 && r <= count() ? &rows[r - 1] : nullptr; }
    const PriceRow* row(int r) const { return r >= 1 && r <= count() ? &rows[r - 1] : nullptr; }
    int row_of_control(int control) const { return control_row.value(control, 0); }
    // Clears every mark; the rows that were marked.
    QList<int> clear_marks();
};

// The state of the list beside the tables.
struct ListState {
    int current_page = sets_page;
    int last_page = sets_page;
    int selected_row = 0;
    int selection_active = 0;
    int edit_mode = 0;
    int menu_choice = 1;
    int awaiting_group_name = 0;
    int filter_display_state = 1;
    int menu_filter = 0;
    int component_picking = 0;
    int list_scroll_offset = 0;  // pixels, never above 0
    qint64 price_difference = 10;
    // Entry 0 the slot of the set row chosen last, 1..8 its first eight places.
    std::array<int, 21> set_components{};
};

// Builds every row of the selected till (none without one). Lines that tell of
// each product row built while Ctrl is held go to the debug log.
PriceTable build_price_table(const Ceny& c, int menu_filter, bool ctrl_held = false);

// A set's values as its row shows them.
struct SetValues {
    qint64 sum = 0;       // grosze: each place's new price, else its price
    qint64 price = 0;     // the set price
    qint64 discount = 0;
    int mode = 0;         // the mode the cells are drawn in (after the forced modes)
    bool invalid = false; // a hand-typed set price above the sum
};
namespace set_mode {
inline constexpr int sum = 0;
inline constexpr int discount = 1;
inline constexpr int advert = 2;
}  // namespace set_mode
// The set of a slot as its row shows it, the tables left as they are.
SetValues set_values(const Ceny& c, int slot);
// The same, then stores its price, discount and forced mode in the slot and keeps
// the slot's entry of the invalid-set list up to date.
SetValues evaluate_set(Ceny& c, int slot);
// Whether any set's price is wrong: a set found so when drawn, or one whose
// hand-typed price lies above its sum now. The export of prices refuses then.
bool any_invalid_set(const Ceny& c);
// The sum of a set's places 0..7; an empty or removed place adds nothing.
qint64 set_sum(const Ceny& c, int slot);

// What a render changes of a cell: fields left empty keep the cell as it is.
struct CellState {
    std::optional<QString> caption;
    std::optional<Rgb> back, fore;
    std::optional<bool> visible;
};

// What the row editor and the promotion buttons show for a marked row.
struct RowView {
    std::array<CellState, cell_count> cells;
    QMap<int, QString> editor;         // eedit captions by index
    std::optional<Rgb> editor_27_back;
    int promo_buttons = -1;            // show_promo_buttons mode; -1 unchanged
    bool clear_editor = false;         // the editor is emptied first
};

// Fills row r: its cells' captions, colours and visibility. Stores the set
// values of a set row (see evaluate_set). keep_editor leaves the row editor alone.
RowView render_row_view(Ceny& c, const PriceTable& t, int r, bool keep_editor = false);

// Money texts.
QString money_text(qint64 grosze);           // "0.00"
QString unit_kind_caption(int code);          // "", "szt.", "1/2", "Waga", "MAX", "Menu"

// The row cell commands and the wheel.
// Ctrl click on the new price: toggles between price + step and price, never below 10 gr.
void step_new_price(Ceny& c, int product);
// The group of a product takes its new price (grouping on).
void group_takes_new_price(Ceny& c, int product);
// The set page's clicks: discount := step, the square, the mode 0 -> 1 -> 2 -> 0.
void set_discount_to_step(Ceny& c, int slot);
void toggle_set_square(Ceny& c, int slot);
void cycle_set_mode(Ceny& c, int slot);

// The wheel's columns in the list's co-ordinates (the wheel area's x + 335).
enum class WheelColumn { none, new_price, set_discount, unit_kind, mini, max };
inline constexpr int wheel_x_shift = 335;
WheelColumn wheel_column(bool sets_page, int list_x);
// One wheel step (notch > 0 up) of the column on the product or slot.
// Returns whether anything changed.
bool wheel_edit(Ceny& c, bool sets_page, int item, WheelColumn column, int notch, qint64 step);
// The step of the keys held: Ctrl + Alt the price difference, Shift 1 gr, Ctrl 10 gr; 0 none.
qint64 wheel_step(bool shift, bool ctrl, bool alt, qint64 price_difference);
// A product and its group exchange the template values.
void apply_group_template(Ceny& c, int product);
// The group of a product takes its values after a wheel change.
void group_takes_product(Ceny& c, int product);
// Scrolling: the new offset after notches (positive up) on a page of rows.
int scrolled_offset(int offset, int notches, int rows);

// Pending unit kind from the Ctrl menu (entry 0..3), the pending mini price typed.
void set_pending_unit_kind(Ceny& c, int product, int entry);
void store_pending_mini(Ceny& c, int product, qint64 grosze);

// Moves the product of the selected row one row up (1) or down (2) on its page by
// swapping all its data with the neighbour's, and the references to both in the
// set lists and the slots. Returns the rows to draw again (empty: nothing moved).
QList<int> move_product(Ceny& c, const PriceTable& t, ListState& s, int direction);
// "Przenieś do..": every marked product row goes to category target (0..6).
void move_marked_to_page(Ceny& c, const PriceTable& t, int target);
// "Usuń ": the product's name empty, its slot entries removed, taken out of the sets.
void delete_product(Ceny& c, int product);

// The row editor's fields back into the tables: a product (fields 21..26) or a
// slot (21..23). The promotion flag has its own popup and is not taken here.
void commit_row_editor(Ceny& c, bool sets_page, int item, const QMap<int, QString>& editor);

}  // namespace ceny
