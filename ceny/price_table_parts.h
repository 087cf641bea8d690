// What the price table's files share: a product, slot or set place read without
// growing the tables, and the rounding of the stored values.
#pragma once
#include "ceny/price_state.h"

#include <cmath>

namespace ceny::table_parts {

inline const Product& product_of(const Ceny& c, int p)
{
    static const Product kNoProduct{};
    const Product* found = p > 0 && p != removed_entry ? c.find_product(p) : nullptr;
    return found ? *found : kNoProduct;
}

inline qint64 round_grosze(double value)
{
    return qint64(std::llround(value));
}

inline bool has_slot(const Ceny& c, int s)
{
    return c.menu_slots.contains(s);
}

inline const Slot& slot_of(const Ceny& c, int s)
{
    static const Slot none{};
    const auto it = c.menu_slots.constFind(s);
    return it == c.menu_slots.cend() ? none : it.value();
}

inline int slot_product(const Slot& s, int place)
{
    return place < s.slot_products.size() ? s.slot_products[place] : 0;
}

// The price a product's place in a set adds: its new price, else its price.
inline qint64 place_price(const Product& p)
{
    return p.extended.new_price > 0 ? p.extended.new_price : p.item_price;
}

}  // namespace ceny::table_parts
