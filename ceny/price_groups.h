// The till's product groups as the price list edits them, the menu filter's
// choices, and the marks a typed text must not hold.
#pragma once
#include "ceny/price_state.h"

#include <QString>
#include <QStringList>

namespace ceny {

// The smallest group number from 1 to 99 that no named group uses; 0 when all are taken.
int free_group_number(const Ceny& c);

// Adds a group named name (its marks dropped) at the free number with no new
// price; the products that held that number lose it. The number, or 0 when the
// table is full.
int add_group(Ceny& c, const QString& name);

// Removes group number: its products lose it, its name empties and it is no
// longer written; the group count stays until the files are read back.
// The removed group's name (empty when there was none).
QString remove_group(Ceny& c, int number);

// The named groups in number order, as the group menus list them.
QList<int> named_groups(const Ceny& c);

// The group menu: "- " + name per group, then adding and removing.
QStringList group_menu(const Ceny& c);
// The removal menu: its title line, then " - " + name per group.
QStringList group_removal_menu(const Ceny& c);

// The menu filter's entries: the first three menu names up to the first empty
// one (one filter each), then "Wszystkie".
QStringList menu_filter_entries(const Ceny& c);
// The filter an entry of menu_filter_entries chooses: 1..3, 0 for "Wszystkie".
int menu_filter_of_entry(const Ceny& c, int entry);

// A typed text without the marks that end or split its field.
QString without_marks(const QString& text, const QString& marks);
inline const QString product_field_marks = QStringLiteral("#");
inline const QString slot_text_marks = QStringLiteral("{#");
inline const QString group_name_marks = QStringLiteral("_,@#~");

}  // namespace ceny
