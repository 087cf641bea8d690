// What a touch on the till screen does: the order screen's procedures behind the
// keys and timers of the till window, the menu pages, their product buttons and the
// virtual-restaurant page. The windows' handlers pass each touch on here; the
// order screen implements it (kasa/order/order_screen_actions.h) and the program
// sets it when it is wired. Until then, or in a test that keeps it, every touch
// does nothing.
#pragma once

namespace screen {

class TillScreenActions {
public:
    virtual ~TillScreenActions() = default;

    // The till window's top row: login, pause, telephone, drawer and cash-state keys.
    virtual void logstart_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void logpause_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void logtelefon_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void szuflada_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void stankasy_MouseDown(int index, int button, int shift, int x, int y) = 0;
    // The main keys, the customer card and the register keys.
    virtual void abonament_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void dodaj_Click(int index) = 0;
    virtual void anuluj_Click(int index) = 0;
    virtual void kart_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void rejkey_Click(int index) = 0;
    // The order lines, the quantity and delete keys, checkout and the order list.
    virtual void img_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void imgwiele_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void rdodaj_Click(int index) = 0;
    virtual void rodejmij_Click(int index) = 0;
    virtual void kasownik_Click(int index) = 0;
    virtual void kasownikrabat_Click(int index) = 0;
    virtual void kasa_Click(int index) = 0;
    // The held-transaction key of the till window and of each menu page.
    virtual void kasadwa_Click(int index) = 0;
    virtual void strzalka_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void graf_MouseDown(int index, int button, int shift, int x, int y) = 0;
    // The kitchen order table.
    virtual void zam_lista_Click(int index) = 0;
    virtual void zam_key_Click(int index) = 0;
    virtual void tabela_zam_Click(int index) = 0;
    virtual void tabela_zama_Click(int index) = 0;
    virtual void tabela_zamb_Click(int index) = 0;
    // The payment keys and the quick items.
    virtual void termkeyB_Click(int index) = 0;
    virtual void termkeyA_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void banknot_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void reklamowka_Click(int index) = 0;
    virtual void dostaw_Click(int index) = 0;
    virtual void sztuc_Click(int index) = 0;
    virtual void ncczter_Click(int index) = 0;
    virtual void ncpie_Click(int index) = 0;
    // The till window's timers, and the closing of its owner form (the end of the
    // program).
    virtual void tmr_Timer() = 0;
    virtual void tmra_Timer() = 0;
    virtual void puls_Timer() = 0;
    virtual void pulsdelay_Timer() = 0;
    virtual void testtel_Timer() = 0;
    virtual void htmr_Timer() = 0;
    virtual void owner_Close() = 0;

    // A product button of a menu page: its picture and the labels over it.
    virtual void mimg_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void mbrak_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void mmenu_MouseDown(int index, int button, int shift, int x, int y) = 0;
    virtual void mzamowienie_MouseDown(int index, int button, int shift, int x, int y) = 0;
    // The keys of the menu page page (0 MENU .. 3 WIECZÓR): its close key, the tabs
    // of the pages (a page's own tab does nothing), the line modifiers and "KASA".
    virtual void zamknij_Click(int page, int index) = 0;
    virtual void menua_Click(int page, int index) = 0;
    virtual void menub_Click(int page, int index) = 0;
    virtual void menuc_Click(int page, int index) = 0;
    virtual void menud_Click(int page, int index) = 0;
    virtual void polowa_Click(int page, int index) = 0;
    virtual void opakowanie_Click(int page, int index) = 0;
    virtual void brak_Click(int page, int index) = 0;
    virtual void page_kasa_Click(int page, int index) = 0;
    // The keys of the virtual-restaurant page.
    virtual void exzamknija_Click(int index) = 0;
    virtual void exkasa_Click(int index) = 0;
    virtual void expolowaa_Click(int index) = 0;
    virtual void exbrak_Click(int index) = 0;
};

// The null actions: a touch does nothing.
class NoTillScreenActions : public TillScreenActions {
public:
    void logstart_MouseDown(int, int, int, int, int) override {}
    void logpause_MouseDown(int, int, int, int, int) override {}
    void logtelefon_MouseDown(int, int, int, int, int) override {}
    void szuflada_MouseDown(int, int, int, int, int) override {}
    void stankasy_MouseDown(int, int, int, int, int) override {}
    void abonament_MouseDown(int, int, int, int, int) override {}
    void dodaj_Click(int) override {}
    void anuluj_Click(int) override {}
    void kart_MouseDown(int, int, int, int, int) override {}
    void rejkey_Click(int) override {}
    void img_MouseDown(int, int, int, int, int) override {}
    void imgwiele_MouseDown(int, int, int, int, int) override {}
    void rdodaj_Click(int) override {}
    void rodejmij_Click(int) override {}
    void kasownik_Click(int) override {}
    void kasownikrabat_Click(int) override {}
    void kasa_Click(int) override {}
    void kasadwa_Click(int) override {}
    void strzalka_MouseDown(int, int, int, int, int) override {}
    void graf_MouseDown(int, int, int, int, int) override {}
    void zam_lista_Click(int) override {}
    void zam_key_Click(int) override {}
    void tabela_zam_Click(int) override {}
    void tabela_zama_Click(int) override {}
    void tabela_zamb_Click(int) override {}
    void termkeyB_Click(int) override {}
    void termkeyA_MouseDown(int, int, int, int, int) override {}
    void banknot_MouseDown(int, int, int, int, int) override {}
    void reklamowka_Click(int) override {}
    void dostaw_Click(int) override {}
    void sztuc_Click(int) override {}
    void ncczter_Click(int) override {}
    void ncpie_Click(int) override {}
    void tmr_Timer() override {}
    void tmra_Timer() override {}
    void puls_Timer() override {}
    void pulsdelay_Timer() override {}
    void testtel_Timer() override {}
    void htmr_Timer() override {}
    void owner_Close() override {}
    void mimg_MouseDown(int, int, int, int, int) override {}
    void mbrak_MouseDown(int, int, int, int, int) override {}
    void mmenu_MouseDown(int, int, int, int, int) override {}
    void mzamowienie_MouseDown(int, int, int, int, int) override {}
    void zamknij_Click(int, int) override {}
    void menua_Click(int, int) override {}
    void menub_Click(int, int) override {}
    void menuc_Click(int, int) override {}
    void menud_Click(int, int) override {}
    void polowa_Click(int, int) override {}
    void opakowanie_Click(int, int) override {}
    void brak_Click(int, int) override {}
    void page_kasa_Click(int, int) override {}
    void exzamknija_Click(int) override {}
    void exkasa_Click(int) override {}
    void expolowaa_Click(int) override {}
    void exbrak_Click(int) override {}
};

// The till screen's actions as the till is wired (till_window_handlers.cpp).
TillScreenActions& till_screen_actions();

}  // namespace screen
