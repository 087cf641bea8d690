// The logic of the customer accounts window kontofrm1: its modes, the one click
// handler fpole_Click behind every key and field (account operations, entry,
// search and saving), the physical keyboard's map onto the on-screen keys, and
// the office tab's date. The window only maps its controls to these indexes and
// draws what AccountForm holds; tests drive the same functions without it.
#pragma once
#include "kasa/backoffice/accounts/account_form_state.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace backoffice {

AccountForm& account_form();
// The form state back to its start (a new build keeps the size toggle and hint).
void reset_account_form();

// Closes the window, no account chosen and no account operation going on. (The
// window opens through its service, AccountsWindow::show.)
void close_account_form();
// What every build does once the controls stand: the record and the entry state
// cleared, the customer database fetched, the empty statement shown, the NIP
// field made the entry field. Whether its link reached the firm's konta folder.
bool start_account_form();

// The indexes fpole_Click runs: the window's elements and the virtual ones.
namespace account_key {
// The current account read again.
inline constexpr int reload = -1;
// The data fields 2..7: customer number, NIP, firm, person, address, e-mail.
inline constexpr int number_field = 2;
inline constexpr int nip_field = 3;
inline constexpr int person_field = 5;
inline constexpr int email_field = 7;
// The on-screen keyboard: backspace, the size key, the space bar, the letter
// keys 10..53 as the layout labels them.
inline constexpr int backspace = 20;
inline constexpr int size_key = 42;
inline constexpr int space = 50;
inline constexpr int first_letter = 10;
inline constexpr int last_letter = 53;
// The address slots: "<" and ">".
inline constexpr int previous_slot = 55;
inline constexpr int next_slot = 56;
// The open mode's buttons (an invoice for the receipt).
inline constexpr int open_invoice = 65;
inline constexpr int open_keep = 66;
inline constexpr int open_add_address = 67;
inline constexpr int open_delete = 68;
inline constexpr int open_test = 69;
inline constexpr int open_receipt = 70;
// The settle mode's buttons.
inline constexpr int settle_print = 72;
inline constexpr int settle_keep = 73;
inline constexpr int settle_advance = 74;
inline constexpr int settle_refund = 75;
inline constexpr int settle_cancel = 77;
// The database mode's buttons.
inline constexpr int base_print = 82;
inline constexpr int base_advance = 83;
inline constexpr int base_refund = 84;
inline constexpr int base_add_address = 85;
inline constexpr int base_delete = 86;
inline constexpr int base_back = 87;
// The search: the box with the typed number, "szukaj" and "Anuluj".
inline constexpr int search_box = 90;
inline constexpr int search = 91;
inline constexpr int cancel_edit = 92;
// The keypad's advance, and a character typed on the physical keyboard.
inline constexpr int advance_typed = 97;
inline constexpr int typed_character = 99;
// The office mode's buttons.
inline constexpr int office_print = 101;
inline constexpr int office_advance = 102;
inline constexpr int office_refund = 103;
inline constexpr int office_add_address = 104;
inline constexpr int office_delete = 105;
inline constexpr int office_settings = 106;
// The answers of the question window: an advance typed while an equal one
// waits, a new payment (TAK) or the waiting one (NIE); the refund paid, the
// refund asked for once more, the account deleted (TAK); and Enter.
inline constexpr int advance_new = 995;
inline constexpr int advance_same = 996;
inline constexpr int refund_paid = 997;
inline constexpr int refund_confirmed = 998;
inline constexpr int delete_confirmed = 999;
inline constexpr int enter = 1000;
}  // namespace account_key

// The window's one click handler, also called with the virtual indexes 97
// (advance from the keypad) and 1000 (Enter). The answers of the question window
// (995..999) and a typed character (99) have their indexes too, but the code that
// wants them runs their operations (account_actions.h, below).
void fpole_Click(int index);
// The operations of its data fields and typed characters, which fpole_Click runs
// for their indexes too: a data field chosen (account_key::number_field ..
// email_field), to type into, to search by or to edit; a character typed on the
// physical keyboard into the field typed into.
void choose_field(int field);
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

// YES to giving up the invoice: the receipt is printed instead, and the window
// closes.
void give_up_invoice();

// The record check on the current slot: the messages and marks of a failure.
bool validate_account_record();

}  // namespace backoffice
