#include "kasa/order/pending_sale.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/record_cursor.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace order {

namespace {

// The file: a head line, the count, the number of records, then per record one
// line of three lengths (path, size before, bytes) followed by the path and the
// bytes themselves, and an end line. Every length is checked on reading.
const QByteArray head = "KASA SPRZEDAZ 1\n";
const QByteArray end_line = "koniec\n";

// The journals hold at most one sale's records from this record.
constexpr int max_records = 8;

void report_append_error(const QString& path, int line)
{
    io::debug_log_error(QStringLiteral("print"), QStringLiteral("complete_journals"), line, {path});
    io::notices().message(QStringLiteral("error print w complete_journals   ") + QString::number(line));
}

// What of the record the journal lacks: all of it, its rest, or nothing.
QByteArray missing_part(const PendingRecord& r)
{
    QFile f(r.path);
    if (!f.open(QIODevice::ReadOnly))
        return r.bytes;
    const qint64 size = f.size();
    if (size <= r.size_before || !f.seek(r.size_before))
        return r.bytes;
    const QByteArray after = f.read(qMin<qint64>(size - r.size_before, r.bytes.size()));
    if (after.size() == r.bytes.size() && after == r.bytes)
        return {};
    if (size == r.size_before + after.size() && r.bytes.startsWith(after))
        return r.bytes.mid(after.size());
    // The file changed some other way since: the record goes after what it holds.
    return r.bytes;
}

}  // namespace

QByteArray pending_sale_bytes(const PendingSale& sale)
{
    QByteArray out = head;
    out += "licznik " + QByteArray::number(sale.printer_count) + '\n';
    out += "pliki " + QByteArray::number(sale.records.size()) + '\n';
    for (const PendingRecord& r : sale.records) {
        const QByteArray path = r.path.toUtf8();
        out += QByteArray::number(path.size()) + ' ' + QByteArray::number(r.size_before) + ' '
               + QByteArray::number(r.bytes.size()) + '\n';
        out += path;
        out += r.bytes;
    }
    out += end_line;
    return out;
}

std::optional<PendingSale> read_pending_sale(const QByteArray& bytes)
{
    RecordCursor c(bytes);
    PendingSale sale;
    QList<qint64> count, files;
    if (!c.take(head) || !c.take("licznik ") || !c.numbers(count, 1) || !c.take("pliki ") || !c.numbers(files, 1))
        return std::nullopt;
    if (count[0] < PendingSale::unknown_count || files[0] < 0 || files[0] > max_records)
        return std::nullopt;
    sale.printer_count = count[0];
    for (qint64 i = 0; i < files[0]; ++i) {
        QList<qint64> lengths;
        QByteArray path;
        PendingRecord r;
        if (!c.numbers(lengths, 3) || lengths[1] < 0 || !c.bytes(lengths[0], path) || !c.bytes(lengths[2], r.bytes))
            return std::nullopt;
        r.path = QString::fromUtf8(path);
        r.size_before = lengths[1];
        // A path as the writer spells it: whole UTF-8.
        if (r.path.isEmpty() || r.path.toUtf8() != path)
            return std::nullopt;
        sale.records.append(r);
    }
    if (!c.take(end_line) || !c.at_end())
        return std::nullopt;
    return sale;
}

QString pending_sale_file()
{
    const kasa::StartupState& s = kasa::till().startup;
    return io::resolve_path(s.company_name + QLatin1Char('\\') + s.till_name + QStringLiteral("\\sprzedaz.tmp"));
}

bool save_pending_sale(const PendingSale& sale)
{
    const QString path = pending_sale_file();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, pending_sale_bytes(sale)))
        return true;
    io::debug_log_error(QStringLiteral("open"), QStringLiteral("save_pending_sale"), __LINE__, {path});
    return false;
}

void remove_pending_sale()
{
    const QString path = pending_sale_file();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        io::debug_log_error(QStringLiteral("kill"), QStringLiteral("remove_pending_sale"), __LINE__, {path});
}

bool complete_journals(const PendingSale& sale, bool& wrote)
{
    bool all = true;
    for (const PendingRecord& r : sale.records) {
        const QByteArray missing = missing_part(r);
        if (missing.isEmpty())
            continue;
        QDir().mkpath(QFileInfo(r.path).absolutePath());
        if (io::append_record(r.path, missing)) {
            wrote = true;
        } else {
            report_append_error(r.path, __LINE__);
            all = false;
        }
    }
    return all;
}

std::optional<qint64> read_receipt_count(fiscal::Printer& printer)
{
    kasa::FiscalState& f = kasa::till().fiscal;
    if (fiscal::no_fiscal_device(f.printer_mode))
        return std::nullopt;
    const fiscal::CashState kept = f.cash_state;
    // A reply that does not match leaves the cash state as it was: the marker
    // tells a fresh count from the old one.
    f.cash_state.count = -1;
    const bool answered = printer.operation(fiscal::PrinterOperation::stankasy);
    const qint64 count = f.cash_state.count;
    f.cash_state = kept;
    if (!answered || count < 0)
        return std::nullopt;
    return count;
}

namespace {

QString till_folder()
{
    const kasa::StartupState& s = kasa::till().startup;
    return io::resolve_path(s.company_name + QLatin1Char('\\') + s.till_name);
}

int kept_number(const QString& name)
{
    return name.mid(9, name.size() - 13).toInt();  // "sprzedaz-" N ".tmp"
}

QStringList kept_pending_files()
{
    // "sprzedaz-*.tmp" in any case, matched by hand: a name pattern would be
    // compiled to a regular expression on every start.
    QStringList names = QDir(till_folder()).entryList(QDir::Files);
    names.removeIf([](const QString& n) {
        return n.size() < 13 || !n.startsWith(QLatin1String("sprzedaz-"), Qt::CaseInsensitive)
            || !n.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive);
    });
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return kept_number(a) < kept_number(b); });
    QStringList paths;
    for (const QString& n : names)
        paths << till_folder() + QLatin1Char('/') + n;
    return paths;
}

void remove_file(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        io::debug_log_error(QStringLiteral("kill"), QStringLiteral("remove_pending_sale"), __LINE__, {path});
}

// The pending sale that cannot be decided now keeps a name of its own, so that
// the next sale's record does not take its place.
void keep(const QString& path)
{
    int n = 1;
    for (const QString& kept : kept_pending_files())
        n = qMax(n, kept_number(QFileInfo(kept).fileName()) + 1);
    const QString target = till_folder() + QStringLiteral("/sprzedaz-%1.tmp").arg(n);
    if (!QFile::rename(path, target))
        io::debug_log_error(QStringLiteral("rename"), QStringLiteral("complete_pending_sale"), __LINE__, {path, target});
}

// Completes or drops one pending record by the printer's receipt count now
// (nullopt: unknown); false when it cannot be decided yet.
bool settle(const QString& path, std::optional<qint64> count_now)
{
    const std::optional<PendingSale> sale = read_pending_sale(io::read_file(path));
    if (!sale) {
        // Written whole through a rename, the record is never half; anything
        // else in its place is not a sale.
        io::debug_log_error(QStringLiteral("read"), QStringLiteral("complete_pending_sale"), __LINE__, {path});
        remove_file(path);
        return true;
    }
    bool printed = sale->printer_count == PendingSale::not_by_printer;
    if (!printed) {
        if (!count_now)
            return false;
        printed = sale->printer_count >= 0 && *count_now > sale->printer_count;
    }
    if (!printed) {
        io::notices().message(QString::fromUtf8(sale_not_printed_text));
        remove_file(path);
        return true;
    }
    bool wrote = false;
    if (!complete_journals(*sale, wrote))
        return false;
    if (wrote)
        io::notices().message(QString::fromUtf8(sale_completed_text));
    remove_file(path);
    return true;
}

}  // namespace

void decide_kept_sales(qint64 printer_count)
{
    for (const QString& path : kept_pending_files())
        settle(path, printer_count);
}

void complete_pending_sale(fiscal::Printer& printer)
{
    const QString current = pending_sale_file();
    const QStringList kept = kept_pending_files();
    if (!QFileInfo::exists(current) && kept.isEmpty())
        return;
    const std::optional<qint64> count = read_receipt_count(printer);
    for (const QString& path : kept)
        settle(path, count);
    if (QFileInfo::exists(current) && !settle(current, count))
        keep(current);
}

}  // namespace order
