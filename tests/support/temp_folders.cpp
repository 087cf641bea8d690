/*
 * Gives a test its own program and desktop folders and points the process at them, with small
 * helpers for files. KASA_DESKTOP belongs to the whole process, so objects whose lives overlap
 * must end in the reverse order of their making.
 */
#include "tests/support/temp_folders.h"

#include "common/io/debug_log.h"
#include "common/io/folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace probe {

TempFolders::TempFolders()
{
    program_ = root_.path() + QStringLiteral("/program");
    desktop_ = root_.path() + QStringLiteral("/desktop");
    QDir().mkpath(program_);
    QDir().mkpath(desktop_);
    old_desktop_ = qgetenv("KASA_DESKTOP");
    qputenv("KASA_DESKTOP", desktop_.toLocal8Bit());
    io::set_program_folder(program_);
    io::reset_debug_log();
}

TempFolders::~TempFolders()
{
    qputenv("KASA_DESKTOP", old_desktop_);
}

QString TempFolders::fixture(const QString& relative)
{
    return qEnvironmentVariable("KASA_TEST_DATA") + QLatin1Char('/') + relative;
}

void write_bytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool set_modified(const QString& path, const QDateTime& moment)
{
    QFile f(path);
    // ReadWrite keeps the contents, where WriteOnly alone would empty the file.
    return f.open(QIODevice::ReadWrite) && f.setFileTime(moment, QFileDevice::FileModificationTime);
}

void copy_tree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The rest of the path keeps its slash: from "/a" to "/t", "/a/b/c" lands at "/t/b/c".
        // Give both folders without a closing slash.
        write_bytes(to + file.mid(from.size()), read_bytes(file));
    }
}

}  // namespace probe
