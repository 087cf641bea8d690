// What each row of the price table shows: its cells' captions, colours and
// visibility, and the row editor's fields for the selected row.
#include "ceny/price_table.h"
#include "ceny/price_table_parts.h"
#include "ceny/price_groups.h"

#include "ceny/linked_sets.h"
#include "ceny/price_files.h"

namespace ceny {

using namespace table_parts;

namespace {

// A money text of a value the file keeps in złoty.
QString zloty_text(double zloty)
{
    // Turns złoty into grosze for money_text, so 12.5 is passed on as 1250.
    return money_text(round_grosze(zloty * 100.0));
}

// Fills the editor by field number: a label in field 3 + i belongs to the value in field 21 + i.
// The product's number follows its name directly in the title.
void fill_product_editor(const Ceny& c, int p, RowView& v)
{
    const Product& d = product_of(c, p);
    v.editor[2] = QStringLiteral("  ") + d.item_name + QString::number(p);
    const QStringList labels = {QStringLiteral("Na ekran:"),       QStringLiteral("Na paragon:"),
                                QStringLiteral("Na cenówkę:"),     QStringLiteral("Link do zdjęcia:"),
                                QStringLiteral("Waga: (gram)"),    QStringLiteral("Vat:"),
                                QStringLiteral("Promocje"),        QStringLiteral("Grupa"),
                                QString(),                         QString()};
    // The two empty labels at the end blank fields 11 and 12, which a group or a set may have used
    // before.
    for (int i = 0; i < labels.size(); ++i)
        v.editor[3 + i] = labels[i];
    const QStringList values = {d.item_name, d.item_receipt_name, d.extended.tag_name,
                                d.item_link, d.extended.weight,     d.item_vat};
    for (int i = 0; i < values.size(); ++i)
        v.editor[21 + i] = QStringLiteral("  ") + values[i];
    if (d.extended.promotion > 0) {
        v.editor[27] = QStringLiteral("   Tak ");
        v.editor_27_back = colour::promotion_on;
        // 2 shows the promotion button as switched on and 1 as switched off; see
        // show_promo_buttons.
        v.promo_buttons = 2;
    } else {
        v.editor[27] = QStringLiteral("   - - -");
        v.editor_27_back = colour::editor_value;
        v.promo_buttons = 1;
    }
    const auto g = c.groups.constFind(d.extended.group);
    // The iterator is read only when the group number is above 0 and was found. A product whose
    // group has no entry shows dashes, like one without a group.
    v.editor[28] = d.extended.group > 0 && g != c.groups.cend() ? QStringLiteral("  ") + g->group_name
                                                             : QStringLiteral("   - - -");
    v.editor[51] = QStringLiteral("  Skład produktu:");
}

// Cells ecena and enowacena of a product or group row.
void fill_prices(const Product& d, const PriceRow& row, RowView& v)
{
    const QString current = money_text(d.item_price) + QStringLiteral(" zł.");
    v.cells[ecena].caption = current;
    CellState& n = v.cells[enowacena];
    // Without a pending price the cell repeats the current one, so a marked row has something to
    // show there.
    n.caption = d.extended.new_price > 0 ? money_text(d.extended.new_price) + QStringLiteral(" zł.") : current;
    // Only a pending price that differs is coloured as changed and shown on every row. With a
    // price of 1250 and a pending 1250 the cell keeps the row's colour and appears only while the
    // row is marked.
    if (d.extended.new_price > 0 && d.extended.new_price != d.item_price) {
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
    // A pending unit kind takes the place of the stored one, also in the test for max below, so
    // the two price cells appear as soon as max is chosen.
    if (d.extended.new_unit_kind > 0 && d.extended.new_unit_kind != code) {
        shown = d.extended.new_unit_kind;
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
    // The pending price comes first, then the stored one, then the product's price text.
    QString high;
    if (d.extended.new_max > 0)
        high = money_text(d.extended.new_max);
    else if (d.item_unit_value > 0)
        high = zloty_text(d.item_unit_value);
    else {
        high = d.item_price_text;
        text_shown = true;
    }
    // item_unit_value is in złoty while new_max is in grosze, so it is converted before the two
    // are compared.
    const qint64 stored_high = round_grosze(d.item_unit_value * 100.0);
    Rgb high_back = name_back;
    // Zero means no pending price. With 15 złoty stored, a pending 1600 is marked as changed and a
    // pending 1500 as unchanged.
    if (d.extended.new_max != 0 && d.extended.new_max != stored_high)
        high_back = colour::changed;
    else if (d.extended.new_max == stored_high || (row.marked && text_shown))
        high_back = colour::unchanged;
    // The whole cell state is replaced, so the visibility set earlier must be given again.
    v.cells[ecenamay] = {.caption = high + QStringLiteral(" zł."), .back = high_back, .visible = true};
    // The lowest price.
    text_shown = false;
    QString low;
    const qint64 new_mini = round_grosze(d.extended.new_mini);
    // Unlike the highest price, this value is already in grosze and is only rounded.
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
    // Runs after the test above and overrides it: a pending 900 against a stored 800 counts as
    // unchanged when the product's price is also 900.
    if (new_mini == stored_low || (new_mini > 0 && new_mini == d.item_price) || (row.marked && text_shown))
        low_back = colour::unchanged;
    v.cells[ecenamax] = {.caption = low + QStringLiteral(" zł."), .back = low_back, .visible = true};
}

void render_product(Ceny& c, const PriceRow& row, int r, RowView& v)
{
    const Product& d = product_of(c, row.product);
    // Only a marked row supplies editor texts. Unmarked rows leave v.editor empty.
    if (row.marked)
        fill_product_editor(c, row.product, v);
    const Rgb name_back = row.marked ? colour::marked : row.colour;
    v.cells[enazwa] = {.caption = QString::number(r) + QStringLiteral(".  ") + d.item_name, .back = name_back,
                       .visible = true};
    v.cells[enazwb] = {.back = name_back, .visible = false};
    fill_prices(d, row, v);
    fill_kind_and_options(d, row, name_back, v);
}

// A group row stands for its group through one product: the group number and the prices come from
// that product, the name from the group.
void render_group(Ceny& c, const PriceRow& row, int r, bool keep_editor, RowView& v)
{
    const Product& d = product_of(c, row.product);
    const int g = d.extended.group;
    // value gives an empty group when the number has no entry, without adding one to the map.
    const Group group = c.groups.value(g);
    if (row.marked) {
        v.editor[2] = QStringLiteral("  Grupa ") + group.group_name;
        int n = 0;
        // At most ten named products are listed, numbered in the label column: the third has n = 2
        // and goes to fields 5 and 23.
        for (int i = 1; i <= last_product && i < c.products.size() && n < 10; ++i) {
            if (c.products[i].extended.group != g || c.products[i].item_name.isEmpty())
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
    // Has to follow the three settings above. On a marked row it shows the kind and, for max, puts
    // the highest price in place of "Grupa"; for another kind it hides that cell.
    if (row.marked) {
        v.cells[erodzaj].visible = true;
        fill_kind_and_options(d, row, name_back, v);
    }
}

// The first word of a receipt name.
QString first_word(const QString& name)
{
    // Empty parts are skipped, so leading or double spaces do not give an empty word.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

void render_set(Ceny& c, const PriceRow& row, bool keep_editor, RowView& v)
{
    const int k = row.slot;
    const Slot slot = slot_of(c, k);
    const Rgb name_back = row.marked ? colour::marked : row.colour;
    const Product& first = product_of(c, slot_product(slot, 0));
    // A set without its own caption takes the name of its first product.
    const QString set_name = slot.slot_caption.isEmpty() ? first.item_name : slot.slot_caption;
    QString name = set_title(set_name);
    if (!first.extended.set_prefix.isEmpty())
        name = first.extended.set_prefix + QStringLiteral(" Zest_") + set_name;
    v.cells[enazwa] = {.caption = name, .back = name_back, .visible = true};
    if (row.marked)
        v.editor[2] = QStringLiteral("  ") + set_title(set_name) + QStringLiteral("    :");
    QStringList words;
    // The line under the name takes one word from each of the first three places and stops at the
    // first place without a receipt name.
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
        // j is kept after the loop because the sum goes on the line after the last component.
        // Three components leave j at 4, so the sum fills fields 55 and 73; eight leave it at 9,
        // which gives 60 and 78, the last fields that clear_row_editor empties.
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
            // Nine label fields are written for three labels; value gives an empty text for the
            // rest and so wipes the labels of an earlier row.
            for (int i = 0; i < 9; ++i)
                v.editor[3 + i] = labels.value(i);
            v.editor[21] = QStringLiteral("  ") + slot.slot_caption;
            v.editor[22] = QStringLiteral("  ") + slot.slot_text;
            v.editor[23] = QStringLiteral("  ") + slot.slot_picture;
            // 3 and 4 choose the set's button promd, off and on, where products and groups use 1
            // and 2 for promc.
            v.promo_buttons = slot.slot_list.value(0) == 1 ? 4 : 3;
        }
    }
    const SetValues sv = evaluate_set(c, k);
    // The warning takes over the composition line, replacing the words put there above. In the
    // other case only the text colour is set, and caption and background stay.
    if (sv.invalid)
        v.cells[enazwb] = {.caption = QStringLiteral("* Nieprawidłowa cena zestawu *"), .back = colour::white,
                           .fore = colour::invalid_text, .visible = true};
    else
        v.cells[enazwb].fore = colour::composition_text;
    // In the sum mode the set has no price of its own to show, as cell ecena already holds the
    // sum.
    v.cells[enowacena] = {.caption = money_text(sv.price) + QStringLiteral(" zł"),
                          .visible = sv.mode != set_mode::sum};
    v.cells[erabat].caption = money_text(sv.discount);
    // Each mode sets the visibility of ecenamap, ecenamaz and erabat, because a redraw leaves
    // unset properties as the former mode had them.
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
    // Comes after the switch so that it wins over it: slots from 400 up show no mode cell and no
    // discount, whatever their mode.
    if (k >= 400) {
        v.cells[ecenamap].visible = false;
        v.cells[ecenamaz].visible = false;
        v.cells[erabat].visible = false;
    }
    v.cells[ecenamaq].back = slot.slot_square == 1 ? colour::black : name_back;
}

}  // namespace

// Works out what a row shows without touching any control; render_row applies the result. An
// unknown row gives an empty view, which changes nothing.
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
    // Everything meant for the editor is dropped here, whichever kind of row was rendered, so
    // close_row_editor can redraw all rows while the editor's texts stay. -1 leaves the promotion
    // buttons as they are.
    if (keep_editor) {
        v.editor.clear();
        v.editor_27_back.reset();
        v.promo_buttons = -1;
    }
    return v;
}

}  // namespace ceny
