#include "common/ui/pictures_ahead.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <future>
#include <memory>

namespace ui {

namespace {

struct Decoded {
    qint64 size = 0;
    QDateTime modified;
    std::shared_future<QImage> image;
};

// Main thread only; the decoding threads touch nothing but their own file.
QHash<QString, Decoded>& ahead()
{
    static QHash<QString, Decoded> pictures;
    return pictures;
}

}  // namespace

void decode_ahead(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.isEmpty() || ahead().contains(path))
            continue;
        const QFileInfo fi(path);
        if (!fi.isFile())
            continue;
        Decoded d;
        d.size = fi.size();
        d.modified = fi.lastModified();
        d.image = std::async(std::launch::async, [path] { return QImageReader(path).read(); }).share();
        ahead().insert(path, d);
    }
}

void decode_folder_ahead(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("bmp"))
            paths << dir.filePath(name);
    }
    decode_ahead(paths);
}

bool load_pixmap(QPixmap& pm, const QString& path)
{
    const auto it = ahead().constFind(path);
    if (it != ahead().constEnd()) {
        const QFileInfo fi(path);
        if (fi.isFile() && fi.size() == it->size && fi.lastModified() == it->modified) {
            // As QPixmap::load makes a pixmap of the picture it read.
            const QImage& image = it->image.get();
            pm = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
            return !pm.isNull();
        }
        ahead().remove(path);
    }
    return pm.load(path);
}

}  // namespace ui
