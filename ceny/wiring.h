// The price-list program put together: the main window, the price table on it and
// the windows over the table (the row editor, the link window, the price tag view
// and the promotion window), connected here and nowhere else; and the program's run.
#pragma once
#include "ceny/link_window.h"
#include "ceny/main_window.h"
#include "ceny/price_tag_view.h"
#include "ceny/price_window.h"
#include "ceny/promotion_window.h"
#include "ceny/row_editor.h"

#include <QString>
#include <memory>

namespace ceny {

// The program's windows, made once and connected to each other: the main window,
// the price table on it, and the windows over the table.
class Wiring {
public:
    Wiring();
    ~Wiring();
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

    MainWindowView& main();
    PriceView& price();
    PriceTagView& tags();
    LinkPricesWindow& links();
    RowEditor& editor();
    PromotionView& promotion();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The program's windows (made at the first call), for the program's run and tests.
Wiring& wiring();

// Builds efrm1 anew (hidden) with the price table, and connects the windows over
// it; returns the main window's controls.
const MainWindow& build_main_window();

// Opens the till at till_to_open (0: none): the window anew, the till list, the
// till's files (after the printing mode's "a" copies are put in place).
void open_till();

// The main program with the program's command line (its first argument); returns
// when the last window has closed, or at once in the unattended mode.
int main_program(const QString& program_file, const QString& argument);

}  // namespace ceny
