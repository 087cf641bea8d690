#include "kasa/backoffice/invoices/pending_invoice.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/order/record_cursor.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

namespace backoffice {

namespace {

// The file: a head line; the mark; the day, the number, whether its line was
// offered, whether the record is stored and the copies printed; the till that
// issues it (its firm and name); the buyer's NIP and number; the changes; the
// record's length and the record; an end line. A file of the version before
// ("KASA FAKTURA 2") names no till.
const QByteArray head = "KASA FAKTURA 3\n";
const QByteArray untilled_head = "KASA FAKTURA 2";
const QByteArray end_line = "koniec\n";
const QString day_format = QStringLiteral("dd.MM.yyyy");
const KeptKind kind = KeptKind::invoice;

// The head line, the mark, and the stamp line of `fields` blanks-separated
// fields, its first the day: the mark and the day set, the stamp's fields given.
std::optional<QList<QByteArray>> read_stamp(KeptLines& in, const QByteArray& head_line, qsizetype fields,
                                            PendingInvoice& p)
{
    if (in.line() != head_line)
        return std::nullopt;
    const std::optional<QByteArray> mark = in.line();
    const std::optional<QByteArray> stamp = mark ? in.line() : std::nullopt;
    if (!stamp)
        return std::nullopt;
    p.mark = *mark;
    const QList<QByteArray> parts = stamp->split(' ');
    p.day = QDate::fromString(QString::fromLatin1(parts[0]), day_format);
    if (parts.size() != fields || !p.day.isValid())
        return std::nullopt;
    return parts;
}

// The record at the file's end: its length, the record and the end line. Only a
// record that its writer gives back the same: what a damaged file holds beyond
// that is refused.
std::optional<InvoiceRecord> read_record(KeptLines& in)
{
    const std::optional<QList<qint64>> length = in.numbers(1);
    const std::optional<QByteArray> record = length ? in.bytes((*length)[0]) : std::nullopt;
    if (!record || in.bytes(in.left()) != end_line)
        return std::nullopt;
    const std::optional<InvoiceRecord> r = read_invoice_bytes(*record);
    if (!r || read_invoice_bytes(invoice_file_bytes(*r, r->header[0])) != r)
        return std::nullopt;
    return r;
}

std::optional<PendingInvoice> parse(const QByteArray& bytes)
{
    KeptLines in(bytes);
    PendingInvoice p;
    const bool tilled = bytes.startsWith(head);
    const std::optional<QList<QByteArray>> stamp = read_stamp(in, tilled ? head.chopped(1) : untilled_head, 5, p);
    if (!stamp)
        return std::nullopt;
    const QList<QByteArray>& parts = *stamp;
    bool ok[4] = {};
    const qint64 number = parts[1].toLongLong(&ok[0]);
    const qint64 offered = parts[2].toLongLong(&ok[1]);
    const qint64 stored = parts[3].toLongLong(&ok[2]);
    const qint64 copies = parts[4].toLongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || number < 0 || number > 999999999 || offered < 0
        || offered > 1 || stored < 0 || stored > 1 || copies < 0 || copies > 2)
        return std::nullopt;
    p.number = qint32(number);
    p.offered = offered == 1;
    p.stored = stored == 1;
    p.copies = qint32(copies);
    if (tilled) {
        const std::optional<KeptTill> till = read_kept_till(in);
        if (!till)
            return std::nullopt;
        p.till = *till;
    }
    const std::optional<QString> nip = in.text();
    const std::optional<QString> customer = nip ? in.text() : std::nullopt;
    std::optional<QVector<KeptChange>> changes = customer ? read_kept_changes(in) : std::nullopt;
    if (!changes)
        return std::nullopt;
    p.account = {*nip, *customer};
    p.changes = *changes;
    const std::optional<InvoiceRecord> r = read_record(in);
    if (!r)
        return std::nullopt;
    p.record = *r;
    return p;
}

// The file a till of the version before kept its one invoice in
// (<company>/konta/faktura.tmp, "KASA FAKTURA 1"): its entries were booked one
// by one, each kept with its kind, whether it was booked and the ledgers sent
// with it, and their lines came from its record and the payment it kept. Each
// becomes a change of its own, booked or found as it would have been.
std::optional<PendingInvoice> parse_earlier_file(const QByteArray& bytes)
{
    KeptLines in(bytes);
    PendingInvoice p;
    const std::optional<QList<QByteArray>> stamp = read_stamp(in, "KASA FAKTURA 1", 3, p);
    if (!stamp)
        return std::nullopt;
    const QList<QByteArray>& parts = *stamp;
    bool number_ok = false, due_ok = false;
    const qint64 number = parts[1].toLongLong(&number_ok);
    const qint64 payment_due = parts[2].toLongLong(&due_ok);
    const std::optional<QList<qint64>> count = in.numbers(1);
    if (!number_ok || !due_ok || number < 0 || number > 999999999 || !count || (*count)[0] < 0
        || (*count)[0] > in.left())
        return std::nullopt;
    p.number = qint32(number);
    struct Earlier {
        LedgerKind kind;
        bool booked;
        QVector<WrittenLedger> sent;
    };
    QVector<Earlier> entries;
    for (qint64 e = 0; e < (*count)[0]; ++e) {
        const std::optional<QList<qint64>> entry = in.numbers(3);
        if (!entry || (*entry)[0] < 0 || (*entry)[0] > int(LedgerKind::refund) || (*entry)[1] < 0 || (*entry)[1] > 1
            || (*entry)[2] < 0 || (*entry)[2] > in.left())
            return std::nullopt;
        const std::optional<QVector<WrittenLedger>> sent = read_written_ledgers(in, (*entry)[2]);
        if (!sent)
            return std::nullopt;
        entries.append(Earlier{LedgerKind((*entry)[0]), (*entry)[1] == 1, *sent});
    }
    const std::optional<InvoiceRecord> r = read_record(in);
    if (!r)
        return std::nullopt;
    p.record = *r;
    // Its line on the list may have gone on before it stopped.
    p.offered = true;
    p.account = {r->buyer.nip.trimmed(), r->buyer.number.trimmed()};
    for (const Earlier& e : entries) {
        LedgerEntry entry;
        entry.kind = e.kind;
        entry.amount = e.kind == LedgerKind::payment ? payment_due : 0;
        if (e.kind == LedgerKind::purchase)
            entry.items = r->items;
        entry.lines = ledger_entry_lines(e.kind, r->buyer, r->items, [&](int k) { return r->header[size_t(k)]; });
        p.changes.append(KeptChange{{entry}, e.booked, e.sent});
    }
    return p;
}

// " FA 001/2026": the number an invoice has taken, as it prints it; "" for none.
QString number_named(const kasa::Till& t, const PendingInvoice& p)
{
    return p.number == 0 ? QString() : QLatin1Char(' ') + printed_number(t, p.number, p.day.year());
}

// The number a damaged kept invoice took, as far as its stamp can be read: the
// number it leaves without an invoice (the office accounts for it); "" where it
// names none.
QString damaged_invoice_number(const kasa::Till& t, const QByteArray& bytes)
{
    KeptLines in(bytes);
    PendingInvoice p;
    const std::optional<QList<QByteArray>> stamp =
        read_stamp(in, bytes.startsWith(head) ? head.chopped(1) : untilled_head, 5, p);
    if (!stamp)
        return {};
    bool ok = false;
    const qint64 number = (*stamp)[1].toLongLong(&ok);
    if (!ok || number <= 0 || number > 999999999)
        return {};
    p.number = qint32(number);
    return number_named(t, p);
}

}  // namespace

QByteArray pending_invoice_bytes(const PendingInvoice& p)
{
    QByteArray out = head + p.mark + '\n';
    out += text::to_cp1250(p.day.toString(day_format)) + ' '
           + order::number_line({p.number, p.offered ? 1 : 0, p.stored ? 1 : 0, p.copies});
    out += kept_till_bytes(p.till);
    out += kept_text_bytes(p.account.nip) + kept_text_bytes(p.account.number);
    out += kept_changes_bytes(p.changes);
    const QByteArray record = invoice_file_bytes(p.record, p.record.header[0]);
    out += order::number_line({record.size()}) + record + end_line;
    return out;
}

std::optional<PendingInvoice> read_pending_invoice(const QByteArray& bytes)
{
    return parse(bytes);
}

std::optional<PendingInvoice> read_earlier_pending_invoice(const QByteArray& bytes)
{
    return parse_earlier_file(bytes);
}

QByteArray new_invoice_mark(const QString& till_name)
{
    QByteArray name;
    for (const QChar c : till_name) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            name += char(c.unicode());
    }
    const quint64 random = QRandomGenerator::global()->generate64();
    return name + ' ' + QByteArray::number(random, 16).rightJustified(16, '0');
}

std::optional<PendingInvoice> pending_invoice(const QString& path)
{
    bool ok = false;
    const QByteArray bytes = QFileInfo::exists(path) ? io::read_file(path, &ok) : QByteArray();
    std::optional<PendingInvoice> p = ok ? read_pending_invoice(bytes) : std::nullopt;
    if (p)
        p->path = path;
    return p;
}

QVector<PendingInvoice> pending_invoices(const kasa::Till& t)
{
    take_up_earlier_pending_invoice(t);
    return this_tills_items<PendingInvoice>(
        t, read_kept_files(t, kind, read_pending_invoice),
        [&](const KeptFile<PendingInvoice>& f) {
            return KeptAside{QStringLiteral("faktury") + damaged_invoice_number(t, f.bytes)};
        },
        [&](const PendingInvoice& p) { return QStringLiteral("faktury") + number_named(t, p); });
}

QVector<PendingInvoice> unclaimed_invoices(const kasa::Till& t)
{
    take_up_earlier_pending_invoice(t);
    return unclaimed_items(read_kept_files(t, kind, read_pending_invoice));
}

std::optional<PendingInvoice> unclaimed_invoice(const kasa::Till& t)
{
    const QVector<PendingInvoice> all = unclaimed_invoices(t);
    return all.isEmpty() ? std::nullopt : std::optional<PendingInvoice>(all.front());
}

QStringList waiting_invoice_files(const kasa::Till& t)
{
    const QVector<PendingInvoice> unclaimed = unclaimed_invoices(t);
    QStringList out = kept_files(t, kind);
    for (const PendingInvoice& p : unclaimed)
        out.removeAll(p.path);
    return out;
}

namespace {

QString unclaimed_invoice_question(const kasa::Till& t, const PendingInvoice& p)
{
    const QString buyer = p.record.buyer.firm.trimmed();
    return earlier_question_text(t, QStringLiteral("faktura") + number_named(t, p)
                                        + (buyer.isEmpty() ? QString() : QStringLiteral(" dla ") + buyer),
                                 kind);
}

}  // namespace

bool ask_earlier_item(kasa::Till& t, EarlierAsk from)
{
    QString question, path;
    if (const std::optional<KeptOperation> k = from == EarlierAsk::waiting_key ? unclaimed_operation(t) : std::nullopt) {
        question = unclaimed_question(t, *k);
        path = k->path;
    } else if (const std::optional<PendingInvoice> p = unclaimed_invoice(t)) {
        question = unclaimed_invoice_question(t, *p);
        path = p->path;
    } else {
        return false;
    }
    t.backoffice.earlier_item_asked = path;
    t.backoffice.earlier_item_asked_by_print = from == EarlierAsk::invoice_print;
    kasa::services().confirmation.get().ask(question, earlier_item_question);
    return true;
}

QString earlier_item_waiting(const kasa::Till& t)
{
    if (unclaimed_operation(t))
        return QStringLiteral("Operacja konta do potwierdzenia");
    if (unclaimed_invoice(t))
        return QStringLiteral("Faktura do potwierdzenia");
    return {};
}

EarlierItemAnswer answer_earlier_item(kasa::Till& t, bool ours)
{
    kasa::BackofficeState& b = t.backoffice;
    const QString path = std::exchange(b.earlier_item_asked, QString());
    const EarlierAsk from =
        std::exchange(b.earlier_item_asked_by_print, false) ? EarlierAsk::invoice_print : EarlierAsk::waiting_key;
    // The item asked of, as long as it still waits for the word (another touch
    // may have answered it since).
    if (const std::optional<KeptOperation> k = unclaimed_operation(t); k && k->path == path)
        return {from, answer_unclaimed(t, *k, ours)};
    std::optional<PendingInvoice> p = pending_invoice(path);
    if (!p || p->till != KeptTill{})
        return {from, {}};
    if (!ours) {
        put_other_till_file_aside(path, QStringLiteral("faktury") + number_named(t, *p)
                                            + QString::fromUtf8(" poprzedniej wersji"),
                                  KeptTill{});
        return {from, {}};
    }
    p->till = this_till(t);
    save_pending_invoice(*p);
    return {from, {}};
}

void tidy_kept_items(const kasa::Till& t)
{
    remove_kept_leftovers(t);
    kept_operations(t);
    pending_invoices(t);
}

void take_up_earlier_pending_invoice(const kasa::Till& t)
{
    const QString earlier = earlier_kept_file(t, kind);
    if (!QFileInfo::exists(earlier))
        return;
    bool ok = false;
    const QByteArray bytes = io::read_file(earlier, &ok);
    std::optional<PendingInvoice> p = ok ? parse_earlier_file(bytes) : std::nullopt;
    if (!p) {
        put_kept_file_aside(earlier, QStringLiteral("faktury"));
        return;
    }
    // The oldest of the kept ones.
    p->path = kept_file(t, kind, 0);
    if (QFileInfo::exists(p->path))
        p->path = new_kept_file(t, kind);
    if (save_pending_invoice(*p))
        QFile::remove(earlier);
}

QString new_pending_invoice_path(const kasa::Till& t)
{
    return new_kept_file(t, kind);
}

bool save_pending_invoice(const PendingInvoice& invoice)
{
    return write_kept_file(invoice.path, pending_invoice_bytes(invoice));
}

void remove_pending_invoice(const PendingInvoice& invoice)
{
    QFile::remove(invoice.path);
}

}  // namespace backoffice
