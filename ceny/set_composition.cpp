/*
 * Edits a set's component array in place, then copies it into the menu slot's product list. The
 * first place not above zero ends the set, so inserting and removing shift the later components
 * rather than leave a gap.
 */
#include "ceny/set_composition.h"

namespace ceny {

int component_count(const SetComponents& s)
{
    int n = 0;
    while (n < set_places && s[n + 1] > 0)
        ++n;
    return n;
}

void change_component(SetComponents& s, int position, int product)
{
    if (position >= 1 && position <= set_places)
        s[position] = product;
}

bool insert_component(SetComponents& s, int position, int product)
{
    if (component_count(s) >= set_places || position < 1 || position > set_places)
        return false;
    // Runs from the end so that no component is overwritten before it has moved: 9 inserted at 2
    // into 5, 6, 7 gives 5, 9, 6, 7.
    for (int k = set_places - 1; k >= position; --k)
        s[k + 1] = s[k];
    s[position] = product;
    return true;
}

bool remove_component(SetComponents& s, int position)
{
    if (component_count(s) < 2 || position < 1 || position > set_places)
        return false;
    for (int k = position; k < set_places; ++k)
        s[k] = s[k + 1];
    s[set_places] = 0;
    return true;
}

void store_components(Ceny& c, const SetComponents& s)
{
    QList<int>& list = c.menu_slots[s[0]].slot_products;
    while (list.size() < set_places)
        list << 0;
    for (int k = 0; k < set_places; ++k)
        list[k] = s[k + 1];
    // The list ends at its first empty place.
    const qsizetype end = list.indexOf(0);
    if (end >= 0)
        list.resize(end);
}

}  // namespace ceny
