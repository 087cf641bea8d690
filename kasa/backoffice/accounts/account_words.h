// The system's words for what the steps of the account server return (the link's
// state, an account's opening for entries, a booking, the notes of the kept
// operations, the office downloads), in one table, and the key-level forms that
// say them. The steps say nothing themselves: the key that holds a step's result
// says these words, at the point where the step returned.
#pragma once
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"

#include <QString>
#include <QStringList>

namespace backoffice {

// The link as it stands: a connection that could not be made or no firm folder
// "Brak połączenia.", a konta folder that could not be made "Brak połaczenia...",
// an end after a failed step "błąd połaczenia.86"; "" otherwise.
QString link_text(LinkState state);
// What the till's screen says of a refund kept to pay out: "Zwrot 50.00 zł dla
// BAR LIPA czeka na wypłatę" (a firm's name cut to the key's room).
QString refund_waiting_text(const KeptOperation& refund);
// An account not open for entries: "Brak połączenia." without the connection,
// "Blokada konta" and "Tylko WYDRUK " for a locked or missing ledger.
QStringList account_opening_texts(AccountOpening opening);
// A booking of the accounts window that did not go through: its booking_text,
// and "Tylko WYDRUK " after a missing or locked ledger.
QStringList booking_texts(const BookingResult& result);
// A kept operation's note: "Nie można zapisać pliku <file>. Operacja nie
// zapisana.", "Niedozwolony znak w danych konta. Operacja nie zapisana.",
// "Operacja konta <customer> czeka na zapis: <booking_text>".
QStringList kept_notes_texts(const KeptNotes& notes);
// The office downloads: without the firm's folder "Brak połączenia.." (the
// settlements) and "Brak połączenia," (the invoices); after a failed step
// "Brak połączenia..." and "Brak połączenia,,".
enum class OfficeFiles { settlements, invoices };
QString office_download_text(OfficeFiles files, OfficeDownload::Outcome outcome);

// Says each text that is not empty, in order.
void say_texts(const QStringList& texts);

// The link a key holds, the only link a key can make: an AccountLink whose state
// the key says, a link that could not be made once it is made, a failed step
// once it ends.
class KeyLink : public AccountLink {
public:
    KeyLink();
    ~KeyLink();
};

// Whether the open account is open for entries on the server now
// (account_open_for_booking), said where it is not.
bool open_for_entries(AccountLink& link);
// Finishes the kept operations but refunds and but `except`
// (finish_kept_operations), saying each that cannot be booked.
void finish_kept_operations_said(AccountLink& link, const QString& except = {});
// One entry of a kind on the open account of the accounts window
// (book_ledger_entry), its refusal said (a missing or locked ledger was checked
// before, a lost connection is said by the link). True when it is on the
// server's ledger for certain.
bool write_ledger_entry(AccountLink& link, LedgerKind kind);
// The office downloads of the period (fetch_office_settlements,
// fetch_office_invoices), their failures said: the names fetched.
QStringList download_settlements();
QStringList download_invoices();

}  // namespace backoffice
