/*
 * Keeps account operations on the disk and books them from there. An operation is built from the
 * open account, turned into bytes and read back, saved under a number, then sent through
 * book_kept_changes, which rewrites the file before a ledger goes out and again once a change is
 * booked. The file is removed when every change is booked, so whatever stops the work leaves a
 * file to resume from. KeptLines and the writers mirror each other: a change of layout must be
 * made on both sides. A file's number gives its place in the order, and its path is what ties an
 * operation in memory to the disk.
 */
#include "kasa/backoffice/accounts/kept_booking.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace backoffice {

// Bytes with no line end after them give nullopt and leave the position where it was, so a file
// cut short in the middle of a line is refused instead of giving half a value.
std::optional<QByteArray> KeptLines::line()
{
    const qsizetype nl = b_.indexOf('\n', pos_);
    if (nl < 0)
        return std::nullopt;
    const QByteArray l = b_.mid(pos_, nl - pos_);
    pos_ = nl + 1;
    return l;
}

std::optional<QList<qint64>> KeptLines::numbers(qsizetype count)
{
    const std::optional<QByteArray> l = line();
    if (!l)
        return std::nullopt;
    // A doubled or trailing blank makes an empty part, which fails the count here or the
    // conversion below. The line is used up even on failure, so a caller gives up rather than
    // tries again.
    const QList<QByteArray> parts = l->split(' ');
    if (parts.size() != count)
        return std::nullopt;
    QList<qint64> out;
    for (const QByteArray& p : parts) {
        bool ok = false;
        const qint64 v = p.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        out.append(v);
    }
    return out;
}

std::optional<QByteArray> KeptLines::bytes(qint64 n)
{
    // The length comes from the file and may be damaged. It is compared with what is left, not
    // added to the position, so a huge value cannot overflow past the test.
    if (n < 0 || n > b_.size() - pos_)
        return std::nullopt;
    const QByteArray out = b_.mid(pos_, n);
    pos_ += n;
    return out;
}

std::optional<QString> KeptLines::text()
{
    const std::optional<QList<qint64>> length = numbers(1);
    if (!length)
        return std::nullopt;
    const std::optional<QByteArray> b = bytes((*length)[0]);
    // The length, not the line end, says where the text stops, so a text may hold line breaks
    // itself: "BAR" is kept as "3\nBAR\n". The byte after it must still be a line end, which
    // catches a wrong length; at the end of the data bytes(1) is nullopt and fails too.
    if (!b || bytes(1) != "\n")
        return std::nullopt;
    return text::from_cp1250(*b);
}

QByteArray kept_number_line(std::initializer_list<qint64> values)
{
    QByteArrayList parts;
    for (const qint64 v : values)
        parts << QByteArray::number(v);
    return parts.join(' ') + '\n';
}

QByteArray kept_text_bytes(const QString& text)
{
    const QByteArray b = text::to_cp1250(text);
    return kept_number_line({b.size()}) + b + '\n';
}

std::optional<WrittenLedger> read_written_ledger(const QByteArray& line)
{
    // A line without a blank gives -1 here and is refused by the test below, whatever the two cuts
    // then hold.
    const qsizetype blank = line.indexOf(' ');
    bool ok = false;
    const qint64 size = line.left(blank).toLongLong(&ok);
    const QByteArray digest = line.mid(blank + 1);
    // The cast to uchar is needed: isxdigit is undefined for a negative char, which a damaged byte
    // above 127 can be.
    if (blank < 0 || !ok || size < 0 || digest.size() != 64
        || !std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(uchar(c)); }))
        return std::nullopt;
    return WrittenLedger{size, digest};
}

namespace {

// The counts of items and lines stand in the first line, ahead of the items and lines themselves,
// because read_entry needs them to know how far to read.
QByteArray entry_bytes(const LedgerEntry& e)
{
    QByteArray out = kept_number_line({int(e.kind), e.amount, e.items.size(), e.lines.size()});
    for (const InvoiceItem& it : e.items) {
        // These six numbers are read back by position in read_entry. The name follows them here,
        // though it is the first member there.
        out += kept_number_line({it.unit_price, it.quantity, it.carried, it.value, it.vat_rate, it.letter_index});
        out += kept_text_bytes(it.name);
    }
    for (const QString& l : e.lines)
        out += kept_text_bytes(l);
    return out;
}

std::optional<LedgerEntry> read_entry(KeptLines& in)
{
    // The kind is checked before it becomes a LedgerKind, with refund as the upper limit: a kind
    // placed after refund in the enum would be refused here until this test is changed.
    const std::optional<QList<qint64>> head = in.numbers(4);
    // Each item and line takes two lines at least.
    if (!head || (*head)[0] < 0 || (*head)[0] > int(LedgerKind::refund) || (*head)[2] < 0 || (*head)[3] < 0
        || (*head)[2] + (*head)[3] > in.left())
        return std::nullopt;
    LedgerEntry e;
    e.kind = LedgerKind((*head)[0]);
    e.amount = (*head)[1];
    for (qint64 k = 0; k < (*head)[2]; ++k) {
        const std::optional<QList<qint64>> v = in.numbers(6);
        // The name is read only when the numbers were, so testing the name alone covers both, and
        // v can be used after it.
        const std::optional<QString> name = v ? in.text() : std::nullopt;
        if (!name || (*v)[5] < -1 || (*v)[5] > 6)
            return std::nullopt;
        e.items.append(InvoiceItem{*name, (*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], qint32((*v)[5])});
    }
    for (qint64 k = 0; k < (*head)[3]; ++k) {
        const std::optional<QString> l = in.text();
        if (!l)
            return std::nullopt;
        e.lines.append(*l);
    }
    return e;
}

}  // namespace

// One unbooked change with a single entry and no ledger sent begins "1\n1 0 0\n": the number of
// changes, then entries, booked flag and ledgers sent, followed by the entry.
QByteArray kept_changes_bytes(const QVector<KeptChange>& changes)
{
    QByteArray out = kept_number_line({changes.size()});
    for (const KeptChange& c : changes) {
        out += kept_number_line({c.entries.size(), c.booked ? 1 : 0, c.sent.size()});
        for (const LedgerEntry& e : c.entries)
            out += entry_bytes(e);
        for (const WrittenLedger& w : c.sent)
            out += QByteArray::number(w.size) + ' ' + w.digest + '\n';
    }
    return out;
}

// Zero changes read back as an empty list, not as a failure; read_kept_operation is what refuses
// an operation without changes.
std::optional<QVector<KeptChange>> read_kept_changes(KeptLines& in)
{
    const std::optional<QList<qint64>> count = in.numbers(1);
    // Each change takes a line at least, and each entry or ledger sent one more.
    if (!count || (*count)[0] < 0 || (*count)[0] > in.left())
        return std::nullopt;
    QVector<KeptChange> changes;
    for (qint64 c = 0; c < (*count)[0]; ++c) {
        const std::optional<QList<qint64>> head = in.numbers(3);
        if (!head || (*head)[0] < 0 || (*head)[1] < 0 || (*head)[1] > 1 || (*head)[2] < 0
            || (*head)[0] + (*head)[2] > in.left())
            return std::nullopt;
        KeptChange change;
        change.booked = (*head)[1] == 1;
        for (qint64 e = 0; e < (*head)[0]; ++e) {
            const std::optional<LedgerEntry> entry = read_entry(in);
            if (!entry)
                return std::nullopt;
            change.entries.append(*entry);
        }
        for (qint64 s = 0; s < (*head)[2]; ++s) {
            const std::optional<QByteArray> l = in.line();
            const std::optional<WrittenLedger> w = l ? read_written_ledger(*l) : std::nullopt;
            if (!w)
                return std::nullopt;
            change.sent.append(*w);
        }
        changes.append(change);
    }
    return changes;
}

BookingResult book_kept_changes(const LedgerAccount& account, QVector<KeptChange>& changes,
                                const std::function<bool()>& keep,
                                const std::function<bool(const KeptChange&, const LedgerReading&)>& before)
{
    BookingResult result;
    // If the till stopped after the last change was marked booked but before the file was removed,
    // the loop skips every change. This starting value then reports success, and the caller can
    // remove the file.
    result.outcome = Booking::booked;
    for (KeptChange& c : changes) {
        if (c.booked)
            continue;
        // The ledger is written to the file before it may be sent. If its answer is then lost, the
        // next attempt still has it in c.sent to look for on the server.
        const auto sending = [&](const WrittenLedger& w, const LedgerReading& ledger) {
            if (before && !before(c, ledger))
                return false;
            c.sent.append(w);
            if (keep())
                return true;
            // The file could not be written, so this ledger will not be sent; it is taken out
            // again so that the list names no ledger that never went.
            c.sent.removeLast();
            return false;
        };
        result = book_ledger_change(account, c.entries, c.sent, sending);
        // The first failure ends the run, which keeps the changes in order. Those booked before it
        // stay marked, and a later call goes on from this one.
        if (!result.done())
            return result;
        c.booked = true;
        // The change is on the server by now even if this write fails. The file then still says
        // unbooked but holds the ledgers sent, so a later attempt can recognise the change instead
        // of booking it twice.
        if (!keep()) {
            result.outcome = Booking::held_back;
            return result;
        }
    }
    return result;
}

namespace {

// The number of a kept file's name ("operacja-000012.tmp" gives 12); 0 for none.
qint64 kept_number(const QString& name)
{
    // Works on a bare file name. In "operacja-000012.tmp" the dash is at 8 and the dot at 15, so
    // six characters from 9 are taken. A name without a dot after the dash, or with no number
    // between them, gives 0.
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dash < 0 || dot < dash ? 0 : name.mid(dash + 1, dot - dash - 1).toLongLong();
}

QStringList kept_names(const QString& folder, const QString& pattern)
{
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files);
    // Sorted by value because sorting by text would put 1000000 before 999999 once a number
    // outgrows its six digits.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return kept_number(a) < kept_number(b); });
    return names;
}

}  // namespace

QString kept_folder(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + QStringLiteral("zachowane"));
}

QStringList kept_files(const kasa::Till& t, const QString& kind)
{
    const QString folder = kept_folder(t);
    QStringList paths;
    // The pattern must match the whole name, so a file put aside, whose name goes on after ".tmp",
    // is not listed.
    for (const QString& name : kept_names(folder, kind + QStringLiteral("-*.tmp")))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

QString new_kept_file(const kasa::Till& t, const QString& kind)
{
    const QString folder = kept_folder(t);
    // Numbers are shared by all kinds: with operacja-000011.tmp and faktura-000012.tmp in the
    // folder, the next operation gets 13. An empty folder starts at 1. The path is only worked
    // out, not reserved, so the file must be written before another is asked for.
    const QStringList all = kept_names(folder, QStringLiteral("*.tmp"));
    const qint64 next = all.isEmpty() ? 1 : kept_number(all.back()) + 1;
    return folder + QLatin1Char('/') + kind + QLatin1Char('-')
           + QString::number(next).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".tmp");
}

bool write_kept_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, bytes))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("write_kept_file"), __LINE__, {path});
    return false;
}

void put_kept_file_aside(const QString& path, const QString& what)
{
    QString aside;
    // The empty name forces a first pass; then ".uszkodzony", ".uszkodzony2", ".uszkodzony3" are
    // tried until one is free, so an earlier damaged file is not replaced.
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".uszkodzony") + (n == 1 ? QString() : QString::number(n));
    QFile::rename(path, aside);
    io::debug_log_error(QStringLiteral("read"), QStringLiteral("put_kept_file_aside"), __LINE__, {path, aside});
    io::notices().message(QString::fromUtf8("Uszkodzony zapis niedokończonej ") + what
                          + QStringLiteral(" zachowany jako ") + QFileInfo(aside).fileName());
}

void put_earlier_kept_file_aside(const kasa::Till& t, const QString& kind, const QString& what)
{
    // This file lies in the accounts folder itself and has no number, so kept_files does not find
    // it.
    const QString earlier = io::resolve_path(accounts_folder(t) + kind + QStringLiteral(".tmp"));
    if (QFileInfo::exists(earlier))
        put_kept_file_aside(earlier, what);
}

namespace {

// The file: a head line; the account's NIP and number and the customer; the
// changes; an end line.
const QByteArray operation_head = "KASA OPERACJA 3\n";
// Marks a file as complete: read_kept_operation wants these to be its very last bytes.
const QByteArray end_line = "koniec\n";
const QString operation_kind = QStringLiteral("operacja");

void say(const QString& text)
{
    if (!text.isEmpty())
        io::notices().message(text);
}

bool save(KeptOperation& k)
{
    // The whole operation is written anew each time, so k.path must be set before the first call.
    // A false from here holds the booking back.
    if (write_kept_file(k.path, kept_operation_bytes(k)))
        return true;
    say(QStringLiteral("Nie można zapisać pliku ") + QFileInfo(k.path).fileName()
        + QStringLiteral(". Operacja nie zapisana."));
    return false;
}

// The kept operations, oldest first; one that cannot be read is put aside.
QVector<KeptOperation> kept_operations(const kasa::Till& t)
{
    QVector<KeptOperation> out;
    // Reading the list can rename files and show messages, so even a mere lookup through this
    // function may do so.
    put_earlier_kept_file_aside(t, operation_kind, QStringLiteral("operacji"));
    for (const QString& path : kept_files(t, operation_kind)) {
        bool ok = false;
        const QByteArray bytes = io::read_file(path, &ok);
        std::optional<KeptOperation> k = ok ? read_kept_operation(bytes) : std::nullopt;
        if (!k) {
            put_kept_file_aside(path, QStringLiteral("operacji"));
            continue;
        }
        // The path is not among the bytes. Without it the operation could be neither saved again
        // nor removed once booked.
        k->path = path;
        out.append(*k);
    }
    return out;
}


// The operation on the open account, as its file gives it back: what is booked
// on a retry is what was kept, to the letter.
std::optional<KeptOperation> open_account_operation(const kasa::Till& t, const QVector<LedgerEntry>& entries)
{
    KeptOperation k;
    k.account = open_ledger_account(t);
    k.customer = t.backoffice.account.row(t.backoffice.account_row).firm.trimmed();
    // All the entries go into one change, so they are booked together or not at all.
    k.changes = {KeptChange{entries, false, {}}};
    // The trip through the bytes makes the texts equal to those of a kept file, which same_as
    // relies on. It also applies the reader's checks: an account with an empty NIP gives nullopt
    // here, before anything is written.
    return read_kept_operation(kept_operation_bytes(k));
}

// The operation of entries of these kinds on the open account.
std::optional<KeptOperation> open_account_operation(const kasa::Till& t, const QVector<LedgerKind>& kinds)
{
    QVector<LedgerEntry> entries;
    for (const LedgerKind kind : kinds)
        entries.append(open_account_entry(t, kind));
    return open_account_operation(t, entries);
}

// The operation itself: the one kept that is the same, else the new one kept.
std::optional<KeptOperation> keep_operation(const kasa::Till& t, KeptOperation operation)
{
    // The kept operation brings along the ledgers already sent, so a key pressed again after a
    // failed attempt carries on with it instead of starting a second booking.
    for (const KeptOperation& k : kept_operations(t)) {
        if (k.same_as(operation))
            return k;
    }
    operation.path = new_kept_file(t, operation_kind);
    if (!save(operation))
        return std::nullopt;
    return operation;
}

}  // namespace

BookingResult finish_kept_operation(KeptOperation& k)
{
    // The callback saves k itself, which book_kept_changes alters as it goes, so each write holds
    // the latest flags and ledgers.
    const BookingResult r = book_kept_changes(k.account, k.changes, [&] { return save(k); });
    if (r.done())
        QFile::remove(k.path);
    return r;
}

qint64 kept_file_number(const QString& path)
{
    // The folder is cut off first, as a dash or dot in its name would be taken for the file's own.
    return kept_number(QFileInfo(path).fileName());
}

std::optional<KeptOperation> kept_operation(const kasa::Till& t, qint64 number)
{
    for (const KeptOperation& k : kept_operations(t)) {
        if (kept_file_number(k.path) == number)
            return k;
    }
    return std::nullopt;
}

bool KeptOperation::same_as(const KeptOperation& other) const
{
    // The booked flags and the ledgers sent are left out of the comparison on purpose: they change
    // while an operation waits, and a fresh one has none.
    if (account != other.account || changes.size() != other.changes.size())
        return false;
    for (qsizetype c = 0; c < changes.size(); ++c) {
        if (changes[c].entries != other.changes[c].entries)
            return false;
    }
    return true;
}

qint64 KeptOperation::refund() const
{
    for (const KeptChange& c : changes) {
        for (const LedgerEntry& e : c.entries) {
            if (e.kind == LedgerKind::refund)
                return e.amount;
        }
    }
    // Callers take 0 to mean that the operation is no refund, so a refund entry with amount 0
    // counts as none.
    return 0;
}

QByteArray kept_operation_bytes(const KeptOperation& k)
{
    return operation_head + kept_text_bytes(k.account.nip) + kept_text_bytes(k.account.number)
           + kept_text_bytes(k.customer) + kept_changes_bytes(k.changes) + end_line;
}

std::optional<KeptOperation> read_kept_operation(const QByteArray& bytes)
{
    KeptLines in(bytes);
    // line() gives the head without its line end, hence the chop. A change of the file's layout
    // needs a new head, so that files of another layout are refused instead of misread.
    if (in.line() != operation_head.chopped(1))
        return std::nullopt;
    KeptOperation k;
    const std::optional<QString> nip = in.text();
    const std::optional<QString> number = nip ? in.text() : std::nullopt;
    const std::optional<QString> customer = number ? in.text() : std::nullopt;
    std::optional<QVector<KeptChange>> changes = customer ? read_kept_changes(in) : std::nullopt;
    // Everything left is taken at once, so bytes after the end line are refused just like a
    // missing end line.
    if (!changes || changes->isEmpty() || nip->isEmpty() || in.bytes(in.left()) != end_line)
        return std::nullopt;
    k.account = {*nip, *number};
    k.customer = *customer;
    k.changes = *changes;
    return k;
}

void finish_kept_operations(const QString& except)
{
    const kasa::Till& t = kasa::till();
    for (KeptOperation& k : kept_operations(t)) {
        // Refunds stay out because booking one goes with paying it out, which is done under its
        // own key.
        if (k.path == except || k.refund() != 0)
            continue;
        const BookingResult r = finish_kept_operation(k);
        // These two outcomes are passed over quietly: a failed write was already reported by save,
        // and a missing link says nothing about this operation. Any other failure is named, and
        // the loop goes on to the next operation.
        if (r.done() || r.outcome == Booking::no_link || r.outcome == Booking::held_back)
            continue;
        say(QString::fromUtf8("Operacja konta ") + k.customer + QString::fromUtf8(" czeka na zapis: ")
            + booking_text(r));
    }
}

BookingResult book_account_operation(const QVector<LedgerKind>& kinds, qint64* kept)
{
    if (kept)
        *kept = 0;
    const kasa::Till& t = kasa::till();
    BookingResult held;
    held.outcome = Booking::held_back;
    const std::optional<KeptOperation> made = open_account_operation(t, kinds);
    if (!made) {
        say(QString::fromUtf8("Niedozwolony znak w danych konta. Operacja nie zapisana."));
        return held;
    }
    // Kept before the older operations are finished, so that a stop during their booking cannot
    // lose it. Its path is then passed as the exception, which leaves it to be booked last.
    std::optional<KeptOperation> k = keep_operation(t, *made);
    if (!k)
        return held;
    // What is kept from before goes first.
    finish_kept_operations(k->path);
    const BookingResult r = finish_kept_operation(*k);
    // The file decides whether the operation still waits: it is gone after a full booking and
    // there after any other result.
    if (kept && QFileInfo::exists(k->path))
        *kept = kept_file_number(k->path);
    return r;
}

qsizetype kept_operation_count(const kasa::Till& t)
{
    // Reads the files directly instead of through kept_operations, so counting neither puts a file
    // aside nor shows a message. An unreadable file is left out of the count.
    qsizetype n = 0;
    for (const QString& path : kept_files(t, operation_kind)) {
        bool ok = false;
        const std::optional<KeptOperation> k = read_kept_operation(io::read_file(path, &ok));
        if (ok && k && k->refund() == 0)
            ++n;
    }
    return n;
}

bool account_has_kept_operation()
{
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    const QVector<KeptOperation> kept = kept_operations(t);
    return std::any_of(kept.begin(), kept.end(), [&](const KeptOperation& k) { return k.account == account; });
}

std::optional<qint64> kept_refund()
{
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    for (const KeptOperation& k : kept_operations(t)) {
        if (k.account == account && k.refund() != 0)
            return k.refund();
    }
    return std::nullopt;
}

BookingResult book_refund(qint64 amount)
{
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    std::optional<KeptOperation> k;
    // A refund already kept for the account goes before the amount asked: with 5000 kept and 3000
    // asked, 5000 is booked. A caller that pays out must therefore ask kept_refund first.
    for (const KeptOperation& kept : kept_operations(t)) {
        if (kept.account == account && kept.refund() != 0)
            k = kept;
    }
    if (!k) {
        LedgerEntry refund = open_account_entry(t, LedgerKind::refund);
        refund.amount = amount;
        k = open_account_operation(t, {refund});
        if (k) {
            k->path = new_kept_file(t, operation_kind);
            if (!save(*k))
                k.reset();
        }
    }
    if (!k) {
        BookingResult r;
        r.outcome = Booking::held_back;
        return r;
    }
    const BookingResult r = finish_kept_operation(*k);
    // Any other failure leaves the file in place, and the next call finds the same refund and
    // continues it.
    if (r.outcome != Booking::short_of_funds)
        return r;
    // Nothing booked and nothing paid; the ledgers sent before are not on the
    // server's ledger, and never will be: what the account holds now is asked
    // again, as a refund of its own.
    QFile::remove(k->path);
    return r;
}

}  // namespace backoffice
