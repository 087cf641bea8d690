// The function menu frm15 ("FUNKCJE"): seven keys that close the menu and start
// one office job each (the daily report, the supplier orders, the printer's cash
// state, the sales analysis, the serving-counter view, the cash count and price
// printing); the background tiles of the till screen; the return from the invoice
// choice to the sale (registration_keys); and the basket key that switches
// between the menu pages and the supplier-order window.
#pragma once
#include "common/ui/kit.h"
#include "kasa/reports/cash_up.h"

#include <QPointer>
#include <QStringList>
#include <array>

namespace reports {

// frm15: its controls, made from its table, what the basket key keeps, and the
// procedures its keys call.
struct FunctionMenuWindow {
    QWidget* form = nullptr;  // frm15
    ui::ClickLabel* rtlo = nullptr;
    ui::ClickLabel* frapdobowy = nullptr;
    ui::ClickLabel* fzamow = nullptr;
    ui::ClickLabel* fstkasy = nullptr;
    ui::ClickLabel* fzamowienia = nullptr;
    ui::ClickLabel* fkuchnia = nullptr;
    ui::ClickLabel* frozliczenia = nullptr;
    ui::ClickLabel* fcennik = nullptr;
    ui::ClickLabel* fzamknij = nullptr;
    // Which of the menu pages (0 frm2, 1 frm4, 2 frm5, 5 frm25) and of the order
    // windows (3 frm26, 4 frm24) were shown; kept for the whole run, all false at first.
    std::array<bool, 6> shown_under_basket{};
    // Stands for frm23 while the supplier-order windows are not built.
    bool basket_open = false;
    // What waits at the end of the day and is still to be said, one question
    // each, before the daily report's own question.
    QStringList waiting_at_day_end;

    // Builds frm15 hidden, near the top centre of the screen, with its keys
    // connected; the close key takes the colour of the till screen's tile tlo(3).
    void build();

    // "FUNKCJE" of the till screen: closes the overlays and shows frm15.
    void funkcje_Click(int index = -1);
    // "Raport dobowy": first says, one by one, what the end of the day would
    // leave behind (a held order not paid, a kept invoice or account operation);
    // TAK on each goes on, NIE goes back to the till screen.
    void frapdobowy_Click(int index = -1);
    // TAK on what waits: the next thing that waits, or the daily report's question.
    void ask_next_at_day_end();
    void fzamow_Click(int index = -1);
    void fstkasy_Click(int index = -1);
    void fzamowienia_Click(int index = -1);
    void fkuchnia_Click(int index = -1);
    void frozliczenia_Click(int index = -1);
    void fcennik_Click(int index = -1);
    // The close key of frm15 (the settings window's "X" does the same).
    void fzamknij_Click(int index = -1);
    // The basket key: hides the menu pages' place under the supplier-order window
    // frm23 and brings them back as they were.
    void logkosz_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
};

// Leaves the receipt-or-invoice choice: hides rejkey 0..5, captions tlo(2)
// "Rejestracja", and with an order open shows the discount and quantity keys.
void registration_keys();

// The folder where the price program ceny is looked for: beside the till's
// executable unless a test sets another ("" restores it).
void set_price_program_folder(const QString& folder);
QString price_program_path();

// The menu as the till's service.
class TillFunctionMenu final : public FunctionMenu {
public:
    void build() override
    {
        window_.build();
        built_ = window_.form;
    }
    void show() override { window_.funkcje_Click(); }
    void basket() override { window_.logkosz_MouseDown(); }
    void registration_keys() override { reports::registration_keys(); }
    void hide() override
    {
        if (built_)
            built_->hide();
    }
    // The answers to a question of what waits at the end of the day.
    void day_end_yes() { window_.ask_next_at_day_end(); }
    void day_end_no() { window_.waiting_at_day_end.clear(); }
    const FunctionMenuWindow& window() const { return window_; }

private:
    FunctionMenuWindow window_;
    // frm15 while it lasts (the menu is built anew with the till window).
    QPointer<QWidget> built_;
};

}  // namespace reports
