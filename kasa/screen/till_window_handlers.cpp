// The till window's handlers, as its rows name them (kasa/screen/main_window.h):
// a touch on the background closes the overlays, the basket and function keys open
// the function menu's windows, and every other touch or tick goes on to the order
// screen's actions (till_screen_actions.h).
#include "kasa/screen/main_window.h"

#include "kasa/screen/overlays.h"
#include "kasa/services.h"

namespace screen {

namespace {

// The tile tlo(3), the order panel: the only tile a click acts on.
constexpr int order_panel_tile = 3;

}  // namespace

TillScreenActions& till_screen_actions()
{
    return kasa::services().till_screen.get();
}

void TillWindow::tloa_MouseDown(int, int, int, int, int)
{
    reset_screen();
}

void TillWindow::tlo_Click(int index)
{
    if (index == order_panel_tile)
        reset_screen();
}

void TillWindow::lbl_Click(int)
{
    reset_screen();
}

void TillWindow::logstart_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().logstart_MouseDown(index, button, shift, x, y);
}

void TillWindow::logkosz_MouseDown(int, int, int, int, int)
{
    kasa::services().function_menu.get().basket();
}

void TillWindow::logpause_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().logpause_MouseDown(index, button, shift, x, y);
}

void TillWindow::logtelefon_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().logtelefon_MouseDown(index, button, shift, x, y);
}

void TillWindow::szuflada_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().szuflada_MouseDown(index, button, shift, x, y);
}

void TillWindow::stankasy_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().stankasy_MouseDown(index, button, shift, x, y);
}

void TillWindow::abonament_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().abonament_MouseDown(index, button, shift, x, y);
}

void TillWindow::dodaj_Click(int index)
{
    till_screen_actions().dodaj_Click(index);
}

void TillWindow::anuluj_Click(int index)
{
    till_screen_actions().anuluj_Click(index);
}

void TillWindow::funkcje_Click(int)
{
    kasa::services().function_menu.get().show();
}

void TillWindow::kart_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().kart_MouseDown(index, button, shift, x, y);
}

void TillWindow::rejkey_Click(int index)
{
    till_screen_actions().rejkey_Click(index);
}

void TillWindow::img_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().img_MouseDown(index, button, shift, x, y);
}

void TillWindow::imgwiele_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().imgwiele_MouseDown(index, button, shift, x, y);
}

void TillWindow::rdodaj_Click(int index)
{
    till_screen_actions().rdodaj_Click(index);
}

void TillWindow::rodejmij_Click(int index)
{
    till_screen_actions().rodejmij_Click(index);
}

void TillWindow::kasownik_Click(int index)
{
    till_screen_actions().kasownik_Click(index);
}

void TillWindow::kasownikrabat_Click(int index)
{
    till_screen_actions().kasownikrabat_Click(index);
}

void TillWindow::kasa_Click(int index)
{
    till_screen_actions().kasa_Click(index);
}

void TillWindow::kasadwa_Click(int index)
{
    till_screen_actions().kasadwa_Click(index);
}

void TillWindow::strzalka_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().strzalka_MouseDown(index, button, shift, x, y);
}

void TillWindow::graf_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().graf_MouseDown(index, button, shift, x, y);
}

void TillWindow::zam_lista_Click(int index)
{
    till_screen_actions().zam_lista_Click(index);
}

void TillWindow::zam_key_Click(int index)
{
    till_screen_actions().zam_key_Click(index);
}

void TillWindow::tabela_zam_Click(int index)
{
    till_screen_actions().tabela_zam_Click(index);
}

void TillWindow::tabela_zama_Click(int index)
{
    till_screen_actions().tabela_zama_Click(index);
}

void TillWindow::tabela_zamb_Click(int index)
{
    till_screen_actions().tabela_zamb_Click(index);
}

void TillWindow::termkeyB_Click(int index)
{
    till_screen_actions().termkeyB_Click(index);
}

void TillWindow::termkeyA_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().termkeyA_MouseDown(index, button, shift, x, y);
}

void TillWindow::banknot_MouseDown(int index, int button, int shift, int x, int y)
{
    till_screen_actions().banknot_MouseDown(index, button, shift, x, y);
}

void TillWindow::reklamowka_Click(int index)
{
    till_screen_actions().reklamowka_Click(index);
}

void TillWindow::dostaw_Click(int index)
{
    till_screen_actions().dostaw_Click(index);
}

void TillWindow::sztuc_Click(int index)
{
    till_screen_actions().sztuc_Click(index);
}

void TillWindow::ncczter_Click(int index)
{
    till_screen_actions().ncczter_Click(index);
}

void TillWindow::ncpie_Click(int index)
{
    till_screen_actions().ncpie_Click(index);
}

void TillWindow::tmr_Timer()
{
    till_screen_actions().tmr_Timer();
}

void TillWindow::tmra_Timer()
{
    till_screen_actions().tmra_Timer();
}

void TillWindow::puls_Timer()
{
    till_screen_actions().puls_Timer();
}

void TillWindow::pulsdelay_Timer()
{
    till_screen_actions().pulsdelay_Timer();
}

void TillWindow::testtel_Timer()
{
    till_screen_actions().testtel_Timer();
}

void TillWindow::htmr_Timer()
{
    till_screen_actions().htmr_Timer();
}

void TillWindow::owner_Close()
{
    till_screen_actions().owner_Close();
}

}  // namespace screen
