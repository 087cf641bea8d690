// The edits that the row cells, the wheel, the row menu and the row editor make
// to the tables.
#include "ceny/price_table.h"
#include "ceny/price_table_parts.h"
#include "ceny/price_groups.h"

#include "ceny/price_files.h"
#include "common/io/debug_log.h"

#include <algorithm>
#include <cmath>

namespace ceny {

using namespace table_parts;

// Repeated calls switch between two prices: with a current price of 1000 and a step of 50, the new
// price goes 1050, 1000, 1050. Any other new price, say 1200, goes to 1050 first.
void step_new_price(Ceny& c, int product)
{
    Product& p = c.product(product);
    const qint64 cur = p.item_price;
    qint64 next = p.extended.new_price;
    // A sum below lowest_price is stored as lowest_price, so it can't be recognised as current
    // price plus step on the next call. The second test therefore also asks whether the sum is too
    // low; without that the price would not come back to the current one.
    if (next == 0 || next == cur)
        next = cur + c.price_step;
    else if (next == cur + c.price_step || cur + c.price_step < lowest_price)
        next = cur;
    else
        next = cur + c.price_step;
    p.extended.new_price = qint32(std::max(next, lowest_price));
}

void group_takes_new_price(Ceny& c, int product)
{
    const Product& p = c.product(product);
    // The group must be looked up first, because the subscript would create an empty group for an
    // unknown number. Only the price is passed on, and the other products of the group are not
    // touched here.
    if (c.group_link_on == 1 && p.extended.group > 0 && c.groups.contains(p.extended.group))
        c.groups[p.extended.group].group_new_price = p.extended.new_price;
}

void set_discount_to_step(Ceny& c, int slot)
{
    if (has_slot(c, slot))
        c.menu_slots[slot].slot_discount = qint32(c.price_step);
}

void toggle_set_square(Ceny& c, int slot)
{
    if (has_slot(c, slot)) {
        // Any value other than 0 goes to 0, so a number other than 1 read from the menu file is
        // also cleared by the first call.
        qint32& square = c.menu_slots[slot].slot_square;
        square = square == 0 ? 1 : 0;
    }
}

void cycle_set_mode(Ceny& c, int slot)
{
    if (has_slot(c, slot)) {
        qint32& mode = c.menu_slots[slot].slot_price_mode;
        // The modes run in a circle from sum to advert; a value beyond advert also returns to sum.
        mode = mode >= set_mode::advert ? set_mode::sum : mode + 1;
    }
}

// The bounds themselves belong to no column, and the same x can mean different things: 650 is the
// set discount on the sets page but the unit kind on a product page.
WheelColumn wheel_column(bool sets_page, int x)
{
    if (x > 570 && x < 630)
        return WheelColumn::new_price;
    if (sets_page)
        return x > 640 && x < 690 ? WheelColumn::set_discount : WheelColumn::none;
    if (x > 645 && x < 670)
        return WheelColumn::unit_kind;
    if (x > 680 && x < 730)
        return WheelColumn::mini;
    if (x > 738 && x < 790)
        return WheelColumn::max;
    return WheelColumn::none;
}

qint64 wheel_step(bool shift, bool ctrl, bool alt, qint64 price_difference)
{
    // Ctrl with Alt must be tested before the single keys, or it would count as Ctrl alone and
    // give 10. Shift with Ctrl gives 1. With none of these the step is 0, which wheel_edit
    // refuses.
    if (ctrl && alt)
        return price_difference;
    if (shift)
        return 1;
    if (ctrl)
        return 10;
    return 0;
}

namespace {

qint64 stepped(qint64 start, int notch, qint64 step)
{
    // Only the sign of the notch counts: from 1000 with a step of 10, a notch of -3 gives 990.
    return std::max(start + (notch > 0 ? step : -step), lowest_price);
}

}  // namespace

// The item is a slot code on the sets page and a product number elsewhere. False means that
// nothing was changed; true means the edit was taken, even if a limit left the value as it was.
bool wheel_edit(Ceny& c, bool sets_page, int item, WheelColumn column, int notch, qint64 step)
{
    if (notch == 0 || step <= 0 || column == WheelColumn::none)
        return false;
    if (sets_page) {
        if (!has_slot(c, item))
            return false;
        Slot& s = c.menu_slots[item];
        if (column == WheelColumn::new_price)
            s.slot_new_price = qint32(stepped(s.slot_new_price, notch, step));
        else if (column == WheelColumn::set_discount)
            s.slot_discount = qint32(stepped(s.slot_discount, notch, step));
        else
            return false;
        return true;
    }
    if (item <= 0 || item >= c.products.size())
        return false;
    Product& p = c.products[item];
    switch (column) {
    case WheelColumn::new_price:
        p.extended.new_price = qint32(stepped(p.extended.new_price > 0 ? p.extended.new_price : p.item_price, notch, step));
        break;
    case WheelColumn::unit_kind: {
        // Turning up lowers the code and turning down raises it, stopping at either end without
        // going round. Without a new kind the count starts from the product's present one.
        const int start = p.extended.new_unit_kind > 0 ? p.extended.new_unit_kind : unit_kind_code(p);
        p.extended.new_unit_kind = std::clamp(start + (notch > 0 ? -1 : 1), int(unit_kind::piece), int(unit_kind::max));
        break;
    }
    case WheelColumn::mini: {
        // The first value above 0 is the start: the new one, the second unit value, then the
        // price. The second unit value is used as grosze, without the factor of 100 that the max
        // column needs.
        const qint64 start = p.extended.new_mini > 0    ? round_grosze(p.extended.new_mini)
                             : p.item_unit_second > 0 ? round_grosze(p.item_unit_second)
                                                      : p.item_price;
        p.extended.new_mini = double(stepped(start, notch, step));
        break;
    }
    case WheelColumn::max: {
        // The unit value is held in whole currency units, so 12.5 starts the wheel at 1250 grosze.
        const qint64 start = p.extended.new_max > 0      ? p.extended.new_max
                             : p.item_unit_value > 0 ? round_grosze(p.item_unit_value * 100.0)
                                                     : p.item_price;
        p.extended.new_max = qint32(stepped(start, notch, step));
        break;
    }
    default:
        return false;
    }
    // This comes after the edit, since the group copies the product's values as they stand now.
    group_takes_product(c, item);
    return true;
}

namespace {

// The group takes the product's new values (its current price when it has no new one).
void group_takes_values(Group& g, const Product& p)
{
    // A group price above 0 marks the group as filled for apply_group_template. With linking on, a
    // product priced 1000 that has no new price therefore gives 1000 as the new price to its whole
    // group, itself included.
    g.group_new_price = qint32(p.extended.new_price > 0 ? p.extended.new_price : p.item_price);
    g.group_in_promotion = p.extended.promotion;
    g.group_new_mini = p.extended.new_mini;
    g.group_new_max = p.extended.new_max;
    g.group_new_unit_kind = p.extended.new_unit_kind;
    g.group_weight = p.extended.weight;
}

}  // namespace

void group_takes_product(Ceny& c, int product)
{
    const Product& p = c.product(product);
    if (p.extended.group <= 0 || !c.groups.contains(p.extended.group))
        return;
    // The group is filled even when linking is off; the switch decides only whether the products
    // are then updated.
    group_takes_values(c.groups[p.extended.group], p);
    if (c.group_link_on == 1)
        for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
            apply_group_template(c, i);
}

void apply_group_template(Ceny& c, int product)
{
    if (product <= 0 || product >= c.products.size())
        return;
    Product& p = c.products[product];
    if (p.extended.group <= 0 || !c.groups.contains(p.extended.group))
        return;
    Group& g = c.groups[p.extended.group];
    // The group's price decides the direction of the copy. If products 5 and 9 share a group
    // without a price, 5 fills it and, if that price is above 0, 9 then takes the values from it.
    if (g.group_new_price > 0) {
        p.extended.new_price = g.group_new_price;
        p.extended.promotion = g.group_in_promotion;
        p.extended.new_mini = g.group_new_mini;
        p.extended.new_max = qint32(std::lround(g.group_new_max));
        p.extended.new_unit_kind = g.group_new_unit_kind;
        p.extended.weight = g.group_weight;
    } else {
        group_takes_values(g, p);
    }
}

int scrolled_offset(int offset, int notches, int rows)
{
    // Offsets run from 0 at the top down to minus the height of the rows that don't fit. With
    // three rows too many the limit is -3 * scroll_per_row; when all rows fit, the result is 0.
    const int extra = rows > rows_in_view ? rows - rows_in_view : 0;
    return std::clamp(offset + scroll_per_notch * notches, -scroll_per_row * extra, 0);
}

void set_pending_unit_kind(Ceny& c, int product, int entry)
{
    // Entries 0 to 3 become codes 1 to 4, because a new kind of 0 means that none is set.
    if (entry >= 0 && entry <= 3 && product > 0)
        c.product(product).extended.new_unit_kind = entry + 1;
}

void store_pending_mini(Ceny& c, int product, qint64 grosze)
{
    if (product > 0)
        c.product(product).extended.new_mini = double(std::max(grosze, lowest_price));
}

namespace {

void swap_products(Product& a, Product& b)
{
    const qint32 slot_a = a.item_slot, slot_b = b.item_slot;
    std::swap(a, b);
    a.item_slot = slot_a;
    b.item_slot = slot_b;
}

template <typename T>
void swap_numbers(T& value, int a, int b)
{
    // The else matters: with two separate tests, a value of a would become b and at once a again.
    if (value == a)
        value = b;
    else if (value == b)
        value = a;
}

}  // namespace

// Direction 1 moves the selected product up and 2 moves it down. The result holds the table rows
// of the two numbers whose contents changed places, or is empty when nothing was moved.
QList<int> move_product(Ceny& c, const PriceTable& t, ListState& s, int direction)
{
    if (s.selected_row == 0 || (direction != 1 && direction != 2))
        return {};
    const PriceRow* row = t.row(s.selected_row);
    if (!row || row->kind == RowKind::set)
        return {};
    const int a = row->product;
    const int page = t.product_page.value(a, 0);
    const int neighbour = direction == 1 ? s.selected_row - 1 : s.selected_row + 1;
    const PriceRow* next = t.row(neighbour);
    if (!next || next->kind == RowKind::set)
        return {};
    const int b = next->product;
    // Products change places only within one page; a product without a page counts as page 0 and
    // is refused. All checks come before the first change, so a refused move leaves the selection
    // and the tables alone.
    if (t.product_page.value(b, 0) < 1 || t.product_page.value(b, 0) != page)
        return {};
    s.selected_row = neighbour;
    swap_products(c.product(a), c.product(b));
    // Product numbers are places: the sets and the slots keep listing the same products.
    for (int q = 1; q <= c.item_count && q < c.products.size(); ++q) {
        // Entry 0 is skipped and a zero ends the list. When 5 and 6 change places, entries 5, 9, 0
        // become 6, 9, 0.
        QList<double>& list = c.products[q].item_price_list;
        for (int j = 1; j < list.size() && j < 20 && list[j] != 0; ++j)
            swap_numbers(list[j], a, b);
    }
    for (Slot& slot : c.menu_slots)
        for (int j = 0; j < slot.slot_products.size() && j < 20; ++j)
            swap_numbers(slot.slot_products[j], a, b);
    return {t.product_row.value(a), t.product_row.value(b)};
}

void move_marked_to_page(Ceny& c, const PriceTable& t, int target)
{
    for (const PriceRow& row : t.rows)
        if (row.marked && row.product > 0)
            c.product(row.product).extended.category = target;
}

void delete_product(Ceny& c, int product)
{
    if (product <= 0 || product >= c.products.size())
        return;
    // An empty name marks the number as free. The record stays in the list, since removing it
    // would shift the numbers of all later products.
    c.products[product].item_name.clear();
    remove_from_slots(c, product);
    remove_from_price_lists(c, product);
}

void commit_row_editor(Ceny& c, bool sets_page, int item, const QMap<int, QString>& editor)
{
    // A typed mark that ends or splits a field of the files is dropped.
    auto field = [&](int cell) {
        // A cell that the editor map lacks gives an empty text and so clears its field; the caller
        // has to supply every cell it wants kept.
        return without_marks(editor.value(cell).trimmed(), sets_page ? slot_text_marks : product_field_marks);
    };
    if (sets_page) {
        if (!has_slot(c, item))
            return;
        Slot& s = c.menu_slots[item];
        s.slot_caption = field(21);
        s.slot_text = field(22);
        s.slot_picture = field(23);
        return;
    }
    if (item <= 0)
        return;
    Product& p = c.product(item);
    p.item_name = field(21);
    p.item_receipt_name = field(22);
    p.extended.tag_name = field(23);
    p.item_link = field(24);
    // The weight goes to the product only. Its group gets it through group_takes_product; until
    // then apply_group_template would put the weight of a filled group over it.
    p.extended.weight = field(25);
    p.item_vat = field(26);
}

}  // namespace ceny
