// The accounts window's actions behind its mode buttons and the question
// window's answers: saving a new account or its changes, advances and refunds,
// addresses, deletion, purchases and invoices; and the few helpers the form's keys
// share with them.
#pragma once
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/backoffice/backoffice_state.h"

#include <QString>
#include <optional>

namespace backoffice {

// The question window's actions of the accounts window, wired to what their TAK
// runs: the keys delete_confirmed, refund_confirmed, refund_paid and the
// invoice given up for a receipt (give_up_invoice); and whether an advance
// typed while an equal one waits to be booked is a new payment (TAK
// advance_new, NIE advance_same).
namespace account_question {
inline constexpr int delete_account = 12;
inline constexpr int receipt_in_place_of_invoice = 13;
inline constexpr int refund = 14;
inline constexpr int pay_refund = 15;
inline constexpr int new_advance = 31;
}  // namespace account_question

// The refund a till keeps to pay out (kept_booking.h), from the till screen's
// key: its account on the accounts window, and the refund's questions asked as
// its key asks them.
void ask_kept_refund(const LedgerAccount& account);

// The operations the window's refund and delete keys and the question window's
// answers run (fpole_Click runs them for their indexes too).
// "Zwrot": the refund asked for, where the setting, the open account and what it
// holds allow one.
void ask_refund();
// TAK to the refund: the amount it pays out asked.
void confirm_refund();
// TAK to that amount: the refund booked, then the drawer opened.
void pay_out_refund();
// TAK to the deletion: the account deleted where it was registered today.
void confirm_account_delete();
// Whether the advance typed while an equal one waits is a new payment: TAK takes
// it (take_advance), NIE books the waiting one (finish_waiting_advance).
void new_advance_answered(bool new_payment);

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

// Clicking the number field of a complete record saves it.
void save_check();

// The mode buttons of the account and its advances (the question window's
// answers among them): what the dispatch returns, or nothing for another index.
std::optional<bool> run_account_button(int index);
// The buttons of the invoice and the purchase.
std::optional<bool> run_invoice_button(int index);

}  // namespace backoffice::account_actions
