// A temporary program folder and desktop folder for one test.
#pragma once
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

namespace probe {

class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    QString program() const { return program_; }
    QString desktop() const { return desktop_; }
    // Path of a fixture file beside the tests (KASA_TEST_DATA).
    static QString fixture(const QString& relative);

private:
    QTemporaryDir root_;
    QString program_;
    QString desktop_;
    QByteArray old_desktop_;
};

// Writes bytes to a file, making its folder.
void write_bytes(const QString& path, const QByteArray& bytes);
QByteArray read_bytes(const QString& path);
// Sets a file's modification time; false when the file cannot be changed.
bool set_modified(const QString& path, const QDateTime& moment);
// Copies every file below `from` to the same place below `to`, making folders.
void copy_tree(const QString& from, const QString& to);

}  // namespace probe
