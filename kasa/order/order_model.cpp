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


QString plain(qint64 grosze) { return text::number_text(double(grosze) / 100.0).trimmed(); }

QString zl(qint64 grosze) { return text::grosze_text(grosze); }

qint64 round_grosze(double v) { return std::llround(v); }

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

void read_products(Till& t, const QByteArray& bytes, QList<MissingProductPhoto>& missing)
{
    Catalogue& c = t.catalogue;
    const catalog::TillProductRead r = catalog::read_product_file_for_till(bytes);

    c.price_list_date_a = catalog::date_of_text(r.list_date_text);
    c.price_list_date_b = catalog::date_of_text(r.new_prices_date_text);
    if (c.price_list_date_b.isValid() && c.price_list_date_b < io::today())
        c.price_list_date_b = QDate();

    if (r.has_menu_names) {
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
        e.value_1 = catalog::whole_number(line.value_1);
        e.price = catalog::whole_number(line.price);
        e.value_3 = catalog::whole_number(line.value_3);
        e.value_4 = catalog::whole_number(line.value_4);
        e.value_5 = catalog::whole_number(line.value_5);
        e.picture_path = line.picture;
        e.text = line.text;
        if (e.type != 0) {
            // The list ends here: a component of an earlier, longer list is not sold.
            e.products.clear();
            for (int j = 0; j < line.products.size() && j <= last_list_place; ++j) {
                const int p = line.products[j];
                e.products.append(p);
                c.product_at(p).menu_entry = k;
            }
        }
    }
}

}  // namespace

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
    return io::resolve_path(base.left(base.lastIndexOf(QLatin1Char('\\')) + 1) + name);
}

QString products_file_path(const Till& t) { return io::resolve_path(data_paths(t).products_file_path); }
QString menu_file_path(const Till& t) { return io::resolve_path(data_paths(t).menu_file_path); }
QString photo_folder(const Till& t) { return till_file_path(t, QStringLiteral("potrawy")) + QLatin1Char('/'); }
QString order_par_path(const Till& t) { return io::resolve_path(data_paths(t).order_par_path); }

void read_product_bytes(Till& t, const QByteArray& bytes)
{
    QList<MissingProductPhoto> missing;
    read_products(t, bytes, missing);
    if (!missing.isEmpty()) {
        QList<MissingPhoto> wanted;
        for (const MissingProductPhoto& m : missing) {
            if (!QFileInfo::exists(m.local))
                wanted << qMakePair(m.local, m.name);
        }
        if (!wanted.isEmpty())
            services().photos.get().fetch(wanted);
        // Photos that came are shown now, not at the next change of the product file.
        for (const MissingProductPhoto& m : missing) {
            if (usable_file(m.local))
                t.catalogue.product_at(m.product).link = m.local;
        }
    }
}

void read_menu_bytes(Till& t, const QByteArray& bytes)
{
    read_menu(t, bytes);
}

void load_tables(Till& t)
{
    const QFileInfo pf(products_file_path(t));
    if (pf.exists() && pf.lastModified() != t.catalogue.products_file_date) {
        t.catalogue.products_file_date = pf.lastModified();
        read_product_bytes(t, io::read_file(pf.filePath()));
    }

    const QFileInfo mf(menu_file_path(t));
    if (mf.exists() && mf.lastModified() != t.catalogue.menu_file_date) {
        t.catalogue.menu_file_date = mf.lastModified();
        read_menu_bytes(t, io::read_file(mf.filePath()));
    }

    QStringList& sets = t.catalogue.set_names;
    if (sets[0].isEmpty() || sets[1].isEmpty()) {
        const QStringList defaults{QStringLiteral("Wirmola"), QStringLiteral("Tembo"), QStringLiteral("Smakol"),
                                   QString(), QStringLiteral("MenuD"), QStringLiteral("MenuE"),
                                   QStringLiteral("MenuF"), QString(), QString(), QString()};
        for (int i = 0; i < 10; ++i)
            sets[i] = defaults[i];
    }
}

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
            if (io::write_file(menu_path, bytes))
                return true;
            io::say_not_saved(menu_path);
            return false;
        }
        pos = eq + 1;
    }
    return false;
}

int order_quantity(const Till& t)
{
    const int q = t.order.order_quantity;
    return q < 1 ? 1 : q;
}

void compute_basket(Till& t)
{
    OrderState& o = t.order;
    qint64 total = 0, discount = 0;

    for (int r = 0; r < max_lines; ++r) {
        if (r >= o.lines.size()) {
            o.basket_row_text[r] = QString();
            o.basket_row_marker[r] = QString();
            continue;
        }
        OrderLine& line = o.lines[r];
        const Product& product = t.catalogue.product(line.product);
        const QString& name = product.name;
        const double factor = line.price_factor;
        const qint64 price = product.prices;
        const double extra = product.extra_price;
        const qint64 mini = product.mini_price;
        const QString& kind = product.discount_kind;
        const int pol = line.pol;
        QString text, marker;
        qint64 amount = 0;
        // How many units the receipt prints for the line (per identical order): the
        // line's discount is a discount per unit, as the receipt takes it off.
        double units = 1.0;

        if (pol == 3 || pol == 4) {
            // A weighed line: the price is per kilogram, the mass in grams.
            amount = round_grosze(double(price) * line.weight_g / 1000.0 * factor);
            text = name + QStringLiteral(": ") + plain(amount);
            marker = pol == 3 ? QStringLiteral("Ważone") : QStringLiteral("Tara");
            units = line.weight_g / 1000.0;
        } else if (extra > 0 && pol == 2 && mini == 0) {
            amount = round_grosze(double(price) / 2.0 * factor);
            text = name + QStringLiteral(":") + plain(amount);
            marker = QStringLiteral("Pół");
            units = 0.5;
        } else if (extra > 0 && pol == 2) {
            amount = round_grosze(double(mini) * factor);
            text = name + QStringLiteral(": ") + plain(amount);
            marker = QStringLiteral("Mini");
        } else if (extra > 0 && pol == 1 && kind == QLatin1String("selrabat")) {
            amount = round_grosze(double(price) * 1.5 * factor);
            text = name + QStringLiteral(": ") + zl(amount);
            marker = QStringLiteral("+extra");
            units = 1.5;
        } else if (extra > 0 && pol == 1) {
            amount = round_grosze(extra * 100.0 * factor);
            text = name + QLatin1Char(' ') + kind + QStringLiteral(": ") + zl(amount);
            marker = kind;
        } else {
            if (factor != 1.0) {
                // A line priced by a menu set carries no other discount.
                line.own_discount = true;
                line.menu_discount = 0;
            }
            amount = round_grosze(double(price) * factor);
            const qint64 d = line.own_discount ? line.menu_discount : product.discount;
            text = name + QStringLiteral(": ") + plain(amount - d);
        }
        total += amount;
        const qint64 line_discount = line.own_discount ? line.menu_discount : product.discount;
        discount += round_grosze(double(line_discount) * units);
        if (name.isEmpty())
            text.clear(), marker.clear();
        o.basket_row_text[r] = text;
        o.basket_row_marker[r] = marker;
    }

    if (o.order_packaging)
        total += t.order.packaging_price;

    const Customer customer = o.customer_number.isEmpty() ? Customer{} : services().customers.get().find(o.customer_number);
    o.customer_name = customer.name;
    o.customer_points = customer.points;
    if (o.past_order_points >= 0) {
        o.customer_points = o.past_order_points;
        o.past_order_points = -1;
    }

    qint64 loyalty = round_grosze(double(total) * o.customer_points / 100.0);
    if (o.loyalty_mode == QLatin1String("+"))
        loyalty = 0;

    o.single_total = total;
    o.single_discount = discount;
    const int q = order_quantity(t);
    o.order_total = total * q;
    o.order_discount = discount * q;
    o.loyalty_discount = loyalty * q;

    qint64 stored_total = 0, stored_discount = 0;
    for (const StoredOrder& g : o.groups) {
        stored_total += g.amount;
        stored_discount += g.line_discounts;
    }
    o.receipt_discount = o.order_discount + stored_discount;
    o.receipt_total = o.order_total - o.loyalty_discount + stored_total;
}

BasketCaptions basket_captions(const Till& t)
{
    const OrderState& o = t.order;
    BasketCaptions c;
    const QString zl_end = QStringLiteral(" zł.");
    c.sum = o.rabaty_caption(1).toString() + zl(o.order_total - o.order_discount) + zl_end;
    c.due = o.rabaty_caption(3).toString() + zl(o.receipt_total - o.receipt_discount) + zl_end;
    c.single = zl(o.single_total - o.single_discount) + QStringLiteral(" zł.  x ") + QString::number(order_quantity(t));
    c.loyalty = o.loyalty_discount != 0 ? QStringLiteral("w tym rabat ") + zl(o.loyalty_discount) + zl_end : QString();
    c.quantity_badge = QStringLiteral("x ") + QString::number(order_quantity(t));
    c.quantity_badge_shown = order_quantity(t) > 1 && o.order_packaging;
    if (o.loyalty_mode == QLatin1String("+"))
        c.loyalty_key = 0;
    else if (o.loyalty_mode == QLatin1String("-"))
        c.loyalty_key = o.loyalty_discount != 0 ? 1 : 0;
    return c;
}

void clear_order(Till& t)
{
    OrderState& o = t.order;
    o.lines.clear();
    for (int r = 0; r < max_lines; ++r) {
        o.basket_row_text[r] = QString();
        o.basket_row_marker[r] = QString();
    }
    o.order_quantity = 1;
    o.order_packaging = false;
    o.customer_number.clear();
    o.customer_name.clear();
    o.customer_points = 0;
}

namespace {

void message(const QString& text)
{
    io::notices().message(text);
}

void basket()
{
    services().order_view.get().show_basket();
}

void position_limit()
{
    // The order keeps the lines it has; only the one that does not fit is refused.
    message(QStringLiteral("Przekroczona ilość pozycji"));
    basket();
}

int product_kind(const Till& t, int p) { return t.catalogue.product(p).kind(); }

// The weighed values for the line about to be made.
struct Pending {
    bool weighed = false;
    int pol = 0;
    int weight = 0;
};

// Appends a line of product p (weighed when a weighing is pending); its place.
int new_line(Till& t, int p, Pending& pending)
{
    OrderLine line;
    line.product = p;
    if (pending.weighed) {
        line.pol = pending.pol;
        line.weight_g = pending.weight;
        pending.weighed = false;
    }
    t.order.lines.append(line);
    return int(t.order.lines.size()) - 1;
}

// Difference between the sum of the set's component prices and its set price.
qint64 set_price_discount(const Till& t, int k)
{
    qint64 total = 0;
    for (int j = 0; j <= 8; ++j) {
        const int c = t.catalogue.entry(k).product(j);
        if (c == 0)
            break;
        total += t.catalogue.product(c).prices;
    }
    return total - t.catalogue.entry(k).price;
}

}  // namespace

void add_product(Till& t, int k)
{
    OrderState& o = t.order;
    OrderView& view = services().order_view.get();
    fiscal::Scale& scale = services().scale.get();
    KitchenTable& kitchen = services().kitchen.get();
    Pending pending;
    int p = 0;

    if (k == -1) {
        k = o.last_product_button;
        const fiscal::ScaleFields sc = scale.fields();
        const QString zero_tare = QStringLiteral("Wyzeruj tare");
        if ((sc.tare > 0 && sc.flag_b == 0) || (sc.tare == 0 && sc.flag_b == 1) || sc.flag_c == 1) {
            message(zero_tare);
            return;
        }
        if (sc.tare > 0 && sc.flag_b == 1) {
            pending = Pending{true, 4, sc.weight_previous};
        } else if (sc.tare == 0 && sc.flag_b == 0) {
            pending = Pending{true, 3, sc.weight};
        } else {
            message(zero_tare);
            return;
        }
        if (pending.weight <= 0) {
            message(QStringLiteral("Nieprawidłowa waga"));
            return;
        }
    } else {
        p = t.catalogue.entry(k).product(0);
        o.last_product_button = k;
        view.show_extras_panel(-1);

        if (t.startup.kitchen_system == 1 && o.phone_order_mode) {
            // A full table takes no further order.
            if (kitchen.order_count() >= kitchen_slots)
                return;
            const int kind = product_kind(t, p);
            if (kind <= 3) {
                if (kind != 0) {
                    message(QStringLiteral("Pozycji nie można zamówić"));
                    return;
                }
                o.kitchen_order_entry = k;
                kitchen.add(p, KitchenStatus::normal);
                kitchen.redraw(screen::Shown::on);
                return;
            }
        }

        view.pay_key_blink(screen::Blink::stop);
        view.set_discount_keys(screen::Shown::on);

        const QString kind_word = t.catalogue.product(p).discount_kind;
        if (kind_word == QLatin1String("waga")) {
            fiscal::ScaleFields sc = scale.start_weighing();
            if (!sc.reading) {
                message(QStringLiteral("Brak odczytu"));
                sc.weight = sc.weight_previous = 0;
            }
            scale.open_window(sc);
            return;
        }
        if (kind_word == QLatin1String("tara")) {
            fiscal::ScaleFields sc = scale.start_weighing();
            const int tare = int(std::lround(t.catalogue.product(p).extra_price));
            if (!sc.reading) {
                message(QStringLiteral("Brak odczytu"));
                sc.tare = tare;
                // A container of no weight sets no tare: the mass typed in the scale
                // window is then taken as it is, not refused with "Wyzeruj tare".
                sc.flag_b = tare != 0 ? 1 : 0;
                sc.weight = sc.weight_previous = 0;
                scale.open_window(sc);
                return;
            }
            pending = Pending{true, 4, sc.weight - tare};
            if (pending.weight < 0) {
                message(QStringLiteral("Masa ujemna"));
                return;
            }
            if (pending.weight == 0) {
                message(QStringLiteral("Masa zerowa"));
                return;
            }
        }
    }

    p = t.catalogue.entry(k).product(0);
    const int kind = product_kind(t, p);
    if (kind == 3) {
        view.show_extras_panel(p);
        basket();
        return;
    }
    if (kind >= 4) {
        o.virtual_restaurant_page = kind;
        view.show_virtual_restaurant(kind);
        if (t.startup.kitchen_system == 1 && o.phone_order_mode)
            kitchen.redraw(screen::Shown::on);
        basket();
        return;
    }

    o.order_open = true;
    if (o.lines.size() >= max_lines) {
        position_limit();
        return;
    }
    if (t.catalogue.product(p).prices == 0)
        return;

    if (kind == 1 || kind == 2) {
        for (int i = 1; i <= 9; ++i) {
            const int c = int(std::lround(t.catalogue.product(p).price_list_place(i)));
            if (c == 0)
                break;
            if (t.catalogue.product(c).name.isEmpty())
                continue;
            new_line(t, c, pending);
            if (std::lround(t.catalogue.product(p).price_list_place(i + 1)) == 0)
                break;
            if (o.lines.size() >= max_lines) {
                position_limit();
                return;
            }
        }
        basket();
        return;
    }

    view.hide_frm37();
    const MenuEntry& entry = t.catalogue.entry(k);
    const bool is_set = entry.product(1) != 0;
    const int rule = entry.value_4;
    for (int j = 0; j <= 7; ++j) {
        const int c = entry.product(j);
        const int n = new_line(t, c, pending);
        OrderLine& line = o.lines[n];
        if (t.catalogue.product(c).extended.promotion > 0)
            line.price_factor = 0.9;
        else if (t.catalogue.product(c).extended.promotion == 0)
            line.price_factor = 1.0;

        if (is_set && rule == 2 && j == 0) {
            const qint64 d = set_price_discount(t, k);
            line.menu_discount = d;
            line.own_discount = !(entry.value_1 != 0 && d == 0);
        } else if (is_set && rule == 1 && j == 0) {
            line.menu_discount = entry.value_1;
            line.own_discount = true;
        } else if (is_set && rule == 0) {
            line.menu_discount = 0;
            line.own_discount = true;
        } else if (!is_set) {
            line.menu_discount = 0;
            line.own_discount = false;
        }

        if (entry.product(j + 1) == 0)
            break;
        if (o.lines.size() >= max_lines) {
            position_limit();
            return;
        }
    }
    basket();
}

void delete_line(Till& t, int index)
{
    // Every value of a line goes with it; the lines after it move up.
    if (index >= 0 && index < t.order.lines.size())
        t.order.lines.removeAt(index);
}

void set_last_portion(Till& t, int pol)
{
    if (!t.order.lines.isEmpty())
        t.order.lines.last().pol = pol;
}

void quantity_up(Till& t)
{
    t.order.order_quantity = std::min(20, order_quantity(t) + 1);
}

void quantity_down(Till& t)
{
    t.order.order_quantity = std::max(1, order_quantity(t) - 1);
}

void toggle_packaging_flag(Till& t)
{
    t.order.order_packaging = !t.order.order_packaging;
}

namespace {

struct PastOrder {
    int number = 0;
    QString cashier;
    QStringList items;     // the text after "*" of each item line, up to "*end="
    QString customer;      // the line that begins with "'"
};

QList<PastOrder> read_journal(const QByteArray& bytes)
{
    QList<PastOrder> out;
    PastOrder* cur = nullptr;
    bool items_done = false;
    for (QString line : text::from_cp1250(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('~'))) {
            out.append(PastOrder{});
            cur = &out.last();
            cur->number = catalog::whole_number(line.mid(1).section(QLatin1Char('='), 0, 0).left(3));
            items_done = false;
        } else if (!cur) {
            continue;
        } else if (line.startsWith(QLatin1Char('*')) && !items_done) {
            if (line.startsWith(QLatin1String("*end=")))
                items_done = true;
            else
                cur->items << line.mid(1);
        } else if (line.startsWith(QLatin1Char('\'')) && cur->customer.isEmpty()) {
            cur->customer = line;
        } else if (line.startsWith(QLatin1Char('_'))) {
            cur->cashier = line.mid(1).section(QLatin1Char('='), 0, 0).trimmed();
        }
    }
    return out;
}

// The run of decimal digits at the start of s (at most 11); 0 when none.
int digits_value(const QString& s)
{
    qint64 v = 0;
    int n = 0;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || n == 11)
            break;
        v = v * 10 + (c.unicode() - '0');
        ++n;
    }
    return text::whole_int(double(v));
}

}  // namespace

bool read_past_order(Till& t, int offset)
{
    OrderState& o = t.order;
    o.receipt_line_number = 0;
    o.customer_number.clear();
    o.loyalty_mode.clear();
    o.lines.clear();
    // Each order shows its own multiplier: one that names none (only half
    // portions) does not keep the one of the order shown before it.
    o.order_quantity = 1;
    bool ok = false;
    const QByteArray bytes = io::read_file(order_par_path(t), &ok);
    if (!ok)
        return false;

    const QList<PastOrder> orders = read_journal(bytes);
    QList<const PastOrder*> mine;
    for (const PastOrder& p : orders) {
        if (p.cashier == o.current_cashier.trimmed())
            mine << &p;
    }
    o.cashier_receipt_count = int(mine.size());
    const int target = o.cashier_receipt_count + offset + 1;
    if (target >= 1 && target <= mine.size()) {
        const PastOrder& p = *mine[target - 1];
        o.receipt_line_number = p.number;
        for (const QString& item : p.items) {
            const int number = catalog::whole_number(item.section(QLatin1Char('='), 0, 0).left(3));
            if (number == 999) {
                o.order_packaging = true;
                continue;
            }
            if (o.lines.size() >= max_lines)
                break;
            OrderLine line;
            line.product = number;
            // Description ". " price "   x " quantity, taken from the right so that
            // names holding "." or "x" stay whole.
            const QString rest = item.section(QLatin1Char('='), 1);
            const qsizetype x = rest.lastIndexOf(QLatin1Char('x'));
            const double quantity = x >= 0 ? text::leading_number(rest.mid(x + 1).trimmed()) : 1;
            const qsizetype dot = rest.lastIndexOf(QLatin1String(". "), x >= 0 ? x : -1);
            const QString description = dot >= 0 ? rest.left(dot) : rest;
            if (quantity >= 1 && quantity == std::floor(quantity))
                o.order_quantity = text::whole_int(quantity);
            if (quantity == 0.5)
                line.pol = 2;
            else if (quantity == 1.5)
                line.pol = 1;
            const qsizetype comma = description.lastIndexOf(QLatin1Char(','));
            const QString tail = comma >= 0 ? description.mid(comma + 1) : description;
            if (tail == t.catalogue.product(number).discount_kind)
                line.pol = 1;
            o.lines.append(line);
        }
        const QString c = p.customer;
        if (c.size() > 1 && c[1] != QLatin1Char('n')) {
            const qsizetype eq = c.indexOf(QLatin1Char('='));
            const qsizetype slash = c.indexOf(QLatin1Char('/'), eq + 1);
            if (eq >= 0 && slash > eq) {
                o.customer_number = c.mid(eq + 1, slash - eq - 1).left(5).trimmed();
                o.loyalty_mode = c.mid(slash + 1, 1);
                o.past_order_points = -1;
                if (o.loyalty_mode == QLatin1String("+") || o.loyalty_mode == QLatin1String("-")) {
                    o.past_order_points = digits_value(c.mid(slash + 2));
                    if (o.loyalty_mode == QLatin1String("+")) {
                        const qsizetype eq2 = c.indexOf(QLatin1Char('='), slash + 2);
                        if (eq2 >= 0)
                            o.past_order_points -= digits_value(c.mid(eq2 + 1));
                    }
                }
            }
        }
    }
    basket();
    o.order_packaging = false;
    return true;
}

}  // namespace order
