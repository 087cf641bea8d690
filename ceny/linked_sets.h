// Linked set prices: a set (a slot listing its components) may name another set
// as its source and carry a link flag; both travel in the slot's line of the menu file.
#pragma once
#include "ceny/price_state.h"

#include <QList>
#include <QString>

namespace ceny {

// A set's title: "Zestaw " + its name, or the name alone when it says "Zestaw"
// already ("Zestaw obiadowy", never "Zestaw Zestaw obiadowy").
QString set_title(const QString& set_name);

struct LinkSource {
    int slot = 0;
    QString caption;  // set_title of the slot's caption, or of its first component's name
};
// The sets offered as a source: slots 0..399 with at least two components.
QList<LinkSource> link_sources(const Ceny& c);
// The popup of the set choice: "brak", then the sources.
QStringList link_source_menu(const QList<LinkSource>& sources);

int link_flag(const Ceny& c, int set);
int link_source(const Ceny& c, int set);
// Toggles the flag as the switch does: 0 becomes 1, anything else 0. The new flag.
int toggle_link(Ceny& c, int set);
// The source: 0 for none.
void set_link_source(Ceny& c, int set, int source);

// A set's components up to the first empty place, at most nine.
QList<int> set_components(const Ceny& c, int set);

}  // namespace ceny
