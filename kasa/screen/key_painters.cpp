/*
 * Paints the key groups of the till window and the menu pages in the state the order logic asks
 * for. The looks of the checkout and deferred keys are also remembered on the till window, because
 * a menu page may be built later; paint_page_keys then gives the new page those looks. Arming or
 * ending the blinking only switches timers and leaves the remembered look alone.
 */
#include "kasa/screen/key_painters.h"

#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"

namespace screen {

namespace {

void set_timer(io::ClockTimer* timer, bool on)
{
    if (!timer)
        return;
    if (on)
        timer->start();
    else
        timer->stop();
}

void paint(QWidget* key, const QColor& fore, const QColor& back)
{
    if (key) {
        set_fore_colour(key, fore);
        set_back_colour(key, back);
    }
}

// kasadwa(0) of the till window and kasadwa(1..4) of the menu pages as they
// stand: a page still waiting to be built takes the look when it is built.
QList<QWidget*> deferred_keys(const TillWindow& w)
{
    QList<QWidget*> keys{w.kasadwa};
    for (int page = 0; page < 4; ++page)
        keys << built_menu_page(page).kasadwa;
    return keys;
}

void paint_deferred_key(QWidget* key, bool red)
{
    paint(key, red ? QColor(255, 255, 255) : QColor(0, 0, 0), red ? QColor(255, 0, 0) : QColor(240, 240, 240));
    set_shown(key, true);
}

void paint_checkout_key(QWidget* key, bool on)
{
    paint(key, on ? QColor(0, 0, 0) : QColor(224, 224, 224), on ? QColor(240, 240, 240) : QColor(255, 255, 255));
}

}  // namespace

void paint_deferred_keys(DeferredKeys state)
{
    TillWindow& w = till_window_to_paint();
    // blink starts only the delay timer; stop halts puls as well, since it may be running by then.
    // Neither touches the colours, so a key left red stays red until on or off is painted.
    switch (state) {
    case DeferredKeys::blink:
        set_timer(w.pulsdelay, true);
        break;
    case DeferredKeys::stop:
        set_timer(w.pulsdelay, false);
        set_timer(w.puls, false);
        break;
    case DeferredKeys::red:
    case DeferredKeys::on: {
        const bool red = state == DeferredKeys::red;
        w.deferred_look = state;
        for (QWidget* key : deferred_keys(w))
            paint_deferred_key(key, red);
        break;
    }
    case DeferredKeys::off:
        w.deferred_look = state;
        for (QWidget* key : deferred_keys(w))
            set_shown(key, false);
        break;
    }
}

void paint_checkout_keys(Shown state)
{
    const bool on = state == Shown::on;
    const QColor back = on ? QColor(240, 240, 240) : QColor(255, 255, 255);
    TillWindow& w = till_window_to_paint();
    // Off greys the keys without hiding them. The main window's key takes a slightly darker grey,
    // 220 against 224 on the pages, so it is painted apart from them.
    paint(w.kasa, on ? QColor(0, 0, 0) : QColor(220, 220, 220), back);
    w.checkout_look = state;
    for (int page = 0; page < 4; ++page)
        paint_checkout_key(built_menu_page(page).kasa, on);
}

void paint_page_keys(const MenuPage& page)
{
    // The till window as it stands: a page is built while the builds wait.
    const TillWindow& w = built_till_window();
    if (w.checkout_look)
        paint_checkout_key(page.kasa, *w.checkout_look == Shown::on);
    // Before the first painting deferred_look is empty: it compares unequal to off and also fails
    // the next test, so the page's key keeps the look it was built with.
    if (w.deferred_look == DeferredKeys::off)
        set_shown(page.kasadwa, false);
    else if (w.deferred_look)
        paint_deferred_key(page.kasadwa, *w.deferred_look == DeferredKeys::red);
}

void set_main_keys(Shown state)
{
    const bool on = state == Shown::on;
    const TillWindow& w = till_window();
    set_shown(w.nowy, on);
    set_shown(w.funkcje, on);
    for (QPushButton* arrow : w.strzalka) {
        arrow->setEnabled(on);
        arrow->setVisible(on);
    }
    for (ui::ClickLabel* mark : w.graf)
        mark->setVisible(on);
    set_shown(w.tlo2, on);
    // The order panel stays: yellow while idle, white while an order is taken.
    if (w.tlo3) {
        set_back_colour(w.tlo3, on ? QColor(255, 255, 100) : QColor(255, 255, 255));
        w.tlo3->show();
    }
    // Both states put the caption back to ANULUJ, whatever it said before.
    ui::set_caption(w.anuluj, QStringLiteral("ANULUJ"));
    set_shown(w.kart, on);
}

}  // namespace screen
