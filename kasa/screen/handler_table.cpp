#include "kasa/screen/handler_table.h"

#include "kasa/screen/connections.h"
#include "kasa/handlers.h"
#include "kasa/screen/menu_pages.h"

void install_screen_handlers()
{
    // The screen's own.
    handlers::set_click(QStringLiteral("exkasa_Click"), exkasa_Click);
    handlers::set_click(QStringLiteral("tembo1_Click"), tembo1_Click);
}
