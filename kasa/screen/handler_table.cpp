#include "kasa/screen/handler_table.h"

#include "kasa/screen/handlers.h"
#include "kasa/screen/menu_pages.h"

void install_screen_handlers()
{
    // The screen's own.
    screen::set_handler(QStringLiteral("exkasa_Click"), exkasa_Click);
    screen::set_handler(QStringLiteral("tembo1_Click"), tembo1_Click);
}
