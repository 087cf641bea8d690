/*
 * Follows FTP directory listing text from single lines to a finished table, then to lookups in
 * that table, and finishes with the path and URL forms used to address a server. The line parser
 * fills output variables from a text channel, while the table parser takes a whole listing at once
 * and gives entries that a lookup searches by name and kind. The input is literal text and no test
 * here opens a connection. Lines that show a time carry no year, so the clock has to be set before
 * they are parsed.
 */
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

TEST(Listing, ParsesUnixLongListingLines)
{
    // Lines with a time get their year from this moment: "Mar 05 14:07" is already past and
    // becomes 2026, while "Dec 24 18:00" would lie twelve days ahead and becomes 2025.
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(11, 0)));
    struct Case {
        QByteArray line;
        // Kind 1 is a file or link and 2 a folder; rows without a name hold 0, which is not
        // compared. A month that is not recognised, such as "MAR", is expected as 0 and the line
        // is still parsed.
        int kind, links, month, day;
        qint64 size;
        // A line that gives a year has no time of day, and one second past midnight stands in for
        // it.
        const char* date_time;
        QString name;
    } cases[] = {
        {"-rw-r--r--   1 root     root         1234 Mar 05 14:07 produkty.baz", 1, 1, 3, 5, 1234,
         "05.03.2026 14:07:00", QStringLiteral("produkty.baz")},
        {"drwxr-xr-x   2 kasa     kasa         4096 Nov 30  2023 Raporty", 2, 2, 11, 30, 4096,
         "30.11.2023 00:00:01", QStringLiteral("Raporty")},
        {"-rw-r--r--   1 u  g   7 Jan  2 09:15 menu   z  blankami.baz", 1, 1, 1, 2, 7, "02.01.2026 09:15:00",
         QStringLiteral("menu   z  blankami.baz")},
        {"-rw-r--r--   1 u  g   7 MAR  2 09:15 DUZE.TXT", 1, 1, 0, 2, 7, "02.00.2026 09:15:00",
         QStringLiteral("DUZE.TXT")},
        // Later in the year than today: listed last year.
        {"-rw-r--r--   1 u  g   9 Dec 24 18:00 wigilia.txt", 1, 1, 12, 24, 9, "24.12.2025 18:00:00",
         QStringLiteral("wigilia.txt")},
        // A server clock a few hours ahead is not the future.
        {"-rw-r--r--   1 u  g   9 Dec 12 17:30 dzis.txt", 1, 1, 12, 12, 9, "12.12.2026 17:30:00",
         QStringLiteral("dzis.txt")},
        // The permission letter decides, not the link count.
        {"drwxr-xr-x   1 u  g   0 Feb 10  2024 Nowe", 2, 1, 2, 10, 0, "10.02.2024 00:00:01", QStringLiteral("Nowe")},
        {"-rw-r--r--   3 u  g   5 Feb 10  2024 twardy", 1, 3, 2, 10, 5, "10.02.2024 00:00:01",
         QStringLiteral("twardy")},
        {"lrwxrwxrwx   1 u  g   5 Feb 10  2024 lacze -> cel", 1, 1, 2, 10, 5, "10.02.2024 00:00:01",
         QStringLiteral("lacze -> cel")},
        {"\xbf\xf3\xb3w", 0, 0, 0, 0, 0, "00.00. 00:00:01", QString()},
        {"total 12", 0, 12, 0, 0, 0, "00.00. 00:00:01", QString()},
    };
    for (const Case& c : cases) {
        text::FieldChannel file(c.line + "\r\n");
        QString permissions, owner, date_time, name;
        // Starting at -1 shows that the parser itself writes the zeros expected for "total 12",
        // rather than leaving its outputs untouched.
        qint32 links = -1, group = -1, month = -1, day = -1;
        qint64 size = -1;
        ASSERT_TRUE(transfer::parse_listing_line(file, permissions, links, owner, group, size, month, day, date_time,
                                                 name));
        EXPECT_EQ(links, c.links) << c.line.constData();
        EXPECT_EQ(month, c.month) << c.line.constData();
        EXPECT_EQ(day, c.day) << c.line.constData();
        EXPECT_EQ(size, c.size) << c.line.constData();
        EXPECT_EQ(date_time, QString::fromLatin1(c.date_time)) << c.line.constData();
        EXPECT_EQ(name, c.name) << c.line.constData();
        if (!name.isEmpty()) {
            EXPECT_EQ(transfer::listing_kind(permissions, links), c.kind) << c.line.constData();
        }
        // The channel held one line, so a second call has to report the end of the input.
        EXPECT_FALSE(transfer::parse_listing_line(file, permissions, links, owner, group, size, month, day, date_time,
                                                  name));
    }
    // 29 February listed with a time early in a year without that day.
    io::set_clock(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    text::FieldChannel file("-rw-r--r--   1 u  g   9 Feb 29 10:00 luty.txt\r\n");
    QString permissions, owner, date_time, name;
    qint32 links = 0, group = 0, month = 0, day = 0;
    qint64 size = 0;
    ASSERT_TRUE(
        transfer::parse_listing_line(file, permissions, links, owner, group, size, month, day, date_time, name));
    // By month and day alone the line would fit 2025, which has no 29 February, so the year goes
    // back to 2024.
    EXPECT_EQ(date_time, QStringLiteral("29.02.2024 10:00:00"));
    // Keeps the March 2025 date from carrying over into tests that run later in the same process.
    io::set_clock({});
}

TEST(Listing, TableSkipsLinesWithoutANameAndKeepsNamesWhole)
{
    const transfer::Listing t = transfer::parse_listing("total 12\r\n"
                                                        "drwxr-xr-x   2 u g 4096 Nov 30  2023 Raporty\r\n"
                                                        "drwxr-xr-x   2 u g 4096 Nov 30  2023 .\r\n"
                                                        "-rw-r--r--   1 u g   12 Nov 30  2023 "
                                                        "\xbf\xf3\xb3w z blankiem.txt\r\n");
    // Four lines give two entries: the total line and "." are dropped. The check is fatal because
    // the entries are indexed below.
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].name, QStringLiteral("Raporty"));
    EXPECT_EQ(t[0].kind, transfer::EntryKind::folder);
    EXPECT_EQ(t[0].time, QDateTime(QDate(2023, 11, 30), QTime(0, 0, 1)));
    // The name arrives as Windows-1250 bytes, and its spaces must not cut it short.
    EXPECT_EQ(t[1].name, QString::fromUtf8("żółw z blankiem.txt"));
    EXPECT_EQ(t[1].kind, transfer::EntryKind::file);
}

TEST(Listing, ExistenceTestIgnoresCaseAndKeepsKindsApart)
{
    const transfer::Listing listing = transfer::parse_listing("total 8\r\n"
                                                              "drwxr-xr-x   2 u g 4096 Nov 30  2023 Raporty\r\n"
                                                              "-rw-r--r--   1 u g  321 Feb  1  2024 CS.s\r\n");
    struct Case {
        const char* name;
        // The kind asked for and the kind returned, where 0 asks for either and also means nothing
        // was found. "RAPORTY" asked for as a file (1) gives 0, since that entry is a folder.
        int kind, found;
        qint64 size;
    } cases[] = {
        {"cs.s", 1, 1, 321}, {"CS.S", 0, 1, 321},    {"cs.s", 2, 0, 0}, {"raporty", 2, 2, 4096},
        {"RAPORTY", 1, 0, 0}, {"raporty", 3, 0, 0}, {"cs.s", 3, 0, 0}, {"brak", 1, 0, 0},
    };
    for (const Case& c : cases) {
        const transfer::FoundEntry found =
            transfer::find_entry(listing, QString::fromLatin1(c.name), transfer::EntryKind(c.kind));
        EXPECT_EQ(int(found.kind), c.found) << c.name << " " << c.kind;
        if (c.found) {
            EXPECT_EQ(found.size, c.size) << c.name;
        }
    }
    EXPECT_EQ(transfer::find_entry(listing, QStringLiteral("cs.s"), transfer::EntryKind::file).time,
              QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1)));
}

TEST(Listing, GoingUpAndServerPaths)
{
    // The result keeps its closing slash, and the root is its own parent, so going up repeatedly
    // stops there.
    const std::pair<const char*, const char*> up[] = {
        {"/f/t", "/f/"}, {"/f", "/"}, {"/", "/"}, {"/firma/kasa/Nowe", "/firma/kasa/"}};
    for (const auto& [from, to] : up)
        EXPECT_EQ(transfer::parent_folder(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;

    transfer::FtpClient c;
    EXPECT_EQ(c.absolute(QStringLiteral("firma\\kasa/")), QStringLiteral("/firma/kasa"));
    // The two ".." after b remove b and a, the third has nothing left to remove at the root, and
    // the empty segment is dropped, leaving "/c".
    EXPECT_EQ(c.absolute(QStringLiteral("/a/./b/../../..//c")), QStringLiteral("/c"));
    // The leading slash is sent as %2F because an FTP URL path otherwise starts from the login
    // folder. Letters are escaped as Windows-1250 bytes, and "#" as %23 so that it does not begin
    // a fragment.
    EXPECT_EQ(transfer::FtpClient::url(QStringLiteral("127.0.0.1:2121"), QString::fromUtf8("/Firma A/żółw#1.jpg"), false),
              QByteArray("ftp://127.0.0.1:2121/%2FFirma%20A/%BF%F3%B3w%231.jpg"));
    // With the last argument true the URL ends in a slash, which libcurl takes as a request for a
    // folder listing.
    EXPECT_EQ(transfer::FtpClient::url(QStringLiteral("h"), QStringLiteral("/a"), true), QByteArray("ftp://h/%2Fa/"));
}
