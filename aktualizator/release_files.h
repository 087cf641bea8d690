// The files that give a program its identity and its installer: the GUID made
// from a name and kept in GUID.key, the runtime files every package ships, the
// Inno Setup script zorv.iss, and what a program's source folder gets when the
// tool is installed beside it.
#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace aktualizator {

struct Tool;

inline constexpr const char* guid_key_name = "GUID.key";
inline constexpr const char* installer_script_name = "zorv.iss";

// A name of at most 16 characters becomes a GUID: its Windows-1250 bytes, padded
// with zeros to 16, as the groups 8-4-4-4-12 in upper case without braces. A
// GUID (36 characters that read as one) becomes its name again, without the
// padding. A longer name shows "zbyt długi klucz GUID" and gives false; the
// text is then left as it was.
bool guid_from_name(QString& text);

// GUID.key in the tool's folder: the GUID text and a line end.
bool write_guid_key(const Tool& t, const QString& guid);
// Its first line ("" when there is none).
QString read_guid_key(const Tool& t);

// The files every package ships from the tool's folder, in their order:
// Quarnel.dll, serwer.log, serwer.pem where the tool's folder has one, GUID.key.
QStringList runtime_files(const Tool& t);
// Appends the runtime files to send_file_list (a file listed already stays once).
void add_runtime_files(Tool& t);

// Splits a path after its last "/" or "\": path keeps everything up to and
// including that separator, name gets the rest.
void split_path(QString& path, QString& name);

// The installer script's lines for a GUID, the installation settings (name,
// version, executable, icon) and the desktop folder.
QStringList installer_script_lines(const QString& guid, const std::array<QString, 4>& settings,
                                   const QString& desktop);
// Shows "Stworzenie nowego pliku" and the program's name, then writes the script
// (Windows-1250, CR LF) into the tool's folder under the file name given.
bool write_installer_script(const Tool& t, const QString& file_name);

// A program's source folder made ready for release (the folder ends with its
// separator):
// the file <folder><marker_all> with the date-time text of now and marker_all;
bool write_install_marker(const Tool& t, const QString& folder);
enum class LauncherCopy { copied, failed, no_launcher };
// the launcher, a copy of the running file, as <folder><name>.Exe (a failed copy
// is logged; no_launcher when the running file is not there);
LauncherCopy install_launcher(const Tool& t, const QString& folder, const QString& name);
// the files of entries 1 to 9 of send_file_list that the tool's folder holds and
// the source folder lacks (one the tool's folder lacks is named in a message).
void copy_runtime_files(const Tool& t, const QString& folder);

}  // namespace aktualizator
