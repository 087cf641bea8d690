#include "kasa/startup/news_file.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"

#include <QFile>
#include <QFileInfo>

namespace startup {

QString take_news_text(const QString& path)
{
    const QString file = io::resolve_path(path);
    if (!QFileInfo(file).isFile())
        return QString();
    QFile in(file);
    // A notice that cannot be read is left for the next start, not thrown away.
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QString text = text::from_cp1250(in.readAll());
    in.close();
    // Emptied, then removed: a notice is shown once. Should both fail, the
    // notice is shown again at the next start; nothing else is lost.
    {
        QFile f(file);
        (void)f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (QFileInfo::exists(file))
        QFile::remove(file);
    return text;
}

}  // namespace startup
