// The till's working window frm3 (1024 x 768, inside the background form frm1)
// with its controls and its seven timers, and the empty form frm37 made with it.
// The builder makes the controls from the window's tables and keeps them in one
// object; each row names the action that a click or a touch on its control calls
// (till_screen_actions.h), each timer the action its tick calls; the window's own
// members (till_window_handlers.cpp) close the overlays and open the function
// menu. The painters reach the controls through the object.
#pragma once
#include "common/io/clock_timer.h"
#include "common/ui/kit.h"
#include "kasa/screen/key_states.h"

#include <QList>
#include <QPushButton>
#include <optional>

namespace screen {

struct TillWindow {
    QWidget* form = nullptr;  // frm3

    // The background, the order-number strip and its colon, the order panel and
    // the top row of keys.
    ui::ClickLabel* tloa = nullptr;
    ui::ClickLabel* tlo1 = nullptr;  // tlo(1), the order-number strip
    ui::ClickLabel* tlok = nullptr;
    ui::ClickLabel* tlo3 = nullptr;  // tlo(3), the order panel
    ui::ClickLabel* logstart = nullptr;
    ui::ClickLabel* waganormal = nullptr;
    ui::ClickLabel* wagaczer = nullptr;
    ui::ClickLabel* lognet = nullptr;
    ui::ClickLabel* logkosz = nullptr;
    ui::ClickLabel* logpause = nullptr;
    ui::ClickLabel* logpausd = nullptr;
    ui::ClickLabel* logtelefont = nullptr;
    ui::ClickLabel* logtelefon = nullptr;
    ui::ClickLabel* logtelefona = nullptr;
    ui::ClickLabel* telend = nullptr;
    ui::ClickLabel* loglist = nullptr;
    ui::ClickLabel* loglisti = nullptr;
    ui::ClickLabel* loglistj = nullptr;
    ui::ClickLabel* szuflada = nullptr;
    ui::ClickLabel* stankasy = nullptr;

    // The main keys and the customer card.
    ui::ClickLabel* abonament = nullptr;
    ui::ClickLabel* dodaj = nullptr;
    ui::ClickLabel* anuluj = nullptr;
    ui::ClickLabel* nowy = nullptr;
    ui::ClickLabel* funkcje = nullptr;
    ui::ClickLabel* kart = nullptr;

    // The order register group, the set panel and the total lines.
    ui::ClickLabel* tlo2 = nullptr;  // tlo(2), the register caption
    QList<ui::ClickLabel*> rejkey;   // 0..5
    ui::ClickLabel* rejkwota = nullptr;
    ui::ClickLabel* tlo5 = nullptr;  // tlo(5), the set panel
    ui::ClickLabel* tlo4 = nullptr;  // tlo(4), "Zestawy obiadowe"
    ui::ClickLabel* rabaty4 = nullptr;
    ui::ClickLabel* rabaty1 = nullptr;
    ui::ClickLabel* rabaty2 = nullptr;
    ui::ClickLabel* rabaty3 = nullptr;

    // The eight order lines and the kitchen pictures.
    QList<ui::ClickLabel*> img;  // 0..7, as extraplus, imgwiele, lbl and kasownik
    QList<ui::ClickLabel*> extraplus;
    QList<ui::ClickLabel*> imgwiele;
    ui::ClickLabel* imgreply = nullptr;
    QList<ui::ClickLabel*> lbl;
    QList<ui::ClickLabel*> kuchimg;  // 0..23

    // Set discount, quantity keys, packaging line and delete keys.
    ui::ClickLabel* rabatzestawa = nullptr;
    ui::ClickLabel* rdodaj = nullptr;
    ui::ClickLabel* rodejmij = nullptr;
    ui::ClickLabel* rlinia = nullptr;
    ui::ClickLabel* rabatzestaw = nullptr;
    ui::ClickLabel* opak = nullptr;
    QList<ui::ClickLabel*> kasownik;
    ui::ClickLabel* kasownikrabat = nullptr;

    // Checkout, held transaction, the order-list arrows and indicator.
    ui::ClickLabel* kasa = nullptr;
    ui::ClickLabel* kasadwa = nullptr;  // kasadwa(0); the menu pages carry 1..4
    ui::ClickLabel* zalegla = nullptr;  // shown while invoices wait to be printed
    QList<QPushButton*> strzalka;       // strzalka(3), strzalka(4)
    QList<ui::ClickLabel*> graf;        // 0..4

    // The kitchen order table.
    ui::ClickLabel* zam_lista = nullptr;
    QList<ui::ClickLabel*> zam_key;  // 0..2
    QList<ui::ClickLabel*> tabela_zam;  // 0..7, as tabela_zama and tabela_zamb
    QList<ui::ClickLabel*> tabela_zama;
    QList<ui::ClickLabel*> tabela_zamb;

    // The receipt/invoice chooser, the cover, terminal, account and banknote keys.
    QList<ui::ClickLabel*> fakt;  // 0..3
    ui::ClickLabel* pusty = nullptr;
    ui::ClickLabel* termkey = nullptr;
    ui::ClickLabel* termkeyB = nullptr;
    ui::ClickLabel* kontokey = nullptr;
    ui::ClickLabel* termkeyA = nullptr;
    QList<ui::ClickLabel*> banknot;  // 0..3, by index

    // The quick-item keys.
    ui::ClickLabel* reklamowka = nullptr;
    ui::ClickLabel* dostaw = nullptr;
    ui::ClickLabel* sztuc = nullptr;
    ui::ClickLabel* ncczter = nullptr;
    ui::ClickLabel* ncpie = nullptr;
    ui::ClickLabel* ncszes = nullptr;

    // The kitchen-order caption, made when the telephone mode first shows it.
    ui::ClickLabel* kuchenku = nullptr;
    // The clock and the receipt/invoice sign, made at the clock's first tick.
    ui::ClickLabel* zegar = nullptr;
    ui::ClickLabel* fakturaznak = nullptr;

    io::ClockTimer* tmr = nullptr;
    io::ClockTimer* tmra = nullptr;
    io::ClockTimer* puls = nullptr;
    io::ClockTimer* pulsdelay = nullptr;
    io::ClockTimer* testtel = nullptr;
    io::ClockTimer* wagatimer = nullptr;
    io::ClockTimer* htmr = nullptr;

    // The looks last painted on the deferred-transaction and checkout keys, for a
    // menu page built after them (key_painters.h).
    std::optional<DeferredKeys> deferred_look;  // red, on or off
    std::optional<Shown> checkout_look;

    // A click on the order panel tlo(3) closes every overlay, as a touch on the
    // background or a click on an order line does (their rows call reset_screen);
    // the other tiles raise nothing.
    void tlo_Click(int index);
    // The basket and function keys open the function menu's windows.
    void logkosz_MouseDown(int index, int button, int shift, int x, int y);
    void funkcje_Click(int index);
};

// The till window as last built; every field empty before it is built and once
// its form is gone. A build still waiting (built_later.h) is done first.
const TillWindow& till_window();
// The till window as it is, without building it: every field empty while its
// build waits.
const TillWindow& built_till_window();
// The till window to change: the key painters keep their last looks in it.
TillWindow& till_window_to_paint();
// The empty form frm37; null before the till window is built.
QWidget* empty_form();

// Shows the caption "Zamówienie do kuchni" on the till window in the telephone
// mode (made there on first use) and brings it to the front.
void show_kitchen_order_caption();

// The clock zegar shows the time, the sign fakturaznak "PARAGON" in green or
// "FAKTURA" in red; both are made on frm3 at the first call and then updated in
// place.
void show_clock_and_sign(const QString& time, bool invoice);

// frm37, frm37a (empty), then frm3 on the program's main form frm1 with its
// background, the order-number strip and the top row of keys up to the
// cash-state key; then the rest of the window (build_main_window_controls), which
// ends by hiding frm3.
const TillWindow& build_main_window();
// The two halves of build_main_window (till_screen_build.cpp): the empty forms
// frm37 and frm37a; frm3 with all its controls on its owner (frm1).
void build_empty_forms();
const TillWindow& build_till_form(QWidget* owner);
// The empty form frm37.
void make_empty_till_form();

// The rest of the till window on frm3: order lines, keys, totals, kitchen table,
// chooser, terminal, banknote and quick keys, and the window timers. Moves frm3
// inside its owner when it is a window of its own, and watches the owner's
// closing (TillTimerActions::end_program); its last step hides frm3.
const TillWindow& build_main_window_controls(QWidget* frm3, QWidget* owner);

// The order lines' texts end before their delete keys, and before a page laid
// over the lines' right end while it shows (keep_order_lines_beside): what a line
// shows is its whole text, drawn narrower where it must.
void fit_order_lines();
// A page laid over the order lines' right end (a menu page): each time it shows
// or hides, the lines are fitted again.
void keep_order_lines_beside(QWidget* page);

// Switches the clock timer tmr on (a completed login calls it).
void start_clock_timer();

}  // namespace screen
