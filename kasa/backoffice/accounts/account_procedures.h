// The small procedures of the customer accounts: the invoice counter list
// faktury.lst, the choice of document (database, receipt, invoice), the settlement
// of the order on a customer account, and the hold of the order it starts with.
#pragma once
#include "kasa/order/held_transaction.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

// The number of the last invoice of year in the list's bytes, 0 when none.
qint32 last_invoice_of_year(const QByteArray& list, qint32 year);
// One line of the list: "~12= 2026#" CR LF.
QByteArray invoice_list_line(qint32 invoice_number, qint32 year);

// The till's copy of the list, <company>/konta/faktury.lst. "odczyt": value is a
// year on entry and the number of that year's last invoice on return (0 for none
// or no file). "zapis": appends the invoice number value with the current year;
// value is 0 on return.
void invoice_counter_file(const QString& mode, qint32& value);

// Takes the year's next invoice number on the server's list konta/faktury.lst,
// which all the firm's tills number from: appended under the list's lock, over
// the account connection, and read back; the till's copy then holds the list. The
// number follows the year's last both there and in the till's copy (which may
// know numbers the server's list lacks). Nothing when the server's list does not
// hold it for certain; the reason has been said.
std::optional<qint32> reserve_invoice_number(qint32 year);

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
