#include "common/transfer/listing.h"

#include "common/io/clock.h"
#include "common/text/numbers.h"

namespace transfer {

namespace {

const char* const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The next token from pos: the run up to a blank, then the blanks after it.
QString next_token(const QString& line, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < line.size() && line[pos] != QLatin1Char(' '))
        ++pos;
    const QString token = line.mid(start, pos - start);
    while (pos < line.size() && line[pos] == QLatin1Char(' '))
        ++pos;
    return token;
}

QString two_digits(int n)
{
    return text::picture(n, QStringLiteral("00"));
}

// The year of an entry listed with a time: this year, unless that puts it more
// than a day ahead of now (servers list files of the last months that way).
int year_of_recent_entry(int month, int day, const QString& time)
{
    const QDateTime now = io::now();
    const int year = now.date().year();
    // 29 February listed in a year without it: the last leap year, when that was last year.
    if (!QDate(year, month, day).isValid() && QDate(year - 1, month, day).isValid())
        return year - 1;
    const QDateTime stamp(QDate(year, month, day), QTime::fromString(time, QStringLiteral("hh:mm")));
    if (stamp.isValid() && stamp > now.addDays(1))
        return year - 1;
    return year;
}

}  // namespace

bool parse_listing_line(text::FieldChannel& file, QString& permissions, qint32& link_count, QString& owner,
                        qint32& group, qint64& size, qint32& month, qint32& day, QString& date_time,
                        QString& name)
{
    if (file.at_end())
        return false;
    const QString line = file.read_line();
    qsizetype pos = 0;
    permissions = next_token(line, pos);
    link_count = text::whole_int(text::leading_number(next_token(line, pos)));
    owner = next_token(line, pos);
    group = text::whole_int(text::leading_number(next_token(line, pos)));
    // A size is never below 0; a damaged line reads as an empty file.
    size = qMax<qint64>(0, text::whole_int64(text::leading_number(next_token(line, pos))));
    const QString month_text = next_token(line, pos);
    month = 0;
    for (int m = 0; m < 12; ++m)
        if (month_text == QLatin1String(month_names[m]))
            month = m + 1;
    day = text::whole_int(text::leading_number(next_token(line, pos)));
    const QString time_or_year = next_token(line, pos);
    name = line.mid(pos);

    const QString day_month = two_digits(day) + QLatin1Char('.') + two_digits(month) + QLatin1Char('.');
    if (time_or_year.size() > 2 && time_or_year[2] == QLatin1Char(':'))
        date_time = day_month + QString::number(year_of_recent_entry(month, day, time_or_year)) + QLatin1Char(' ')
                    + time_or_year + QStringLiteral(":00");
    else
        date_time = day_month + time_or_year.trimmed() + QStringLiteral(" 00:00:01");
    return true;
}

int listing_kind(const QString& permissions, qint32 link_count)
{
    if (permissions.startsWith(QLatin1Char('d')))
        return 2;
    if (permissions.startsWith(QLatin1Char('-')))
        return 1;
    return link_count == 1 ? 1 : link_count > 1 ? 2 : 0;
}

namespace {

QDateTime listed_time(const QString& date_time)
{
    return QDateTime::fromString(date_time, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace

Listing parse_listing(const QByteArray& received)
{
    Listing entries;
    text::FieldChannel file(received);
    QString permissions, owner, date_time, name;
    qint32 links = 0, group = 0, month = 0, day = 0;
    qint64 size = 0;
    while (parse_listing_line(file, permissions, links, owner, group, size, month, day, date_time, name)) {
        const int kind = listing_kind(permissions, links);
        if (kind == 0 || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        entries.append({name, EntryKind(kind), listed_time(date_time), size});
    }
    return entries;
}

FoundEntry find_entry(const Listing& listing, const QString& name, EntryKind kind)
{
    if (kind == EntryKind::none)
        kind = EntryKind::file;
    const QString wanted = name.toLower();
    for (const ListingEntry& e : listing)
        if (e.kind == kind && e.name.toLower() == wanted)
            return {e.kind, e.time, e.size};
    return {};
}

QString parent_folder(const QString& folder)
{
    // The last "/" that is not the folder's own last character.
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
    if (slash < 0)
        return folder;
    return folder.left(slash + 1);
}

}  // namespace transfer
