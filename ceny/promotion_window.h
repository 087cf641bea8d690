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

struct PromotionWindow {
    QList<ui::ClickLabel*> promx;  // by index; 0 the panel, 1 the close button
    QListWidget* promL = nullptr;
    // Per control: its tag and value.
    QList<QString> tags;
    QList<int> values;
    ui::ClickLabel* control(const QString& tag) const;
    int value(const ui::ClickLabel* c) const;
};

// The promotion window over the price list.
class PromotionView {
public:
    explicit PromotionView(PriceList& list);

    void open();
    const PromotionWindow& controls() const { return pw_; }
    // A click on a control of the window (button 1 left, 2 right); 999 saves only,
    // 997 applies the switch's state without turning it over.
    void promx_MouseDown(int index, int button);
    void promL_Click(int row);
    void save_promotion();
    void show_price_reduction();
    void show_promotion_button();

private:
    ui::ClickLabel* add(QWidget* parent, const QRect& rect, const QString& caption, const ui::Look& look,
                        const QString& tag = {}, int value = 0);
    int index_of_tag(const QString& tag);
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
