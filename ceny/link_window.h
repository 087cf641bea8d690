// The window that links a set's price to another set's ("Połącz ceny zestawów"):
// the source set's components beside the selected set's, the link switch and the
// set choice. It lies over the main window.
#pragma once
#include "ceny/price_services.h"
#include "common/ui/kit.h"

#include <QList>

namespace ceny {

class PriceList;

struct LinkWindow {
    ui::ClickLabel* panel = nullptr;   // 0
    ui::ClickLabel* choose = nullptr;  // 1 "Wybierz zestaw"
    ui::ClickLabel* strip = nullptr;   // 2
    ui::ClickLabel* close = nullptr;   // 3 " X"
    ui::ClickLabel* aktywacja = nullptr;      // 4 the link switch
    ui::ClickLabel* source_header = nullptr;  // 5
    ui::ClickLabel* own_header = nullptr;     // 6
    ui::ClickLabel* arrow = nullptr;          // 7
    QList<ui::ClickLabel*> zrodlo;  // the source's components
    QList<ui::ClickLabel*> tabela;  // the selected set's components
};

// The window over the price list, owning its controls (the struct it is); it
// gives the price table its linked prices.
class LinkPricesWindow final : public LinkedPrices, public LinkWindow {
public:
    explicit LinkPricesWindow(PriceList& list);

    // Builds the window for the set of the selected row (nothing without one).
    void open() override;
    const LinkWindow& controls() const { return *this; }
    // The set the window shows.
    int set() const { return set_; }
    void powiazanie_Click(int index);
    void powiazanie_disp();

private:
    void build(int set);

    PriceList& list_;
    int set_ = 0;
    // The values of the selected set's cells (kept, never shown).
    QList<int> cell_values_;
};

}  // namespace ceny
