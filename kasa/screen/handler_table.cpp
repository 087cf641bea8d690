/*
 * Fills the procedure table of kasa/handlers.h with the order screen's functions, so that a
 * control wired by name finds the code to run. Two constant tables pair names with functions, one
 * for clicks and one for mouse presses, and install_screen_handlers walks both. For a touch to
 * arrive, the name here has to equal, letter for letter, the one connections.cpp builds, such as
 * mimg plus _MouseDown; a misspelt name still compiles, but the touch does not reach its function.
 */
#include "kasa/screen/handler_table.h"

#include "kasa/handlers.h"
#include "kasa/order/order_handlers.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/menu_pages.h"

namespace {

// Any function of one int fits, which is how frm16_LostFocus can stand among the clicks.
struct Click {
    const char* name;
    void (*procedure)(int);
};
struct MouseDown {
    const char* name;
    void (*procedure)(int, int, int, int, int);
};

// Procedures of the order screen by the names the controls raise.
const Click order_clicks[] = {
    {"dodaj_Click", dodaj_Click},
    {"bmenua_Click", bmenua_Click},
    {"cmenua_Click", cmenua_Click},
    {"dmenua_Click", dmenua_Click},
    {"amenub_Click", amenub_Click},
    {"cmenub_Click", cmenub_Click},
    {"dmenub_Click", dmenub_Click},
    {"amenuc_Click", amenuc_Click},
    {"bmenuc_Click", bmenuc_Click},
    {"dmenuc_Click", dmenuc_Click},
    {"amenud_Click", amenud_Click},
    {"bmenud_Click", bmenud_Click},
    {"cmenud_Click", cmenud_Click},
    {"kasownik_Click", kasownik_Click},
    {"kasownikrabat_Click", kasownikrabat_Click},
    {"apolowa_Click", apolowa_Click},
    {"bpolowa_Click", bpolowa_Click},
    {"cpolowa_Click", cpolowa_Click},
    {"dpolowa_Click", dpolowa_Click},
    {"expolowa_Click", expolowa_Click},
    {"expolowaa_Click", expolowaa_Click},
    {"abrak_Click", abrak_Click},
    {"bbrak_Click", bbrak_Click},
    {"cbrak_Click", cbrak_Click},
    {"dbrak_Click", dbrak_Click},
    {"exbrak_Click", exbrak_Click},
    {"aopakowanie_Click", aopakowanie_Click},
    {"bopakowanie_Click", bopakowanie_Click},
    {"copakowanie_Click", copakowanie_Click},
    {"dopakowanie_Click", dopakowanie_Click},
    {"rdodaj_Click", rdodaj_Click},
    {"rodejmij_Click", rodejmij_Click},
    {"anuluj_Click", anuluj_Click},
    {"azamknij_Click", azamknij_Click},
    {"bzamknij_Click", bzamknij_Click},
    {"czamknij_Click", czamknij_Click},
    {"dzamknij_Click", dzamknij_Click},
    {"frm16_LostFocus", frm16_LostFocus},
    {"zzamknij_Click", zzamknij_Click},
    {"exzamknij_Click", exzamknij_Click},
    {"exzamknija_Click", exzamknija_Click},
    {"pyt_Click", pyt_Click},
    // The screen's own.
    {"exkasa_Click", exkasa_Click},
    {"tembo1_Click", tembo1_Click},
};

// The controls of these names are wired as mouse_down in connections.cpp; moving a name to the
// click table means changing its event there too.
const MouseDown order_mouse_downs[] = {
    {"mimg_MouseDown", mimg_MouseDown},
    {"mbrak_MouseDown", mbrak_MouseDown},
    {"mmenu_MouseDown", mmenu_MouseDown},
    {"mzamowienie_MouseDown", mzamowienie_MouseDown},
    {"img_MouseDown", img_MouseDown},
    {"imgwiele_MouseDown", imgwiele_MouseDown},
    {"graf_MouseDown", graf_MouseDown},
    {"abonament_MouseDown", abonament_MouseDown},
    {"strzalka_MouseDown", strzalka_MouseDown},
};

}  // namespace

void install_screen_handlers()
{
    for (const Click& c : order_clicks)
        handlers::set_click(QLatin1String(c.name), c.procedure);
    for (const MouseDown& m : order_mouse_downs)
        handlers::set_mouse_down(QLatin1String(m.name), m.procedure);
    // kitchen_order_caption is called without arguments and has no entry in the connections table;
    // the lambda takes the index and drops it to fit the click signature.
    handlers::set_click(QStringLiteral("kitchen_order_caption"), [](int) { kitchen_order_caption(); });

}
