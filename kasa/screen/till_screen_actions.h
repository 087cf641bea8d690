// What a touch on the till screen does, area by area: the rows of the till window,
// the menu pages, their product buttons and the virtual-restaurant page name these
// members themselves (`.act = ui::act<&OrderKeyActions::kasownik_Click>`), and each
// touch calls the member of the area's object as the till is wired (kasa/services.h;
// the order screen implements them, kasa/order/till_screen_keys.h). A key whose
// work other parts of the till do as well (cancel the order, open the drawer) binds
// to that operation by its own name (`ui::click_runs<&OrderKeyActions::cancel_order>`),
// and the other parts call the same member of the area's object in the hub. Every
// member does nothing by default: until the till is wired, in a test that keeps an
// area empty, and for a key whose touch does nothing.
#pragma once

namespace screen {

// The top row of the till window: login, pause, telephone, drawer and cash-state
// keys, the customer card and the register keys.
class TopRowActions {
public:
    virtual ~TopRowActions() = default;
    // logstart: the login form with the day's staff slots.
    virtual void start_login() {}
    virtual void logpause_MouseDown(int /*index*/, int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    // Also its icons logtelefona, logtelefont and telend.
    virtual void logtelefon_MouseDown(int, int, int, int, int) {}
    // szuflada (and the cash count's rszuflada): the drawer opened.
    virtual void open_drawer() {}
    // stankasy: the cash in the drawer shown.
    virtual void cash_state() {}
    virtual void kart_MouseDown(int, int, int, int, int) {}
    virtual void rejkey_Click(int /*index*/) {}
    static TopRowActions& current();
};

// The order lines and the checkout keys: the main keys, the line pictures and
// badges, quantity and delete keys, the order list's arrows and indicator,
// checkout, the held transaction (kasadwa(0) of the till window and kasadwa(1..4)
// of the menu pages), the payment keys and the quick items.
class OrderKeyActions {
public:
    virtual ~OrderKeyActions() = default;
    virtual void abonament_MouseDown(int, int, int, int, int) {}
    // dodaj ("DODAJ"): the menu page to add dishes from.
    virtual void show_menu() {}
    // anuluj ("ANULUJ"): the order cancelled.
    virtual void cancel_order() {}
    virtual void img_MouseDown(int, int, int, int, int) {}
    virtual void imgwiele_MouseDown(int, int, int, int, int) {}
    // rdodaj "+" and rodejmij "-": the quantity of the last line.
    virtual void add_one() {}
    virtual void remove_one() {}
    virtual void kasownik_Click(int) {}
    virtual void kasownikrabat_Click(int) {}
    virtual void strzalka_MouseDown(int, int, int, int, int) {}
    // graf, the order list's indicator: back to the order being entered.
    virtual void back_to_current_order() {}
    virtual void kasa_Click(int) {}
    virtual void kasadwa_Click(int) {}
    // zalegla: the invoices kept to be printed, printed.
    virtual void print_waiting_invoices() {}
    virtual void termkeyB_Click(int) {}
    virtual void termkeyA_MouseDown(int, int, int, int, int) {}
    virtual void banknot_MouseDown(int, int, int, int, int) {}
    virtual void reklamowka_Click(int) {}
    virtual void dostaw_Click(int) {}
    virtual void sztuc_Click(int) {}
    virtual void ncczter_Click(int) {}
    virtual void ncpie_Click(int) {}
    static OrderKeyActions& current();
};

// The kitchen order table of the till window.
class KitchenTableActions {
public:
    virtual ~KitchenTableActions() = default;
    virtual void zam_lista_Click(int) {}
    virtual void zam_key_Click(int) {}
    virtual void tabela_zam_Click(int) {}
    virtual void tabela_zama_Click(int) {}
    virtual void tabela_zamb_Click(int) {}
    static KitchenTableActions& current();
};

// The menu pages (0 MENU .. 3 WIECZÓR) and the virtual-restaurant page: a product
// button (its picture mimg and the labels mbrak, mmenu, mzamowienie over it), a
// page's close key, the tabs of the other pages (a page's own tab calls nothing),
// the line modifiers and "KASA", which the virtual-restaurant page's keys share
// but for its close key.
class MenuPageActions {
public:
    virtual ~MenuPageActions() = default;
    virtual void mimg_MouseDown(int, int, int, int, int) {}
    virtual void zamknij_Click(int) {}
    virtual void menua_Click(int) {}
    virtual void menub_Click(int) {}
    virtual void menuc_Click(int) {}
    virtual void menud_Click(int) {}
    virtual void polowa_Click(int) {}
    virtual void opakowanie_Click(int) {}
    virtual void brak_Click(int) {}
    virtual void kasa_Click(int) {}
    // exzamknija, the virtual-restaurant page's close key.
    virtual void close_virtual_restaurant() {}
    static MenuPageActions& current();
};

// The till window's timers (wagatimer is the weighing window's), and the end of the
// program that the closing of its owner form (and of the printer's test monitor)
// brings.
class TillTimerActions {
public:
    virtual ~TillTimerActions() = default;
    virtual void tmr_Timer() {}
    virtual void tmra_Timer() {}
    virtual void puls_Timer() {}
    virtual void pulsdelay_Timer() {}
    virtual void testtel_Timer() {}
    virtual void htmr_Timer() {}
    virtual void end_program() {}
    static TillTimerActions& current();
};

}  // namespace screen
