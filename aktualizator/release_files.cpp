/*
 * Builds and places the small files that identify a program and prepare its release: the GUID key,
 * the installer script, the local marker, the launcher copy and the runtime files. Names without a
 * path are looked up in the tool's program folder through tool_file, while the functions that fill
 * a source folder join names directly to a folder that must end with its separator. Runtime files
 * travel through send_file_list, so add_runtime_files has to run before copy_runtime_files. Text
 * is converted to Windows-1250 just before writing, and failures come back as return values, log
 * entries or messages.
 */
#include "aktualizator/release_files.h"

#include "aktualizator/packages.h"
#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"

#include <QFileInfo>
#include <QUuid>

namespace aktualizator {

namespace {

// A UUID has 128 bits, and Windows-1250 uses one byte per character, so this is also the longest
// name in characters.
constexpr int guid_bytes = 16;
constexpr int copied_entries = 9;

// One string is one script line, and fields between dollar signs are filled in by
// installer_script_lines. Lines that start with a semicolon are Inno Setup comments. In AppId the
// doubled opening brace is Inno Setup's escape for a literal one, so the compiled value is the
// GUID in single braces.
const char* const installer_template[] = {
    "",
    "",
    "[Setup]",
    "AppId={{$GUID$}",
    "AppName=$S0$",
    "AppVersion=$S1$",
    "WizardStyle=modern",
    "DisableProgramGroupPage=yes",
    "UninstallDisplayIcon=$S3$",
    "Compression=lzma2",
    "SolidCompression=yes",
    ";---- folder eksportu instalki -----",
    "OutputDir=Output_innosetup",
    "SetupIconFile=$S3$",
    ";------- czy ma się pojawić opcja wyboru miejsca instalacji -----",
    "CreateAppDir=yes",
    ";---- folder zainstalowanej aplikacji ----",
    "DefaultDirName={localappdata}\\$S0$",
    "AppPublisher=Kestrano",
    "",
    "[Files]",
    "Source: \"$DESKTOP$\\Do_exportu\\*\"; DestDir: \"{app}\"; Flags: ignoreversion recursesubdirs createallsubdirs",
    ";Source: \"Readme.txt\"; DestDir: \"{app}\"; Flags: isreadme",
    "Source: \"$S3$\"; DestDir: \"{app}\"",
    "",
    "[Icons]",
    "Name: \"{autoprograms}\\$S0$\"; Filename: \"{app}\\$S2$\"; IconFilename: \"{app}\\$S3$\"",
    "Name: \"{userdesktop}\\$S0$\"; Filename: \"{app}\\$S2$\"; IconFilename: \"{app}\\$S3$\"",
    "",
    ";{app}       Folder instalacyjny wybrany przez użytkownika",
    ";{pf}        Program Files (dla 32-bitowych aplikacji na 64-bitowym systemie)",
    ";{autopf}    Automatycznie wybiera Program Files lub Program Files (x86)",
    ";{commonpf}  Wspólny Program Files dla wszystkich użytkowników",
    ";{userappdata}       Folder danych aplikacji użytkownika (np. %APPDATA%)",
    ";{localappdata}      Lokalny folder danych aplikacji (%LOCALAPPDATA%)",
    ";{win}       Folder Windows (np. C:\\Windows)",
    ";{sys}       Folder systemowy (np. C:\\Windows\\System32)",
    ";{src}       Folder, z którego uruchomiono instalator",
    ";{tmp}       Tymczasowy folder instalatora",
    ";{sd}        Pulpit użytkownika",
    ";{group}     Folder skrótów w menu Start",
    ";{userdesktop}       Pulpit użytkownika",
    ";{userprograms}      Menu Start użytkownika",
    ";{commonprograms}    Menu Start wspólne dla wszystkich użytkowników",
};

const QString crlf = QString::fromLatin1(text::crlf);

QString tool_file(const Tool& t, const QString& name)
{
    return io::resolve_path(t.program_folder + QLatin1Char('/') + name);
}

// A GUID text: 36 characters that QUuid reads (the nil GUID too).
bool is_guid(const QString& text, QUuid& uuid)
{
    // 32 hex digits and 4 hyphens make 36. The length check keeps out the braced form, which QUuid
    // would read as well.
    if (text.size() != 36)
        return false;
    uuid = QUuid::fromString(text);
    // fromString returns the null UUID both for unreadable text and for the nil GUID, so the nil
    // text has to be compared literally.
    return !uuid.isNull() || text == QLatin1String("00000000-0000-0000-0000-000000000000");
}

void log_block(const QStringList& lines)
{
    io::debug_log(QStringLiteral("------------------"));
    for (const QString& l : lines)
        io::debug_log(l);
    io::debug_log(QStringLiteral("------------------"));
}

bool copy_file(const QString& source, const QString& target)
{
    // The flag separates an unreadable source from an empty one: an empty file is still copied,
    // while a failed read leaves the target untouched.
    bool read = false;
    const QByteArray bytes = io::read_file(source, &read);
    return read && io::write_file(target, bytes);
}

QString last_component(const QString& path)
{
    QString folder = path, name;
    split_path(folder, name);
    return name;
}

}  // namespace

// Converts in both directions, in place: a GUID is tried first, and other text is taken as a name.
// A 36-character text that does not read as a GUID therefore ends in the length message.
bool guid_from_name(QString& text)
{
    QUuid uuid;
    if (is_guid(text, uuid)) {
        QString name = text::from_cp1250(uuid.toRfc4122());
        // The padding is no part of the name.
        while (name.endsWith(QChar(0)))
            name.chop(1);
        text = name;
        return true;
    }
    if (text.size() > guid_bytes) {
        io::notices().message(QString::fromUtf8("zbyt długi klucz GUID"));
        return false;
    }
    QByteArray bytes = text::to_cp1250(text);
    // The length check above keeps the count from going negative. ".Kasa" gives the bytes 2E 4B 61
    // 73 61 and eleven zeros, which read 2E4B6173-6100-0000-0000-000000000000; RFC 4122 order
    // keeps the bytes in the order of the letters.
    bytes.append(guid_bytes - bytes.size(), '\0');
    text = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
    return true;
}

bool write_guid_key(const Tool& t, const QString& guid)
{
    return io::write_file(tool_file(t, QString::fromLatin1(guid_key_name)), text::to_cp1250(guid + crlf));
}

QString read_guid_key(const Tool& t)
{
    const QString text = text::from_cp1250(io::read_file(tool_file(t, QString::fromLatin1(guid_key_name))));
    // Cuts at the line feed and then drops a carriage return, so a key file with either kind of
    // line end reads the same.
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

QStringList runtime_files(const Tool& t)
{
    QStringList names{QStringLiteral("Quarnel.dll"), QStringLiteral("serwer.log")};
    // The certificates the office trusts travel with the profile that names its server.
    if (QFileInfo::exists(tool_file(t, QStringLiteral("serwer.pem"))))
        names << QStringLiteral("serwer.pem");
    return names << QString::fromLatin1(guid_key_name);
}

void add_runtime_files(Tool& t)
{
    for (const QString& name : runtime_files(t)) {
        // The comparison is exact and case-sensitive, so an entry with a folder in front does not
        // count as the same file. New names go to the end, and existing entries keep their
        // positions.
        if (!t.send_file_list.contains(name))
            t.send_file_list << name;
    }
}

void split_path(QString& path, QString& name)
{
    // The later of the two separators wins, so mixed paths work: "C:\gfa/kasa.g32" becomes
    // "C:\gfa/" and "kasa.g32". Without a separator cut is -1, the whole text becomes the name and
    // the path becomes empty. The name is taken first because path is then overwritten.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    name = path.mid(cut + 1);
    path = path.left(cut + 1);
}

QStringList installer_script_lines(const QString& guid, const std::array<QString, 4>& settings,
                                   const QString& desktop)
{
    // No field is the beginning of another, so their order in this table does not affect the
    // result.
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("$GUID$"), guid},      {QStringLiteral("$S0$"), settings[0]},
        {QStringLiteral("$S1$"), settings[1]}, {QStringLiteral("$S2$"), settings[2]},
        {QStringLiteral("$S3$"), settings[3]}, {QStringLiteral("$DESKTOP$"), desktop},
    };
    QStringList lines;
    for (const char* line : installer_template) {
        // One pass over the template line: a value is never read as a field.
        const QString source = QString::fromUtf8(line);
        QString out;
        qsizetype i = 0;
        while (i < source.size()) {
            bool replaced = false;
            for (const auto& [field, value] : fields) {
                // With settings[0] as "Kasa", "AppName=$S0$" is copied letter by letter up to the
                // field, gets "Kasa" and resumes after the closing dollar sign. A dollar sign that
                // starts no field is copied like other characters.
                if (QStringView(source).mid(i).startsWith(field)) {
                    out += value;
                    i += field.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                out += source[i++];
        }
        lines << out;
    }
    return lines;
}

bool write_installer_script(const Tool& t, const QString& file_name)
{
    io::notices().message(QStringLiteral("Stworzenie nowego pliku"));
    io::notices().message(t.program_name);
    QString text;
    for (const QString& line : installer_script_lines(t.program_guid, t.installation_settings, io::desktop_folder()))
        text += line + crlf;
    return io::write_file(tool_file(t, file_name), text::to_cp1250(text));
}

bool write_install_marker(const Tool& t, const QString& folder)
{
    const QString text = date_time_text(io::now()) + crlf + t.marker_all + crlf;
    return io::write_file(io::resolve_path(folder + t.marker_all), text::to_cp1250(text));
}

LauncherCopy install_launcher(const Tool& t, const QString& folder, const QString& name)
{
    // Tested apart from the copy so that the caller can tell a missing launcher, which ends the
    // installation, from a copy that failed.
    if (!QFileInfo(t.running_file).isFile())
        return LauncherCopy::no_launcher;
    const QString target = io::resolve_path(folder + name + QStringLiteral(".Exe"));
    if (!copy_file(t.running_file, target)) {
        log_block({QStringLiteral("error copy w pytanie_Click (Zainstaluj w GFA) 967"), t.running_file, target});
        return LauncherCopy::failed;
    }
    // copy_file carries over bytes and no permissions, so the copy has to be made executable
    // separately.
    make_executable(target);
    return LauncherCopy::copied;
}

void copy_runtime_files(const Tool& t, const QString& folder)
{
    // k counts from 1, and the first empty entry ends the loop even when others follow. An entry
    // past the ninth is not copied, so the position in the list matters.
    for (int k = 1; k <= copied_entries && k <= t.send_file_list.size() && !t.send_file_list[k - 1].isEmpty(); ++k) {
        const QString entry = t.send_file_list[k - 1];
        // An absolute entry is read from where it lies, a relative one from the tool's folder.
        const QString source = QFileInfo(entry).isAbsolute() ? entry : tool_file(t, entry);
        if (!QFileInfo::exists(source)) {
            io::notices().message(QStringLiteral("brak pliku ") + entry);
            continue;
        }
        // The target is flat: only the last component is kept. A file already there wins, so of
        // two entries with the same file name the first one copied stays.
        const QString target = io::resolve_path(folder + last_component(entry));
        if (QFileInfo::exists(target))
            continue;
        if (!copy_file(source, target))
            log_block({QStringLiteral("error copy w pytanie_Click (Zainstaluj w GFA)  1013"), entry, target});
    }
}

}  // namespace aktualizator
