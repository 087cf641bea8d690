/*
 * Does the FTP work behind the release commands, with the folder Aktualizacje as the starting
 * point. test_connection and publish_install_marker use a session of their own that ends with the
 * call. published_programs instead leaves its session in the Tool, where fetch_program_guid or
 * close_connection picks it up, closes it and drops it. Failures are gathered in the session's
 * error count, which is copied to ftp_error_count for the callers before the session goes.
 */
#include "aktualizator/release_server.h"

#include "aktualizator/packages.h"
#include "aktualizator/release_files.h"
#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/transfer_state.h"

namespace aktualizator {

namespace {

// The marker extensions a published program is found by.
const char* const offered_extensions[] = {".akt", ".bkt", ".ckt", ".dkt", ".ekt", ".fkt",
                                          ".gkt", ".hkt", ".ikt", ".jkt", ".kkt", ".lkt"};

// Errors add up over the session, so one failed step makes the later checks fail too.
bool no_error(const transfer::FtpSession& ftp)
{
    return ftp.error_count() == 0;
}

QString updates()
{
    return QString::fromLatin1(updates_folder);
}

// Into Aktualizacje from the current folder; false (after "Brak folderu
// Aktualizacje" and the close) when it is not there.
bool enter_updates(transfer::FtpSession& ftp)
{
    if (!ftp.find(updates(), transfer::EntryKind::folder).is_folder()) {
        io::notices().message(QStringLiteral("Brak folderu Aktualizacje"));
        ftp.close();
        return false;
    }
    ftp.enter(updates());
    return true;
}

// The kept connection of the program choice (made, not opened, when there is none).
transfer::FtpSession& server_link(Tool& t)
{
    // Makes a session when none is held, so callers get a usable reference even without an earlier
    // published_programs.
    if (!t.server_link)
        t.server_link = std::make_unique<transfer::FtpSession>(t.transfer);
    return *t.server_link;
}

}  // namespace

bool test_connection(Tool& t)
{
    transfer::FtpSession ftp(t.transfer);
    io::notices().status(QString::fromUtf8("Sprawdzanie połączenia"));
    io::wait_ms(1099);
    // The server as the entry holds it: one typed and not yet saved is tested, and
    // stays typed for the save.
    ftp.open_as_set();
    // The answer of find is not used: the error count alone decides between online and not.
    if (no_error(ftp))
        ftp.find(updates(), transfer::EntryKind::folder);
    ftp.close();
    // Read after the close, so an error while closing counts as well.
    t.ftp_error_count = ftp.error_count();
    const bool online = no_error(ftp);
    // The test's answer stays until it is read (touched): the status goes first.
    io::notices().close_status();
    io::notices().lasting_message(online ? QStringLiteral("Serwer online") : QStringLiteral("Brak połączenia...."));
    return online;
}

QStringList published_programs(Tool& t)
{
    // Replaces a session kept from an earlier listing, so a new choice starts with a zero error
    // count.
    t.server_link = std::make_unique<transfer::FtpSession>(t.transfer);
    transfer::FtpSession& ftp = *t.server_link;
    const transfer::TransferState& st = t.transfer;
    ftp.open();
    QString folder = QLatin1Char('/') + updates();
    transfer::kopiowanie(transfer::CopyMode::server_copy, folder, t.transfer, &ftp);
    t.ftp_error_count = ftp.error_count();
    const QString prefix = QLatin1Char('/') + updates() + QLatin1Char('/');
    QStringList names;
    // Entry 0 of the copied listing holds the number of files, and the paths follow from entry 1.
    const int files = int(text::leading_number(st.copy_file_name(0)));
    for (int k = 1; k <= files; ++k) {
        const QString path = st.copy_file_name(k);
        // Files directly in Aktualizacje only.
        if (!path.startsWith(prefix) || path.indexOf(QLatin1Char('/'), prefix.size()) >= 0)
            continue;
        const QString file = path.mid(prefix.size());
        // The markers are four characters long with the dot, so "abc.AKT" gives ".akt" to compare
        // and "abc" as the name.
        const QString ending = file.right(4).toLower();
        for (const char* ext : offered_extensions) {
            if (ending == QLatin1String(ext)) {
                const QString name = file.left(file.size() - 4);
                // A program with both "abc.akt" and "abc.bkt" is listed once, and a file called
                // just ".akt" has no name to offer.
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
                break;
            }
        }
    }
    return names;
}

void fetch_program_guid(Tool& t, const QString& name)
{
    transfer::FtpSession& ftp = server_link(t);
    // Steps out of the folder the listing left the session in, because enter_updates looks for
    // Aktualizacje from the current folder.
    ftp.leave();
    if (!enter_updates(ftp)) {
        // Closed already.
        t.ftp_error_count = ftp.error_count();
        t.server_link.reset();
        return;
    }
    const QString key = name + QLatin1Char('/') + QString::fromLatin1(guid_key_name);
    const bool listed = ftp.find(key, transfer::EntryKind::file).is_file();
    if (no_error(ftp) && listed)
        ftp.download(key, QString::fromLatin1(guid_key_name));
    // Checked again after the download: if that failed, a key file already on the disk must not be
    // read as this program's GUID.
    t.program_guid = no_error(ftp) && listed ? read_guid_key(t) : QString();
    io::notices().message(t.program_guid);
    // Saved first, because close_connection destroys the session that ftp refers to.
    const bool failed = !no_error(ftp);
    close_connection(t);
    if (failed)
        io::notices().message(QStringLiteral("Brak połączenia...."));
}

void close_connection(Tool& t)
{
    transfer::FtpSession& ftp = server_link(t);
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    t.server_link.reset();
}

bool publish_install_marker(Tool& t, const QString& folder, const QString& name)
{
    transfer::FtpSession ftp(t.transfer);
    ftp.open();
    if (!enter_updates(ftp)) {
        t.ftp_error_count = ftp.error_count();
        return false;
    }
    // Each step runs while no error has occurred. The result is true even after a failed upload,
    // so the caller has to look at ftp_error_count too.
    if (no_error(ftp))
        ftp.upload_from(io::resolve_path(folder + t.marker_all), t.marker_all);
    if (no_error(ftp)) {
        if (!ftp.find(name, transfer::EntryKind::folder).is_folder())
            ftp.make_folder(name);
    }
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    return true;
}

}  // namespace aktualizator
