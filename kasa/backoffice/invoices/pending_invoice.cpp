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

#include <algorithm>
#include <cctype>

namespace backoffice {

namespace {

// The file: a head line; the mark; the day, the number and the payment; the
// number of entries and per entry its kind, whether it is booked and how many
// ledgers went with it, each as its length and digest; the record's length and
// the record; an end line.
const QByteArray head = "KASA FAKTURA 1\n";
const QByteArray end_line = "koniec\n";
const QString day_format = QStringLiteral("dd.MM.yyyy");

class Lines {
public:
    explicit Lines(const QByteArray& b) : b_(b) {}
    std::optional<QByteArray> line()
    {
        const qsizetype nl = b_.indexOf('\n', pos_);
        if (nl < 0)
            return std::nullopt;
        const QByteArray l = b_.mid(pos_, nl - pos_);
        pos_ = nl + 1;
        return l;
    }
    // Whole numbers separated by single blanks, as many as asked.
    std::optional<QList<qint64>> numbers(qsizetype count)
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
    std::optional<QByteArray> bytes(qint64 n)
    {
        if (n < 0 || n > b_.size() - pos_)
            return std::nullopt;
        const QByteArray out = b_.mid(pos_, n);
        pos_ += n;
        return out;
    }
    qsizetype left() const { return b_.size() - pos_; }

private:
    const QByteArray& b_;
    qsizetype pos_ = 0;
};

QByteArray number_line(std::initializer_list<qint64> values)
{
    QByteArrayList parts;
    for (const qint64 v : values)
        parts << QByteArray::number(v);
    return parts.join(' ') + '\n';
}

std::optional<PendingInvoice> parse(const QByteArray& bytes)
{
    Lines in(bytes);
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
    const std::optional<QList<qint64>> count = in.numbers(1);
    // Each entry takes a line at least.
    if (!count || (*count)[0] < 0 || (*count)[0] > in.left())
        return std::nullopt;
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
        p.entries.append(pe);
    }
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
    out += text::to_cp1250(p.day.toString(day_format)) + ' ' + number_line({p.number, p.payment_due});
    out += number_line({p.entries.size()});
    for (const PendingEntry& e : p.entries) {
        out += number_line({int(e.kind), e.booked ? 1 : 0, e.sent.size()});
        for (const WrittenLedger& w : e.sent)
            out += QByteArray::number(w.size) + ' ' + w.digest + '\n';
    }
    const QByteArray record = invoice_file_bytes(p.record, p.record.header[0]);
    out += number_line({record.size()}) + record + end_line;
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
