// The price announcement: the bytes each side writes, and what a reading of any
// file gives.
#include "common/catalog/announcement.h"

#include <gtest/gtest.h>

using namespace catalog;

TEST(Announcement, WritesTheSentAndTheTillForms)
{
    // Each value is framed as "~value#" with CR LF behind it, and the list closes with "end". The
    // sent form carries status 0 and then the four names in argument order, without date or time
    // records, so two swapped arguments would show up here.
    EXPECT_EQ(write_announcement(prices_sent(QStringLiteral("produkty Firma_Kasa.fix"), QStringLiteral("menu Firma_Kasa.fix"),
                                             QStringLiteral("produkty Firma_Kasa.baz"),
                                             QStringLiteral("menu Firma_Kasa.baz"))),
              QByteArray("~0#\r\n~produkty Firma_Kasa.fix#\r\n~menu Firma_Kasa.fix#\r\n~produkty Firma_Kasa.baz#\r\n"
                         "~menu Firma_Kasa.baz#\r\n~end#\r\n"));
    // The odd seconds matter: 9:05:41 has to come out as "09:05", cut to the minute and not
    // rounded up to 09:06. The one-digit day, month and hour check the zero padding, so 7 March
    // gives "07.03.2026".
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 41));
    EXPECT_EQ(write_announcement(till_step(announcement_status::fetched, moment,
                                           QStringLiteral("Firma/Kasa/produkty Firma_Kasa.fix"),
                                           QStringLiteral("Firma/Kasa/menu Firma_Kasa.fix"))),
              QByteArray("~1#\r\n~07.03.2026#\r\n~09:05#\r\n~Firma/Kasa/produkty Firma_Kasa.fix#\r\n"
                         "~Firma/Kasa/menu Firma_Kasa.fix#\r\n~end#\r\n"));
    // Names are Windows-1250 bytes.
    EXPECT_EQ(write_announcement(till_step(announcement_status::activated, moment, QStringLiteral("Żabka/ł.fix"),
                                           QStringLiteral("m")))
                  .left(36),
              QByteArray("~2#\r\n~07.03.2026#\r\n~09:05#\r\n~\xAF" "abka/\xB3"));
}

// The first two rows pass the writer's own bytes to the reader, so a change to the form on one
// side alone breaks them. The other rows are literal bytes and pin down what the reader accepts
// whatever the writer does.
TEST(Announcement, ReadsWhatWasWrittenAndRejectsTheRest)
{
    const Announcement sent = prices_sent(QStringLiteral("a.fix"), QStringLiteral("b.fix"), QStringLiteral("a.baz"),
                                          QStringLiteral("b.baz"));
    const Announcement step = till_step(announcement_status::activated, QDateTime(QDate(2026, 12, 31), QTime(23, 59)),
                                        QStringLiteral("F/K/a.fix"), QStringLiteral("F/K/b.fix"));
    const struct {
        QByteArray bytes;
        int status;
        // Left empty for the sent form, which has no such records, and for unreadable input.
        // QString compares null and empty as equal, so these rows do not tell the two apart.
        QString date, time;
        QStringList files;
    } cases[] = {
        {write_announcement(sent), announcement_status::sent, {}, {}, sent.files},
        {write_announcement(step), announcement_status::activated, "31.12.2026", "23:59", step.files},
        // The till's own lines, written by hand: blanks and line ends around records do not matter.
        {"~1#\r\n~01.02.2026#\r\n~10:00#\r\n~F/K/p.fix#\r\n~F/K/m.fix#\r\n~end#\r\n", announcement_status::fetched,
         "01.02.2026", "10:00", {"F/K/p.fix", "F/K/m.fix"}},
        // Records after "end" are not part of it; a file without "end" ends with its bytes.
        {"~0#~x#~end#~y#", announcement_status::sent, {}, {}, {"x"}},
        {"~0#~x#~y", announcement_status::sent, {}, {}, {"x", "y"}},
        // A value ending in "~" is one record, not two.
        {"~0#~x~#\r\n~y#\r\n~end#", announcement_status::sent, {}, {}, {"x~", "y"}},
        {"", announcement_status::unreadable, {}, {}, {}},
        {"~end#", announcement_status::unreadable, {}, {}, {}},
        {"~3#~x#~end#", announcement_status::unreadable, {}, {}, {}},
        {"no records", announcement_status::unreadable, {}, {}, {}},
    };
    // All four fields are compared for the unreadable rows as well: "~3#~x#~end#" has to give no
    // files, although a well-formed record stands behind the unknown status.
    for (const auto& c : cases) {
        const Announcement a = read_announcement(c.bytes);
        EXPECT_EQ(a.status, c.status) << c.bytes.toStdString();
        EXPECT_EQ(a.date, c.date) << c.bytes.toStdString();
        EXPECT_EQ(a.time, c.time) << c.bytes.toStdString();
        EXPECT_EQ(a.files, c.files) << c.bytes.toStdString();
    }
}
