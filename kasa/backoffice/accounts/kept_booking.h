// The ledger entries of one operation kept on the till's disk from before the
// first of them is sent until the last is booked, so that a touch again (after a
// restart too) books only what is not on the server's ledger for certain: an
// entry whose answer never came is found there by the ledger sent with it (its
// length and digest, ledger.h), and an entry booked before it stopped is not
// booked again. The invoice keeps its entries so in its own file
// (pending_invoice.h); the account window's bookings (the purchase and the
// payment of "Zachowaj", an advance, a refund) in <company>/konta/operacja.tmp.
#pragma once
#include "kasa/backoffice/accounts/ledger.h"

#include <QByteArray>
#include <QList>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

// One ledger entry of the operation.
struct PendingEntry {
    LedgerKind kind = LedgerKind::invoice;
    bool booked = false;              // on the server's ledger for certain
    QVector<WrittenLedger> sent;      // every ledger sent with it
    bool operator==(const PendingEntry&) const = default;
};

// A kept file read line by line ("\n" ends each).
class KeptLines {
public:
    explicit KeptLines(const QByteArray& bytes) : b_(bytes) {}
    std::optional<QByteArray> line();
    // Whole numbers separated by single blanks, as many as asked.
    std::optional<QList<qint64>> numbers(qsizetype count);
    std::optional<QByteArray> bytes(qint64 n);
    qsizetype left() const { return b_.size() - pos_; }

private:
    QByteArray b_;  // shared with the caller's bytes, not copied
    qsizetype pos_ = 0;
};
// Whole numbers separated by single blanks, and the line's end.
QByteArray kept_number_line(std::initializer_list<qint64> values);

// The entries as a kept file holds them: their count, and per entry its kind,
// whether it is booked and how many ledgers went with it, each as its length and
// digest; and read back (nullopt where they are not laid out so).
QByteArray kept_entries_bytes(const QVector<PendingEntry>& entries);
std::optional<QVector<PendingEntry>> read_kept_entries(KeptLines& in);

// Books the entries not booked for certain yet, in order (ledger.h,
// book_ledger_entry). `keep` writes them where they are kept: before each ledger
// is sent, with it among the entry's ledgers, and once each is booked; a false
// from it (its reason said by it) stops with not_booked. Gives booked once every
// entry is, else the first entry's reason to stop.
Booking book_kept_entries(QVector<PendingEntry>& entries, const std::function<bool()>& keep);

// Books the entries of one operation of the account window on the current
// account, in this order, kept in operacja.tmp: a kept operation of the same
// account, day, kinds and amounts (the same touch again) goes on from where it
// stopped; another one kept is dropped (logged: its sale was given up). True
// once all are booked (the file gone); false with the reason said as
// write_ledger_entry says it, the file kept for the next touch.
// A refund keeps what it pays out (the balance it books, as the ledger stood
// when it was first tried).
bool book_account_operation(const QVector<LedgerKind>& kinds);
// What the refund kept on the disk for the current account (the same touch
// again: booked or not, the drawer has not paid it out yet) pays out; nullopt
// where none is kept.
std::optional<qint64> kept_refund();
// The file, as a path of this machine.
QString kept_operation_path(const kasa::Till& t);

}  // namespace backoffice
