/*
 * Builds the daily report mail of one recipient row from figures already gathered in ReportInputs,
 * and the text of its preview. The body grows line by line in a fixed order: the report part, the
 * turnover part, the advert, each under its own condition. All three need an address, so a row
 * without one leaves the body empty, which means nothing to send.
 */
#include "kasa/reports/daily_report.h"

namespace reports {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

QString decimal_amount(qint64 grosze)
{
    // The size unsigned: the most negative amount has no positive twin in qint64.
    const quint64 a = grosze < 0 ? 0 - quint64(grosze) : quint64(grosze);
    // For -1205 the size is 1205: the sign goes in front once, then 12 and the remainder padded to
    // two digits, giving "-12.05".
    return QStringLiteral("%1%2.%3")
        .arg(grosze < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

ReportMail build_report_text(const ReportInputs& in)
{
    ReportMail mail;
    mail.subject = in.company_name + QStringLiteral(" raport dobowy");
    const ReportFigures& f = in.figures;
    const qint64 sales = f.day_records_amount + f.cash_state_amount;
    const qint64 receipts = f.day_records_count + f.cash_state_count;
    // The month's figure stops before today, so today's sales are added to reach the running
    // total.
    const qint64 cumulative = f.month_sales_amount + sales;
    const bool addressed = !in.row.address.isEmpty();
    auto line = [&mail](const QString& text) { mail.body += text + crlf; };

    if (in.row.reports && addressed) {
        mail.recipient_1 = in.row.address;
        if (receipts == 0) {
            line(QStringLiteral("Blad polaczenia z drukarka fiskalna."));
            line(QStringLiteral("Dane raportu moga byc bledne"));
            line({});
        }
        if (f.month != 0)
            line(QStringLiteral("Raport dobowy %1.%2.%3").arg(full_year(f.year)).arg(f.month).arg(f.day));
        else
            line(QStringLiteral("Raport dobowy ") + in.now.date().toString(QStringLiteral("dd.MM.yyyy")));
        line(QStringLiteral("Godz.: ") + in.now.time().toString(QStringLiteral("HH:mm:ss")));
        line({});
        line(QStringLiteral("Kwota sprzedazy = ") + decimal_amount(sales));
        line(QStringLiteral("Ilosc paragonow = %1").arg(receipts));
        line({});
        line(QStringLiteral("Dostępności produktów:"));
        for (const ReportDish& d : in.dishes)
            line(d.name + QLatin1Char(' ') + d.sales + QLatin1Char('%'));
        line(QString(37, QLatin1Char(' ')));
    }
    if (in.row.statistics && addressed) {
        line(QStringLiteral("Obrot narastajaco: ") + decimal_amount(cumulative));
        // Grosze to thousands of złoty, 100 times 1000: a forecast of 1234567 is 12.35 and prints
        // as 12.
        line(QStringLiteral("Prognoza obrotu: %1 tys zl").arg(qRound64(double(f.turnover_forecast) / 100000.0)));
        line(QStringLiteral("Rozliczajacy: ") + in.person);
        line(QStringLiteral("Kuchnia: ") + in.cook);
    }
    if (addressed && !in.row.advert.isEmpty())
        line(in.row.advert);
    // Comes last so that it overrides the row's own address set above; the body stays as built.
    if (!in.fiscal_mode) {
        mail.recipient_1 = QString::fromLatin1(service_report_address);
        mail.recipient_2.clear();
        mail.recipient_3.clear();
    }
    return mail;
}

QString report_preview_text(const ReportMail& mail)
{
    return QStringLiteral("Do: ") + mail.recipient_1 + crlf + mail.subject + crlf + crlf + mail.body;
}

}  // namespace reports
