#include "updatehelper/swap.h"

#include "common/io/crash_point.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace updatehelper {

bool has_target(const QString& argument, const QString& own_file_name)
{
    const QString given = argument.trimmed();
    if (given.isEmpty())
        return false;
    return given != QLatin1Char('"') + own_file_name.trimmed() + QLatin1Char('"');
}

bool swap_in(const QString& folder, const QString& target)
{
    const QString source = folder + QLatin1Char('/') + QLatin1String(new_file);
    const QString destination = folder + QLatin1Char('/') + target;
    // Without a new file there is nothing to put in place; the old one stays.
    if (!QFileInfo(source).isFile())
        return false;
    io::crash_point("swap.before");
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) != 0)
        return false;
    // The rename is on the disk before the helper reports it done.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    io::crash_point("swap.after");
    return true;
}

}  // namespace updatehelper
