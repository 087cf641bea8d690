/*
 * Runs field_reader over short byte strings and checks what each call leaves in the channel:
 * field_text, field_number and the position the next call searches from. The calls share that
 * position, so their order matters: the mark that closes one field can open the next, as "=" does
 * in "~A=1#". Further tests pin the position itself, reading by line, the decimal comma, and a
 * channel whose file could not be opened.
 */
#include "common/text/codec.h"
#include "common/text/field_reader.h"

#include <gtest/gtest.h>

using text::FieldChannel;

namespace {

// One field_reader call and its outcome: open mark, longest value taken, close mark, then the
// expected text and number. The number is 0 where the text does not begin with one.
struct Step {
    const char* open;
    int max;
    const char* close;
    const char* text;
    double number;
};

// The steps run in turn on one channel, so each starts where the one before it stopped.
struct Case {
    const char* name;
    const char* data;
    std::vector<Step> steps;
};

}  // namespace

TEST(FieldReader, ReadsFieldsInTurn)
{
    // The number is read from the front of the text, so "01.02.2026" gives 1.02: the second point
    // ends it. In the last row "d" is written \x64, because a plain d after \xf3 would count as
    // one more hex digit.
    const Case cases[] = {
        {"key and value", "~Firma=Kasa#\r\n", {{"~", 30, "=", "Firma", 0}, {"=", 30, "#", "Kasa", 0}}},
        {"line ends before the mark are skipped", "\r\n\r\n~A=1#\r\n~B=2#",
         {{"~", 5, "=", "A", 0}, {"=", 5, "#", "1", 1}, {"~", 5, "=", "B", 0}, {"=", 5, "#", "2", 2}}},
        {"value of exactly max_len, the close mark found at once", "~abcd=xy#",
         {{"~", 4, "=", "abcd", 0}, {"=", 2, "#", "xy", 0}}},
        {"over-long value cut, the rest skipped to the next open mark", "~abcdefgh=12#",
         {{"~", 3, "=", "abc", 0}, {"=", 10, "#", "12", 12}}},
        {"blanks trimmed", "~  Anna  =", {{"~", 20, "=", "Anna", 0}}},
        {"empty value", "~=#", {{"~", 20, "=", "", 0}, {"=", 20, "#", "", 0}}},
        {"end of file before the open mark", "abc", {{"~", 20, "=", "", 0}}},
        {"end of file inside a field", "~12.5ab", {{"~", 20, "=", "12.5ab", 12.5}}},
        {"a two-character mark is never found", "~ab=cd#", {{"~=", 20, "#", "", 0}, {"~", 20, "==", "", 0}}},
        {"equal marks with empty fields move on", "|01.02.2026||05.03.2026|",
         {{"|", 10, "|", "01.02.2026", 1.02}, {"|", 10, "|", "", 0}, {"|", 10, "|", "05.03.2026", 5.03}}},
        {"numbers", "~12.5=abc#-3#", {{"~", 9, "=", "12.5", 12.5}, {"=", 9, "#", "abc", 0}, {"#", 9, "#", "-3", -3}}},
        {"Windows-1250 text", "~\xa3\xf3\x64\x9f=zupa#", {{"~", 9, "=", "Łódź", 0}, {"=", 9, "#", "zupa", 0}}},
    };
    for (const Case& c : cases) {
        FieldChannel ch{QByteArray(c.data)};
        for (const Step& s : c.steps) {
            // The next call overwrites both results, so they are checked within the step.
            ch.field_reader(QString::fromUtf8(s.open), s.max, QString::fromUtf8(s.close));
            EXPECT_EQ(ch.field_text, QString::fromUtf8(s.text)) << c.name;
            EXPECT_DOUBLE_EQ(ch.field_number, s.number) << c.name;
        }
    }
}

TEST(FieldReader, StepsBackOneByteBeforeTheCloseMark)
{
    FieldChannel ch{QByteArray("~Firma=Kasa#")};
    ch.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
    EXPECT_EQ(ch.pos(), 5);  // on the last "a" of "Firma"
    // The "=" at 6 was not used up by the first call, so it can open this field.
    ch.field_reader(QStringLiteral("="), 30, QStringLiteral("#"));
    EXPECT_EQ(ch.pos(), 10);
    // Nothing follows the "#" at 11, so the search for a close mark runs to the end.
    ch.field_reader(QStringLiteral("#"), 30, QStringLiteral("~"));
    EXPECT_TRUE(ch.at_end());

    // An empty field leaves the position at its close mark, so that with equal
    // marks the next call opens there and does not find the same empty field again.
    FieldChannel empty{QByteArray("~=#")};
    empty.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
    EXPECT_EQ(empty.pos(), 1);
    FieldChannel bars{QByteArray("||x|")};
    bars.field_reader(QStringLiteral("|"), 30, QStringLiteral("|"));
    EXPECT_EQ(bars.field_text, QString());
    EXPECT_EQ(bars.pos(), 1);
    bars.field_reader(QStringLiteral("|"), 30, QStringLiteral("|"));
    EXPECT_EQ(bars.field_text, QStringLiteral("x"));

    // Over-long: the position stays after the last character taken.
    FieldChannel cut{QByteArray("~abcdef=")};
    // Takes "ab" from 1 and 2 and stops on the "c" at 3. There is no step back, as no close mark
    // was met.
    cut.field_reader(QStringLiteral("~"), 2, QStringLiteral("="));
    EXPECT_EQ(cut.pos(), 3);
}

TEST(FieldReader, SkipToMarkAndLines)
{
    FieldChannel ch{QByteArray("abc*def\r\nline two\nlast")};
    // The position goes past the mark: "*" is at 3, reading goes on at 4.
    ch.skip_to_mark(QStringLiteral("*"));
    EXPECT_EQ(ch.pos(), 4);
    // CR LF and a lone LF both end a line and are not part of the text; the last line needs
    // neither.
    EXPECT_EQ(ch.read_line(), QStringLiteral("def"));
    EXPECT_EQ(ch.read_line(), QStringLiteral("line two"));
    EXPECT_EQ(ch.read_line(), QStringLiteral("last"));
    EXPECT_TRUE(ch.at_end());
    ch.seek(0);
    // A mark that does not occur takes the channel to its end.
    ch.skip_to_mark(QStringLiteral("@"));
    EXPECT_TRUE(ch.at_end());
}

TEST(FieldReader, TextToNumberTakesADecimalComma)
{
    // leading_number, by contrast, stops at the comma and reads "1,5" as 1.
    EXPECT_DOUBLE_EQ(text::text_to_number(QStringLiteral("12,50")), 12.5);
    EXPECT_DOUBLE_EQ(text::text_to_number(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(text::text_to_number(QStringLiteral("x1,5")), 0);
}

TEST(FieldReader, MissingFileGivesAnEmptyChannel)
{
    FieldChannel ch;
    // After a failed open, field_reader can still be called and gives empty text.
    EXPECT_FALSE(ch.open(QStringLiteral("/nonexistent/init.inf")));
    EXPECT_TRUE(ch.at_end());
    ch.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
    EXPECT_EQ(ch.field_text, QString());
}
