// The collective-order window frm12 beside the payment keypad: the groups of the
// receipt with their sum (or the list of products), and a delete key per group;
// and its procedures. Built once at start-up, hidden; checkout shows it.
#pragma once
#include "common/ui/kit.h"

#include <QList>

class QListWidget;

namespace order {

// The controls of frm12; kasownikgrupy holds the delete keys 0..30.
struct CollectiveOrderWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* listao = nullptr;  // the title, touched to switch the list
    ui::ClickLabel* listaa = nullptr;
    ui::ClickLabel* listb = nullptr;   // the list
    QListWidget* zblist = nullptr;     // the list's rows, never shown
    QList<ui::ClickLabel*> kasownikgrupy;
};

// Builds frm12 (owned by frm1), hidden, placed from frm10, which must exist; its
// title and delete keys are connected to their procedures.
const CollectiveOrderWindow& build_collective_order_window();
// The controls of the frm12 built last (all null while there is none).
const CollectiveOrderWindow& collective_order_window();

// Fills frm12 and the payment keypad frm10 for the receipt's groups and shows
// the payment screen.
void show_collective_order();
void listao_Click(int index = -1);
void kasownikgrupy_Click(int index);

}  // namespace order
