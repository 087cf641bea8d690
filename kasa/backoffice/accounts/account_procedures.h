// The small procedures of the customer accounts: the choice of document
// (database, receipt, invoice), the settlement of the order on a customer account,
// and the hold of the order it starts with. The invoice list faktury.lst has its
// own file (invoices/invoice_list.h).
#pragma once
#include "kasa/order/held_transaction.h"

#include <QString>

namespace kasa {
struct Till;
}

namespace backoffice {

// The choice keys of the till screen by the index of their key fakt: the invoice
// and account modes, the message, and for the database the accounts window.
namespace document_key {
constexpr int database = 1;  // "Baza danych"
constexpr int receipt = 2;   // "Paragon"
constexpr int invoice = 3;   // "Faktura"
}  // namespace document_key
void choose_document(int index);

// Holds the order for a settlement on the account: it goes into the till's one
// held slot, which a transaction already waiting there keeps.
order::HoldOutcome hold_order_for_account(kasa::Till& t);

// The settlement of the order on a customer account: the order is held, the
// accounts window opens for the settlement and asks for the NIP. False (and
// "Transakcja odłożona czeka na zapłatę.") while a transaction waits in the held slot.
bool settle_on_account();

// Key 97 of the accounts window: books the advance the keypad stored (the advance
// sum grows, the ledger gets a "zaliczka" entry, the statement is shown again).
void book_advance();

}  // namespace backoffice
