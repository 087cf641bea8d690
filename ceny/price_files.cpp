/*
 * Turns the in-memory price tables into product and menu file bytes and swaps them over the old
 * pair so that a replacement cut off midway can still be settled. The byte builders only read the
 * tables; save_price_pair writes their result under .zapis names, replace_price_files renames
 * those to .nowy names and then over the targets. What one run leaves for the next is which .nowy
 * files exist, and finish_pair_replacement decides from that alone. The remaining functions work
 * on the tables in memory: unit kinds, the place of a product on the menus, and taking a product
 * out of sets and slots. They touch no file, so the caller must write the pair for a change to
 * last.
 */
#include "ceny/price_files.h"

#include "common/io/clock.h"
#include "common/io/crash_point.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <optional>

namespace ceny {

namespace {

QString plain(double v)
{
    return text::number_text(v).trimmed();
}

QString money(qint64 grosze)
{
    return text::picture(double(grosze) / 100.0, QStringLiteral("0.00"));
}

QString whole(qint64 v)
{
    return QString::number(v);
}

// Fills the fields common to all forms first, then splits: edit keeps current and new price side
// by side, while fix and fixex fold the new values into the current ones. The product is const, so
// its pending values stay in the tables whichever form is written.
catalog::ProductRecord product_record(int number, const Product& p, PriceForm form)
{
    catalog::ProductRecord r;
    r.number = number;
    r.name = p.item_name;
    r.link = p.item_link;
    r.price_list = p.item_price_list;
    r.discount = QStringLiteral("0");
    r.vat = p.item_vat;
    r.receipt_name = p.item_receipt_name;
    r.kind = p.item_unit_kind;
    r.kind_value = plain(p.item_unit_value);
    r.kind_second = plain(p.item_unit_second);
    r.category = whole(p.extended.category);
    r.kept_number = whole(p.extended.kept_number);
    r.tag_name = p.extended.tag_name;
    // With no pending kind (0) the present kind is written as its code, so a product of kind tara
    // with value 0 gets unit_kind::weighed here.
    r.new_unit_kind = whole(p.extended.new_unit_kind != 0 ? p.extended.new_unit_kind : unit_kind_code(p));
    r.weight = p.extended.weight;
    r.promotion = whole(p.extended.promotion);
    r.set_prefix = p.extended.set_prefix;
    r.group = whole(p.extended.group);
    if (form == PriceForm::edit) {
        // The same amount goes out in two notations: 1250 grosze is divided by 100 and gets two
        // fixed decimals in price, but is the plain number 12.5 in prices.
        r.price = money(p.item_price);
        r.prices = plain(double(p.item_price) / 100.0);
        r.new_price = whole(p.extended.new_price);
        r.new_mini = plain(p.extended.new_mini);
        r.new_max = whole(p.extended.new_max);
        return r;
    }
    const bool new_price = p.extended.new_price > 0;
    // Only a negative discount counts, and only beside a new price. It is subtracted, so it raises
    // the figure: new_price 1250 with item_discount -2 gives 12.5 + 2 = 14.5 in prices, while
    // price is made from 1250 alone.
    const double discount = p.item_discount < 0 ? p.item_discount : 0;
    r.price = money(new_price ? p.extended.new_price : p.item_price);
    r.prices = new_price ? plain(double(p.extended.new_price) / 100.0 - discount) : plain(double(p.item_price) / 100.0);
    // The pending kind is applied to a copy, because set_unit_kind changes the product it is
    // given. A pending kind of 0 relies on set_unit_kind leaving unknown codes alone, so the
    // present kind is then kept.
    Product kind = p;
    set_unit_kind(kind, p.extended.new_unit_kind);
    r.kind = kind.item_unit_kind;
    r.kind_value = plain(kind.item_unit_value);
    r.kind_second = plain(kind.item_unit_second);
    // The test is on the kind after the change, so a product that was max already takes these
    // values too. new_max is divided by 100 and new_mini is not: 2500 and 3 are written as 25 and
    // 3.
    if (kind.item_unit_kind == QLatin1String("max")) {
        r.kind_value = plain(double(p.extended.new_max) / 100.0);
        r.kind_second = plain(p.extended.new_mini);
    } else if (kind.item_unit_kind != QLatin1String("selrabat") && kind.item_unit_kind != QLatin1String("tara")) {
        r.has_kind_line = false;
    }
    // The new values have moved into the current fields above, so the record must not offer them
    // as pending again.
    r.new_price = QStringLiteral("0");
    r.new_mini = QStringLiteral("0");
    r.new_max = QStringLiteral("0");
    return r;
}

// Replaces target by the file at source in one step; a failure goes to the debug log.
bool put_in_place(const QString& source, const QString& target, const char* procedure)
{
    // std::rename is used because QFile::rename refuses a target that exists, whereas a POSIX
    // rename replaces it in one step. It works only within one file system, which is why the
    // temporary names are the target path plus a suffix and so stay in its folder.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    io::debug_log_error(QStringLiteral("rename"), QString::fromLatin1(procedure), __LINE__, {source, target});
    return false;
}

// The name under which a file of a new pair waits for its place.
QString ready_name(const QString& path)
{
    return path + QStringLiteral(".nowy");
}

// Joins the two parts with a dot, as in write_price_files.menu_ready. The temporary byte array
// lives until the call returns, so the pointer must not be kept beyond it.
void crash_after(const char* procedure, const char* step)
{
    io::crash_point((QByteArray(procedure) + '.' + step).constData());
}

// The ready files of a new pair over the old ones, the product file last.
bool put_ready_pair(const PriceFilePair& to, const char* procedure)
{
    const QString menu_ready = ready_name(to.menu);
    // A missing ready menu is no error: an earlier run may have moved it and been cut off before
    // the product file. The product file must go last, since its ready name is the mark
    // finish_pair_replacement looks for. Were it moved first and the run cut off, the ready menu
    // would be dropped and new products would stand beside the old menu.
    if (QFileInfo::exists(menu_ready)) {
        if (!put_in_place(menu_ready, to.menu, procedure))
            return false;
        crash_after(procedure, "menu_in_place");
    }
    return put_in_place(ready_name(to.products), to.products, procedure);
}

}  // namespace

QString header_date_text(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Reads the kind from the name and value together: selrabat is piece at value 0 and half at any
// other value, and tara with value 1 counts as none. The order of tests does not matter, as the
// names exclude each other.
int unit_kind_code(const Product& p)
{
    if (p.item_unit_kind == QLatin1String("selrabat"))
        return p.item_unit_value == 0 ? unit_kind::piece : unit_kind::half;
    if (p.item_unit_kind == QLatin1String("tara") && p.item_unit_value != 1)
        return unit_kind::weighed;
    if (p.item_unit_kind == QLatin1String("max"))
        return unit_kind::max;
    return unit_kind::none;
}

// Writes values that unit_kind_code maps back to the same code, for example half gives selrabat
// with 1. item_unit_second is never touched, max leaves item_unit_value as it was, and any other
// code leaves the whole product unchanged.
void set_unit_kind(Product& p, int code)
{
    switch (code) {
    case unit_kind::piece:
        p.item_unit_kind = QStringLiteral("selrabat");
        p.item_unit_value = 0;
        break;
    case unit_kind::half:
        p.item_unit_kind = QStringLiteral("selrabat");
        p.item_unit_value = 1;
        break;
    case unit_kind::weighed:
        p.item_unit_kind = QStringLiteral("tara");
        p.item_unit_value = 0;
        break;
    case unit_kind::max:
        p.item_unit_kind = QStringLiteral("max");
        break;
    default:
        break;
    }
}

QByteArray product_file_bytes(const Ceny& c, PriceForm form)
{
    catalog::ProductFile f;
    f.header.extended = true;
    f.header.list_date = header_date_text(c.list_date);
    f.header.new_prices_date = header_date_text(c.new_prices_date);
    f.header.menu_names = c.menu_name;
    f.header.promotion_text = c.promotion_text;
    for (const Group& g : c.groups) {
        if (g.group_name.isEmpty())
            continue;
        f.header.groups << catalog::GroupLine{
            {whole(g.group_number), g.group_name, whole(g.group_new_price), whole(g.group_in_promotion),
             plain(g.group_new_mini), plain(g.group_new_max), whole(g.group_new_unit_kind), g.group_weight}};
    }
    // Index 0 is not a product. The second bound guards against an item_count larger than the
    // list. Empty names are skipped but the index is still the record number, so products 1 and 3
    // keep their numbers when 2 is empty.
    for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
        if (!c.products[i].item_name.isEmpty())
            f.records << product_record(i, c.products[i], form);
    return catalog::write_product_file(f);
}

QByteArray menu_file_bytes(const Ceny& c, PriceForm form)
{
    QList<catalog::SlotLine> lines;
    for (auto it = c.menu_slots.begin(); it != c.menu_slots.end(); ++it) {
        const Slot& s = it.value();
        catalog::SlotLine l;
        l.code = it.key();
        l.type = s.slot_type;
        l.caption = s.slot_caption;
        l.set_discount = whole(s.slot_discount);
        if (form == PriceForm::edit) {
            l.price = whole(s.slot_price);
            l.new_price = whole(s.slot_new_price);
        } else {
            // A new price of 0 means none is pending: 900 with new price 0 stays 900, with new
            // price 950 it becomes 950. The pending field is then written as 0, as in the product
            // records.
            l.price = whole(s.slot_new_price > 0 ? s.slot_new_price : s.slot_price);
            l.new_price = QStringLiteral("0");
        }
        l.set_price_mode = whole(s.slot_price_mode);
        l.list = s.slot_list;
        l.square_mark = whole(s.slot_square);
        l.picture = s.slot_picture;
        l.text = s.slot_text;
        l.products = s.slot_products;
        lines << l;
    }
    return catalog::write_menu_file(lines);
}

PriceFilePair price_file_pair(const Ceny& c, PriceForm form)
{
    switch (form) {
    case PriceForm::edit:
        return {c.products_file, c.menu_file};
    case PriceForm::fix:
        return {c.products_fix_file, c.menu_fix_file};
    case PriceForm::fixex: {
        // The firm and till appear both in the folder and in the file name: firm 12 and till 3
        // give "12/3/produkty 12_3.baz" and "12/3/menu 12_3.baz".
        const QString f = c.command_firm, k = c.command_till;
        const QString folder = f + QLatin1Char('/') + k + QLatin1Char('/');
        return {folder + QStringLiteral("produkty ") + f + QLatin1Char('_') + k + QStringLiteral(".baz"),
                folder + QStringLiteral("menu ") + f + QLatin1Char('_') + k + QStringLiteral(".baz")};
    }
    }
    return {};
}

bool price_files_written(const Ceny& c, PriceForm form)
{
    return form == PriceForm::fixex || (c.selected_till != 0 && c.view_mode != 1 && c.products_file.size() >= 16);
}

PriceFilePair resolved(const PriceFilePair& pair)
{
    return {io::resolve_path(pair.products), io::resolve_path(pair.menu)};
}

bool write_price_files(const Ceny& c, PriceForm form)
{
    // Leaves before any bytes are built and without a message, so false alone does not tell a
    // caller that a save was tried.
    if (!price_files_written(c, form))
        return false;
    return save_price_pair(resolved(price_file_pair(c, form)), product_file_bytes(c, form), menu_file_bytes(c, form),
                           "write_price_files");
}

bool save_price_pair(const PriceFilePair& to, const std::optional<QByteArray>& products,
                     const std::optional<QByteArray>& menu, const char* procedure)
{
    const PriceFilePair written{to.products + QStringLiteral(".zapis"), to.menu + QStringLiteral(".zapis")};
    // A file without new bytes has no written name: its own file stays.
    auto write = [](const QString& path, const std::optional<QByteArray>& bytes) {
        // Without bytes, a .zapis file left from an earlier run has to go, or replace_price_files
        // would take it for a new file. The call fails if it cannot be removed.
        return bytes ? io::write_file(path, *bytes) : !QFileInfo::exists(path) || QFile::remove(path);
    };
    // A failed product file skips the menu file. Nothing has touched the target pair yet, so the
    // cleanup below only has to remove the .zapis names.
    bool ok = write(written.products, products) && write(written.menu, menu);
    if (ok) {
        crash_after(procedure, "written");
        ok = replace_price_files(written, to, procedure);
    }
    if (!ok) {
        QFile::remove(written.products);
        QFile::remove(written.menu);
        io::notices().message(QStringLiteral("Zapis nieudany"));
    }
    return ok;
}

bool replace_price_files(const PriceFilePair& from, const PriceFilePair& to, const char* procedure)
{
    // A replacement of this pair cut off earlier is finished (or dropped) first,
    // so that the ready names hold this pair alone.
    if (!finish_pair_replacement(to))
        return false;
    const bool products = QFileInfo::exists(from.products), menu = QFileInfo::exists(from.menu);
    if (!products || !menu) {
        // With one file there is no pair to keep in step, so a single rename over the target is
        // enough and no ready name is used. With neither file present there is nothing to do,
        // which counts as success.
        if (products)
            return put_in_place(from.products, to.products, procedure);
        if (menu)
            return put_in_place(from.menu, to.menu, procedure);
        return true;
    }
    // The contents must reach the disk before the renames: otherwise a power loss could keep the
    // new name but lose the data behind it.
    for (const QString& file : {from.products, from.menu}) {
        if (!io::sync_path(file)) {
            io::debug_log_error(QStringLiteral("fsync"), QString::fromLatin1(procedure), __LINE__, {file});
            return false;
        }
    }
    const QString menu_ready = ready_name(to.menu);
    // The menu goes first because a ready menu alone means nothing to finish_pair_replacement,
    // which drops it. Only the next rename, of the product file, commits the pair.
    if (!put_in_place(from.menu, menu_ready, procedure))
        return false;
    crash_after(procedure, "menu_ready");
    if (!put_in_place(from.products, ready_name(to.products), procedure)) {
        // The menu file goes back where it came from: the old pair stays.
        put_in_place(menu_ready, from.menu, procedure);
        return false;
    }
    // From here on the new pair counts: a start after a kill puts it in place. A
    // folder that cannot be synced changes nothing of that; the system writes its
    // entries in its own time.
    io::sync_path(QFileInfo(to.products).absolutePath());
    crash_after(procedure, "pair_ready");
    return put_ready_pair(to, procedure);
}

// With no .nowy names it does nothing and returns true, so it can be called before every
// replacement. It also returns false when a leftover ready menu cannot be removed.
bool finish_pair_replacement(const PriceFilePair& to)
{
    if (QFileInfo::exists(ready_name(to.products)))
        return put_ready_pair(to, "finish_pair_replacement");
    // Cut off before its product file was ready: the old pair stands.
    const QString menu_ready = ready_name(to.menu);
    return !QFileInfo::exists(menu_ready) || QFile::remove(menu_ready);
}

namespace {

// The first slot (menu, row, column order) whose entries 0..7 list q: 2, or the
// menu for menus 4 and 5, 0 without a receipt name, -1 for a set. No slot: nullopt.
std::optional<int> slot_scan(const Ceny& c, int q)
{
    for (auto it = c.menu_slots.begin(); it != c.menu_slots.end(); ++it) {
        const QList<int>& list = it.value().slot_products;
        for (int j = 0; j < list.size() && j < 8; ++j) {
            if (list[j] != q)
                continue;
            int result = 2;
            const int menu = it.key() / 100;
            if (menu * 100 >= 400)
                result = menu;
            const Product* p = c.find_product(q);
            // The order of these two tests matters: a set without a receipt name ends as -1, not
            // 0. A product number that find_product does not know gives 0.
            if (!p || p->item_receipt_name.isEmpty())
                result = 0;
            if (p && p->is_set())
                result = -1;
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace

// 2 on menus 0-3; 4 or 5 on those menus (or a part of a set there); 3 a part of
// a set on menus 0-3; -1 a set; 0 no receipt name; 1 nowhere, below 10, with a
// receipt name; -2 nowhere, 10 or more, with a receipt name.
int product_place(const Ceny& c, int p)
{
    if (const auto found = slot_scan(c, p))
        return *found;
    for (int i = 1; i <= c.item_count && i < c.products.size(); ++i) {
        const Product& set = c.products[i];
        if (!set.is_set())
            continue;
        for (int j = 1; j <= 7 && j < set.item_price_list.size(); ++j) {
            if (set.item_price_list[j] == 0)
                break;
            // A set counts only if it is itself on a slot; otherwise the search goes on to later
            // entries and sets. The inner loop reads parts at indexes 1 to 7 and stops at the
            // first 0.
            if (set.item_price_list[j] != p || !slot_scan(c, i))
                continue;
            // The set's own item_slot gives the menu: 512 gives 5, 230 gives 3.
            return set.item_slot >= 400 ? set.item_slot / 100 : 3;
        }
    }
    int result = 0;
    const Product* own = c.find_product(p);
    if (own && own->is_set())
        result = -1;
    // Comes after the set test and overrides it, so a set that is on no slot but has a receipt
    // name gives 1 or -2 rather than -1.
    if (own && !own->item_receipt_name.isEmpty())
        result = p < 10 ? 1 : -2;
    return result;
}

void remove_from_price_lists(Ceny& c, int p)
{
    for (Product& product : c.products) {
        QList<double>& list = product.item_price_list;
        // The index moves on only when nothing was removed, because removeAt shifts the next entry
        // into place j. Removing 5 from entries 5, 5, 7, 0 therefore takes both and leaves 7, 0. A
        // 0 ends the list, and entry 0 is not a part.
        for (int j = 1; j < list.size();) {
            if (list[j] == 0)
                break;
            if (list[j] == p)
                list.removeAt(j);
            else
                ++j;
        }
    }
}

// Overwrites the entry instead of removing it, so the other products of the slot keep their
// positions. Only the first eight entries are looked at, the same range slot_scan searches.
void remove_from_slots(Ceny& c, int p)
{
    for (Slot& s : c.menu_slots)
        for (int j = 0; j < s.slot_products.size() && j < 8; ++j)
            if (s.slot_products[j] == p)
                s.slot_products[j] = removed_entry;
}

}  // namespace ceny
