// The small procedures of the customer accounts: the choice of document
// (database, receipt, invoice) and the settlement of the order on a customer
// account. The invoice list faktury.lst has its
// own file (invoices/invoice_list.h).
#pragma once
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

// The settlement of the order on a customer account: the order being paid
// becomes the accounts window's sale (window_sale.h), the window opens for the
// settlement and asks for the NIP. The order stays on the payment screen until
// the account books or invoices it; nothing goes into the held slot.
bool settle_on_account();

// The advance the keypad stored (take_typed_advance). Where an advance of the
// open account of that amount waits to be booked, whether this one is a new
// payment is asked first (the drawer shut); else it is taken (take_advance).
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
