// The kitchen's windows at the till started from the demo folder (its kitchen
// system switched on): the kitchen order table of the telephone mode with its
// markers, the served orders, the receipt handed over through paragon.txt, and
// the kitchen panel as the kitchen station would build it.
#include "common/text/codec.h"
#include "kasa/fiscal/receipt_file.h"
#include "kasa/order/kitchen_panel.h"
#include "kasa/order/kitchen_table.h"
#include "kasa/order/login_form.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/receipt_handover.h"
#include "kasa/screen/look.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/order/till_screen_keys.h"
#include "tests/kasa/order/counter_till.h"

#include <QFile>

using namespace order;
using kasa::till;
using probe::caption;
using probe::visible;

namespace {

using KitchenWindows = CounterTill;

QWidget* page_marker(int entry)
{
    return screen::cell_of(screen::menu_page(entry / 100).cells, entry).mzamowienie;
}

}  // namespace

// A telephone order goes to the table and marks its product on the menu page;
// a row's text turns its priority over, its " X " cancels it; "Wydania" empties
// the rows and hides the markers.
TEST_F(KitchenWindows, TelephoneOrdersFillTheTableAndMarkTheirProducts)
{
    const QString zam = fresh.folders.desktop() + QStringLiteral("/Kuchnia.zam");
    till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
    ASSERT_TRUE(till().order.phone_order_mode);
    EXPECT_TRUE(visible(QStringLiteral("zam_lista")));
    EXPECT_FALSE(visible(QStringLiteral("tabela_zam"), 0));

    add_product(0);
    add_product(1);
    EXPECT_TRUE(till().order.lines.isEmpty());
    EXPECT_EQ(caption("tabela_zam", 0), QStringLiteral(" Kotlet schabowy"));
    EXPECT_EQ(caption("tabela_zam", 1), QStringLiteral(" Zupa pomidorowa"));
    for (int row : {0, 1}) {
        EXPECT_TRUE(visible(QStringLiteral("tabela_zama"), row)) << row;
        EXPECT_FALSE(visible(QStringLiteral("tabela_zamb"), row)) << row;
        EXPECT_FALSE(page_marker(row)->isHidden()) << row;
        EXPECT_EQ(ui::caption(page_marker(row)), QString::fromUtf8("Zamówione"));
    }
    EXPECT_TRUE(page_marker(2)->isHidden());
    EXPECT_EQ(probe::read_bytes(zam).count('~'), 2);

    ASSERT_TRUE(probe::click(QStringLiteral("tabela_zam"), 0));
    EXPECT_TRUE(visible(QStringLiteral("tabela_zamb"), 0));
    EXPECT_TRUE(probe::read_bytes(zam).startsWith("~107/000=1("));
    ASSERT_TRUE(probe::click(QStringLiteral("tabela_zamb"), 0));
    EXPECT_FALSE(visible(QStringLiteral("tabela_zamb"), 0));

    ASSERT_TRUE(probe::click(QStringLiteral("zam_key"), 1));
    EXPECT_FALSE(visible(QStringLiteral("tabela_zam"), 0));
    EXPECT_TRUE(page_marker(0)->isHidden());
    EXPECT_EQ(screen::frame_code(probe::control(QStringLiteral("zam_key"), 1)), screen::frame_selected_tab);
    ASSERT_TRUE(probe::click(QStringLiteral("zam_key"), 0));
    EXPECT_TRUE(visible(QStringLiteral("tabela_zam"), 1));

    ASSERT_TRUE(probe::click(QStringLiteral("tabela_zama"), 0));
    EXPECT_EQ(caption("tabela_zam", 0), QStringLiteral(" Zupa pomidorowa"));
    EXPECT_FALSE(visible(QStringLiteral("tabela_zam"), 1));
    EXPECT_TRUE(page_marker(0)->isHidden());
    EXPECT_EQ(text::from_cp1250(probe::read_bytes(zam)).count(QLatin1Char('~')), 1);

    // The telephone mode ends: the table and the markers go.
    till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
    EXPECT_FALSE(visible(QStringLiteral("zam_lista")));
    EXPECT_TRUE(page_marker(1)->isHidden());
}

// The served orders' pictures show while the till waits, and the phone key takes
// their file; a dish without a picture shows its name.
TEST_F(KitchenWindows, ThePhoneKeyTakesTheServedOrders)
{
    const QString odb = fresh.folders.desktop() + QStringLiteral("/Kuchnia.odb");
    probe::write_bytes(odb, "~1#\r\n~2#\r\n");
    io::advance_clock(1000);
    ASSERT_TRUE(screen::till_window().testtel->isActive());
    QStringList shown;
    for (int k : {0, 1})
        probe::on_show(probe::control(QStringLiteral("kuchimg"), k), [&](QWidget* w) { shown << ui::caption(w); });
    till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Kompot"), QStringLiteral("Woda mineralna")}));
    EXPECT_FALSE(screen::till_window().testtel->isActive());
    EXPECT_FALSE(QFile::exists(odb));
    EXPECT_FALSE(till().order.phone_order_mode);
    for (int k : {0, 1})
        EXPECT_FALSE(visible(QStringLiteral("kuchimg"), k)) << k;
}

// Served dishes waiting make the phone icon blink over the plain telephone key in
// the telephone mode as out of it (the mode's own key, which wears the icon's
// picture, is put away meanwhile); the key takes them and the mode stays as it was.
TEST_F(KitchenWindows, ServedDishesBlinkOverThePlainKeyInAndOutOfTheTelephoneMode)
{
    const screen::TillWindow& w = screen::till_window();
    // What a finger meets at the telephone key's place.
    const auto on_top = [&w] {
        QWidget* row = w.logtelefon->parentWidget();
        QWidget* top = row->childAt(w.logtelefon->geometry().center());
        return top ? top->objectName() : QString();
    };
    for (const bool phone_mode : {false, true}) {
        SCOPED_TRACE(phone_mode ? "in the telephone mode" : "out of it");
        if (phone_mode)
            till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
        ASSERT_EQ(till().order.phone_order_mode, phone_mode);
        EXPECT_EQ(on_top(), phone_mode ? QStringLiteral("telend") : QStringLiteral("logtelefon"));
        probe::write_bytes(fresh.folders.desktop() + QStringLiteral("/Kuchnia.odb"), "~1#\r\n");
        io::advance_clock(1000);
        ASSERT_TRUE(w.testtel->isActive());
        QStringList seen;
        for (int tick = 0; tick < 4; ++tick) {
            io::advance_clock(250);
            seen << on_top();
        }
        EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), "logtelefon logtelefona logtelefon logtelefona");
        till_screen_keys().top_row.logtelefon_MouseDown(-1, 0, 0, 0, 0);
        EXPECT_FALSE(w.testtel->isActive());
        EXPECT_EQ(till().order.phone_order_mode, phone_mode);
        EXPECT_EQ(on_top(), phone_mode ? QStringLiteral("telend") : QStringLiteral("logtelefon"));
    }
}

// The receipt being paid is written to paragon.txt and read back for payment;
// a malformed record gives block -999, a missing file is reported.
TEST_F(KitchenWindows, TheReceiptIsHandedOverThroughParagonTxt)
{
    kasa::OrderState& o = till().order;
    const QString path = fiscal::receipt_file_path();
    checkout({0, 1});
    write_receipt_file(payment_display_amount());
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Wysyłanie")});
    EXPECT_EQ(fiscal::receipt_file_record_count(path), 1);
    ckeylog_Click(9);  // C: back to the order
    till_screen_keys().order_keys.cancel_order();
    ASSERT_TRUE(o.groups.isEmpty());

    int block = last_receipt_block();
    ASSERT_EQ(block, 0);
    read_receipt_file(block);
    EXPECT_EQ(block, 0);
    ASSERT_EQ(o.groups.size(), 1);
    EXPECT_EQ(o.groups[0].positions.size(), 2);
    EXPECT_EQ(o.checkout_kind, 3);
    ASSERT_TRUE(form_shown("frm10"));
    EXPECT_EQ(caption("ckeydisp"), QStringLiteral("33.00"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("12~0~1~9~0~1~x~#\r\n");
    file.close();
    block = 1;
    read_receipt_file(block);
    EXPECT_EQ(block, fiscal::malformed_block);

    QFile::remove(path);
    messages.clear();
    block = 0;
    read_receipt_file(block);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Brak pliku paragon.txt")});
    EXPECT_EQ(block, 0);
}

// The kitchen panel and its order frames, at their places with their texts.
TEST_F(KitchenWindows, KitchenPanelBuildsWithItsPlacesAndTexts)
{
    open_kitchen_panel(ui::main_form());
    KitchenPanel& p = kitchen_panel();
    ASSERT_NE(p.form, nullptr);
    EXPECT_EQ(p.form->geometry(), QRect(0, 0, 1024, 768));
    const struct {
        const char* name;
        int index;
        QRect rect;
        const char* caption;
    } controls[] = {
        {"hstart", -1, {15, 160, 120, 90}, "Start"},
        {"hklawisz", 0, {884, 160, 125, 77}, "Zamówienia"},
        {"hklawisz", 4, {884, 504, 125, 77}, "Dostępność"},
        {"hklawisz", 5, {884, 590, 125, 77}, "Grafik"},
        {"toplista", -1, {15, 431, 180, 20}, "Najlepsze produkty"},
        {"toplistb", -1, {15, 605, 180, 20}, "Straty"},
        {"hlistb", -1, {15, 624, 180, 130},
         "1. Pierogi z kapustą\n2. Ryż\n3. Krokiety z brokułami\n4. Krokiety ser pieczarka\n5. Polędwiczki sos"},
        {"hnazwa", 0, {20, 88, 970, 75}, "    Ziemniaki"},
        {"hnazwa", 20, {20, 1788, 970, 75}, "    Ziemniaki"},
        {"htempo", 3, {500, 358, 120, 45}, "12 /godz."},
        {"hczaszamowienia", 0, {630, 103, 110, 45}, "-17 min."},
        {"hbrakzam", -1, {20, 300, 970, 120}, "Brak zamówień"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe::geometry(QLatin1String(c.name), c.index), c.rect);
        EXPECT_EQ(caption(QLatin1String(c.name), c.index), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(screen::back_colour(probe::control(QStringLiteral("hklawisz"), 1)), QColor(100, 200, 250));
    EXPECT_EQ(caption("hczas"), QStringLiteral("12:00"));
    // No open order: the frames are hidden and "Brak zamówień" shows.
    EXPECT_TRUE(visible(QStringLiteral("hbrakzam")));
    EXPECT_FALSE(visible(QStringLiteral("hnazwa"), 0));
    EXPECT_EQ(screen::frame_code(p.hklawisz[0]), screen::frame_selected_tab);

    // Keys 4 to 6 are not there yet and fall back to the orders.
    p.hklawisz_Click(1);
    EXPECT_FALSE(visible(QStringLiteral("hnazwa"), 0) || visible(QStringLiteral("hbrakzam")));
    p.hklawisz_Click(5);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Funkcja nieaktywna")});
    EXPECT_EQ(screen::frame_code(p.hklawisz[0]), screen::frame_selected_tab);
    EXPECT_EQ(screen::frame_code(p.hklawisz[5]), screen::frame_key);
    EXPECT_TRUE(visible(QStringLiteral("hbrakzam")));

    // An open order fills its frame.
    till().order.kitchen_order_entry = 2;
    write_kitchen_order(till(), 26, KitchenStatus::normal);
    show_kitchen_orders(KitchenView::panel);
    EXPECT_TRUE(visible(QStringLiteral("hnazwa"), 0));
    EXPECT_TRUE(visible(QStringLiteral("hgotowe"), 0));
    EXPECT_EQ(caption("hnazwa", 0), QStringLiteral("    Pierogi ruskie"));
    EXPECT_FALSE(visible(QStringLiteral("hbrakzam")));
}
