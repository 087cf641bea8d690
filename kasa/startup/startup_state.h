#pragma once
#include "common/io/table.h"
#include "common/text/command_line.h"
#include "common/transfer/transfer_state.h"

#include <QString>
#include <array>

namespace kasa {

// Start-up, settings and the server link: the part of the till's state that this subsystem owns.
struct StartupState {
    // Identity and mode flags of the main program.
    QString x_guid = QStringLiteral("6B617361-2F6B-6173-612F-303033000000");
    QString version_string = QStringLiteral("1.47");
    qint32 office_mode = 0;
    qint32 kitchen_mode = 0;
    qint32 test_monitor_enabled = 0;  // the printer test monitor; nothing sets it
    // Pieces of the program argument; the till reads none of them.
    text::CommandLine command_line;

    // Firm and till from init.inf, and the settings form's state.
    QString company_name;
    QString till_name;
    qint32 settings_tab_state = 2;
    // The last index of the settings window's option rows, monitor rows and server
    // rows: the bounds of the window's loops and of the saved block.
    qint32 option_rows_last = 5;
    qint32 monitor_rows_last = 2;
    qint32 server_settings_last = 6;

    // Transfer layer: the till owns the layer's state; these names are views of it.
    transfer::TransferState transfer;
    qint32& ftp_error_count = transfer.ftp_error_count;
    QString& listing_file_path = transfer.listing_file_path;  // program folder + "\FTPLOG.LOG"
    QString& update_file_name = transfer.update_file_name;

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
    io::Table2<QString>& server_file_list = transfer.server_file_list;
    io::Table<QString>& copy_file_name = transfer.copy_file_name;
    io::Table<QString>& copy_file_aux = transfer.copy_file_aux;
    io::Table<qint32> settings_block{5100};

    // Data folders, init.inf and the settings block.
    // Path globals set by set_data_paths, written the Windows way and relative to
    // the program folder (the kitchen files lie on the desktop); open them through
    // io::resolve_path.
    QString settings_file_path;
    QString order_par_path;
    QString order_lgw_path;
    QString order_fis_path;
    QString orders_folder_path;
    QString news_file_path;
    QString pkp_file_path;
    QString mail_body_path;
    QString mail_copy_path;
    QString settlements_folder_path;
    QString expenses_file_path;
    QString pkp_picture_path;
    QString development_picture_path;
    QString employees_file_path;
    QString products_file_path;
    QString menu_file_path;
    QString customers_file_path;
    QString orders_archive_path;
    QString settling_cashier_path;
    QString accounts_folder_path;
    QString accounts_file_name;
    QString kitchen_orders_path;
    QString kitchen_served_path;
    // Options carried by ustawienia.dat (internet_enabled lives with the reports).
    qint32 settings_scramble_flag = 0;
    qint32 kitchen_system = 0;
    qint32 scale_mode = 0;
    qint32 mini_printer = 0;
    qint32 advances_promotions = 0;
    qint32 unshown_option = 0;  // kept as loaded: no option row of the window shows it
    qint32 system_monitor_flag = 0;
    // The mail server the till sends through: 0 host, 1 port (empty 25, 465 over
    // TLS from the start), 2 login, 3 password, 4 sender. Stored after the flag
    // above behind the text "SMTP"; an older block reads them empty.
    std::array<QString, 5> smtp_settings;
    // The FTP account the transfer layer logs in with (server rows 0..2).
    QString ftp_host;
    QString ftp_user;
    QString ftp_password;
    // 0 after a first start, 1 for the firm "Firma" (or none), 2 for any other firm.
    qint32 company_folder_state = 0;
    QString till_name_copy;
    QString company_name_copy;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();

    // Settings form: the three marks of the password mask's click code and the
    // keys the application-wide key preview collected; all live for the run.
    bool password_mark_a = false;
    bool password_mark_b = false;
    bool password_mark_c = false;
    QString typed_keys;
    qint32 typed_keys_armed = 0;
    // The firm's tills are looked up on the server once per run.
    bool server_tills_checked = false;
};

}  // namespace kasa
