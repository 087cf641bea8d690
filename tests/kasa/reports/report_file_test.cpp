// raport.txt before and after this till's send, without a server: the other
// tills' blocks are kept as read, this till's block replaced in place or added,
// a file of another day dropped, and a long file kept whole.
#include "kasa/reports/report_file.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

const QString today = QStringLiteral("05.03.2024");
const QByteArray dashes30(30, '-');
const QByteArray dashes32(32, '-');

QByteArray head(const QString& day)
{
    return "   \r\n~" + day.toLatin1() + "~\r\n    \r\n";
}

QByteArray own_block(const QByteArray& till, const QByteArray& body)
{
    return "~" + till + "~\r\n" + body + "\r\n" + dashes32 + "\r\n";
}

// A block as another till wrote it (its own 32 dashes).
QByteArray other(const QByteArray& till, const QByteArray& body)
{
    return own_block(till, body);
}

// The same block as this till writes it back: up to the first 30 dashes.
QByteArray kept(const QByteArray& till, const QByteArray& body)
{
    return "~" + till + "~\r\n" + body + "\r\n" + dashes30 + "\r\n";
}

TEST(ReportFile, MergeTable)
{
    const QString body = QStringLiteral("Raport dobowy 2024.3.5\r\nKwota sprzedazy = 10.00\r\n");
    const QByteArray b = body.toLatin1();
    const QByteArray a1 = "Raport dobowy 2024.3.5\r\nKwota sprzedazy = 1.00\r\n";
    const QByteArray a2 = "Raport dobowy 2024.3.5\r\nKwota sprzedazy = 2.00\r\n";
    struct Case {
        const char* name;
        QByteArray before, after;
    };
    QByteArray many = head(today), many_after = head(today);
    for (int n = 0; n < 25; ++n) {
        const QByteArray t = "Kasa" + QByteArray::number(n);
        many += other(t, a1);
        many_after += kept(t, a1);
    }
    many_after += own_block("Bar", b);
    const std::vector<Case> cases{
        {"no file", {}, head(today) + own_block("Bar", b)},
        {"appended after two tills", head(today) + other("Gora", a1) + other("Dol", a2),
         head(today) + kept("Gora", a1) + kept("Dol", a2) + own_block("Bar", b)},
        {"replaced in place", head(today) + other("Gora", a1) + other("Bar", a2) + other("Dol", a2),
         head(today) + kept("Gora", a1) + own_block("Bar", b) + kept("Dol", a2)},
        {"yesterday's file dropped", head(QStringLiteral("04.03.2024")) + other("Gora", a1),
         head(today) + own_block("Bar", b)},
        {"more than 21 blocks kept", many, many_after},
        {"a block cut short gets its end", head(today) + "~Gora~\r\nKwota sprzedazy = 1.00\r\n",
         head(today) + "~Gora~\r\nKwota sprzedazy = 1.00\r\n\r\n" + dashes32 + "\r\n" + own_block("Bar", b)},
        {"garbage", QByteArray("\x00\xff~~~\r\n", 8), head(today) + own_block("Bar", b)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(merge_report_file(c.before, today, QStringLiteral("Bar"), body), c.after);
    }
}

TEST(ReportFile, SecondSendGivesTheSameFile)
{
    const QString body = QStringLiteral("Kwota sprzedazy = 10.00\r\n");
    const QByteArray first =
        merge_report_file(head(today) + other("Gora", "x\r\n") + other("Dol", "y\r\n"), today, "Bar", body);
    EXPECT_EQ(merge_report_file(first, today, QStringLiteral("Bar"), body), first);
    const QByteArray changed = merge_report_file(first, today, QStringLiteral("Bar"), QStringLiteral("inny\r\n"));
    EXPECT_EQ(changed, head(today) + kept("Gora", "x\r\n") + kept("Dol", "y\r\n") + own_block("Bar", "inny\r\n"));
}

TEST(ReportFile, ReaderTakesNamesAndTextsOfTheDay)
{
    const auto blocks = read_report_file(head(today) + other("Gora", "  \r\nRaport\r\n"), today);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].till, QStringLiteral("Gora"));
    EXPECT_EQ(blocks[0].text, "Raport\r\n\r\n" + dashes30);
    EXPECT_TRUE(read_report_file(head(today), QStringLiteral("06.03.2024")).empty());
}

}  // namespace
