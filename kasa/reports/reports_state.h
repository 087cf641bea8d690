#pragma once
#include "common/io/table.h"

#include <QString>
#include <QVariant>

namespace kasa {

// Cash-up, reports and charts: the part of the till's state that this subsystem owns.
struct ReportsState {
    qint32 chart_param_a = 540;
    qint32 chart_param_b = 1260;
    qint32 chart_param_c = 60;
    QVariant chart_param_d = 1;
    QVariant chart_param_e = 0.1;
    qint32 chart_param_f = 7000;
    qint32 chart_param_g = 92;
    QVariant chart_param_h = 1;
    qint32 chart_size_a = 700;
    qint32 chart_size_b = 400;
    QVariant chart_scale_a = 1, chart_scale_b = 1, chart_scale_c = 1, chart_scale_d = 1;
    QString report_subject = QStringLiteral("zamówienia");
    QString report_body = QStringLiteral("pierogi\r\nkluski śląskie");
    QString report_recipient_1, report_recipient_2, report_recipient_3;
    QString report_picture_name = QStringLiteral("a.JPG");
    qint32 cashup_param = 6;
    qint32 cashcount_flag = 1;
    QVariant cashup_view_a = 4, cashup_view_b = 300, cashup_view_c = 440;
    // Action run by "TAK" of the yes/no window.
    qint32 pending_action = 0;
    qint32 internet_enabled = 1;
    // Polish day and month names of the cash-up reports (text::weekday_name,
    // text::month_name_genitive write into them).
    QString weekday_name_text, month_name_text;

    // Tables.
    io::Table2<QVariant> chart_series_2d{1, 1};
    io::Table<QVariant> chart_series{1};
    io::Table3<QString> cash_count_line{6, 20, 2};
    io::Table<qint32> chart_script_byte{33000};
    io::Table<qint32> chart_argument{3000};
    io::Table<QString> chart_script_line{3000};
    io::Table<QString> report_file_name{99};
    io::Table<QString> report_line{99};

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
