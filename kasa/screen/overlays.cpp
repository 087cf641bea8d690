#include "kasa/screen/overlays.h"

#include "kasa/screen/extras_panel.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"

namespace screen {

void reset_screen()
{
    // A till window still waiting to be built is built with them hidden.
    for (ui::ClickLabel* key : built_till_window().fakt)
        key->hide();
    // The function menu, the yes/no window and the settings form belong to other
    // parts; one still waiting to be built is hidden.
    for (const char* form : {"frm15", "frm16", "frm17"}) {
        if (QWidget* f = ui::built_form(QLatin1String(form)))
            f->hide();
    }
    hide_extras_panel();
}

}  // namespace screen
