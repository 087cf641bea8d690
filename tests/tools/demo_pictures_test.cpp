#include "tools/demo_pictures/demo_pictures.h"

#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/order/order_handlers.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using kasa::till;
using screen::build_virtual_restaurant_form;

namespace {

// The demo folder as run-demo.sh lays it out, with the pictures the tool draws.
struct DemoFolder : ::testing::Test {
    probe::TempFolders folders;
    demo::Written written;
    void SetUp() override
    {
        const QString demo = QStringLiteral(DEMO_DIR);
        for (const char* f : {"init.inf", "menu.baz", "produkty.baz", "Bistro/Kasa1/pracownicy.baz"})
            probe::write_bytes(folders.program() + QLatin1Char('/') + QLatin1String(f),
                               probe::read_bytes(demo + QLatin1Char('/') + QLatin1String(f)));
        written = demo::write_demo_pictures(folders.program());
        kasa::reset_till();
        ui::set_main_form(ui::make_form(QStringLiteral("frm1"), QString(), {0, 0, 1024, 768}));
    }
    void TearDown() override
    {
        for (const char* f : {"frm23", "frm28", "frm2", "frm4", "frm5", "frm25", "frm37a", "frm37", "frm3", "frm1"})
            ui::destroy_form(QLatin1String(f));
    }
};

TEST_F(DemoFolder, TheTillWindowAndPagesShowEveryDrawnPicture)
{
    ASSERT_TRUE(written.error.isEmpty()) << written.error.toStdString();
    for (const QString& name : demo::icon_names())
        EXPECT_FALSE(QImage(folders.program() + QStringLiteral("/Ikonki/") + name).isNull()) << name.toStdString();

    till().startup.company_name = QStringLiteral("Bistro");
    till().startup.till_name = QStringLiteral("Kasa1");
    // The till takes the program folder's product and menu files into its folder.
    for (const char* f : {"menu.baz", "produkty.baz"})
        QFile::copy(folders.program() + QLatin1Char('/') + QLatin1String(f),
                    folders.program() + QStringLiteral("/Bistro/Kasa1/") + QLatin1String(f));
    order::load_product_tables();
    screen::build_main_window();
    screen::build_menu_page_a(ui::main_form());
    build_virtual_restaurant_form(-1, ui::main_form());
    build_virtual_restaurant_form(5, ui::main_form());

    // Every picture the till window loads by name from Ikonki.
    const struct {
        const char* name;
        int index;
    } pictures[] = {{"tloa", -1},     {"abonament", -1}, {"kart", -1},     {"pusty", -1},     {"banknot", 0},
                    {"banknot", 1},   {"banknot", 2},    {"banknot", 3},   {"logstart", -1},  {"waganormal", -1},
                    {"wagaczer", -1}, {"logkosz", -1},   {"logpausd", -1}, {"logtelefon", -1}, {"logtelefona", -1},
                    {"telend", -1},   {"loglist", -1},   {"szuflada", -1}, {"stankasy", -1},  {"tloi1", -1},
                    {"tembo", -1}};
    for (const auto& p : pictures)
        EXPECT_TRUE(screen::has_picture(probe::control(QLatin1String(p.name), p.index))) << p.name << p.index;
    for (int k = 3; k <= 4; ++k) {
        auto* arrow = qobject_cast<QPushButton*>(probe::control(QStringLiteral("strzalka"), k));
        ASSERT_TRUE(arrow);
        EXPECT_FALSE(arrow->icon().isNull()) << k;
    }
    // The cash count's pictures: every coin and note (the 200 zł note too), the
    // other coins and the coin container; the supplier-order window's six mode
    // icons, the pencil among them.
    static cashup::CashUpWindows cash_up;
    cash_up.build_cash_count_form();
    cash_up.count();
    for (int line = 0; line <= 11; ++line)
        EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("monety"), line))) << line;
    EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("monetytara"))));
    static backoffice::SupplierOrderWindows supplier_orders;
    kasa::services().supplier_orders.set(&supplier_orders);
    supplier_orders.build_forms();
    for (int icon = 1; icon <= 6; ++icon)
        EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("trybtxt"), icon))) << icon;

    // The dish photos the menu names: every shown dish of the MENU page has one.
    for (int i = 0; i <= 4; ++i)
        EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("mimg"), i))) << i;

    // A second run keeps what is there.
    EXPECT_TRUE(demo::write_demo_pictures(folders.program()).files.isEmpty());
}

}  // namespace
