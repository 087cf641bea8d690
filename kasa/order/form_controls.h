// Controls of the till's forms as the order handlers reach them: by name and index
// through the kit; a control that does not exist is skipped.
#pragma once
#include "common/ui/kit.h"

#include <QWidget>

namespace order::forms {

inline QWidget* ctl(const char* name, int index = -1) { return ui::find(QLatin1String(name), index); }

inline void set_visible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

}  // namespace order::forms
