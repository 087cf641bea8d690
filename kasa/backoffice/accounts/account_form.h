// The logic of the customer accounts window kontofrm1: its modes, the one click
// handler fpole_Click behind every key and field (account operations, entry,
// search and saving), the physical keyboard's map onto the on-screen keys, and
// the office tab's date. The window only maps its controls to these indexes and
// draws what AccountForm holds; tests drive the same functions without it.
#pragma once
#include "kasa/backoffice/accounts/account_window_parts.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace backoffice {

class AccountLink;

// What every build does once the controls stand: the record and the entry state
// cleared, the customer database fetched and the empty statement shown over the
// link, the NIP field made the entry field. Whether the link reached the firm's
// konta folder.
bool start_account_form(AccountLink& link);

// The window's one click handler, also called with the virtual index 1000
// (Enter). A typed character (99) has its index too, but the code that wants it
// runs its operation (below); the answers of the question window are
// operations of their own (account_actions.h).
void fpole_Click(int index);
// The operation of its typed characters, which fpole_Click runs for their index
// too: a character typed on the physical keyboard into the field typed into. (A
// data field chosen is choose_field, account_actions.h.)
void type_key(const QString& text);

// The physical keyboard: a key code and shift state (1 Shift, 6 Ctrl+Alt) become
// the index fpole_Click runs (20, 99 or 1000, 0 for none) and, for 99, the
// character.
struct TypedKey {
    int index = 0;
    QString text;
};
TypedKey literki_key(int key_code, int shift);
void literki_KeyDown(int key_code, int shift);

// The office tab's elements: the lists of settlements and invoices, the period
// words, the date's steps down and up, "Dzisiaj", "Pokaż", "Drukuj" and "X".
namespace office_key {
inline constexpr int settlements = 11;
inline constexpr int invoices = 12;
inline constexpr int day_word = 20;
inline constexpr int day_down = 22;
inline constexpr int day_up = 23;
inline constexpr int month_word = 24;
inline constexpr int month_down = 26;
inline constexpr int month_up = 27;
inline constexpr int year_word = 28;
inline constexpr int year_down = 30;
inline constexpr int year_up = 31;
inline constexpr int today = 32;
inline constexpr int show = 36;
inline constexpr int print = 37;
// The close key: the office mode's window, and the program, end.
inline constexpr int close_key = 42;
}  // namespace office_key

// The office tab: the date steps, period kinds, the lists and "Pokaż".
void fbiuro_Click(int index);
// Its "Pokaż" (a double touch on the list too) and "Drukuj": the settlement or
// stored invoice chosen in the list shown or printed.
void show_office_report();
void print_office_report();
// A date stepped through the calendar: day 0 is the last day of the month
// before, month 13 January of the next year.
QDate office_step(const QDate& date, int days, int months, int years);
// The date row's captions: day "00", the month's Polish name, "Rok 0000".
QString office_day_caption();
QString office_month_caption();
QString office_year_caption();

}  // namespace backoffice
