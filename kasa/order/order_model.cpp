// Editing the order being taken: adding the product of a menu entry (weighed,
// a list of products, a set), the line modifiers and the quantity.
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

namespace {

// The touched entry again after a weighing: the mass the scale gives, with its
// tare or without; false (and said) when the scale's tare state or mass forbids it.
bool take_weighed_mass(Pending& pending)
{
    const fiscal::ScaleFields sc = services().scale.get().fields();
    const QString zero_tare = QStringLiteral("Wyzeruj tare");
    if ((sc.tare > 0 && sc.tare_set == 0) || (sc.tare == 0 && sc.tare_set == 1) || sc.negative == 1) {
        message(zero_tare);
        return false;
    }
    if (sc.tare > 0 && sc.tare_set == 1) {
        pending = Pending{true, 4, sc.weight_previous};
    } else if (sc.tare == 0 && sc.tare_set == 0) {
        pending = Pending{true, 3, sc.weight};
    } else {
        message(zero_tare);
        return false;
    }
    if (pending.weight <= 0) {
        message(QStringLiteral("Nieprawidłowa waga"));
        return false;
    }
    return true;
}

// A touched menu entry k before its lines are made: a telephone order goes to the
// kitchen table, a product sold by weight or in a container opens the scale. True
// when the entry's lines are to be made now.
bool take_touched_entry(Till& t, int k, Pending& pending)
{
    OrderState& o = t.order;
    OrderView& view = services().order_view.get();
    fiscal::Scale& scale = services().scale.get();
    KitchenTable& kitchen = services().kitchen.get();
    const int p = t.catalogue.entry(k).product(0);
    o.last_product_button = k;
    view.show_extras_panel(-1);

    if (t.startup.kitchen_system == 1 && o.phone_order_mode) {
        // A full table takes no further order.
        if (kitchen.order_count() >= kitchen_slots)
            return false;
        const int kind = product_kind(t, p);
        if (kind <= 3) {
            if (kind != 0) {
                message(QStringLiteral("Pozycji nie można zamówić"));
                return false;
            }
            o.kitchen_order_entry = k;
            kitchen.add(p, KitchenStatus::normal);
            kitchen.redraw(screen::Shown::on);
            return false;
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
        return false;
    }
    if (kind_word == QLatin1String("tara")) {
        fiscal::ScaleFields sc = scale.start_weighing();
        const int tare = int(std::lround(t.catalogue.product(p).extra_price));
        if (!sc.reading) {
            message(QStringLiteral("Brak odczytu"));
            sc.tare = tare;
            // A container of no weight sets no tare: the mass typed in the scale
            // window is then taken as it is, not refused with "Wyzeruj tare".
            sc.tare_set = tare != 0 ? 1 : 0;
            sc.weight = sc.weight_previous = 0;
            scale.open_window(sc);
            return false;
        }
        pending = Pending{true, 4, sc.weight - tare};
        if (pending.weight < 0) {
            message(QStringLiteral("Masa ujemna"));
            return false;
        }
        if (pending.weight == 0) {
            message(QStringLiteral("Masa zerowa"));
            return false;
        }
    }
    return true;
}

// A product of kind 1 or 2 puts a line of each product of its price list.
void add_list_lines(Till& t, int p, Pending& pending)
{
    for (int i = 1; i <= 9; ++i) {
        const int c = int(std::lround(t.catalogue.product(p).price_list_place(i)));
        if (c == 0)
            break;
        if (t.catalogue.product(c).name.isEmpty())
            continue;
        t.order.lines[new_line(t, c, pending)].in_set = true;
        if (std::lround(t.catalogue.product(p).price_list_place(i + 1)) == 0)
            break;
        if (t.order.lines.size() >= max_lines) {
            position_limit();
            return;
        }
    }
    basket();
}

// Menu entry k puts a line of each of its products, the set's discount on the first.
void add_entry_lines(Till& t, int k, Pending& pending)
{
    OrderState& o = t.order;
    const MenuEntry& entry = t.catalogue.entry(k);
    const bool is_set = entry.product(1) != 0;
    const int rule = entry.value_4;
    for (int j = 0; j <= 7; ++j) {
        const int c = entry.product(j);
        const int n = new_line(t, c, pending);
        OrderLine& line = o.lines[n];
        line.in_set = is_set;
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

}  // namespace

void add_product(Till& t, int k)
{
    OrderState& o = t.order;
    OrderView& view = services().order_view.get();
    Pending pending;

    if (k == -1) {
        k = o.last_product_button;
        if (!take_weighed_mass(pending))
            return;
    } else if (!take_touched_entry(t, k, pending)) {
        return;
    }

    const int p = t.catalogue.entry(k).product(0);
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
            services().kitchen.get().redraw(screen::Shown::on);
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
        add_list_lines(t, p, pending);
        return;
    }
    view.hide_frm37();
    add_entry_lines(t, k, pending);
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

}  // namespace order
