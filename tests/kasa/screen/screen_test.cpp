// The till window's order controls, the menu pages, the extras panel and the
// virtual-restaurant page, built offscreen and touched by name and index.
#include "common/ui/kit.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/order_model.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/services.h"
#include "kasa/screen/extras_panel.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/look.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "tests/support/window_dump.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <string_view>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <gtest/gtest.h>

using namespace screen;
using fiscal::PrinterMode;
using kasa::reset_till;
using kasa::till;
using kasa::Till;
using order::add_product;
using order::build_order_keypad;
using order::load_product_tables;

namespace {

// A timer of the till window frm3 by its name; null without one.
io::ClockTimer* main_window_timer(const QString& name)
{
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    return frm3 ? frm3->findChild<io::ClockTimer*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

struct Window : ::testing::Test {
    probe::TempFolders folders;
    order::OrderScreen order_screen;
    order::CheckoutScreen payment_screen;
    void SetUp() override
    {
        reset_till();
        kasa::services().order_view.set(&order_screen);
        order::provide_till_screen_keys(kasa::services());
        kasa::services().payment_screen.set(&payment_screen);
        ui::set_main_form(ui::make_form(QStringLiteral("frm1"), QString(), {0, 0, 1024, 768}));
    }
    void TearDown() override
    {
        for (const char* f : {"frm2", "frm4", "frm5", "frm25", "frm37a", "frm3", "frm1", "frm10"})
            ui::destroy_form(QLatin1String(f));
        kasa::reset_services();
    }
    static QWidget* build_frm3()
    {
        QWidget* frm3 = ui::make_form(QStringLiteral("frm3"), QStringLiteral("Obsługa kasowa.           Kasjer:"),
                                      {0, 0, 1024, 768}, ui::find_form(QStringLiteral("frm1")));
        screen::build_main_window_controls(frm3, ui::main_form());
        return frm3;
    }
    // The windows built and connected to their procedures as start-up does it.
    static QWidget* build_connected_till_window()
    {
        return build_main_window().form;
    }
    static void build_connected_pages()
    {
        build_menu_page_a(ui::main_form());
        build_menu_page_b(ui::main_form());
        build_menu_page_c(ui::main_form());
        build_menu_page_d(ui::main_form());
    }
    static void build_connected_virtual_restaurant_page(int n)
    {
        build_virtual_restaurant_form(n, ui::main_form());
    }
    void write_picture(const QString& name)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = folders.program() + QStringLiteral("/Ikonki/") + name;
        probe::write_bytes(path, {});
        image.save(path, "PNG");
    }
    // Created visible: shown with its window.
    static bool shown(const QString& name, int index = -1)
    {
        QWidget* w = probe::control(name, index);
        return w && !w->isHidden();
    }
};

QColor back_of(const QString& name, int index = -1)
{
    return screen::back_colour(probe::control(name, index));
}

// Every control of the window with its place, caption, visibility and look, in
// the order of its table (a later one on top of an earlier one), as the golden
// dump golden/till_window.txt lists them; UPDATE_GOLDENS=1 writes it anew.
TEST_F(Window, OrderControlsAreBuiltHiddenWithTheirPlacesCaptionsAndLooks)
{
    QWidget* frm3 = build_frm3();
    EXPECT_TRUE(frm3->isHidden());
    // Inside frm1, at the design screen's place.
    EXPECT_EQ(frm3->parentWidget(), ui::find_form(QStringLiteral("frm1")));
    EXPECT_FALSE(frm3->isWindow());
    EXPECT_EQ(frm3->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_TRUE(probe::matches_golden(probe::dump_controls(frm3), QStringLiteral(SCREEN_GOLDEN_DIR "/till_window.txt")));
    EXPECT_EQ(till().order.total_captions.discount, QStringLiteral("Rabat: "));
}

TEST_F(Window, CaptionsFollowTheTablesWhenTheWindowIsBuilt)
{
    const struct {
        qint32 packaging;
        const char* opak;
    } cases[] = {{150, " + Opakowanie : 1.50"}, {0, " + Opakowanie : 0.00"}, {1205, " + Opakowanie : 12.05"}};
    for (const auto& c : cases) {
        reset_till();
        till().order.packaging_price = c.packaging;
        till().catalogue.product_at(1).name = QStringLiteral("Reklamówka");
        till().catalogue.product_at(2).name = QStringLiteral("Dostawa");
        till().order.order_list_scroll = 3;
        build_frm3();
        EXPECT_EQ(probe::caption(QStringLiteral("opak")), QString::fromUtf8(c.opak));
        EXPECT_EQ(probe::caption(QStringLiteral("reklamowka")), QStringLiteral("Reklamówka"));
        EXPECT_EQ(probe::caption(QStringLiteral("dostaw")), QStringLiteral("Dostawa"));
        EXPECT_EQ(probe::caption(QStringLiteral("graf"), 0), QStringLiteral("3"));
    }
}

TEST_F(Window, TimersHaveTheirIntervalsAndStartAsThePrinterAndScaleSay)
{
    const struct {
        qint32 printer_mode, scale_mode;
        bool tmr, wagatimer;
    } modes[] = {{PrinterMode::fiscal_printer, 0, false, false},
                 {PrinterMode::no_printer_found, 0, true, false},
                 {PrinterMode::fiscal_printer, 1, false, true},
                 {PrinterMode::price_editor, 2, true, false}};
    for (const auto& m : modes) {
        reset_till();
        till().fiscal.printer_mode = m.printer_mode;
        till().startup.scale_mode = m.scale_mode;
        build_frm3();
        const struct {
            const char* name;
            int interval;
            bool active;
        } timers[] = {{"tmr", 1000, m.tmr},         {"tmra", 500, false},    {"puls", 500, false},
                      {"pulsdelay", 10000, false},  {"testtel", 250, false}, {"wagatimer", 500, m.wagatimer},
                      {"htmr", 5000, false}};
        for (const auto& t : timers) {
            SCOPED_TRACE(t.name);
            io::ClockTimer* timer = main_window_timer(QLatin1String(t.name));
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->interval(), t.interval);
            EXPECT_EQ(timer->isActive(), t.active);
        }
        start_clock_timer();
        io::ClockTimer* tmr = main_window_timer(QStringLiteral("tmr"));
        EXPECT_TRUE(tmr->isActive());
        // A second login leaves the ticking clock at its pace.
        ASSERT_TRUE(QTest::qWaitFor([tmr] { return tmr->remainingTime() < 980; }));
        start_clock_timer();
        EXPECT_LT(tmr->remainingTime(), 985);
    }
    EXPECT_EQ(ui::find_form(QStringLiteral("frm3"))->findChildren<io::ClockTimer*>().size(), 7);
}

// The window's struct holds its seven timers, the ones the window carries by name.
TEST_F(Window, TheWindowsStructHoldsItsTimers)
{
    QWidget* frm3 = build_frm3();
    const screen::TillWindow& w = screen::till_window();
    const std::pair<const char*, io::ClockTimer*> timers[] = {{"tmr", w.tmr},         {"tmra", w.tmra},
                                                              {"puls", w.puls},       {"pulsdelay", w.pulsdelay},
                                                              {"testtel", w.testtel}, {"wagatimer", w.wagatimer},
                                                              {"htmr", w.htmr}};
    for (const auto& [name, timer] : timers) {
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer, frm3->findChild<io::ClockTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) << name;
    }
}

TEST_F(Window, PicturesAreLoadedWhenPresentAndLeftEmptyOtherwise)
{
    // Without the Ikonki folder everything is built, with empty pictures.
    build_frm3();
    EXPECT_NE(probe::control(QStringLiteral("ncszes")), nullptr);
    for (const auto& [name, index] : std::initializer_list<std::pair<const char*, int>>{
             {"abonament", -1}, {"kart", -1}, {"pusty", -1}, {"banknot", 0}, {"banknot", 3}})
        EXPECT_FALSE(screen::has_picture(probe::control(QLatin1String(name), index))) << name;
    EXPECT_TRUE(qobject_cast<QPushButton*>(probe::control(QStringLiteral("strzalka"), 3))->icon().isNull());

    // Three of the four banknotes: all four stay empty.
    for (const char* f : {"karta klienta.jpg", "bg_wood.jpg", "strzalkalewa.bmp", "dziesieczlotych.jpg",
                          "dwadziesciazlotych.jpg", "piecdziesiatzlotych.jpg"})
        write_picture(QLatin1String(f));
    build_frm3();
    EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("abonament"))));
    EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("pusty"))));
    EXPECT_FALSE(qobject_cast<QPushButton*>(probe::control(QStringLiteral("strzalka"), 3))->icon().isNull());
    EXPECT_TRUE(qobject_cast<QPushButton*>(probe::control(QStringLiteral("strzalka"), 4))->icon().isNull());
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(screen::has_picture(probe::control(QStringLiteral("banknot"), k))) << k;

    // The virtual-restaurant background keeps the picture's own size.
    build_virtual_restaurant_form(-1, ui::main_form());
    EXPECT_EQ(ui::find_as<QLabel>(QStringLiteral("tloi1"))->pixmap().size(), QSize(8, 8));
    EXPECT_FALSE(screen::has_picture(probe::control(QStringLiteral("tembo"))));

    write_picture(QStringLiteral("stozlotych.jpg"));
    build_frm3();
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(screen::has_picture(probe::control(QStringLiteral("banknot"), k))) << k;
}

// Small product and menu tables.
struct Pages : Window {
    void SetUp() override
    {
        Window::SetUp();
        Till& t = till();
        const auto product = [&t](int p, const QString& name, const char* price, int kind = 0) {
            t.catalogue.product_at(p).name = name;
            // The "*cena=" text as the file holds it.
            t.catalogue.product_at(p).price = QString::fromLatin1(price);
            t.catalogue.product_at(p).set_price_list_place(0, double(kind));
        };
        product(0, QStringLiteral("Nic"), "0");
        product(1, QStringLiteral("Pierogi ruskie z cebulką i boczkiem"), "12.50");
        product(2, QStringLiteral("Kotlet schabowy"), "24.00");
        product(3, QStringLiteral("Kompot"), "4.50");
        product(4, QStringLiteral("xxx"), "0", 4);
        product(5, QStringLiteral("Pizza własna"), "20.00", 3);
        product(6, QStringLiteral("Ser"), "3.00");
        product(7, QStringLiteral("Pieczarki"), "2.50");
        t.catalogue.product_at(5).set_price_list_place(1, 6);
        t.catalogue.product_at(5).set_price_list_place(2, 7);
        const auto entry = [&t](int i, int p, int second = 0) {
            t.catalogue.entry_at(i).set_product(0, p);
            t.catalogue.entry_at(i).set_product(1, second);
        };
        entry(0, 1);
        entry(1, 2, 3);
        t.catalogue.entry_at(1).caption = QStringLiteral("Obiad dnia");
        t.catalogue.entry_at(1).price = 1250;
        entry(2, 2, 3);
        entry(3, 4);
        entry(4, 5);
        entry(10, 3);
        entry(102, 3);
        entry(334, 2);
        entry(401, 3);
        entry(512, 2);
        // A photo of product 2 and a picture of its own for menu place 10.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString photos = order::photo_folder(t);
        QDir().mkpath(photos);
        ASSERT_TRUE(image.save(photos + QStringLiteral("kotlet.png")));
        ASSERT_TRUE(image.save(photos + QStringLiteral("miejsce10.png")));
        t.catalogue.product_at(2).link = photos + QStringLiteral("kotlet.png");
        t.catalogue.entry_at(10).picture_path = QStringLiteral("miejsce10.png");
    }
    static void build_pages()
    {
        build_connected_pages();
    }
};

TEST_F(Pages, ItemsShowNamesAndPricesFromTheTables)
{
    build_pages();
    const struct {
        int i;
        const char* text;
        bool tag;
        const char* tag_caption;
        bool set;
        bool picture;
    } cells[] = {
        {0, "Pierogi ruskie  12.50", false, " podreczne ", false, false},
        {1, "Obiad dnia 12.50", false, " podreczne ", true, true},
        {2, "Kotlet schabowy 24.00", false, " podreczne ", true, true},
        {3, "", false, " podreczne ", false, false},
        {4, "", true, "Pizza własna", false, false},
        {10, "Kompot 4.50", false, " podreczne ", false, true},
        {11, "Nic 0", false, " podreczne ", false, false},
        {102, "Kompot 4.50", false, " Pizza ", false, false},
        {334, "Kotlet schabowy 24.00", false, " Pizza ", false, true},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), c.i), QString::fromUtf8(c.text));
        EXPECT_EQ(shown(QStringLiteral("mmenu"), c.i), c.tag);
        EXPECT_EQ(probe::caption(QStringLiteral("mmenu"), c.i), QString::fromUtf8(c.tag_caption));
        EXPECT_EQ(shown(QStringLiteral("mzest"), c.i), c.set);
        EXPECT_EQ(shown(QStringLiteral("mimg"), c.i), c.picture);
        EXPECT_EQ(screen::has_picture(probe::control(QStringLiteral("mimg"), c.i)), c.picture);
        EXPECT_FALSE(shown(QStringLiteral("mbrak"), c.i));
        EXPECT_FALSE(shown(QStringLiteral("mzamowienie"), c.i));
    }
    // Only the caption is cut: the product keeps its whole name.
    EXPECT_EQ(till().catalogue.product(1).name, QStringLiteral("Pierogi ruskie z cebulką i boczkiem"));

    // Grid places, forms and the pages' own keys.
    EXPECT_EQ(probe::geometry(QStringLiteral("mimg"), 334), QRect(10 + 135 * 4, 85 + 155 * 3, 120, 100));
    EXPECT_EQ(probe::geometry(QStringLiteral("mtxt"), 121), QRect(145, 500, 120, 40));
    EXPECT_EQ(probe::geometry(QStringLiteral("mzamowienie"), 203), QRect(415, 145, 95, 20));
    EXPECT_EQ(probe::control(QStringLiteral("mimg"), 5), nullptr);
    for (const char* f : {"frm2", "frm4", "frm5", "frm25"}) {
        QWidget* form = ui::find_form(QLatin1String(f));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->geometry(), QRect(330, 0, 694, 768));
        EXPECT_EQ(form->windowTitle(), QString(29, QLatin1Char(' ')) + QStringLiteral("Wydawka Wirmola"));
        EXPECT_EQ(form->parentWidget(), ui::find_form(QStringLiteral("frm1")));
        EXPECT_TRUE(form->isHidden());
    }
    EXPECT_EQ(probe::caption(QStringLiteral("kasadwa"), 3), QStringLiteral("Transakcja odłożona"));
    EXPECT_EQ(probe::control(QStringLiteral("kasadwa"), 3)->parentWidget(), ui::find_form(QStringLiteral("frm5")));
    EXPECT_EQ(probe::caption(QStringLiteral("dbrak")), QStringLiteral("1/2 porcji"));
    EXPECT_EQ(probe::geometry(QStringLiteral("bkasa")), QRect(552, 700, 120, 60));
    EXPECT_EQ(probe::caption(QStringLiteral("cmenud")), QStringLiteral("WIECZÓR"));

    // A rebuild shows the tables as they now stand, with no controls left over.
    till().catalogue.product_at(3).price = QStringLiteral("5.00");
    build_menu_page_b(ui::main_form());
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 102), QStringLiteral("Kompot 5.00"));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm4"))->findChildren<QWidget*>(QStringLiteral("mtxt")).size(), 20);
}

TEST_F(Pages, SelectedTabsCarryTheirMarks)
{
    build_pages();
    const struct {
        const char* tab;
        bool bold;
        int frame;
        bool emphasis;
        QColor back;
    } tabs[] = {
        {"amenua", true, screen::frame_selected_tab, true, {200, 255, 255}},
        {"amenub", false, screen::frame_key, false, {255, 200, 200}},
        {"amenud", false, screen::frame_key, false, {150, 150, 150}},
        {"bmenua", false, screen::frame_key, false, {190, 245, 245}},
        {"bmenub", true, screen::frame_selected_tab, true, {255, 200, 200}},
        {"cmenuc", true, screen::frame_selected_tab, true, {200, 255, 200}},
        {"dmenuc", true, screen::frame_key, false, {200, 255, 200}},
        {"dmenud", false, screen::frame_selected_tab, true, {180, 180, 180}},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        QWidget* w = probe::control(QLatin1String(t.tab));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().bold(), t.bold);
        EXPECT_EQ(screen::frame_code(w), t.frame);
        EXPECT_EQ(w->font().underline(), t.emphasis);
        EXPECT_EQ(screen::back_colour(w), t.back);
    }
}

// The face a control asks for (a face missing on this machine is asked for first).
QString face_of(const QWidget* w)
{
    return w->font().families().value(0, w->font().family());
}

TEST_F(Pages, PageKeysAndGridCellsHaveTheirPlacesAndLooks)
{
    build_pages();
    build_virtual_restaurant_form(-1, ui::main_form());
    build_virtual_restaurant_form(4, ui::main_form());
    const QColor none;
    // Without the till window the X keys take the default text colour.
    const QColor x_back = QApplication::palette().color(QPalette::WindowText);
    const struct {
        const char* name;
        int index;
        QRect place;
        const char* caption;
        const char* face;  // nullptr: the default face
        double size;
        bool bold;
        QColor back, fore;
        int frame, placement;
        bool shown;
    } controls[] = {
        {"czamknij", -1, {620, 10, 50, 50}, "X", "inkpen2 chords", 36, true, x_back, {255, 0, 0}, 10, 2, true},
        {"cmenua", -1, {10, 5, 140, 60}, "MENU", nullptr, 12, false, {190, 245, 245}, none, 10, 2, true},
        {"cmenub", -1, {160, 5, 140, 60}, "ZESTAWY", nullptr, 12, false, {255, 200, 200}, none, 10, 2, true},
        {"cmenuc", -1, {310, 5, 140, 60}, "NAPOJE", nullptr, 12, true, {200, 255, 200}, none, 11, 2, true},
        {"cmenud", -1, {460, 5, 140, 60}, "WIECZÓR", nullptr, 12, false, {150, 150, 150}, none, 10, 2, true},
        {"cpolowa", -1, {10, 700, 120, 60}, "+ Extra", "arial black", 12, false, {225, 144, 244}, none, 10, 2, true},
        {"copakowanie", -1, {140, 700, 120, 60}, "+ Opakow.", "arial black", 12, false, {244, 225, 144}, none, 10, 2, true},
        {"cbrak", -1, {270, 700, 120, 60}, "1/2 porcji", "arial black", 12, false, {144, 225, 244}, none, 10, 2, true},
        {"ckasa", -1, {552, 700, 120, 60}, "KASA", "arial black", 22, false, {240, 240, 240}, none, 10, 2, true},
        {"kasadwa", 3, {422, 700, 120, 60}, "Transakcja odłożona", "arial black", 12, false, {255, 0, 0},
         {255, 255, 255}, 10, 2, true},
        {"mzest", 212, {310, 320, 60, 15}, " Zestaw ", "arial", 8, true, {240, 240, 240}, {10, 10, 10}, 0, 0, false},
        {"mmenu", 212, {290, 282, 100, 16}, " Pizza ", "arial", 8, true, {160, 255, 160}, none, 0, 2, false},
        {"mtxt", 212, {280, 345, 120, 40}, "Nic 0", "arial", 12, true, none, none, 0, 0, true},
        {"mbrak", 212, {280, 240, 120, 100}, "X", "comic sans ms", 72, false, none, {255, 0, 0}, 0, 0, false},
        {"mzamowienie", 212, {280, 300, 95, 20}, "Zamówione", "comic sans ms", 12, false, {255, 0, 0},
         {255, 255, 255}, 0, 0, false},
        // The virtual-restaurant page: made with its page, then the hidden keys of a filling.
        {"tembo1", -1, {190, 10, 322, 60}, "Wirtualna Restauracja", "comic", 18, false, none, {0, 0, 105}, 12, 1, true},
        {"exzamknija", -1, {620, 10, 50, 50}, "X", "inkpen2 chords", 36, true, x_back, {255, 0, 0}, 10, 2, true},
        {"exkasa", -1, {552, 700, 120, 60}, "KASA", "arial black", 22, false, {240, 240, 240}, none, 10, 2, true},
        {"expolowaa", -1, {10, 700, 120, 60}, "Extra", "arial black", 12, false, {225, 144, 244}, none, 10, 2, true},
        {"exmenua", -1, {10, 5, 140, 60}, "MENU", nullptr, 12, false, {190, 245, 245}, none, 10, 2, false},
        {"exmenuc", -1, {310, 5, 140, 60}, "NAPOJE", nullptr, 12, true, {200, 255, 200}, none, 10, 2, false},
        {"exmenud", -1, {460, 5, 140, 60}, "WIECZÓR", nullptr, 12, false, {180, 180, 180}, none, 11, 2, false},
        {"exopakowanie", -1, {140, 700, 120, 60}, "+ Opakow.", "arial black", 12, false, {244, 225, 144}, none, 10, 2,
         false},
        {"exbrak", -1, {270, 700, 120, 60}, "Mini", "arial black", 12, false, {144, 225, 244}, none, 10, 2, false},
        {"mtxt", 412, {280, 345, 120, 40}, "Nic 0", "arial", 12, true, none, {0, 0, 0}, 0, 0, true},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        QWidget* w = probe::control(QLatin1String(c.name), c.index);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.place);
        EXPECT_EQ(ui::caption(w), QString::fromUtf8(c.caption));
        if (c.face) {
            EXPECT_EQ(face_of(w), QLatin1String(c.face));
        }
        EXPECT_EQ(w->font().pointSizeF(), c.size);
        EXPECT_EQ(w->font().bold(), c.bold);
        if (c.back.isValid()) {
            EXPECT_EQ(screen::back_colour(w), c.back);
        }
        if (c.fore.isValid()) {
            EXPECT_EQ(screen::fore_colour(w), c.fore);
        }
        EXPECT_EQ(screen::frame_code(w), c.frame);
        EXPECT_EQ(w->property("placement").toInt(), c.placement);
        EXPECT_EQ(!w->isHidden(), c.shown);
    }
    // The dish picture, the caption and the cross: fitted, transparent, multi-line.
    auto* picture = qobject_cast<QLabel*>(probe::control(QStringLiteral("mimg"), 212));
    EXPECT_EQ(picture->geometry(), QRect(280, 240, 120, 100));
    EXPECT_TRUE(picture->hasScaledContents());
    EXPECT_EQ(screen::back_colour(picture), QColor(255, 255, 255));
    EXPECT_EQ(screen::frame_code(picture), screen::frame_row);
    EXPECT_TRUE(probe::control(QStringLiteral("mtxt"), 212)->property("transparent").toBool());
    EXPECT_TRUE(qobject_cast<QLabel*>(probe::control(QStringLiteral("mtxt"), 212))->wordWrap());
    EXPECT_TRUE(probe::control(QStringLiteral("mbrak"), 212)->property("transparent").toBool());
    EXPECT_TRUE(qobject_cast<QLabel*>(probe::control(QStringLiteral("kasadwa"), 3))->wordWrap());
    auto* wood = qobject_cast<QLabel*>(probe::control(QStringLiteral("tloi1")));
    EXPECT_FALSE(wood->hasScaledContents());
    EXPECT_EQ(wood->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(screen::back_colour(wood), QColor(200, 200, 255));
    EXPECT_EQ(screen::back_colour(probe::control(QStringLiteral("tlog"))), QColor(200, 200, 255));
    EXPECT_EQ(probe::geometry(QStringLiteral("tlog")), QRect(0, 0, 1000, 1000));

    // Made in the order of the tables, so that later controls lie over earlier ones.
    QStringList made;
    for (QObject* o : ui::find_form(QStringLiteral("frm5"))->children()) {
        const int index = o->property("index").toInt();
        if (o->isWidgetType() && index <= 200)
            made << o->objectName() + (index >= 0 ? QString::number(index) : QString());
    }
    const QStringList expected = QStringLiteral("tlog czamknij cmenua cmenub cmenuc cmenud cpolowa copakowanie cbrak "
                                                "ckasa kasadwa3 mimg200 mzest200 mmenu200 mtxt200 mbrak200 "
                                                "mzamowienie200")
                                     .split(QLatin1Char(' '));
    EXPECT_EQ(made, expected);
}

// Each touched item and key of a page runs its procedure, as start-up connects them.
TEST_F(Pages, TouchingItemsAndKeysRunTheirProcedures)
{
    build_connected_pages();
    Till& t = till();
    QWidget* frm1 = ui::find_form(QStringLiteral("frm1"));
    QWidget* frm4 = ui::find_form(QStringLiteral("frm4"));
    QWidget* frm5 = ui::find_form(QStringLiteral("frm5"));
    frm1->show();
    const auto show_frm4 = [frm4] {
        frm4->show();
        frm4->raise();
    };
    show_frm4();

    // A dish, and the cross, the name tag and the "ordered" mark over it, are touches
    // on that dish: its menu entry is the one taken.
    const struct {
        const char* control;
        int index;
    } dishes[] = {{"mimg", 111}, {"mbrak", 102}, {"mmenu", 104}, {"mzamowienie", 113}};
    for (const auto& d : dishes) {
        SCOPED_TRACE(d.control);
        show_frm4();
        probe::control(QLatin1String(d.control), d.index)->show();
        EXPECT_TRUE(probe::press(QLatin1String(d.control), d.index));
        EXPECT_EQ(t.order.last_product_button, d.index);
    }

    // The page's own tab does nothing; another page's tab shows that page.
    show_frm4();
    t.order.current_menu_tab = 1;
    EXPECT_TRUE(probe::click(QStringLiteral("bmenub")));
    EXPECT_EQ(t.order.shown_menu_tab, 0);
    EXPECT_TRUE(frm4->isVisible());
    EXPECT_TRUE(probe::click(QStringLiteral("bmenuc")));
    EXPECT_EQ(t.order.current_menu_tab, 2);
    EXPECT_EQ(t.order.shown_menu_tab, 2);
    EXPECT_TRUE(frm5->isVisible());

    // The modifiers: "+ Extra" and "1/2 porcji" mark the last line's portion,
    // "+ Opakow." switches the packaging on.
    show_frm4();
    t.order.lines.append(order::OrderLine{1});  // a dish to mark
    const int last = int(t.order.lines.size());
    ASSERT_GT(last, 0);
    EXPECT_TRUE(probe::click(QStringLiteral("bpolowa")));
    EXPECT_EQ(t.order.lines.value(last - 1).pol, 1);
    EXPECT_TRUE(probe::click(QStringLiteral("bbrak")));
    EXPECT_EQ(t.order.lines.value(last - 1).pol, 2);
    EXPECT_FALSE(t.order.order_packaging);
    EXPECT_TRUE(probe::click(QStringLiteral("bopakowanie")));
    EXPECT_TRUE(t.order.order_packaging);

    // The held-transaction key has no procedure yet.
    show_frm4();
    EXPECT_TRUE(probe::click(QStringLiteral("kasadwa"), 2));
    EXPECT_TRUE(frm4->isVisible());

    // KASA hides the pages for the checkout, unless a payment is under way.
    QWidget* keypad = build_order_keypad(ui::main_form()).form;
    keypad->show();
    EXPECT_TRUE(probe::click(QStringLiteral("bkasa")));
    EXPECT_TRUE(frm4->isVisible());
    keypad->hide();
    EXPECT_TRUE(probe::click(QStringLiteral("bkasa")));
    EXPECT_FALSE(frm4->isVisible());

    // The close key hides every page.
    show_frm4();
    frm5->show();
    EXPECT_TRUE(probe::click(QStringLiteral("bzamknij")));
    EXPECT_FALSE(frm4->isVisible());
    EXPECT_FALSE(frm5->isVisible());

    // A touch on the page's background closes the overlays: the extras panel goes.
    order_screen.show_extras_panel(5);
    ASSERT_TRUE(shown(QStringLiteral("tloi")));
    show_frm4();
    EXPECT_TRUE(probe::press(QStringLiteral("tlof"), -1));
    EXPECT_FALSE(shown(QStringLiteral("tloi")));

    // A touch on the set mark, which lies over the dish picture, is a touch on the dish.
    t.order.last_product_button = 0;
    ui::find_form(QStringLiteral("frm2"))->show();
    ui::find_form(QStringLiteral("frm2"))->raise();
    ASSERT_TRUE(shown(QStringLiteral("mzest"), 1));
    const QPoint mark = probe::control(QStringLiteral("mzest"), 1)->mapTo(frm1, QPoint(30, 7));
    QTest::mousePress(frm1->windowHandle(), Qt::LeftButton, Qt::NoModifier, mark);
    QTest::mouseRelease(frm1->windowHandle(), Qt::LeftButton, Qt::NoModifier, mark);
    probe::settle();
    EXPECT_EQ(t.order.last_product_button, 1);
}

TEST_F(Pages, ExtrasPanelIsSizedByItsExtrasAndHidesAllItEverMade)
{
    const struct {
        int extras;
        int height;
    } sizes[] = {{0, 156}, {1, 156}, {5, 156}, {6, 300}, {10, 300}, {11, 444}, {15, 444}, {16, 588}, {19, 588}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.extras);
        till().catalogue.product_at(20).price_list.clear();
        till().catalogue.product_at(20).set_price_list_place(0, 3);
        for (int k = 1; k <= s.extras; ++k)
            till().catalogue.product_at(20).set_price_list_place(k, k % 2 ? 6 : 7);
        show_extras_panel(20, ui::main_form());
        const QRect panel = probe::geometry(QStringLiteral("tloi"));
        EXPECT_EQ(panel.size(), QSize(643, s.height));
        EXPECT_EQ(panel.center().x(), 512);
        EXPECT_TRUE(shown(QStringLiteral("tloi")));
        EXPECT_EQ(till().catalogue.entry(349).product(0), 3);
        if (s.extras == 0) {
            EXPECT_EQ(probe::control(QStringLiteral("mimg"), 350), nullptr);
        }
        if (s.extras > 0) {
            EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 350), QStringLiteral("Ser 3.00"));
            EXPECT_EQ(till().catalogue.entry(350).product(0), 6);
        }
    }
    // A larger opening, then a smaller one: a hide hides every button ever made.
    till().catalogue.product_at(20).price_list.clear();
    till().catalogue.product_at(20).set_price_list_place(0, 3);
    for (int k = 1; k <= 3; ++k)
        till().catalogue.product_at(20).set_price_list_place(k, 6);
    show_extras_panel(20, ui::main_form());
    EXPECT_EQ(probe::geometry(QStringLiteral("tloi")), QRect(191, 306, 643, 156));
    show_extras_panel(-1, ui::main_form());
    EXPECT_FALSE(shown(QStringLiteral("tloi")));
    for (int i = 350; i < 369; ++i)
        EXPECT_FALSE(shown(QStringLiteral("mimg"), i)) << i;
    till().catalogue.product_at(20).price_list.clear();
    till().catalogue.product_at(20).set_price_list_place(0, 3);
    till().catalogue.product_at(20).set_price_list_place(1, 7);
    show_extras_panel(20, ui::main_form());
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 350), QStringLiteral("Pieczarki 2.50"));
    EXPECT_EQ(probe::geometry(QStringLiteral("mimg"), 350), QRect(205, 324, 108, 90));
    EXPECT_EQ(probe::geometry(QStringLiteral("mtxt"), 350), QRect(200, 421, 108, 40));
    EXPECT_EQ(probe::control(QStringLiteral("mtxt"), 350)->font().pointSizeF(), 10.8);
    EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->findChildren<QWidget*>(QStringLiteral("mtxt")).size(), 19);
}

// A touch that opens the panel or the brand page anew, made on a button of that
// same panel or page: the touched button is made anew while its own touch runs.
TEST_F(Pages, TouchedButtonsThatOpenTheirOwnPanelOrPageAgain)
{
    Till& t = till();
    // Product 8, itself an extras product, is one of product 5's extras.
    t.catalogue.product_at(8).name = QStringLiteral("Dodatki");
    t.catalogue.product_at(8).price = QStringLiteral("1.00");
    t.catalogue.product_at(8).set_price_list_place(0, 3);
    t.catalogue.product_at(8).set_price_list_place(1, 7);
    t.catalogue.product_at(5).set_price_list_place(3, 8);
    ui::find_form(QStringLiteral("frm1"))->show();
    order_screen.show_extras_panel(5);
    EXPECT_EQ(probe::caption(QStringLiteral("mmenu"), 352), QStringLiteral("Dodatki"));
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 352));
    probe::settle();
    EXPECT_TRUE(shown(QStringLiteral("tloi")));
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 350), QStringLiteral("Pieczarki 2.50"));
    EXPECT_FALSE(shown(QStringLiteral("mimg"), 351));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->findChildren<QWidget*>(QStringLiteral("mimg")).size(), 3);

    // The brand's own button on its page fills the page again.
    t.catalogue.entry_at(403).set_product(0, 4);
    build_connected_virtual_restaurant_page(-1);
    build_connected_virtual_restaurant_page(4);
    EXPECT_FALSE(shown(QStringLiteral("mmenu"), 403));
    probe::control(QStringLiteral("mimg"), 403)->show();
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 403));
    probe::settle();
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 401), QStringLiteral("Kompot 4.50"));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm37a"))->findChildren<QWidget*>(QStringLiteral("mimg")).size(), 20);
}

TEST(ExtrasPanelAlone, HidingBeforeAnyOpeningHidesNothing)
{
    reset_till();
    show_extras_panel(-1, ui::main_form());
    EXPECT_FALSE(till().screen.extras_frame_made);
}

TEST_F(Pages, VirtualRestaurantPageIsMadeThenFilledByBrand)
{
    build_connected_virtual_restaurant_page(-1);
    QWidget* form = ui::find_form(QStringLiteral("frm37a"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->geometry(), QRect(330, 0, 693, 767));
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(probe::caption(QStringLiteral("tembo1")), QStringLiteral("Wirtualna Restauracja"));
    EXPECT_EQ(probe::caption(QStringLiteral("expolowaa")), QStringLiteral("Extra"));
    EXPECT_EQ(probe::control(QStringLiteral("mimg"), 401), nullptr);

    build_connected_virtual_restaurant_page(4);
    EXPECT_FALSE(form->isHidden());
    EXPECT_EQ(till().order.current_menu_tab, 4);
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 401), QStringLiteral("Kompot 4.50"));
    EXPECT_EQ(probe::caption(QStringLiteral("mmenu"), 400), QStringLiteral(" menu podreczne "));
    EXPECT_EQ(screen::fore_colour(probe::control(QStringLiteral("mtxt"), 401)), QColor(0, 0, 0));
    EXPECT_TRUE(probe::control(QStringLiteral("exbrak"))->isHidden());
    EXPECT_EQ(probe::caption(QStringLiteral("exbrak")), QStringLiteral("Mini"));
    EXPECT_EQ(screen::frame_code(probe::control(QStringLiteral("exmenud"))), screen::frame_selected_tab);

    build_connected_virtual_restaurant_page(5);
    EXPECT_EQ(probe::caption(QStringLiteral("tembo1")), QStringLiteral("Smakol"));
    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 512), QStringLiteral("Kotlet schabowy 24.00"));
    EXPECT_TRUE(probe::control(QStringLiteral("mtxt"), 401)->isHidden());

    // The banner's frame code rises with each touch; KASA does what akasa does: it
    // hides the pages, this one with them, unless a payment is under way.
    ui::find_form(QStringLiteral("frm1"))->show();
    EXPECT_EQ(screen::frame_code(probe::control(QStringLiteral("tembo1"))), 12);
    EXPECT_TRUE(probe::click(QStringLiteral("tembo1")));
    EXPECT_TRUE(probe::click(QStringLiteral("tembo1")));
    EXPECT_EQ(screen::frame_code(probe::control(QStringLiteral("tembo1"))), 14);
    QWidget* keypad = build_order_keypad(ui::main_form()).form;
    keypad->show();
    EXPECT_TRUE(probe::click(QStringLiteral("exkasa")));
    EXPECT_FALSE(form->isHidden());
    keypad->hide();
    EXPECT_TRUE(probe::click(QStringLiteral("exkasa")));
    EXPECT_TRUE(form->isHidden());
}

}  // namespace

namespace {

TEST_F(Pages, PagesAndTheExtrasPanelLieOverTheTillWindow)
{
    QWidget* frm3 = build_frm3();
    build_connected_pages();
    QWidget* frm1 = ui::find_form(QStringLiteral("frm1"));
    frm1->show();
    frm3->show();
    QWidget* frm4 = ui::find_form(QStringLiteral("frm4"));
    frm4->show();
    const auto owner_of = [frm1](QPoint at) {
        QWidget* w = frm1->childAt(at);
        while (w && w->parentWidget() != frm1)
            w = w->parentWidget();
        return w;
    };
    EXPECT_EQ(owner_of({700, 400}), frm4);
    EXPECT_EQ(owner_of({100, 400}), frm3);
    show_extras_panel(5, ui::main_form());
    EXPECT_EQ(frm1->childAt(QPoint(512, 384))->objectName(), QStringLiteral("tloi"));
    EXPECT_EQ(frm1->childAt(QPoint(250, 370)), probe::control(QStringLiteral("mimg"), 350));
    show_extras_panel(-1, ui::main_form());

    // A virtual-restaurant dish touched on a page brought to the front opens its
    // page over that page, though the page was made earlier.
    build_connected_virtual_restaurant_page(-1);
    QWidget* frm37a = ui::find_form(QStringLiteral("frm37a"));
    frm4->raise();
    till().catalogue.entry_at(103).set_product(0, 4);
    probe::control(QStringLiteral("mimg"), 103)->show();
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 103));
    EXPECT_TRUE(frm37a->isVisible());
    EXPECT_EQ(owner_of({700, 400}), frm37a);
}

}  // namespace

namespace {

TEST_F(Pages, WholeTillWindowBuildsWithItsFirstHalfAndThePages)
{
    build_main_window();
    build_pages();
    build_virtual_restaurant_form(-1, ui::main_form());
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    ASSERT_NE(frm3, nullptr);
    EXPECT_TRUE(frm3->isHidden());
    EXPECT_EQ(frm3->parentWidget(), ui::find_form(QStringLiteral("frm1")));
    // The first half's controls lie under the second half's.
    QWidget* panel = probe::control(QStringLiteral("tlo"), 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(probe::control(QStringLiteral("dodaj"))->parentWidget(), frm3);
    const QList<QWidget*> order = frm3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(order.indexOf(probe::control(QStringLiteral("stankasy"))), order.indexOf(probe::control(QStringLiteral("abonament"))));
    // The X keys take the panel's fore colour as their back colour.
    const QColor panel_fore = screen::fore_colour(panel);
    EXPECT_EQ(back_of(QStringLiteral("kasownikrabat")), panel_fore);
    for (const char* x : {"azamknij", "dzamknij", "exzamknija"})
        EXPECT_EQ(back_of(QLatin1String(x)), panel_fore) << x;
    EXPECT_EQ(main_window_timer(QStringLiteral("htmr"))->interval(), 5000);
}

// A page built after the deferred and checkout keys were painted takes the looks
// the till window last painted; a till window built anew has painted none.
TEST_F(Pages, APageBuiltAfterTheKeysWerePaintedTakesTheirLooks)
{
    const struct {
        DeferredKeys deferred;
        Shown checkout;
        bool held_shown;
        QColor held_back;
        QColor checkout_back;
    } cases[] = {
        {DeferredKeys::red, Shown::off, true, QColor(255, 0, 0), QColor(255, 255, 255)},
        {DeferredKeys::on, Shown::on, true, QColor(240, 240, 240), QColor(240, 240, 240)},
        {DeferredKeys::off, Shown::off, false, {}, QColor(255, 255, 255)},
    };
    build_main_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.deferred));
        paint_deferred_keys(c.deferred);
        paint_checkout_keys(c.checkout);
        const MenuPage& page = build_menu_page_b(ui::main_form());
        paint_page_keys(page);
        EXPECT_EQ(!page.kasadwa->isHidden(), c.held_shown);
        if (c.held_shown) {
            EXPECT_EQ(back_colour(page.kasadwa), c.held_back);
        }
        EXPECT_EQ(back_colour(page.kasa), c.checkout_back);
    }

    // Hidden and greyed keys are not carried over to the next till window's pages.
    build_main_window();
    const MenuPage& page = build_menu_page_b(ui::main_form());
    paint_page_keys(page);
    EXPECT_FALSE(page.kasadwa->isHidden());
    EXPECT_EQ(back_colour(page.kasa), QColor(240, 240, 240));
}

}  // namespace

namespace {

// The till Firma/Kasa1 with the test catalogue of the order tests.
void put_test_catalogue(const probe::TempFolders& folders)
{
    till().startup.company_name = QStringLiteral("Firma");
    till().startup.till_name = QStringLiteral("Kasa1");
    for (const char* f : {"produkty.baz", "menu.baz"})
        probe::write_bytes(folders.program() + QStringLiteral("/Firma/Kasa1/") + QLatin1String(f),
                           probe::read_bytes(QStringLiteral(ORDER_TEST_DATA "/") + QLatin1String(f)));
}

// The till window and the pages over the test catalogue, driven by touches.
TEST_F(Window, TouchedMenuItemsBecomeOrderRows)
{
    put_test_catalogue(folders);
    load_product_tables();
    build_connected_till_window();
    build_connected_pages();
    build_connected_virtual_restaurant_page(-1);
    ui::find_form(QStringLiteral("frm1"))->show();
    ui::find_form(QStringLiteral("frm3"))->show();

    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 0), QStringLiteral("Kotlet schabowy 12.00"));
    EXPECT_TRUE(probe::click(QStringLiteral("dodaj")));
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm2"))->isVisible());
    // Availability marks: "Zupa" is shown crossed out, a hidden entry is not shown.
    EXPECT_TRUE(probe::visible(QStringLiteral("mbrak"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("mtxt"), 14));
    // A touched dish also ends the scale polling.
    main_window_timer(QStringLiteral("wagatimer"))->start();
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 0));
    EXPECT_FALSE(main_window_timer(QStringLiteral("wagatimer"))->isActive());
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 2));
    EXPECT_TRUE(probe::click(QStringLiteral("abrak")));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Kotlet schabowy: 12"));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 1), QStringLiteral("Pierogi: 6"));
    EXPECT_TRUE(probe::caption(QStringLiteral("lbl"), 2).isEmpty());
    EXPECT_EQ(probe::caption(QStringLiteral("rabaty"), 1), QStringLiteral("Suma: 17.50 zł."));
    EXPECT_EQ(probe::caption(QStringLiteral("rabaty"), 3), QStringLiteral("Do zapłaty: 17.50 zł."));
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 2));

    // The tab of another page, then a dish there; the delete key of the first row.
    EXPECT_TRUE(probe::click(QStringLiteral("amenub")));
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm4"))->isVisible());
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 100));
    EXPECT_TRUE(probe::caption(QStringLiteral("lbl"), 2).startsWith(QStringLiteral("Zupa pomidorowa")))
        << probe::caption(QStringLiteral("lbl"), 2).toStdString();
    EXPECT_TRUE(probe::click(QStringLiteral("kasownik"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Pierogi: 6"));
    EXPECT_TRUE(probe::caption(QStringLiteral("lbl"), 2).isEmpty());
}

// Every key of the till window whose procedure is built runs it when touched, as
// start-up connects them; the keys whose procedures are not built do nothing yet.
TEST_F(Window, MainWindowKeysRunTheirProcedures)
{
    put_test_catalogue(folders);
    load_product_tables();
    QWidget* frm3 = build_connected_till_window();
    build_connected_pages();
    ui::find_form(QStringLiteral("frm1"))->show();
    frm3->show();
    Till& t = till();
    const auto show = [](const char* name, int index = -1) {
        QWidget* w = probe::control(QLatin1String(name), index);
        w->setEnabled(true);
        w->show();
    };

    // DODAJ with an empty order: the order screen drawn anew and the MENU page shown.
    EXPECT_TRUE(probe::click(QStringLiteral("dodaj")));
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm2"))->isVisible());
    add_product(0);
    add_product(2);
    ASSERT_EQ(int(t.order.lines.size()), 2);

    // The row picture and the badge of a row with a line: one more; the quantity keys.
    EXPECT_TRUE(probe::press(QStringLiteral("img"), 1));
    EXPECT_EQ(order::order_quantity(t), 2);
    EXPECT_TRUE(probe::press(QStringLiteral("imgwiele"), 1));
    EXPECT_EQ(order::order_quantity(t), 3);
    EXPECT_TRUE(probe::click(QStringLiteral("rodejmij")));
    EXPECT_EQ(order::order_quantity(t), 2);
    EXPECT_TRUE(probe::click(QStringLiteral("rdodaj")));
    EXPECT_EQ(order::order_quantity(t), 3);

    // The delete key of a row takes its line; the loyalty key collects points instead.
    EXPECT_TRUE(probe::click(QStringLiteral("kasownik"), 0));
    EXPECT_EQ(int(t.order.lines.size()), 1);
    EXPECT_TRUE(probe::caption(QStringLiteral("lbl"), 0).startsWith(QStringLiteral("Pierogi")))
        << probe::caption(QStringLiteral("lbl"), 0).toStdString();
    show("kasownikrabat");
    EXPECT_TRUE(probe::click(QStringLiteral("kasownikrabat")));
    EXPECT_EQ(t.order.loyalty_mode, QStringLiteral("+"));

    // The card opens the chooser; a touch on the order panel tlo(3), an order line
    // or the background closes it again; the order-number strip tlo(1) leaves it.
    const auto chooser_shown = [] { return probe::visible(QStringLiteral("fakt"), 1); };
    const struct {
        std::function<bool()> touch;
        bool closes;
    } touches[] = {
        {[] { return probe::click(QStringLiteral("lbl"), 6); }, true},
        {[] { return probe::click(QStringLiteral("tlo"), 1); }, false},
        {[] { return probe::click(QStringLiteral("tlo"), 3); }, true},
        {[] { return probe::press(QStringLiteral("tloa"), -1); }, true},
    };
    for (const auto& t : touches) {
        for (int k = 0; k <= 3; ++k)
            probe::control(QStringLiteral("fakt"), k)->hide();
        EXPECT_TRUE(probe::press(QStringLiteral("abonament"), -1));
        EXPECT_TRUE(chooser_shown());
        EXPECT_TRUE(t.touch());
        EXPECT_EQ(chooser_shown(), !t.closes);
    }

    // Keys whose procedures are not built yet: nothing changes.
    EXPECT_TRUE(probe::press(QStringLiteral("abonament"), -1));
    show("banknot", 2);
    EXPECT_TRUE(probe::click(QStringLiteral("fakt"), 2));
    EXPECT_TRUE(probe::press(QStringLiteral("banknot"), 2));
    EXPECT_TRUE(probe::click(QStringLiteral("funkcje")));
    EXPECT_TRUE(chooser_shown());
    EXPECT_EQ(int(t.order.lines.size()), 1);

    // The arrows page through the cashier's orders; the indicator comes back to the
    // current one.
    t.order.cashier_receipt_count = 2;
    show("strzalka", 3);
    EXPECT_TRUE(probe::press(QStringLiteral("strzalka"), 3));
    EXPECT_EQ(t.order.order_list_scroll, -1);
    show("graf", 0);
    EXPECT_TRUE(probe::press(QStringLiteral("graf"), 0));
    EXPECT_EQ(t.order.order_list_scroll, 0);
}

// What start-up runs of the order screen: the tables before the pages are built,
// then the empty order panel, whose painters hide the deferred-transaction keys
// while nothing is held and show the main keys and the order panel.
TEST_F(Window, StartUpFillsThePagesAndShowsAnIdlePanel)
{
    put_test_catalogue(folders);
    load_product_tables();
    build_connected_till_window();
    build_connected_pages();
    order::refresh_main_keys();
    screen::set_main_keys(screen::Shown::on);
    ui::find_form(QStringLiteral("frm1"))->show();
    ui::find_form(QStringLiteral("frm3"))->show();

    EXPECT_EQ(probe::caption(QStringLiteral("mtxt"), 0), QStringLiteral("Kotlet schabowy 12.00"));
    for (int k = 0; k <= 4; ++k)
        EXPECT_TRUE(probe::control(QStringLiteral("kasadwa"), k)->isHidden()) << k;
    EXPECT_TRUE(probe::visible(QStringLiteral("tlo"), 3));
    EXPECT_EQ(screen::back_colour(probe::control(QStringLiteral("tlo"), 3)), QColor(255, 255, 100));
    EXPECT_TRUE(probe::visible(QStringLiteral("nowy")));
    EXPECT_EQ(screen::fore_colour(probe::control(QStringLiteral("kasa"))), QColor(220, 220, 220));

    // An order being taken hides the main keys and lights the checkout key; a held
    // transaction paints the deferred keys red.
    EXPECT_TRUE(probe::click(QStringLiteral("dodaj")));
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("nowy")));
    EXPECT_EQ(screen::back_colour(probe::control(QStringLiteral("tlo"), 3)), QColor(255, 255, 255));
    EXPECT_EQ(screen::fore_colour(probe::control(QStringLiteral("kasa"))), QColor(0, 0, 0));
    till().order.checkout_kind = 1;
    order::show_basket();
    EXPECT_EQ(screen::back_colour(probe::control(QStringLiteral("kasadwa"), 2)), QColor(255, 0, 0));
    EXPECT_FALSE(probe::control(QStringLiteral("kasadwa"), 2)->isHidden());
    // Cancel with a held transaction arms the blinking; the next dish ends it.
    EXPECT_TRUE(probe::click(QStringLiteral("anuluj")));
    EXPECT_TRUE(main_window_timer(QStringLiteral("pulsdelay"))->isActive());
    EXPECT_TRUE(probe::press(QStringLiteral("mimg"), 0));
    EXPECT_FALSE(main_window_timer(QStringLiteral("pulsdelay"))->isActive());
}

}  // namespace
