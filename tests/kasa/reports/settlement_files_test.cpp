// The settlement day file against a golden file, read back whole and short, the
// last settlement read by the file's structure and its label, and the two list
// files of the cash-up.
#include "common/text/codec.h"
#include "kasa/reports/settlement_files.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace cashup;

namespace {

QByteArray data_file(const QString& name)
{
    QFile f(QStringLiteral(CASHUP_TEST_DATA "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

CountTable golden_table()
{
    CountTable t;
    // Each line as a day file record of these fields reads.
    auto put = [&t](int s, int n, const char* a, const char* b, const char* c) {
        t.line(s, n) = CountLine::read(QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c));
    };
    put(0, 0, "13080", "20", "10000");
    put(0, 20, "0", "0", "10000");
    put(1, 8, "2", "2", "10000");
    put(2, 19, "Jan Kowalski", "0", "0");
    put(2, 20, "  Anna Nowak ", "0", "0");
    put(3, 12, "", "", "");
    put(4, 0, "Premia", "1", "5000");
    // Section 6 is never written.
    put(6, 0, "9", "9", "9");
    return t;
}

}  // namespace

TEST(SettlementFile, NameAndGoldenBytes)
{
    EXPECT_EQ(settlement_file_name(QStringLiteral("Kasa"), QDate(2024, 3, 5)), QStringLiteral("Kasa 05.03.2024.roz"));
    EXPECT_EQ(settlement_file_bytes(golden_table()), data_file(QStringLiteral("Kasa 05.03.2024.roz")));
}

TEST(SettlementFile, ReadsBackWholeAndShort)
{
    const QByteArray bytes = data_file(QStringLiteral("Kasa 05.03.2024.roz"));
    CountTable t;
    read_settlement_file(bytes, t);
    EXPECT_EQ(t.field_text(2, 20, 0), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(t.field_text(0, 0, 0), QStringLiteral("13080"));
    EXPECT_EQ(t.field_text(4, 0, 0), QStringLiteral("Premia"));
    EXPECT_EQ(t.field_text(3, 12, 1), QString());
    EXPECT_EQ(t.field_text(5, 20, 2), QStringLiteral("0"));

    // Cut after the first section's third record: the rest reads as zeros.
    const qsizetype cut = bytes.indexOf("*0+0=0#\r\n*0+0=0#") + 4;
    CountTable s;
    for (int section = 0; section < CountTable::sections; ++section)
        for (int n = 0; n <= last_line; ++n)
            s.line(section, n) = CountLine{QStringLiteral("x"), 9, 9};
    read_settlement_file(bytes.left(cut), s);
    EXPECT_EQ(s.field_text(0, 0, 2), QStringLiteral("10000"));
    EXPECT_EQ(s.field_text(1, 8, 2), QStringLiteral("0"));
    EXPECT_EQ(s.field_text(5, 20, 2), QStringLiteral("0"));
    // Nothing at all: zeros everywhere.
    read_settlement_file(QByteArray(), s);
    EXPECT_EQ(s.field_text(0, 0, 2), QStringLiteral("0"));
}

// An empty record is written empty again until figures are stored on it: the
// totals then write their numbers on it, its first field staying empty.
TEST(SettlementFile, EmptyRecordStaysEmptyUntilFiguresAreStored)
{
    CountTable t = golden_table();
    t.line(stays_in_till, 12) = CountLine::read({}, {}, {});
    EXPECT_EQ(settlement_file_bytes(t).count("*+=#"), 2);
    count_totals(t, start_count, {});
    const QByteArray bytes = settlement_file_bytes(t);
    // The cash box's line 12 takes no total and stays empty.
    EXPECT_EQ(bytes.count("*+=#"), 1);
    EXPECT_EQ(bytes.count("*+0=0#"), 1);
}

TEST(SettlementFile, LastSettlementByStructure)
{
    // Names and kinds that hold the letters the old title search looked for.
    CountTable t = golden_table();
    t.set_field_text(2, 20, 0, QStringLiteral("Gerard Prymus"));
    t.set_field_text(4, 1, 0, QStringLiteral("Paragony"));
    t.set_field_text(5, 20, 2, QStringLiteral("123456"));
    t.set_field_text(5, 7, 1, QStringLiteral("3"));
    const LastSettlement last = read_last_settlement(settlement_file_bytes(t));
    EXPECT_EQ(last.person, QStringLiteral("Gerard Prymus"));
    EXPECT_EQ(last.lines[20].field_text(2), QStringLiteral("123456"));
    EXPECT_EQ(last.lines[7].field_text(1), QStringLiteral("3"));

    // Thursday 10 December 2026, 9:05.
    EXPECT_EQ(last_settlement_label(QDateTime(QDate(2026, 12, 10), QTime(9, 5)), last.person, 123456),
              QString::fromUtf8("Ostatnie rozliczenie: \r\nczwartek 10,12,2026\r\ngodzina: 9:05\r\nGerard Prymus\r\n"
                                "kwota: 1234.56 zł."));
    EXPECT_EQ(no_last_settlement_label(), QStringLiteral("\r\nBrak rozliczenia\r\nw ostatnich 5 dniach"));
}

TEST(ListFiles, KindsAndPersons)
{
    EXPECT_EQ(list_file_bytes({}), QByteArray("1\r\n\r\n"));
    const QStringList persons = {QString::fromUtf8("Zofia Łęcka"), QStringLiteral("Jan")};
    const QByteArray bytes = list_file_bytes(persons);
    EXPECT_EQ(bytes, text::to_cp1250(QString::fromUtf8("3\r\n~Zofia Łęcka=#\r\n~Jan=#\r\n\r\n")));
    EXPECT_EQ(read_list_file(bytes), persons);
    EXPECT_EQ(read_list_file(QByteArray()), QStringList());
    // A long entry is cut to 30 on reading; reading stops at an empty one.
    const QString long_name(40, QLatin1Char('a'));
    EXPECT_EQ(read_list_file("2\r\n~" + long_name.toLatin1() + "=#\r\n~=#\r\n~Jan=#\r\n"),
              QStringList{long_name.left(30)});
    // An entry ending in "~" does not end the list.
    EXPECT_EQ(read_list_file("3\r\n~Jan~=#\r\n~Anna=#\r\n\r\n"), (QStringList{QStringLiteral("Jan~"), QStringLiteral("Anna")}));
    EXPECT_EQ(read_list_file(list_file_bytes({QStringLiteral("Jan~"), QStringLiteral("Anna")})),
              (QStringList{QStringLiteral("Jan~"), QStringLiteral("Anna")}));
    EXPECT_EQ(read_list_file(data_file(QStringLiteral("rozliczajacy.roz"))),
              (QStringList{QStringLiteral("Anna Nowak"), QStringLiteral("Jan Kowalski")}));
}

TEST(ListFiles, TypedEntriesAreCleaned)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"  Anna  ", "Anna"},
        {"a*b+c=d#e~f", "abcdef"},
        {"*+=#", ""},
        {"", ""},
        {"123456789012345678901234567890XYZ", "123456789012345678901234567890"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean_entry(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

// A name goes into the count table as the day file holds it whole, so that it
// reads back, as the person and as the cook, as it was shown; the records around
// it keep their fields.
TEST(SettlementFile, NamesReadBackAsShown)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"Anna*+=#Nowak", "AnnaNowak"},
        {"*+=#", ""},
        {" Ewa\tNowak\x1a\r\n", "Ewa Nowak"},
        {"Zoë Ñandú", "Zoë ?andú"},
        {"Иван \U0001F600", "???? ?"},
        {"Ja\u200Dnek", "Janek"},
        {"Michał Wąsęłek", "Michał Wąsęłek"},
        {"Jan~", "Jan~"},
        {"Bartłomiej Grzegorz Wiśniewski-Nowak", "Bartłomiej Grzegorz Wiśniewski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const QString shown = clean_name(QString::fromUtf8(c.given));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        CountTable t = golden_table();
        t.set_field_text(2, 20, 0, shown);
        t.set_field_text(2, 19, 0, shown);
        const QByteArray bytes = settlement_file_bytes(t);
        CountTable back;
        read_settlement_file(bytes, back);
        EXPECT_EQ(back.field_text(2, 20, 0), shown);
        EXPECT_EQ(back.field_text(2, 19, 0), shown);
        EXPECT_EQ(back.field_text(2, 20, 2), QStringLiteral("0"));
        EXPECT_EQ(back.field_text(4, 0, 0), QStringLiteral("Premia"));
        EXPECT_EQ(back.field_text(4, 0, 2), QStringLiteral("5000"));
        EXPECT_EQ(read_last_settlement(bytes).person, shown);
    }
    // A typed entry also loses the list files' "~".
    EXPECT_EQ(clean_entry(QStringLiteral("Jan~*")), QStringLiteral("Jan"));
}
