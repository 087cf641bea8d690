// The kept items' files in <company>/konta/zachowane/: how a kept file is
// written and read line by line, the kinds of kept items and their files'
// names and numbers, the till that kept an item, and the files put aside
// (damaged, or kept by another till). What an item books is kept_booking.h's.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace kasa {
struct Till;
}

namespace backoffice {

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
// A text of any characters: its length in bytes, a line, the bytes (Windows-1250)
// and a line end.
QByteArray kept_text_bytes(const QString& text);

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

// The question for an item of that kind, named by `what`: "Zapis poprzedniej
// wersji programu bez nazwy kasy: zwrot 50.00 zł dla BAR LIPA. Czy to operacja
// tej kasy (Kasa1)?".
QString earlier_question_text(const kasa::Till& t, const QString& what, KeptKind kind);
}  // namespace backoffice
