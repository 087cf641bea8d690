// The release and update tool's one state object: what the start sets from the
// running file and the command line, the terminal's channel, the package being
// sent, the marker last read, the server profiles and its transfer state.
// Its initial values are the start-up defaults.
#pragma once
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace aktualizator {

// update_channel: the send target, or the channel a terminal listens to.
namespace channel {
inline constexpr int all = 0;
inline constexpr int test = 1;  // ".bkt"
inline constexpr int beta = 2;  // ".ckt"
// Prompt commands: with them a launcher finds no marker.
inline constexpr int instal = 3;
inline constexpr int serwer = 4;
// Named terminals: slots 11 to 99 of terminal_names.
inline constexpr int first_slot = 11;
inline constexpr int last_slot = 99;
}  // namespace channel

// ui_mode.
namespace ui_mode {
inline constexpr int launcher = 0;
inline constexpr int exporter = 1;
inline constexpr int release = 2;
}  // namespace ui_mode

// Entries of a package that are uploaded and fetched: 2 to 99 (entry 1 is the
// marker's placeholder); later entries are listed in the marker only.
inline constexpr int last_package_entry = 99;
inline constexpr int send_list_size = 9999;

struct Tool {
    Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The running file (its full path) and what the start derives from it.
    QString running_file;
    QString program_name;
    QString program_folder;
    // Slots 0..99; 11 to 15 hold the default terminal names, the first empty slot ends the list.
    QStringList terminal_names;
    QString key_file_name;
    int update_channel = channel::beta;
    // The text typed at the prompt this run (the launcher's refusal names it).
    QString typed_terminal_name;
    QString startup_message;
    int ui_mode = ui_mode::launcher;

    // The command line and its export fields.
    QString command_line;
    QString pass_through_argument;
    QString export_name, export_file;

    // Marker names: program_name + ".akt", ".bkt", ".ckt", ".akx".
    QString marker_all, marker_channel1, marker_channel2, marker_download;

    // The package: entry k of the documents is send_file_list[k - 1], full local
    // paths (or paths from the program folder) without gaps.
    QStringList send_file_list;
    int file_missing_flag = 0;
    int list_font_step = 1;

    // The marker last read: index 0 the date line, index k the k-th list entry (0..99).
    QStringList marker_lines;
    int update_due = 0, access_granted = 0;
    QDateTime local_marker_date, server_marker_date;
    QString start_file, server_program_file;

    // Server profiles of serwer.log: 0 the current one, 1 the previous one. The
    // current values are the transfer state's ftp_host, ftp_user and ftp_password.
    std::array<QString, 2> profile_servers, profile_logins, profile_passwords;

    // What the question box shows and the installer script holds: application
    // name (the export folder's name), version, executable, icon.
    std::array<QString, 4> installation_settings;
    int question_box_runs = 0;

    // The release commands: the program's GUID, the source instrumented, the
    // help toggle's state, the program name last chosen from the server.
    QString program_guid;
    QString source_path;
    int help_shown = 0;
    QString chosen_server_name;

    // The export of installation files: the source (or icon) chosen, the
    // launcher named in the source's hook line (lower case), the export form's
    // step, and whether the source has been copied for this export.
    QString chosen_source;
    QString launcher_name;
    int export_step = 0;
    int copy_done = 0;

    transfer::TransferState transfer;
    // Failed FTP steps of the last exchange, kept from its session as it ends
    // (a failed connection test counts here too).
    qint32 ftp_error_count = 0;
    // The connection kept open while a program is chosen from the server
    // (release_server.h).
    std::unique_ptr<transfer::FtpSession> server_link;
};

// The running tool's state.
Tool& tool();
// A fresh state (tests and the program's start).
Tool& reset_tool();

// Sets the start-up state from the running file and the command line.
void startup(Tool& t, const QString& running_file, const QString& command_line);
// Sets program_name and the four marker names.
void set_program_name(Tool& t, const QString& name);

// The date-time text of the tool's files and listings: "dd.mm.yyyy hh:mm:ss".
QString date_time_text(const QDateTime& moment);
// The moment a date-time text names (invalid when it names none).
QDateTime date_time_value(const QString& text);

// The text without its characters of code 32 or less (blanks, tabs, line ends).
QString strip_blanks(const QString& text);

}  // namespace aktualizator
