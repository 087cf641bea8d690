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

bool no_error(const Tool& t)
{
    return t.transfer.ftp_error_count == 0;
}

QString updates()
{
    return QString::fromLatin1(updates_folder);
}

// Into Aktualizacje from the current folder; false (after "Brak folderu
// Aktualizacje" and the close) when it is not there.
bool enter_updates(Tool& t)
{
    transfer::FtpSession ftp;
    if (!ftp.find(updates(), transfer::EntryKind::folder).is_folder()) {
        io::notices().message(QStringLiteral("Brak folderu Aktualizacje"));
        ftp.close();
        return false;
    }
    ftp.enter(updates());
    return true;
}

}  // namespace

bool test_connection(Tool& t)
{
    transfer::FtpSession ftp;
    io::notices().status(QString::fromUtf8("Sprawdzanie połączenia"));
    io::wait_ms(1099);
    t.transfer.ftp_error_count = 0;
    ftp.open();
    if (no_error(t))
        ftp.find(updates(), transfer::EntryKind::folder);
    ftp.close();
    const bool online = no_error(t);
    io::notices().message(online ? QStringLiteral("Serwer online") : QStringLiteral("Brak połączenia...."));
    return online;
}

QStringList published_programs(Tool& t)
{
    transfer::FtpSession ftp;
    transfer::TransferState& st = t.transfer;
    st.ftp_error_count = 0;
    ftp.open();
    QString folder = QLatin1Char('/') + updates();
    transfer::kopiowanie(transfer::CopyMode::server_copy, folder);
    const QString prefix = QLatin1Char('/') + updates() + QLatin1Char('/');
    QStringList names;
    const int files = int(text::leading_number(st.copy_file_name(0)));
    for (int k = 1; k <= files; ++k) {
        const QString path = st.copy_file_name(k);
        // Files directly in Aktualizacje only.
        if (!path.startsWith(prefix) || path.indexOf(QLatin1Char('/'), prefix.size()) >= 0)
            continue;
        const QString file = path.mid(prefix.size());
        const QString ending = file.right(4).toLower();
        for (const char* ext : offered_extensions) {
            if (ending == QLatin1String(ext)) {
                const QString name = file.left(file.size() - 4);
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
    transfer::FtpSession ftp;
    ftp.leave();
    if (!enter_updates(t))
        return;
    const QString key = name + QLatin1Char('/') + QString::fromLatin1(guid_key_name);
    const bool listed = ftp.find(key, transfer::EntryKind::file).is_file();
    if (no_error(t) && listed)
        ftp.download(key, QString::fromLatin1(guid_key_name));
    t.program_guid = no_error(t) && listed ? read_guid_key(t) : QString();
    io::notices().message(t.program_guid);
    ftp.close();
    if (!no_error(t))
        io::notices().message(QStringLiteral("Brak połączenia...."));
}

void close_connection(Tool&)
{
    transfer::FtpSession().close();
}

bool publish_install_marker(Tool& t, const QString& folder, const QString& name)
{
    transfer::FtpSession ftp;
    transfer::TransferState& st = t.transfer;
    st.ftp_error_count = 0;
    ftp.open();
    if (!enter_updates(t))
        return false;
    if (no_error(t))
        ftp.upload_from(io::resolve_path(folder + t.marker_all), t.marker_all);
    if (no_error(t)) {
        if (!ftp.find(name, transfer::EntryKind::folder).is_folder())
            ftp.make_folder(name);
    }
    ftp.close();
    return true;
}

}  // namespace aktualizator
