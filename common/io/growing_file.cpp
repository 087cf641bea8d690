#include "common/io/growing_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace io {

namespace {

// How many bytes at the start and before the old end are compared on a read of
// the appended part.
constexpr qint64 check_bytes = 64;

FileStamp stamp_of(const QFile& open_file, const QString& path)
{
    FileStamp s;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::fstat(open_file.handle(), &st) != 0)
        return s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.modified_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#else
    Q_UNUSED(open_file);
    const QFileInfo fi(path);
    if (!fi.exists())
        return s;
    s.exists = true;
    // Without an inode, the file's birth time tells a replaced file.
    s.inode = quint64(fi.birthTime().toMSecsSinceEpoch());
    s.size = fi.size();
    s.modified_ns = fi.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

}  // namespace

GrowingFile::Read GrowingFile::read(const QString& path)
{
    Read out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        forget();
        return out;
    }
    const FileStamp now = stamp_of(f, path);
    const bool same_file = !path_.isEmpty() && path == path_ && now.exists && now.device == stamp_.device
        && now.inode == stamp_.inode;
    const bool unchanged = same_file && now.size == stamp_.size && now.modified_ns == stamp_.modified_ns;
    const bool grown = same_file && now.size > stamp_.size;
    if (unchanged || grown) {
        // Read from the settled point, or from the bytes before the old end that
        // are compared, whichever comes first.
        const qint64 old_end = stamp_.size;
        const qint64 from = qMin(settled_, old_end - tail_.size());
        QByteArray head;
        if (grown && !head_.isEmpty())
            head = f.read(head_.size());
        if (f.seek(from)) {
            QByteArray bytes = f.readAll();
            const qint64 tail_at = old_end - tail_.size() - from;
            const bool kept = (!grown || head == head_) && bytes.size() >= tail_at + tail_.size()
                && QByteArrayView(bytes).sliced(tail_at, tail_.size()) == QByteArrayView(tail_);
            if (kept) {
                out.ok = true;
                out.from_start = false;
                out.bytes = bytes.sliced(settled_ - from);
                stamp_ = now;
                stamp_.size = from + bytes.size();
                if (head_.size() < check_bytes)
                    head_ = bytes.left(check_bytes);  // a short file is read from its start
                tail_ = bytes.right(check_bytes);
                return out;
            }
        }
    }
    // Anything else: the whole file, and the reader starts over.
    if (!f.seek(0)) {
        forget();
        return out;
    }
    out.ok = true;
    out.from_start = true;
    out.bytes = f.readAll();
    path_ = path;
    stamp_ = now;
    stamp_.size = out.bytes.size();
    settled_ = 0;
    head_ = out.bytes.left(check_bytes);
    tail_ = out.bytes.right(check_bytes);
    return out;
}

void GrowingFile::settle(qsizetype count)
{
    settled_ += count;
}

void GrowingFile::forget()
{
    path_.clear();
    stamp_ = {};
    settled_ = 0;
    head_.clear();
    tail_.clear();
}

}  // namespace io
