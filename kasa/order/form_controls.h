// Controls and forms of the till as the order handlers reach them: by name (and
// index) through the kit; a control or form that does not exist is skipped.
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
