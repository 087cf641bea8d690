#include "kasa/order/screen_connections.h"

#include "kasa/order/form_controls.h"
#include "kasa/order/kitchen_table.h"
#include "kasa/order/login_form.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_keys.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"

#include <QEvent>

// Controls whose procedures belong to parts not built yet stay unconnected; each
// part connects its own when it comes:
// - the back office: its fakt and kontokey are connected by
//   backoffice::connect_account_keys, the mail icon loglist, loglisti by
//   backoffice::connect_mail_icon;
// - the settings form: nowy.
// The other controls of these windows raise no procedure. The scale's waganormal,
// wagaczer and the timer wagatimer are connected by the weighing window's builder.

namespace order {

namespace {

void click(QWidget* control, const ui::Handler& procedure)
{
    if (control)
        ui::on_click(control, procedure);
}

void touch(QWidget* control, const ui::MouseHandler& procedure)
{
    if (control)
        ui::on_mouse_down(control, procedure);
}

template <typename Control>
void click_each(const QList<Control*>& controls, const ui::Handler& procedure)
{
    for (Control* c : controls)
        click(c, procedure);
}

template <typename Control>
void touch_each(const QList<Control*>& controls, const ui::MouseHandler& procedure)
{
    for (Control* c : controls)
        touch(c, procedure);
}

// A touch on the order panel tlo(3) or on an order line closes every overlay of
// the till screen and does nothing else; the other tiles raise nothing.
void tlo_Click(int index)
{
    if (index == 3)
        screen::reset_screen();
}

void lbl_Click(int)
{
    screen::reset_screen();
}

void funkcje_Click(int)
{
    kasa::services().function_menu.get().show();
}

void logkosz_key(int, int, int, int, int)
{
    kasa::services().function_menu.get().basket();
}

void background_MouseDown(int, int, int, int, int)
{
    screen::reset_screen();
}

void logstart_key(int, int button, int shift, int x, int y)
{
    logstart_MouseDown(button, shift, x, y);
}

void logpause_key(int, int button, int shift, int x, int y)
{
    logpause_MouseDown(button, shift, x, y);
}

void logtelefon_key(int, int button, int shift, int x, int y)
{
    logtelefon_MouseDown(button, shift, x, y);
}

void each_tick(io::ClockTimer* timer, QObject* context, void (*procedure)())
{
    if (timer)
        QObject::connect(timer, &io::ClockTimer::timeout, context, procedure);
}

// The background form's closing is its destruction: the program ends with it.
class BackgroundDestroy : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            frm1_Destroy();
        return false;
    }
};

void watch_background(QWidget* frm1)
{
    if (!frm1)
        return;
    // Connected once, however often the till window is built on it.
    const QString name = QStringLiteral("frm1_Destroy");
    if (!frm1->findChild<BackgroundDestroy*>(name, Qt::FindDirectChildrenOnly)) {
        auto* watch = new BackgroundDestroy(frm1);
        watch->setObjectName(name);
        frm1->installEventFilter(watch);
    }
}

}  // namespace

void connect_till_window(const screen::TillWindow& w)
{
    touch(w.tloa, background_MouseDown);
    for (QWidget* tile : {w.tlo1, w.tlo2, w.tlo3, w.tlo4, w.tlo5})
        click(tile, tlo_Click);
    click_each(w.lbl, lbl_Click);
    click(w.funkcje, funkcje_Click);
    touch(w.logkosz, logkosz_key);

    touch(w.logstart, logstart_key);
    touch(w.logpause, logpause_key);
    touch(w.logpausd, logpause_key);
    for (QWidget* key : {w.logtelefont, w.logtelefon, w.logtelefona, w.telend})
        touch(key, logtelefon_key);

    touch(w.abonament, abonament_MouseDown);
    click(w.dodaj, dodaj_Click);
    click(w.anuluj, anuluj_Click);
    touch_each(w.img, img_MouseDown);
    touch_each(w.imgwiele, imgwiele_MouseDown);
    click(w.rdodaj, rdodaj_Click);
    click(w.rodejmij, rodejmij_Click);
    click_each(w.kasownik, kasownik_Click);
    click(w.kasownikrabat, kasownikrabat_Click);
    click(w.kasa, kasa_key_Click);
    touch_each(w.strzalka, strzalka_MouseDown);
    touch_each(w.graf, graf_MouseDown);

    // The held transaction, the payment keys and the quick items.
    click(w.kasadwa, kasadwa_Click);
    click(w.termkeyB, termkeyB_Click);
    touch(w.termkeyA, termkeyA_MouseDown);
    touch_each(w.banknot, banknot_MouseDown);
    click(w.reklamowka, reklamowka_Click);
    click(w.dostaw, dostaw_Click);
    click(w.sztuc, sztuc_Click);
    click(w.ncczter, ncczter_Click);
    click(w.ncpie, ncpie_Click);
    touch(w.szuflada, szuflada_MouseDown);
    touch(w.stankasy, stankasy_MouseDown);
    touch(w.kart, kart_MouseDown);
    click_each(w.rejkey, rejkey_Click);

    // The kitchen order table.
    click(w.zam_lista, zam_lista_Click);
    click_each(w.zam_key, zam_key_Click);
    click_each(w.tabela_zam, tabela_zam_Click);
    click_each(w.tabela_zama, tabela_zama_Click);
    click_each(w.tabela_zamb, tabela_zamb_Click);

    // The window's timers (wagatimer is the weighing window's).
    each_tick(w.tmr, w.form, tmr_Timer);
    each_tick(w.tmra, w.form, tmra_Timer);
    each_tick(w.puls, w.form, puls_Timer);
    each_tick(w.pulsdelay, w.form, pulsdelay_Timer);
    each_tick(w.htmr, w.form, htmr_Timer);
    each_tick(w.testtel, w.form, testtel_Timer);

    if (w.form)
        watch_background(w.form->parentWidget());
}

void connect_menu_page(const screen::MenuPage& page)
{
    static void (*const close[])(int) = {azamknij_Click, bzamknij_Click, czamknij_Click, dzamknij_Click};
    // The tabs of the other pages, by page and tab; the page's own tab raises nothing.
    static void (*const tabs[4][4])(int) = {
        {nullptr, amenub_Click, amenuc_Click, amenud_Click},
        {bmenua_Click, nullptr, bmenuc_Click, bmenud_Click},
        {cmenua_Click, cmenub_Click, nullptr, cmenud_Click},
        {dmenua_Click, dmenub_Click, dmenuc_Click, nullptr},
    };
    static void (*const polowa[])(int) = {apolowa_Click, bpolowa_Click, cpolowa_Click, dpolowa_Click};
    static void (*const opakowanie[])(int) = {aopakowanie_Click, bopakowanie_Click, copakowanie_Click,
                                              dopakowanie_Click};
    static void (*const brak[])(int) = {abrak_Click, bbrak_Click, cbrak_Click, dbrak_Click};
    static void (*const kasa[])(int) = {akasa_Click, bkasa_Click, ckasa_Click, dkasa_Click};
    const int p = page.page;
    if (p < 0 || p > 3)
        return;
    touch(page.background, background_MouseDown);
    click(page.zamknij, close[p]);
    for (int tab = 0; tab < page.menu.size(); ++tab) {
        if (tabs[p][tab])
            click(page.menu[tab], tabs[p][tab]);
    }
    click(page.polowa, polowa[p]);
    click(page.opakowanie, opakowanie[p]);
    click(page.brak, brak[p]);
    click(page.kasa, kasa[p]);
    click(page.kasadwa, kasadwa_Click);
    connect_grid_cells(page.cells);
}

void connect_virtual_restaurant_page(const screen::VirtualRestaurantMade& made)
{
    const screen::VirtualRestaurantPage& page = screen::virtual_restaurant_page();
    if (made.page) {
        touch(page.tloi1, background_MouseDown);
        click(page.tembo1, screen::tembo1_Click);
        click(page.exzamknija, exzamknija_Click);
        click(page.exkasa, exkasa_Click);
        click(page.expolowaa, expolowaa_Click);
    }
    if (made.brand)
        click(page.exbrak, exbrak_Click);
    connect_grid_cells(made.cells);
}

void connect_grid_cells(const QList<screen::GridCell>& cells)
{
    for (const screen::GridCell& cell : cells) {
        touch(cell.mimg, mimg_MouseDown);
        touch(cell.mbrak, mbrak_MouseDown);
        touch(cell.mmenu, mmenu_MouseDown);
        touch(cell.mzamowienie, mzamowienie_MouseDown);
    }
}

}  // namespace order
