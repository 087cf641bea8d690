// What the till screen's keys and timers do (the areas of till_screen_actions.h),
// as the order screen does it: each member is the key's procedure itself, or the
// operation that the key and the till's other code both call. The
// members live beside the order screen's parts they work with: the login side in
// login_form.cpp, the till window's own keys and timers in till_keys.cpp, the
// order lines and the menu pages in order_handlers.cpp, the kitchen table in
// kitchen_table.cpp, checkout in payment_form.cpp. A key the till leaves without
// a procedure keeps its interface's no-op (kart, rejkey, zam_lista).
#pragma once
#include "kasa/screen/till_screen_actions.h"

namespace kasa {
struct TillServices;
}

namespace order {

class TopRowKeys final : public screen::TopRowActions {
public:
    // The login form over the till window, its slots from the day's staff journal
    // (login_form.cpp).
    void start_login() override;
    void logpause_MouseDown(int index, int button, int shift, int x, int y) override;
    // The telephone-order switch.
    void logtelefon_MouseDown(int index, int button, int shift, int x, int y) override;
    // The drawer key: opens the drawer, or the product editor without a fiscal printer.
    void open_drawer() override;
    // The cash-state key: the cash in the drawer as the printer counts it ("2.50zł"),
    // shown until a touch on it.
    void cash_state() override;
};

class OrderKeys final : public screen::OrderKeyActions {
public:
    // The receipt/invoice chooser shown, or the overlays closed.
    void abonament_MouseDown(int index, int button, int shift, int x, int y) override;
    // "DODAJ": shows the menu page of the current tab (or goes back to the order
    // being entered first).
    void show_menu() override;
    // "ANULUJ": cancels the order.
    void cancel_order() override;
    // A row's picture and quantity badge (index 0..7); img(7) repeats the last receipt.
    void img_MouseDown(int index, int button, int shift, int x, int y) override;
    void imgwiele_MouseDown(int index, int button, int shift, int x, int y) override;
    // Quantity + and - of the last line, the delete key of the visible line index
    // (0..7), the loyalty key.
    void add_one() override;
    void remove_one() override;
    void kasownik_Click(int index) override;
    void kasownikrabat_Click(int index) override;
    // The order list's arrows: index 3 the previous (older) order, 4 the next.
    void strzalka_MouseDown(int index, int button, int shift, int x, int y) override;
    // The order-list indicator: back to the order being entered.
    void back_to_current_order() override;
    // "KASA" of the till window: checkout, unless a payment is under way
    // (payment_form.cpp).
    void kasa_Click(int index) override;
    // Pays the held transaction ("Transakcja odłożona"): it is restored and checked out.
    void kasadwa_Click(int index) override;
    // The invoices kept to be printed: printed, oldest first (the back office's
    // invoices), and the key shown again as they left it.
    void print_waiting_invoices() override;
    // Hold (termkeyB, "Zachowaj"): the receipt on the payment screen goes into the
    // held slot, the screen is emptied for the next customer, and the kasadwa keys
    // blink after 10 s. A transaction already held is never overwritten: a second
    // hold is refused with a message.
    void termkeyB_Click(int index) override;
    // "Terminal": pays exactly the amount due and issues the receipt at once.
    void termkeyA_MouseDown(int index, int button, int shift, int x, int y) override;
    // Banknotes 0 .. 3 (10, 20, 50, 100 zł): pays with that note.
    void banknot_MouseDown(int index, int button, int shift, int x, int y) override;
    // Quick items: one line of their product (the quick-item products of
    // reklamowka .. ncczter) checked out at once.
    void reklamowka_Click(int index) override;
    void dostaw_Click(int index) override;
    void sztuc_Click(int index) override;
    void ncczter_Click(int index) override;
    // A key whose function is not there yet: says so in the status window.
    void ncpie_Click(int index) override;
};

class KitchenTableKeys final : public screen::KitchenTableActions {
public:
    // The keys "Zamówienia", "Wydania", "Komunikaty" of the table.
    void zam_key_Click(int index) override;
    // A row's text or its "PRIORYTET" mark turns the order's priority over; its " X "
    // cancels the order; then the table is drawn again over the current menu page.
    void tabela_zam_Click(int index) override;
    void tabela_zama_Click(int index) override;
    void tabela_zamb_Click(int index) override;
};

class MenuPageKeys final : public screen::MenuPageActions {
public:
    // A dish of a menu page (item place index = page block + 10 * row + column).
    void mimg_MouseDown(int index, int button, int shift, int x, int y) override;
    void zamknij_Click(int index) override;
    // The tabs MENU, ZESTAWY, NAPOJE, WIECZÓR.
    void menua_Click(int index) override;
    void menub_Click(int index) override;
    void menuc_Click(int index) override;
    void menud_Click(int index) override;
    // "+ Extra"/"Extra", "+ Opakow.", "1/2 porcji"/"Mini".
    void polowa_Click(int index) override;
    void opakowanie_Click(int index) override;
    void brak_Click(int index) override;
    // "KASA" of a menu page or of the virtual-restaurant page: the pages close and
    // checkout, unless a payment is under way (payment_form.cpp).
    void kasa_Click(int index) override;
    // The virtual-restaurant page's close key: the page goes, the tab shown stays
    // the current one.
    void close_virtual_restaurant() override;
};

class TillTimers final : public screen::TillTimerActions {
public:
    // tmr (1 s): frm1's caption, the clock and the sign, and the phone icon's
    // blinking while the kitchen's served orders wait in Kuchnia.odb.
    void tmr_Timer() override;
    // tmra (500 ms): the colon tlok shown and hidden in turn.
    void tmra_Timer() override;
    // puls (500 ms): the kasadwa keys red and plain in turn while a transaction is
    // held or paid later, hidden once none is.
    void puls_Timer() override;
    // pulsdelay (10 s): starts the blinking (puls) and stops itself.
    void pulsdelay_Timer() override;
    // testtel (250 ms): the phone icon logtelefona hidden and shown in turn
    // (kitchen_table.cpp).
    void testtel_Timer() override;
    // htmr (5 s): the kitchen panel's order frames.
    void htmr_Timer() override;
    // The background form frm1 closed (or the printer's test monitor): the windows
    // of the serving-counter analysis close, and with every window gone the program
    // ends.
    void end_program() override;
};

// The till screen's keys, one object per area.
struct TillScreenKeys {
    TopRowKeys top_row;
    OrderKeys order_keys;
    KitchenTableKeys kitchen_table;
    MenuPageKeys menu_pages;
    TillTimers timers;
};

// The till's keys: what wiring puts in the service hub, and what the order's own
// procedures call for a key's operation (cancel_order); the till's other parts
// reach these operations through the hub.
TillScreenKeys& till_screen_keys();
// Puts each area of till_screen_keys() in its slot of the hub.
void provide_till_screen_keys(kasa::TillServices& services);

}  // namespace order
