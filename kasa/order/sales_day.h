// The sales day file (.rap: one line per sold position, for the serving-counter
// analysis) and the analysis of the dish groups between 9:00 and 20:00.
#pragma once
#include "kasa/order/receipt.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

namespace order {

// company/till/Raporty/<first three letters of till> dd.mm.yyyy.rap
QString sales_day_file_path(const QString& company, const QString& till, const QDate& day);

// One line without its line end:
// "~hh:mm:ss= 12[name]<price>(discount){quantity}'A#".
QString sales_day_line(const QTime& time, const ReceiptPosition& p);
// The bytes a receipt appends: one CR LF ended line per position of every order;
// first_in_run with earlier content in the file puts one empty line before them.
QByteArray sales_day_lines(const QVector<StoredOrder>& orders, const QTime& time, bool first_in_run,
                           bool file_has_content);

// One sold position read back from the file.
struct SaleRecord {
    qint32 second = 0;      // seconds after the window's start
    qint32 product = 0;
    QString name;
    qint32 price = 0;       // grosze
    qint32 discount = 0;    // grosze
    qint32 quantity = 0;    // thousandths
    QString vat;
};

struct AnalysisWindow {
    qint32 start = 32400;       // 9:00
    qint32 end = 72000;         // 20:00
    qint32 core_start = 36000;  // 10:00
    qint32 now = 68400;         // 19:00 until the first chart
};

// The records of a day file inside the window; an empty time field ends reading.
QVector<SaleRecord> read_sales_day(const QByteArray& bytes, const AnalysisWindow& w);
// "hh:mm:ss" as seconds after midnight.
qint32 time_text_seconds(const QString& s);

inline constexpr int chart_columns = 611;  // columns 0..610

struct DishGroup {
    // The serving list's name of the entry; the defaults name groups 0..20.
    QString name = QStringLiteral("Nazwa produktu");
    qint32 product[10] = {};
    qint32 count = 0;
    qint32 sales = 0;   // percentage of the core period with steady sales
    QVector<quint8> columns = QVector<quint8>(chart_columns, 0);
};

// Puts the 21 default groups into groups (grown to at least 21): names, and the
// listed product slots; other slots keep their products. Returns the last group (20).
int set_default_groups(QVector<DishGroup>& groups);

// Recounts the sales and columns of groups 0..group_last-1 from records.
void count_group_sales(QVector<DishGroup>& groups, int group_last, const QVector<SaleRecord>& records,
                       const AnalysisWindow& w);
// Fills gaps between sales of one group and works out its percentage of the core
// period (nothing when gap filling is off).
void compute_group_sales_share(DishGroup& g, const AnalysisWindow& w, bool gap_fill_on);
// First and last column of the percentage's period.
int core_first_column(const AnalysisWindow& w);
int core_last_column(const AnalysisWindow& w);
// The analysis' "now": the time of day, kept between 10:00 and 19:00 of the window.
qint32 analysis_now(qint32 seconds_now, const AnalysisWindow& w);

// The group row under a touch at y (pixels) on the chart, or -1 when no drawn row
// lies there.
int group_at(int y, int group_last);

}  // namespace order
