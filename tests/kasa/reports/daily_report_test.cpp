// The daily report text of one recipient row: which parts a row gets, the
// printer-error lines, the date of the cash state or of the clock, the amounts
// and the forecast, the service address of a non-fiscal printer, the advert, and
// the preview's caption.
#include "kasa/reports/daily_report.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The base case, a row that gets both parts of the text. Amounts are in hundredths, and the day is
// the sum of the day records and the cash state: 100000 + 23456 gives 1234.56, and 30 + 4 gives 34
// receipts. The table's cases each alter a fresh copy.
ReportInputs inputs()
{
    ReportInputs in;
    in.company_name = QStringLiteral("Bar Mleczny");
    in.row = {QStringLiteral("szef@bar.pl"), true, true, QString()};
    in.figures.day_records_amount = 100000;
    in.figures.day_records_count = 30;
    in.figures.cash_state_amount = 23456;
    in.figures.cash_state_count = 4;
    // The month's sales do not yet contain the day: 10000.00 + 1234.56 gives the 11234.56 of the
    // running turnover. The forecast of 25000.00 is printed in thousands, as 25.
    in.figures.month_sales_amount = 1000000;
    in.figures.turnover_forecast = 2500000;
    in.figures.year = 2014;
    in.figures.month = 5;
    in.figures.day = 7;
    in.dishes = {{{QStringLiteral("Pierogi"), QStringLiteral("40")},
                  {QStringLiteral("Żurek"), QStringLiteral("12.5")},
                  {QStringLiteral("Kompot"), QStringLiteral("3")}}};
    in.person = QStringLiteral("Anna Nowak");
    in.cook = QStringLiteral("Jan Kowal");
    // One day later than the cash state's date, so the title reveals which of the two dates was
    // used. The single-digit minutes and seconds show that the time is padded with zeros.
    in.now = QDateTime(QDate(2014, 5, 8), QTime(21, 5, 9));
    return in;
}

// The report part runs from the title to the line of 37 blanks, and the statistics part is the
// four lines after it. The date in the title has no leading zeros when it comes from the cash
// state.
const QString full_text = QStringLiteral(
    "Raport dobowy 2014.5.7\r\n"
    "Godz.: 21:05:09\r\n"
    "\r\n"
    "Kwota sprzedazy = 1234.56\r\n"
    "Ilosc paragonow = 34\r\n"
    "\r\n"
    "Dostępności produktów:\r\n"
    "Pierogi 40%\r\n"
    "Żurek 12.5%\r\n"
    "Kompot 3%\r\n"
    "                                     \r\n"
    "Obrot narastajaco: 11234.56\r\n"
    "Prognoza obrotu: 25 tys zl\r\n"
    "Rozliczajacy: Anna Nowak\r\n"
    "Kuchnia: Jan Kowal\r\n");

TEST(DailyReportText, FullRowGivesBothPartsAddressedToTheRow)
{
    const ReportMail m = build_report_text(inputs());
    EXPECT_EQ(m.recipient_1, QStringLiteral("szef@bar.pl"));
    EXPECT_TRUE(m.recipient_2.isEmpty());
    EXPECT_TRUE(m.recipient_3.isEmpty());
    EXPECT_TRUE(m.attachment.isEmpty());
    EXPECT_EQ(m.subject, QStringLiteral("Bar Mleczny raport dobowy"));
    EXPECT_EQ(m.body, full_text);
}

// change alters the base inputs before the text is built, recipient is the expected first address,
// and check looks at the body alone.
struct Case {
    const char* name;
    std::function<void(ReportInputs&)> change;
    QString recipient;
    std::function<void(const QString&)> check;
};

TEST(DailyReportText, Table)
{
    // The two switches of the row act separately. Without reports the statistics text is still
    // built but has no recipient; without statistics the address stays and the text ends after the
    // blank line. An empty address suppresses the whole text, even when an advert is set.
    const std::vector<Case> cases{
        {"empty address gives nothing",
         [](ReportInputs& in) { in.row.address.clear(); in.row.advert = QStringLiteral("Promocja"); }, QString(),
         [](const QString& b) { EXPECT_TRUE(b.isEmpty()); }},
        {"no receipts: printer error lines first",
         [](ReportInputs& in) { in.figures.day_records_count = 0; in.figures.cash_state_count = 0; },
         QStringLiteral("szef@bar.pl"),
         [](const QString& b) {
             // With both receipt counts at zero the printer is taken to be unreachable. The two
             // warning lines and an empty line go in front, and the usual report still follows.
             EXPECT_TRUE(b.startsWith(QStringLiteral(
                 "Blad polaczenia z drukarka fiskalna.\r\nDane raportu moga byc bledne\r\n\r\nRaport dobowy 2014.5.7\r\n")));
             EXPECT_TRUE(b.contains(QStringLiteral("\r\nIlosc paragonow = 0\r\n")));
         }},
        {"no cash-state date: today's date",
         [](ReportInputs& in) { in.figures.month = 0; }, QStringLiteral("szef@bar.pl"),
         [](const QString& b) { EXPECT_TRUE(b.startsWith(QStringLiteral("Raport dobowy 08.05.2014\r\n"))); }},
        {"statistics only: text without recipient",
         [](ReportInputs& in) { in.row.reports = false; }, QString(),
         [](const QString& b) {
             // The whole body is compared, so a title or a leftover line of the report part would
             // fail.
             EXPECT_EQ(b, QStringLiteral("Obrot narastajaco: 11234.56\r\nPrognoza obrotu: 25 tys zl\r\n"
                                         "Rozliczajacy: Anna Nowak\r\nKuchnia: Jan Kowal\r\n"));
         }},
        {"a two-digit printer year",
         [](ReportInputs& in) { in.figures.year = 14; }, QStringLiteral("szef@bar.pl"),
         [](const QString& b) { EXPECT_TRUE(b.startsWith(QStringLiteral("Raport dobowy 2014.5.7\r\n"))); }},
        {"reports only", [](ReportInputs& in) { in.row.statistics = false; }, QStringLiteral("szef@bar.pl"),
         [](const QString& b) {
             // The 37 blanks belong to the report part and stay even when no statistics follow
             // them.
             EXPECT_TRUE(b.endsWith(QStringLiteral("Kompot 3%\r\n") + QString(37, QLatin1Char(' ')) +
                                    QStringLiteral("\r\n")));
             EXPECT_FALSE(b.contains(QStringLiteral("Obrot")));
         }},
        {"advert appended",
         [](ReportInputs& in) { in.row.advert = QStringLiteral("Nowe menu od poniedziałku"); },
         QStringLiteral("szef@bar.pl"),
         [](const QString& b) { EXPECT_EQ(b, full_text + QStringLiteral("Nowe menu od poniedziałku\r\n")); }},
        {"non-fiscal printer: the service address",
         [](ReportInputs& in) { in.fiscal_mode = false; }, QString::fromLatin1(service_report_address),
         [](const QString& b) { EXPECT_EQ(b, full_text); }},
        {"small amounts keep their decimals, no leading blank",
         [](ReportInputs& in) {
             // Clears the month's sales as well, so the running turnover equals the day's 5
             // hundredths and must read 0.05, with its leading zero. The forecast of 1499.99 gives
             // 1 thousand.
             in.figures = {};
             in.figures.cash_state_amount = 5;
             in.figures.cash_state_count = 1;
             in.figures.turnover_forecast = 149999;
         },
         QStringLiteral("szef@bar.pl"),
         [](const QString& b) {
             EXPECT_TRUE(b.contains(QStringLiteral("\r\nKwota sprzedazy = 0.05\r\nIlosc paragonow = 1\r\n")));
             EXPECT_TRUE(b.contains(QStringLiteral("\r\nObrot narastajaco: 0.05\r\nPrognoza obrotu: 1 tys zl\r\n")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh inputs for each case keep one change from reaching the next.
        ReportInputs in = inputs();
        c.change(in);
        const ReportMail m = build_report_text(in);
        EXPECT_EQ(m.recipient_1, c.recipient);
        c.check(m.body);
    }
}

TEST(DailyReportText, PreviewCaptionHeadsTheTextWithRecipientAndSubject)
{
    // The preview puts the recipient after "Do: ", then the subject and an empty line, in front of
    // the unchanged body.
    const ReportMail m = build_report_text(inputs());
    EXPECT_EQ(report_preview_text(m),
              QStringLiteral("Do: szef@bar.pl\r\nBar Mleczny raport dobowy\r\n\r\n") + full_text);
}

}  // namespace
