/*
 * Turns the state's products and slots into the table's numbered rows, and works out what a set
 * costs. The build passes over the product pages first and the sets last, filling the lookup maps
 * as each row is added, so row numbers and maps hold only for that build. Set prices are computed
 * without touching the tables by set_values; evaluate_set writes the same result back and keeps
 * the list of wrong sets that any_invalid_set reads first.
 */
#include "ceny/price_table.h"
#include "ceny/price_table_parts.h"
#include "ceny/price_groups.h"

#include "ceny/price_files.h"
#include "common/io/debug_log.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ceny {

using namespace table_parts;

namespace {

// Indexed by Cell, so the order must follow that enum.
const char* const kCellNames[cell_count] = {"enazwa",   "enazwb",   "ecena",   "enowacena", "erodzaj",  "ecenamax",
                                            "ecenamay", "efirma",   "erabat",  "ecenamap",  "ecenamaq", "ecenamaz"};

}  // namespace

QString cell_name(int cell)
{
    return cell >= 0 && cell < cell_count ? QString::fromLatin1(kCellNames[cell]) : QString();
}

QList<int> PriceTable::clear_marks()
{
    QList<int> was;
    for (int r = 1; r <= count(); ++r) {
        if (rows[r - 1].marked)
            was << r;
        rows[r - 1].marked = false;
    }
    return was;
}

QString money_text(qint64 grosze)
{
    // The sign is split off first because division would lose it below one złoty: -5 gives 0 and
    // 05, shown as "-0.05".
    const bool negative = grosze < 0;
    const qint64 a = negative ? -grosze : grosze;
    return QStringLiteral("%1%2.%3").arg(negative ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10,
                                                                                                       QLatin1Char('0'));
}

QString unit_kind_caption(int code)
{
    static const char* const captions[] = {"", "szt.", "1/2", "Waga", "MAX", "Menu"};
    return code >= 0 && code <= 5 ? QString::fromLatin1(captions[code]) : QString();
}

PriceTable build_price_table(const Ceny& c, int menu_filter, bool ctrl_held)
{
    PriceTable t;
    if (c.selected_till == 0)
        return t;
    // Shared by all pages: a linked group gets one row, at its first member that passes the
    // filter, on the lowest such page.
    QSet<int> group_built;
    auto add_row = [&](PriceRow row, int k) {
        t.rows << row;
        const int r = t.count();
        t.control_row[row.control] = r;
        t.page_row_count[row.page] = k;
        if (row.kind == RowKind::set) {
            t.slot_control[row.slot] = row.control;
        } else {
            // For a group row only the member that stands for it is entered; the others have no
            // entry in these maps.
            t.product_page[row.product] = row.page;
            t.product_row[row.product] = r;
        }
    };
    for (int page = 2; page <= page_count; ++page) {
        // Counts accepted rows only, so control indexes have no gaps: the third row of page 2 is
        // 2003.
        int k = 1;
        for (int i = 1; i <= c.item_count && i < c.products.size(); ++i) {
            const int place = product_place(c, i);
            const bool plain = (menu_filter == 0 || menu_filter == 1) && place >= 1 && place <= 3;
            const bool extra = ((menu_filter == 0 || menu_filter == 2) && place == 4)
                               || ((menu_filter == 0 || menu_filter == 3) && place == 5);
            const Product& p = c.products[i];
            if ((!plain && !extra) || p.extended.category != page - 2)
                continue;
            PriceRow row{.control = page * control_block + k, .page = page, .place = place, .product = i};
            if (c.group_link_on == 1 && p.extended.group > 0) {
                if (group_built.contains(p.extended.group))
                    continue;
                group_built.insert(p.extended.group);
                row.kind = RowKind::group;
                row.colour = colour::group_row_built;
            } else {
                row.kind = RowKind::product;
                row.extra_menu = extra;
                row.colour = colour::product_row;
                if (plain && ctrl_held)
                    io::debug_log(QStringLiteral("mod%1").arg(row.control));
            }
            add_row(row, k);
            ++k;
        }
    }
    int k = 1;
    bool second_colour = false;
    // The map runs in ascending slot code, which fixes the order of the set rows.
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend(); ++it) {
        const int s = it.key();
        if (s < 0 || s > 999)
            continue;
        const Slot& slot = it.value();
        if (!(slot.slot_type.toDouble() > 0 || slot_product(slot, 0) > 0 || !slot.slot_caption.isEmpty()))
            continue;
        const int block = int(std::lround(s / 100.0));
        const bool low = s < 400 && (menu_filter == 0 || menu_filter == 1);
        // Slot 412 gives block 4 and shows under filter 2; slot 512 gives block 5 and shows under
        // filter 3.
        const bool high = s >= 400 && (menu_filter == 0 || block - 2 == menu_filter);
        if (!low && !high)
            continue;
        PriceRow row{.control = sets_page * control_block + k, .page = sets_page, .kind = RowKind::set,
                     .extra_menu = high, .place = block, .slot = s};
        row.colour = second_colour ? colour::set_row_b : colour::set_row_a;
        // Flipped only for rows that are built, so skipped slots do not disturb the alternation.
        second_colour = !second_colour;
        add_row(row, k);
        ++k;
    }
    return t;
}

qint64 set_sum(const Ceny& c, int slot)
{
    const Slot& s = slot_of(c, slot);
    qint64 sum = 0;
    for (int place = 0; place <= 7; ++place)
        sum += place_price(product_of(c, slot_product(s, place)));
    return sum;
}

SetValues set_values(const Ceny& c, int slot)
{
    SetValues v;
    if (!has_slot(c, slot))
        return v;
    const Slot& s = slot_of(c, slot);
    v.sum = set_sum(c, slot);
    qint64 price = s.slot_new_price;
    const qint64 stored_discount = s.slot_discount;
    qint64 discount = 0;
    switch (s.slot_price_mode) {
    case set_mode::advert:
        if (price == 0)
            price = v.sum;
        // With a sum of 2000, a price of 1800 gives discount 200; a price of 2100 gives -100 and
        // marks the set invalid.
        discount = v.sum - price;
        v.invalid = price > v.sum;
        break;
    case set_mode::discount:
        // A zero price means none is set yet: the plain sum applies and a stored discount is
        // passed over.
        if (price == 0) {
            price = v.sum;
            discount = 0;
        } else {
            // A positive stored discount wins over the stored price: sum 2000 and discount 300
            // give 1700, whatever the price was.
            discount = stored_discount > 0 ? stored_discount : v.sum - price;
            price = v.sum - discount;
        }
        break;
    default:
        // The stored discount is only reported here, not taken off the price.
        discount = stored_discount;
        price = v.sum;
        break;
    }
    v.price = price;
    v.discount = discount;
    // Menu 4 always shows the hand-typed set price, menu 5 the plain sum.
    v.mode = s.slot_price_mode;
    // Forced after the price is worked out, so the figures above still follow the stored mode.
    if (slot >= 400 && slot <= 499)
        v.mode = set_mode::advert;
    else if (slot >= 500 && slot <= 599)
        v.mode = set_mode::sum;
    return v;
}

SetValues evaluate_set(Ceny& c, int slot)
{
    const SetValues v = set_values(c, slot);
    // Must come before the [] below, which would insert an empty slot for an unknown code.
    if (!has_slot(c, slot))
        return v;
    Slot& s = c.menu_slots[slot];
    // Filled only while zero, so a discount already stored is not overwritten by the computed one.
    if (s.slot_discount == 0)
        s.slot_discount = qint32(v.discount);
    s.slot_new_price = qint32(v.price);
    s.slot_price_mode = v.mode;
    if (v.invalid)
        c.set_price_errors.insert(slot);
    else
        c.set_price_errors.remove(slot);
    return v;
}

bool any_invalid_set(const Ceny& c)
{
    if (!c.set_price_errors.isEmpty())
        return true;
    // Covers sets that evaluate_set has not reached yet; set_values leaves the tables unchanged.
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend(); ++it)
        if (set_values(c, it.key()).invalid)
            return true;
    return false;
}

}  // namespace ceny
