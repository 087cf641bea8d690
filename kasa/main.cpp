// The till.
#include "common/io/folders.h"
#include "kasa/screen/handler_table.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"

#include <QApplication>

namespace {

// The till screen's builders and event procedures, where start-up calls them.
void wire_till_screen()
{
    install_screen_handlers();
    StartupHooks& h = startup_hooks();
    h.build_menu_page_a = build_menu_page_a;
    h.build_menu_page_b = build_menu_page_b;
    h.build_menu_page_c = build_menu_page_c;
    h.build_menu_page_d = build_menu_page_d;
    h.build_virtual_restaurant_form = [](double n) { build_virtual_restaurant_form(int(n)); };
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    io::set_program_folder(QDir::currentPath());
    reset_till();
    wire_till_screen();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return main_program(arguments.join(QLatin1Char(' ')));
}
