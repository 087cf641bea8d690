/*
 * Finds the image file behind a product or a menu entry and hands out its pixmap from a cache
 * keyed by path. The dish lookup tries the product's own link first and then goes through the menu
 * entries; the lookups load through picture_of, which compares the file on disk with the cached
 * copy at each call. Decoding ahead gathers the resolved paths of the menu entries and passes them
 * to ui::decode_ahead, without filling the cache kept here.
 */
#include "kasa/screen/pictures.h"

#include "common/io/folders.h"
#include "common/ui/pictures_ahead.h"
#include "kasa/order/order_model.h"
#include "kasa/till.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

using kasa::till;

namespace screen {

namespace {

struct Loaded {
    QDateTime modified;
    qint64 size = -1;
    QPixmap picture;
};

QHash<QString, Loaded>& loaded()
{
    static QHash<QString, Loaded> cache;
    return cache;
}

QPixmap picture_of(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile() || fi.size() == 0) {
        loaded().remove(path);
        return {};
    }
    // A path seen for the first time gets an entry of size -1, which no file has, so it is loaded
    // at once.
    Loaded& l = loaded()[path];
    if (l.modified != fi.lastModified() || l.size != fi.size()) {
        // Time and size are noted before loading, so a file that can't be decoded gives an empty
        // picture without a new attempt until it changes.
        l.modified = fi.lastModified();
        l.size = fi.size();
        if (!ui::load_pixmap(l.picture, path))
            l.picture = QPixmap();
    }
    return l.picture;
}

}  // namespace

QPixmap product_picture(int product)
{
    if (product <= 0)
        return {};
    return picture_of(till().catalogue.product(product).link);
}

QPixmap menu_entry_picture(int entry)
{
    const QString name = till().catalogue.entry(entry).picture_path;
    if (name.isEmpty())
        return {};
    return picture_of(io::resolve_path(order::photo_folder(till()) + name));
}

QPixmap dish_picture(int product)
{
    const QPixmap own = product_picture(product);
    if (!own.isNull() || product <= 0)
        return own;
    const order::Catalogue& c = till().catalogue;
    for (int k = 0; k < c.stored_entries(); ++k) {
        const order::MenuEntry& e = c.entry(k);
        // A matching entry without a usable picture does not end the search; a later entry for the
        // same dish may still supply one.
        if (e.type != 0 && e.product(0) == product) {
            const QPixmap place = menu_entry_picture(k);
            if (!place.isNull())
                return place;
        }
    }
    return {};
}

void decode_menu_pictures_ahead()
{
    const order::Catalogue& c = till().catalogue;
    QString folder;  // looked up once, at the first picture
    QStringList paths;
    for (int k = 0; k <= c.stored_entries(); ++k) {
        const QString name = c.entry(k).picture_path;
        if (name.isEmpty())
            continue;
        if (folder.isEmpty())
            folder = order::photo_folder(till());
        paths << io::resolve_path(folder + name);
    }
    ui::decode_ahead(paths);
}

}  // namespace screen
