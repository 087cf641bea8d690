// The order screen offscreen: menu items touched by name and index, the order
// rows read back from their controls.
#include "tests/kasa/order/order_fixture.h"

#include "common/ui/kit.h"
#include "tests/support/ui_probe.h"

#include <QLabel>

namespace {

// The controls the order handlers use, made as the window builders make them.
void build_controls()
{
    QWidget* frm3 = ui::make_form(QStringLiteral("frm3"), QString(), QRect(0, 0, 1024, 768));
    QWidget* frm2 = ui::make_form(QStringLiteral("frm2"), QString(), QRect(0, 0, 1024, 768));
    for (int r = 0; r < 8; ++r) {
        ui::make_label(frm3, QStringLiteral("lbl"), r, QRect(530, 120 + 60 * r, 300, 50));
        ui::make_label(frm3, QStringLiteral("img"), r, QRect(840, 120 + 60 * r, 50, 50));
        ui::make_label(frm3, QStringLiteral("extraplus"), r, QRect(900, 120 + 60 * r, 40, 50));
        ui::make_label(frm3, QStringLiteral("imgwiele"), r, QRect(950, 120 + 60 * r, 20, 50));
        ui::on_click(ui::make_label(frm3, QStringLiteral("kasownik"), r, QRect(980, 120 + 60 * r, 30, 50),
                                    QStringLiteral("X")),
                     kasownik_Click);
    }
    for (int i = 1; i <= 4; ++i)
        ui::make_label(frm3, QStringLiteral("rabaty"), i, QRect(530, 600 + 20 * i, 400, 20));
    ui::on_click(ui::make_label(frm2, QStringLiteral("abrak"), -1, QRect(10, 700, 100, 50)), abrak_Click);
    for (int i : {0, 1, 100}) {
        QLabel* m = ui::make_label(frm2, QStringLiteral("mimg"), i, QRect(10 + 120 * (i % 10), 100, 110, 110));
        ui::on_mouse_down(m, mimg_MouseDown);
        ui::make_label(frm2, QStringLiteral("mbrak"), i, QRect(10 + 120 * (i % 10), 90, 110, 20));
        ui::make_label(frm2, QStringLiteral("mtxt"), i, QRect(10 + 120 * (i % 10), 210, 110, 20));
    }
    frm3->show();
    frm2->show();
}

}  // namespace

using OrderScreen = OrderFixture;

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
    mimg_MouseDown(1, 1, 1, 0, 0);  // with a fiscal printer: "1" becomes "2"
    EXPECT_FALSE(probe::visible(QStringLiteral("mbrak"), 1));
    EXPECT_EQ(lines(), 0);

    add_product(0);
    add_product(0);
    abrak_Click();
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

    ui::find_form(QStringLiteral("frm2"))->hide();
    dodaj_Click();  // an open order: the page of the current tab is shown again
    EXPECT_TRUE(ui::find_form(QStringLiteral("frm2"))->isVisible());
    EXPECT_EQ(lines(), 2);
}

TEST_F(OrderScreen, DemoCatalogueSellsItsSet)
{
    for (const char* f : {"produkty.baz", "menu.baz"})
        probe::write_bytes(till_path(QLatin1String(f)), probe::read_bytes(QStringLiteral(DEMO_DATA "/") + QLatin1String(f)));
    t = &reset_till();
    t->startup.company_name = QStringLiteral("Firma");
    t->startup.till_name = QStringLiteral("Kasa1");
    load_product_tables();
    add_product(100);  // Zestaw obiadowy: soup, cutlet and compote for 32.00
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(0), QStringLiteral("Zupa pomidorowa: 3"));
    EXPECT_EQ(order::basket_captions(*t).sum, QStringLiteral("Suma: 32.00 zł."));
    add_product(3);    // weighed: no scale yet
    EXPECT_EQ(messages, QStringList{QStringLiteral("Brak odczytu")});
    add_product(10);   // extras: the panel opens, no line
    EXPECT_EQ(lines(), 3);
}

TEST_F(OrderScreen, PagingBackToTheCurrentOrderGivesTheRowsTheirPhotosAgain)
{
    build_controls();
    t->order.current_cashier = QStringLiteral("Anna");
    t->order.cashier_receipt_count = 1;
    probe::write_bytes(order::order_par_path(*t),
                       "\r\n~004=10:00:00\r\n*002=Zupa pomidorowa. 8   x 1\r\n*end=\r\n'n\r\n#8.00#\r\n"
                       "_Anna=----------------------\r\n");
    strzalka_MouseDown(3, 1, 0, 0, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 0), QStringLiteral("Zupa pomidorowa: 8"));
    EXPECT_TRUE(probe::visible(QStringLiteral("img"), 0));
    EXPECT_FALSE(probe::visible(QStringLiteral("img"), 1));  // read-only: an empty row hides its photo
    EXPECT_FALSE(probe::visible(QStringLiteral("kasownik"), 0));

    strzalka_MouseDown(4, 1, 0, 0, 0);
    add_product(0);
    add_product(1);
    for (int r = 0; r < 8; ++r) {
        EXPECT_TRUE(probe::visible(QStringLiteral("lbl"), r)) << r;
        EXPECT_TRUE(probe::visible(QStringLiteral("img"), r)) << r;
    }
    EXPECT_TRUE(probe::visible(QStringLiteral("kasownik"), 1));
}
