// The promotion window over the main window: the week's happy-hour timetable,
// the list of products in promotion, the one-product price reduction and the
// switch that puts the promotion in force; and the main window's "Promocja" button.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QListWidget>

namespace ceny {

class PriceList;

struct PromotionWindow {
    QList<ui::ClickLabel*> promx;  // by index; 0 the panel, 1 the close button
    QListWidget* promL = nullptr;
    ui::ClickLabel* control(const QString& tag) const;
    int value(const ui::ClickLabel* c) const;
};

void open_promotion_window();
const PromotionWindow& promotion_window();
// A click on a control of the window (button 1 left, 2 right); 999 saves only,
// 997 applies the switch's state without turning it over.
void promx_MouseDown(int index, int button);
void promL_Click(int row);
void save_promotion();
void show_price_reduction();
void show_promotion_button();
// Gives the window the price list it lies over.
void provide_promotion_window(PriceList& list);

}  // namespace ceny
