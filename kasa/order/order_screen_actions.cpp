/*
 * Passes the events of the order screen's controls on to free procedures of the namespace order,
 * which do the actual work; the methods here keep no state between calls. Mostly an event keeps
 * its name and arguments on the way. Keys that exist on each of the four menu pages arrive with a
 * page number besides their index, and call_for_page picks that page's procedure from a table of
 * four. The page number is checked there, so a wrong page ends in no call, while the index goes on
 * unchecked.
 */
#include "kasa/order/order_screen_actions.h"

#include "kasa/order/kitchen_table.h"
#include "kasa/order/login_form.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_keys.h"

namespace order {

namespace {

using Procedure = void (*)(int);

// The procedure of this page (0 .. 3) among the four pages' own.
void call_for_page(int page, const Procedure (&procedures)[4], int index)
{
    // The range is tested before the table is read, and a null place means that this page has no
    // such procedure. In either case the event is dropped without a message: page 4 calls nothing,
    // and neither does page 0 in menua_Click.
    if (page >= 0 && page <= 3 && procedures[page])
        procedures[page](index);
}

}  // namespace

// The first argument, the control's index, is dropped here and in the next two methods, whose
// procedures take none.
void OrderScreenActions::logstart_MouseDown(int, int button, int shift, int x, int y)
{
    order::logstart_MouseDown(button, shift, x, y);
}

void OrderScreenActions::logpause_MouseDown(int, int button, int shift, int x, int y)
{
    order::logpause_MouseDown(button, shift, x, y);
}

void OrderScreenActions::logtelefon_MouseDown(int, int button, int shift, int x, int y)
{
    order::logtelefon_MouseDown(button, shift, x, y);
}

void OrderScreenActions::szuflada_MouseDown(int index, int button, int shift, int x, int y)
{
    order::szuflada_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::stankasy_MouseDown(int index, int button, int shift, int x, int y)
{
    order::stankasy_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::abonament_MouseDown(int index, int button, int shift, int x, int y)
{
    order::abonament_MouseDown(index, button, shift, x, y);
}

// The order:: prefix matters: a bare dodaj_Click(index) would find this method, which takes the
// same argument, and call itself without end. That holds for the other one-argument events
// forwarded under their own name.
void OrderScreenActions::dodaj_Click(int index)
{
    order::dodaj_Click(index);
}

void OrderScreenActions::anuluj_Click(int index)
{
    order::anuluj_Click(index);
}

void OrderScreenActions::kart_MouseDown(int index, int button, int shift, int x, int y)
{
    order::kart_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::rejkey_Click(int index)
{
    order::rejkey_Click(index);
}

void OrderScreenActions::img_MouseDown(int index, int button, int shift, int x, int y)
{
    order::img_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::imgwiele_MouseDown(int index, int button, int shift, int x, int y)
{
    order::imgwiele_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::rdodaj_Click(int index)
{
    order::rdodaj_Click(index);
}

void OrderScreenActions::rodejmij_Click(int index)
{
    order::rodejmij_Click(index);
}

void OrderScreenActions::kasownik_Click(int index)
{
    order::kasownik_Click(index);
}

void OrderScreenActions::kasownikrabat_Click(int index)
{
    order::kasownikrabat_Click(index);
}

// The procedure behind this key is kasa_key_Click, not one named after the event. The menu pages'
// own keys come by page_kasa_Click instead.
void OrderScreenActions::kasa_Click(int index)
{
    order::kasa_key_Click(index);
}

void OrderScreenActions::kasadwa_Click(int index)
{
    order::kasadwa_Click(index);
}

void OrderScreenActions::strzalka_MouseDown(int index, int button, int shift, int x, int y)
{
    order::strzalka_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::graf_MouseDown(int index, int button, int shift, int x, int y)
{
    order::graf_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::zam_lista_Click(int index)
{
    order::zam_lista_Click(index);
}

void OrderScreenActions::zam_key_Click(int index)
{
    order::zam_key_Click(index);
}

void OrderScreenActions::tabela_zam_Click(int index)
{
    order::tabela_zam_Click(index);
}

void OrderScreenActions::tabela_zama_Click(int index)
{
    order::tabela_zama_Click(index);
}

void OrderScreenActions::tabela_zamb_Click(int index)
{
    order::tabela_zamb_Click(index);
}

void OrderScreenActions::termkeyB_Click(int index)
{
    order::termkeyB_Click(index);
}

void OrderScreenActions::termkeyA_MouseDown(int index, int button, int shift, int x, int y)
{
    order::termkeyA_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::banknot_MouseDown(int index, int button, int shift, int x, int y)
{
    order::banknot_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::reklamowka_Click(int index)
{
    order::reklamowka_Click(index);
}

void OrderScreenActions::dostaw_Click(int index)
{
    order::dostaw_Click(index);
}

void OrderScreenActions::sztuc_Click(int index)
{
    order::sztuc_Click(index);
}

void OrderScreenActions::ncczter_Click(int index)
{
    order::ncczter_Click(index);
}

void OrderScreenActions::ncpie_Click(int index)
{
    order::ncpie_Click(index);
}

void OrderScreenActions::tmr_Timer()
{
    order::tmr_Timer();
}

void OrderScreenActions::tmra_Timer()
{
    order::tmra_Timer();
}

void OrderScreenActions::puls_Timer()
{
    order::puls_Timer();
}

void OrderScreenActions::pulsdelay_Timer()
{
    order::pulsdelay_Timer();
}

void OrderScreenActions::testtel_Timer()
{
    order::testtel_Timer();
}

void OrderScreenActions::htmr_Timer()
{
    order::htmr_Timer();
}

// This method returns nothing, so the closing cannot be refused from here; it only lets
// frm1_Destroy run.
void OrderScreenActions::owner_Close()
{
    order::frm1_Destroy();
}

// Unlike the page keys below, the four MouseDown events from here on come without a page number,
// so the index is the one argument that names the control.
void OrderScreenActions::mimg_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mimg_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::mbrak_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mbrak_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::mmenu_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mmenu_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::mzamowienie_MouseDown(int index, int button, int shift, int x, int y)
{
    order::mzamowienie_MouseDown(index, button, shift, x, y);
}

void OrderScreenActions::zamknij_Click(int page, int index)
{
    // The place in the table is the page number, in the order a, b, c, d, so page 2 runs
    // czamknij_Click. A shorter list would still compile and leave null at its end, which
    // call_for_page skips; a fifth entry would not compile.
    call_for_page(page, {azamknij_Click, bzamknij_Click, czamknij_Click, dzamknij_Click}, index);
}

// A page's own tab has no procedure.
void OrderScreenActions::menua_Click(int page, int index)
{
    call_for_page(page, {nullptr, bmenua_Click, cmenua_Click, dmenua_Click}, index);
}

void OrderScreenActions::menub_Click(int page, int index)
{
    // The null stands second because this is page 1's own tab: a touch there does nothing, while
    // page 3 runs dmenub_Click.
    call_for_page(page, {amenub_Click, nullptr, cmenub_Click, dmenub_Click}, index);
}

void OrderScreenActions::menuc_Click(int page, int index)
{
    call_for_page(page, {amenuc_Click, bmenuc_Click, nullptr, dmenuc_Click}, index);
}

void OrderScreenActions::menud_Click(int page, int index)
{
    call_for_page(page, {amenud_Click, bmenud_Click, cmenud_Click, nullptr}, index);
}

void OrderScreenActions::polowa_Click(int page, int index)
{
    call_for_page(page, {apolowa_Click, bpolowa_Click, cpolowa_Click, dpolowa_Click}, index);
}

void OrderScreenActions::opakowanie_Click(int page, int index)
{
    call_for_page(page, {aopakowanie_Click, bopakowanie_Click, copakowanie_Click, dopakowanie_Click}, index);
}

void OrderScreenActions::brak_Click(int page, int index)
{
    call_for_page(page, {abrak_Click, bbrak_Click, cbrak_Click, dbrak_Click}, index);
}

void OrderScreenActions::page_kasa_Click(int page, int index)
{
    call_for_page(page, {akasa_Click, bkasa_Click, ckasa_Click, dkasa_Click}, index);
}

// The virtual-restaurant page is a single page, so its events carry no page number and bypass
// call_for_page.
void OrderScreenActions::exzamknija_Click(int index)
{
    order::exzamknija_Click(index);
}

// "KASA" of the virtual-restaurant page: what the first menu page's does.
void OrderScreenActions::exkasa_Click(int index)
{
    // Shared with page 0 of page_kasa_Click, so a change to akasa_Click alters both keys.
    order::akasa_Click(index);
}

void OrderScreenActions::expolowaa_Click(int index)
{
    order::expolowaa_Click(index);
}

void OrderScreenActions::exbrak_Click(int index)
{
    order::exbrak_Click(index);
}

}  // namespace order
