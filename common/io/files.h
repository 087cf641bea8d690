// Whole-file rewrites and journal appends: a rewritten file is always the old or
// the new one, never half; a journal record goes out in one flushed write.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QRegularExpression;
class QSaveFile;

namespace io {

// Writes the file through a temporary file and a rename (commit_save). False when
// any step fails: the old file is then untouched. A caller that goes on after a
// false must not count the file as written.
[[nodiscard]] bool write_file(const QString& path, const QByteArray& bytes);
// A write_file writes "<file>.XXXXXX" beside the file (its name, "." and six
// letters and digits) and renames it to the file; a write killed before the
// rename leaves it behind. Removes those of the file at path (its name matched
// whatever its case), or those of the files of a folder whose names file_names
// matches ("^...$" for whole names); returns the paths removed.
QStringList remove_write_leftovers(const QString& path);
QStringList remove_write_leftovers_in(const QString& folder, const QRegularExpression& file_names);
// A name of its own beside a file for it put aside: the file's path and the
// suffix, with a number after it (2, 3, ...) where that name is taken.
QString aside_name(const QString& path, const QString& suffix);
// Puts a written QSaveFile in place of the old file: flushed and checked for an
// error, synced to the disk, and only then renamed over the old one. On any error
// the temporary file is dropped, the old file stays, and false is returned.
[[nodiscard]] bool commit_save(QSaveFile& file);
// Puts what the system holds of a file (its bytes) or of a folder (its entries)
// on the disk before the caller counts on it; false when it cannot.
bool sync_path(const QString& path);
// Appends one record with one write and flushes it before returning; a record
// that cannot be written whole is taken back (false).
bool append_record(const QString& path, const QByteArray& bytes);
// The whole file; an empty array when it cannot be read.
QByteArray read_file(const QString& path, bool* ok = nullptr);

}  // namespace io
