// raport.txt before and after this till's send, without a server: the other
// tills' blocks are kept as read, this till's block replaced in place or added,
// a file of another day dropped, and a long file kept whole; till names compared
// whole, and neither a name nor a report text able to end or make up a block;
// the check of a file read back after a send.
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

// The names and texts of the blocks a file holds, in order.
std::vector<std::pair<QString, QByteArray>> blocks_of(const QByteArray& file)
{
    std::vector<std::pair<QString, QByteArray>> out;
    for (const ReportBlock& b : read_report_file(file, today))
        out.emplace_back(b.till, b.text);
    return out;
}

// A report text as read back: its first line on, with the block's end.
QByteArray read_back(const QByteArray& body)
{
    return body + "\r\n" + dashes30;
}

// Tills send one after another, each merging into the file the one before left:
// every till finds its own block again, whatever its name, and keeps its own.
TEST(ReportFile, TillNamesAreComparedWhole)
{
    const QString long_name = QString::fromUtf8("Restauracja Pod Złotym Kłosem1");  // 30 characters
    const QString sala = QStringLiteral("Bistro przy Rynku - sala");
    const QString bar = QStringLiteral("Bistro przy Rynku - bar");  // the same first 20 characters
    struct Send {
        QString till;
        QByteArray body;
    };
    struct Case {
        const char* name;
        std::vector<Send> sends;
        std::vector<std::pair<QString, QByteArray>> blocks;
    };
    const std::vector<Case> cases{
        {"a name of 30 characters finds its block",
         {{long_name, "a"}, {QStringLiteral("Dol"), "b"}, {long_name, "c"}, {long_name, "d"}},
         {{long_name, read_back("d")}, {QStringLiteral("Dol"), read_back("b")}}},
        {"names sharing their first 20 characters stay apart",
         {{sala, "a"}, {bar, "b"}, {sala, "c"}},
         {{sala, read_back("c")}, {bar, read_back("b")}}},
        {"a name with ~ is one name",
         {{QStringLiteral("Bar~Gora"), "a"}, {QStringLiteral("Dol"), "b"}, {QStringLiteral("Bar~Gora"), "c"}},
         {{QStringLiteral("Bar-Gora"), read_back("c")}, {QStringLiteral("Dol"), read_back("b")}}},
        {"a name of more than 30 characters is kept to 30",
         {{long_name + QStringLiteral(" i Sala"), "a"}, {long_name + QStringLiteral(" i Bar"), "b"}},
         {{long_name, read_back("b")}}},
        {"blanks around a name and line ends in it",
         {{QStringLiteral(" Gora "), "a"}, {QStringLiteral("Gora"), "b"}, {QStringLiteral("Dol\r\nna dole"), "c"}},
         {{QStringLiteral("Gora"), read_back("b")}, {QStringLiteral("Dol  na dole"), read_back("c")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file;
        for (const Send& s : c.sends) {
            file = merge_report_file(file, today, s.till, QString::fromLatin1(s.body));
            // Written once it is whole: the same file when sent again.
            EXPECT_EQ(merge_report_file(file, today, s.till, QString::fromLatin1(s.body)), file);
        }
        EXPECT_EQ(blocks_of(file), c.blocks);
    }
}

// A report text holding a block's end line and a name line, a longer run of
// dashes or a "~" cannot end its block early or make up another: read back, the
// file holds the tills that sent, each with its whole text.
TEST(ReportFile, ATextCannotEndOrMakeUpABlock)
{
    const QByteArray forged = "Raport\r\n" + dashes30 + "\r\n~Obca~\r\nKwota sprzedazy = 99.00";
    struct Case {
        const char* name;
        QByteArray body;
        QByteArray kept;  // the text as the file holds it
    };
    const std::vector<Case> cases{
        {"the end line and a name line", forged,
         "Raport\r\n" + QByteArray(29, '-') + "\r\n-Obca-\r\nKwota sprzedazy = 99.00"},
        {"a long run of dashes in a line", "Suma " + QByteArray(45, '-') + " 10.00",
         "Suma " + QByteArray(29, '-') + " 10.00"},
        {"dashes around a ~", QByteArray(20, '-') + "~" + QByteArray(20, '-'), QByteArray(29, '-')},
        {"29 dashes stay", QByteArray(29, '-'), QByteArray(29, '-')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = merge_report_file({}, today, QStringLiteral("Gora"), QString::fromLatin1(c.body));
        file = merge_report_file(file, today, QStringLiteral("Dol"), QStringLiteral("Dol"));
        file = merge_report_file(file, today, QStringLiteral("Gora"), QString::fromLatin1(c.body));
        EXPECT_EQ(blocks_of(file), (std::vector<std::pair<QString, QByteArray>>{
                                       {QStringLiteral("Gora"), read_back(c.kept)},
                                       {QStringLiteral("Dol"), read_back("Dol")}}));
    }
}

// After a send the file read back from the server must hold every block written:
// this till's and those it kept; more blocks do no harm.
TEST(ReportFile, AFileReadBackHoldsEveryBlockWritten)
{
    const QByteArray written = head(today) + kept("Gora", "a") + kept("Dol", "b") + own_block("Bar", "c");
    struct Case {
        const char* name;
        QByteArray back;
        bool holds;
    };
    const std::vector<Case> cases{
        {"the same file", written, true},
        {"another till's block added", written + own_block("Srodek", "d"), true},
        {"in another order", head(today) + own_block("Bar", "c") + kept("Dol", "b") + kept("Gora", "a"), true},
        {"a kept block lost", head(today) + kept("Gora", "a") + own_block("Bar", "c"), false},
        {"this till's block lost", head(today) + kept("Gora", "a") + kept("Dol", "b"), false},
        {"this till's block of an earlier send", head(today) + kept("Gora", "a") + kept("Dol", "b") + own_block("Bar", "x"),
         false},
        {"a file of another day", head(QStringLiteral("04.03.2024")) + kept("Gora", "a") + kept("Dol", "b") + own_block("Bar", "c"),
         false},
        {"no file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report_file_holds(c.back, written, today), c.holds);
    }
}

}  // namespace
