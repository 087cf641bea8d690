/*
 * Turns the price announcement into a flat list of "~value#" records and back. A record's place
 * gives its meaning: first the status, then a date and a time for the till's two steps, then file
 * names. The writer and the reader must therefore keep to the same order.
 */
#include "common/catalog/announcement.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"

namespace catalog {

Announcement prices_sent(const QString& products_fix, const QString& menu_fix, const QString& products,
                         const QString& menu)
{
    return {.status = announcement_status::sent, .files = {products_fix, menu_fix, products, menu}};
}

Announcement till_step(int status, const QDateTime& moment, const QString& products_fix, const QString& menu_fix)
{
    return {.status = status,
            .date = moment.date().toString(QStringLiteral("dd.MM.yyyy")),
            .time = moment.time().toString(QStringLiteral("hh:mm")),
            .files = {products_fix, menu_fix}};
}

QByteArray write_announcement(const Announcement& a)
{
    QStringList values{QString::number(a.status)};
    // The reader takes the files from the fourth record for these statuses, so date and time are
    // written even when empty.
    if (a.status != announcement_status::sent)
        values << a.date << a.time;
    values << a.files << QStringLiteral("end");
    QString out;
    for (const QString& v : values)
        out += QLatin1Char('~') + v + QStringLiteral("#\r\n");
    return text::to_cp1250(out);
}

Announcement read_announcement(const QByteArray& bytes)
{
    QStringList r;
    text::FieldChannel ch(bytes);
    while (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), 100, QStringLiteral("#"));
        // An empty value before the end of the file is kept, so that the values behind it hold
        // their places.
        if (ch.field_text == QLatin1String("end") || (ch.at_end() && ch.field_text.isEmpty()))
            break;
        r << ch.field_text;
        // On past the record's "#": a value ending in "~" would otherwise open an
        // empty record at its own last byte.
        ch.skip_to_mark(QStringLiteral("#"));
    }
    Announcement a;
    // Without records value(0) is an empty string, which matches no status and leaves the default,
    // unreadable.
    const QString status = r.value(0);
    if (status == QLatin1String("0")) {
        a.status = announcement_status::sent;
        a.files = r.mid(1);
    } else if (status == QLatin1String("1") || status == QLatin1String("2")) {
        a.status = status == QLatin1String("1") ? announcement_status::fetched : announcement_status::activated;
        a.date = r.value(1);
        a.time = r.value(2);
        a.files = r.mid(3);
    }
    return a;
}

}  // namespace catalog
