// Small helpers of the order side's window code: showing a control that may not
// exist, and the till screen's reset.
#pragma once
#include "kasa/screen/overlays.h"

#include <QWidget>

namespace order::forms {

inline void set_visible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

using screen::reset_screen;

}  // namespace order::forms
