// The name a simulator gives its pseudo-terminal: a link of its own in the
// temporary folder to the /dev/pts device. The serial port's lock file is named
// after the path the till opens, and the kernel hands a freed pts number to the
// next process at once; a link that no other simulator ever uses keeps one run's
// lock from standing in the way of another's port.
#pragma once
#include <QAtomicInteger>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

namespace sim {

// A new link to device (a /dev/pts path); the device itself when no link can be made.
inline QString link_device(const QString& device, const char* kind)
{
    static QAtomicInteger<quint64> counter;
    const QString link = QDir::tempPath() + QStringLiteral("/kasa-%1-%2-%3")
                                                .arg(QString::fromLatin1(kind))
                                                .arg(::getpid())
                                                .arg(counter.fetchAndAddRelaxed(1));
    QFile::remove(link);
    if (::symlink(device.toLocal8Bit().constData(), link.toLocal8Bit().constData()) != 0)
        return device;
    return link;
}

// Removes a link made by link_device (a device path is left alone).
inline void unlink_device(const QString& path)
{
    if (path.startsWith(QDir::tempPath() + QStringLiteral("/kasa-")))
        QFile::remove(path);
}

}  // namespace sim
