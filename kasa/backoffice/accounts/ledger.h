// The ledger of a customer account, x.knt: a head (lock flag, NIP, registration
// stamp, customer number) and one entry per operation with the running totals
// after it. The master copy is <firm>/konta/<NIP>.knt on the server; the till
// fetches it into x.knt before a read or a write and sends it back after a write,
// with a time-stamped backup.
#pragma once
#include "kasa/backoffice/accounts/account_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace backoffice {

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
// purchase of these items, an advance or a payment of amount.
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
// 3 settlement, 4 office), with the current receipt's value in thousandths of a grosz.
Statement statement_of(const LedgerReading& reading, int operation_mode, qint64 invoice_total,
                       const QDateTime& now);
// The columns when no account is chosen or no ledger could be fetched.
Statement no_account_statement();
// The columns of an empty or foreign ledger.
Statement blocked_statement();

// The name of a time-stamped backup of a file:
// "<name>-<day>-<month>-<year>-<hour>-<minute>-<second>.bak".
QString stamped_backup_name(const QString& name, const QDateTime& moment);

// The till's operations on the current account (selected_account_number,
// account, account_row). A payment books the amount due of the
// receipt just paid at the till (order.payment.due). Writing needs the server
// link (account_link_ok) and, except for a registration, the account's ledger on
// the server with its lock open; the entry is appended under the ledger's lock on
// the server and read back; the local copy goes only once the ledger and its
// backup are both sent. False when the entry is not on the server for certain
// (nothing written, or a busy lock or a failed check, which the user is told of;
// the local copy keeps what was written).
bool write_ledger_entry(LedgerKind kind);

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

// What booking an entry gave: booked now; found on the server's ledger from an
// earlier try (nothing booked again); not booked, its reason said or the
// ledger refusing it (missing, locked); or not booked for want of the connection
// (nothing said).
enum class Booking { booked, found, not_booked, no_connection };
// Books an entry of kind as write_ledger_entry does, unless the server's ledger
// begins with one of the ledgers sent before with it (earlier). Each ledger is
// handed to `sending` before it is sent; a false from it sends nothing (not
// booked, its reason said by it).
Booking book_ledger_entry(LedgerKind kind, const QVector<WrittenLedger>& earlier,
                          const std::function<bool(const WrittenLedger&)>& sending);
// What fetching the current account's ledger from the server gave: a ledger read
// (its reading says whether it is blocked), no ledger of the account there (or no
// account chosen), or no ledger for want of the connection.
struct LedgerFetch {
    enum class Outcome { read, missing, failed } outcome = Outcome::failed;
    LedgerReading reading;
};
// Fetches the current account's ledger into x.knt and keeps its totals, purchases,
// registration stamp and lock. Until a ledger is read the account counts as
// locked ("1") and its totals and purchases are empty.
LedgerFetch fetch_account_ledger();
// Whether the current account's ledger, as the server holds it now, lets an entry
// be booked: fetched and not locked. A ledger that could not be fetched for want
// of the connection says "Brak połączenia.", never that the account is locked;
// a locked or missing one says "Blokada konta" and "Tylko WYDRUK ".
bool account_open_for_booking();
// Reads the ledger of the current account, keeps its totals, entries, purchases
// and lock, and shows the statement in the accounts window.
Statement show_account_statement();

}  // namespace backoffice
