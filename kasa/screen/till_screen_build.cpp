// The till screen's build: its empty forms (frm37 and the virtual-restaurant page
// frm37a), then the till window on the program's main form.
#include "common/ui/kit.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/virtual_restaurant_page.h"

namespace screen {

const TillWindow& build_main_window()
{
    build_empty_forms();
    return build_till_form(ui::main_form());
}

void build_empty_forms()
{
    make_empty_till_form();
    make_empty_virtual_restaurant_page();
}

}  // namespace screen
