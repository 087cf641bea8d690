#include "common/text/codec.h"
#include "common/text/command_line.h"
#include "common/text/numbers.h"
#include "common/text/polish.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

using namespace text;

TEST(Codec, PolishLettersRoundTripThroughWindows1250)
{
    const QString s = QString::fromUtf8("Zażółć gęślą jaźń ŁÓDŹ zł.");
    const QByteArray b = to_cp1250(s);
    // One byte for each character, as every letter here has a place in the code page.
    EXPECT_EQ(b.size(), s.size());
    // Fixed bytes, because a round trip alone would also pass with a table that is wrong in the
    // same way in both directions.
    EXPECT_EQ(QByteArray("\xa3\xf3\x64\x9f"), to_cp1250(QString::fromUtf8("Łódź")));
    EXPECT_EQ(from_cp1250(b), s);
    EXPECT_EQ(from_cp1250('\xb3'), QString::fromUtf8("ł"));
}

// The code page is a table of our own: every byte reads, and every character
// writes, as the system's Windows-1250 converter does it (characters without a
// byte as SUB, or not at all for the ignorable ones; a pair of surrogates as one
// character, half a pair as SUB).
TEST(Codec, EveryByteAndEveryCharacterAsTheConverterDoes)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // The first input has bytes above 127, the next two have none and the last is empty, so a
    // separate path for plain ASCII would be checked as well.
    for (const QByteArray& bytes : {all, all.left(128), QByteArray("~001=12:00:00\r\n_Ewa="), QByteArray()}) {
        QStringDecoder decoder("windows-1250");
        EXPECT_EQ(from_cp1250(bytes), decoder.decode(bytes)) << bytes.size();
    }
    // Ties the one-byte overload to the array one, which the loop above compares with the
    // converter.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(from_cp1250(char(b)), from_cp1250(QByteArray(1, char(b)))) << b;

    // Each character on its own, so that one the converter drops cannot shift
    // the others.
    int differing = 0;
    // The count goes up only on a mismatch, as && skips it otherwise. The first ten are reported,
    // so that a broken table does not flood the output, and the total is checked at the end. A new
    // encoder for each text keeps half a pair from carrying over into the next.
    auto written_alike = [&](const QString& s) {
        QStringEncoder encoder("windows-1250");
        const QByteArray expected = encoder.encode(s);
        if (to_cp1250(s) != expected && ++differing <= 10)
            ADD_FAILURE() << "U+" << std::hex << s.toUcs4().value(0) << ": " << to_cp1250(s).toHex().constData()
                          << " instead of " << expected.toHex().constData();
    };
    // Surrogates are left out here, being no characters on their own; they come in strings below.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c))
            written_alike(QString(QChar(char16_t(c))));
    }
    // Characters of two UTF-16 units, chosen at the edges of the ignorable ranges: 0x1BCA0 and
    // 0x1BCA3 are the ends of one, 0x1BC9F and 0x1BCA4 lie just outside it. A limit that is off by
    // one shows here.
    for (char32_t c : {0x10000u, 0x1F600u, 0x1BC9Fu, 0x1BCA0u, 0x1BCA3u, 0x1BCA4u, 0x1D172u, 0x1D173u, 0x1D17Au,
                       0x1D17Bu, 0xDFFFFu, 0xE0000u, 0xE0001u, 0xE0FFFu, 0xE1000u, 0x10FFFFu})
        written_alike(QString::fromUcs4(&c, 1));
    // Half pairs in each position: a high half before a letter, a low half after one, the two in
    // the wrong order, and a high half that ends the text. The last string mixes a whole pair and
    // an ignorable joiner with ordinary letters.
    for (const QString& s : {QString(QChar(0xD800)) + QLatin1Char('x'), QLatin1Char('x') + QString(QChar(0xDC00)),
                             QString(QChar(0xDC00)) + QString(QChar(0xD800)), QString(QChar(0xD83D)),
                             QString::fromUtf8("Zażółć \U0001F600 \u200D€ gęślą")})
        written_alike(s);
    EXPECT_EQ(differing, 0);
}

// A text as a Windows-1250 file holds it: what is shown is what is written and
// read back; a character without a byte is "?", an ignorable one is left out.
TEST(Codec, TextAsTheCodePageHoldsIt)
{
    // "ë" has a byte and stays, "Ñ" has none and becomes "?". The emoji is two UTF-16 units but
    // gives one "?", and the joiner and U+FEFF vanish.
    const struct {
        const char* given;
        const char* held;
    } cases[] = {
        {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń"}, {"Zoë Ñandú", "Zoë ?andú"}, {"Иван", "????"},
        {"a\U0001F600b", "a?b"},  {"Ja\u200Dnek\uFEFF", "Janek"},   {"€ „x” – ©", "€ „x” – ©"},
        {"\x1a\t", "\x1a\t"},   {"", ""},
    };
    for (const auto& c : cases) {
        const QString held = as_cp1250_holds(QString::fromUtf8(c.given));
        EXPECT_EQ(held, QString::fromUtf8(c.held)) << c.given;
        // A second pass through the code page must lose nothing more.
        EXPECT_EQ(from_cp1250(to_cp1250(held)), held) << c.given;
    }
    // The lone high half must not swallow the letter after it.
    EXPECT_EQ(as_cp1250_holds(QString(QChar(0xD800)) + QLatin1Char('x')), QStringLiteral("?x"));
    // Every character: kept exactly when it reads back, else "?" exactly where SUB is written.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString one{QChar(char16_t(c))};
        const QString held = as_cp1250_holds(one);
        const QByteArray written = to_cp1250(one);
        // A character without a byte is written as SUB, which reads back as U+001A and so differs.
        // U+001A itself reads back whole and is kept, so finding SUB among the bytes is not enough
        // to call for a "?".
        if (from_cp1250(written) == one)
            EXPECT_EQ(held, one) << std::hex << quint32(c);
        else
            EXPECT_EQ(held, written.isEmpty() ? QString() : QStringLiteral("?")) << std::hex << quint32(c);
    }
}

TEST(NumberText, BlankBeforeNumbersThatAreNotNegative)
{
    // The blank stands where a minus would, so " 6" and "-2" are equally wide, and zero gets it
    // too. Large values keep all their digits, without an exponent.
    const struct { double v; const char* s; } cases[] = {
        {6, " 6"}, {-2, "-2"}, {12.5, " 12.5"}, {0.35, " 0.35"}, {0, " 0"},
        {100000, " 100000"}, {-0.5, "-0.5"}, {1234567.25, " 1234567.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_text(c.v), QString::fromLatin1(c.s)) << c.v;
}

TEST(NumberText, Pictures)
{
    // A "0" is a digit that is written even when it is zero, a "#" one that is left out: 0.5 in
    // "#.00" gives ".50". A whole part wider than the picture is not cut: 1234 in "000" stays
    // "1234". Rounding follows the decimal value, so 2.675 gives "2.68" although the nearest
    // double lies just below it. A value that rounds to zero loses its minus.
    const struct { double v; const char* pic; const char* s; } cases[] = {
        {5, "###0.00", "5.00"},       {12.345, "###0.00", "12.35"}, {1234.5, "###0.00", "1234.50"},
        {0, "###0.00", "0.00"},       {-3.1, "###0.00", "-3.10"},   {2.675, "0.00", "2.68"},
        {0.004, "0.00", "0.00"},      {-0.004, "0.00", "0.00"},     {7, "000", "007"},
        {1234, "000", "1234"},        {5, "00", "05"},              {31, "00", "31"},
        {42, "0000", "0042"},         {0.5, "#.00", ".50"},         {99999.999, "###0.00", "100000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture(c.v, QString::fromLatin1(c.pic)), QString::fromLatin1(c.s)) << c.v << " " << c.pic;
}

TEST(NumberText, GroszeAndLeadingNumbers)
{
    // The amount is a whole number of grosze, 100 to the zloty, so 5 needs a padding zero. The
    // minus belongs to the amount as a whole: in C++ -150 % 100 is -50, and that second sign must
    // not show.
    EXPECT_EQ(grosze_text(6000), QStringLiteral("60.00"));
    EXPECT_EQ(grosze_text(5), QStringLiteral("0.05"));
    EXPECT_EQ(grosze_text(-150), QStringLiteral("-1.50"));
    // The ends of the range: the most negative amount has no positive twin.
    EXPECT_EQ(grosze_text(std::numeric_limits<qint64>::min()), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ(grosze_text(std::numeric_limits<qint64>::max()), QStringLiteral("92233720368547758.07"));
    // Reading stops at the first character that does not fit: "7x" gives 7, and "1,5" gives 1
    // because only a point counts here.
    const struct { const char* s; double v; } cases[] = {
        {"12.5", 12.5}, {"abc", 0}, {"", 0}, {"  7x", 7}, {"-3.25zł", -3.25}, {"1,5", 1}, {".5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leading_number(QString::fromUtf8(c.s)), c.v) << c.s;
}

// The leading number is read to the last bit as the text conversion reads the
// same characters: blanks, a sign, digits, a point, digits.
TEST(NumberText, LeadingNumbersReadAsTheTextConversionDoes)
{
    // Values that are hard to get right to the last bit: 9007199254740993 is 2^53 + 1, which no
    // double holds, and the texts with 400 zeros lie beyond the largest and below the smallest
    // double. An "e" ends the number, and so does a digit outside ASCII: "12٣" gives 12, "٣4"
    // gives 0.
    QStringList texts = {QStringLiteral("+5"), QStringLiteral("-.5"), QStringLiteral("5."), QStringLiteral("+.25x"),
                         QStringLiteral("-0"), QStringLiteral("   -12.50 zł"), QStringLiteral("0.1"),
                         QStringLiteral("0.30000000000000004"), QStringLiteral("9007199254740993"),
                         QStringLiteral("2.2250738585072011e-308"), QStringLiteral("123456789012345678901234567890.5"),
                         QStringLiteral("1") + QString(400, QLatin1Char('0')), QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1"),
                         QStringLiteral("٣4"), QStringLiteral("12٣"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(".")};
    quint32 seed = 12345;
    // The fixed seed gives the same 2000 texts on each run, so a failure can be repeated. The low
    // eight bits are dropped because they vary least in such a generator: the lowest one merely
    // alternates.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int n = 0; n < 2000; ++n) {
        // Up to two blanks, sometimes a sign, up to 19 digits, and in about half the texts a point
        // with up to 19 more. Both runs of digits may be empty.
        QString t = QString(int(next() % 3), QLatin1Char(' '));
        if (next() % 3 == 0)
            t += next() % 2 ? QLatin1Char('-') : QLatin1Char('+');
        for (int d = int(next() % 20); d > 0; --d)
            t += QChar(u'0' + next() % 10);
        if (next() % 2) {
            t += QLatin1Char('.');
            for (int d = int(next() % 20); d > 0; --d)
                t += QChar(u'0' + next() % 10);
        }
        texts << t;
    }
    for (const QString& t : texts) {
        qsizetype end = 0;
        while (end < t.size() && t[end] == QLatin1Char(' '))
            ++end;
        const qsizetype start = end;
        if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
            ++end;
        bool digits = false;
        // A second point ends the number; at the end of the text both tests fail and the loop
        // stops.
        for (bool point = false;; ++end) {
            if (end < t.size() && t[end].unicode() >= u'0' && t[end].unicode() <= u'9')
                digits = true;
            else if (end < t.size() && t[end] == QLatin1Char('.') && !point)
                point = true;
            else
                break;
        }
        const double expected = digits ? t.mid(start, end - start).toDouble() : 0.0;
        const double got = leading_number(t);
        // Compared as bytes, since == takes 0.0 and -0.0 as equal and would hide a wrong sign. For
        // "-" alone the expected value is 0.0, without a sign.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << qPrintable(t) << " " << got << " " << expected;
    }
}

TEST(PolishNames, WeekdaysFromSundayAndGenitiveMonths)
{
    struct Case {
        int number;
        const char* name;
    };
    // Out of range: the last name.
    const Case days[] = {{1, "niedziela"}, {4, "środa"}, {7, "sobota"}, {8, "sobota"}, {0, "sobota"}};
    const Case months[] = {{1, "stycznia"}, {10, "października"}, {12, "grudnia"}, {13, "grudnia"}};

    // "x" is no weekday, so the first case fails if nothing is written.
    QString day = QStringLiteral("x");
    for (const Case& c : days) {
        weekday_name(c.number, day);
        EXPECT_EQ(day, QString::fromUtf8(c.name)) << c.number;
    }
    QString month = QStringLiteral("x");
    for (const Case& c : months) {
        month_name_genitive(c.number, month);
        EXPECT_EQ(month, QString::fromUtf8(c.name)) << c.number;
    }
}

TEST(PolishLetters, Folding)
{
    // All nine Polish letters in both cases; each becomes one ASCII letter of the same case. "Ł"
    // has no Unicode decomposition, so taking accents off would not be enough. Other characters
    // pass unchanged.
    const struct { const char* in; const char* out; } cases[] = {
        {"Łódź", "Lodz"}, {"Zażółć", "Zazolc"}, {"ĄĘÓŚŃŁĆŻŹ ąęóśńłćżź", "AEOSNLCZZ aeosnlczz"}, {"abc 123", "abc 123"},
        {"hurtownia@łódź.pl", "hurtownia@lodz.pl"}, {"Zamówienie", "Zamowienie"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folded_polish_letters(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CommandLine, SplitsFirmTillModeAndExtra)
{
    // The text between the two "@" is split at the slashes, and what stands outside them is
    // ignored. A part that is not given keeps its old value: "@F/K@" leaves mode and extra alone.
    // A fifth part is dropped, and a blank inside a part stays.
    const struct { const char* arg; const char* firm; const char* till; const char* mode; const char* extra; } cases[] = {
        {"@F/K/drukowanie@", "F", "K", "drukowanie", "old-e"},
        {"@F/K@", "F", "K", "old-m", "old-e"},
        {"@a/b/c/d/e@", "a", "b", "c", "d"},
        {"x@Firma/Kasa 2/zatwierdz@y", "Firma", "Kasa 2", "zatwierdz", "old-e"},
    };
    for (const auto& c : cases) {
        // New old values for each case, so that nothing carries over from the one before.
        CommandLine p{QStringLiteral("old-f"), QStringLiteral("old-t"), QStringLiteral("old-m"), QStringLiteral("old-e")};
        split_command_line(QString::fromUtf8(c.arg), p);
        EXPECT_EQ(p.firm, QString::fromUtf8(c.firm)) << c.arg;
        EXPECT_EQ(p.till, QString::fromUtf8(c.till)) << c.arg;
        EXPECT_EQ(p.mode, QString::fromUtf8(c.mode)) << c.arg;
        EXPECT_EQ(p.extra, QString::fromUtf8(c.extra)) << c.arg;
    }
}
