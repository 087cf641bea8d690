/*
 * Reads outside the stored range return a shared empty object, while writes grow the vectors up to
 * fixed limits, so callers need no bounds checks of their own.
 */
#include "kasa/order/catalogue.h"

#include <cmath>

namespace order {

namespace {
const Product no_product;
const MenuEntry no_entry;
}  // namespace

int Product::kind() const
{
    return int(std::lround(price_list_place(0)));
}

void MenuEntry::set_product(int j, int p)
{
    if (j < 0 || j > last_list_place)
        return;
    if (j >= products.size())
        products.resize(j + 1);
    products[j] = p;
}

void Product::set_price_list_place(int i, double value)
{
    if (i < 0 || i > last_list_place)
        return;
    if (i >= price_list.size())
        price_list.resize(i + 1);
    price_list[i] = value;
}

Catalogue::Catalogue() : set_names(menu_set_count) {}

const Product& Catalogue::product(int p) const
{
    return p >= 0 && p < products_.size() ? products_[p] : no_product;
}

Product& Catalogue::product_at(int p)
{
    if (p < 0 || p > last_product) {
        // Emptied on each bad number, so values written for one do not show up under the next.
        scratch_product_ = Product{};
        return scratch_product_;
    }
    // With 10 products stored, number 10 resizes to 11. Growth may move the storage, so do not
    // hold an earlier reference across a call that can grow it.
    if (p >= products_.size())
        products_.resize(p + 1);
    return products_[p];
}

const MenuEntry& Catalogue::entry(int k) const
{
    return k >= 0 && k < entries_.size() ? entries_[k] : no_entry;
}

MenuEntry& Catalogue::entry_at(int k)
{
    if (k < 0 || k > last_menu_entry) {
        scratch_entry_ = MenuEntry{};
        return scratch_entry_;
    }
    if (k >= entries_.size())
        entries_.resize(k + 1);
    return entries_[k];
}

}  // namespace order
