// Update packages on the FTP server: the export side sends a program's files to
// Aktualizacje/<name>/ and, last, the marker <name><extension> of the target; the
// launcher of a terminal reads the marker addressed to it, fetches what it lists,
// records it and starts the program; the tool replaces its own executable through
// the update helper, and uploads its new executable for the launchers.
//
// Every upload goes to a temporary server name, is checked (a package's files
// and its marker read back and compared with the local file, the tool's upload by
// its listed size) and then renamed in one step, so that a server name always
// holds a whole file; a marker is written only when every file of its package is
// in place.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace transfer {
class FtpSession;
}

namespace aktualizator {

struct Tool;

inline constexpr const char* updates_folder = "Aktualizacje";
// Server names of the tool's own upload and its clock correction.
inline constexpr const char* tool_upload_name = "aktualizator.dll";
inline constexpr const char* correction_name = "korekta.dll";
// Local files: the downloaded correction, the downloaded new executable, the
// helper that swaps it in, the marker's copy during a send.
inline constexpr const char* correction_copy = "korektb.dll";
inline constexpr const char* new_executable = "akt.akt";
inline constexpr const char* helper_file = "Quarnel.dll";
inline constexpr const char* marker_copy = "a.a";

enum class SendOutcome {
    sent,
    failed,
    // The compiled file is missing: the program ends.
    not_compiled,
};

// Sends the package of send_file_list to the target update_channel (export mode).
SendOutcome send_update(Tool& t);

// A marker as read: found 1 when there is one, its date and its program file.
struct MarkerRead {
    int found = 0;
    QDateTime date;
    QString program_file;
};

// The marker addressed to this terminal, in the session's current server folder
// (Aktualizacje): the all-terminals marker, replaced by the channel's or the
// terminal's own when that one is later. Its lines go to marker_lines.
MarkerRead pobranie_akx(Tool& t, transfer::FtpSession& ftp);
// The local record <program>.akt.
MarkerRead pobranie_akt(Tool& t);
// A marker's bytes (the envelope unpacked): lines 0 to 99 into lines (empty past
// the marker's end), the date of line 0 and the program file of line 2, as they stand.
MarkerRead read_marker(const QByteArray& bytes, QStringList& lines);
// The record's bytes: the date of line 0 (its text into date_line) and the
// program file of line 1.
MarkerRead read_record(const QByteArray& bytes, QString& date_line);
// The record: the date-time text of the date and the program file, each line ended by CR LF.
QByteArray record_bytes(const QDateTime& date, const QString& program_file);
// Carries out lines 2 to 99 of marker_lines: "-" + name deletes a local file,
// ">" + folder fetches a folder tree, a name fetches a file. Lines that are not
// plain names are logged and skipped. Each line starts the session's error count
// anew, so that a failed line keeps no other from running; returns the failed
// steps of all lines.
qint32 fetch_update_files(Tool& t, transfer::FtpSession& ftp);
// Writes the local record: the date-time text of the date and the program file.
// A record that cannot be written is said ("Nie można zapisać pliku " + marker_all)
// and the one before it stays, so that the next start fetches again (false).
bool write_local_marker(Tool& t, const QDateTime& date, const QString& program_file);

// What the launcher's start came to: refused, with the reason it was (the reason
// is logged; the window edge shows it until it is touched away).
struct LaunchOutcome {
    bool refused = false;
    QString reason;
};

// The launcher's start: fetches what is due, records it when nothing failed, and
// starts the program file with the launcher's command line. A terminal with
// neither a marker on the server nor a local record is refused: it says
// "Nieprawidłowe Id" and "Brak dostępu" and returns the refusal's reason.
LaunchOutcome launcher_start(Tool& t);

// Why a launcher was refused: which program's package was found for which
// terminal neither on the server nor in the program folder, and that the release
// tool sends it; or, when the server could not be asked, that it was not there
// in the folder.
QString refusal_reason(const Tool& t, bool server_asked);

// The self-update check: when the tool's upload is later than the running file
// (with the clock correction), downloads it to akt.akt and, when it arrived
// whole, starts the helper on the running file. True when the helper started:
// the program must end.
bool aktualizacja_aktualizacji(Tool& t);

// Uploads the running executable as the tool's upload, with a new correction
// file. True when both are on the server, checked.
bool upload_tool(Tool& t);

// A local file of the program folder made executable.
void make_executable(const QString& path);

}  // namespace aktualizator
