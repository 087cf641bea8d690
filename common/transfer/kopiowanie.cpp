#include "common/transfer/kopiowanie.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace transfer {

namespace {

int file_count(const TransferState& s)
{
    return int(text::leading_number(s.copy_file_name(0)));
}

// Appends to a source list; false (and a log line) when the list is full.
bool append(io::Table<QString>& list, int& last, const QString& entry)
{
    if (!list.in_range(last + 1)) {
        log_error_block(QStringLiteral("error limit w kopiowanie()"), {entry});
        return false;
    }
    list[++last] = entry;
    return true;
}

void add_file(TransferState& s, int& files, const QString& path)
{
    if (append(s.copy_file_name, files, path))
        s.copy_file_name[0] = text::number_text(files);
}

void clear_source(TransferState& s)
{
    s.copy_file_name.clear();
    s.copy_file_aux.clear();
}

bool is_pdf(const QString& path)
{
    return path.toLower().endsWith(QLatin1String(".pdf"));
}

// The server folders a copy walks: each one once (by its path, in any letter
// case, as the local folders are found), none more than max_copy_depth levels
// below the copied folder, and none whose listing is that of a folder above it:
// a folder that lists itself (a link to itself or to a folder above) would
// otherwise be walked for ever. Indices are those of the walk's folder list,
// the copied folder 0.
class FolderWalk {
public:
    FolderWalk(const QString& root, const QString& log_name) : log_name_(log_name) { entered(root, -1); }

    // Whether the sub-folder path of folder parent is walked; why not goes to debug.txt.
    bool may_enter(const QString& path, int parent)
    {
        if (seen_.contains(key(path))) {
            log_error_block(QStringLiteral("error petla w kopiowanie() ") + log_name_, {path});
            return false;
        }
        if (depth_[parent] + 1 > max_copy_depth) {
            log_error_block(QStringLiteral("error glebokosc w kopiowanie() ") + log_name_, {path});
            return false;
        }
        return true;
    }
    void entered(const QString& path, int parent)
    {
        seen_.insert(key(path));
        parent_.append(parent);
        depth_.append(parent < 0 ? 0 : depth_[parent] + 1);
        listing_.append(QByteArray());
        repeated_.append(false);
    }
    // Folder index has just been listed: false (and a log line) when the
    // listing is that of a folder above it, whose entries are then not taken again.
    bool listed(int index, const Listing& listing, const QString& path)
    {
        QByteArray fingerprint;
        for (const ListingEntry& e : listing)
            fingerprint += (e.name + QLatin1Char('\t') + QString::number(int(e.kind)) + QLatin1Char('\t')
                            + e.time.toString(Qt::ISODate) + QLatin1Char('\n'))
                               .toUtf8();
        listing_[index] = fingerprint;
        for (int p = parent_[index]; p >= 0 && !listing.isEmpty(); p = parent_[p]) {
            if (listing_[p] == fingerprint) {
                repeated_[index] = true;
                log_error_block(QStringLiteral("error petla w kopiowanie() ") + log_name_, {path});
                return false;
            }
        }
        return true;
    }
    bool repeated(int index) const { return repeated_[index]; }

private:
    static QString key(const QString& path)
    {
        QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        return parts.join(QLatin1Char('/')).toLower();
    }
    QString log_name_;
    QSet<QString> seen_;
    QVector<int> parent_, depth_;
    QVector<QByteArray> listing_;
    QVector<bool> repeated_;
};

// Copies through a temporary file and keeps the source's modification time.
bool copy_file(const QFileInfo& source, const QString& destination)
{
    bool ok = false;
    const QByteArray bytes = io::read_file(source.absoluteFilePath(), &ok);
    if (!ok || !io::write_file(destination, bytes))
        return false;
    QFile f(destination);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    return true;
}

// Lists server folder entry (from the root); a failed change of folder or
// listing is counted and lists nothing.
Listing list_server_folder(FtpSession& ftp, const QString& entry)
{
    FtpClient& c = client(ftp);
    c.cwd(QStringLiteral("/"));
    Listing listing;
    if (c.cwd(entry) != 0 || list_folder(ftp, QString(), listing) != 0) {
        ftp.count_error();
        // Nothing listed, whatever an older listing file still holds. The file is
        // emptied too when it can be; it is only a trace of the last listing.
        (void)io::write_file(listing_file_path(), {});
        return {};
    }
    return listing;
}

void copy_local(TransferState& s, QString& folder)
{
    s.copy_source_kind = 1;
    s.copy_local_folder = folder;
    clear_source(s);
    if (folder.isEmpty() || !QFileInfo(io::resolve_path(folder)).isDir()) {
        folder.clear();
        return;
    }
    s.copy_file_aux[0] = folder;
    int folders = 0, files = 0;
    for (int i = 0; i <= folders; ++i) {
        const QString parent = s.copy_file_aux(i);
        const QFileInfoList entries = QDir(io::resolve_path(parent)).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& e : entries) {
            const QString path = parent + QLatin1Char('\\') + e.fileName();
            if (e.isDir()) {
                // A link to a folder could lead round in a circle.
                if (!e.isSymLink())
                    append(s.copy_file_aux, folders, path);
            } else if (e.fileName() != s.update_file_name) {
                add_file(s, files, path);
            }
        }
    }
}

void copy_server(TransferState& s, QString& folder, FtpSession& ftp)
{
    s.copy_source_kind = 2;
    clear_source(s);
    FtpClient& c = client(ftp);
    if (folder.isEmpty() || c.cwd(QStringLiteral("/")) != 0 || c.cwd(folder) != 0) {
        folder.clear();
        clear_source(s);
        return;
    }
    s.copy_file_aux[0] = folder;
    FolderWalk walk(folder, copy_mode_name(CopyMode::server_copy));
    int folders = 0, files = 0;
    for (int i = 0; i <= folders; ++i) {
        const QString parent = s.copy_file_aux(i);
        const Listing listing = list_server_folder(ftp, parent);
        if (!walk.listed(i, listing, parent))
            continue;
        for (const ListingEntry& e : listing) {
            const QString path = parent + QLatin1Char('/') + e.name;
            // A name this machine cannot hold is left on the server: the copy
            // goes on with the others.
            if (!copyable_name(e.name)) {
                log_error_block(QStringLiteral("error nazwa w kopiowanie() ") + copy_mode_name(CopyMode::server_copy),
                                {path});
                continue;
            }
            if (e.kind == EntryKind::folder) {
                if (walk.may_enter(path, i) && append(s.copy_file_aux, folders, path))
                    walk.entered(path, i);
            } else if (e.kind == EntryKind::file && e.name != s.update_file_name) {
                add_file(s, files, path);
            }
        }
    }
    // A folder seen again is not made as a local folder either.
    int kept = 0;
    for (int i = 1; i <= folders; ++i)
        if (!walk.repeated(i))
            s.copy_file_aux[++kept] = s.copy_file_aux(i);
    for (int i = kept + 1; i <= folders; ++i)
        s.copy_file_aux[i].clear();
    c.cwd(QStringLiteral("/"));
}

void paste_local(TransferState& s, const QString& folder, FtpSession* ftp)
{
    s.copy_local_folder = folder;
    const int files = file_count(s);
    if (folder.isEmpty() || files == 0 || s.copy_source_kind == 0)
        return;
    const QString root = s.copy_file_aux(0);
    QDir().mkpath(io::resolve_path(folder));
    for (int i = 1; !s.copy_file_aux(i).isEmpty(); ++i)
        QDir().mkpath(io::resolve_path(folder + s.copy_file_aux(i).mid(root.size())));

    if (s.copy_source_kind == 1) {
        for (int j = 1; j <= files; ++j) {
            const QString source = s.copy_file_name(j);
            const QString destination = folder + source.mid(root.size());
            const QFileInfo from(io::resolve_path(source));
            // Regular files only: reading a pipe or a device would never end.
            if (from.isFile()) {
                const QFileInfo to(io::resolve_path(destination));
                if (to.exists()) {
                    if (to.lastModified() < from.lastModified() && !copy_file(from, io::resolve_path(destination)))
                        log_error_block(QStringLiteral("error copy w kopiowanie() aktualizacja plikow  2898"),
                                        {source, destination});
                } else if (!copy_file(from, io::resolve_path(destination))) {
                    log_error_block(QStringLiteral("error copy w kopiowanie() kopiowanie plikow  2911"),
                                    {source, destination});
                }
            }
            io::notices().copy_progress(QString::fromUtf8("Kopiowanie plików ") + text::number_text(j)
                                        + QStringLiteral(" /") + text::number_text(files));
        }
        io::notices().close_copy_progress();
    } else {
        const QString inside = QDir::cleanPath(io::resolve_path(folder)) + QLatin1Char('/');
        int added = 0;
        for (int j = 1; j <= files; ++j) {
            const QString part = s.copy_file_name(j).mid(root.size());
            const QString local = folder + QString(part).replace(QLatin1Char('/'), QLatin1Char('\\'));
            const QString server = root + QString(part).replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (!QDir::cleanPath(io::resolve_path(local)).startsWith(inside)) {
                log_error_block(QStringLiteral("error nazwa w kopiowanie() ") + copy_mode_name(CopyMode::disk_paste),
                                {server, local});
                continue;
            }
            if (QFileInfo::exists(io::resolve_path(local))) {
                if (ftp && ftp->error_count() == 0 && !is_pdf(local))
                    ftp->download_replacing(server, local);
            } else {
                io::notices().copy_progress(QString::fromUtf8("Kopiowanie plików ") + text::number_text(j) + QStringLiteral(" /")
                                       + text::number_text(files));
                if (ftp && ftp->error_count() == 0)
                    ftp->download_replacing(server, local);
                ++added;
            }
        }
        if (added > 0)
            io::notices().close_copy_progress();
    }
    s.copy_source_kind = 0;
}

void paste_server(TransferState& s, const QString& folder, FtpSession& ftp)
{
    const int files = file_count(s);
    if (folder.isEmpty() || files == 0 || s.copy_source_kind == 0 || s.copy_source_kind == 2)
        return;
    const QString root = s.copy_file_aux(0);

    // The destination, level by level, from the server root like every other path
    // of the paste: from the current folder a second paste on the same connection
    // would make the tree again inside the folder the first one was left in.
    const QString from_root = QLatin1Char('/') + folder;
    for (int i = 1; i < from_root.size(); ++i)
        if ((from_root[i] == QLatin1Char('/') || from_root[i] == QLatin1Char('\\')) && ftp.error_count() == 0)
            ftp.make_folder(from_root.left(i + 1));
    if (ftp.error_count() == 0)
        ftp.make_folder(from_root);

    // What the server holds already.
    // Listed paths are compared with the server paths of the files, which use "/".
    QStringList server_folders{QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'))};
    FolderWalk walk(server_folders[0], copy_mode_name(CopyMode::server_paste));
    QSet<QString> server_files;
    for (int i = 0; i < server_folders.size(); ++i) {
        const QString parent = server_folders[i];
        const Listing listing = list_server_folder(ftp, parent);
        if (!walk.listed(i, listing, parent))
            continue;
        for (const ListingEntry& e : listing) {
            const QString path = parent + QLatin1Char('/') + e.name;
            if (e.kind == EntryKind::folder) {
                if (walk.may_enter(path, i)) {
                    server_folders.append(path);
                    walk.entered(path, i);
                }
            } else if (e.kind == EntryKind::file && e.name != s.update_file_name) {
                server_files.insert(path);
            }
        }
    }

    auto server_path = [&](const QString& local) {
        return QString(QLatin1Char('/') + folder + local.mid(root.size())).replace(QLatin1Char('\\'), QLatin1Char('/'));
    };
    for (int i = 1; !s.copy_file_aux(i).isEmpty(); ++i)
        if (ftp.error_count() == 0)
            ftp.make_folder(server_path(s.copy_file_aux(i)));

    const QString stamp = io::resolve_path(s.copy_local_folder + QLatin1Char('\\') + s.update_file_name);
    // The empty stamp only marks a folder whose upload has begun; whether the
    // upload is stamped is told by the stamp written at the end.
    if (!QFileInfo::exists(stamp))
        (void)io::write_file(stamp, {});

    // Only files the server took are counted as copied or updated.
    int added = 0, updated = 0;
    for (int j = 1; j <= files; ++j) {
        const QString local = s.copy_file_name(j);
        const QFileInfo info(io::resolve_path(local));
        if (!info.isFile())
            continue;
        const QString server = server_path(local);
        if (!server_files.contains(server.mid(1))) {
            if (ftp.upload_from(local, server))
                ++added;
            io::notices().copy_progress(QStringLiteral("Wysyłanie na serwer ") + text::number_text(added + updated) + QStringLiteral(" /")
                                   + text::number_text(files));
        } else if (is_pdf(local)) {
            ++updated;  // a document on the server never changes; it is not sent again
        } else if (ftp.error_count() == 0 && ftp.upload_from(local, server)) {
            ++updated;
        }
    }
    if (added > 0)
        io::notices().close_copy_progress();

    QString moment = io::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    moment.chop(2);
    const QString stamp_text = moment + QStringLiteral("59") + QString::fromLatin1(text::crlf)
                               + QStringLiteral("Skopiowano na serwer ") + text::number_text(added) + QStringLiteral(" plikow")
                               + QString::fromLatin1(text::crlf) + QStringLiteral("zaktualizowano na serwerze ")
                               + text::number_text(updated) + QStringLiteral(" plikow") + QString::fromLatin1(text::crlf);
    // A stamp that cannot be written leaves the one before it, which tells of an
    // earlier upload: the failure is counted, so that no caller calls this one done.
    if (!io::write_file(stamp, text::to_cp1250(stamp_text))) {
        ftp.count_error();
        log_error_block(QStringLiteral("error write w kopiowanie() ") + s.update_file_name, {stamp});
    }
    s.copy_source_kind = 0;
}

}  // namespace

bool copyable_name(const QString& name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    if (QFile::encodeName(name).size() > max_name_bytes)
        return false;
    for (const QChar c : name)
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return true;
    return false;
}

QString copy_mode_name(CopyMode mode)
{
    switch (mode) {
    case CopyMode::disk_copy:
        return QStringLiteral("dysk_copy");
    case CopyMode::server_copy:
        return QStringLiteral("serwer_copy");
    case CopyMode::disk_paste:
        return QStringLiteral("dysk_paste");
    case CopyMode::server_paste:
        return QStringLiteral("serwer_paste");
    }
    return QString();
}

void kopiowanie(CopyMode mode, QString& folder, TransferState& s, FtpSession* ftp)
{
    switch (mode) {
    case CopyMode::disk_copy:
        copy_local(s, folder);
        return;
    case CopyMode::server_copy:
        if (ftp)
            copy_server(s, folder, *ftp);
        else
            folder.clear();
        return;
    case CopyMode::disk_paste:
        paste_local(s, folder, ftp);
        return;
    case CopyMode::server_paste:
        if (ftp)
            paste_server(s, folder, *ftp);
        return;
    }
    s.copy_file_name[0].clear();
    s.copy_file_name[1].clear();
    s.copy_file_aux[0].clear();
    s.copy_file_aux[1].clear();
}

}  // namespace transfer
