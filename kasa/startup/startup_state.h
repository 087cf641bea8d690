#pragma once
#include "common/io/table.h"
#include "common/text/command_line.h"
#include "common/transfer/transfer_state.h"

#include <QString>
#include <array>

namespace kasa {

// A recipient of the mails the till sends after the day's settlement (a row of
// the settings window's Raporty tab): the address, the advert text sent along,
// and which parts go to it (0 or 1, as the tab's check boxes hold them).
struct ReportRecipient {
    QString address;
    QString advert;
    qint32 reports = 0;     // the report part
    qint32 statistics = 0;  // the turnover statistics
    qint32 sales = 0;       // the sales
    qint32 monthly = 0;     // the month's summary
};
inline constexpr int report_recipient_count = 8;

// The server rows of the settings window's Sieć tab, in their order there and in
// the settings block.
struct ServerSettings {
    QString host;           // row 0
    QString login;          // row 1
    QString password;       // row 2
    QString firm;           // row 3: the firm's folder on the server
    QString till;           // row 4: the till's folder under it
    QString authorisation;  // row 5: the till's authorisation entries (ds.x)
    QString key;            // row 6: the firm's key (cs.s)

    static constexpr int row_count = 7;
    // Row r (0..6), for the loops of the tab and of the block.
    QString& row(int r);
    const QString& row(int r) const;
};

// The mail server the till sends through: the rows of the settings window's SMTP
// boxes, in their order there and in the settings block.
struct SmtpSettings {
    QString host;      // row 0
    QString port;      // row 1: empty is 25; 465 is TLS from the start
    QString login;     // row 2
    QString password;  // row 3
    QString sender;    // row 4: the sender's address

    static constexpr int row_count = 5;
    // Row r (0..4), for the loops of the window and of the block.
    QString& row(int r);
    const QString& row(int r) const;
};

// The settings window's address book: the suppliers' and the firm's mail addresses.
inline constexpr int address_book_size = 31;

// Start-up, settings and the server link: the part of the till's state that this subsystem owns.
struct StartupState {
    // Identity and mode flags of the main program.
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

    // Transfer layer: the till's transfer state, which its FTP sessions are made
    // on; the copy names are views of it.
    transfer::TransferState transfer;
    // Failed steps of the last exchange, kept from its session as it ends.
    qint32 ftp_error_count = 0;
    QString listing_file_path;  // program folder + "\FTPLOG.LOG"
    QString& update_file_name = transfer.update_file_name;

    // The settings block's records.
    std::array<ReportRecipient, report_recipient_count> report_recipients;
    ServerSettings server_settings;
    std::array<QString, address_book_size> mail_address;
    // Set by a first start or by the default settings: the load puts the
    // installation's server account into the server rows and saves them.
    bool install_default_account = false;
    io::Table<QString>& copy_file_name = transfer.copy_file_name;
    io::Table<QString>& copy_file_aux = transfer.copy_file_aux;

    // Data folders, init.inf and the settings block.
    // Path globals set by set_data_paths, written the Windows way and relative to
    // the program folder (the kitchen files lie on the desktop); open them through
    // io::resolve_path.
    QString settings_file_path;
    QString order_par_path;
    QString order_fis_path;
    QString orders_folder_path;
    QString news_file_path;
    QString pkp_file_path;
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
    // The mail server, stored after the flag above behind the text "SMTP"; an
    // older block reads it empty.
    SmtpSettings smtp_settings;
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
