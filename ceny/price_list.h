// What the windows over the price list (the row editor, the link window, the
// price tag view and the promotion window) see of it: the main window they lie
// over, the price table's controls and rows, and the few steps they ask of it.
// The price window is it; the wiring gives it to each of them.
#pragma once
#include "ceny/price_controls.h"

class QWidget;

namespace ceny {

class PriceList {
public:
    virtual ~PriceList() = default;
    // The main window efrm1.
    virtual QWidget* main_form() const = 0;
    // The main window's "Promocja" button.
    virtual ui::ClickLabel* promotion_button() const = 0;
    virtual const PriceWindow& controls() const = 0;
    // The rows as built and the list's state.
    virtual PriceTable& table() = 0;
    virtual ListState& list() = 0;
    // Every row built anew.
    virtual void build_price_table() = 0;
    virtual void render_row(int row) = 0;
    virtual void close_row_editor() = 0;
    // A page of the table shown (what its tab emeni(page) runs).
    virtual void open_page(int page) = 0;
    // A set's row (by its control) selected, as a press on its name selects it.
    virtual void select_set_row(int control) = 0;
    // The row editor's fields into the tables.
    virtual void commit_row_editor(int item) = 0;
    // The menu filter button's look.
    virtual void filtr4_disp(int state) = 0;
};

}  // namespace ceny
