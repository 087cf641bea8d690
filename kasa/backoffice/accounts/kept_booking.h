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
BookingResult book_kept_changes(AccountLink& link, const LedgerAccount& account, QVector<KeptChange>& changes,
                                const std::function<bool()>& keep,
                                const std::function<bool(const KeptChange&, const LedgerReading&)>& before = {});

// The kinds of kept items: an operation of the accounts window, an invoice.
enum class KeptKind { operation, invoice };
// The folder of the kept items, and the files of one kind in it, oldest first,
// as paths of this machine.
QString kept_folder(const kasa::Till& t);
QStringList kept_files(const kasa::Till& t, KeptKind kind);
// The file of a kept item of a kind and number ("operacja-000012.tmp").
QString kept_file(const kasa::Till& t, KeptKind kind, qint64 number);
// A new file's path for a kept item of a kind, after every one kept.
QString new_kept_file(const kasa::Till& t, KeptKind kind);
// The bytes of the kept files of a kind, oldest first, by path (nullopt for one
// that cannot be read).
QVector<std::pair<QString, std::optional<QByteArray>>> kept_file_bytes(const kasa::Till& t, KeptKind kind);
// The number a kept item was given when it was kept: its file's
// ("operacja-000012.tmp" gives 12); 0 for none.
qint64 kept_number(const QString& path);
// Writes a kept file whole (the old one or the new one, never half); false,
// logged, when it cannot be written.
bool write_kept_file(const QString& path, const QByteArray& bytes);
// A kept file that cannot be read, put aside under a name of its own (nothing
// it holds is lost, and it holds nothing up); logged and said, naming what it
// kept ("faktury", "operacji", "faktury FA 001/2026").
// With `check` the message adds that the office must check the file (what it
// kept could not be named).
void put_kept_file_aside(const QString& path, const QString& what, bool check = false);
// Whether the kept item of a kind and number was put aside as damaged.
bool kept_file_damaged(const kasa::Till& t, KeptKind kind, qint64 number);
// The file in which a till of the version before kept its one item of a kind
// (<company>/konta/faktura.tmp, operacja.tmp), and that file put aside in the
// same way, when there, as it cannot be finished by this version.
QString earlier_kept_file(const kasa::Till& t, KeptKind kind);
void put_earlier_kept_file_aside(const kasa::Till& t, KeptKind kind, const QString& what);
// The temporary files of writes that never ended ("faktura-000001.tmp.AbC123",
// left by a till stopped between a write and its rename), removed.
void remove_kept_leftovers(const kasa::Till& t);

// The till that kept an item: the firm and the till's name from init.inf. A
// program folder copied to set up another till holds the first till's kept
// items, and the copy is given a till name of its own (its invoices and
// settlements carry it): by that they are told apart. A file of the version
// before names no till, and is the folder's own.
struct KeptTill {
    QString firm;
    QString name;
    bool operator==(const KeptTill&) const = default;
};
KeptTill this_till(const kasa::Till& t);
bool kept_by_this_till(const kasa::Till& t, const KeptTill& till);
QByteArray kept_till_bytes(const KeptTill& till);
std::optional<KeptTill> read_kept_till(KeptLines& in);
// An item another till kept, put aside under a name of its own: nothing of it is
// finished here (no booking, no print, no record); said, naming that till.
void put_other_till_file_aside(const QString& path, const QString& what, const KeptTill& till);

// A kept file of a kind as it was read: its bytes (empty when they could not be
// read) and the item its kind's reader made of them (nullopt when it could not),
// its path set.
template <typename Item>
struct KeptFile {
    QString path;
    QByteArray bytes;
    std::optional<Item> item;
};
// The kept files of a kind, oldest first, each read by its kind's reader.
template <typename Item>
QVector<KeptFile<Item>> read_kept_files(const kasa::Till& t, KeptKind kind,
                                        std::optional<Item> (*read)(const QByteArray&))
{
    QVector<KeptFile<Item>> out;
    for (const auto& [path, bytes] : kept_file_bytes(t, kind)) {
        KeptFile<Item> f{path, bytes.value_or(QByteArray()), bytes ? read(*bytes) : std::nullopt};
        if (f.item)
            f.item->path = path;
        out.append(f);
    }
    return out;
}
// How a kept file put aside as damaged is named (put_kept_file_aside).
struct KeptAside {
    QString what;
    bool check = false;
};
// This till's items among the files, oldest first: one that cannot be read is
// put aside as `damaged` names it, one another till kept as `other` names it;
// one of the version before (no till named) waits, left out.
template <typename Item>
QVector<Item> this_tills_items(const kasa::Till& t, const QVector<KeptFile<Item>>& files,
                               const std::function<KeptAside(const KeptFile<Item>&)>& damaged,
                               const std::function<QString(const Item&)>& other)
{
    QVector<Item> out;
    for (const KeptFile<Item>& f : files) {
        if (!f.item) {
            const KeptAside aside = damaged(f);
            put_kept_file_aside(f.path, aside.what, aside.check);
        } else if (!kept_by_this_till(t, f.item->till)) {
            put_other_till_file_aside(f.path, other(*f.item), f.item->till);
        } else if (f.item->till != KeptTill{}) {
            out.append(*f.item);
        }
    }
    return out;
}
// The items of the version before among the files (no till named), oldest first.
template <typename Item>
QVector<Item> unclaimed_items(const QVector<KeptFile<Item>>& files)
{
    QVector<Item> out;
    for (const KeptFile<Item>& f : files) {
        if (f.item && f.item->till == KeptTill{})
            out.append(*f.item);
    }
    return out;
}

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
// The question for an item of that kind, named by `what`: "Zapis poprzedniej
// wersji programu bez nazwy kasy: zwrot 50.00 zł dla BAR LIPA. Czy to operacja
// tej kasy (Kasa1)?".
QString earlier_question_text(const kasa::Till& t, const QString& what, KeptKind kind);
// The question for an operation.
QString unclaimed_question(const kasa::Till& t, const KeptOperation& operation);
// The cashier's answer: TAK makes it this till's (its file names this till from
// now on, and it is finished as any); NIE puts it aside as another till's.
void answer_unclaimed(const kasa::Till& t, const KeptOperation& operation, bool ours);

// Books an operation of the accounts window on its open account: the entries of
// these kinds in one change, kept on the disk until booked. `number` is 0 for a
// new operation, kept under a number of its own, never taken for another one
// however alike; it comes back as the number the operation waits under, 0 once
// it is booked (or when it could not be kept). Other kept operations are
// finished first, oldest first, each that cannot be booked named with its
// customer (a refund only by its own key). The result is the operation's own,
// for the key to say.
BookingResult book_account_operation(AccountLink& link, const QVector<LedgerKind>& kinds, qint64& number);
// The kept operation of that number, as its file holds it; nullopt once it is
// finished (its file gone).
std::optional<KeptOperation> kept_operation(const kasa::Till& t, qint64 number);
// Books a kept operation from where it stopped; its file goes once it is booked.
BookingResult finish_kept_operation(AccountLink& link, KeptOperation& operation);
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
// What the till's screen says of it: "Zwrot 50.00 zł dla BAR LIPA czeka na
// wypłatę" (a firm's name cut to the key's room).
QString refund_waiting_text(const KeptOperation& refund);
// Books a refund of the amount on the open account (the kept one, when one is
// kept for it). Refused for want of funds (the balance changed since it was
// asked), nothing is booked and nothing kept: the balance is asked again before
// anything is paid.
BookingResult book_refund(AccountLink& link, qint64 amount);
// Finishes the kept operations but refunds (and but the one in `except`), oldest
// first, over the link; says each one that cannot be booked with its
// customer.
void finish_kept_operations(AccountLink& link, const QString& except = {});

}  // namespace backoffice
