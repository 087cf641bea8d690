// A file that grows by appended records (a day journal), read again and again.
// The reader remembers the file's identity, size and modification time at its
// last read and how far it has settled: the next read hands it only the bytes
// from that point on when the file has only grown since, and the whole file
// after any other change (shorter, replaced by another file, rewritten in
// place), so that the reader starts over.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace io {

// What identifies a file's version: the file itself (device and inode, where
// the system has them), its size and its modification time.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

class GrowingFile {
public:
    struct Read {
        bool ok = false;          // the file could be read
        bool from_start = true;   // the bytes are the whole file: the reader starts over
        QByteArray bytes;         // from the settled point (or the start) to the end
    };
    // Reads path: after an earlier read of the same file that has only grown
    // since, from the settled point on; otherwise the whole file.
    Read read(const QString& path);
    // The reader has settled the first `count` bytes of the last read's bytes:
    // whatever is appended later, it never needs them again.
    void settle(qsizetype count);
    // Forgets the last read: the next one gives the whole file.
    void forget();

private:
    QString path_;
    FileStamp stamp_;
    qint64 settled_ = 0;  // file offset of the next read's first byte
    // The first bytes of the file and the last ones before its end at the last
    // read: an append leaves both as they were.
    QByteArray head_;
    QByteArray tail_;
};

}  // namespace io
