#include "kasa/screen/overlays.h"

#include "common/ui/yes_no.h"
#include "kasa/screen/extras_panel.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/services.h"

namespace screen {

void reset_screen()
{
    // A till window still waiting to be built is built with them hidden.
    for (ui::ClickLabel* key : built_till_window().fakt)
        key->hide();
    // The function menu, the yes/no window and the settings form belong to other
    // parts; one still waiting to be built is hidden.
    kasa::TillServices& s = kasa::services();
    s.function_menu.get().hide();
    if (QWidget* yes_no = ui::yes_no_window().form)
        yes_no->hide();
    s.settings_form.get().hide();
    hide_extras_panel();
}

}  // namespace screen
