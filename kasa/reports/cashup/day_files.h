// The cash count's day files as the till keeps them in its settlements folder:
// the shown day's file and the last settlement of the days before, read into the
// till's count and written from it. No window: the cash-up window shows what
// these return.
#pragma once
#include <QString>

namespace cashup {

// The day file: mode 1 the shown day's path, mode 2 the last earlier one within
// five days (or the fifth day back).
QString settlement_file_name(int mode);
// Saves the shown day's file, the count settled first (settle); false (and the
// message said) when it failed, the file before it kept. The office side saves
// nothing (true).
bool write_settlement_file();
// Sections 0..5 from a day file (all "0" when there is none); the office side
// reads the day chosen on its settlement list this way.
void read_settlement_day(const QString& path);
// The shown day's file into sections 0..5 (read_settlement_day).
void read_shown_day();
// The last settlement of the days before into the last settlement's section;
// returns the label that names it, or says there is none (and the message said).
QString read_last_settlement_days();

}  // namespace cashup
