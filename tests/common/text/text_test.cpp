#include "common/text/codec.h"
#include "common/text/command_line.h"
#include "common/text/numbers.h"
#include "common/text/polish.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <limits>

using namespace text;

TEST(Codec, PolishLettersRoundTripThroughWindows1250)
{
    const QString s = QString::fromUtf8("Zażółć gęślą jaźń ŁÓDŹ zł.");
    const QByteArray b = to_cp1250(s);
    EXPECT_EQ(b.size(), s.size());
    EXPECT_EQ(QByteArray("\xa3\xf3\x64\x9f"), to_cp1250(QString::fromUtf8("Łódź")));
    EXPECT_EQ(from_cp1250(b), s);
    EXPECT_EQ(from_cp1250('\xb3'), QString::fromUtf8("ł"));
}

// Every byte, and every text of ASCII alone (which needs no converter opened),
// reads and writes as the Windows-1250 converter does it.
TEST(Codec, EveryByteReadsAndEveryAsciiTextWritesAsTheConverterDoes)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (const QByteArray& bytes : {all, all.left(128), QByteArray("~001=12:00:00\r\n_Ewa=")}) {
        QStringDecoder decoder("windows-1250");
        EXPECT_EQ(from_cp1250(bytes), decoder.decode(bytes)) << bytes.size();
    }
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decoder("windows-1250");
        EXPECT_EQ(from_cp1250(QByteArray(1, char(b))), decoder.decode(QByteArray(1, char(b)))) << b;
    }
    const QString ascii = QString::fromLatin1(all.left(128));
    QStringEncoder encoder("windows-1250");
    EXPECT_EQ(to_cp1250(ascii), QByteArray(encoder.encode(ascii)));
    EXPECT_EQ(to_cp1250(ascii), all.left(128));
}

TEST(NumberText, BlankBeforeNumbersThatAreNotNegative)
{
    const struct { double v; const char* s; } cases[] = {
        {6, " 6"}, {-2, "-2"}, {12.5, " 12.5"}, {0.35, " 0.35"}, {0, " 0"},
        {100000, " 100000"}, {-0.5, "-0.5"}, {1234567.25, " 1234567.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_text(c.v), QString::fromLatin1(c.s)) << c.v;
}

TEST(NumberText, Pictures)
{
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
    EXPECT_EQ(grosze_text(6000), QStringLiteral("60.00"));
    EXPECT_EQ(grosze_text(5), QStringLiteral("0.05"));
    EXPECT_EQ(grosze_text(-150), QStringLiteral("-1.50"));
    // The ends of the range: the most negative amount has no positive twin.
    EXPECT_EQ(grosze_text(std::numeric_limits<qint64>::min()), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ(grosze_text(std::numeric_limits<qint64>::max()), QStringLiteral("92233720368547758.07"));
    const struct { const char* s; double v; } cases[] = {
        {"12.5", 12.5}, {"abc", 0}, {"", 0}, {"  7x", 7}, {"-3.25zł", -3.25}, {"1,5", 1}, {".5", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leading_number(QString::fromUtf8(c.s)), c.v) << c.s;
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
    const struct { const char* in; const char* out; } cases[] = {
        {"Łódź", "Lodz"}, {"Zażółć", "Zazolc"}, {"ĄĘÓŚŃŁĆŻŹ ąęóśńłćżź", "AEOSNLCZZ aeosnlczz"}, {"abc 123", "abc 123"},
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.in);
        fold_polish_letters(s);
        EXPECT_EQ(s, QString::fromUtf8(c.out));
    }
    QString addr, subj;
    for (int i = 0; i < 2; ++i)
        fold_address_letters(QString::fromUtf8("hurtownia@łódź.pl"), QString::fromUtf8("Zamówienie"), addr, subj);
    EXPECT_EQ(addr, QStringLiteral("hurtownia@lodz.plhurtownia@lodz.pl"));
    EXPECT_EQ(subj, QStringLiteral("ZamowienieZamowienie"));
}

TEST(CommandLine, SplitsFirmTillModeAndExtra)
{
    const struct { const char* arg; const char* firm; const char* till; const char* mode; const char* extra; } cases[] = {
        {"@F/K/drukowanie@", "F", "K", "drukowanie", "old-e"},
        {"@F/K@", "F", "K", "old-m", "old-e"},
        {"@a/b/c/d/e@", "a", "b", "c", "d"},
        {"x@Firma/Kasa 2/zatwierdz@y", "Firma", "Kasa 2", "zatwierdz", "old-e"},
    };
    for (const auto& c : cases) {
        CommandLine p{QStringLiteral("old-f"), QStringLiteral("old-t"), QStringLiteral("old-m"), QStringLiteral("old-e")};
        split_command_line(QString::fromUtf8(c.arg), p);
        EXPECT_EQ(p.firm, QString::fromUtf8(c.firm)) << c.arg;
        EXPECT_EQ(p.till, QString::fromUtf8(c.till)) << c.arg;
        EXPECT_EQ(p.mode, QString::fromUtf8(c.mode)) << c.arg;
        EXPECT_EQ(p.extra, QString::fromUtf8(c.extra)) << c.arg;
    }
}
