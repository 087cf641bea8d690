/*
 * Publishes packages to the server's updates folder and brings them to the terminals over FTP. A
 * release sends files and folders first and a marker text last. The launcher picks the newest
 * marker for its channel, compares the date written in it with its local record, fetches what the
 * marker lists, rewrites the record and starts the program. The tool replaces itself in a similar
 * way, from an uploaded executable and a correction file. Steps are chained by the session's error
 * count: once it is raised, later steps are skipped until clear_errors.
 */
#include "aktualizator/packages.h"

#include "aktualizator/send_list.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/io/crash_point.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/kopiowanie.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace aktualizator {

namespace {

const QString crlf = QString::fromLatin1(text::crlf);

QString s(const char* latin)
{
    return QString::fromLatin1(latin);
}

// The count covers the whole session, not the last call, so this stays false after one failure
// until the errors are cleared. That is what lets the callers below chain steps without checking
// each one.
bool no_error(const transfer::FtpSession& ftp)
{
    return ftp.error_count() == 0;
}

// A local file of the program folder.
QString local(const Tool& t, const QString& name)
{
    return io::resolve_path(t.program_folder + QLatin1Char('/') + name);
}

// A server path below Aktualizacje, from the root.
QString server(const QString& relative)
{
    return QLatin1Char('/') + s(updates_folder) + QLatin1Char('/') + relative;
}

void log_block(const QString& error_line, const QStringList& lines)
{
    io::debug_log(QStringLiteral("------------------"));
    io::debug_log(error_line);
    for (const QString& l : lines)
        io::debug_log(l);
    io::debug_log(QStringLiteral("------------------"));
}

// A name from a marker or a record that is used as a local file name.
bool usable_name(const QString& name, const char* procedure)
{
    // Marker lines come from the server and are joined to the program folder for deleting,
    // fetching and starting, so a name that is not a plain file name is logged and refused here.
    if (io::plain_file_name(name))
        return true;
    log_block(QStringLiteral("error nazwa w ") + s(procedure), {name});
    return false;
}

// A text file's bytes with the envelope unpacked.
QString unpacked_text(const QByteArray& bytes)
{
    return transfer::unpack_envelope(text::from_cp1250(bytes), tool().transfer.policy);
}

QString read_text(const QString& path)
{
    return unpacked_text(io::read_file(io::resolve_path(path)));
}

// How an upload under its temporary name is checked before it takes its name.
enum class Check {
    size,      // the listed size equals the local file's
    contents,  // a read-back into a temporary local file equals the local file
};

// Uploads a local file to a server path through a temporary name beside it; the
// file takes its name, in one rename, only after the check. False (and the error
// count raised) when anything failed; the temporary file is then removed.
bool send_checked(transfer::FtpSession& ftp, const QString& local_path, const QString& server_path, Check check)
{
    // Success is judged against this value, not against zero, so errors counted earlier in the
    // session do not make this upload fail.
    const qint32 before = ftp.error_count();
    const QString source = io::resolve_path(local_path);
    // The file x.exe travels as x.exe.part, so a terminal asking for x.exe meanwhile never gets a
    // half-sent one.
    const QString temporary = server_path + QStringLiteral(".part");
    ftp.upload_from(source, temporary);
    io::crash_point("upload.sent");
    if (ftp.error_count() == before && check == Check::size) {
        const transfer::FoundEntry sent = ftp.find(temporary, transfer::EntryKind::file);
        if (ftp.error_count() == before && (!sent.is_file() || sent.size != QFileInfo(source).size()))
            ftp.count_error();
    }
    if (ftp.error_count() == before && check == Check::contents) {
        // The read-back goes into a folder of its own, which QTemporaryDir deletes at the end of
        // this block.
        QTemporaryDir folder;
        const QString back = folder.path() + QStringLiteral("/odczyt");
        ftp.download_replacing(temporary, back);
        if (ftp.error_count() == before && io::read_file(back) != io::read_file(source))
            ftp.count_error();
    }
    if (ftp.error_count() == before && !ftp.rename(temporary, server_path)) {
        // A server that renames nothing over an existing file: the old one goes first.
        ftp.remove_leftover(server_path);
        if (!ftp.rename(temporary, server_path))
            ftp.count_error();
    }
    if (ftp.error_count() != before)
        ftp.remove_leftover(temporary);
    return ftp.error_count() == before;
}

bool is_folder(const QString& entry)
{
    return QFileInfo(io::resolve_path(entry)).isDir();
}

QString last_component(const QString& entry)
{
    // Both separators count, as entries may be written either way: C:\prog\a.exe has its last one
    // at index 7 and gives a.exe. Without a separator the index is -1, and mid(0) returns the
    // whole entry.
    const qsizetype cut = qMax(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    return entry.mid(cut + 1);
}

// Entry k (from 1) of the package, "" past its end.
QString entry(const Tool& t, int k)
{
    return k >= 1 && k <= t.send_file_list.size() ? t.send_file_list[k - 1] : QString();
}

// Clears the way for a release to all terminals: the general marker, the two test ones and those
// of the named slots go, so that no narrower marker is left beside the new one. The slots are
// taken in order up to the first without a name. Each marker is looked for before it is removed,
// so a missing one is simply passed over.
void delete_older_markers(Tool& t, transfer::FtpSession& ftp)
{
    QStringList extensions{s(".akt"), s(".bkt"), s(".ckt")};
    for (int n = channel::first_slot; n <= channel::last_slot && !t.terminal_names.value(n).isEmpty(); ++n)
        extensions << marker_extension(n);
    for (const QString& ext : extensions) {
        if (!no_error(ftp))
            return;
        const QString marker = server(t.export_name + ext);
        if (ftp.find(marker, transfer::EntryKind::file).is_file() && no_error(ftp))
            ftp.remove(marker);
    }
}

// Sends the package's plain files, from entry 2 to the first empty one, into the folder named
// after the export. Folders are left to send_folders, which walks the same entries. The first
// failure ends the walk with false, which keeps send_update from sending the marker.
bool send_files(Tool& t, transfer::FtpSession& ftp, SendLog& log)
{
    for (int k = 2; k <= last_package_entry && !entry(t, k).isEmpty(); ++k) {
        const QString e = entry(t, k);
        if (is_folder(e))
            continue;
        const QString target = server(t.export_name + QLatin1Char('/') + last_component(e));
        if (no_error(ftp) && send_checked(ftp, e, target, Check::contents)) {
            log.add(e + QStringLiteral("  ok"));
        } else {
            log.add(e + QStringLiteral("  error"));
            return false;
        }
    }
    return true;
}

bool send_folders(Tool& t, transfer::FtpSession& ftp, SendLog& log)
{
    // Each folder goes in two halves of kopiowanie, which share t.transfer: disk_copy takes the
    // source, then server_paste puts it at the target. The two must stay together and in this
    // order.
    for (int k = 2; k <= last_package_entry && !entry(t, k).isEmpty(); ++k) {
        const QString e = entry(t, k);
        if (!is_folder(e))
            continue;
        const QString name = last_component(e);
        log.add(QStringLiteral(" kopiowanie folderu ") + t.export_name + QLatin1Char('/') + name);
        // The target below has no leading slash, so it is resolved from the session's current
        // folder, which must be the root.
        ftp.move_to(QStringLiteral("/"));
        QString source = e;
        transfer::kopiowanie(transfer::CopyMode::disk_copy, source, t.transfer);
        QString target = s(updates_folder) + QLatin1Char('/') + t.export_name + QLatin1Char('/') + name;
        transfer::kopiowanie(transfer::CopyMode::server_paste, target, t.transfer, &ftp);
        if (!no_error(ftp)) {
            log.add(QStringLiteral(" --- error ---"));
            log.add(QStringLiteral(" Folder ") + name + QString::fromUtf8(" nie został wysłany"));
            return false;
        }
        log.print(QStringLiteral(" Folder ") + name + QString::fromUtf8(" wysłany poprawnie"));
    }
    return true;
}

}  // namespace

// Sends the package in t.send_file_list and then its marker, logging each step. Without the
// compiled export file it returns before the session is opened. A missing updates folder or a
// marker text that cannot be read back ends in failed even though the error count may be zero,
// because sent is set only at the end of the full path.
SendOutcome send_update(Tool& t)
{
    transfer::FtpSession ftp(t.transfer);
    io::Notices& say = io::notices();
    if (!QFileInfo::exists(io::resolve_path(t.export_file))) {
        say.message(QStringLiteral("Brak kompilacji"));
        say.message(QStringLiteral("Skompiluj ponownie"));
        return SendOutcome::not_compiled;
    }
    SendLog& log = services().send_log.get();
    log.open();
    log.add(QString::fromUtf8("=============== Wysyłanie na serwer =============== "));
    log.add(QString());

    ftp.open();
    bool sent = false;
    transfer::FoundEntry updates;
    if (no_error(ftp)) {
        updates = ftp.find(s(updates_folder), transfer::EntryKind::folder);
        if (no_error(ftp) && !updates.is_folder())
            say.message(QStringLiteral("Brak folderu Aktualizacje"));
    }
    if (no_error(ftp) && updates.is_folder()) {
        // The marker goes through the same file writer and reader as every
        // terminal's: a text that does not come back whole is never sent.
        const QString text = add_to_send_list(t.send_file_list, QString());
        const QString copy_path = local(t, s(marker_copy));
        const bool written = transfer::write_text_file(copy_path, text);
        const QString back = read_text(copy_path);
        log.print(text);
        if (!written || back != text) {
            log.add(QString::fromUtf8("błąd pliku .akt"));
        } else {
            // Done before any file goes up, so during a release to all no terminal can find an old
            // marker that describes files already being replaced.
            if (t.update_channel == channel::all)
                delete_older_markers(t, ftp);
            const QString ext = marker_extension(t.update_channel);
            if (no_error(ftp)) {
                if (!ftp.find(server(t.export_name), transfer::EntryKind::folder).is_folder() && no_error(ftp)) {
                    ftp.make_folder(server(t.export_name));
                    if (no_error(ftp))
                        ftp.find(server(t.export_name), transfer::EntryKind::folder);
                }
            }
            // Files and folders first; the marker only when all of them are there.
            if (no_error(ftp) && send_files(t, ftp, log) && send_folders(t, ftp, log) && no_error(ftp)
                && send_checked(ftp, copy_path, server(t.export_name + ext), Check::contents))
                log.add(t.export_name + ext + QStringLiteral("  ok"));
            QFile::remove(copy_path);
            log.print(QString());
            sent = no_error(ftp);
            log.add(sent ? QString::fromUtf8("------------- Pliki zostały wysłane poprawnie -------------")
                         : QStringLiteral(" --- error ---"));
        }
    } else {
        log.add(QStringLiteral(" --- error ---"));
    }
    ftp.close();
    // Taken after close, so that errors counted while closing are included.
    t.ftp_error_count = ftp.error_count();
    return sent ? SendOutcome::sent : SendOutcome::failed;
}

// Finds the marker this terminal should follow, downloads it and leaves its lines in
// t.marker_lines. Two may apply: the one for all terminals and the one of the terminal's own
// channel. The names are relative, so the session must already stand in the updates folder, as
// launcher_start arranges. A channel outside the known ones looks for nothing, and the result is
// then an unfilled MarkerRead.
MarkerRead pobranie_akx(Tool& t, transfer::FtpSession& ftp)
{
    QString chosen;
    QDateTime date;
    const int ch = t.update_channel;
    const bool listens = ch == channel::all || ch == channel::test || ch == channel::beta
                         || (ch >= channel::first_slot && ch <= channel::last_slot);
    if (listens && no_error(ftp)) {
        const transfer::FoundEntry marker = ftp.find(t.marker_all, transfer::EntryKind::file);
        if (marker.is_file()) {
            chosen = t.marker_all;
            date = marker.time;
        }
    }
    QString own;
    if (ch == channel::test)
        own = t.marker_channel1;
    else if (ch == channel::beta)
        own = t.marker_channel2;
    else if (ch >= channel::first_slot && ch <= channel::last_slot)
        own = t.program_name + marker_extension(ch);
    if (!own.isEmpty() && no_error(ftp)) {
        const transfer::FoundEntry marker = ftp.find(own, transfer::EntryKind::file);
        // Equal dates keep the all-terminals marker.
        if (no_error(ftp) && marker.is_file() && (!date.isValid() || marker.time > date)) {
            chosen = own;
            date = marker.time;
        }
    }

    const QString download = local(t, t.marker_download);
    // The file of an earlier start is removed first, so that what exists after the download can
    // only be this start's marker.
    QFile::remove(download);
    bool ok = false;
    if (!chosen.isEmpty() && no_error(ftp)) {
        ftp.download(chosen, t.marker_download);
        ok = no_error(ftp);
    }
    if (!ok)
        QFile::remove(download);

    // Reset even when nothing was downloaded, so fetch_update_files can never work from the lines
    // of an earlier marker. The extra element makes last_package_entry itself a valid index.
    t.marker_lines = QStringList(last_package_entry + 1, QString());
    MarkerRead read;
    if (ok && QFileInfo::exists(download)) {
        read = read_marker(io::read_file(download), t.marker_lines);
        if (!read.program_file.isEmpty() && !usable_name(read.program_file, "pobranie_akx"))
            read.program_file.clear();
    }
    return read;
}

MarkerRead read_marker(const QByteArray& bytes, QStringList& lines)
{
    const QStringList read_lines = unpacked_text(bytes).split(crlf);
    lines = QStringList(last_package_entry + 1, QString());
    for (int k = 0; k < read_lines.size() && k <= last_package_entry; ++k)
        lines[k] = read_lines[k];
    return {.found = 1, .date = date_time_value(lines[0]), .program_file = lines[2]};
}

MarkerRead pobranie_akt(Tool& t)
{
    const QString record = local(t, t.marker_all);
    if (!QFileInfo::exists(record))
        return {};
    if (t.marker_lines.isEmpty())
        t.marker_lines = QStringList(last_package_entry + 1, QString());
    return read_record(io::read_file(record), t.marker_lines[0]);
}

MarkerRead read_record(const QByteArray& bytes, QString& date_line)
{
    const QStringList lines = unpacked_text(bytes).split(crlf);
    date_line = lines.value(0);
    return {.found = 1, .date = date_time_value(date_line), .program_file = lines.value(1)};
}

QByteArray record_bytes(const QDateTime& date, const QString& program_file)
{
    return text::to_cp1250(date_time_text(date) + crlf + program_file + crlf);
}

// Carries out the marker's lines from 2 to the first empty one and returns the sum of their
// errors. The first character chooses the action: "-old.dll" deletes old.dll from the program
// folder, ">img" copies the folder img from the server, and "app.exe" is downloaded as a file.
qint32 fetch_update_files(Tool& t, transfer::FtpSession& ftp)
{
    qint32 failures = 0;
    for (int i = 2; i <= last_package_entry && !t.marker_lines.value(i).isEmpty(); ++i) {
        const QString line = t.marker_lines[i];
        // Each line on its own: a failed one does not keep the others from running,
        // and the failures together decide whether the update is recorded.
        ftp.clear_errors();
        if (line.startsWith(QLatin1Char('-'))) {
            const QString name = line.mid(1);
            if (usable_name(name, "fetch_update_files") && QFileInfo::exists(local(t, name)))
                QFile::remove(local(t, name));
        } else if (line.startsWith(QLatin1Char('>'))) {
            const QString name = line.mid(1);
            if (usable_name(name, "fetch_update_files")) {
                QString source = s(updates_folder) + QLatin1Char('/') + t.program_name + QLatin1Char('/') + name;
                transfer::kopiowanie(transfer::CopyMode::server_copy, source, t.transfer, &ftp);
                QString target = t.program_folder + QLatin1Char('\\') + name;
                transfer::kopiowanie(transfer::CopyMode::disk_paste, target, t.transfer, &ftp);
                // Back to the updates folder, because the plain downloads of later lines use paths
                // relative to it.
                ftp.move_to(QLatin1Char('/') + s(updates_folder));
            }
        } else if (usable_name(line, "fetch_update_files")) {
            ftp.download(t.program_name + QLatin1Char('/') + line, line);
            if (ftp.error_count() == 0)
                io::crash_point("fetch.file_fetched");
        }
        failures += ftp.error_count();
    }
    return failures;
}

// Writes the record that the next start compares with the server's marker. When it cannot be saved
// the user is told and the older record decides, so the next start fetches the update again.
bool write_local_marker(Tool& t, const QDateTime& date, const QString& program_file)
{
    if (io::write_file(local(t, t.marker_all), record_bytes(date, program_file)))
        return true;
    io::say_not_saved(t.marker_all);
    return false;
}

void make_executable(const QString& path)
{
    // The execute bits are added to the permissions already there, since a downloaded file need
    // not have them on Unix. A missing file is left alone.
    QFile f(path);
    if (f.exists())
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
                         | QFileDevice::ExeOther);
}

namespace {

// Whom the markers looked for address: a named terminal, a test channel or all.
QString addressee(const Tool& t)
{
    const int ch = t.update_channel;
    // The size is tested as well as the slot range, because the list of terminal names may be
    // shorter than the slots.
    if (ch >= channel::first_slot && ch <= channel::last_slot && ch < t.terminal_names.size())
        return QStringLiteral("terminala ") + t.terminal_names[ch];
    if (ch == channel::test)
        return QStringLiteral("trybu test");
    if (ch == channel::beta)
        return QStringLiteral("trybu beta");
    if (ch != channel::all)
        return QString::fromUtf8("kanału ") + QString::number(ch);
    // A name typed that is no terminal's listens to all of them.
    if (!t.typed_terminal_name.isEmpty())
        return QStringLiteral("wszystkich terminali (") + t.typed_terminal_name
               + QString::fromUtf8(" nie jest nazwą terminala)");
    return QStringLiteral("wszystkich terminali");
}

}  // namespace

QString refusal_reason(const Tool& t, bool server_asked)
{
    const QString package = QStringLiteral("paczki ") + t.program_name + QStringLiteral(" dla ") + addressee(t);
    if (!server_asked)
        return QString::fromUtf8("Brak połączenia z serwerem, a w folderze programu nie ma ") + package;
    return QStringLiteral("Brak ") + package
           + QString::fromUtf8(" na serwerze (Aktualizacje) i w folderze programu: wyślij ją z aktualizatora");
}

// Brings the program up to date and starts it. access_granted says that a server marker was found,
// update_due that a local record exists. Neither means refusal; a marker alone means a full
// installation; both mean an update if the marker is newer; a record alone starts the installed
// program, which is how a terminal works without the server. After a failed update start_file
// still names the recorded program, so that one is started.
LaunchOutcome launcher_start(Tool& t)
{
    transfer::FtpSession ftp(t.transfer);
    io::Notices& say = io::notices();
    t.update_due = t.access_granted = 0;
    ftp.open();
    if (no_error(ftp)) {
        if (ftp.find(s(updates_folder), transfer::EntryKind::folder).is_folder())
            ftp.enter(s(updates_folder));
        else
            say.message(QStringLiteral("Brak folderu Aktualizacje"));
    }
    const MarkerRead marker = pobranie_akx(t, ftp);
    t.access_granted = marker.found;
    t.server_marker_date = marker.date;
    t.server_program_file = marker.program_file;
    const MarkerRead record = pobranie_akt(t);
    t.update_due = record.found;
    t.local_marker_date = record.date;
    t.start_file = record.program_file;

    if (t.access_granted == 0 && t.update_due == 0) {
        // An error count of zero here means the server really answered, so the reason can tell a
        // missing package from a missing connection.
        const QString reason = refusal_reason(t, no_error(ftp));
        io::debug_log(reason);
        say.message(QString::fromUtf8("Nieprawidłowe Id"));
        say.message(QString::fromUtf8("Brak dostępu"));
        ftp.close();
        t.ftp_error_count = ftp.error_count();
        return {.refused = true, .reason = reason};
    }
    if (t.access_granted == 1 && t.update_due == 0) {
        say.message(QStringLiteral("pobieranie nowego programu"));
        // Errors from looking for the marker must not count against the installation, as the
        // record is written only when the count is still zero after both copies.
        ftp.clear_errors();
        QString source = s(updates_folder) + QLatin1Char('/') + t.program_name;
        transfer::kopiowanie(transfer::CopyMode::server_copy, source, t.transfer, &ftp);
        QString target = t.program_folder;
        transfer::kopiowanie(transfer::CopyMode::disk_paste, target, t.transfer, &ftp);
        // Recorded only when everything arrived: otherwise the next start installs again.
        if (no_error(ftp) && !t.server_program_file.isEmpty()) {
            write_local_marker(t, t.server_marker_date, t.server_program_file);
            t.start_file = t.server_program_file;
        }
    } else if (t.access_granted == 1 && t.update_due == 1 && t.server_marker_date.isValid()
               && (!t.local_marker_date.isValid() || t.server_marker_date > t.local_marker_date)) {
        say.message(QStringLiteral("Aktualizacja programu"));
        const qint32 failures = fetch_update_files(t, ftp);
        // Recorded only without an error: otherwise the next start fetches again.
        if (failures == 0 && !t.server_program_file.isEmpty()) {
            write_local_marker(t, t.server_marker_date, t.server_program_file);
            t.start_file = t.server_program_file;
        }
    }
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    say.close_status();
    // Also ends here after a first installation that failed, as start_file is then still empty.
    if (t.start_file.isEmpty() || !usable_name(t.start_file, "launcher_start"))
        return {};
    const QString file = local(t, t.start_file);
    make_executable(file);
    services().starter.get().start(file, t.pass_through_argument);
    return {};
}

// Fetches a newer version of the tool and starts the helper that puts it in place; true means the
// helper was started. The uploaded tool's listed time, moved to the uploader's clock, is compared
// with the modification time of the running file. If the correction file is listed but cannot be
// downloaded, the raised error count skips the comparison and nothing is replaced.
bool aktualizacja_aktualizacji(Tool& t)
{
    transfer::FtpSession ftp(t.transfer);
    const QString downloaded = local(t, s(new_executable));
    QFile::remove(downloaded);
    ftp.open();
    const QString folder = s(updates_folder) + QLatin1Char('/');
    transfer::FoundEntry correction_file;
    if (no_error(ftp))
        correction_file = ftp.find(folder + s(correction_name), transfer::EntryKind::file);
    const bool correction_listed = no_error(ftp) && correction_file.is_file();
    qint64 correction = 0;
    if (correction_listed) {
        // The correction file carries the uploader's clock at the upload; its listed
        // time differs from that by the server's offset.
        const QDateTime listed = correction_file.time;
        ftp.clear_errors();
        ftp.download_replacing(folder + s(correction_name), local(t, s(correction_copy)));
        if (no_error(ftp)) {
            // Split at the line feed only; trimmed takes off the carriage return left by the CRLF
            // ending.
            const QString first = read_text(local(t, s(correction_copy))).split(QLatin1Char('\n')).value(0);
            const QDateTime written = date_time_value(first.trimmed());
            // Seconds to add to a listed time. If the file says 10:00 and the server lists it at
            // 08:00, the correction is 7200, and a tool listed at 08:01 counts as 10:01. Without a
            // usable date it stays 0 and the listed time is used as it is.
            if (written.isValid() && listed.isValid())
                correction = listed.secsTo(written);
        }
    }
    bool started = false;
    if (no_error(ftp)) {
        const transfer::FoundEntry tool = ftp.find(folder + s(tool_upload_name), transfer::EntryKind::file);
        const QDateTime running = QFileInfo(t.running_file).lastModified();
        if (no_error(ftp) && tool.is_file() && tool.time.isValid() && tool.time.addSecs(correction) > running) {
            const qint64 size = tool.size;
            ftp.download_replacing(folder + s(tool_upload_name), downloaded);
            // The helper replaces the running file with akt.akt: only a whole one is handed over.
            if (no_error(ftp) && QFileInfo(downloaded).size() == size && size > 0) {
                make_executable(downloaded);
                make_executable(local(t, s(helper_file)));
                io::crash_point("self_update.downloaded");
                // The helper gets the bare file name of the running tool, without its folder.
                started = services().starter.get().start(local(t, s(helper_file)),
                                                         QFileInfo(t.running_file).fileName());
            } else {
                QFile::remove(downloaded);
            }
        }
    }
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    return started;
}

// Uploads the running executable as the tool's new version, after a correction file holding the
// present time. The correction goes first, so that a terminal which sees the new executable also
// finds the clock difference that belongs to it. True means both files were found on the server
// with the right sizes.
bool upload_tool(Tool& t)
{
    transfer::FtpSession ftp(t.transfer);
    io::Notices& say = io::notices();
    const QString exe = t.running_file;
    if (!QFileInfo::exists(exe)) {
        say.message(QStringLiteral("Skompiluj aktualizator"));
        return false;
    }
    const QString correction = local(t, s(correction_name));
    // A correction that cannot be saved is not sent: the file there is an older one.
    if (!io::write_file(correction, text::to_cp1250(date_time_text(io::now()) + crlf))) {
        say.message(QString::fromUtf8("Aktualizacja aktualizacji niewysłana"));
        return false;
    }

    ftp.open();
    if (no_error(ftp)) {
        if (!ftp.find(s(updates_folder), transfer::EntryKind::folder).is_folder() && no_error(ftp)) {
            ftp.make_folder(s(updates_folder));
            // The new folder is looked for again, and its absence is counted as an error, so that
            // nothing is uploaded without it.
            if (!ftp.find(s(updates_folder), transfer::EntryKind::folder).is_folder())
                ftp.count_error();
        }
    }
    if (no_error(ftp) && send_checked(ftp, correction, server(s(correction_name)), Check::size))
        send_checked(ftp, exe, server(s(tool_upload_name)), Check::size);
    // Both files are checked once more under their final names, after the renames. An empty file
    // counts as an error even if the local one is empty too.
    const std::pair<QString, QString> uploaded[] = {{correction, s(correction_name)}, {exe, s(tool_upload_name)}};
    for (const auto& [file, name] : uploaded) {
        if (!no_error(ftp))
            break;
        const transfer::FoundEntry sent = ftp.find(server(name), transfer::EntryKind::file);
        if (!sent.is_file())
            ftp.count_error();
        else if (sent.size == 0 || sent.size != QFileInfo(file).size())
            ftp.count_error();
    }
    // Fixed before close, so an error while closing shows in t.ftp_error_count but does not turn a
    // verified upload into a failed one.
    const bool ok = no_error(ftp);
    if (ok)
        say.message(QStringLiteral("Wysyłanie aktualizacji"));
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    if (!ok)
        say.message(QString::fromUtf8("Aktualizacja aktualizacji niewysłana"));
    return ok;
}

}  // namespace aktualizator
