// Whole-file rewrites and journal appends: a rewritten file is always the old or
// the new one, never half; a journal record goes out in one flushed write.
#pragma once
#include <QByteArray>
#include <QString>

namespace io {

// Writes the file through a temporary file and a rename.
bool write_file(const QString& path, const QByteArray& bytes);
// Appends one record with one write and flushes it before returning; a record
// that cannot be written whole is taken back (false).
bool append_record(const QString& path, const QByteArray& bytes);
// The whole file; an empty array when it cannot be read.
QByteArray read_file(const QString& path, bool* ok = nullptr);

}  // namespace io
