/*
 * Writes each cash movement as one line appended to the day's file and gets the day's sum by
 * reading those lines back. No running total is held in memory, so the file alone decides the
 * result. The sign is settled when a line is built, which lets the reader add the amounts without
 * looking at the kind word.
 */
#include "kasa/order/drawer_cash.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "kasa/order/sale_records.h"
#include "kasa/till.h"

#include <QList>

namespace order {

namespace {

const QString extension = QStringLiteral(".szu");

const char* kind_word(DrawerCashKind kind)
{
    switch (kind) {
    case DrawerCashKind::advance:
        return "Zaliczka";
    case DrawerCashKind::refund:
        return "Zwrot";
    case DrawerCashKind::sale:
        return "Wplata";
    }
    return "";
}

}  // namespace

QByteArray drawer_cash_line(const DrawerCash& cash)
{
    // A refund comes out negative whichever sign it came with: 500 and -500 both give -500.
    const qint64 into_drawer = cash.kind == DrawerCashKind::refund ? -qAbs(cash.amount) : cash.amount;
    QString customer = cash.customer;
    // A line break inside the name would split the record, since the reader cuts at each LF.
    customer.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text::to_cp1250(QLatin1Char('~') + QLatin1String(kind_word(cash.kind)) + QLatin1Char('=')
                           + cash.time.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('*')
                           + QString::number(into_drawer) + QLatin1Char('#') + customer.trimmed()
                           + QStringLiteral("\r\n"));
}

DrawerCashDay read_drawer_cash(const QByteArray& bytes)
{
    DrawerCashDay day;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.startsWith('~'))
            continue;
        const qsizetype star = line.indexOf('*');
        // The first "*" comes before the customer's text, so a "*" or "#" in that text cannot
        // shift the amount.
        const qsizetype hash = star < 0 ? -1 : line.indexOf('#', star);
        if (hash < 0)
            continue;
        bool ok = false;
        const qint64 amount = line.mid(star + 1, hash - star - 1).toLongLong(&ok);
        if (!ok)
            continue;
        day.amount += amount;
        ++day.entries;
    }
    return day;
}

bool note_drawer_cash(DrawerCashKind kind, qint64 amount, const QString& customer)
{
    // Counts as success: there was nothing to write.
    if (amount == 0)
        return true;
    return append_or_report(day_file(io::today(), extension), drawer_cash_line({kind, amount, io::time_now(), customer}),
                            "note_drawer_cash", __LINE__);
}

DrawerCashDay drawer_cash_of_day(const QDate& day)
{
    // Before the day's journals' folder is laid out there is no record to read.
    if (kasa::till().startup.orders_folder_path.isEmpty())
        return {};
    return read_drawer_cash(io::read_file(day_file(day, extension)));
}

}  // namespace order
