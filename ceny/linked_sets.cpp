/*
 * Reads and changes the link data kept at the head of a set's slot_list: entry 0 is the flag,
 * entry 1 the source's slot. Reading treats a missing slot or a short list as 0, while writing
 * extends the list first. The sources offered and their menu are built from the same slots.
 */
#include "ceny/linked_sets.h"

namespace ceny {

namespace {

int list_entry(const Ceny& c, int set, int k)
{
    const Slot s = c.menu_slots.value(set);
    return k < s.slot_list.size() ? s.slot_list[k] : 0;
}

void set_list_entry(Ceny& c, int set, int k, int value)
{
    QList<int>& list = c.menu_slots[set].slot_list;
    // Places up to k are filled with 0, so storing source 20 in an empty list gives {0, 20} and
    // the link stays off.
    while (list.size() <= k)
        list << 0;
    list[k] = value;
}

}  // namespace

QList<int> set_components(const Ceny& c, int set)
{
    QList<int> out;
    const Slot s = c.menu_slots.value(set);
    // The first place without a product ends the set: {12, 0, 7} gives only 12.
    for (int k = 0; k < 9 && k < s.slot_products.size() && s.slot_products[k] > 0; ++k)
        out << s.slot_products[k];
    return out;
}

QString set_title(const QString& set_name)
{
    const QString word = QStringLiteral("Zestaw");
    const QString name = set_name.trimmed();
    // The word has to stand alone: "zestaw obiadowy" is kept as it is, but "Zestawienie" still
    // gets the prefix.
    if (name.startsWith(word, Qt::CaseInsensitive) && (name.size() == word.size() || name[word.size()].isSpace()))
        return set_name;
    return word + QLatin1Char(' ') + set_name;
}

QList<LinkSource> link_sources(const Ceny& c)
{
    QList<LinkSource> out;
    // Stopping at the first key of 400 or more needs menu_slots to run in ascending key order.
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend() && it.key() < 400; ++it) {
        if (it.key() < 0 || it->slot_products.size() < 2 || it->slot_products[1] <= 0)
            continue;
        QString caption = it->slot_caption;
        if (caption.isEmpty())
            if (const Product* p = c.find_product(it->slot_products[0]))
                caption = p->item_name;
        out << LinkSource{it.key(), set_title(caption)};
    }
    return out;
}

QStringList link_source_menu(const QList<LinkSource>& sources)
{
    QStringList entries{QStringLiteral("brak")};
    for (const LinkSource& s : sources)
        entries << s.caption;
    return entries;
}

int link_flag(const Ceny& c, int set)
{
    return list_entry(c, set, 0);
}

int link_source(const Ceny& c, int set)
{
    return list_entry(c, set, 1);
}

int toggle_link(Ceny& c, int set)
{
    const int flag = link_flag(c, set) == 0 ? 1 : 0;
    set_list_entry(c, set, 0, flag);
    return flag;
}

void set_link_source(Ceny& c, int set, int source)
{
    set_list_entry(c, set, 1, source);
}

}  // namespace ceny
