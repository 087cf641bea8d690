/*
 * Runs the office keys of the menu frm15 and the basket key of the till screen. build() makes the
 * controls from menu_table, which ties each key to its handler; several handlers first reset the
 * screen, which also takes the menu away, and then pass the job to a service or another part. The
 * daily report goes through frm16 instead: the handler asks and returns, and the answer comes back
 * later by its action code. The waiting questions and the basket flags live in FunctionMenuWindow
 * between clicks.
 */
#include "kasa/reports/function_menu.h"

#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/ui/control_table.h"
#include "common/ui/messages.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <array>

using kasa::services;
using kasa::till;

namespace reports {

namespace {

using W = FunctionMenuWindow;

ui::Look key(double size, QColor back, QColor fore = {})
{
    return {.size = size, .back = back, .fore = fore, .multi_line = true, .placement = ui::placement::centre};
}

// Sized at the origin and moved into a grid: columns at 20, 140 and 260, rows at 15, 90 and 165,
// which leaves 10 pixels between columns and 15 between rows.
const QRect key_size(0, 0, 110, 60);

const ui::Control<W> menu_table[] = {
    {.name = "rtlo", .rect = {0, 0, 1000, 1000}, .look = {.back = QColor(220, 220, 205)}, .one = &W::rtlo},
    {.name = "frapdobowy", .rect = key_size.translated(20, 15), .caption = "Raport dobowy",
     .look = key(16, QColor(255, 120, 120), Qt::white), .one = &W::frapdobowy,
     .click = &W::frapdobowy_Click},
    {.name = "fzamow", .rect = key_size.translated(20, 90), .caption = "Wysyłanie zamówień",
     .look = key(14, QColor(0, 200, 200), QColor(0, 0, 255)), .one = &W::fzamow,
     .click = &W::fzamow_Click},
    {.name = "fstkasy", .rect = key_size.translated(140, 15), .caption = "    Stan      kasy",
     .look = key(16, QColor(220, 255, 150)), .one = &W::fstkasy,
     .click = &W::fstkasy_Click},
    {.name = "fzamowienia", .rect = key_size.translated(260, 15), .caption = "Analiza sprzedaży",
     .look = key(14, QColor(180, 200, 255)), .one = &W::fzamowienia,
     .click = &W::fzamowienia_Click},
    {.name = "fkuchnia", .rect = key_size.translated(260, 90), .caption = "Dostępność produktów",
     .look = key(14, QColor(255, 200, 200)), .one = &W::fkuchnia,
     .click = &W::fkuchnia_Click},
    {.name = "frozliczenia", .rect = key_size.translated(140, 90), .caption = "Rozliczenie gotówki",
     .look = key(14, QColor(250, 200, 120)), .one = &W::frozliczenia,
     .click = &W::frozliczenia_Click},
    {.name = "fcennik", .rect = key_size.translated(20, 165), .caption = "Drukowanie cen",
     .look = key(14, QColor(255, 255, 100)), .one = &W::fcennik,
     .click = &W::fcennik_Click},
    {.name = "fzamknij", .rect = {420, 10, 50, 50}, .caption = "X",
     .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .fore = QColor(255, 0, 0),
              .placement = ui::placement::centre},
     .one = &W::fzamknij, .click = &W::fzamknij_Click},
};

QString& price_folder_override()
{
    static QString folder;
    return folder;
}

// Takes null, since the supplier-order windows are null until they are built.
void set_shown(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

bool shown(QWidget* w)
{
    return w && w->isVisible();
}

}  // namespace

void FunctionMenuWindow::build()
{
    // The menu sits near the top centre: where a 300 x 100 window would be
    // centred, 150 pixels higher.
    const QRect probe = ui::centred(300, 100);
    form = ui::make_form(QStringLiteral("frm15"), QString(), QRect(probe.x(), probe.y() - 150, 500, 250),
                         ui::main_form());
    form->setWindowFlag(Qt::FramelessWindowHint);
    ui::make_controls(form, menu_table, *this);
    // Has to follow make_controls, which creates the close key; the tile must exist by now too, or
    // the key keeps the colour it was made with.
    if (QWidget* tile = screen::till_window().tlo3)
        ui::set_back_colour(fzamknij, ui::back_colour(tile));
    form->hide();
}

void FunctionMenuWindow::funkcje_Click(int)
{
    // The reset must come first: the close key hides the menu with this same call, so after the
    // show it would take frm15 away again.
    screen::reset_screen();
    if (QWidget* f = form) {
        f->show();
        f->raise();
    }
}

namespace {

// What the end of the day leaves behind, as the till says it: the held order
// (kept on the disk, it waits for the next day), then every kind of item kept
// to be finished (invoices, a refund, account operations).
QStringList day_end_items()
{
    QStringList items;
    if (till().order.checkout_kind != order::checkout::ordinary)
        items << QString::fromUtf8("Transakcja odłożona nie jest zapłacona. Pozostanie odłożona po raporcie.");
    for (const QString& kind : services().invoices.get().waiting_kinds())
        items << kind + QLatin1Char('.');
    return items;
}

}  // namespace

void FunctionMenuWindow::frapdobowy_Click(int)
{
    // Built afresh at each press, so questions left from a round broken off before do not return.
    waiting_at_day_end = day_end_items();
    ask_next_at_day_end();
}

void FunctionMenuWindow::ask_next_at_day_end()
{
    if (!waiting_at_day_end.isEmpty()) {
        // The item leaves the list before its answer is known. TAK calls this method again through
        // day_end_yes(), so a held order and one waiting invoice kind give two questions, and the
        // third call finds the list empty and goes on to the report; NIE clears the rest.
        ask_confirmation(waiting_at_day_end.takeFirst() + QString::fromUtf8(" Czy wykonać raport dobowy?"),
                         action::day_end_waiting);
        return;
    }
    // Read just before the test below, so that the choice does not rest on an older reading. Both
    // questions carry the same action code and differ only in wording.
    fiscal::read_cash_state();
    // Element 6 of the cash state: the takings since the last daily report.
    if (till().fiscal.cash_state.letters_total != 0)
        ask_confirmation(QString::fromUtf8("   Czy wykonać raport dobowy i wysłać stan kasy?"), action::daily_report);
    else
        ask_confirmation(QString::fromUtf8("Raport dobowy został już wykonany. Czy ponownie wykonać raport dobowy?"),
                         action::daily_report);
}

void FunctionMenuWindow::fzamow_Click(int)
{
    if (till().reports.internet_enabled == 0) {
        ui::show_message(QStringLiteral("Brak Internetu"));
        return;
    }
    screen::reset_screen();
    services().supplier_orders.get().build_forms();
    set_shown(screen::till_window().logkosz, true);
}

void FunctionMenuWindow::fstkasy_Click(int)
{
    // "kasa" prints the printer's shift report; its reply holds no amount (what
    // is kept of the last "wkasie" reply is a date). The cash in the drawer is
    // read and shown as the top row's cash key shows it.
    fiscal::fiscal_operation(fiscal::PrinterOperation::kasa);
    services().top_row.get().cash_state();
}

void FunctionMenuWindow::fzamowienia_Click(int)
{
    screen::reset_screen();
    services().charts.get().show_todays_chart();
}

void FunctionMenuWindow::fkuchnia_Click(int)
{
    screen::reset_screen();
    order::open_serving_analysis(order::AnalysisShown::window);
}

void FunctionMenuWindow::frozliczenia_Click(int)
{
    screen::reset_screen();
    // Shared state, cleared before the two CashUp calls so that an offset left from an earlier
    // cash-up does not carry over.
    till().reports.cashup_day_offset = 0;
    CashUp& cash_up = services().cash_up.get();
    cash_up.find_last_settlement();
    cash_up.open_section(2);
}

void set_price_program_folder(const QString& folder)
{
    price_folder_override() = folder;
}

QString price_program_path()
{
    const QString folder =
        price_folder_override().isEmpty() ? QCoreApplication::applicationDirPath() : price_folder_override();
#ifdef Q_OS_WIN
    return folder + QStringLiteral("/ceny.exe");
#else
    return folder + QStringLiteral("/ceny");
#endif
}

void FunctionMenuWindow::fcennik_Click(int)
{
    if (form)
        form->hide();
    const QString program = price_program_path();
    // A missing program is noted in debug.txt and nothing is started; the menu stays hidden.
    if (!QFileInfo(program).isFile()) {
        io::debug_log(QStringLiteral("brak programu ") + program);
        return;
    }
    const kasa::StartupState& s = till().startup;
    // Company "Bar" and till "T1" give "@Bar/T1/drukowanie@". It is passed as one list element, so
    // blanks in the names do not split it.
    const QString argument = QLatin1Char('@') + s.company_name + QLatin1Char('/') + s.till_name
        + QStringLiteral("/drukowanie@");
    // Started detached, the price program runs on by itself and the till does not wait for it; a
    // false result means only that it could not be started.
    if (!QProcess::startDetached(program, {argument}, io::program_folder()))
        io::debug_log(QStringLiteral("nie uruchomiono ") + program);
}

void FunctionMenuWindow::fzamknij_Click(int)
{
    screen::reset_screen();
}

void FunctionMenuWindow::logkosz_MouseDown(int, int, int, int, int)
{
    std::array<bool, 6>& flag = shown_under_basket;
    SupplierOrders& orders = services().supplier_orders.get();
    QWidget* frm23 = orders.order_window();
    QWidget* frm24 = orders.address_window();
    QWidget* frm26 = orders.position_window();
    // The page forms frm2, frm4, frm5 and frm25, with their flags.
    const std::array<std::pair<int, int>, 4> pages = {{{0, 0}, {1, 1}, {2, 2}, {5, 3}}};
    // The visibility of frm23 decides when it exists; basket_open stands in while it is null, and
    // both branches update it so that the key still alternates then.
    const bool open = frm23 ? frm23->isVisible() : basket_open;
    if (!open) {
        // The pages are noted on opening, for the closing press to act on; frm26 and frm24 work
        // the other way round, noted on closing and restored here.
        for (const auto& [f, page] : pages)
            flag[f] = shown(screen::menu_page(page).form);
        set_shown(frm26, flag[3]);
        set_shown(frm24, flag[4]);
        set_shown(frm23, true);
        basket_open = true;
    } else {
        for (const auto& [f, page] : pages) {
            if (flag[f])
                services().order_keys.get().show_menu();
        }
        // Read before the two windows are hidden below; after that both flags would be false and
        // the next opening would show neither.
        flag[3] = shown(frm26);
        flag[4] = shown(frm24);
        set_shown(frm24, false);
        set_shown(frm26, false);
        set_shown(frm23, false);
        basket_open = false;
    }
    if (QWidget* box = orders.order_text_box())
        box->setFocus();
}

void registration_keys()
{
    const screen::TillWindow& w = screen::till_window();
    // Stops at the shorter of six and the list's length, so a till screen without these keys is
    // passed over.
    for (int i = 0; i < 6 && i < w.rejkey.size(); ++i)
        w.rejkey[i]->hide();
    if (w.tlo2)
        ui::set_caption(w.tlo2, QStringLiteral("Rejestracja"));
    if (till().order.order_open)
        order::set_discount_keys(screen::Shown::on);
}

}  // namespace reports
