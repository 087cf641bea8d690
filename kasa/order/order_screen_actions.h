// The order screen's actions behind the till screen's touches: each key, label and
// timer of the till window, the menu pages and the virtual-restaurant page goes on
// to the order screen's procedure that does the work, a menu page's key to the
// procedure of its page. The program sets them as the till screen's actions.
#pragma once
#include "kasa/screen/till_screen_actions.h"

namespace order {

// Receives the till screen's events and keeps nothing between them: the class declares no fields,
// so whatever an action needs comes in its arguments or from state held elsewhere. Each method
// overrides one of screen::TillScreenActions, so the caller needs only the base type, and a
// signature changed here must change there too or the override no longer compiles. The arguments
// fall into groups: MouseDown actions get the element index with button, shift and position, Click
// actions the index alone or a page and an index, and the timers and the close event nothing.
class OrderScreenActions : public screen::TillScreenActions {
public:
    void logstart_MouseDown(int index, int button, int shift, int x, int y) override;
    void logpause_MouseDown(int index, int button, int shift, int x, int y) override;
    void logtelefon_MouseDown(int index, int button, int shift, int x, int y) override;
    void szuflada_MouseDown(int index, int button, int shift, int x, int y) override;
    void stankasy_MouseDown(int index, int button, int shift, int x, int y) override;
    void abonament_MouseDown(int index, int button, int shift, int x, int y) override;
    void dodaj_Click(int index) override;
    void anuluj_Click(int index) override;
    void kart_MouseDown(int index, int button, int shift, int x, int y) override;
    void rejkey_Click(int index) override;
    void img_MouseDown(int index, int button, int shift, int x, int y) override;
    void imgwiele_MouseDown(int index, int button, int shift, int x, int y) override;
    void rdodaj_Click(int index) override;
    void rodejmij_Click(int index) override;
    void kasownik_Click(int index) override;
    void kasownikrabat_Click(int index) override;
    void kasa_Click(int index) override;
    void kasadwa_Click(int index) override;
    void strzalka_MouseDown(int index, int button, int shift, int x, int y) override;
    void graf_MouseDown(int index, int button, int shift, int x, int y) override;
    void zam_lista_Click(int index) override;
    void zam_key_Click(int index) override;
    void tabela_zam_Click(int index) override;
    void tabela_zama_Click(int index) override;
    void tabela_zamb_Click(int index) override;
    void termkeyB_Click(int index) override;
    void termkeyA_MouseDown(int index, int button, int shift, int x, int y) override;
    void banknot_MouseDown(int index, int button, int shift, int x, int y) override;
    void reklamowka_Click(int index) override;
    void dostaw_Click(int index) override;
    void sztuc_Click(int index) override;
    void ncczter_Click(int index) override;
    void ncpie_Click(int index) override;
    // A tick brings no arguments, so its procedure has to find out from kept state what is due.
    void tmr_Timer() override;
    void tmra_Timer() override;
    void puls_Timer() override;
    void pulsdelay_Timer() override;
    void testtel_Timer() override;
    void htmr_Timer() override;
    // Returns nothing, so the close event cannot be answered through a result.
    void owner_Close() override;
    void mimg_MouseDown(int index, int button, int shift, int x, int y) override;
    void mbrak_MouseDown(int index, int button, int shift, int x, int y) override;
    void mmenu_MouseDown(int index, int button, int shift, int x, int y) override;
    void mzamowienie_MouseDown(int index, int button, int shift, int x, int y) override;
    // From here to page_kasa_Click the page comes before the index. Both are plain ints, so
    // swapping them still compiles and would address another page's key.
    void zamknij_Click(int page, int index) override;
    void menua_Click(int page, int index) override;
    void menub_Click(int page, int index) override;
    void menuc_Click(int page, int index) override;
    void menud_Click(int page, int index) override;
    void polowa_Click(int page, int index) override;
    void opakowanie_Click(int page, int index) override;
    void brak_Click(int page, int index) override;
    void page_kasa_Click(int page, int index) override;
    // The ex actions take an index without a page, so they cannot share the page-based entries
    // above.
    void exzamknija_Click(int index) override;
    void exkasa_Click(int index) override;
    void expolowaa_Click(int index) override;
    void exbrak_Click(int index) override;
};

}  // namespace order
