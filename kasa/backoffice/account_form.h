// The logic of the customer accounts window kontofrm1: its modes, the one click
// handler fpole_Click behind every key and field (account operations, entry,
// search and saving), the physical keyboard's map onto the on-screen keys, and
// the office tab's date. The window only maps its controls to these indexes and
// draws what AccountForm holds; tests drive the same functions without it.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace backoffice {

// What the window shows besides the account record, and the entry state.
struct AccountForm {
    // 1 while the fields of an open account are edited.
    qint32 account_edit_mode = 0;
    // The field typed into: 1 number, 2 NIP, 3 firm, 4 person, 5 address, 6 e-mail; 0 none.
    qint32 entry_field = 0;
    // The digits typed for a search by customer number.
    QString entry_text;
    // The character the physical keyboard hands in (index 99).
    QString typed_key_text;
    // The window-size toggle (0 or 2) and the size hint (0 or 1).
    qint32 size_toggle = 0;
    qint32 size_hint = 1;
    // The layout of the on-screen keys 10..51 (screen::letter_key_captions):
    // "duze", "male", "speca", "specb"; their Enter is the next-field key.
    QString layout = QStringLiteral("duze");
    // Elements 2..7: their captions and which one is highlighted (0 none).
    std::array<QString, 6> field_caption{};
    int highlighted = 0;
    // The error marks beside NIP, firm, person and address (fpolex 6..9).
    std::array<bool, 4> marker{};
    // The address field's name among the marks (fpolex 4) once the fields are
    // drawn from a record.
    QString address_name;
    // The search box (element 90).
    bool search_box = false;
    // The office list: 0 settlements, 1 invoices; what it lists.
    qint32 office_list_kind = 0;
    QStringList office_list;
    // The row of the list chosen by the window (-1 none).
    int office_choice = -1;
};

AccountForm& account_form();
// The form state back to its start (a new build keeps the size toggle and hint).
void reset_account_form();

// The mode words of the window: "open", "baza", "rozlicz", "biuro" build it,
// "close" closes it, "duze", "male", "speca", "specb" relabel the keys.
void show_account_form(const QString& word);
// What every build does once the controls stand: the record and the entry state
// cleared, the customer database fetched, the empty statement shown, the NIP
// field made the entry field.
void start_account_form();

// The window's one click handler, also called with the virtual indexes 97
// (advance from the keypad), 997, 998 and 999 (answers of the question window),
// 99 (a typed character) and 1000 (Enter).
void fpole_Click(int index);

// The physical keyboard: a key code and shift state (1 Shift, 6 Ctrl+Alt) become
// the index fpole_Click runs (20, 99 or 1000, 0 for none) and, for 99, the
// character.
struct TypedKey {
    int index = 0;
    QString text;
};
TypedKey literki_key(int key_code, int shift);
void literki_KeyDown(int key_code, int shift);

// The office tab: the date steps, period kinds, the lists and "Pokaż".
void fbiuro_Click(int index);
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
