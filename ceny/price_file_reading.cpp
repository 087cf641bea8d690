// The price files read: the product file's products and groups, the menu file's
// slots, and the data that products standing for another take from it.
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

bool valid_slot_code(int code)
{
    return code >= 0 && code / 100 <= catalog::menu_count && code / 10 % 10 <= catalog::menu_rows
        && code % 10 <= catalog::menu_columns;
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
        g.group_weight = field(7 + shift);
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
    if (c.group_link_on != 1 || p.extended.group <= 0)
        return;
    auto it = c.groups.find(p.extended.group);
    if (it == c.groups.end()) {
        note_fault(faults, QStringLiteral("grupa"), p.item_name);
        return;
    }
    Group& g = it.value();
    if (g.group_new_price > 0) {
        p.extended.new_price = g.group_new_price;
        p.extended.promotion = g.group_in_promotion;
        p.extended.new_mini = g.group_new_mini;
        p.extended.new_max = text::whole_int(std::round(g.group_new_max));
        p.extended.new_unit_kind = g.group_new_unit_kind;
        p.extended.weight = g.group_weight;
    } else {
        g.group_new_price = p.extended.new_price;
        g.group_in_promotion = p.extended.promotion;
        g.group_new_mini = p.extended.new_mini;
        g.group_new_max = p.extended.new_max;
        g.group_new_unit_kind = p.extended.new_unit_kind;
        g.group_weight = p.extended.weight;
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
            p.extended = catalog::extended_fields(r);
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
        // The type is a number: a line with no type text holds 0 from now on.
        s.slot_type = text::number_text(text::leading_number(line.type)).trimmed();
        s.slot_caption = line.caption;
        s.slot_discount = catalog::whole_number(line.set_discount);
        s.slot_price = catalog::whole_number(line.price);
        s.slot_new_price = catalog::whole_number(line.new_price);
        s.slot_price_mode = catalog::whole_number(line.set_price_mode);
        s.slot_list = line.list;
        s.slot_square = catalog::whole_number(line.square_mark);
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
        const int p = i < file.size() ? file[i].extended.promotion : 0;
        // One the file does not hold (beyond its last product, or a free number)
        // has nothing to give: what was written of it would read back otherwise.
        return p <= 1 || p > last_product || p > c.item_count || p >= file.size() || file[p].item_name.isEmpty() ? 0 : p;
    };
    for (int i = 1; i <= c.item_count; ++i) {
        int p = source_of(i);
        if (p == 0) {
            if (c.product(i).extended.promotion > 1)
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
        to.extended.category = from.extended.category;
        to.extended.kept_number = from.extended.kept_number;
        to.extended.new_price = from.extended.new_price;
        to.extended.new_mini = from.extended.new_mini;
        to.extended.new_max = from.extended.new_max;
        to.extended.new_unit_kind = from.extended.new_unit_kind;
        to.extended.weight = from.extended.weight;
    }
}


}  // namespace

bool read_price_bytes(Ceny& c, const QByteArray& products, const QByteArray& menu, QStringList* faults)
{
    QStringList found;
    c.products.clear();
    c.groups.clear();
    c.item_count = 0;
    // A slot keeps its type until a file names it again; all else of it goes.
    QMap<int, QString> earlier_types;
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend(); ++it)
        if (!it.value().slot_type.isEmpty())
            earlier_types.insert(it.key(), it.value().slot_type);
    c.menu_slots.clear();
    if (!products.isEmpty())
        read_products(c, products, found);
    if (!menu.isNull())
        read_menu(c, menu, found);
    for (auto it = earlier_types.cbegin(); it != earlier_types.cend(); ++it)
        if (!c.menu_slots.contains(it.key()))
            c.menu_slots[it.key()].slot_type = it.value();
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

}  // namespace ceny
