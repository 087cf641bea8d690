#include "kasa/startup/windows.h"

#include "kasa/order/order_handlers.h"
#include "kasa/reports/confirmation.h"

namespace startup {

const ui::YesNoForm& build_yes_no_window()
{
    return ui::build_yes_no_window(reports::ptak_Click, reports::pnie_Click, [] { order::frm16_LostFocus(); });
}

}  // namespace startup
