// The till window's handlers, as its rows name them (kasa/screen/main_window.h):
// each passes the touch on to the order screen's procedure that does the work.
#include "kasa/screen/main_window.h"

#include "kasa/order/kitchen_table.h"
#include "kasa/order/login_form.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_keys.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"

namespace screen {

namespace {

// The tile tlo(3), the order panel: the only tile a click acts on.
constexpr int order_panel_tile = 3;

}  // namespace

// The index and the pointer data play no part: a touch anywhere on these tiles resets the screen.
void TillWindow::tloa_MouseDown(int, int, int, int, int)
{
    reset_screen();
}

void TillWindow::tlo_Click(int index)
{
    // Clicks on other tiles arrive here too and are dropped without any effect.
    if (index == order_panel_tile)
        reset_screen();
}

void TillWindow::lbl_Click(int)
{
    reset_screen();
}

void TillWindow::logstart_MouseDown(int, int button, int shift, int x, int y)
{
    // The index is dropped, since the order procedure takes only button, shift and position.
    order::logstart_MouseDown(button, shift, x, y);
}

void TillWindow::logkosz_MouseDown(int, int, int, int, int)
{
    // Goes to the function menu in the hub rather than to an order procedure, as funkcje_Click
    // does.
    kasa::services().function_menu.get().basket();
}

void TillWindow::logpause_MouseDown(int, int button, int shift, int x, int y)
{
    order::logpause_MouseDown(button, shift, x, y);
}

void TillWindow::logtelefon_MouseDown(int, int button, int shift, int x, int y)
{
    order::logtelefon_MouseDown(button, shift, x, y);
}

void TillWindow::szuflada_MouseDown(int index, int button, int shift, int x, int y)
{
    order::szuflada_MouseDown(index, button, shift, x, y);
}

void TillWindow::stankasy_MouseDown(int index, int button, int shift, int x, int y)
{
    order::stankasy_MouseDown(index, button, shift, x, y);
}

void TillWindow::abonament_MouseDown(int index, int button, int shift, int x, int y)
{
    order::abonament_MouseDown(index, button, shift, x, y);
}

void TillWindow::dodaj_Click(int index)
{
    order::dodaj_Click(index);
}

void TillWindow::anuluj_Click(int index)
{
    order::anuluj_Click(index);
}

void TillWindow::funkcje_Click(int)
{
    kasa::services().function_menu.get().show();
}

void TillWindow::kart_MouseDown(int index, int button, int shift, int x, int y)
{
    // The order:: prefix is essential in these handlers. An unqualified call would find the member
    // of the same name first, and with equal parameters, as here, it would call itself without
    // end.
    order::kart_MouseDown(index, button, shift, x, y);
}

void TillWindow::rejkey_Click(int index)
{
    order::rejkey_Click(index);
}

void TillWindow::img_MouseDown(int index, int button, int shift, int x, int y)
{
    order::img_MouseDown(index, button, shift, x, y);
}

void TillWindow::imgwiele_MouseDown(int index, int button, int shift, int x, int y)
{
    order::imgwiele_MouseDown(index, button, shift, x, y);
}

void TillWindow::rdodaj_Click(int index)
{
    order::rdodaj_Click(index);
}

void TillWindow::rodejmij_Click(int index)
{
    order::rodejmij_Click(index);
}

void TillWindow::kasownik_Click(int index)
{
    order::kasownik_Click(index);
}

void TillWindow::kasownikrabat_Click(int index)
{
    order::kasownikrabat_Click(index);
}

void TillWindow::kasa_Click(int index)
{
    // The target is named kasa_key_Click, unlike the neighbouring handlers, whose targets share
    // their own name.
    order::kasa_key_Click(index);
}

void TillWindow::kasadwa_Click(int index)
{
    order::kasadwa_Click(index);
}

void TillWindow::strzalka_MouseDown(int index, int button, int shift, int x, int y)
{
    // The index carries the direction, 3 for the previous order and 4 for the next, so it must be
    // passed on unchanged.
    order::strzalka_MouseDown(index, button, shift, x, y);
}

void TillWindow::graf_MouseDown(int index, int button, int shift, int x, int y)
{
    order::graf_MouseDown(index, button, shift, x, y);
}

void TillWindow::zam_lista_Click(int index)
{
    order::zam_lista_Click(index);
}

void TillWindow::zam_key_Click(int index)
{
    order::zam_key_Click(index);
}

void TillWindow::tabela_zam_Click(int index)
{
    // The index says only which row was touched. Which of its parts it was, the text, the mark or
    // the " X ", is told by the procedure called, so the three handlers cannot be merged without
    // passing that on.
    order::tabela_zam_Click(index);
}

void TillWindow::tabela_zama_Click(int index)
{
    order::tabela_zama_Click(index);
}

void TillWindow::tabela_zamb_Click(int index)
{
    order::tabela_zamb_Click(index);
}

void TillWindow::termkeyB_Click(int index)
{
    order::termkeyB_Click(index);
}

void TillWindow::termkeyA_MouseDown(int index, int button, int shift, int x, int y)
{
    order::termkeyA_MouseDown(index, button, shift, x, y);
}

void TillWindow::banknot_MouseDown(int index, int button, int shift, int x, int y)
{
    // The index chooses the note, 0 to 3 for 10 to 100 zł, and is passed on unchecked.
    order::banknot_MouseDown(index, button, shift, x, y);
}

void TillWindow::reklamowka_Click(int index)
{
    // Each quick item has a procedure of its own; the product follows from the procedure called
    // and not from the index.
    order::reklamowka_Click(index);
}

void TillWindow::dostaw_Click(int index)
{
    order::dostaw_Click(index);
}

void TillWindow::sztuc_Click(int index)
{
    order::sztuc_Click(index);
}

void TillWindow::ncczter_Click(int index)
{
    order::ncczter_Click(index);
}

void TillWindow::ncpie_Click(int index)
{
    order::ncpie_Click(index);
}

void TillWindow::tmr_Timer()
{
    // The timer handlers take no arguments, so what they need has to come from the shared till
    // state.
    order::tmr_Timer();
}

void TillWindow::tmra_Timer()
{
    order::tmra_Timer();
}

void TillWindow::puls_Timer()
{
    order::puls_Timer();
}

void TillWindow::pulsdelay_Timer()
{
    order::pulsdelay_Timer();
}

void TillWindow::testtel_Timer()
{
    order::testtel_Timer();
}

void TillWindow::htmr_Timer()
{
    order::htmr_Timer();
}

void TillWindow::owner_Close()
{
    // The closing of the owner window is treated as the end of frm1, the background form.
    order::frm1_Destroy();
}

}  // namespace screen
