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
#include "kasa/backoffice/accounts/ledger.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <optional>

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

// A kept file read line by line ("\n" ends each).
class KeptLines {
public:
    explicit KeptLines(const QByteArray& bytes) : b_(bytes) {}
    std::optional<QByteArray> line();
    // Whole numbers separated by single blanks, as many as asked.
    std::optional<QList<qint64>> numbers(qsizetype count);
    std::optional<QByteArray> bytes(qint64 n);
    // A text as text_bytes wrote it.
    std::optional<QString> text();
    qsizetype left() const { return b_.size() - pos_; }

private:
    QByteArray b_;  // shared with the caller's bytes, not copied
    qsizetype pos_ = 0;
};
// Whole numbers separated by single blanks, and the line's end.
QByteArray kept_number_line(std::initializer_list<qint64> values);
// A text of any characters: its length in bytes, a line, the bytes (Windows-1250)
// and a line end.
QByteArray kept_text_bytes(const QString& text);

// A ledger sent as a kept file holds it: its length, a blank and its digest (64
// hexadecimal digits); nullopt for a line that is not so.
std::optional<WrittenLedger> read_written_ledger(const QByteArray& line);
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
BookingResult book_kept_changes(const LedgerAccount& account, QVector<KeptChange>& changes,
                                const std::function<bool()>& keep,
                                const std::function<bool(const KeptChange&, const LedgerReading&)>& before = {});

// The folder of the kept items, and the files of one kind ("faktura",
// "operacja") in it, oldest first, as paths of this machine.
QString kept_folder(const kasa::Till& t);
QStringList kept_files(const kasa::Till& t, const QString& kind);
// A new file's path for a kept item of a kind, after every one kept.
QString new_kept_file(const kasa::Till& t, const QString& kind);
// Writes a kept file whole (the old one or the new one, never half); false,
// logged, when it cannot be written.
bool write_kept_file(const QString& path, const QByteArray& bytes);
// A kept file that cannot be read, put aside under a name of its own (nothing
// it holds is lost, and it holds nothing up); logged and said, naming what it
// kept ("faktury", "operacji").
void put_kept_file_aside(const QString& path, const QString& what);
// The file in which a till of the version before kept its one item of a kind
// (<company>/konta/faktura.tmp, operacja.tmp): put aside in the same way, when
// there, as it cannot be finished by this version.
void put_earlier_kept_file_aside(const kasa::Till& t, const QString& kind, const QString& what);

// An operation of the accounts window kept until booked: the purchase and the
// payment of "Zachowaj", an advance or a refund.
struct KeptOperation {
    QString path;  // its file (not written in it)
    LedgerAccount account;
    QString customer;  // the firm, named when it cannot be booked
    QVector<KeptChange> changes;
    // The same operation: the same account, the same entries.
    bool same_as(const KeptOperation& other) const;
    // What a refund pays out: its entry's amount (0 for another operation).
    qint64 refund() const;
    bool operator==(const KeptOperation&) const = default;
};
QByteArray kept_operation_bytes(const KeptOperation& operation);
std::optional<KeptOperation> read_kept_operation(const QByteArray& bytes);

// Books an operation of the accounts window on its open account: the entries of
// these kinds in one change, kept on the disk until booked. The same operation
// kept from before (the same touch again, on any day) goes on from where it
// stopped; other kept operations are finished first, oldest first, each that
// cannot be booked named with its customer (a refund only by its own key).
// The result is the operation's own, for the key to say.
// `kept`, when given, gets the number of the operation's kept file while it
// waits to be booked (0 once booked, or where nothing was kept).
BookingResult book_account_operation(const QVector<LedgerKind>& kinds, qint64* kept = nullptr);
// The number a kept file's name gives ("operacja-000012.tmp" gives 12); 0 for none.
qint64 kept_file_number(const QString& path);
// The kept operation of that number, as its file holds it; nullopt once it is
// finished (its file gone).
std::optional<KeptOperation> kept_operation(const kasa::Till& t, qint64 number);
// Books a kept operation from where it stopped; its file goes once it is booked.
BookingResult finish_kept_operation(KeptOperation& operation);
// The refund kept for the open account, booked or not: what it pays out.
std::optional<qint64> kept_refund();
// Whether an operation is kept for the open account.
bool account_has_kept_operation();
// How many operations but refunds are kept (a refund is finished by its own key,
// which pays it out).
qsizetype kept_operation_count(const kasa::Till& t);
// Books a refund of the amount on the open account (the kept one, when one is
// kept for it). Refused for want of funds (the balance changed since it was
// asked), nothing is booked and nothing kept: the balance is asked again before
// anything is paid.
BookingResult book_refund(qint64 amount);
// Finishes the kept operations but refunds (and but the one in `except`), oldest
// first, over the open link; says each one that cannot be booked with its
// customer.
void finish_kept_operations(const QString& except = {});

}  // namespace backoffice
