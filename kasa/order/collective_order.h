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

    // Makes frm12 over its owner, hidden, at its place beside the payment keypad
    // (the keypad's place on the screen).
    void build(QWidget* owner, QPoint keypad);
    // Fills frm12 and the payment keypad frm10 for the receipt's groups and shows
    // the payment screen.
    void show_order() const;
    // The title switches between the groups and the list of products.
    void listao_Click(int index);
    // A group's key deletes it; the key beside the sum gives up the whole order.
    void kasownikgrupy_Click(int index);

private:
    void show_delete_key(int i, bool on) const;
};

// Builds frm12 (owned by owner, the till's background form), hidden, placed from
// frm10, which must exist.
const CollectiveOrderWindow& build_collective_order_window(QWidget* owner);
// The frm12 built last (its controls all null while there is none); a build still
// waiting (built_later.h) is done first.
CollectiveOrderWindow& collective_order_window();

// Fills and shows the window built last (CollectiveOrderWindow::show_order).
void show_collective_order();

}  // namespace order
