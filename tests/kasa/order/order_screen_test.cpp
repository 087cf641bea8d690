// The order screen offscreen: menu items touched by name and index, the order
// rows read back from their controls.
#include "tests/kasa/order/order_fixture.h"

#include "common/ui/kit.h"
#include "common/ui/yes_no.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/support/ui_probe.h"

#include <QLabel>

using order::add_product;
using order::hide_phone_order_screen;
using order::set_discount_keys;
using order::show_menu_item_marks;
using order::show_phone_order_screen;
using order::till_screen_keys;

namespace {

// The till window and the MENU page built and connected as start-up does, on the
// screen: the background form, the till window and the page shown.
void build_controls()
{
    QWidget* background = ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1024, 768));
    ui::set_main_form(background);
    background->show();
    screen::build_main_window();
    screen::build_menu_page_a(ui::main_form());
    ui::find_form(QStringLiteral("frm3"))->show();
    ui::find_form(QStringLiteral("frm2"))->show();
}

// The other pages and the virtual-restaurant page, and the supplier orders' forms
// that their "Anuluj" hides.
void build_pages_and_panel()
{
    screen::build_menu_page_b(ui::main_form());
    screen::build_menu_page_c(ui::main_form());
    screen::build_menu_page_d(ui::main_form());
    screen::build_virtual_restaurant_form(-1, ui::main_form());
    for (const char* f : {"frm23", "frm24"})
        ui::make_form(QLatin1String(f), QString(), QRect(0, 0, 1024, 768));
}

QStringList shown_pages()
{
    QStringList out;
    for (const char* f : {"frm2", "frm4", "frm5", "frm25", "frm37", "frm37a"}) {
        if (ui::find_form(QLatin1String(f))->isVisible())
            out << QLatin1String(f);
    }
    return out;
}

}  // namespace

class OrderScreen : public OrderFixture {
protected:
    // The demo's catalogue on a fresh till, which reads its files (not the tables
    // read from the test catalogue's).
    void load_demo_catalogue()
    {
        for (const char* f : {"produkty.baz", "menu.baz"})
            probe::write_bytes(till_path(QLatin1String(f)),
                               probe::read_bytes(QStringLiteral(DEMO_DATA "/") + QLatin1String(f)));
        t = &kasa::reset_till();
        t->startup.company_name = QStringLiteral("Firma");
        t->startup.till_name = QStringLiteral("Kasa1");
        order::load_product_tables();
    }
};

namespace {
constexpr int zupa_entry = 1;  // menu entry of the soup in the test catalogue
}  // namespace

TEST_F(OrderScreen, TouchingMenuItemsFillsTheOrderRows)
{
    build_controls();
    show_menu_item_marks();
    EXPECT_TRUE(probe::visible(QStringLiteral("mbrak"), 1));   // availability 1: the mark
    EXPECT_FALSE(probe::visible(QStringLiteral("mbrak"), 0));

    ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 1));
    ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
    probe::settle();
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Zupa pomidorowa: 8"));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 1), QStringLiteral("Kotlet schabowy: 12"));
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 2));
    EXPECT_EQ(probe::caption(QStringLiteral("rabaty"), 1), QStringLiteral("Suma: 20.00 zł."));

    ASSERT_TRUE(probe::click(QStringLiteral("abrak")));
    EXPECT_EQ(probe::caption(QStringLiteral("extraplus"), 1), QStringLiteral("Pół"));
    EXPECT_TRUE(probe::visible(QStringLiteral("extraplus"), 1));

    ASSERT_TRUE(probe::click(QStringLiteral("kasownik"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Kotlet schabowy:6"));
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 1), QString());
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 1));
    EXPECT_EQ(probe::caption(QStringLiteral("rabaty"), 3), QStringLiteral("Do zapłaty: 6.00 zł."));
}

TEST_F(OrderScreen, ShiftTouchTurnsAvailabilityAndPhoneLookRestoresRows)
{
    build_controls();
    show_menu_item_marks();
    ASSERT_TRUE(probe::visible(QStringLiteral("mbrak"), 1));
    till_screen_keys().menu_pages.mimg_MouseDown(1, 1, 1, 0, 0);  // with a fiscal printer: "1" becomes "2"
    EXPECT_FALSE(probe::visible(QStringLiteral("mbrak"), 1));
    EXPECT_EQ(lines(), 0);

    add_product(0);
    add_product(0);
    till_screen_keys().menu_pages.brak_Click(-1);
    EXPECT_TRUE(probe::visible(QStringLiteral("extraplus"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("extraplus"), 0));
    show_phone_order_screen();
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("lbl"), 0));
    hide_phone_order_screen();
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 0));
    EXPECT_TRUE(probe::visible(QStringLiteral("extraplus"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("extraplus"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 2));

    // The look is entered while the till window is off the screen (the login form
    // is open): the rows' own visibility is what comes back.
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    frm3->hide();
    show_phone_order_screen();
    frm3->show();
    hide_phone_order_screen();
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 0));
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 1));
    EXPECT_TRUE(probe::visible(QStringLiteral("extraplus"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("extraplus"), 0));

    ui::find_form(QStringLiteral("frm2"))->hide();
    till_screen_keys().order_keys.show_menu();  // an open order: the page of the current tab is shown again
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm2"))->isVisible());
    EXPECT_EQ(lines(), 2);
}

TEST_F(OrderScreen, RowPicturesChangeTheQuantityOrAskToRepeatTheReceipt)
{
    build_controls();
    QWidget* frm16 = ui::build_yes_no_window({}, {}).form;
    add_product(zupa_entry);

    struct Case {
        const char* what;
        std::function<void()> touch;
        int quantity;
    };
    const QList<Case> cases = {
        {"picture of a row with a line: one more", [] { till_screen_keys().order_keys.img_MouseDown(0, 1, 0, 0, 0); }, 2},
        {"badge of a row with a line: one more", [] { till_screen_keys().order_keys.imgwiele_MouseDown(0, 1, 0, 0, 0); }, 3},
        {"picture of an empty row: one less", [] { till_screen_keys().order_keys.img_MouseDown(3, 1, 0, 0, 0); }, 2},
        {"badge of an empty row: nothing", [] { till_screen_keys().order_keys.imgwiele_MouseDown(3, 1, 0, 0, 0); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.touch();
        EXPECT_EQ(order::order_quantity(*t), c.quantity);
    }
    EXPECT_EQ(probe::caption(QStringLiteral("imgwiele"), 0), QStringLiteral("2"));

    // The last row's picture asks to print the last receipt again, only while it
    // has not been printed again already.
    t->fiscal.last_receipt_state = fiscal::LastReceipt::repeating;
    till_screen_keys().order_keys.img_MouseDown(7, 1, 0, 0, 0);
    EXPECT_EQ(t->reports.pending_action, 0);
    EXPECT_FALSE(frm16->isVisible());
    t->fiscal.last_receipt_state = fiscal::LastReceipt::printed;
    till_screen_keys().order_keys.img_MouseDown(7, 1, 0, 0, 0);
    EXPECT_EQ(t->reports.pending_action, 7);
    EXPECT_TRUE(frm16->isVisible());
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")),
              ui::confirmation_text(QStringLiteral("Czy powtórzyć ostatnią transakcje?")));
    EXPECT_EQ(order::order_quantity(*t), 2);
}

TEST_F(OrderScreen, TabAndCloseKeysShowAndHideThePages)
{
    build_controls();
    build_pages_and_panel();
    struct Case {
        const char* what;
        std::function<void()> touch;
        QStringList pages;   // page forms shown afterwards
        int current, shown;  // current_menu_tab, shown_menu_tab
    };
    const QList<Case> cases = {
        {"ZESTAWY from MENU", [] { till_screen_keys().menu_pages.menub_Click(-1); }, {QStringLiteral("frm4")}, 1, 1},
        {"NAPOJE from ZESTAWY", [] { till_screen_keys().menu_pages.menuc_Click(-1); }, {QStringLiteral("frm5")}, 2, 2},
        {"WIECZÓR from NAPOJE", [] { till_screen_keys().menu_pages.menud_Click(-1); }, {QStringLiteral("frm25")}, 3, 3},
        {"MENU from WIECZÓR", [] { till_screen_keys().menu_pages.menua_Click(-1); }, {QStringLiteral("frm2")}, 0, 0},
        {"DODAJ shows the page of the current tab",
         [this] {
             t->order.current_menu_tab = 4;
             till_screen_keys().order_keys.show_menu();
         },
         {QStringLiteral("frm37a")}, 4, 0},
        {"the virtual restaurant's X goes back to the chosen tab",
         [] {
             ui::find_form(QStringLiteral("frm37"))->show();
             ASSERT_TRUE(probe::click(QStringLiteral("exzamknija")));
         },
         {}, 0, 0},
        {"X of a page closes every page",
         [] {
             for (const char* f : {"frm2", "frm4", "frm37", "frm37a"})
                 ui::find_form(QLatin1String(f))->show();
             till_screen_keys().menu_pages.zamknij_Click(-1);
         },
         {}, 0, 0},
        {"the question window losing the focus closes them too",
         [] {
             for (const char* f : {"frm5", "frm25"})
                 ui::find_form(QLatin1String(f))->show();
             screen::hide_menu_pages();  // the yes/no window losing the focus
         },
         {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.touch();
        EXPECT_EQ(shown_pages(), c.pages);
        EXPECT_EQ(t->order.current_menu_tab, c.current);
        EXPECT_EQ(t->order.shown_menu_tab, c.shown);
    }

    // "Anuluj" of the supplier orders hides their forms (through the service that
    // holds them), the menu page frm25 and the basket picture.
    for (const char* f : {"frm23", "frm24", "frm25"})
        ui::find_form(QLatin1String(f))->show();
    probe::control(QStringLiteral("logkosz"))->show();
    order::close_supplier_orders();
    for (const char* f : {"frm23", "frm24", "frm25"})
        EXPECT_FALSE(ui::find_form(QLatin1String(f))->isVisible()) << f;
    EXPECT_FALSE(probe::visible(QStringLiteral("logkosz")));

    // The chooser key opens the four choices, and a second touch closes them.
    till_screen_keys().order_keys.abonament_MouseDown(0, 1, 0, 0, 0);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(probe::visible(QStringLiteral("fakt"), i)) << i;
    till_screen_keys().order_keys.abonament_MouseDown(0, 1, 0, 0, 0);
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(probe::visible(QStringLiteral("fakt"), i)) << i;
}

TEST_F(OrderScreen, FullRedrawDiscountKeysAndCancelOfAnEmptyOrder)
{
    build_controls();
    build_pages_and_panel();

    // With an empty order and none open, DODAJ redraws the whole order screen first:
    // the customer of the last order goes and the order gets a new stamp.
    t->order.customer_number = QStringLiteral("17");
    t->order.customer_points = 12;
    t->order.order_list_scroll = -2;
    t->order.order_stamp.clear();
    till_screen_keys().order_keys.show_menu();
    EXPECT_EQ(t->order.customer_number, QString());
    EXPECT_EQ(t->order.customer_points, 0);
    EXPECT_EQ(t->order.order_list_scroll, 0);
    EXPECT_FALSE(t->order.order_stamp.isEmpty());
    EXPECT_EQ(shown_pages(), QStringList{QStringLiteral("frm2")});

    // The discount keys: on shows the group (the title "Zestawy obiadowe" only over
    // a set), off hides it with the quantity badge.
    const QList<QPair<const char*, int>> group = {{"tlo", 5}, {"tlo", 4}, {"rabaty", 1}, {"rabaty", 2}, {"rabaty", 3},
                                                  {"rabaty", 4}, {"rdodaj", -1}, {"rodejmij", -1}, {"rlinia", -1}};
    set_discount_keys(screen::Shown::on);
    for (const auto& [name, index] : group)
        EXPECT_EQ(probe::visible(QLatin1String(name), index), QLatin1String(name) != QLatin1String("tlo") || index != 4)
            << name << index;
    EXPECT_FALSE(probe::visible(QStringLiteral("rabatzestaw")));
    probe::control(QStringLiteral("rabatzestaw"))->show();
    EXPECT_TRUE(probe::visible(QStringLiteral("rlinia")));
    set_discount_keys(screen::Shown::off);
    for (const auto& [name, index] : group)
        EXPECT_FALSE(probe::visible(QLatin1String(name), index)) << name << index;
    EXPECT_FALSE(probe::visible(QStringLiteral("rabatzestaw")));

    // Cancel with no order: only the receipt total, the stored orders and the
    // quantity go back; a held transaction starts the pay-key reminder.
    QList<screen::Blink> blink;
    fakes->view.blink = [&blink](screen::Blink b) { blink << b; };
    order::StoredOrder stored;
    stored.amount = 2500;
    t->order.groups = {stored};
    t->order.order_quantity = 4;
    t->order.checkout_kind = 1;
    till_screen_keys().order_keys.cancel_order();
    EXPECT_TRUE(t->order.groups.isEmpty());
    EXPECT_EQ(t->order.receipt_total, 0);
    EXPECT_EQ(order::order_quantity(*t), 1);
    EXPECT_EQ(blink, QList<screen::Blink>{screen::Blink::start});
    EXPECT_EQ(lines(), 0);

    // In the telephone mode the redraw puts the kitchen caption on the till window.
    t->order.phone_order_mode = true;
    order::refresh_order_screen();
    QWidget* caption = probe::control(QStringLiteral("kuchenku"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(probe::caption(QStringLiteral("kuchenku")), QStringLiteral("Zamówienie do kuchni"));
    EXPECT_EQ(caption->geometry(), QRect(360, 710, 400, 60));
    EXPECT_EQ(caption->font().pointSizeF(), 18);
}

TEST_F(OrderScreen, DemoCatalogueSellsItsSet)
{
    load_demo_catalogue();
    add_product(100);  // Zestaw obiadowy: soup, cutlet and compote for 32.00
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(0), QStringLiteral("Zupa pomidorowa: 3"));
    EXPECT_EQ(order::basket_captions(*t).sum, QStringLiteral("Suma: 32.00 zł."));
    add_product(3);    // weighed: no scale yet
    EXPECT_EQ(messages, QStringList{QStringLiteral("Brak odczytu")});
    add_product(10);   // extras: the panel opens, no line
    EXPECT_EQ(lines(), 3);
}

// The order's panel on the demo catalogue: its title "Zestawy obiadowe" stands
// over an order that holds a set (a menu entry of several products), never over
// fries or a cutlet and soup; the price x quantity line and its keys serve every
// order. Given up or paid, the order leaves no panel ("0.00 zł x 1") behind.
TEST_F(OrderScreen, ThePanelsTitleStandsOverASetAndNoOrderLeavesNoPanel)
{
    load_demo_catalogue();
    build_controls();
    const struct {
        const char* order;
        std::initializer_list<int> entries;
        bool set;
    } cases[] = {
        {"fries", {4}, false},
        {"cutlet and soup", {0, 1}, false},
        {"Zestaw obiadowy", {100}, true},
        {"fries, then Zestaw pierogowy", {4, 101}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        for (const int k : c.entries)
            add_product(k);
        EXPECT_TRUE(probe::visible(QStringLiteral("tlo"), 5));
        EXPECT_EQ(probe::visible(QStringLiteral("tlo"), 4), c.set);
        EXPECT_TRUE(probe::visible(QStringLiteral("rabaty"), 4));
        EXPECT_TRUE(probe::visible(QStringLiteral("rdodaj")));
        till_screen_keys().order_keys.cancel_order();
        for (const char* name : {"tlo", "rabaty"})
            EXPECT_FALSE(probe::visible(QLatin1String(name), 4)) << name;
        EXPECT_FALSE(probe::visible(QStringLiteral("rdodaj")));
    }
    // A redraw of an order with nothing in it takes the panel away.
    add_product(100);
    t->order.lines.clear();
    t->order.order_open = false;
    order::show_basket();
    for (const auto& [name, index] : QList<QPair<const char*, int>>{{"tlo", 5}, {"tlo", 4}, {"rabaty", 4}, {"rdodaj", -1}})
        EXPECT_FALSE(probe::visible(QLatin1String(name), index)) << name << index;
}

TEST_F(OrderScreen, PagingBackToTheCurrentOrderGivesTheRowsTheirPhotosAgain)
{
    build_controls();
    t->order.current_cashier = QStringLiteral("Anna");
    t->order.cashier_receipt_count = 1;
    probe::write_bytes(order::order_par_path(*t),
                       "\r\n~004=10:00:00\r\n*002=Zupa pomidorowa. 8   x 1\r\n*end=\r\n'n\r\n#8.00#\r\n"
                       "_Anna=----------------------\r\n");
    till_screen_keys().order_keys.strzalka_MouseDown(3, 1, 0, 0, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Zupa pomidorowa: 8"));
    EXPECT_TRUE(probe::visible(QStringLiteral("img"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("img"), 1));  // read-only: an empty row hides its photo
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 0));

    till_screen_keys().order_keys.strzalka_MouseDown(4, 1, 0, 0, 0);
    add_product(0);
    add_product(1);
    for (int r = 0; r < 8; ++r) {
        EXPECT_TRUE(probe::visible(QStringLiteral("lbl"), r)) << r;
        EXPECT_TRUE(probe::visible(QStringLiteral("img"), r)) << r;
    }
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 1));
}
