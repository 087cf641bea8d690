#pragma once
#include "common/io/table.h"

#include <QPixmap>
#include <QString>
#include <QVariant>

// Start-up, settings and the server link: the part of the till's state that this subsystem owns.
struct StartupState {
    // Identity and mode flags of the main program.
    QString x_guid = QStringLiteral("6B617361-2F6B-6173-612F-303033000000");
    QString version_string = QStringLiteral("1.47");
    qint32 office_mode = 0;
    qint32 kitchen_mode = 0;
    // Pieces of the program argument; the till reads none of them.
    QString command_line_firm, command_line_till, command_line_mode, command_line_extra;

    // Firm and till from init.inf, and the settings form's state.
    QString company_name;
    QString till_name;
    qint32 settings_tab_state = 2;
    qint32 settings_param_a = 5;
    qint32 settings_param_c = 2;
    qint32 server_settings_last = 6;

    // Transfer layer.
    qint32 ftp_error_count = 0;
    QString listing_file_path;  // program folder + "\FTPLOG.LOG"
    QString update_file_name = QStringLiteral("update.inf");

    // Tables.
    io::Table<QString> report_mail_address{9};
    io::Table<QString> server_settings{9};
    io::Table<QString> report_mail_advert{9};
    io::Table<qint32> report_mail_reports{9};
    io::Table<qint32> report_mail_statistics{9};
    io::Table<qint32> report_mail_sales{9};
    io::Table<qint32> report_mail_monthly{9};
    io::Table<QString> mail_address{30};
    io::Table<QString> startup_setting{9};
    io::Table2<QString> server_file_list{9999999, 3};
    io::Table<QString> copy_file_name{99999};
    io::Table<QString> copy_file_date{99999};
    io::Table<QString> copy_file_aux{99999};
    io::Table<qint32> settings_block{5100};

    // Scale setting (0 off, 1 on, 2 simulated), read by the till screen.
    qint32 scale_mode = 0;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();

    // Start-up sequence: the printer countdown's attempts left and the last status.
    qint32 printer_retry_counter = 3;
    qint32 printer_status_result = 0;
};
