// The price table's controls on the main window efrm1: the page tabs, the column
// headers, the list panel with its wheel areas and scroll bar, the row cells, the
// row editor, the view buttons, the filter and step controls, the up/down arrows
// and the printing view's panel.
#pragma once
#include "ceny/price_table.h"
#include "common/ui/kit.h"

#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <array>

namespace ceny {

struct PriceWindow {
    QList<ui::ClickLabel*> emeni;  // tabs 1..8 at 0..7
    QList<ui::ClickLabel*> etn;    // headers 0..5, then 10..15
    QList<ui::ClickLabel*> eedit_list;
    QMap<int, ui::ClickLabel*> eedit;  // by index
    QWidget* efrm3 = nullptr;
    QScrollBar* przewin = nullptr;
    QList<QWidget*> ww;  // wheel areas 1..8 at 0..7
    ui::ClickLabel* promc = nullptr;
    ui::ClickLabel* promd = nullptr;
    QLineEdit* etc = nullptr;
    ui::ClickLabel* etb = nullptr;
    QLineEdit* eta = nullptr;
    ui::ClickLabel* end_druk = nullptr;
    ui::ClickLabel* end_druk2 = nullptr;
    ui::ClickLabel* filtr1 = nullptr;
    ui::ClickLabel* filtr2 = nullptr;
    ui::ClickLabel* filtr3 = nullptr;
    ui::ClickLabel* filtr4 = nullptr;
    ui::ClickLabel* kroklabel = nullptr;
    ui::ClickLabel* kroklabel_c = nullptr;
    QWidget* upa = nullptr;
    QList<ui::ClickLabel*> upa_keys;  // 1 up, 2 down
    QWidget* efrm2 = nullptr;
    // The row cells by control index, one map per cell array.
    std::array<QMap<int, ui::ClickLabel*>, cell_count> cells;

    ui::ClickLabel* tab(int index) const { return emeni.value(index - 1); }
    QWidget* wheel_area(int page) const { return ww.value(page - 1); }
    ui::ClickLabel* cell(int kind, int control) const { return cells[kind].value(control); }
};

}  // namespace ceny
