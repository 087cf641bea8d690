#include "ceny/price_table.h"
#include "ceny/price_groups.h"

#include "ceny/price_files.h"
#include "common/io/debug_log.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace ceny {

namespace {

const char* const kCellNames[cell_count] = {"enazwa",   "enazwb",   "ecena",   "enowacena", "erodzaj",  "ecenamax",
                                            "ecenamay", "efirma",   "erabat",  "ecenamap",  "ecenamaq", "ecenamaz"};

const Product kNoProduct{};

const Product& product_of(const Ceny& c, int p)
{
    const Product* found = p > 0 && p != removed_entry ? c.find_product(p) : nullptr;
    return found ? *found : kNoProduct;
}

qint64 round_grosze(double value)
{
    return qint64(std::llround(value));
}

bool has_slot(const Ceny& c, int s)
{
    return c.menu_slots.contains(s);
}

const Slot& slot_of(const Ceny& c, int s)
{
    static const Slot none{};
    const auto it = c.menu_slots.constFind(s);
    return it == c.menu_slots.cend() ? none : it.value();
}

int slot_product(const Slot& s, int place)
{
    return place < s.slot_products.size() ? s.slot_products[place] : 0;
}

// The price a product's place in a set adds: its new price, else its price.
qint64 place_price(const Product& p)
{
    return p.item_new_price > 0 ? p.item_new_price : p.item_price;
}

// A money text of a value the file keeps in złoty.
QString zloty_text(double zloty)
{
    return money_text(round_grosze(zloty * 100.0));
}

}  // namespace

QString cell_name(int cell)
{
    return cell >= 0 && cell < cell_count ? QString::fromLatin1(kCellNames[cell]) : QString();
}

QList<int> PriceTable::clear_marks()
{
    QList<int> was;
    for (int r = 1; r <= count(); ++r) {
        if (rows[r - 1].marked)
            was << r;
        rows[r - 1].marked = false;
    }
    return was;
}

QString money_text(qint64 grosze)
{
    const bool negative = grosze < 0;
    const qint64 a = negative ? -grosze : grosze;
    return QStringLiteral("%1%2.%3").arg(negative ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10,
                                                                                                       QLatin1Char('0'));
}

QString unit_kind_caption(int code)
{
    static const char* const captions[] = {"", "szt.", "1/2", "Waga", "MAX", "Menu"};
    return code >= 0 && code <= 5 ? QString::fromLatin1(captions[code]) : QString();
}

PriceTable build_price_table(const Ceny& c, int menu_filter, bool ctrl_held)
{
    PriceTable t;
    if (c.selected_till == 0)
        return t;
    QSet<int> group_built;
    auto add_row = [&](PriceRow row, int k) {
        t.rows << row;
        const int r = t.count();
        t.control_row[row.control] = r;
        t.page_row_count[row.page] = k;
        if (row.kind == RowKind::set) {
            t.slot_control[row.slot] = row.control;
        } else {
            t.product_page[row.product] = row.page;
            t.product_row[row.product] = r;
        }
    };
    for (int page = 2; page <= page_count; ++page) {
        int k = 1;
        for (int i = 1; i <= c.item_count && i < c.products.size(); ++i) {
            const int place = product_place(c, i);
            const bool plain = (menu_filter == 0 || menu_filter == 1) && place >= 1 && place <= 3;
            const bool extra = ((menu_filter == 0 || menu_filter == 2) && place == 4)
                               || ((menu_filter == 0 || menu_filter == 3) && place == 5);
            const Product& p = c.products[i];
            if ((!plain && !extra) || p.item_category != page - 2)
                continue;
            PriceRow row{.control = page * control_block + k, .page = page, .place = place, .product = i};
            if (c.group_link_on == 1 && p.item_group > 0) {
                if (group_built.contains(p.item_group))
                    continue;
                group_built.insert(p.item_group);
                row.kind = RowKind::group;
                row.colour = colour::group_row_built;
            } else {
                row.kind = RowKind::product;
                row.extra_menu = extra;
                row.colour = colour::product_row;
                if (plain && ctrl_held)
                    io::debug_log(QStringLiteral("mod%1").arg(row.control));
            }
            add_row(row, k);
            ++k;
        }
    }
    int k = 1;
    bool second_colour = false;
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend(); ++it) {
        const int s = it.key();
        if (s < 0 || s > 999)
            continue;
        const Slot& slot = it.value();
        if (!(slot.slot_type.toDouble() > 0 || slot_product(slot, 0) > 0 || !slot.slot_caption.isEmpty()))
            continue;
        const int block = int(std::lround(s / 100.0));
        const bool low = s < 400 && (menu_filter == 0 || menu_filter == 1);
        const bool high = s >= 400 && (menu_filter == 0 || block - 2 == menu_filter);
        if (!low && !high)
            continue;
        PriceRow row{.control = sets_page * control_block + k, .page = sets_page, .kind = RowKind::set,
                     .extra_menu = high, .place = block, .slot = s};
        row.colour = second_colour ? colour::set_row_b : colour::set_row_a;
        second_colour = !second_colour;
        add_row(row, k);
        ++k;
    }
    return t;
}

qint64 set_sum(const Ceny& c, int slot)
{
    const Slot& s = slot_of(c, slot);
    qint64 sum = 0;
    for (int place = 0; place <= 7; ++place)
        sum += place_price(product_of(c, slot_product(s, place)));
    return sum;
}

SetValues set_values(const Ceny& c, int slot)
{
    SetValues v;
    if (!has_slot(c, slot))
        return v;
    const Slot& s = slot_of(c, slot);
    v.sum = set_sum(c, slot);
    qint64 price = s.slot_new_price;
    const qint64 stored_discount = s.slot_value_1;
    qint64 discount = 0;
    switch (s.slot_value_4) {
    case set_mode::advert:
        if (price == 0)
            price = v.sum;
        discount = v.sum - price;
        v.invalid = price > v.sum;
        break;
    case set_mode::discount:
        if (price == 0) {
            price = v.sum;
            discount = 0;
        } else {
            discount = stored_discount > 0 ? stored_discount : v.sum - price;
            price = v.sum - discount;
        }
        break;
    default:
        discount = stored_discount;
        price = v.sum;
        break;
    }
    v.price = price;
    v.discount = discount;
    // Menu 4 always shows the hand-typed set price, menu 5 the plain sum.
    v.mode = s.slot_value_4;
    if (slot >= 400 && slot <= 499)
        v.mode = set_mode::advert;
    else if (slot >= 500 && slot <= 599)
        v.mode = set_mode::sum;
    return v;
}

SetValues evaluate_set(Ceny& c, int slot)
{
    const SetValues v = set_values(c, slot);
    if (!has_slot(c, slot))
        return v;
    Slot& s = c.menu_slots[slot];
    if (s.slot_value_1 == 0)
        s.slot_value_1 = qint32(v.discount);
    s.slot_new_price = qint32(v.price);
    s.slot_value_4 = v.mode;
    if (v.invalid)
        c.set_price_errors.insert(slot);
    else
        c.set_price_errors.remove(slot);
    return v;
}

bool any_invalid_set(const Ceny& c)
{
    if (!c.set_price_errors.isEmpty())
        return true;
    for (auto it = c.menu_slots.cbegin(); it != c.menu_slots.cend(); ++it)
        if (set_values(c, it.key()).invalid)
            return true;
    return false;
}

namespace {

void fill_product_editor(const Ceny& c, int p, RowView& v)
{
    const Product& d = product_of(c, p);
    v.editor[2] = QStringLiteral("  ") + d.item_name + QString::number(p);
    const QStringList labels = {QStringLiteral("Na ekran:"),       QStringLiteral("Na paragon:"),
                                QStringLiteral("Na cenówkę:"),     QStringLiteral("Link do zdjęcia:"),
                                QStringLiteral("Waga: (gram)"),    QStringLiteral("Vat:"),
                                QStringLiteral("Promocje"),        QStringLiteral("Grupa"),
                                QString(),                         QString()};
    for (int i = 0; i < labels.size(); ++i)
        v.editor[3 + i] = labels[i];
    const QStringList values = {d.item_name, d.item_receipt_name, d.item_field_s1,
                                d.item_link, d.item_field_s2,     d.item_vat};
    for (int i = 0; i < values.size(); ++i)
        v.editor[21 + i] = QStringLiteral("  ") + values[i];
    if (d.product_in_promotion > 0) {
        v.editor[27] = QStringLiteral("   Tak ");
        v.editor_27_back = colour::promotion_on;
        v.promo_buttons = 2;
    } else {
        v.editor[27] = QStringLiteral("   - - -");
        v.editor_27_back = colour::editor_value;
        v.promo_buttons = 1;
    }
    const auto g = c.groups.constFind(d.item_group);
    v.editor[28] = d.item_group > 0 && g != c.groups.cend() ? QStringLiteral("  ") + g->group_name
                                                             : QStringLiteral("   - - -");
    v.editor[51] = QStringLiteral("  Skład produktu:");
}

// Cells ecena and enowacena of a product or group row.
void fill_prices(const Product& d, const PriceRow& row, RowView& v)
{
    const QString current = money_text(d.item_price) + QStringLiteral(" zł.");
    v.cells[ecena].caption = current;
    CellState& n = v.cells[enowacena];
    n.caption = d.item_new_price > 0 ? money_text(d.item_new_price) + QStringLiteral(" zł.") : current;
    if (d.item_new_price > 0 && d.item_new_price != d.item_price) {
        n.back = colour::changed;
        n.visible = true;
    } else {
        n.back = row.colour;
        n.visible = row.marked;
    }
}

// Cells erodzaj, ecenamax and ecenamay of a product row.
void fill_kind_and_options(const Product& d, const PriceRow& row, Rgb name_back, RowView& v)
{
    const int code = unit_kind_code(d);
    int shown = code;
    CellState& kind = v.cells[erodzaj];
    if (d.item_new_unit_kind > 0 && d.item_new_unit_kind != code) {
        shown = d.item_new_unit_kind;
        kind.back = colour::changed;
    } else {
        kind.back = name_back;
    }
    kind.caption = unit_kind_caption(shown);
    const bool options = shown == unit_kind::max;
    v.cells[ecenamax].visible = options;
    v.cells[ecenamay].visible = options;
    if (!options)
        return;
    // The highest price.
    bool text_shown = false;
    QString high;
    if (d.item_new_max > 0)
        high = money_text(d.item_new_max);
    else if (d.item_unit_value > 0)
        high = zloty_text(d.item_unit_value);
    else {
        high = d.item_price_text;
        text_shown = true;
    }
    const qint64 stored_high = round_grosze(d.item_unit_value * 100.0);
    Rgb high_back = name_back;
    if (d.item_new_max != 0 && d.item_new_max != stored_high)
        high_back = colour::changed;
    else if (d.item_new_max == stored_high || (row.marked && text_shown))
        high_back = colour::unchanged;
    v.cells[ecenamay] = {.caption = high + QStringLiteral(" zł."), .back = high_back, .visible = true};
    // The lowest price.
    text_shown = false;
    QString low;
    const qint64 new_mini = round_grosze(d.item_new_mini);
    const qint64 stored_low = round_grosze(d.item_unit_second);
    if (new_mini > 0)
        low = money_text(new_mini);
    else if (stored_low > 0)
        low = money_text(stored_low);
    else {
        low = d.item_price_text;
        text_shown = true;
    }
    Rgb low_back = name_back;
    if (new_mini != 0 && new_mini != stored_low)
        low_back = colour::changed;
    if (new_mini == stored_low || (new_mini > 0 && new_mini == d.item_price) || (row.marked && text_shown))
        low_back = colour::unchanged;
    v.cells[ecenamax] = {.caption = low + QStringLiteral(" zł."), .back = low_back, .visible = true};
}

void render_product(Ceny& c, const PriceRow& row, int r, RowView& v)
{
    const Product& d = product_of(c, row.product);
    if (row.marked)
        fill_product_editor(c, row.product, v);
    const Rgb name_back = row.marked ? colour::marked : row.colour;
    v.cells[enazwa] = {.caption = QString::number(r) + QStringLiteral(".  ") + d.item_name, .back = name_back,
                       .visible = true};
    v.cells[enazwb] = {.back = name_back, .visible = false};
    fill_prices(d, row, v);
    fill_kind_and_options(d, row, name_back, v);
}

void render_group(Ceny& c, const PriceRow& row, int r, bool keep_editor, RowView& v)
{
    const Product& d = product_of(c, row.product);
    const int g = d.item_group;
    const Group group = c.groups.value(g);
    if (row.marked) {
        v.editor[2] = QStringLiteral("  Grupa ") + group.group_name;
        int n = 0;
        for (int i = 1; i <= last_product && i < c.products.size() && n < 10; ++i) {
            if (c.products[i].item_group != g || c.products[i].item_name.isEmpty())
                continue;
            v.editor[21 + n] = QStringLiteral("  ") + c.products[i].item_name;
            v.editor[3 + n] = QString::number(n + 1);
            ++n;
        }
        v.editor[51] = QString();
        if (!keep_editor)
            v.promo_buttons = group.group_in_promotion == 1 ? 2 : 1;
    }
    const Rgb name_back = row.marked ? colour::marked : colour::group_row;
    v.cells[enazwa] = {.caption = QString::number(r) + QStringLiteral(".  ") + group.group_name, .back = name_back,
                       .visible = true};
    v.cells[enazwb] = {.back = row.colour, .visible = false};
    fill_prices(d, row, v);
    v.cells[ecenamay] = {.caption = QStringLiteral("Grupa"), .back = name_back, .visible = true};
    v.cells[ecenamax].visible = false;
    v.cells[erodzaj].visible = false;
    if (row.marked) {
        v.cells[erodzaj].visible = true;
        fill_kind_and_options(d, row, name_back, v);
    }
}

// The first word of a receipt name.
QString first_word(const QString& name)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

void render_set(Ceny& c, const PriceRow& row, bool keep_editor, RowView& v)
{
    const int k = row.slot;
    const Slot slot = slot_of(c, k);
    const Rgb name_back = row.marked ? colour::marked : row.colour;
    const Product& first = product_of(c, slot_product(slot, 0));
    const QString set_name = slot.slot_caption.isEmpty() ? first.item_name : slot.slot_caption;
    QString name = QStringLiteral("Zestaw ") + set_name;
    if (!first.item_field_s3.isEmpty())
        name = first.item_field_s3 + QStringLiteral(" Zest_") + set_name;
    v.cells[enazwa] = {.caption = name, .back = name_back, .visible = true};
    if (row.marked)
        v.editor[2] = QStringLiteral("  Zestaw ") + set_name + QStringLiteral("    :");
    QStringList words;
    for (int place = 0; place <= 2; ++place) {
        const Product& p = product_of(c, slot_product(slot, place));
        if (p.item_receipt_name.isEmpty())
            break;
        words << first_word(p.item_receipt_name);
    }
    v.cells[enazwb] = {.caption = QStringLiteral(" - ") + words.join(QStringLiteral(", ")), .back = name_back,
                       .visible = true};
    const qint64 sum = set_sum(c, k);
    v.cells[ecena] = {.caption = money_text(sum) + QStringLiteral(" zł."), .back = colour::sum_back,
                      .fore = colour::white};
    if (row.marked) {
        v.editor[51] = QStringLiteral("  Składniki zestawu") + QString::number(slot_product(slot, 0)) + QLatin1Char(':');
        int j = 1;
        for (; j <= 8; ++j) {
            const int q = slot_product(slot, j - 1);
            const Product& p = product_of(c, q);
            if (p.item_name.isEmpty())
                break;
            v.editor[69 + j] = p.item_name + QStringLiteral("   ") + money_text(place_price(p));
            v.editor[51 + j] = QString::number(q);
        }
        v.editor[51 + j] = QStringLiteral("Suma:");
        v.editor[69 + j] = QStringLiteral("  ") + money_text(sum) + QStringLiteral(" zł.");
        if (!keep_editor) {
            const QStringList labels = {QStringLiteral("Na ekran:"), QStringLiteral("Na cenówkę:"),
                                        QStringLiteral("Link do zdjęcia:")};
            for (int i = 0; i < 9; ++i)
                v.editor[3 + i] = labels.value(i);
            v.editor[21] = QStringLiteral("  ") + slot.slot_caption;
            v.editor[22] = QStringLiteral("  ") + slot.slot_text;
            v.editor[23] = QStringLiteral("  ") + slot.slot_picture;
            v.promo_buttons = slot.slot_list.value(0) == 1 ? 4 : 3;
        }
    }
    const SetValues sv = evaluate_set(c, k);
    if (sv.invalid)
        v.cells[enazwb] = {.caption = QStringLiteral("* Nieprawidłowa cena zestawu *"), .back = colour::white,
                           .fore = colour::invalid_text, .visible = true};
    else
        v.cells[enazwb].fore = colour::composition_text;
    v.cells[enowacena] = {.caption = money_text(sv.price) + QStringLiteral(" zł"),
                          .visible = sv.mode != set_mode::sum};
    v.cells[erabat].caption = money_text(sv.discount);
    switch (sv.mode) {
    case set_mode::advert:
        v.cells[enowacena].back = k >= 400 ? colour::advert_high_slot : colour::advert_back;
        v.cells[enowacena].fore = colour::dark_text;
        v.cells[ecenamap] = {.caption = QStringLiteral("Reklama"), .back = colour::advert_back,
                             .fore = colour::dark_text, .visible = true};
        v.cells[ecenamaz].visible = false;
        v.cells[erabat].visible = false;
        break;
    case set_mode::discount:
        v.cells[enowacena].back = name_back;
        v.cells[enowacena].fore = colour::dark_text;
        v.cells[erabat].back = colour::discount_back;
        v.cells[erabat].fore = colour::white;
        v.cells[erabat].visible = true;
        v.cells[ecenamap] = {.caption = QStringLiteral("Rabat"), .back = colour::discount_label,
                             .fore = colour::white, .visible = true};
        v.cells[ecenamaz].visible = false;
        break;
    default:
        v.cells[ecenamaz].visible = true;
        v.cells[ecenamap].visible = false;
        v.cells[erabat].visible = false;
        break;
    }
    if (k >= 400) {
        v.cells[ecenamap].visible = false;
        v.cells[ecenamaz].visible = false;
        v.cells[erabat].visible = false;
    }
    v.cells[ecenamaq].back = slot.slot_value_5 == 1 ? colour::black : name_back;
}

}  // namespace

RowView render_row_view(Ceny& c, const PriceTable& t, int r, bool keep_editor)
{
    RowView v;
    const PriceRow* row = t.row(r);
    if (!row)
        return v;
    v.clear_editor = !keep_editor;
    switch (row->kind) {
    case RowKind::group:
        render_group(c, *row, r, keep_editor, v);
        break;
    case RowKind::product:
        render_product(c, *row, r, v);
        break;
    case RowKind::set:
        render_set(c, *row, keep_editor, v);
        break;
    }
    if (keep_editor) {
        v.editor.clear();
        v.editor_27_back.reset();
        v.promo_buttons = -1;
    }
    return v;
}

void step_new_price(Ceny& c, int product)
{
    Product& p = c.product(product);
    const qint64 cur = p.item_price;
    qint64 next = p.item_new_price;
    if (next == 0 || next == cur)
        next = cur + c.price_step;
    else if (next == cur + c.price_step || cur + c.price_step < lowest_price)
        next = cur;
    else
        next = cur + c.price_step;
    p.item_new_price = qint32(std::max(next, lowest_price));
}

void group_takes_new_price(Ceny& c, int product)
{
    const Product& p = c.product(product);
    if (c.group_link_on == 1 && p.item_group > 0 && c.groups.contains(p.item_group))
        c.groups[p.item_group].group_new_price = p.item_new_price;
}

void set_discount_to_step(Ceny& c, int slot)
{
    if (has_slot(c, slot))
        c.menu_slots[slot].slot_value_1 = qint32(c.price_step);
}

void toggle_set_square(Ceny& c, int slot)
{
    if (has_slot(c, slot)) {
        qint32& square = c.menu_slots[slot].slot_value_5;
        square = square == 0 ? 1 : 0;
    }
}

void cycle_set_mode(Ceny& c, int slot)
{
    if (has_slot(c, slot)) {
        qint32& mode = c.menu_slots[slot].slot_value_4;
        mode = mode >= set_mode::advert ? set_mode::sum : mode + 1;
    }
}

WheelColumn wheel_column(bool sets_page, int x)
{
    if (x > 570 && x < 630)
        return WheelColumn::new_price;
    if (sets_page)
        return x > 640 && x < 690 ? WheelColumn::set_discount : WheelColumn::none;
    if (x > 645 && x < 670)
        return WheelColumn::unit_kind;
    if (x > 680 && x < 730)
        return WheelColumn::mini;
    if (x > 738 && x < 790)
        return WheelColumn::max;
    return WheelColumn::none;
}

qint64 wheel_step(bool shift, bool ctrl, bool alt, qint64 price_difference)
{
    if (ctrl && alt)
        return price_difference;
    if (shift)
        return 1;
    if (ctrl)
        return 10;
    return 0;
}

namespace {

qint64 stepped(qint64 start, int notch, qint64 step)
{
    return std::max(start + (notch > 0 ? step : -step), lowest_price);
}

}  // namespace

bool wheel_edit(Ceny& c, bool sets_page, int item, WheelColumn column, int notch, qint64 step)
{
    if (notch == 0 || step <= 0 || column == WheelColumn::none)
        return false;
    if (sets_page) {
        if (!has_slot(c, item))
            return false;
        Slot& s = c.menu_slots[item];
        if (column == WheelColumn::new_price)
            s.slot_new_price = qint32(stepped(s.slot_new_price, notch, step));
        else if (column == WheelColumn::set_discount)
            s.slot_value_1 = qint32(stepped(s.slot_value_1, notch, step));
        else
            return false;
        return true;
    }
    if (item <= 0 || item >= c.products.size())
        return false;
    Product& p = c.products[item];
    switch (column) {
    case WheelColumn::new_price:
        p.item_new_price = qint32(stepped(p.item_new_price > 0 ? p.item_new_price : p.item_price, notch, step));
        break;
    case WheelColumn::unit_kind: {
        const int start = p.item_new_unit_kind > 0 ? p.item_new_unit_kind : unit_kind_code(p);
        p.item_new_unit_kind = std::clamp(start + (notch > 0 ? -1 : 1), int(unit_kind::piece), int(unit_kind::max));
        break;
    }
    case WheelColumn::mini: {
        const qint64 start = p.item_new_mini > 0    ? round_grosze(p.item_new_mini)
                             : p.item_unit_second > 0 ? round_grosze(p.item_unit_second)
                                                      : p.item_price;
        p.item_new_mini = double(stepped(start, notch, step));
        break;
    }
    case WheelColumn::max: {
        const qint64 start = p.item_new_max > 0      ? p.item_new_max
                             : p.item_unit_value > 0 ? round_grosze(p.item_unit_value * 100.0)
                                                     : p.item_price;
        p.item_new_max = qint32(stepped(start, notch, step));
        break;
    }
    default:
        return false;
    }
    group_takes_product(c, item);
    return true;
}

void group_takes_product(Ceny& c, int product)
{
    const Product& p = c.product(product);
    if (p.item_group <= 0 || !c.groups.contains(p.item_group))
        return;
    Group& g = c.groups[p.item_group];
    g.group_new_price = qint32(p.item_new_price > 0 ? p.item_new_price : p.item_price);
    g.group_in_promotion = p.product_in_promotion;
    g.group_new_mini = p.item_new_mini;
    g.group_new_max = p.item_new_max;
    g.group_new_unit_kind = p.item_new_unit_kind;
    g.group_field_s2 = p.item_field_s2;
    if (c.group_link_on == 1)
        for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
            apply_group_template(c, i);
}

void apply_group_template(Ceny& c, int product)
{
    if (product <= 0 || product >= c.products.size())
        return;
    Product& p = c.products[product];
    if (p.item_group <= 0 || !c.groups.contains(p.item_group))
        return;
    Group& g = c.groups[p.item_group];
    if (g.group_new_price > 0) {
        p.item_new_price = g.group_new_price;
        p.product_in_promotion = g.group_in_promotion;
        p.item_new_mini = g.group_new_mini;
        p.item_new_max = qint32(std::lround(g.group_new_max));
        p.item_new_unit_kind = g.group_new_unit_kind;
        p.item_field_s2 = g.group_field_s2;
    } else {
        g.group_new_price = qint32(p.item_new_price > 0 ? p.item_new_price : p.item_price);
        g.group_in_promotion = p.product_in_promotion;
        g.group_new_mini = p.item_new_mini;
        g.group_new_max = p.item_new_max;
        g.group_new_unit_kind = p.item_new_unit_kind;
        g.group_field_s2 = p.item_field_s2;
    }
}

int scrolled_offset(int offset, int notches, int rows)
{
    const int extra = rows > rows_in_view ? rows - rows_in_view : 0;
    return std::clamp(offset + scroll_per_notch * notches, -scroll_per_row * extra, 0);
}

void set_pending_unit_kind(Ceny& c, int product, int entry)
{
    if (entry >= 0 && entry <= 3 && product > 0)
        c.product(product).item_new_unit_kind = entry + 1;
}

void store_pending_mini(Ceny& c, int product, qint64 grosze)
{
    if (product > 0)
        c.product(product).item_new_mini = double(std::max(grosze, lowest_price));
}

namespace {

void swap_products(Product& a, Product& b)
{
    const qint32 slot_a = a.item_slot, slot_b = b.item_slot;
    std::swap(a, b);
    a.item_slot = slot_a;
    b.item_slot = slot_b;
}

template <typename T>
void swap_numbers(T& value, int a, int b)
{
    if (value == a)
        value = b;
    else if (value == b)
        value = a;
}

}  // namespace

QList<int> move_product(Ceny& c, const PriceTable& t, ListState& s, int direction)
{
    if (s.selected_row == 0 || (direction != 1 && direction != 2))
        return {};
    const PriceRow* row = t.row(s.selected_row);
    if (!row || row->kind == RowKind::set)
        return {};
    const int a = row->product;
    const int page = t.product_page.value(a, 0);
    const int neighbour = direction == 1 ? s.selected_row - 1 : s.selected_row + 1;
    const PriceRow* next = t.row(neighbour);
    if (!next || next->kind == RowKind::set)
        return {};
    const int b = next->product;
    if (t.product_page.value(b, 0) < 1 || t.product_page.value(b, 0) != page)
        return {};
    s.selected_row = neighbour;
    swap_products(c.product(a), c.product(b));
    // Product numbers are places: the sets and the slots keep listing the same products.
    for (int q = 1; q <= c.item_count && q < c.products.size(); ++q) {
        QList<double>& list = c.products[q].item_price_list;
        for (int j = 1; j < list.size() && j < 20 && list[j] != 0; ++j)
            swap_numbers(list[j], a, b);
    }
    for (Slot& slot : c.menu_slots)
        for (int j = 0; j < slot.slot_products.size() && j < 20; ++j)
            swap_numbers(slot.slot_products[j], a, b);
    return {t.product_row.value(a), t.product_row.value(b)};
}

void move_marked_to_page(Ceny& c, const PriceTable& t, int target)
{
    for (const PriceRow& row : t.rows)
        if (row.marked && row.product > 0)
            c.product(row.product).item_category = target;
}

void delete_product(Ceny& c, int product)
{
    if (product <= 0 || product >= c.products.size())
        return;
    c.products[product].item_name.clear();
    remove_from_slots(c, product);
    remove_from_price_lists(c, product);
}

void commit_row_editor(Ceny& c, bool sets_page, int item, const QMap<int, QString>& editor)
{
    // A typed mark that ends or splits a field of the files is dropped.
    auto field = [&](int cell) {
        return without_marks(editor.value(cell).trimmed(), sets_page ? slot_text_marks : product_field_marks);
    };
    if (sets_page) {
        if (!has_slot(c, item))
            return;
        Slot& s = c.menu_slots[item];
        s.slot_caption = field(21);
        s.slot_text = field(22);
        s.slot_picture = field(23);
        return;
    }
    if (item <= 0)
        return;
    Product& p = c.product(item);
    p.item_name = field(21);
    p.item_receipt_name = field(22);
    p.item_field_s1 = field(23);
    p.item_link = field(24);
    p.item_field_s2 = field(25);
    p.item_vat = field(26);
}

}  // namespace ceny

#include "ceny/price_services.h"

namespace ceny {

PriceWindowServices& price_window_services()
{
    static PriceWindowServices services;
    return services;
}

}  // namespace ceny
