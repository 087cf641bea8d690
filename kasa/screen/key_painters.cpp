#include "kasa/screen/key_painters.h"

#include "common/ui/kit.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window_controls.h"

#include <QTimer>

namespace {

void set_timer(const char* name, bool on)
{
    if (QTimer* t = main_window_timer(QLatin1String(name))) {
        if (on)
            t->start();
        else
            t->stop();
    }
}

void paint(const QString& name, int index, const QColor& fore, const QColor& back)
{
    if (QWidget* w = ui::find(name, index)) {
        screen::set_fore_colour(w, fore);
        screen::set_back_colour(w, back);
    }
}

}  // namespace

void paint_deferred_keys(const QString& state)
{
    if (state == QLatin1String("puls")) {
        set_timer("pulsdelay", true);
    } else if (state == QLatin1String("stop")) {
        set_timer("pulsdelay", false);
        set_timer("puls", false);
    } else if (state == QLatin1String("red") || state == QLatin1String("on")) {
        const bool red = state == QLatin1String("red");
        for (int k = 0; k <= 4; ++k) {
            paint(QStringLiteral("kasadwa"), k, red ? QColor(255, 255, 255) : QColor(0, 0, 0),
                  red ? QColor(255, 0, 0) : QColor(240, 240, 240));
            screen::set_shown(QStringLiteral("kasadwa"), k, true);
        }
    } else if (state == QLatin1String("off")) {
        for (int k = 0; k <= 4; ++k)
            screen::set_shown(QStringLiteral("kasadwa"), k, false);
    }
}

void paint_checkout_keys(const QString& state)
{
    const bool on = state == QLatin1String("on");
    if (!on && state != QLatin1String("off"))
        return;
    const QColor back = on ? QColor(240, 240, 240) : QColor(255, 255, 255);
    paint(QStringLiteral("kasa"), -1, on ? QColor(0, 0, 0) : QColor(220, 220, 220), back);
    for (const char* key : {"akasa", "bkasa", "ckasa", "dkasa"})
        paint(QLatin1String(key), -1, on ? QColor(0, 0, 0) : QColor(224, 224, 224), back);
}

void set_main_keys(const QString& state)
{
    const bool on = state == QLatin1String("on");
    if (!on && state != QLatin1String("off"))
        return;
    screen::set_shown(QStringLiteral("nowy"), -1, on);
    screen::set_shown(QStringLiteral("funkcje"), -1, on);
    for (int k = 3; k <= 4; ++k) {
        if (QWidget* arrow = ui::find(QStringLiteral("strzalka"), k)) {
            arrow->setEnabled(on);
            arrow->setVisible(on);
        }
    }
    for (int k = 0; k <= 4; ++k)
        screen::set_shown(QStringLiteral("graf"), k, on);
    screen::set_shown(QStringLiteral("tlo"), 2, on);
    // The order panel stays: yellow while idle, white while an order is taken.
    if (QWidget* panel = ui::find(QStringLiteral("tlo"), 3)) {
        screen::set_back_colour(panel, on ? QColor(255, 255, 100) : QColor(255, 255, 255));
        panel->show();
    }
    if (QWidget* cancel = ui::find(QStringLiteral("anuluj"), -1))
        ui::set_caption(cancel, QStringLiteral("ANULUJ"));
    screen::set_shown(QStringLiteral("kart"), -1, on);
}
