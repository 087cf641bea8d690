// The daily report text for one recipient row of the settings: the day's takings
// and receipts from the fiscal printer, the serving counter's availability of
// three dishes, the month's turnover and forecast, who settled and who cooked.
// The preview of the settings window and the settlement send build it.
#pragma once
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <array>

namespace reports {

// The address that takes every report while the printer runs in a non-fiscal
// mode (a test or training installation).
inline constexpr char service_report_address[] = "serwis@kasa-serwis.pl";

// One row of the settings' recipient list (kasa::ReportRecipient) as the report
// mail reads it.
struct ReportRecipient {
    QString address;          // empty leaves the row out
    bool reports = false;     // the report part
    bool statistics = false;  // the turnover part
    QString advert;
};

// The printer's figures of the day (grosze) as the cash-state read left them.
struct ReportFigures {
    qint64 day_records_amount = 0, day_records_count = 0;  // today's daily reports
    qint64 cash_state_amount = 0, cash_state_count = 0;    // since the last daily report
    qint64 month_sales_amount = 0;                         // the month before today
    qint64 turnover_forecast = 0;
    int year = 0, month = 0, day = 0;  // the cash state's date; month 0: none read
};

// A dish of the serving counter's list: its name and its sales share as text.
struct ReportDish {
    QString name, sales;
};

struct ReportInputs {
    QString company_name;
    ReportRecipient row;
    ReportFigures figures;
    std::array<ReportDish, 3> dishes;  // entries 0, 5 and 17 of the list
    QString person, cook;              // the settling person and the cook
    bool fiscal_mode = true;           // printer_mode 0
    QDateTime now;
};

// The mail of one row: recipients, subject, body (lines end in CR LF) and
// attachments (always none). An empty body: nothing to send.
struct ReportMail {
    QString recipient_1, recipient_2, recipient_3;
    QString subject;
    QString body;
    QString attachment;
};

// build_report_text.
ReportMail build_report_text(const ReportInputs& in);

// The preview's caption: "Do: " recipient, subject, an empty line, the body.
QString report_preview_text(const ReportMail& mail);

// The printer gives the year of its date in two digits: 26 is 2026.
inline int full_year(int year)
{
    return year > 0 && year < 100 ? 2000 + year : year;
}

// An amount in grosze as złoty with two decimals and a point ("1234.56").
QString decimal_amount(qint64 grosze);

}  // namespace reports
