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

bool valid_slot_code(int code)
{
    return code >= 0 && code / 100 <= catalog::menu_count && code / 10 % 10 <= catalog::menu_rows
        && code % 10 <= catalog::menu_columns;
}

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
    r.a1 = whole(p.item_category);
    r.a2 = whole(p.item_field_l2);
    r.a3 = p.item_field_s1;
    r.c1 = whole(p.item_new_unit_kind != 0 ? p.item_new_unit_kind : unit_kind_code(p));
    r.c2 = p.item_field_s2;
    r.d1 = whole(p.product_in_promotion);
    r.d2 = p.item_field_s3;
    r.e1 = whole(p.item_group);
    if (form == PriceForm::edit) {
        r.price = money(p.item_price);
        r.prices = plain(double(p.item_price) / 100.0);
        r.b1 = whole(p.item_new_price);
        r.b2 = plain(p.item_new_mini);
        r.b3 = whole(p.item_new_max);
        return r;
    }
    const bool new_price = p.item_new_price > 0;
    const double discount = p.item_discount < 0 ? p.item_discount : 0;
    r.price = money(new_price ? p.item_new_price : p.item_price);
    r.prices = new_price ? plain(double(p.item_new_price) / 100.0 - discount) : plain(double(p.item_price) / 100.0);
    Product kind = p;
    set_unit_kind(kind, p.item_new_unit_kind);
    r.kind = kind.item_unit_kind;
    r.kind_value = plain(kind.item_unit_value);
    r.kind_second = plain(kind.item_unit_second);
    if (kind.item_unit_kind == QLatin1String("max")) {
        r.kind_value = plain(double(p.item_new_max) / 100.0);
        r.kind_second = plain(p.item_new_mini);
    } else if (kind.item_unit_kind != QLatin1String("selrabat") && kind.item_unit_kind != QLatin1String("tara")) {
        r.has_kind_line = false;
    }
    r.b1 = QStringLiteral("0");
    r.b2 = QStringLiteral("0");
    r.b3 = QStringLiteral("0");
    return r;
}

// One fault of the files read, as its debug-log line.
void note_fault(QStringList& faults, const QString& what, const QString& name)
{
    faults << QStringLiteral("Błąd -> ") + what + QLatin1Char(' ') + name;
}

// The first value of a kind line and, behind "/", a second one.
void read_kind_values(const catalog::ProductRecord& r, Product& p)
{
    const QStringList parts = r.kind_value.split(QLatin1Char('/'));
    p.item_unit_value = text::leading_number(parts.first());
    p.item_unit_second = 0;
    if (r.has_kind_second)
        p.item_unit_second = text::leading_number(r.kind_second);
    else if (parts.size() > 1)
        p.item_unit_second = text::leading_number(parts[1]);
}

void read_groups(Ceny& c, const QList<QStringList>& lines, QStringList& faults)
{
    c.group_count = qint32(lines.size());
    for (const QStringList& f : lines) {
        auto field = [&](int n) { return n < f.size() ? f[n] : QString(); };
        const int number = catalog::whole_number(field(0));
        if (number < 1 || number > last_group) {
            note_fault(faults, QStringLiteral("grupa"), f.join(QLatin1Char('_')));
            continue;
        }
        Group g;
        g.group_number = number;
        g.group_name = field(1);
        g.group_new_price = catalog::whole_number(field(2));
        const int shift = f.size() >= 8 ? 0 : -1;  // seven fields: no promotion field
        if (shift == 0)
            g.group_in_promotion = catalog::whole_number(field(3));
        g.group_new_mini = text::leading_number(field(4 + shift));
        g.group_new_max = text::leading_number(field(5 + shift));
        g.group_new_unit_kind = catalog::whole_number(field(6 + shift));
        g.group_field_s2 = field(7 + shift);
        const double third = text::leading_number(field(2));
        if (g.group_new_mini == 0)
            g.group_new_mini = third;
        if (g.group_new_max == 0)
            g.group_new_max = third;
        c.groups[number] = g;
    }
}

void link_group(Ceny& c, Product& p, QStringList& faults)
{
    if (c.group_link_on != 1 || p.item_group <= 0)
        return;
    auto it = c.groups.find(p.item_group);
    if (it == c.groups.end()) {
        note_fault(faults, QStringLiteral("grupa"), p.item_name);
        return;
    }
    Group& g = it.value();
    if (g.group_new_price > 0) {
        p.item_new_price = g.group_new_price;
        p.product_in_promotion = g.group_in_promotion;
        p.item_new_mini = g.group_new_mini;
        p.item_new_max = text::whole_int(std::round(g.group_new_max));
        p.item_new_unit_kind = g.group_new_unit_kind;
        p.item_field_s2 = g.group_field_s2;
    } else {
        g.group_new_price = p.item_new_price;
        g.group_in_promotion = p.product_in_promotion;
        g.group_new_mini = p.item_new_mini;
        g.group_new_max = p.item_new_max;
        g.group_new_unit_kind = p.item_new_unit_kind;
        g.group_field_s2 = p.item_field_s2;
    }
}

void read_products(Ceny& c, const QByteArray& bytes, QStringList& faults)
{
    const catalog::ProductRead f = catalog::read_product_file(bytes, catalog::ReadRules::price_list());
    c.list_date = catalog::date_of_text(f.list_date_text);
    c.new_prices_date = catalog::date_of_text(f.new_prices_date_text);
    if (c.new_prices_date.isValid() && c.new_prices_date < io::today())
        c.new_prices_date = QDate();
    c.menu_name = QStringList(10, QString());
    if (f.has_menu_names)
        for (int i = 0; i < f.menu_names.size() && i < 10; ++i)
            c.menu_name[i] = f.menu_names[i];
    c.promotion_text = f.has_promotion ? QLatin1Char('<') + f.promotion_text + QLatin1Char('>') : QString();
    read_groups(c, f.groups, faults);

    for (const catalog::ProductRecord& r : f.records) {
        if (r.number < 1 || r.number > last_product) {
            note_fault(faults, QStringLiteral("numer"), r.name);
            continue;
        }
        Product& p = c.product(r.number);
        p = Product();
        p.item_name = r.name;
        if (p.item_name.isEmpty())
            note_fault(faults, QStringLiteral("nazwa"), r.name);
        p.item_link = r.link;
        if (r.link.isEmpty() || !QFileInfo::exists(io::resolve_path(r.link)))
            note_fault(faults, QStringLiteral("link"), r.name);
        p.item_price_text = r.price;
        if (r.price.isEmpty())
            note_fault(faults, QStringLiteral("cena"), r.name);
        p.item_price = catalog::grosze_of_text(r.prices);
        if (p.item_price <= 0)
            note_fault(faults, QStringLiteral("ceny"), r.name);
        p.item_price_list = r.price_list;
        p.item_discount = text::leading_number(r.discount);
        p.item_unit_kind = r.kind;
        if (r.has_kind_line)
            read_kind_values(r, p);
        p.item_vat = r.vat;
        if (r.vat.isEmpty())
            note_fault(faults, QStringLiteral("vat"), r.name);
        p.item_receipt_name = r.receipt_name;
        if (r.receipt_name.isEmpty())
            note_fault(faults, QStringLiteral("drnazwa"), r.name);
        if (f.extended) {
            p.item_category = catalog::whole_number(r.a1);
            p.item_field_l2 = catalog::whole_number(r.a2);
            p.item_field_s1 = r.a3;
            p.item_new_price = catalog::whole_number(r.b1);
            p.item_new_mini = text::leading_number(r.b2);
            p.item_new_max = r.has_b3 ? catalog::whole_number(r.b3) : 0;
            p.item_new_unit_kind = catalog::whole_number(r.c1);
            p.item_field_s2 = r.c2;
            p.product_in_promotion = catalog::whole_number(r.d1);
            p.item_field_s3 = r.d2;
            p.item_group = catalog::whole_number(r.e1);
            link_group(c, p, faults);
        } else {
            faults << QStringLiteral("Błąd -> Brak identifikatora /ł/");
        }
        c.item_count = r.number;
    }
}

void read_menu(Ceny& c, const QByteArray& bytes, QStringList& faults)
{
    for (const catalog::SlotLine& line : catalog::read_menu_file_for_till(bytes)) {
        if (!valid_slot_code(line.code)) {
            note_fault(faults, QStringLiteral("menu"), QString::number(line.code));
            continue;
        }
        // A later line of the same slot replaces the earlier one whole: its
        // products are not added to the earlier line's.
        Slot& s = c.menu_slots[line.code];
        for (int p : std::as_const(s.slot_products)) {
            const Product* earlier = c.find_product(p);
            if (earlier && earlier->item_slot == line.code)
                c.product(p).item_slot = 0;
        }
        s = Slot{};
        s.slot_type = line.type.trimmed();
        s.slot_caption = line.caption;
        s.slot_value_1 = catalog::whole_number(line.value_1);
        s.slot_price = catalog::whole_number(line.price);
        s.slot_new_price = catalog::whole_number(line.value_3);
        s.slot_value_4 = catalog::whole_number(line.value_4);
        s.slot_list = line.list;
        s.slot_value_5 = catalog::whole_number(line.value_5);
        s.slot_picture = line.picture;
        s.slot_text = line.text;
        for (int p : line.products) {
            if (p < 1 || p > last_product) {
                note_fault(faults, QStringLiteral("menu"),
                           QString::number(line.code) + QLatin1Char(' ') + QString::number(p));
                continue;
            }
            s.slot_products << p;
            c.product(p).item_slot = line.code;
        }
    }
}

// Products standing for another take its data, keeping their own promotion
// value, group and the texts of lines A and D.
void take_standing_data(Ceny& c, QStringList& faults)
{
    // The data are taken as the file holds them. A product may stand for one that
    // stands for another in turn: it takes the data of the last of the chain, so
    // that what is written of it reads back the same; products that stand for
    // each other in a circle keep their own.
    const QList<Product> file = c.products;
    auto source_of = [&](int i) {
        const int p = i < file.size() ? file[i].product_in_promotion : 0;
        // One the file does not hold (beyond its last product, or a free number)
        // has nothing to give: what was written of it would read back otherwise.
        return p <= 1 || p > last_product || p > c.item_count || p >= file.size() || file[p].item_name.isEmpty() ? 0 : p;
    };
    for (int i = 1; i <= c.item_count; ++i) {
        int p = source_of(i);
        if (p == 0) {
            if (c.product(i).product_in_promotion > 1)
                note_fault(faults, QStringLiteral("promocja"), c.product(i).item_name);
            continue;
        }
        QList<int> chain = {i};
        while (!chain.contains(p) && source_of(p) != 0) {
            chain << p;
            p = source_of(p);
        }
        if (chain.contains(p))
            continue;  // a circle
        const Product& from = file[p];
        Product& to = c.product(i);
        to.item_name = from.item_name;
        to.item_link = from.item_link;
        to.item_price_text = from.item_price_text;
        to.item_price = from.item_price;
        to.item_price_list = from.item_price_list;
        to.item_discount = from.item_discount;
        to.item_unit_kind = from.item_unit_kind;
        to.item_unit_value = from.item_unit_value;
        to.item_unit_second = from.item_unit_second;
        to.item_vat = from.item_vat;
        to.item_receipt_name = from.item_receipt_name;
        to.item_category = from.item_category;
        to.item_field_l2 = from.item_field_l2;
        to.item_new_price = from.item_new_price;
        to.item_new_mini = from.item_new_mini;
        to.item_new_max = from.item_new_max;
        to.item_new_unit_kind = from.item_new_unit_kind;
        to.item_field_s2 = from.item_field_s2;
    }
}

// Replaces target by the file at source in one step; a failure goes to the debug log.
bool put_in_place(const QString& source, const QString& target, const char* procedure)
{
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

void crash_after(const char* procedure, const char* step)
{
    io::crash_point((QByteArray(procedure) + '.' + step).constData());
}

// The ready files of a new pair over the old ones, the product file last.
bool put_ready_pair(const PriceFilePair& to, const char* procedure)
{
    const QString menu_ready = ready_name(to.menu);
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
             plain(g.group_new_mini), plain(g.group_new_max), whole(g.group_new_unit_kind), g.group_field_s2}};
    }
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
        l.value_1 = whole(s.slot_value_1);
        if (form == PriceForm::edit) {
            l.price = whole(s.slot_price);
            l.value_3 = whole(s.slot_new_price);
        } else {
            l.price = whole(s.slot_new_price > 0 ? s.slot_new_price : s.slot_price);
            l.value_3 = QStringLiteral("0");
        }
        l.value_4 = whole(s.slot_value_4);
        l.list = s.slot_list;
        l.value_5 = whole(s.slot_value_5);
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
        return bytes ? io::write_file(path, *bytes) : !QFileInfo::exists(path) || QFile::remove(path);
    };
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
        if (products)
            return put_in_place(from.products, to.products, procedure);
        if (menu)
            return put_in_place(from.menu, to.menu, procedure);
        return true;
    }
    for (const QString& file : {from.products, from.menu}) {
        if (!io::sync_path(file)) {
            io::debug_log_error(QStringLiteral("fsync"), QString::fromLatin1(procedure), __LINE__, {file});
            return false;
        }
    }
    const QString menu_ready = ready_name(to.menu);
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

bool finish_pair_replacement(const PriceFilePair& to)
{
    if (QFileInfo::exists(ready_name(to.products)))
        return put_ready_pair(to, "finish_pair_replacement");
    // Cut off before its product file was ready: the old pair stands.
    const QString menu_ready = ready_name(to.menu);
    return !QFileInfo::exists(menu_ready) || QFile::remove(menu_ready);
}

bool read_price_bytes(Ceny& c, const QByteArray& products, const QByteArray& menu, QStringList* faults)
{
    QStringList found;
    c.products.clear();
    c.groups.clear();
    c.group_count = 0;
    c.item_count = 0;
    c.menu_slots.clear();
    if (!products.isEmpty())
        read_products(c, products, found);
    if (!menu.isNull())
        read_menu(c, menu, found);
    take_standing_data(c, found);
    if (c.menu_name.value(0).isEmpty() || c.menu_name.value(1).isEmpty())
        c.menu_name = default_menu_names();
    if (faults)
        *faults = found;
    return !products.isNull() && !menu.isNull();
}

bool load_price_bytes(Ceny& c, const QByteArray& products, const QByteArray& menu)
{
    QStringList faults;
    const bool read = read_price_bytes(c, products, menu, &faults);
    for (const QString& line : std::as_const(faults))
        io::debug_log(line);
    return read;
}

bool read_price_files(Ceny& c)
{
    auto read = [](const QString& name) {
        bool ok = false;
        const QByteArray bytes = io::read_file(io::resolve_path(name), &ok);
        return ok ? (bytes.isNull() ? QByteArray("") : bytes) : QByteArray();
    };
    return load_price_bytes(c, read(c.products_file), read(c.menu_file));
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
            if (set.item_price_list[j] != p || !slot_scan(c, i))
                continue;
            return set.item_slot >= 400 ? set.item_slot / 100 : 3;
        }
    }
    int result = 0;
    const Product* own = c.find_product(p);
    if (own && own->is_set())
        result = -1;
    if (own && !own->item_receipt_name.isEmpty())
        result = p < 10 ? 1 : -2;
    return result;
}

void remove_from_price_lists(Ceny& c, int p)
{
    for (Product& product : c.products) {
        QList<double>& list = product.item_price_list;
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

void remove_from_slots(Ceny& c, int p)
{
    for (Slot& s : c.menu_slots)
        for (int j = 0; j < s.slot_products.size() && j < 8; ++j)
            if (s.slot_products[j] == p)
                s.slot_products[j] = removed_entry;
}

}  // namespace ceny
