// The kitchen panel: the form hkuchniafrm of a till that runs as the kitchen
// station, with a clock, a column of seven keys and two lists of fixed sample
// rows, and its order frame form hzamfrm with 21 frames for the open orders of
// Kuchnia.zam. It belongs to the kitchen mode, which nothing switches on: the
// program builds it only in that mode, so a till as shipped never shows it.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QString>

namespace order {

struct KitchenPanel {
    QWidget* form = nullptr;  // hkuchniafrm
    ui::ClickLabel* hczas = nullptr;
    ui::ClickLabel* hstart = nullptr;
    QList<ui::ClickLabel*> hklawisz;  // 0..6
    ui::ClickLabel* toplista = nullptr;
    ui::ClickLabel* hlistc = nullptr;
    ui::ClickLabel* toplistb = nullptr;
    ui::ClickLabel* hlistb = nullptr;

    // Makes hkuchniafrm inside its owner (the till's background form, as the till
    // window lies) and shows it.
    void build(QWidget* owner);
    // The touched key highlighted, the others plain.
    void highlight_key(int index) const;
    // The key column: the touched key highlighted; 0 shows the order frames, 1
    // hides them, 2 writes the receipt to paragon.txt, 3 reads the last receipt of
    // paragon.txt for payment; 4 to 6 answer "Funkcja nieaktywna" and fall back to 0.
    void hklawisz_Click(int index);
};

struct KitchenOrderFrames {
    QWidget* form = nullptr;  // hzamfrm
    // One frame per order slot, 0..20 (only 0..7 lie on the screen).
    QList<ui::ClickLabel*> hnazwa;
    QList<ui::ClickLabel*> htempo;
    QList<ui::ClickLabel*> hczaszamowienia;
    QList<ui::ClickLabel*> hbrak;
    QList<ui::ClickLabel*> hgotowe;
    ui::ClickLabel* hbrakzam = nullptr;  // "Brak zamówień"
    QList<ui::ClickLabel*> hfklawisz;    // the icon keys, 0..4

    // Makes hzamfrm on the panel (its owner), hidden.
    void build(QWidget* panel);
    // Any icon key closes the panel.
    void hfklawisz_MouseDown(int index, int button, int shift, int x, int y);
};

// The panels as last built (all null while there is none).
KitchenPanel& kitchen_panel();
const KitchenOrderFrames& kitchen_order_frames();

// Opens the kitchen station over its background form: builds hkuchniafrm inside
// owner and shows it, then builds hzamfrm on the panel, fills its frames from
// Kuchnia.zam, highlights the key "Zamówienia" and shows the frames.
void open_kitchen_panel(QWidget* owner);
// "zamykanie", then the program ends.
void close_kitchen_panel();

}  // namespace order
