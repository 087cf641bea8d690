// The ledger of a customer account, x.knt: a head (lock flag, NIP, registration
// stamp, customer number) and one entry per operation with the running totals
// after it. The master copy is <firm>/konta/<NIP>.knt on the server; the till
// fetches it into x.knt before a read or a write and sends it back after a write,
// with a time-stamped backup.
#pragma once
#include "common/transfer/shared_file.h"
#include "kasa/backoffice/account_server/account_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

class AccountLink;

// The entry kinds.
enum class LedgerKind { registration, purchase, invoice, advance, payment, refund };
// "Rejestracja", "Zakup", "Faktura", "Zaliczka", "Wplata", "Zwrot".
QString ledger_kind_text(LedgerKind kind);

// The head of a new ledger: "0", the registration line, 83 "=".
QByteArray ledger_head(const QString& nip, const QString& customer_number, const QDateTime& moment);
// One entry: the stamp line, the totals line, the kind's lines, the closing line.
QByteArray ledger_entry(LedgerKind kind, const LedgerTotals& totals, const QDateTime& moment,
                        const QString& till_name, const QStringList& kind_lines);
// The item lines of a purchase, ended by "*end=".
QStringList purchase_lines(const QVector<InvoiceItem>& items);
// The totals after an entry of this kind, from those of the entry before: a
// purchase of these items, an advance, a payment or a refund of amount.
LedgerTotals next_totals(LedgerKind kind, const LedgerTotals& before, const QVector<InvoiceItem>& items,
                         qint64 amount);

// One entry as the statement lists it.
struct LedgerRow {
    QString date, time, kind, amount;
};

// What a ledger holds for an account.
struct LedgerReading {
    enum class Outcome { read, blocked } outcome = Outcome::blocked;  // blocked: empty or foreign
    QString lock_flag = QStringLiteral("1");
    QString registration[6];  // day, month, year, hour, minute, second
    QVector<LedgerRow> rows;
    LedgerTotals totals{};
    QVector<InvoiceItem> purchases;  // since the last registration or invoice
};
// Reads a ledger for the account of this NIP and customer number.
LedgerReading read_ledger(const QByteArray& bytes, const QString& nip, const QString& customer_number);

// The statement of a reading for an account operation mode (1 invoice, 2 database,
// 3 settlement, 4 office), with the current receipt's value in thousandths of a
// grosz. A settlement asks for what its credit lacks: the balance with `kept`,
// what this till has taken for the account and keeps to book (grosze).
Statement statement_of(const LedgerReading& reading, int operation_mode, qint64 invoice_total,
                       const QDateTime& now, qint64 kept = 0);
// The columns when no account is chosen or no ledger could be fetched.
Statement no_account_statement();
// The columns of an empty or foreign ledger.
Statement blocked_statement();

// The name of a time-stamped backup of a file:
// "<name>-<day>-<month>-<year>-<hour>-<minute>-<second>.bak".
QString stamped_backup_name(const QString& name, const QDateTime& moment);
// The local copy of a ledger (<company>/konta/x.knt) kept as a stamped backup of
// the server's ledger of that name: renamed to it and sent to konta/backup. Its
// local path once sent; nullopt (logged where the rename failed) otherwise.
std::optional<QString> back_up_ledger_copy(AccountLink& link, const QString& ledger, const QDateTime& moment);

// One entry to append, with everything it books: its kind, its amount (an
// advance, a payment or a refund, grosze), the items of a purchase, and the lines
// it carries after its totals. It is made once, when the operation is decided, and
// books the same whenever it is booked.
struct LedgerEntry {
    LedgerKind kind = LedgerKind::registration;
    qint64 amount = 0;
    QVector<InvoiceItem> items;
    QStringList lines;
    bool operator==(const LedgerEntry&) const = default;
};
// The account a ledger belongs to: its NIP (the ledger's name) and its customer
// number, both trimmed.
struct LedgerAccount {
    QString nip, number;
    bool operator==(const LedgerAccount&) const = default;
};
// The lines an entry of a kind carries after its totals: an advance's or a
// refund's the customer's firm and person, a payment's the person, a purchase's
// its items, an invoice's the customer's payment term and the invoice's header
// entries 7 to 13.
QStringList ledger_entry_lines(LedgerKind kind, const CustomerAccountRow& customer, const QVector<InvoiceItem>& items,
                               const std::function<QString(int)>& header);
// The open account of the accounts window, and an entry of a kind as it books
// there now: a payment the amount due of the receipt just paid at the till
// (order.payment.due; the change went back in cash), an advance the keypad's
// amount, a refund the balance, the lines from the account's row in use and the
// invoice's header.
LedgerAccount open_ledger_account(const kasa::Till& t);
LedgerEntry open_account_entry(const kasa::Till& t, LedgerKind kind);

// A ledger as it was sent with a new entry: its length and SHA-256 digest. The
// ledger is only ever appended to, so an entry whose write got no answer is on
// the server's ledger when that ledger begins with the one sent.
struct WrittenLedger {
    qint64 size = 0;
    QByteArray digest;  // hexadecimal
    bool operator==(const WrittenLedger&) const = default;
};
WrittenLedger written_ledger(const QByteArray& bytes);
bool ledger_begins_with(const QByteArray& ledger, const WrittenLedger& written);

// What booking entries on the server's ledger gave.
enum class Booking {
    booked,          // appended now, read back and checked
    found,           // on the server's ledger from an earlier try: nothing booked again
    no_link,         // no connection to the firm's folder (the link stands so)
    no_connection,   // the connection failed on the way
    missing,         // no ledger of the account on the server
    locked,          // the ledger is locked, or not the account's
    short_of_funds,  // a refund larger than the balance: nothing booked
    busy,            // another till held the ledger's lock through the whole wait
    unchecked,       // the ledger read back does not hold the entries
    wrong_kind,      // the ledger or its lock is not of its kind on the server
    unsaved,         // the local copy could not be written
    held_back,       // the caller's keeper refused to send (its reason the keeper's to give)
};
struct BookingResult {
    Booking outcome = Booking::no_link;
    // After a booking, the totals after the last entry; refused for want of
    // funds, the ledger's totals as they stand.
    LedgerTotals totals{};
    transfer::SharedFileResult file = transfer::SharedFileResult::failed;
    QString ledger;  // its name on the server
    bool done() const { return outcome == Booking::booked || outcome == Booking::found; }
};
// The message of a booking that did not go through, "" where none is due (booked,
// found, no link: the link's state is said, held back: the keeper's reason is);
// a missing or locked ledger says "Blokada konta" (and the caller adds what it
// must).
QString booking_text(const BookingResult& result);

// The entries appended to a ledger's content as the server holds it (none: no
// ledger there), each entry's totals following the last one; a registration
// starts the ledger anew from its head. Refused: no ledger (missing), one not
// read or locked (locked), or a refund its balance does not cover
// (short_of_funds, the totals as they stand before it). No server, no files.
struct LedgerAppend {
    std::optional<Booking> refused;
    QByteArray bytes;       // the ledger with the entries
    LedgerReading before;   // the ledger before them
    LedgerTotals totals{};  // after the last entry
};
LedgerAppend append_ledger_entries(const std::optional<QByteArray>& current, const LedgerAccount& account,
                                   const QVector<LedgerEntry>& entries, const QDateTime& moment, const QString& till_name);

// Handed each ledger about to be sent, with the ledger as the server holds it
// before the change; false sends nothing (held_back, its reason the keeper's to
// give).
using LedgerSending = std::function<bool(const WrittenLedger& sent, const LedgerReading& before)>;
// Appends the entries to the account's ledger on the server in one change, under
// the ledger's lock, each entry's totals following the last entry there (another
// till books on the same account); a registration starts the ledger anew. Nothing
// is booked when the server's ledger begins with one of the ledgers sent before
// with the same entries (earlier): found. A refund books its own amount, and only
// while the balance covers it. Once booked the ledger's backup goes to the
// server's backup folder.
BookingResult book_ledger_change(AccountLink& link, const LedgerAccount& account, const QVector<LedgerEntry>& entries,
                                 const QVector<WrittenLedger>& earlier, const LedgerSending& sending);

// One entry of a kind on the open account of the accounts window
// (open_account_entry); the totals kept in the till once booked. An account not
// open for entries (its lock flag as last read) books nothing: locked.
BookingResult book_ledger_entry(AccountLink& link, LedgerKind kind);

// What fetching the current account's ledger from the server gave: a ledger read
// (its reading says whether it is blocked), no ledger of the account there (or no
// account chosen), or no ledger for want of the connection.
struct LedgerFetch {
    enum class Outcome { read, missing, failed } outcome = Outcome::failed;
    LedgerReading reading;
};
// Fetches the current account's ledger into x.knt and keeps its totals, purchases,
// registration stamp and lock. Until a ledger is read the account counts as
// locked ("1") and its totals and purchases are empty. Over the link.
LedgerFetch fetch_account_ledger(AccountLink& link);
// Whether the current account's ledger, as the server holds it now, lets an entry
// be booked: fetched and not locked (open), not fetched for want of the
// connection (no_connection, never that the account is locked), or locked or
// missing (locked).
enum class AccountOpening { open, no_connection, locked };
AccountOpening account_open_for_booking(AccountLink& link);
// Whether the open account's ledger was open for entries when it was last read
// from the server (a missing ledger counts as locked); nullopt when it was never
// read for that account.
std::optional<bool> account_read_open(const kasa::Till& t);
// What the operations this till keeps for an account (kept_booking.h) and has not
// booked yet add to its balance (grosze): advances and payments taken, less
// purchases and refunds. The account's credit is its ledger's balance and this.
qint64 kept_credit(const kasa::Till& t, const LedgerAccount& account);
// Reads the ledger of the current account over the link, keeps its totals,
// entries, purchases and lock, and shows the statement in the accounts window.
Statement show_account_statement(AccountLink& link);
// The statement of no account chosen, shown without the server: the ledger's
// totals, purchases and lock of the account before are forgotten.
Statement show_no_account_statement();

}  // namespace backoffice
