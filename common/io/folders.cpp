#include "common/io/folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace io {

namespace {
QString g_program_folder;
}

QString program_folder()
{
    if (g_program_folder.isEmpty())
        g_program_folder = QDir::currentPath();
    return g_program_folder;
}

void set_program_folder(const QString& folder)
{
    g_program_folder = QDir(folder).absolutePath();
}

QString desktop_folder()
{
    QString d = qEnvironmentVariable("KASA_DESKTOP");
    if (d.isEmpty())
        d = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (d.isEmpty())
        d = QDir::homePath() + QStringLiteral("/Desktop");
    QDir().mkpath(d);
    return QDir(d).absolutePath();
}

QString resolve_path(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return program_folder();
    QString base;
    if (p.startsWith(QLatin1Char('/'))) {
        base = QStringLiteral("/");
    } else if (p.size() >= 2 && p[1] == QLatin1Char(':')) {
        // A drive letter has no meaning here: the rest is taken from the root.
        p = p.mid(2);
        base = QStringLiteral("/");
    } else {
        base = program_folder();
    }
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto joined = [](const QString& folder, const QString& name) {
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    };
    // A path that is there as written is the answer: each folder on its way is
    // there as written too (one look instead of one for each name).
    QString written = base;
    for (const QString& part : parts)
        written = joined(written, part);
    if (QFileInfo::exists(written))
        return written;
    QString cur = base;
    bool exists = true;
    for (const QString& part : parts) {
        QString next = part;
        if (exists && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(cur);
            if (!QFileInfo::exists(dir.filePath(part))) {
                // The folder's names as they come, unsorted: the first that
                // differs from the part only in case is taken.
                QDirIterator names(cur, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                next.clear();
                while (names.hasNext()) {
                    names.next();
                    if (names.fileName().compare(part, Qt::CaseInsensitive) == 0) {
                        next = names.fileName();
                        break;
                    }
                }
                if (next.isEmpty()) {
                    next = part;
                    exists = false;
                }
            }
        }
        cur = joined(cur, next);
    }
    return cur;
}

bool plain_file_name(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:<>\"|?*");
    bool dots_and_blanks_only = true;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || refused.contains(c))
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            dots_and_blanks_only = false;
    }
    return !dots_and_blanks_only;
}

}  // namespace io
