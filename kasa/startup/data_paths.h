// The till's data folders: init.inf, the firm and till folder tree, every data-file
// path of the till, and the seed copies of missing base files.
#pragma once
#include <QString>

namespace startup {

// Lays out the data folders of company_name and till_name, taken as init.inf keeps
// them (trimmed, at most 30 characters, the firm without "=" and the till without
// "#"; "Firma" and "Kasa" when either is not a plain folder name, io::plain_file_name):
//  - writes init.inf ("~" firm "=" till "#" CR LF, both trimmed) when its content
//    changes, through a temporary file;
//  - creates the firm and till folders that are missing;
//  - sets every path global of StartupState (the day files with today's date);
//  - copies a missing base file from its seed copy in the program folder, or shows
//    what is missing ("Brak bazy pracowników" ... "Sprzedaż nie możliwa") and, for
//    the staff file, writes the default staff record; an existing file is never
//    overwritten;
//  - seeds the dish photos of a new till folder through the folder copy
//    (services().folder_copy): ("Potrawy", "dysk_copy"), then (till folder +
//    "\Potrawy", "dysk_paste").
// start_up_call: true only for the call of the start-up sequence; only that call
// empties the kitchen order table (Kuchnia.zam on the desktop), so that orders
// pending in the kitchen survive the calls made while the till runs.
void set_data_paths(bool start_up_call = false);

// Recomputes the path globals only (the day files follow the current date): no
// init.inf write, no folders, no seeding, no messages. For callers during the sale,
// such as the day's journal writers before an append.
void refresh_data_paths();

// The one line of init.inf for a firm and a till.
QString init_file_line(const QString& company, const QString& till);
// The record written into a new staff file.
QString default_staff_record();

}  // namespace startup
