// Loading the product and menu tables from the till's files: the paths of the
// till's files, the readers of produkty.baz and menu.baz, the missing photos and
// the availability digit of a menu entry.
#include "kasa/order/order_model.h"

#include "common/catalog/catalog_format.h"
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
#include "kasa/services.h"
#include "kasa/startup/data_paths.h"
#include "kasa/till.h"

#include <QFileInfo>
#include <cmath>

using kasa::OrderState;
using kasa::services;
using kasa::Till;

namespace order {

namespace {

// A file of zero bytes does not count, so a product is not linked to an empty photo.
bool usable_file(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && fi.size() > 0;
}

struct MissingProductPhoto {
    int product;
    QString local;
    QString name;
};

// Writes the records over the table without emptying it first: a product that is no longer in the
// file keeps its earlier data, and of two records with one number the later wins. Products whose
// named photo is not usable are added to missing, for read_product_bytes to deal with.
void read_products(Till& t, const QByteArray& bytes, QList<MissingProductPhoto>& missing)
{
    Catalogue& c = t.catalogue;
    const catalog::TillProductRead r = catalog::read_product_file_for_till(bytes);

    c.price_list_date_a = catalog::date_of_text(r.list_date_text);
    c.price_list_date_b = catalog::date_of_text(r.new_prices_date_text);
    // A date of today is kept; only an earlier one is made invalid.
    if (c.price_list_date_b.isValid() && c.price_list_date_b < io::today())
        c.price_list_date_b = QDate();

    if (r.has_menu_names) {
        // Places beyond the names read keep what they held, and names beyond the tenth are
        // ignored.
        for (int n = 0; n < r.menu_names.size() && n < menu_set_count; ++n)
            c.set_names[n] = r.menu_names[n];
    }
    if (!r.groups.isEmpty()) {
        // Only the groups the table holds; a group keeps what its fields do not name.
        const int count = int(qMin<qsizetype>(r.groups.size(), max_menu_groups));
        c.groups.resize(count);
        for (int n = 0; n < count; ++n) {
            const QStringList& f = r.groups[n];
            MenuGroup& g = c.groups[n];
            auto field = [&](int i) { return i < f.size() ? f[i] : QString(); };
            if (f.size() > 0) g.number = catalog::whole_number(field(0));
            if (f.size() > 1) g.name = field(1);
            if (f.size() > 2) g.new_price = catalog::whole_number(field(2));
            if (f.size() > 3) g.new_mini = text::leading_number(field(3));
            if (f.size() > 4) g.new_max = text::leading_number(field(4));
            if (f.size() > 5) g.new_unit_kind = catalog::whole_number(field(5));
            if (f.size() > 6) g.weight = field(6);
        }
    }

    const QString folder = photo_folder(t);
    for (const catalog::ProductRecord& rec : r.records) {
        const int i = rec.number;
        if (i < 0 || i > last_product)
            continue;
        Product& p = c.product_at(i);
        p.name = rec.name;
        const QString name = catalog::link_file_name(rec.link);
        const QString local = folder + name;
        if (!name.isEmpty() && usable_file(local)) {
            p.link = local;
        } else {
            // Clears the link of an earlier reading too, so a photo since deleted or renamed is
            // not shown.
            p.link = QString();
            if (!name.isEmpty())
                missing << MissingProductPhoto{i, local, name};
        }
        p.price = rec.price;  // the text as read, used as a number in złoty
        p.prices = catalog::grosze_of_text(rec.prices);
        // The first twenty places are cleared; the list read ends with a 0.
        if (p.price_list.size() < 20)
            p.price_list.resize(20);
        for (int e = 0; e < 20; ++e)
            p.price_list[e] = 0.0;
        // Each value goes one place below n and a 0 follows it: a list of 4, 12 gives place 0 = 4,
        // place 1 = 12, place 2 = 0. At most 30 values fit, with the last 0 in place 30. If a list
        // of 25 is followed by one of 3, places 20 to 24 keep old values, so a reader must stop at
        // the closing 0 and not rely on the list's size.
        for (int n = 1; n <= rec.price_list.size() && n <= last_list_place; ++n) {
            if (p.price_list.size() < n + 1)
                p.price_list.resize(n + 1);
            p.price_list[n - 1] = rec.price_list[n - 1];
            p.price_list[n] = 0.0;
        }
        p.discount = catalog::grosze_of_text(rec.discount);
        p.discount_second = catalog::grosze_of_text(rec.discount);
        p.discount_kind = rec.kind;
        p.extra_price = text::leading_number(rec.kind_value);
        // Without the mark the mini price is 0, which compute_basket takes as a half portion at
        // half the price instead of a mini portion.
        p.mini_price = rec.kind_value_mark ? catalog::grosze_of_text(rec.kind_second) : 0;
        p.vat = rec.vat;
        p.receipt_name = rec.receipt_name;
        if (r.extended)
            p.extended = catalog::extended_fields(rec);
        else
            p.extended = {.group = p.extended.group};  // everything of the extended lines but the group is cleared
        c.last_loaded_product = i;
        if (i != 0)
            c.product_count = i;
    }
}

// Updates entries in place; an entry the file no longer has stays as it was last read.
void read_menu(Till& t, const QByteArray& bytes)
{
    Catalogue& c = t.catalogue;
    for (const catalog::SlotLine& line : catalog::read_menu_file_for_till(bytes)) {
        const int k = line.code;
        if (k < 0 || k > last_menu_entry)
            continue;
        MenuEntry& e = c.entry_at(k);
        e.type = catalog::whole_number(line.type);
        e.caption = line.caption;
        e.value_1 = catalog::whole_number(line.set_discount);
        e.price = catalog::whole_number(line.price);
        e.value_3 = catalog::whole_number(line.new_price);
        e.value_4 = catalog::whole_number(line.set_price_mode);
        e.value_5 = catalog::whole_number(line.square_mark);
        e.picture_path = line.picture;
        e.text = line.text;
        // With type 0 the fields above are replaced, but the product list of an earlier reading
        // stays.
        if (e.type != 0) {
            // The list ends here: a component of an earlier, longer list is not sold.
            e.products.clear();
            for (int j = 0; j < line.products.size() && j <= last_list_place; ++j) {
                const int p = line.products[j];
                e.products.append(p);
                // The last entry read wins: a product listed in entry 5 and later in entry 40 ends
                // with 40. A number out of range lands in the scratch product and has no effect.
                c.product_at(p).menu_entry = k;
            }
        }
    }
}

}  // namespace

// An empty orders folder path is the sign that the paths still have to be refreshed. That is done
// only for the program's own till; a separate Till object is used with the paths it carries.
const kasa::StartupState& data_paths(const Till& t)
{
    if (t.startup.orders_folder_path.isEmpty() && &t == &kasa::till())
        startup::refresh_data_paths();
    return t.startup;
}

QString till_file_path(const Till& t, const QString& name)
{
    // The till folder is the folder of the till's base files.
    const QString& base = data_paths(t).products_file_path;
    // Cut at the last backslash, which stays: "C:\kasa\produkty.baz" and "potrawy" give
    // "C:\kasa\potrawy". A base without a backslash leaves just the name. The cut comes before
    // resolve_path, while the path still has its backslashes.
    return io::resolve_path(base.left(base.lastIndexOf(QLatin1Char('\\')) + 1) + name);
}

QString products_file_path(const Till& t) { return io::resolve_path(data_paths(t).products_file_path); }
QString menu_file_path(const Till& t) { return io::resolve_path(data_paths(t).menu_file_path); }
QString photo_folder(const Till& t) { return till_file_path(t, QStringLiteral("potrawy")) + QLatin1Char('/'); }
QString order_par_path(const Till& t) { return io::resolve_path(data_paths(t).order_par_path); }

// Photos are gathered during the reading and requested in one call afterwards, so the whole table
// is filled before any fetching starts.
void read_product_bytes(Till& t, const QByteArray& bytes)
{
    QList<MissingProductPhoto> missing;
    read_products(t, bytes, missing);
    if (!missing.isEmpty()) {
        QList<MissingPhoto> wanted;
        for (const MissingProductPhoto& m : missing) {
            // Only absent files are requested; one that exists but is empty is not asked for and
            // leaves the product without a link.
            if (!QFileInfo::exists(m.local))
                wanted << qMakePair(m.local, m.name);
        }
        if (!wanted.isEmpty())
            services().photos.get().fetch(wanted);
        // Photos that came are shown now, not at the next change of the product file.
        for (const MissingProductPhoto& m : missing) {
            // Checked on disk again, because the fetch reports nothing back here. A photo that
            // arrives after this point gets its link at the next reading of the product file.
            if (usable_file(m.local))
                t.catalogue.product_at(m.product).link = m.local;
        }
    }
}

// Leaves menu_file_date alone, so load_tables still compares the file with its own last reading.
void read_menu_bytes(Till& t, const QByteArray& bytes)
{
    read_menu(t, bytes);
}

// Rereads a file only when its modification time differs from the stored one. A missing file
// leaves the table in memory as it is.
void load_tables(Till& t)
{
    const QFileInfo pf(products_file_path(t));
    // Compared for difference, not for being newer, so putting back an older copy of the file is
    // noticed too.
    if (pf.exists() && pf.lastModified() != t.catalogue.products_file_date) {
        // Taken before the file is read: a change made during the reading gives another time and
        // causes a new reading on the next call.
        t.catalogue.products_file_date = pf.lastModified();
        read_product_bytes(t, io::read_file(pf.filePath()));
    }

    const QFileInfo mf(menu_file_path(t));
    if (mf.exists() && mf.lastModified() != t.catalogue.menu_file_date) {
        t.catalogue.menu_file_date = mf.lastModified();
        read_menu_bytes(t, io::read_file(mf.filePath()));
    }

    QStringList& sets = t.catalogue.set_names;
    // If either of the first two names is empty, all ten are replaced, including others that were
    // read.
    if (sets[0].isEmpty() || sets[1].isEmpty()) {
        const QStringList defaults{QStringLiteral("Wirmola"), QStringLiteral("Tembo"), QStringLiteral("Smakol"),
                                   QString(), QStringLiteral("MenuD"), QStringLiteral("MenuE"),
                                   QStringLiteral("MenuF"), QString(), QString(), QString()};
        for (int i = 0; i < 10; ++i)
            sets[i] = defaults[i];
    }
}

// Flips the availability digit of one entry in the file itself, between 1 and 2. The table in
// memory is not touched; it follows when load_tables sees the new modification time. The work is
// done on raw bytes, so the text around the digit keeps its encoding.
bool toggle_availability(const QString& menu_path, int index)
{
    bool ok = false;
    QByteArray bytes = io::read_file(menu_path, &ok);
    if (!ok)
        return false;
    qsizetype pos = 0;
    while ((pos = bytes.indexOf('*', pos)) >= 0) {
        const qsizetype eq = bytes.indexOf('=', pos + 1);
        if (eq < 0)
            break;
        const QByteArray number = bytes.mid(pos + 1, eq - pos - 1).trimmed();
        // For "*12=2" the star is at 0 and the equals sign at 3, so the width is 2 and the number
        // 12. The width is counted before trimming, and the limit of 3 rejects a star in ordinary
        // text whose next equals sign is far off.
        if (eq - pos - 1 <= 3 && !number.isEmpty() && number != "_" && catalog::whole_number(QString::fromLatin1(number)) == index) {
            if (eq + 1 >= bytes.size())
                return false;
            char& digit = bytes[eq + 1];
            if (digit == '1')
                digit = '2';
            else if (digit == '2')
                digit = '1';
            else
                return false;
            // The whole file is written back with one byte changed. Only a failed write is
            // announced; the other failures just return false.
            if (io::write_file(menu_path, bytes))
                return true;
            io::say_not_saved(menu_path);
            return false;
        }
        // Goes on behind the equals sign, so a star between the two is not tried as a start.
        pos = eq + 1;
    }
    return false;
}

}  // namespace order
