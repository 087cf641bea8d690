#include "kasa/backoffice/accounts/kept_booking.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/till.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace backoffice {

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
    if (n < 0 || n > b_.size() - pos_)
        return std::nullopt;
    const QByteArray out = b_.mid(pos_, n);
    pos_ += n;
    return out;
}

QByteArray kept_number_line(std::initializer_list<qint64> values)
{
    QByteArrayList parts;
    for (const qint64 v : values)
        parts << QByteArray::number(v);
    return parts.join(' ') + '\n';
}

QByteArray kept_entries_bytes(const QVector<PendingEntry>& entries)
{
    QByteArray out = kept_number_line({entries.size()});
    for (const PendingEntry& e : entries) {
        out += kept_number_line({int(e.kind), e.booked ? 1 : 0, e.sent.size()});
        for (const WrittenLedger& w : e.sent)
            out += QByteArray::number(w.size) + ' ' + w.digest + '\n';
    }
    return out;
}

std::optional<QVector<PendingEntry>> read_kept_entries(KeptLines& in)
{
    const std::optional<QList<qint64>> count = in.numbers(1);
    // Each entry takes a line at least.
    if (!count || (*count)[0] < 0 || (*count)[0] > in.left())
        return std::nullopt;
    QVector<PendingEntry> entries;
    for (qint64 e = 0; e < (*count)[0]; ++e) {
        const std::optional<QList<qint64>> entry = in.numbers(3);
        if (!entry || (*entry)[0] < 0 || (*entry)[0] > int(LedgerKind::refund) || (*entry)[1] < 0 || (*entry)[1] > 1
            || (*entry)[2] < 0 || (*entry)[2] > in.left())
            return std::nullopt;
        PendingEntry pe{LedgerKind((*entry)[0]), (*entry)[1] == 1, {}};
        for (qint64 s = 0; s < (*entry)[2]; ++s) {
            const std::optional<QByteArray> l = in.line();
            if (!l)
                return std::nullopt;
            const qsizetype blank = l->indexOf(' ');
            bool ok = false;
            const qint64 size = l->left(blank).toLongLong(&ok);
            const QByteArray digest = l->mid(blank + 1);
            if (blank < 0 || !ok || size < 0 || digest.size() != 64
                || !std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(uchar(c)); }))
                return std::nullopt;
            pe.sent.append({size, digest});
        }
        entries.append(pe);
    }
    return entries;
}

Booking book_kept_entries(QVector<PendingEntry>& entries, const std::function<bool()>& keep)
{
    for (PendingEntry& e : entries) {
        if (e.booked)
            continue;
        const auto sending = [&](const WrittenLedger& w) {
            e.sent.append(w);
            if (keep())
                return true;
            e.sent.removeLast();
            return false;
        };
        switch (book_ledger_entry(e.kind, e.sent, sending)) {
        case Booking::booked:
        case Booking::found:
            e.booked = true;
            if (keep())
                continue;
            return Booking::not_booked;
        case Booking::no_connection:
            return Booking::no_connection;
        case Booking::not_booked:
            return Booking::not_booked;
        }
    }
    return Booking::booked;
}

namespace {

// The file: a head line; what the operation books (a digest of its account, day,
// kinds and amounts); what it pays out; the entries; an end line.
const QByteArray head = "KASA OPERACJA 2\n";
const QByteArray end_line = "koniec\n";

struct KeptOperation {
    QByteArray operation;
    qint64 paid_out = 0;
    QVector<PendingEntry> entries;
};

// What the operation on the current account books today, the same for the same
// touch again: the account and its row, the day, the kinds, the advance, the
// payment due and the purchase's lines.
QByteArray operation_digest(const kasa::Till& t, const QVector<LedgerKind>& kinds)
{
    const kasa::BackofficeState& b = t.backoffice;
    QStringList parts{b.account.row(0).nip.trimmed(), b.account.row(0).number.trimmed(), QString::number(b.account_row),
                      io::today().toString(Qt::ISODate)};
    for (const LedgerKind k : kinds) {
        parts << ledger_kind_text(k);
        if (k == LedgerKind::advance)
            parts << QString::number(b.advance_amount);
        if (k == LedgerKind::payment)
            parts << QString::number(t.order.payment.due);
        if (k == LedgerKind::purchase)
            parts << purchase_lines(b.invoice_items);
    }
    return QCryptographicHash::hash(text::to_cp1250(parts.join(QLatin1Char('\n'))), QCryptographicHash::Sha256).toHex();
}

std::optional<KeptOperation> read_kept_operation(const QByteArray& bytes)
{
    KeptLines in(bytes);
    if (in.line() != head.chopped(1))
        return std::nullopt;
    KeptOperation k;
    const std::optional<QByteArray> operation = in.line();
    const std::optional<QList<qint64>> paid_out = in.numbers(1);
    std::optional<QVector<PendingEntry>> entries = read_kept_entries(in);
    if (!operation || !paid_out || !entries || in.bytes(in.left()) != end_line)
        return std::nullopt;
    k.operation = *operation;
    k.paid_out = (*paid_out)[0];
    k.entries = *entries;
    return k;
}

bool save_kept_operation(const kasa::Till& t, const KeptOperation& k)
{
    const QString path = kept_operation_path(t);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, head + k.operation + '\n' + kept_number_line({k.paid_out}) + kept_entries_bytes(k.entries)
                             + end_line))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("save_kept_operation"), __LINE__, {path});
    io::notices().message(QStringLiteral("Nie można zapisać pliku ") + QFileInfo(path).fileName()
                          + QStringLiteral(". Operacja nie zapisana."));
    return false;
}

// The operation kept on the disk when it is this one (the same touch again):
// nullopt where none is kept, or another.
std::optional<KeptOperation> own_kept_operation(const kasa::Till& t, const QVector<LedgerKind>& kinds)
{
    const QString path = kept_operation_path(t);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const std::optional<KeptOperation> kept = read_kept_operation(io::read_file(path));
    if (kept && kept->operation == operation_digest(t, kinds) && kept->entries.size() == kinds.size())
        return kept;
    return std::nullopt;
}

}  // namespace

QString kept_operation_path(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + QStringLiteral("operacja.tmp"));
}

std::optional<qint64> kept_refund()
{
    if (const std::optional<KeptOperation> kept = own_kept_operation(kasa::till(), {LedgerKind::refund}))
        return kept->paid_out;
    return std::nullopt;
}

bool book_account_operation(const QVector<LedgerKind>& kinds)
{
    const kasa::Till& t = kasa::till();
    const QString path = kept_operation_path(t);
    // A refund pays out the balance it books, as the ledger stands before it.
    const qint64 paid_out = kinds.contains(LedgerKind::refund) ? t.backoffice.ledger_total.balance : 0;
    KeptOperation k{operation_digest(t, kinds), paid_out, {}};
    if (const std::optional<KeptOperation> kept = own_kept_operation(t, kinds))
        k = *kept;
    else if (QFileInfo::exists(path))
        io::debug_log(QStringLiteral("book_account_operation: niedokończona operacja konta pominięta"));
    if (k.entries.isEmpty()) {
        for (const LedgerKind kind : kinds)
            k.entries.append({kind, false, {}});
    }
    const Booking booked = book_kept_entries(k.entries, [&] { return save_kept_operation(t, k); });
    if (booked != Booking::booked)
        return false;
    QFile::remove(path);
    return true;
}

}  // namespace backoffice
