// Forms of the till by name, and controls by name (and index) for the windows
// whose handlers still find them so; a control or form that does not exist is
// skipped. The till window, the menu pages and the virtual-restaurant page are
// reached through their structs (kasa/screen) instead.
#pragma once
#include "common/ui/kit.h"
#include "kasa/screen/overlays.h"

#include <QWidget>

namespace order::forms {

inline QWidget* ctl(const char* name, int index = -1) { return ui::find(QLatin1String(name), index); }

inline void set_visible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

inline void show_form(const char* name)
{
    if (QWidget* f = ui::find_form(QLatin1String(name))) {
        f->show();
        f->raise();
    }
}

inline void hide_form(const char* name)
{
    if (QWidget* f = ui::find_form(QLatin1String(name)))
        f->hide();
}

inline bool form_visible(const char* name)
{
    QWidget* f = ui::find_form(QLatin1String(name));
    return f && f->isVisible();
}

using screen::reset_screen;

}  // namespace order::forms
