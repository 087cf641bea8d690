#include "kasa/screen/overlays.h"

#include "common/ui/kit.h"
#include "kasa/screen/menu_pages.h"

namespace screen {

void reset_screen()
{
    for (int i = 0; i <= 3; ++i) {
        if (QWidget* w = ui::find(QStringLiteral("fakt"), i))
            w->hide();
    }
    for (const char* form : {"frm15", "frm16", "frm17"}) {
        if (QWidget* f = ui::find_form(QLatin1String(form)))
            f->hide();
    }
    show_extras_panel(-1);
}

}  // namespace screen
