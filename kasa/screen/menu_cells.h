// What a product button of the menu pages, the extras panel and the
// virtual-restaurant page shows, worked out from the product and menu tables.
#pragma once
#include <QString>

namespace screen {

// Captions keep at most this many characters of a product's name.
inline constexpr int caption_name_length = 15;

struct MenuCell {
    int product = 0;
    QString text;         // the caption under the picture (mtxt)
    bool show_tag = false;  // the name tag over the picture (mmenu) is shown
    QString tag;          // its caption when shown
    bool is_set = false;  // the set mark (mzest) is shown
};

// Product tables as the screen reads them.
QString product_caption_name(int product);  // the name cut for a caption
QString product_price_text(int product);    // the unit price as the product file writes it ("24.00")
int product_kind(int product);
int list_value(int product, int j);  // element j of the product's list

// Button of menu entry `entry` on a menu page or the virtual-restaurant page;
// `page_tag` is the page's own caption of the name tag.
MenuCell page_cell(int entry, const QString& page_tag);
// Button of one extra (product `product`) on the extras panel.
MenuCell extras_cell(int product);

}  // namespace screen
