// What the till keeps on its disk to finish later: an account operation or an
// invoice whose ledger entries are decided but not on the server's ledger for
// certain. Each kept item is a value with everything it books (its account, its
// entries with their amounts and lines) in a file of its own in
// <company>/konta/zachowane/, from before the first ledger is sent until the
// last change is booked, so that it is finished exactly once with what it holds,
// whatever comes between: another booking, another customer, a new day, a
// failed attempt, a restart. An entry whose answer never came is found on the
// server's ledger by the ledger sent with it (its length and digest, ledger.h),
// and is not booked again. Entries that belong together go in one change.
#pragma once
#include "kasa/backoffice/account_server/kept_files.h"
#include "kasa/backoffice/account_server/ledger.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kasa {
struct Till;
}

namespace backoffice {

// Entries booked together in one change of the ledger: whether they are on the
// server's ledger for certain, and every ledger sent with them.
struct KeptChange {
    QVector<LedgerEntry> entries;
    bool booked = false;
    QVector<WrittenLedger> sent;
    bool operator==(const KeptChange&) const = default;
};

// A ledger sent as a kept file holds it: its length, a blank and its digest (64
// hexadecimal digits); nullopt for a line that is not so.
std::optional<WrittenLedger> read_written_ledger(const QByteArray& line);
// The ledgers sent with a change, a line each, as many as its head counts
// (nullopt where one is not laid out so).
std::optional<QVector<WrittenLedger>> read_written_ledgers(KeptLines& in, qint64 count);
// The changes as a kept file holds them, and read back (nullopt where they are
// not laid out so).
QByteArray kept_changes_bytes(const QVector<KeptChange>& changes);
std::optional<QVector<KeptChange>> read_kept_changes(KeptLines& in);

// Books the changes not booked for certain yet, in order, on the account's
// ledger (book_ledger_change). `keep` writes the item where it is kept: before
// each ledger is sent, with it among the change's ledgers, and once each change
// is booked; a false from it holds the change back. `before` sees the server's
// ledger before each change (held back when it says false). Gives the result of
// the first change that did not go through, else booked.
BookingResult book_kept_changes(AccountLink& link, const LedgerAccount& account, QVector<KeptChange>& changes,
                                const std::function<bool()>& keep,
                                const std::function<bool(const KeptChange&, const LedgerReading&)>& before = {});

// What came of a kept operation that the key names, in the order it came
// about: its file could not be written (the operation not kept, or its step not
// noted), its account's data hold a character its file cannot (not kept), or it
// waits to be booked (its customer, and the booking that stopped it).
struct KeptNote {
    enum class What { unsaved, bad_character, waiting } what = What::unsaved;
    QString name;           // unsaved: the file's name; waiting: the customer
    BookingResult booking;  // waiting: what stopped it
};
using KeptNotes = QVector<KeptNote>;
// A booking of kept operations: the result of the operation's own, and what came
// of the kept operations on the way, said before it.
struct KeptBooking {
    BookingResult booking;
    KeptNotes notes;
    bool done() const { return booking.done(); }
};

// An operation of the accounts window kept until booked: the purchase and the
// payment of "Zachowaj", an advance or a refund.
struct KeptOperation {
    QString path;  // its file (not written in it): its number is the touch that kept it
    KeptTill till;
    LedgerAccount account;
    QString customer;  // the firm, named when it cannot be booked
    QVector<KeptChange> changes;
    // What a refund pays out: its entry's amount (0 for another operation).
    qint64 refund() const;
    bool operator==(const KeptOperation&) const = default;
};
QByteArray kept_operation_bytes(const KeptOperation& operation);
std::optional<KeptOperation> read_kept_operation(const QByteArray& bytes);
// What the readable part of a damaged operation's file names: the customer, and
// the entries read before the damage with their amounts ("zwrot 50.00 zł").
struct DamagedOperation {
    QString customer;
    QStringList entries;
};
DamagedOperation read_damaged_operation(const QByteArray& bytes);

// The operations kept by this till, oldest first; one that cannot be read, or
// that another till kept, is put aside (said). One of the version before names no
// till: a program folder copied to another till holds it too, so it is not this
// till's until its cashier says so (unclaimed_operation), and waits meanwhile.
QVector<KeptOperation> kept_operations(const kasa::Till& t);
// The oldest operation of the version before not yet confirmed on this till.
std::optional<KeptOperation> unclaimed_operation(const kasa::Till& t);
// The question window's action that asks whether an item kept by the version
// before (an operation or an invoice, no till named) is this till's: TAK makes
// it this till's, NIE puts it aside.
inline constexpr int earlier_item_question = 32;
// The question for an operation.
QString unclaimed_question(const kasa::Till& t, const KeptOperation& operation);
// The cashier's answer: TAK makes it this till's (its file names this till from
// now on, and it is finished as any; a file that cannot be written is noted);
// NIE puts it aside as another till's.
KeptNotes answer_unclaimed(const kasa::Till& t, const KeptOperation& operation, bool ours);

// Books an operation of the accounts window on its open account: the entries of
// these kinds in one change, kept on the disk until booked. `number` is 0 for a
// new operation, kept under a number of its own, never taken for another one
// however alike; it comes back as the number the operation waits under, 0 once
// it is booked (or when it could not be kept). Other kept operations are
// finished first, oldest first, each that cannot be booked noted with its
// customer (a refund only by its own key). The result is the operation's own,
// for the key to say after the notes.
KeptBooking book_account_operation(AccountLink& link, const QVector<LedgerKind>& kinds, qint64& number);
// The kept operation of that number, as its file holds it; nullopt once it is
// finished (its file gone).
std::optional<KeptOperation> kept_operation(const kasa::Till& t, qint64 number);
// Books a kept operation from where it stopped; its file goes once it is booked.
KeptBooking finish_kept_operation(AccountLink& link, KeptOperation& operation);
// A kept operation of the open account of these kinds and amounts, as the
// window would book it now (an advance of the same amount): asked of before a
// new one opens the drawer.
std::optional<KeptOperation> kept_operation_like(const QVector<LedgerKind>& kinds);
// The refund kept for the open account, booked or not: what it pays out.
std::optional<qint64> kept_refund();
// Whether an operation is kept for the open account.
bool account_has_kept_operation();
// How many operations but refunds are kept (a refund is finished by its own key,
// which pays it out).
qsizetype kept_operation_count(const kasa::Till& t);
// The oldest refund kept by this till, booked or not and not paid out.
std::optional<KeptOperation> waiting_refund(const kasa::Till& t);
// Books a refund of the amount on the open account (the kept one, when one is
// kept for it). Refused for want of funds (the balance changed since it was
// asked), nothing is booked and nothing kept: the balance is asked again before
// anything is paid.
KeptBooking book_refund(AccountLink& link, qint64 amount);
// Finishes the kept operations but refunds (and but the one in `except`), oldest
// first, over the link; notes each one that cannot be booked with its customer.
KeptNotes finish_kept_operations(AccountLink& link, const QString& except = {});

}  // namespace backoffice
