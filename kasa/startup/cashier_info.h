// The cashier information window frm14: the text of the till's news file, shown
// once under "INFORMACJE DLA KASJERA"; the file is removed afterwards.
#pragma once
#include "common/ui/kit.h"
#include "kasa/startup/program_services.h"

namespace startup {

// The controls of frm14.
struct CashierInfoWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* infkom = nullptr;   // the title
    ui::ClickLabel* infkoma = nullptr;  // the news
    ui::ClickLabel* infkomb = nullptr;  // "Zamknij"

    // Makes frm14 over its owner into this window, with the news as its text, and shows it.
    void show(QWidget* owner, const QString& news);
    // "Zamknij": waits 165 ms, then hides frm14.
    void infkomb_Click(int index = -1);
};

// The news window as the till's service: it holds the window shown last.
class CashierInfo final : public CashierNews {
public:
    ~CashierInfo() override;
    // Shows the news file's text in frm14 over the owner (a window replaced by
    // each call that finds text) and removes the file; a missing or empty file
    // shows nothing.
    void show_news(QWidget* owner) override;
    const CashierInfoWindow& window() const { return window_; }

private:
    CashierInfoWindow window_;
};

// The controls of the news service's frm14 shown last (all null while there is
// none, or while the service is not the window).
const CashierInfoWindow& cashier_info_window();

}  // namespace startup
