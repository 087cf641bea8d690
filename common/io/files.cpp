#include "common/io/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace io {

namespace {

bool sync_handle(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

// Removes the files of folder named "<name>.XXXXXX" (six ASCII letters and
// digits) whose <name> is_written_file takes.
QStringList remove_leftovers(const QString& folder, const std::function<bool(const QString&)>& is_written_file)
{
    QStringList removed;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype dot = name.size() - 7;
        if (dot < 0 || name[dot] != QLatin1Char('.'))
            continue;
        const QStringView tail = QStringView(name).mid(dot + 1);
        if (!std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; })
            || !is_written_file(name.left(dot)))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        QFile::remove(path);
        removed << path;
    }
    return removed;
}

}  // namespace

QStringList remove_write_leftovers(const QString& path)
{
    const QFileInfo file(path);
    const QString file_name = file.fileName();
    return remove_leftovers(file.absolutePath(), [&file_name](const QString& name) {
        return name.compare(file_name, Qt::CaseInsensitive) == 0;
    });
}

QStringList remove_write_leftovers_in(const QString& folder, const QRegularExpression& file_names)
{
    return remove_leftovers(folder, [&file_names](const QString& name) { return file_names.match(name).hasMatch(); });
}

QString aside_name(const QString& path, const QString& suffix)
{
    QString aside;
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = path + suffix + (n == 1 ? QString() : QString::number(n));
    return aside;
}

bool write_file(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return commit_save(f);
}

bool commit_save(QSaveFile& file)
{
    // QSaveFile::commit renames even when the last buffered bytes could not be
    // written (a full disk), so the flush and the sync are checked here first.
    if (!file.isOpen())
        return false;
    const bool written = file.flush() && file.bytesToWrite() == 0 && file.error() == QFileDevice::NoError
        && sync_handle(file.handle());
    if (!written) {
        file.cancelWriting();
        file.commit();  // drops the temporary file
        return false;
    }
    return file.commit();
}

bool append_record(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Unbuffered: the record goes to the file in this call, and a failed write
    // leaves nothing waiting in a buffer.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = f.size();
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    // A record that went out only in part is taken back: the file keeps what it
    // held before, never half a record.
    if (!ok)
        f.resize(before);
    f.close();
    return ok;
}

bool sync_path(const QString& path)
{
#ifdef Q_OS_WIN
    // A folder cannot be opened as a file here; NTFS keeps its entries in its journal.
    if (QFileInfo(path).isDir())
        return true;
    const int handle = ::_open(QFile::encodeName(path).constData(), _O_RDONLY);
#else
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY);
#endif
    if (handle < 0)
        return false;
    const bool synced = sync_handle(handle);
#ifdef Q_OS_WIN
    ::_close(handle);
#else
    ::close(handle);
#endif
    return synced;
}

QByteArray read_file(const QString& path, bool* ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

}  // namespace io
