// The cashier information window frm14: the text of the till's news file, shown
// once under "INFORMACJE DLA KASJERA"; the file is removed afterwards.
#pragma once
#include "common/ui/kit.h"

namespace startup {

// The controls of frm14.
struct CashierInfoWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* infkom = nullptr;   // the title
    ui::ClickLabel* infkoma = nullptr;  // the news
    ui::ClickLabel* infkomb = nullptr;  // "Zamknij"

    // Makes frm14 into this window, with the news as its text, and shows it.
    void show(const QString& news);
    void infkomb_Click(int index = -1);
};

// Shows the news file's text in frm14 (a window replaced by each call that finds
// text) and removes the file; a missing or empty file shows nothing.
void show_cashier_info();
// The controls of the frm14 shown last (all null while there is none).
const CashierInfoWindow& cashier_info_window();
// "Zamknij": waits 165 ms, then hides frm14.
void infkomb_Click(int index = -1);

}  // namespace startup
