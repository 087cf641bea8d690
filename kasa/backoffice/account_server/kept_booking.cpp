/*
 * Keeps each ledger operation in a file on the till, so that a booking that stops half way can be
 * taken up again from what was written down. An operation is saved first and then booked change by
 * change; the file is rewritten when a ledger is about to be sent and when a change is booked, and
 * removed once all of it is booked. Reading is strict: one bad field refuses the whole operation,
 * and a second, lenient reader gathers what can still be named for messages. New bookings finish
 * the operations waiting from before first, while refunds are kept apart and booked on their own.
 */
#include "kasa/backoffice/account_server/kept_booking.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/order/record_cursor.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace backoffice {

// The line is a size, one blank and 64 hex digits. A second blank or trailing text ends up in the
// digest and fails its length or hex test. With no blank at all the pieces are still cut, and the
// test on blank then refuses the line.
std::optional<WrittenLedger> read_written_ledger(const QByteArray& line)
{
    const qsizetype blank = line.indexOf(' ');
    bool ok = false;
    const qint64 size = line.left(blank).toLongLong(&ok);
    const QByteArray digest = line.mid(blank + 1);
    if (blank < 0 || !ok || size < 0 || digest.size() != 64
        || !std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(uchar(c)); }))
        return std::nullopt;
    return WrittenLedger{size, digest};
}

namespace {

QByteArray entry_bytes(const LedgerEntry& e)
{
    // The two counts in the head tell read_entry how many items and lines follow, since nothing
    // marks their end. The order of the numbers here and in read_entry must change together, and
    // with a new head line, or files already kept would be read wrongly.
    QByteArray out = order::number_line({int(e.kind), e.amount, e.items.size(), e.lines.size()});
    for (const InvoiceItem& it : e.items) {
        out += order::number_line({it.unit_price, it.quantity, it.carried, it.value, it.vat_rate, it.letter_index});
        out += kept_text_bytes(it.name);
    }
    for (const QString& l : e.lines)
        out += kept_text_bytes(l);
    return out;
}

std::optional<LedgerEntry> read_entry(KeptLines& in)
{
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
        // The name is read only after the six numbers, so the single test on name below also
        // covers missing numbers and makes the access to v sound.
        const std::optional<QString> name = v ? in.text() : std::nullopt;
        if (!name || (*v)[5] < -1 || (*v)[5] > 6)
            return std::nullopt;
        // The name stands first in the item but after the numbers in the file; the rest follows
        // the order entry_bytes writes.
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

QByteArray kept_changes_bytes(const QVector<KeptChange>& changes)
{
    // One change not yet booked, with one entry and no ledger sent, gives the count 1, then the
    // numbers 1, 0 and 0, then the entry. The booked mark and the ledgers sent are part of the
    // file because a later run needs them to go on where this one stopped.
    QByteArray out = order::number_line({changes.size()});
    for (const KeptChange& c : changes) {
        out += order::number_line({c.entries.size(), c.booked ? 1 : 0, c.sent.size()});
        for (const LedgerEntry& e : c.entries)
            out += entry_bytes(e);
        // Must stay in the form read_written_ledger takes apart: size, blank, digest.
        for (const WrittenLedger& w : c.sent)
            out += QByteArray::number(w.size) + ' ' + w.digest + '\n';
    }
    return out;
}

// One bad line refuses the whole list, as a shortened list would hide a ledger that was sent. A
// count of 0 gives an empty list, which is no failure.
std::optional<QVector<WrittenLedger>> read_written_ledgers(KeptLines& in, qint64 count)
{
    QVector<WrittenLedger> out;
    for (qint64 n = 0; n < count; ++n) {
        const std::optional<QByteArray> l = in.line();
        const std::optional<WrittenLedger> w = l ? read_written_ledger(*l) : std::nullopt;
        if (!w)
            return std::nullopt;
        out.append(*w);
    }
    return out;
}

// All or nothing: a list with a change dropped would look like a complete operation and be booked
// without it. An empty list is accepted here and refused by read_kept_operation.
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
        const std::optional<QVector<WrittenLedger>> sent = read_written_ledgers(in, (*head)[2]);
        if (!sent)
            return std::nullopt;
        change.sent = *sent;
        changes.append(change);
    }
    return changes;
}

// Changes are booked in their order, and the first one that is not done stops the run, so a later
// change never overtakes an earlier one. With the first of two changes already booked, only the
// second goes to book_ledger_change.
BookingResult book_kept_changes(AccountLink& link, const LedgerAccount& account, QVector<KeptChange>& changes,
                                const std::function<bool()>& keep,
                                const std::function<bool(const KeptChange&, const LedgerReading&)>& before)
{
    BookingResult result;
    // Stands when no change is left to book, as when the last booked mark was saved but the file
    // was not removed: the caller then gets a finished booking and can remove the file.
    result.outcome = Booking::booked;
    for (KeptChange& c : changes) {
        if (c.booked)
            continue;
        // The ledger goes into the file before this returns true, so a run broken off afterwards
        // leaves a record of what may have reached the server. The check in before comes first, as
        // its refusal must leave the list untouched.
        const auto sending = [&](const WrittenLedger& w, const LedgerReading& ledger) {
            if (before && !before(c, ledger))
                return false;
            c.sent.append(w);
            if (keep())
                return true;
            // The file could not take this ledger and the answer is no, so the list in memory
            // drops it too; otherwise the next save would record a ledger that was refused.
            c.sent.removeLast();
            return false;
        };
        result = book_ledger_change(link, account, c.entries, c.sent, sending);
        if (!result.done())
            return result;
        // Marked only after the ledger is done. If the mark cannot be saved, the outcome is
        // held_back and the run stops; the file may still show the change as open, but it names
        // the ledgers sent, which go to book_ledger_change again on the next run.
        c.booked = true;
        if (!keep()) {
            result.outcome = Booking::held_back;
            return result;
        }
    }
    return result;
}

namespace {

// The file: a head line; the till that kept it (its firm and name); the
// account's NIP and number and the customer; the changes; an end line. A file
// of the version before ("KASA OPERACJA 3") names no till.
const QByteArray operation_head = "KASA OPERACJA 4\n";
// Has no line end, unlike operation_head, because it is only compared with a line already read;
// operation_head is also written, and loses its last byte when compared.
const QByteArray earlier_operation_head = "KASA OPERACJA 3";
// The last bytes of a complete file: read_kept_operation demands exactly these after the changes,
// so a file cut short or with something added is refused.
const QByteArray end_line = "koniec\n";
const KeptKind operation_kind = KeptKind::operation;

// Writes the operation's file; one that cannot be written is noted.
bool save(KeptOperation& k, KeptNotes& notes)
{
    if (write_kept_file(k.path, kept_operation_bytes(k)))
        return true;
    notes.append({KeptNote::What::unsaved, QFileInfo(k.path).fileName(), {}});
    return false;
}


// The operation on the open account, as its file gives it back: what is booked
// on a retry is what was kept, to the letter.
std::optional<KeptOperation> open_account_operation(const kasa::Till& t, const QVector<LedgerEntry>& entries)
{
    KeptOperation k;
    k.till = this_till(t);
    k.account = open_ledger_account(t);
    k.customer = t.backoffice.account.row(t.backoffice.account_row).firm.trimmed();
    k.changes = {KeptChange{entries, false, {}}};
    // Gives nothing when the bytes do not read back, for instance with an empty NIP. The path is
    // not part of the bytes, so the caller must set it before the first save.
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

}  // namespace

KeptBooking finish_kept_operation(AccountLink& link, KeptOperation& k)
{
    KeptBooking r;
    // Each save rewrites the whole file at k.path, and a failed one leaves its note in r.notes.
    // Unless the booking is done the file stays, with the progress saved so far, for a later try.
    r.booking = book_kept_changes(link, k.account, k.changes, [&] { return save(k, r.notes); });
    if (r.done())
        QFile::remove(k.path);
    return r;
}

std::optional<KeptOperation> kept_operation(const kasa::Till& t, qint64 number)
{
    for (const KeptOperation& k : kept_operations(t)) {
        if (kept_number(k.path) == number)
            return k;
    }
    return std::nullopt;
}

QVector<KeptOperation> kept_operations(const kasa::Till& t)
{
    // Must come before the reading, so that a file put aside is not among those read. The
    // functions that call read_kept_files themselves skip this step.
    put_earlier_kept_file_aside(t, operation_kind, QStringLiteral("operacji"));
    return this_tills_items<KeptOperation>(
        t, read_kept_files(t, operation_kind, read_kept_operation),
        [](const KeptFile<KeptOperation>& f) {
            // Named by what its readable part tells, else left to the office.
            const DamagedOperation d = read_damaged_operation(f.bytes);
            QString what = QStringLiteral("operacji");
            if (!d.customer.isEmpty())
                what += QLatin1Char(' ') + d.customer;
            if (!d.entries.isEmpty())
                what += QStringLiteral(" (") + d.entries.join(QStringLiteral(", ")) + QLatin1Char(')');
            // The second value also turns true for a file whose entries are only registrations or
            // invoices, as read_damaged_operation does not list those.
            return KeptAside{what, d.entries.isEmpty()};
        },
        [](const KeptOperation& k) { return QStringLiteral("operacji ") + k.customer; });
}

std::optional<KeptOperation> unclaimed_operation(const kasa::Till& t)
{
    const QVector<KeptOperation> all = unclaimed_items(read_kept_files(t, operation_kind, read_kept_operation));
    return all.isEmpty() ? std::nullopt : std::optional<KeptOperation>(all.front());
}

QString unclaimed_question(const kasa::Till& t, const KeptOperation& k)
{
    // The operation is sound here; the lenient reader serves only to put its entries into the same
    // words as for a damaged file.
    const DamagedOperation named = read_damaged_operation(kept_operation_bytes(k));
    return earlier_question_text(t, named.entries.join(QStringLiteral(", ")) + QStringLiteral(" dla ") + k.customer,
                                 KeptKind::operation);
}

KeptNotes answer_unclaimed(const kasa::Till& t, const KeptOperation& k, bool ours)
{
    KeptNotes notes;
    if (!ours) {
        put_other_till_file_aside(k.path, QStringLiteral("operacji ") + k.customer + QString::fromUtf8(" poprzedniej wersji"),
                                  KeptTill{});
        return notes;
    }
    KeptOperation claimed = k;
    // The claim is a change to the file: it is written again at the same path with this till in
    // it, and in the present form. A failed save shows only in the notes returned.
    claimed.till = this_till(t);
    save(claimed, notes);
    return notes;
}

// Callers take 0 as "no refund here", and any other value both as the mark of a refund operation
// and as its amount.
qint64 KeptOperation::refund() const
{
    for (const KeptChange& c : changes) {
        for (const LedgerEntry& e : c.entries) {
            if (e.kind == LedgerKind::refund)
                return e.amount;
        }
    }
    return 0;
}

QByteArray kept_operation_bytes(const KeptOperation& k)
{
    // The present head is written even for an operation read from an earlier file, so saving one
    // also converts it.
    return operation_head + kept_till_bytes(k.till) + kept_text_bytes(k.account.nip)
           + kept_text_bytes(k.account.number) + kept_text_bytes(k.customer) + kept_changes_bytes(k.changes)
           + end_line;
}

// Returns what was gathered up to the first read that fails, and does not ask for the end line.
// The result is for naming a file, not for booking from it.
DamagedOperation read_damaged_operation(const QByteArray& bytes)
{
    DamagedOperation d;
    KeptLines in(bytes);
    const std::optional<QByteArray> head = in.line();
    if (head == operation_head.chopped(1)) {
        if (!read_kept_till(in))
            return d;
    } else if (head != earlier_operation_head) {
        return d;
    }
    const std::optional<QString> nip = in.text();
    const std::optional<QString> number = nip ? in.text() : std::nullopt;
    const std::optional<QString> customer = number ? in.text() : std::nullopt;
    if (!customer)
        return d;
    d.customer = *customer;
    const std::optional<QList<qint64>> count = in.numbers(1);
    // The counts are not checked against the file's size here: each pass of the loops has to read
    // something, and a failed read ends the work.
    for (qint64 c = 0; count && c < (*count)[0]; ++c) {
        const std::optional<QList<qint64>> change = in.numbers(3);
        if (!change)
            return d;
        for (qint64 e = 0; e < (*change)[0]; ++e) {
            const std::optional<LedgerEntry> entry = read_entry(in);
            if (!entry)
                return d;
            // Counted from empty totals, the balance is what this entry alone does to an account.
            // The sign is dropped below because the word already tells the direction.
            const qint64 amount = next_totals(entry->kind, LedgerTotals{}, entry->items, entry->amount).balance;
            // Indexed by the number of the kind, so the words must keep the order of LedgerKind;
            // read_entry has already refused numbers outside it.
            static const char* const words[] = {"rejestracja", "zakup", "faktura", "zaliczka", "wpłata", "zwrot"};
            if (entry->kind != LedgerKind::registration && entry->kind != LedgerKind::invoice)
                d.entries << QString::fromUtf8(words[int(entry->kind)]) + QLatin1Char(' ') + text::grosze_text(qAbs(amount))
                                 + QString::fromUtf8(" zł");
        }
        // The ledgers sent are passed over unread, only to reach the next change.
        for (qint64 s = 0; s < (*change)[2]; ++s) {
            if (!in.line())
                return d;
        }
    }
    return d;
}

std::optional<KeptOperation> read_kept_operation(const QByteArray& bytes)
{
    KeptLines in(bytes);
    const std::optional<QByteArray> head = in.line();
    KeptOperation k;
    if (head == operation_head.chopped(1)) {
        const std::optional<KeptTill> till = read_kept_till(in);
        if (!till)
            return std::nullopt;
        k.till = *till;
    } else if (head != earlier_operation_head) {
        return std::nullopt;
    }
    const std::optional<QString> nip = in.text();
    const std::optional<QString> number = nip ? in.text() : std::nullopt;
    const std::optional<QString> customer = number ? in.text() : std::nullopt;
    // Each field is read only if the one before it was, so changes being set proves that nip,
    // number and customer are set too, and one test below covers them all.
    std::optional<QVector<KeptChange>> changes = customer ? read_kept_changes(in) : std::nullopt;
    if (!changes || changes->isEmpty() || nip->isEmpty() || in.bytes(in.left()) != end_line)
        return std::nullopt;
    k.account = {*nip, *number};
    k.customer = *customer;
    k.changes = *changes;
    return k;
}

KeptNotes finish_kept_operations(AccountLink& link, const QString& except)
{
    const kasa::Till& t = kasa::till();
    KeptNotes notes;
    for (KeptOperation& k : kept_operations(t)) {
        // A refund is left to book_refund, which knows what to do when the account is short of
        // funds. The path in except is the operation the caller is about to book itself.
        if (k.path == except || k.refund() != 0)
            continue;
        const KeptBooking r = finish_kept_operation(link, k);
        notes += r.notes;
        const Booking outcome = r.booking.outcome;
        // No waiting note for a missing link or a booking held back; a failed save has already
        // left a note of its own. The loop goes on either way, so one stuck operation does not
        // keep the others back.
        if (r.done() || outcome == Booking::no_link || outcome == Booking::held_back)
            continue;
        notes.append({KeptNote::What::waiting, k.customer, r.booking});
    }
    return notes;
}

// The number links one attempt to the next. A call with 0 saves a new operation, say as number 7,
// and if the link fails the caller holds 7; a call with 7 then books what that file holds and does
// not look at kinds. It returns to 0 when the operation is done.
KeptBooking book_account_operation(AccountLink& link, const QVector<LedgerKind>& kinds, qint64& number)
{
    const kasa::Till& t = kasa::till();
    KeptBooking held;
    held.booking.outcome = Booking::held_back;
    std::optional<KeptOperation> k;
    if (number != 0) {
        k = kept_operation(t, number);
        // Finished since it stopped (by the till's key, or by a booking that
        // finished what waited first): nothing of it is booked again.
        if (!k) {
            number = 0;
            KeptBooking booked;
            booked.booking.outcome = Booking::found;
            return booked;
        }
    } else {
        k = open_account_operation(t, kinds);
        if (!k) {
            held.notes.append({KeptNote::What::bad_character, {}, {}});
            return held;
        }
        k->path = new_kept_file(t, operation_kind);
        // Nothing is sent for an operation that is not on disk. The number stays 0, so the next
        // call starts afresh.
        if (!save(*k, held.notes))
            return held;
        number = kept_number(k->path);
    }
    // What is kept from before goes first.
    const KeptNotes before = finish_kept_operations(link, k->path);
    // Runs whatever became of the older operations; their notes are put first, in the order things
    // happened.
    KeptBooking r = finish_kept_operation(link, *k);
    r.notes = before + r.notes;
    if (r.done())
        number = 0;
    return r;
}

std::optional<KeptOperation> kept_operation_like(const QVector<LedgerKind>& kinds)
{
    const kasa::Till& t = kasa::till();
    const std::optional<KeptOperation> made = open_account_operation(t, kinds);
    if (!made)
        return std::nullopt;
    // Two operations count as alike when account, kinds and amounts agree in the same order. Items
    // and text lines are not compared, nor whether a change is already booked.
    const auto amounts = [](const KeptOperation& k) {
        QVector<std::pair<LedgerKind, qint64>> out;
        for (const KeptChange& c : k.changes) {
            for (const LedgerEntry& e : c.entries)
                out.append({e.kind, e.amount});
        }
        return out;
    };
    for (const KeptOperation& k : kept_operations(t)) {
        if (k.account == made->account && amounts(k) == amounts(*made))
            return k;
    }
    return std::nullopt;
}

qsizetype kept_operation_count(const kasa::Till& t)
{
    qsizetype n = 0;
    for (const KeptFile<KeptOperation>& f : read_kept_files(t, operation_kind, read_kept_operation)) {
        // Damaged files have no item and are not counted. Refunds are left out as in
        // finish_kept_operations, and have waiting_refund instead.
        if (f.item && f.item->refund() == 0 && f.item->till == this_till(t))
            ++n;
    }
    return n;
}

std::optional<KeptOperation> waiting_refund(const kasa::Till& t)
{
    for (const KeptFile<KeptOperation>& f : read_kept_files(t, operation_kind, read_kept_operation)) {
        if (f.item && f.item->refund() != 0 && f.item->till == this_till(t))
            return f.item;
    }
    return std::nullopt;
}

bool account_has_kept_operation()
{
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    const QVector<KeptOperation> kept = kept_operations(t);
    // Any operation counts here, a refund as well.
    return std::any_of(kept.begin(), kept.end(), [&](const KeptOperation& k) { return k.account == account; });
}

qint64 kept_credit(const kasa::Till& t, const LedgerAccount& account)
{
    qint64 credit = 0;
    for (const KeptOperation& k : kept_operations(t)) {
        if (k.account != account)
            continue;
        for (const KeptChange& c : k.changes) {
            // A booked change is in the server's ledger already, and adding it would count it
            // twice. With a booked change worth 5000 and an open one worth 2000, the operation
            // adds 2000.
            if (c.booked)
                continue;
            for (const LedgerEntry& e : c.entries)
                credit += next_totals(e.kind, LedgerTotals{}, e.items, e.amount).balance;
        }
    }
    return credit;
}

std::optional<qint64> kept_refund()
{
    // Looks only at the open account, whereas waiting_refund finds one for any account of this
    // till.
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    for (const KeptOperation& k : kept_operations(t)) {
        if (k.account == account && k.refund() != 0)
            return k.refund();
    }
    return std::nullopt;
}

// A refund already kept for the account goes before the amount asked for: with 3000 kept, a call
// with 5000 books 3000. The amount is used only when nothing is kept.
KeptBooking book_refund(AccountLink& link, qint64 amount)
{
    const kasa::Till& t = kasa::till();
    const LedgerAccount account = open_ledger_account(t);
    KeptNotes notes;
    std::optional<KeptOperation> k;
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
            // A refund that could not be saved is dropped here, which leads to held_back below,
            // before anything is sent.
            if (!save(*k, notes))
                k.reset();
        }
    }
    if (!k) {
        KeptBooking r;
        r.booking.outcome = Booking::held_back;
        r.notes = notes;
        return r;
    }
    const KeptBooking r = finish_kept_operation(link, *k);
    // Any other outcome is final for this call: a finished refund has lost its file, and an
    // unfinished one keeps it for the next call.
    if (r.booking.outcome != Booking::short_of_funds)
        return r;
    // Nothing booked and nothing paid; the ledgers sent before are not on the
    // server's ledger, and never will be: what the account holds now is asked
    // again, as a refund of its own.
    QFile::remove(k->path);
    return r;
}

}  // namespace backoffice
