// The start of the price-list program as logic: the single-instance lock, the
// program-path file einit.e, the command line and its modes, the unattended
// confirmation and the restoring of the till's "a" copies for price printing.
#pragma once
#include "ceny/price_state.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

namespace ceny {

namespace mode {
inline const QString printing = QStringLiteral("drukowanie");
inline const QString confirm = QStringLiteral("zatwierdz");
}  // namespace mode

// The question a second copy asks before it goes on.
inline const QString second_copy_question = QStringLiteral("Program Ceny.Exe\r\njuż działa.\r\nCzy uruchomić kolejny?");

// The lock "ceny" in the user's runtime folder, held until the program ends; a
// lock whose holder died is taken over. Null when another living copy holds it.
std::unique_ptr<QLockFile> take_instance_lock();

// einit.e: "@" + the program's full path + "@@@@@".
QByteArray program_path_text(const QString& program_file);
// Writes it into the program folder.
bool write_program_path(const QString& program_file);

// Takes firm, till and mode from a command line longer than 3 characters.
void read_command_line(Ceny& c, const QString& argument);

// The start values and the tables' defaults.
void init_price_settings(Ceny& c);

// "zatwierdz": reads the till's own pair firm/till/produkty.baz and menu.baz and
// writes the fix form beside them as "produkty F_K.baz" and "menu F_K.baz". A
// till file that is missing, cannot be read or holds nothing writes nothing: a
// line in the debug log, and false (as when the write fails).
bool confirm_unattended(Ceny& c);

// Finishes the replacements of the selected till's working and fix pairs that a
// kill cut off, so that the till's files are read whole.
void finish_interrupted_pairs(const Ceny& c);

// "drukowanie": each of the chosen till's four files with an "a" copy beside it
// is replaced by the copy, each pair by save_price_pair (crash points
// "restore_printing_copies." + its steps); the copies are removed once their pair
// is in place.
void restore_printing_copies(const Ceny& c);

// Reads the selected till's pair after its line in the debug log. Nothing (and
// no line) when the till has no firm or no till name; else whether both files
// were opened.
std::optional<bool> load_selected_till(Ceny& c);

}  // namespace ceny
