#include "common/io/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

}  // namespace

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
