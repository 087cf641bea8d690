// The parts of the customer accounts window that its keys share: the form's
// state and the window's close, the indexes its one click handler runs and the
// question window's answers, the record check, and the few helpers every key
// uses (the till's back office, the window, the row in use and its fields, the
// messages, the checks a key makes first, the key's account link). It includes
// none of the window's keys: the form's dispatch (account_form.h), the actions
// and the invoice keys (account_actions.h, invoice_keys.h) and the small
// procedures (account_procedures.h) stand on it.
#pragma once
#include "kasa/backoffice/accounts/account_form_state.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/backoffice/backoffice_state.h"

#include <QString>

namespace backoffice {

AccountForm& account_form();
// The form state back to its start (a new build keeps the size toggle and hint).
void reset_account_form();

// Closes the window, no account chosen and no account operation going on. (The
// window opens through its service, AccountsWindow::show.)
void close_account_form();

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
// A character typed on the physical keyboard.
inline constexpr int typed_character = 99;
// The office mode's buttons.
inline constexpr int office_print = 101;
inline constexpr int office_advance = 102;
inline constexpr int office_refund = 103;
inline constexpr int office_add_address = 104;
inline constexpr int office_delete = 105;
inline constexpr int office_settings = 106;
// Enter.
inline constexpr int enter = 1000;
}  // namespace account_key

// The question window's actions of the accounts window, wired to what their TAK
// runs: the account deleted (confirm_account_delete), the refund asked for once
// more (confirm_refund), the refund paid (pay_out_refund) and the invoice given
// up for a receipt (give_up_invoice); and whether an advance typed while an
// equal one waits to be booked is a new payment (new_advance_answered, TAK or
// NIE).
namespace account_question {
inline constexpr int delete_account = 12;
inline constexpr int receipt_in_place_of_invoice = 13;
inline constexpr int refund = 14;
inline constexpr int pay_refund = 15;
inline constexpr int new_advance = 31;
}  // namespace account_question

// The record check on the current slot: the messages and marks of a failure.
bool validate_account_record();

}  // namespace backoffice

namespace backoffice::account_actions {

kasa::BackofficeState& office();
void say(const char* utf8);
AccountsWindow& view();
// The open account's row in use.
CustomerAccountRow& current_row();
// The field of that row that an entry field (entry_field::number ..) edits; none
// for any other.
QString* entered_field(int entry);
bool nip_valid(const QString& nip);
void clear_all_fields();
void refresh_fields();
void highlight(int element);
bool needs_setting();
bool needs_account();

// Runs a piece of work while an account link of the key is open (its state said),
// given the link, which the steps it runs are handed.
template <typename Work>
void with_transfer(Work work)
{
    KeyLink link;
    work(link);
}

}  // namespace backoffice::account_actions
