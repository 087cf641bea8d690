#include "common/io/files.h"

#include <QFile>
#include <QSaveFile>

namespace io {

bool write_file(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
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

QByteArray read_file(const QString& path, bool* ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

}  // namespace io
