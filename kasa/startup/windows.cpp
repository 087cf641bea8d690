/*
 * Binds the till's two answer handlers and its focus-loss handler to the shared yes/no form.
 */
#include "kasa/startup/windows.h"

#include "kasa/reports/confirmation.h"
#include "kasa/screen/menu_pages.h"

namespace startup {

const ui::YesNoForm& build_yes_no_window()
{
    return ui::build_yes_no_window(reports::ptak_Click, reports::pnie_Click, screen::hide_menu_pages);
}

}  // namespace startup
