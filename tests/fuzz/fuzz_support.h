// What the fuzz targets share: the input as bytes, and for the readers that read
// files a program folder and a desktop of their own, with a till of firm "Firma"
// and till "Kasa1" in it.
#pragma once
#include "common/io/files.h"
#include "common/io/folders.h"
#include "kasa/till.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The program folder of the run (made once, removed at the end of the run).
inline QString program_folder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir().mkpath(dir.path() + QStringLiteral("/Pulpit"));
        qputenv("KASA_DESKTOP", (dir.path() + QStringLiteral("/Pulpit")).toLocal8Bit());
        io::set_program_folder(dir.path());
        return true;
    }();
    (void)made;
    return dir.path();
}

// A fresh till state over the run's program folder.
inline kasa::Till& fresh_till()
{
    program_folder();
    kasa::Till& t = kasa::reset_till();
    t.startup.company_name = QStringLiteral("Firma");
    t.startup.till_name = QStringLiteral("Kasa1");
    return t;
}

// Writes a file of the till's folder (a path below Firma/Kasa1); false when the
// run's disk cannot take it, and the input then has nothing to be read from.
[[nodiscard]] inline bool till_file(const QString& relative, const QByteArray& content)
{
    const QString path = program_folder() + QStringLiteral("/Firma/Kasa1/") + relative;
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    return io::write_file(path, content);
}

// Stops the run when a reader breaks a promise of its own: libFuzzer keeps the input.
inline void check(bool promise_kept)
{
    if (!promise_kept)
        __builtin_trap();
}

}  // namespace fuzz
