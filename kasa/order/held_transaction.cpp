#include "kasa/order/held_transaction.h"

#include "common/io/crash_point.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/order/record_cursor.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <utility>

namespace order {

namespace {

// The file: a head line; the till that held it (firm, till); the totals line
// (receipt total, discount, invoice mode, the further order value); the lines
// of the order entered (their count, then per line its whole numbers, the set
// mark last, and its price factor); the stored orders (their count, then per order its whole
// numbers with its position count, its quantity, each position and the end
// mark); an end line. A text is its length in bytes on a line, the bytes and a
// line end; a fraction is its shortest exact text on a line of its own.
const QByteArray head = "KASA ODLOZONA 1\n";
const QByteArray end_line = "koniec\n";
// A receipt's tables hold 100 orders of 100 positions: a count far beyond is
// no count the writer wrote.
constexpr qint64 max_entries = 1000;

QByteArray text_bytes(const QString& text)
{
    const QByteArray b = text.toUtf8();
    return QByteArray::number(b.size()) + '\n' + b + '\n';
}

QByteArray real_bytes(double v)
{
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest) + '\n';
}

QByteArray position_bytes(const ReceiptPosition& p)
{
    return number_line({p.product}) + text_bytes(p.name) + real_bytes(p.price) + real_bytes(p.discount)
           + text_bytes(p.vat) + real_bytes(p.quantity) + text_bytes(p.journal_name);
}

// The held file's reader: the cursor's checks, and the file's texts, fractions,
// counts and positions.
class HeldReader : public RecordCursor {
public:
    explicit HeldReader(const QByteArray& bytes) : RecordCursor(bytes) {}
    // A count of lines, orders or positions.
    bool count(qint64& n)
    {
        QList<qint64> v;
        if (!numbers(v, 1) || v[0] < 0 || v[0] > max_entries)
            return false;
        n = v[0];
        return true;
    }
    bool text(QString& out)
    {
        QList<qint64> length;
        QByteArray b;
        if (!numbers(length, 1) || !bytes(length[0], b) || !take("\n"))
            return false;
        out = QString::fromUtf8(b);
        // A text as the writer spells it: whole UTF-8.
        return out.toUtf8() == b;
    }
    bool real(double& out)
    {
        QByteArray written;
        if (!line(written))
            return false;
        bool ok = false;
        out = written.toDouble(&ok);
        return ok && std::isfinite(out) && QByteArray::number(out, 'g', QLocale::FloatingPointShortest) == written;
    }
    bool position(ReceiptPosition& p)
    {
        QList<qint64> product;
        if (!numbers(product, 1) || product[0] != qint32(product[0]))
            return false;
        p.product = qint32(product[0]);
        return text(p.name) && real(p.price) && real(p.discount) && text(p.vat) && real(p.quantity)
               && text(p.journal_name);
    }
};

bool fits_32(qint64 v)
{
    return v == qint32(v);
}

}  // namespace

QByteArray held_file_bytes(const HeldFile& file)
{
    const HeldTransaction& h = file.held;
    QByteArray out = head + text_bytes(file.firm) + text_bytes(file.till);
    out += number_line({h.receipt_total, h.receipt_discount, h.invoice_mode, h.order_aux_value});
    out += number_line({h.lines.size()});
    for (const OrderLine& l : h.lines)
        out += number_line({l.product, l.pol, l.weight_g, l.menu_discount, l.own_discount ? 1 : 0, l.in_set ? 1 : 0})
               + real_bytes(l.price_factor);
    out += number_line({h.groups.size()});
    for (const StoredOrder& g : h.groups) {
        out += number_line({g.number, g.packaging ? 1 : 0, g.has_customer ? 1 : 0, g.order_total, g.amount,
                            g.line_discounts, g.positions.size()})
               + real_bytes(g.quantity);
        for (const ReceiptPosition& p : g.positions)
            out += position_bytes(p);
        out += position_bytes(g.end_mark);
    }
    return out + end_line;
}

std::optional<HeldFile> read_held_file(const QByteArray& bytes)
{
    HeldReader in(bytes);
    HeldFile file;
    HeldTransaction& h = file.held;
    QList<qint64> totals;
    qint64 lines = 0;
    if (!in.take(head) || !in.text(file.firm) || !in.text(file.till) || !in.numbers(totals, 4) || !in.count(lines))
        return std::nullopt;
    if (!fits_32(totals[2]) || !fits_32(totals[3]))
        return std::nullopt;
    h.receipt_total = totals[0];
    h.receipt_discount = totals[1];
    h.invoice_mode = qint32(totals[2]);
    h.order_aux_value = qint32(totals[3]);
    for (qint64 i = 0; i < lines; ++i) {
        QList<qint64> v;
        OrderLine l;
        // A line written before the set mark was kept has five numbers.
        if ((!in.numbers(v, 6) && !in.numbers(v, 5)) || !fits_32(v[0]) || !fits_32(v[1]) || !fits_32(v[2])
            || (v[4] != 0 && v[4] != 1) || (v.size() == 6 && v[5] != 0 && v[5] != 1) || !in.real(l.price_factor))
            return std::nullopt;
        l.product = qint32(v[0]);
        l.pol = qint32(v[1]);
        l.weight_g = qint32(v[2]);
        l.menu_discount = v[3];
        l.own_discount = v[4] == 1;
        l.in_set = v.size() == 6 && v[5] == 1;
        h.lines.append(l);
    }
    qint64 orders = 0;
    if (!in.count(orders))
        return std::nullopt;
    for (qint64 i = 0; i < orders; ++i) {
        QList<qint64> v;
        StoredOrder g;
        if (!in.numbers(v, 7) || !fits_32(v[0]) || (v[1] != 0 && v[1] != 1) || (v[2] != 0 && v[2] != 1)
            || v[6] < 0 || v[6] > max_entries || !in.real(g.quantity))
            return std::nullopt;
        g.number = qint32(v[0]);
        g.packaging = v[1] == 1;
        g.has_customer = v[2] == 1;
        g.order_total = v[3];
        g.amount = v[4];
        g.line_discounts = v[5];
        g.positions.resize(v[6]);
        for (ReceiptPosition& p : g.positions) {
            if (!in.position(p))
                return std::nullopt;
        }
        if (!in.position(g.end_mark))
            return std::nullopt;
        h.groups.append(g);
    }
    if (!in.take(end_line) || !in.at_end())
        return std::nullopt;
    return file;
}

QString held_transaction_file(const kasa::Till& t)
{
    const kasa::StartupState& s = t.startup;
    return io::resolve_path(s.company_name + QLatin1Char('\\') + s.till_name + QLatin1Char('\\')
                            + QLatin1String(held_file_name));
}

namespace {

// The till's names as the file keeps them.
HeldFile this_till_file(const kasa::Till& t, const HeldTransaction& h)
{
    return {t.startup.company_name.trimmed(), t.startup.till_name.trimmed(), h};
}

bool save_held_file(const kasa::Till& t, const HeldTransaction& h)
{
    const QString path = held_transaction_file(t);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, held_file_bytes(this_till_file(t, h))))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("hold_transaction"), __LINE__, {path});
    return false;
}

void remove_held_file(const kasa::Till& t)
{
    const QString path = held_transaction_file(t);
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path)) {
        io::debug_log_error(QStringLiteral("kill"), QStringLiteral("remove_held_file"), __LINE__, {path});
        io::notices().message(QString::fromUtf8("Nie można usunąć pliku ") + QLatin1String(held_file_name));
        return;
    }
    // Gone from the disk too before the till goes on: a paid order never comes back.
    if (!io::sync_path(QFileInfo(path).absolutePath()))
        io::debug_log_error(QStringLiteral("sync"), QStringLiteral("remove_held_file"), __LINE__, {path});
}

// The file put aside under a name of its own; that name.
QString put_aside(const QString& path, const QString& suffix)
{
    const QString aside = io::aside_name(path, suffix);
    if (!QFile::rename(path, aside))
        io::debug_log_error(QStringLiteral("rename"), QStringLiteral("load_held_transaction"), __LINE__, {path, aside});
    return QFileInfo(aside).fileName();
}

}  // namespace

void load_held_transaction(kasa::Till& t)
{
    const QString path = held_transaction_file(t);
    io::remove_write_leftovers(path);
    if (!QFileInfo::exists(path))
        return;
    bool ok = false;
    const QByteArray bytes = io::read_file(path, &ok);
    if (!ok) {
        io::debug_log_error(QStringLiteral("read"), QStringLiteral("load_held_transaction"), __LINE__, {path});
        io::notices().message(QString::fromUtf8("Nie można odczytać pliku ") + QLatin1String(held_file_name));
        return;
    }
    const std::optional<HeldFile> file = read_held_file(bytes);
    if (!file) {
        io::notices().message(QString::fromUtf8("Uszkodzony zapis transakcji odłożonej zachowany jako ")
                              + put_aside(path, QStringLiteral(".uszkodzony")));
        return;
    }
    const HeldFile own = this_till_file(t, {});
    if (file->firm != own.firm || file->till != own.till) {
        io::notices().message(QString::fromUtf8("Zapis transakcji odłożonej kasy ") + file->till
                              + QString::fromUtf8(" odłożony jako ") + put_aside(path, QStringLiteral(".inna-kasa")));
        return;
    }
    t.order.held = file->held;
    t.order.checkout_kind = checkout::held;
    t.order.held_recalled = false;
}

void held_transaction_ended(kasa::Till& t)
{
    if (!std::exchange(t.order.held_recalled, false))
        return;
    if (t.order.checkout_kind == checkout::ordinary)
        remove_held_file(t);
}

void hand_over_receipt(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    o.receipt_orders = std::exchange(o.groups, {});
    o.order_number_kept = false;
    o.checkout_group_added = false;
    held_transaction_ended(t);
}

HoldOutcome hold_transaction(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    if (o.receipt_total == 0)
        return HoldOutcome::nothing_to_hold;
    if (o.checkout_kind == checkout::held)
        return HoldOutcome::already_waiting;
    HeldTransaction h;
    h.order_aux_value = o.order_aux_value;
    h.receipt_total = o.receipt_total;
    h.receipt_discount = o.receipt_discount;
    h.groups = o.groups;
    h.lines = o.lines;
    h.invoice_mode = t.backoffice.invoice_mode;
    // On the disk before the screen moves on: what is not kept is not held.
    if (!save_held_file(t, h))
        return HoldOutcome::not_saved;
    io::crash_point("hold.saved");
    o.held = h;
    o.held_recalled = false;
    o.lines.clear();
    t.backoffice.invoice_mode = 0;
    return HoldOutcome::held;
}

void restore_held_transaction(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    const HeldTransaction& h = o.held;
    t.backoffice.invoice_mode = h.invoice_mode;
    if (h.invoice_mode == 1)
        io::notices().message(QStringLiteral("Faktura"));
    o.order_aux_value = h.order_aux_value;
    o.receipt_total = h.receipt_total;
    o.receipt_discount = h.receipt_discount;
    o.groups = h.groups;
    o.lines = h.lines;
    // The stored orders are the held ones: none of them is this checkout's own.
    o.checkout_group_added = false;
    o.held_recalled = true;
}

screen::DeferredKeys deferred_keys_tick(qint32 checkout_kind, qint32& phase)
{
    if (checkout_kind == checkout::ordinary)
        return screen::DeferredKeys::off;
    const screen::DeferredKeys shown = phase == 0 ? screen::DeferredKeys::red : screen::DeferredKeys::on;
    phase = phase == 0 ? 1 : 0;
    return shown;
}

bool phone_icon_tick(qint32& phase)
{
    const bool shown = phase == 1;
    phase = phase >= 1 ? 0 : phase + 1;
    return shown;
}

}  // namespace order
