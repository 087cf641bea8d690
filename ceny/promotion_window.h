// The promotion window over the main window: the week's happy-hour timetable,
// the list of products in promotion, the one-product price reduction and the
// switch that puts the promotion in force; and the main window's "Promocja" button.
#pragma once
#include "ceny/promotions.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"

#include <QList>
#include <QListWidget>

namespace ceny {

class PriceList;

// What each control of promx is.
enum class PromotionControl {
    panel,               // promx(0), the window's panel
    close_key,           // promx(1), " X"
    caption,             // a caption on the panel, its background following the switch
    fixed_caption,       // "Tylko dzisiaj"
    hour_cell,           // the discount of one day's hour
    reduction_product,   // the product of the one-product price reduction
    reduction_discount,  // its discount
    reduction_duration,  // its days ("Tylko dzisiaj" or more)
    start_stop,          // the switch that puts the promotion in force
    active_note,         // "Promocja aktywna", shown while it is in force
};

struct PromotionWindow {
    QList<ui::ClickLabel*> promx;  // by index
    QListWidget* promL = nullptr;
    // Per control of promx: what it is, the place of the promotion's grid it
    // holds (day -1: none) and its value.
    struct Part {
        PromotionControl kind = PromotionControl::caption;
        int day = -1;
        int hour = -1;
        int value = 0;
    };
    QList<Part> parts;
    // The first control of that kind; the cell of a day's hour (null: not shown).
    ui::ClickLabel* control(PromotionControl kind) const;
    ui::ClickLabel* cell(int day, int hour) const;
};

// The promotion window over the price list.
class PromotionView {
public:
    explicit PromotionView(PriceList& list);

    void open();
    const PromotionWindow& controls() const { return pw_; }
    // A click on a control of the window (button 1 left, 2 right).
    void promx_MouseDown(int index, int button);
    void promL_Click(int row);
    void save_promotion();
    void show_price_reduction();
    void show_promotion_button();

private:
    ui::ClickLabel* add(QWidget* parent, const QRect& rect, const QString& caption, const ui::Look& look,
                        const PromotionWindow::Part& part);
    int index_of(PromotionControl kind) const;
    void set_value(int index, int value);
    bool refuse_while_running();
    void fill_list();
    void choose_reduction_product(int index);
    void apply_switch(int index);

    PriceList& list_;
    PromotionWindow pw_;
    int running_ = 0;
    PromotionLayout shown_;
};

}  // namespace ceny
