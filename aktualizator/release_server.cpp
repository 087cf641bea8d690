#include "aktualizator/release_server.h"

#include "aktualizator/packages.h"
#include "aktualizator/release_files.h"
#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/doftp.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/transfer_state.h"

namespace aktualizator {

namespace {

using transfer::doftp;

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
    doftp(QStringLiteral("exist"), updates(), QStringLiteral("2"));
    if (t.transfer.listing_found_kind != 2) {
        io::notices().message(QStringLiteral("Brak folderu Aktualizacje"));
        doftp(QStringLiteral("close"));
        return false;
    }
    doftp(QStringLiteral("dir"), updates());
    return true;
}

}  // namespace

bool test_connection(Tool& t)
{
    io::notices().status(QString::fromUtf8("Sprawdzanie połączenia"));
    io::wait_ms(1099);
    t.transfer.ftp_error_count = 0;
    doftp(QStringLiteral("open"));
    if (no_error(t))
        doftp(QStringLiteral("exist"), updates(), QStringLiteral("2"));
    doftp(QStringLiteral("close"));
    const bool online = no_error(t);
    io::notices().message(online ? QStringLiteral("Serwer online") : QStringLiteral("Brak połączenia...."));
    return online;
}

QStringList published_programs(Tool& t)
{
    transfer::TransferState& st = t.transfer;
    st.ftp_error_count = 0;
    doftp(QStringLiteral("open"));
    QString folder = QLatin1Char('/') + updates();
    transfer::kopiowanie(QStringLiteral("serwer_copy"), folder);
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
    transfer::TransferState& st = t.transfer;
    doftp(QStringLiteral("redir"));
    if (!enter_updates(t))
        return;
    const QString key = name + QLatin1Char('/') + QString::fromLatin1(guid_key_name);
    doftp(QStringLiteral("exist"), key, QStringLiteral("1"));
    if (no_error(t) && st.listing_found_kind == 1)
        doftp(QStringLiteral("rd"), key, QString::fromLatin1(guid_key_name));
    t.program_guid = no_error(t) && st.listing_found_kind == 1 ? read_guid_key(t) : QString();
    io::notices().message(t.program_guid);
    doftp(QStringLiteral("close"));
    if (!no_error(t))
        io::notices().message(QStringLiteral("Brak połączenia...."));
}

void close_connection(Tool&)
{
    doftp(QStringLiteral("close"));
}

bool publish_install_marker(Tool& t, const QString& folder, const QString& name)
{
    transfer::TransferState& st = t.transfer;
    st.ftp_error_count = 0;
    doftp(QStringLiteral("open"));
    if (!enter_updates(t))
        return false;
    if (no_error(t))
        doftp(QStringLiteral("wrx"), io::resolve_path(folder + t.marker_all), t.marker_all);
    if (no_error(t)) {
        doftp(QStringLiteral("exist"), name, QStringLiteral("2"));
        if (st.listing_found_kind != 2)
            doftp(QStringLiteral("mkdir"), name);
    }
    doftp(QStringLiteral("close"));
    return true;
}

}  // namespace aktualizator
