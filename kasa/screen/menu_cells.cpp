#include "kasa/screen/menu_cells.h"

#include "common/text/numbers.h"
#include "kasa/till.h"

#include <cmath>

using kasa::till;

namespace screen {

namespace {

// The kinds of product (place 0 of its price list) that a button shows by name on
// its tag: a product with extras, and from this kind up a brand's page, whose
// placeholder product "xxx" shows no tag.
constexpr int kind_with_extras = 3;
constexpr int first_brand_kind = 4;

}  // namespace

QString product_caption_name(int product)
{
    // Only the caption is cut: the product table keeps the whole name for the
    // receipt, the order lines and every later reader.
    return till().catalogue.product(product).name.left(caption_name_length);
}

QString product_price_text(int product)
{
    // The catalogue holds the "*cena=" text as the product file has it ("24.00").
    return till().catalogue.product(product).price.trimmed();
}

int product_kind(int product)
{
    return till().catalogue.product(product).kind();
}

int list_value(int product, int j)
{
    return int(std::lround(till().catalogue.product(product).price_list_place(j)));
}

MenuCell page_cell(int entry, const QString& page_tag)
{
    const order::MenuEntry& e = till().catalogue.entry(entry);
    MenuCell cell;
    const int p = e.product(0);
    cell.product = p;
    cell.tag = page_tag;
    const QString name = product_caption_name(p);
    cell.text = name + QLatin1Char(' ') + product_price_text(p);
    cell.is_set = e.product(1) > 0;
    if (cell.is_set && !e.caption.isEmpty())
        cell.text = e.caption + QLatin1Char(' ') + text::picture(e.price / 100.0, QStringLiteral("0.00"));
    const int kind = product_kind(p);
    if (kind >= kind_with_extras) {
        cell.show_tag = true;
        cell.tag = name;
        cell.text.clear();
        if (kind >= first_brand_kind && name == QLatin1String("xxx"))
            cell.show_tag = false;
    }
    return cell;
}

MenuCell extras_cell(int product)
{
    MenuCell cell;
    cell.product = product;
    cell.tag = QStringLiteral(" Pizza ");
    const QString name = product_caption_name(product);
    cell.text = name + QLatin1Char(' ') + product_price_text(product);
    if (product_kind(product) == kind_with_extras) {
        cell.show_tag = true;
        cell.tag = name;
        cell.text.clear();
    }
    return cell;
}

}  // namespace screen
