// The change window frm11: the amounts due, paid and the change, the serving-point
// keys that issue the paid receipt and their titles; and its procedures. Built
// once at start-up, hidden; an accepted payment shows it.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QStringList>

namespace order {

// The controls of frm11; graf holds the titles 5..7 and wydawka the keys 0..3
// (3 "WYDRUK").
struct ChangeWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* dkeydispd = nullptr;  // due
    ui::ClickLabel* dkeydispf = nullptr;  // "Do zapłaty :"
    ui::ClickLabel* dkeydispb = nullptr;  // paid
    ui::ClickLabel* dkeydispc = nullptr;  // "Wpłata :"
    ui::ClickLabel* dkeydisp = nullptr;   // the change
    ui::ClickLabel* dkeydispa = nullptr;  // "Reszta :"
    QList<ui::ClickLabel*> graf;
    QList<ui::ClickLabel*> wydawka;

    // Makes frm11 over its owner, hidden.
    void build(QWidget* owner);
    // Shows the serving-point keys for the serving staff slots 1 to 3 (names[0..2],
    // empty = free): each filled slot's key and its title above it, placed as the
    // number of filled slots asks; with none only "WYDRUK". The rest are hidden.
    void arrange_serving_keys(const QStringList& names) const;
    // Shows frm11 with the amounts of the accepted payment and opens the drawer.
    void show_change_and_open_drawer() const;
    // What every serving-point key (wydawka) runs: issues the paid receipt and
    // closes the payment screen; nothing while the window is not shown.
    void issue_paid_receipt();
};

// Builds frm11 (owned by owner, the till's background form), hidden.
const ChangeWindow& build_payment_window(QWidget* owner);
// The frm11 built last (its controls all null while there is none); a build still
// waiting (built_later.h) is done first.
ChangeWindow& change_window();

// Shows the window built last with the accepted payment and opens the drawer
// (ChangeWindow::show_change_and_open_drawer).
void show_change_and_open_drawer();
// The serving-point keys' operation on the window built last
// (ChangeWindow::issue_paid_receipt): "Terminal" runs it too.
void issue_paid_receipt();

}  // namespace order
