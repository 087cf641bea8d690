/*
 * Keeps the product groups in the map c.groups, keyed by group number, and builds the texts of the
 * group menus and the menu filter. named_groups decides which groups count as present, and the
 * numbering and both group menus go through it. Removing a group only blanks its map entry, so
 * named_groups skips it and add_group can use the number again.
 */
#include "ceny/price_groups.h"

namespace ceny {

QList<int> named_groups(const Ceny& c)
{
    QList<int> numbers;
    for (auto it = c.groups.cbegin(); it != c.groups.cend(); ++it)
        if (!it->group_name.isEmpty() && it->group_number > 0)
            numbers << it.key();
    return numbers;
}

int free_group_number(const Ceny& c)
{
    const QList<int> used = named_groups(c);
    for (int n = 1; n <= last_group; ++n)
        if (!used.contains(n))
            return n;
    return 0;
}

int add_group(Ceny& c, const QString& name)
{
    const int number = free_group_number(c);
    if (number == 0)
        return 0;
    Group g;
    g.group_number = number;
    g.group_name = without_marks(name, group_name_marks);
    g.group_weight = QStringLiteral(" 0");
    c.groups[number] = g;
    // Products can still carry a number that no named group holds. They are released here, or they
    // would silently join the new group.
    for (int i = 1; i <= last_product && i < c.products.size(); ++i)
        if (c.products[i].extended.group == number)
            c.products[i].extended.group = 0;
    return number;
}

QString remove_group(Ceny& c, int number)
{
    auto it = c.groups.find(number);
    if (it == c.groups.end())
        return {};
    for (int i = 1; i < c.products.size(); ++i)
        if (c.products[i].extended.group == number)
            c.products[i].extended.group = 0;
    // Copied before the clearing below, because the iterator points at the entry being emptied.
    const QString name = it->group_name;
    it->group_name.clear();
    it->group_new_price = 0;
    it->group_number = 0;
    return name;
}

QStringList group_menu(const Ceny& c)
{
    QStringList entries;
    for (int n : named_groups(c))
        entries << QStringLiteral("- ") + c.groups.value(n).group_name;
    entries << QStringLiteral(" + dodaj nową grupę") << QStringLiteral(" - usuń grupę");
    return entries;
}

QStringList group_removal_menu(const Ceny& c)
{
    QStringList entries{QStringLiteral("- **** Usuń: ****")};
    for (int n : named_groups(c))
        entries << QStringLiteral(" - ") + c.groups.value(n).group_name;
    return entries;
}

QStringList menu_filter_entries(const Ceny& c)
{
    QStringList entries;
    for (int k = 0; k < 3 && k < c.menu_name.size() && !c.menu_name[k].isEmpty(); ++k)
        entries << c.menu_name[k];
    entries << QStringLiteral("Wszystkie");
    return entries;
}

int menu_filter_of_entry(const Ceny& c, int entry)
{
    const QStringList entries = menu_filter_entries(c);
    // The last entry is "Wszystkie". With three menu names there are four entries: 0 to 2 give
    // filters 1 to 3, while entry 3 and a negative entry give 0.
    if (entry < 0 || entry >= entries.size() - 1)
        return 0;
    return entry + 1;
}

QString without_marks(const QString& text, const QString& marks)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (!marks.contains(ch))
            out += ch;
    return out;
}

}  // namespace ceny
