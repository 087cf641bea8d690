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

// Key 97 of the accounts window: the advance the keypad stored. Where an advance
// of the open account of that amount waits to be booked, whether this one is a
// new payment is asked first (the drawer shut); else it is taken (take_advance).
void book_advance();
// Takes the advance: the advance sum grows, the ledger gets a "zaliczka" entry
// (kept on the disk until it is booked, the server away too), the statement is
// shown again; the drawer opens only for an advance booked or kept. Refused by
// a locked account, or when it cannot be kept, the drawer stays shut.
void take_advance();
// The advance typed is the one that waits (the question's NIE): that one is
// booked, nothing new is taken and the drawer stays shut.
void finish_waiting_advance();

}  // namespace backoffice
