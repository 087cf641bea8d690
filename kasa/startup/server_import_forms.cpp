#include "kasa/startup/server_import_forms.h"

#include "kasa/order/order_handlers.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QWidget>

namespace startup {

void TillImportScreen::show_news()
{
    kasa::services().cashier_news.get().show_news(ui::main_form());
}

void TillImportScreen::reload_prices()
{
    // The files were replaced within the same second as they may have been read:
    // they are read again whatever their time stamps say.
    order::Catalogue& c = kasa::till().catalogue;
    c.products_file_date = QDateTime();
    c.menu_file_date = QDateTime();
    order::load_product_tables();
    screen::build_menu_page_a(ui::main_form());
    screen::build_menu_page_b(ui::main_form());
    screen::build_menu_page_c(ui::main_form());
    screen::build_menu_page_d(ui::main_form());
    screen::build_virtual_restaurant_form(-1, ui::main_form());
}

void TillServerImport::import()
{
    TillImportScreen screen;
    import_server_data(screen);
    if (QWidget* background = ui::main_form())
        background->repaint();
}

}  // namespace startup
