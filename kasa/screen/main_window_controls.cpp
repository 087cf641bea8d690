#include "kasa/screen/main_window_controls.h"

#include "common/ui/kit.h"

void build_main_window_controls()
{
    if (QWidget* frm3 = ui::find_form(QStringLiteral("frm3")))
        frm3->hide();
}
