#include "kasa/backoffice/invoices/pending_invoice.h"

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
#include <QRandomGenerator>


namespace backoffice {

namespace {

// The file: a head line; the mark; the day, the number and the payment; the
// number of entries and per entry its kind, whether it is booked and how many
// ledgers went with it, each as its length and digest; the record's length and
// the record; an end line.
const QByteArray head = "KASA FAKTURA 1\n";
const QByteArray end_line = "koniec\n";
const QString day_format = QStringLiteral("dd.MM.yyyy");

std::optional<PendingInvoice> parse(const QByteArray& bytes)
{
    KeptLines in(bytes);
    PendingInvoice p;
    if (in.line() != head.chopped(1))
        return std::nullopt;
    const std::optional<QByteArray> mark = in.line();
    if (!mark)
        return std::nullopt;
    p.mark = *mark;
    const std::optional<QByteArray> stamp = in.line();
    if (!stamp)
        return std::nullopt;
    const QList<QByteArray> parts = stamp->split(' ');
    if (parts.size() != 3)
        return std::nullopt;
    p.day = QDate::fromString(QString::fromLatin1(parts[0]), day_format);
    bool number_ok = false, due_ok = false;
    const qint64 number = parts[1].toLongLong(&number_ok);
    p.payment_due = parts[2].toLongLong(&due_ok);
    if (!p.day.isValid() || !number_ok || !due_ok || number < 0 || number > 999999999)
        return std::nullopt;
    p.number = qint32(number);
    std::optional<QVector<PendingEntry>> entries = read_kept_entries(in);
    if (!entries)
        return std::nullopt;
    p.entries = *entries;
    const std::optional<QList<qint64>> length = in.numbers(1);
    if (!length)
        return std::nullopt;
    const std::optional<QByteArray> record = in.bytes((*length)[0]);
    if (!record || in.bytes(in.left()) != end_line)
        return std::nullopt;
    // Only a record that its writer gives back the same: what a damaged file holds
    // beyond that is refused.
    const std::optional<InvoiceRecord> r = read_invoice_bytes(*record);
    if (!r || read_invoice_bytes(invoice_file_bytes(*r, r->header[0])) != r)
        return std::nullopt;
    p.record = *r;
    return p;
}

}  // namespace

QByteArray pending_invoice_bytes(const PendingInvoice& p)
{
    QByteArray out = head + p.mark + '\n';
    out += text::to_cp1250(p.day.toString(day_format)) + ' ' + kept_number_line({p.number, p.payment_due});
    out += kept_entries_bytes(p.entries);
    const QByteArray record = invoice_file_bytes(p.record, p.record.header[0]);
    out += kept_number_line({record.size()}) + record + end_line;
    return out;
}

std::optional<PendingInvoice> read_pending_invoice(const QByteArray& bytes)
{
    return parse(bytes);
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

QString pending_invoice_path(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + QStringLiteral("faktura.tmp"));
}

PendingLoad load_pending_invoice(const kasa::Till& t)
{
    PendingLoad load;
    const QString path = pending_invoice_path(t);
    if (!QFileInfo::exists(path))
        return load;
    bool ok = false;
    const QByteArray bytes = io::read_file(path, &ok);
    if (const std::optional<PendingInvoice> p = ok ? read_pending_invoice(bytes) : std::nullopt) {
        load.outcome = PendingLoad::Outcome::loaded;
        load.invoice = *p;
        return load;
    }
    // Kept aside under a name of its own: nothing it holds is lost, and the next
    // invoice is not held up by it.
    load.outcome = PendingLoad::Outcome::damaged;
    QString aside;
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = QFileInfo(path).absolutePath() + QStringLiteral("/faktura-") + QString::number(n) + QStringLiteral(".tmp");
    QFile::rename(path, aside);
    io::debug_log_error(QStringLiteral("read"), QStringLiteral("load_pending_invoice"), __LINE__, {path, aside});
    io::notices().message(QStringLiteral("Uszkodzony zapis niedokończonej faktury zachowany jako ")
                          + QFileInfo(aside).fileName());
    return load;
}

bool save_pending_invoice(const kasa::Till& t, const PendingInvoice& invoice)
{
    const QString path = pending_invoice_path(t);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, pending_invoice_bytes(invoice)))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("save_pending_invoice"), __LINE__, {path});
    return false;
}

void remove_pending_invoice(const kasa::Till& t)
{
    QFile::remove(pending_invoice_path(t));
}

}  // namespace backoffice
