// The cash-up window frm28: the opening and closing counts, the cash box, the
// expenses and the settlement against the daily reports. Built once at start-up
// from its control table, hidden; other windows (the keypads, the back office's
// keypad) open over it.
#pragma once
#include "common/ui/kit.h"

#include <QList>

class QListWidget;
class QLineEdit;

namespace cashup {

struct CashCountForm {
    QWidget* form = nullptr;
    ui::ClickLabel* rtytul = nullptr;
    ui::ClickLabel* dtytul = nullptr;
    ui::ClickLabel* monetytara = nullptr;
    ui::ClickLabel* monetytarb = nullptr;
    ui::ClickLabel* monetytarc = nullptr;
    ui::ClickLabel* ezamknij = nullptr;
    QList<ui::ClickLabel*> selrozlicz;
    ui::ClickLabel* rszuflada = nullptr;
    ui::ClickLabel* ptytul = nullptr;
    ui::ClickLabel* kasetke = nullptr;
    ui::ClickLabel* kasetkb = nullptr;
    ui::ClickLabel* kasetkc = nullptr;
    ui::ClickLabel* kasetkd = nullptr;
    // Denomination lines 0..11.
    QList<ui::ClickLabel*> monety, razy, ilerazy, rowna, rozl, wczoraj, zl, kasgot, kasetka;
    // bilon 0..9, wydatki 0..17, kaswd 0..7, podsum / podsuma / podsumpar 0..10: by index.
    QList<ui::ClickLabel*> bilon, wydatki, kaswd, podsum, podsuma, podsumpar;
    ui::ClickLabel* tnazwisko = nullptr;
    ui::ClickLabel* rnazwisko = nullptr;
    ui::ClickLabel* tnazwiskoB = nullptr;
    ui::ClickLabel* rnazwiskoB = nullptr;
    ui::ClickLabel* ostatnierozliczenie = nullptr;
    // The pop-up lists and entry boxes, made when a list opens (null until then).
    QListWidget* wydatkilist = nullptr;
    QListWidget* wydatkilista = nullptr;
    ui::ClickLabel* wpe = nullptr;
    QLineEdit* wpd = nullptr;
    QListWidget* nazwiskolist = nullptr;
    QListWidget* nazwiskolista = nullptr;
    ui::ClickLabel* rwpe = nullptr;
    QLineEdit* rwpd = nullptr;
    // The letter keys that type into wpd and rwpd: a form laid on frm28's foot,
    // made when an entry box first opens.
    QWidget* rklawiatura = nullptr;
    QList<ui::ClickLabel*> rklawisz;
};

// Builds frm28 (owned by frm1), hidden; pictures come
// from "Ikonki" in the program folder, a missing one leaves its control empty.
const CashCountForm& build_cash_count_form();
// The frm28 built last (null controls while there is none).
CashCountForm& cash_count_form();

// The element of an array of frm28 by its index (nullptr when there is none).
ui::ClickLabel* at(const QList<ui::ClickLabel*>& controls, int index);

}  // namespace cashup
