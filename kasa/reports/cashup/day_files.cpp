/*
 * Finds, reads and writes the settlement files that back the till's count table. Every path starts
 * from settlement_file_name(), which picks the file by date; callers resolve it before touching
 * the disk. Reading a shown day replaces the sections up to stays_in_till, while the last
 * settlement goes into a section of its own, and writing settles the table first.
 */
#include "kasa/reports/cashup/day_files.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

namespace cashup {

namespace {

QString folder_path()
{
    return kasa::till().startup.settlements_folder_path;
}

CountTable& table()
{
    return kasa::till().reports.cash_count_line;
}

}  // namespace

QString settlement_file_name(int mode)
{
    kasa::ReportsState& rs = kasa::till().reports;
    const QString till = kasa::till().startup.till_name;
    const QDate today = io::today();
    if (mode == 1) {
        // An offset of 0 names today's file and 2 the file of two days ago. The bare name is also
        // kept in cashup_date_text, so each call in this mode updates it.
        const QString name = cashup::settlement_file_name(till, today.addDays(-rs.cashup_day_offset));
        rs.cashup_date_text = name;
        return folder_path() + name;
    }
    QString path;
    // The search runs back from today, whatever day is shown, and stops at the newest file. When
    // none exists the oldest path tried is returned, so the caller must check that it exists.
    for (int k = 1; k <= last_settlement_days; ++k) {
        path = folder_path() + cashup::settlement_file_name(till, today.addDays(-k));
        if (QFileInfo::exists(io::resolve_path(path)))
            break;
    }
    return path;
}

bool write_settlement_file()
{
    if (kasa::till().startup.office_mode == 1)
        return true;
    // The day file holds the settlement as the count stands, whatever page showed.
    settle(table());
    const QString path = io::resolve_path(settlement_file_name(1));
    // The folder is made first, so that the first save works where it does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, settlement_file_bytes(table())))
        return true;
    io::notices().message(QStringLiteral("error write w write_settlement_file"));
    return false;
}

void read_settlement_day(const QString& path)
{
    // The path is used as given, so it must already be resolved.
    if (QFileInfo::exists(path)) {
        read_settlement_file(io::read_file(path), table());
        return;
    }
    for (int s = 0; s <= stays_in_till; ++s)
        for (int n = 0; n <= last_line; ++n)
            clear_line(table(), s, n);
}

void read_shown_day()
{
    read_settlement_day(io::resolve_path(settlement_file_name(1)));
}

QString read_last_settlement_days()
{
    const QString last_path = io::resolve_path(settlement_file_name(2));
    // Leaving here keeps the last settlement's section as it was; only the label and the message
    // tell that none was found.
    if (!QFileInfo::exists(last_path)) {
        io::notices().message(QStringLiteral("Brak ostatniego rozliczenia"));
        return no_last_settlement_label();
    }
    const LastSettlement last = read_last_settlement(io::read_file(last_path));
    for (int n = 0; n <= last_line; ++n)
        table().line(last_settlement, n) = last.lines[size_t(n)];
    return last_settlement_label(QFileInfo(last_path).lastModified(), last.person,
                                 amount(table(), last_settlement, total_line));
}

}  // namespace cashup
