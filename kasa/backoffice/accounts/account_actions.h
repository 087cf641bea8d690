// The accounts window's actions behind its mode buttons and the question
// window's answers: saving a new account or its changes, advances and refunds,
// addresses, deletion, purchases and invoices; and a data field chosen, which
// saves a complete record. The helpers the window's keys share are in
// account_window_parts.h.
#pragma once
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_window_parts.h"

#include <QString>
#include <optional>

namespace backoffice {

// A data field chosen (account_key::number_field .. email_field), to type into,
// to search by or to edit (fpole_Click runs it for their indexes too); the
// number field of a complete record saves it.
void choose_field(int field);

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
// The advance typed on the universal keypad (advance_amount) taken on the open
// account (book_advance).
void take_typed_advance();
// YES to giving up the invoice: the receipt is printed instead, and the window
// closes.
void give_up_invoice();

}  // namespace backoffice

namespace backoffice::account_actions {

// Clicking the number field of a complete record saves it.
void save_check();

// The mode buttons of the account and its advances (the question window's
// answers among them): what the dispatch returns, or nothing for another index.
std::optional<bool> run_account_button(int index);
// The buttons of the invoice and the purchase.
std::optional<bool> run_invoice_button(int index);

}  // namespace backoffice::account_actions
