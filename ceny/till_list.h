// The tills the program knows (einit.inf: one "~" firm "=" till "#" line per
// till) and the file names of the chosen one.
#pragma once
#include "ceny/price_state.h"

#include <QByteArray>

namespace ceny {

// Fills firm_list, till_list (entries 1..9 in file order) and till_menu;
// returns the lowest index whose pair equals the command line's firm and till, 0 none.
int read_till_list(Ceny& c);
// The same from the file's bytes.
int read_till_list(Ceny& c, const QByteArray& bytes);

// Adds the entry at selected_till to einit.inf. A pair already listed under
// another index: "Taka kasa juz jest" and nothing written (false); a line that
// cannot be written: "Zapis nieudany", the list as it was (false).
bool append_till(Ceny& c);
// The line of one entry: "~" firm "=" till "#" CR LF.
QByteArray till_list_line(const QString& firm, const QString& till);

// selected_till = n and the file names derived from its firm and till.
void select_till(Ceny& c, int n);

// The first index 1..9 whose entry is empty in both names; 0 when the list is full.
int free_till_place(const Ceny& c);

// Names of the chosen till's files.
QString products_name(const QString& firm, const QString& till, const QString& extension);
QString menu_name(const QString& firm, const QString& till, const QString& extension);

}  // namespace ceny
