// The price table in the main window offscreen: the page tabs and headers, the
// cells as the row kinds make them, scrolling and the wheel's price editing with
// real wheel events, the Ctrl clicks and the row menu through real mouse presses,
// the views, and a session whose working files match golden ones.
#include "ceny/main_window.h"
#include "ceny/wiring.h"
#include "ceny/link_window.h"
#include "ceny/price_files.h"
#include "ceny/price_tag_view.h"
#include "ceny/promotion_window.h"
#include "ceny/row_editor.h"
#include "ceny/price_window.h"
#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTextDocument>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

class Script final : public ui::Prompt {
public:
    QList<int> choices;
    QStringList popups;  // each popup's entries joined by "|", a separator line empty
    std::optional<QString> read_line(const ui::LineRequest&) override { return QString(); }
    int popup(const QStringList& entries) override
    {
        popups << entries.join(QLatin1Char('|'));
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
    QString chosen_file;
    QString choose_file(const ui::FileRequest&) override { return chosen_file; }
};

class Recorded final : public io::Notices {
public:
    QStringList messages, statuses;
    void message(const QString& text) override { messages << text; }
    void status(const QString& text) override { statuses << text; }
    // A close, as the status window shows it last.
    void close_status() override { statuses << QStringLiteral("end"); }
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

class PriceWindowTest : public ::testing::Test {
protected:
    probe::TempFolders folders;
    Script script;
    Recorded notices;
    Ceny& c = reset_ceny();

    void SetUp() override
    {
        ui::set_prompt(&script);
        io::set_notices(&notices);
        io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
        fill_fixture_till(c);
        c.group_link_on = 0;
        wiring().price().list() = {};
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("efrm1"));
        io::set_clock(QDateTime());
        io::set_notices(nullptr);
        ui::set_prompt(nullptr);
    }
    void open_window(int page = 2)
    {
        wiring().price().list().current_page = page;
        build_main_window().efrm1->show();
        probe::settle();
    }
    static QWidget* cell(int kind, int control) { return wiring().price().cell(kind, control); }
    // The editing switch (off at start) turned over by a click on its button.
    static void toggle_editing()
    {
        QWidget* w = wiring().price().filtr3;
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
        probe::settle();
    }
    // A mouse press on a cell at a pixel of it, with the keys held.
    static void press(int kind, int control, QPoint at, Qt::KeyboardModifiers keys = {},
                      Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* w = cell(kind, control);
        ASSERT_NE(w, nullptr) << cell_name(kind).toStdString() << control;
        QTest::mousePress(w, button, keys, at);
        QTest::mouseRelease(w, button, keys, at);
        probe::settle();
    }
    // One wheel notch (or delta) over a page's wheel area at a point of it.
    static void wheel(int page, QPoint at, int delta, Qt::KeyboardModifiers keys = {})
    {
        QWidget* area = wiring().price().wheel_area(page);
        QWheelEvent e(QPointF(at), QPointF(area->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &e);
        probe::settle();
    }
    // A wheel notch over a cell: its wheel area takes it at the cell's middle, as
    // the window system hands a wheel event that the cell leaves to its parent.
    static void wheel_over(int kind, int control, int delta, Qt::KeyboardModifiers keys)
    {
        QWidget* w = cell(kind, control);
        ASSERT_NE(w, nullptr);
        QWidget* area = w->parentWidget();
        wheel(ui::index_of(area), w->mapTo(area, QPoint(w->width() / 2, w->height() / 2)), delta, keys);
    }
    // Product n as the working pair on disk holds it.
    Product stored(int n) const
    {
        Ceny read;
        read_price_bytes(read, probe::read_bytes(working(true)), probe::read_bytes(working(false)));
        return read.products.value(n);
    }
    QString working(bool products) const
    {
        const PriceFilePair pair = price_file_pair(c, PriceForm::edit);
        return folders.program() + QLatin1Char('/') + (products ? pair.products : pair.menu);
    }
};

}  // namespace

TEST_F(PriceWindowTest, TabsHeadersAndTheCellsOfEachRowKind)
{
    open_window();
    struct Tab {
        const char* caption;
        QColor back;
        QColor fore;
        QRect rect;
    };
    const QColor black(0, 0, 0), white(255, 255, 255);
    const Tab tabs[] = {
        {"Zestawy", rgb(240, 240, 80), black, {10, 592, 110, 50}},
        {"Mięso", rgb(220, 220, 120), black, {10, 100, 110, 50}},
        {"Garmażer.", rgb(220, 120, 220), white, {10, 155, 110, 50}},
        {"Dodatki", rgb(180, 180, 255), black, {10, 210, 110, 50}},
        {"Surówki", rgb(255, 180, 180), black, {10, 265, 110, 50}},
        {"Zupy", rgb(180, 250, 250), black, {10, 320, 110, 50}},
        {"Napoje", rgb(180, 180, 250), black, {10, 375, 110, 50}},
        {"Pozostałe", rgb(200, 240, 255), black, {10, 430, 110, 50}},
    };
    for (int i = 1; i <= 8; ++i) {
        const Tab& t = tabs[i - 1];
        EXPECT_EQ(probe::caption(QStringLiteral("emeni"), i), QString::fromUtf8(t.caption));
        EXPECT_EQ(ui::back_colour(probe::control(QStringLiteral("emeni"), i)), t.back) << i;
        EXPECT_EQ(ui::fore_colour(probe::control(QStringLiteral("emeni"), i)), t.fore) << i;
        EXPECT_EQ(probe::geometry(QStringLiteral("emeni"), i), t.rect) << i;
    }
    // Headers by page; only the page's wheel area is shown.
    auto headers_shown = [](int first) {
        for (int i = 0; i <= 5; ++i)
            if (!probe::visible(QStringLiteral("etn"), first + i))
                return false;
        return true;
    };
    EXPECT_TRUE(headers_shown(0));
    EXPECT_FALSE(probe::visible(QStringLiteral("etn"), 10));
    probe::click(QStringLiteral("emeni"), 1);
    EXPECT_TRUE(headers_shown(10));
    EXPECT_FALSE(probe::visible(QStringLiteral("etn"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("etn"), 12), QStringLiteral("Cena\npromocyjna"));
    EXPECT_TRUE(probe::visible(QStringLiteral("ww"), 1));
    EXPECT_FALSE(probe::visible(QStringLiteral("ww"), 2));
    EXPECT_EQ(ui::frame_code(probe::control(QStringLiteral("emeni"), 1)), ui::frame::selected_tab);
    EXPECT_EQ(wiring().price().list().current_page, 1);

    // The cells as the row kinds make them: product (2001 Żurek), extra menu (2003
    // Danie dnia), set rows 1001 and 1002 and the high set row 1003 (slot 401).
    struct Geometry {
        int kind, control;
        QRect rect;
        QColor back;
    };
    const QColor row(245, 245, 245), set_a(230, 255, 230), set_b(220, 220, 255);
    const Geometry cells[] = {
        {enazwa, 2001, {0, 0, 460, 30}, row},
        {ecena, 2001, {170, 8, 50, 16}, row},
        {enowacena, 2001, {240, 6, 50, 18}, rgb(0, 255, 100)},
        {erodzaj, 2001, {305, 6, 35, 18}, row},
        {ecenamax, 2001, {345, 6, 50, 18}, QColor()},
        {ecenamay, 2001, {403, 6, 50, 18}, QColor()},
        {efirma, 2001, {0, 0, 0, 0}, QColor()},
        {efirma, 2003, {120, 68, 53, 16}, rgb(255, 255, 255)},
        {ecena, 2003, {173, 68, 50, 16}, row},
        {enowacena, 2003, {243, 66, 50, 18}, row},
        {ecenamay, 2003, {406, 66, 50, 18}, rgb(0, 255, 100)},
        {enazwa, 1001, {0, 0, 460, 35}, set_a},
        {enazwb, 1001, {0, 18, 170, 14}, set_a},
        {ecena, 1001, {180, 8, 50, 15}, rgb(150, 150, 150)},
        {ecenamaq, 1001, {375, 11, 10, 10}, set_a},
        {ecenamap, 1001, {411, 8, 45, 15}, rgb(100, 150, 255)},
        {enazwa, 1002, {0, 35, 460, 35}, set_b},
        {ecenamaz, 1002, {425, 46, 10, 10}, set_b},
        {enazwa, 1003, {0, 70, 460, 35}, set_a},
        {ecenamaq, 1003, {375, 81, 60, 10}, set_a},
        {ecenamax, 1003, {375, 78, 30, 15}, rgb(0, 255, 100)},
        {efirma, 1003, {352, 78, 53, 17}, rgb(229, 255, 230)},
        {ecenamap, 1003, {0, 0, 0, 0}, QColor()},
    };
    for (const Geometry& g : cells) {
        QWidget* w = cell(g.kind, g.control);
        ASSERT_NE(w, nullptr) << cell_name(g.kind).toStdString() << g.control;
        EXPECT_EQ(w->geometry(), g.rect) << cell_name(g.kind).toStdString() << g.control;
        if (g.back.isValid()) {
            EXPECT_EQ(ui::back_colour(w), g.back) << cell_name(g.kind).toStdString() << g.control;
        }
    }
    // The badge names menu_name(place - 3) and menu_name(block - 3).
    EXPECT_EQ(ui::caption(cell(efirma, 2003)), QStringLiteral("Tembo"));
    EXPECT_EQ(ui::caption(cell(efirma, 1003)), QStringLiteral("Tembo"));
    EXPECT_EQ(cell(ecenamaz, 2001), nullptr);
    EXPECT_EQ(ui::caption(cell(enazwa, 2001)), QStringLiteral("1.  Żurek"));
    EXPECT_EQ(ui::caption(cell(enowacena, 2001)), QStringLiteral("13.50 zł."));
    EXPECT_TRUE(cell(enowacena, 2001)->isVisible() || !wiring().price().wheel_area(2)->isVisible());

    // Grouping on: Żurek's row stands for its group.
    c.group_link_on = 1;
    wiring().price().reset_row_controls();
    wiring().price().open_page(2);
    EXPECT_EQ(ui::caption(cell(enazwa, 2001)), QStringLiteral("1.  Zupy"));
    EXPECT_EQ(ui::back_colour(cell(enazwa, 2001)), rgb(210, 230, 250));
    EXPECT_EQ(ui::caption(cell(ecenamay, 2001)), QStringLiteral("Grupa"));
}

TEST_F(PriceWindowTest, ScrollingMovesTwentyPixelsANotchWithinThePage)
{
    // Page 8 holds 20 products on the buttons of menu 1.
    for (int i = 0; i < 20; ++i) {
        Product& p = c.product(100 + i);
        p.item_name = QStringLiteral("P%1").arg(i);
        p.item_receipt_name = p.item_name;
        p.item_price = 100;
        p.extended.category = 6;
        c.menu_slots[100 + (i / 5) * 10 + i % 5] = {.slot_type = QStringLiteral("1"), .slot_products = {100 + i}};
    }
    c.item_count = 119;
    open_window(8);
    QWidget* area = wiring().price().wheel_area(8);
    wheel(8, QPoint(100, 50), -120);
    EXPECT_EQ(area->y(), -20);
    EXPECT_EQ(wiring().price().przewin->value(), 0);
    for (int i = 0; i < 40; ++i)
        wheel(8, QPoint(100, 50), -120);
    EXPECT_EQ(area->y(), -175);
    EXPECT_EQ(wiring().price().przewin->value(), 4);
    wheel(8, QPoint(100, 50), 240);
    EXPECT_EQ(area->y(), -135);
    // A page of 15 rows or fewer does not move.
    wiring().price().open_page(2);
    wheel(2, QPoint(100, 50), -120);
    EXPECT_EQ(wiring().price().wheel_area(2)->y(), 0);
    // The scroll bar places the list.
    wiring().price().open_page(8);
    wiring().price().przewin->setValue(3);
    EXPECT_EQ(area->y(), -120);
}

TEST_F(PriceWindowTest, TheWheelEditsTheMarkedRowByColumnAndKeys)
{
    c.product(4).extended.new_price = 0;
    open_window();
    wiring().price().list().price_difference = 25;
    // Without a marked row nothing changes.
    wheel(2, QPoint(250, 70), 120, Qt::ControlModifier);
    EXPECT_EQ(c.product(4).extended.new_price, 0);
    press(enazwa, 2003, {20, 10});  // Danie dnia, 12.00 zł, "max" 15 zł / 8.00, pending 16.00 / 9.00
    ASSERT_EQ(wiring().price().list().selected_row, 3);
    struct Case {
        const char* what;
        int kind;
        Qt::KeyboardModifiers keys;
        int delta;
        qint32 new_price, new_kind, new_max;
        double new_mini;
    };
    const Case cases[] = {
        {"Shift on the new price", enowacena, Qt::ShiftModifier, 120, 1201, 4, 1600, 900},
        {"Ctrl on the new price", enowacena, Qt::ControlModifier, 120, 1211, 4, 1600, 900},
        {"Ctrl+Alt on the new price", enowacena, Qt::ControlModifier | Qt::AltModifier, -120, 1186, 4, 1600, 900},
        {"Ctrl on the unit kind", erodzaj, Qt::ControlModifier, 120, 1186, 3, 1600, 900},
        {"Ctrl on the mini price", ecenamax, Qt::ControlModifier, -120, 1186, 3, 1600, 890},
        {"Shift on the max price", ecenamay, Qt::ShiftModifier, 120, 1186, 3, 1601, 890},
    };
    for (const Case& k : cases) {
        wheel_over(k.kind, 2003, k.delta, k.keys);
        const Product& p = c.product(4);
        EXPECT_EQ(p.extended.new_price, k.new_price) << k.what;
        EXPECT_EQ(p.extended.new_unit_kind, k.new_kind) << k.what;
        EXPECT_EQ(p.extended.new_max, k.new_max) << k.what;
        EXPECT_EQ(p.extended.new_mini, k.new_mini) << k.what;
    }
    // The row shows it and the working files hold it.
    EXPECT_EQ(ui::caption(cell(enowacena, 2003)), QStringLiteral("11.86 zł."));
    EXPECT_EQ(ui::caption(cell(erodzaj, 2003)), QStringLiteral("Waga"));
    EXPECT_EQ(stored(4).extended.new_price, 1186);
    EXPECT_EQ(stored(4).extended.new_max, 1601);
    // Nothing in the printing view.
    wiring().price().set_view_mode(1);
    wheel_over(enowacena, 2003, 120, Qt::ControlModifier);
    EXPECT_EQ(c.product(4).extended.new_price, 1186);
    // The set page: set price and discount of the marked set.
    wiring().price().set_view_mode(0);
    wiring().price().open_page(1);
    c.menu_slots[12].slot_price_mode = 2;  // a set price typed by hand
    c.menu_slots[12].slot_new_price = 3000;
    press(enazwa, 1002, {20, 10});
    const qint32 price = c.menu_slots[12].slot_new_price;
    wheel_over(enowacena, 1002, 120, Qt::ControlModifier);
    EXPECT_EQ(c.menu_slots[12].slot_new_price, price + 10);
    c.menu_slots[12].slot_discount = 15;
    wheel_over(erabat, 1002, -120, Qt::ControlModifier);
    EXPECT_EQ(c.menu_slots[12].slot_discount, 10);
}

TEST_F(PriceWindowTest, CtrlClicksStepTheNewPriceAndSetCells)
{
    open_window();
    toggle_editing();
    ASSERT_EQ(wiring().price().list().edit_mode, 1);
    const QPoint new_price(5, 5);  // on enowacena: X + 3600 twips
    // Sałatka ważona 4.50: Ctrl click on its name over the new-price column (250 px = 3750 twips).
    press(enazwa, 2002, {250, 10}, Qt::ControlModifier);
    EXPECT_EQ(c.product(3).extended.new_price, 550);
    EXPECT_EQ(ui::caption(cell(enowacena, 2002)), QStringLiteral("5.50 zł."));
    EXPECT_EQ(ui::back_colour(cell(enowacena, 2002)), rgb(0, 255, 100));
    press(enowacena, 2002, new_price, Qt::ControlModifier);
    EXPECT_EQ(c.product(3).extended.new_price, 450);
    EXPECT_EQ(stored(3).extended.new_price, 450);
    // Shift with Ctrl is not Ctrl alone: the row is only selected.
    press(enowacena, 2002, new_price, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.product(3).extended.new_price, 450);
    // Editing off: only selects.
    toggle_editing();
    press(enowacena, 2002, new_price, Qt::ControlModifier);
    EXPECT_EQ(c.product(3).extended.new_price, 450);
    EXPECT_EQ(wiring().price().list().selected_row, 2);
    EXPECT_EQ(ui::back_colour(cell(enazwa, 2002)), rgb(255, 150, 150));
    toggle_editing();

    // The set page: Ctrl on the discount column, the square and the mode badge.
    wiring().price().open_page(1);
    c.price_step = 120;
    press(enazwa, 1002, {320, 10}, Qt::ControlModifier);  // 4800 twips
    EXPECT_EQ(c.menu_slots[12].slot_discount, 120);
    press(ecenamaq, 1002, {2, 2});
    EXPECT_EQ(c.menu_slots[12].slot_square, 1);
    EXPECT_EQ(ui::back_colour(cell(ecenamaq, 1002)), rgb(0, 0, 0));
    QList<int> modes;
    for (int i = 0; i < 3; ++i) {
        press(enazwa, 1002, {420, 10});  // 6300 twips: the badge column
        modes << c.menu_slots[12].slot_price_mode;
    }
    EXPECT_EQ(modes, (QList<int>{1, 2, 0}));
    // Not for the slots of menu 4.
    press(enazwa, 1003, {420, 10});
    EXPECT_EQ(c.menu_slots[401].slot_price_mode, 2);
}

TEST_F(PriceWindowTest, MarkedRowsMoveDeleteAndTheKindMenu)
{
    open_window();
    // Right click without a selection offers only the printing.
    script.choices = {0};
    press(enazwa, 2001, {20, 10}, {}, Qt::RightButton);
    EXPECT_EQ(script.popups.takeLast(), QStringLiteral("Drukowanie cen"));
    EXPECT_EQ(c.view_mode, 1);
    EXPECT_FALSE(wiring().price().eedit.value(21)->isVisible());
    EXPECT_FALSE(wiring().price().etc->isVisible());
    EXPECT_TRUE(wiring().price().efrm2->isVisible());
    probe::click(QStringLiteral("end_druk"));
    EXPECT_EQ(c.view_mode, 0);
    EXPECT_TRUE(wiring().price().eedit.value(21)->isVisible());

    // Three rows marked with Shift go to "Surówki" (page 5, category 3).
    press(enazwa, 2001, {20, 10});
    press(enazwa, 2002, {20, 10}, Qt::ShiftModifier);
    press(enazwa, 2004, {20, 10}, Qt::ShiftModifier);
    script.choices = {4, 6};
    press(enazwa, 2004, {20, 10}, {}, Qt::RightButton);
    EXPECT_EQ(script.popups.value(0), QStringLiteral("Pozycjonowanie||Drukowanie cen||Przenieś do..||Usuń Kompot"));
    EXPECT_EQ(script.popups.value(1), QStringLiteral("Mięso||Garmażer.||Dodatki||Surówki||Zupy||Napoje||Pozostałe"));
    for (int p : {1, 3, 12})
        EXPECT_EQ(c.product(p).extended.category, 3) << p;
    EXPECT_EQ(c.product(4).extended.category, 0);
    EXPECT_EQ(wiring().price().table().page_row_count[5], 3);
    EXPECT_EQ(wiring().price().table().product_page.value(12), 5);
    EXPECT_EQ(notices.statuses, (QStringList{QStringLiteral("Przenoszenie..."), QStringLiteral("end")}));
    EXPECT_EQ(stored(12).extended.category, 3);
    // A dismissed target moves nothing.
    script.popups.clear();
    wiring().price().open_page(5);
    press(enazwa, 5001, {20, 10});
    script.choices = {4, -1};
    press(enazwa, 5001, {20, 10}, {}, Qt::RightButton);
    EXPECT_EQ(c.product(1).extended.category, 3);

    // The kind menu with Ctrl, then the entry of the lowest price.
    wiring().price().open_page(2);
    press(enazwa, 2001, {20, 10});  // Danie dnia is now row 1 of page 2
    script.choices = {1};
    press(erodzaj, 2001, {5, 5}, Qt::ControlModifier);
    EXPECT_EQ(script.popups.last(), QStringLiteral("szt.|1/2|waga|max"));
    EXPECT_EQ(c.product(4).extended.new_unit_kind, 2);
    EXPECT_EQ(ui::caption(cell(erodzaj, 2001)), QStringLiteral("1/2"));
    c.product(4).extended.new_unit_kind = 4;
    wiring().price().render_row(wiring().price().list().selected_row);
    press(ecenamax, 2001, {5, 5});
    QLineEdit* etc = wiring().price().etc;
    EXPECT_TRUE(etc->isVisible());
    EXPECT_EQ(etc->text(), QStringLiteral("9.00"));
    etc->setText(QStringLiteral("7.5"));
    QTest::keyClick(etc, Qt::Key_Return);
    EXPECT_FALSE(etc->isVisible());
    EXPECT_EQ(c.product(4).extended.new_mini, 750);
    EXPECT_EQ(stored(4).extended.new_mini, 750);
    EXPECT_EQ(ui::caption(cell(ecenamax, 2001)), QStringLiteral("7.50 zł."));

    // "Usuń " empties the product, takes it off the buttons and reloads the till.
    wiring().price().open_page(5);
    press(enazwa, 5003, {20, 10});
    script.choices = {6};
    press(enazwa, 5003, {20, 10}, {}, Qt::RightButton);
    EXPECT_TRUE(c.product(12).item_name.isEmpty());
    EXPECT_FALSE(c.menu_slots[12].slot_products.contains(12));
    EXPECT_TRUE(stored(12).item_name.isEmpty());
    EXPECT_EQ(c.till_to_open, 1);
}

TEST_F(PriceWindowTest, PositioningMovesAProductAndItsSetFollows)
{
    open_window();
    c.product(5).item_price_list = {1, 12, 4};
    press(enazwa, 2004, {20, 10});
    script.choices = {0};
    press(enazwa, 2004, {20, 10}, {}, Qt::RightButton);
    EXPECT_TRUE(wiring().price().upa->isVisible());
    probe::click(QStringLiteral("upa_key"), 1);
    EXPECT_EQ(wiring().price().list().selected_row, 3);
    EXPECT_EQ(ui::caption(cell(enazwa, 2003)), QStringLiteral("3.  Kompot"));
    EXPECT_EQ(ui::caption(cell(enazwa, 2004)), QStringLiteral("4.  Danie dnia"));
    EXPECT_EQ(ui::back_colour(cell(enazwa, 2003)), rgb(255, 150, 150));
    EXPECT_EQ(c.product(5).item_price_list, (QList<double>{1, 4, 12}));
    // Positioning switched grouping off, which wrote the files and read them back:
    // the removed place is gone.
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{5, 4}));
    // At the top of the page nothing moves.
    press(enazwa, 2001, {20, 10});
    wiring().price().upa_UpClick(1);
    EXPECT_EQ(c.product(1).item_name, QStringLiteral("Żurek"));
}

TEST_F(PriceWindowTest, TheViewButtonsNeedATill)
{
    c.selected_till = 0;
    open_window();
    probe::click(QStringLiteral("end_druk2"));
    probe::click(QStringLiteral("end_druk"));
    EXPECT_EQ(notices.messages, (QStringList{QStringLiteral("Wybierz kasę."), QStringLiteral("Wybierz kasę.")}));
    EXPECT_EQ(wiring().price().table().count(), 0);
    c.selected_till = 1;
    probe::click(QStringLiteral("end_druk2"));
    EXPECT_EQ(c.view_mode, 1);
    for (ui::ClickLabel* e : wiring().price().eedit)
        EXPECT_FALSE(e->isVisible()) << ui::index_of(e);
    EXPECT_FALSE(wiring().price().etb->isVisible());
    EXPECT_FALSE(wiring().price().eta->isVisible());
    EXPECT_TRUE(wiring().main().data(7)->isVisible());
    EXPECT_FALSE(wiring().main().data(6)->isVisible());
}

TEST_F(PriceWindowTest, AScriptedSessionLeavesTheGoldenWorkingPair)
{
    open_window();
    toggle_editing();
    press(enazwa, 2002, {250, 10}, Qt::ControlModifier);       // Sałatka 4.50 -> 5.50
    wheel_over(enowacena, 2002, 120, Qt::ControlModifier);      // 5.60
    press(enazwa, 2004, {20, 10});
    wiring().price().upa_UpClick(1);                                              // Kompot and Danie dnia change places
    wiring().price().open_page(4);
    press(enazwa, 4001, {20, 10});                              // Pierogi ruskie
    script.choices = {6};
    press(enazwa, 4001, {20, 10}, {}, Qt::RightButton);         // deleted
    for (const bool products : {true, false}) {
        const QString name = products ? QStringLiteral("session_produkty.baz") : QStringLiteral("session_menu.baz");
        const QByteArray bytes = probe::read_bytes(working(products));
        if (qEnvironmentVariableIsSet("CENY_WRITE_GOLDEN"))
            probe::write_bytes(QStringLiteral(CENY_SOURCE_TESTS "/golden/") + name, bytes);
        const QByteArray golden = probe::read_bytes(QStringLiteral(CENY_SOURCE_TESTS "/golden/") + name);
        EXPECT_EQ(text::from_cp1250(bytes).toStdString(), text::from_cp1250(golden).toStdString());
        EXPECT_EQ(bytes, golden) << name.toStdString();
    }
}

TEST_F(PriceWindowTest, PromotionToggleStepWheelAndTheRowEditor)
{
    open_window();
    // Sałatka (no group): its own flag; the editor shows it.
    press(enazwa, 2002, {20, 10});
    EXPECT_EQ(ui::caption(wiring().price().eedit.value(21)), QStringLiteral("  Sałatka ważona"));
    EXPECT_TRUE(wiring().price().promc->isVisible());
    EXPECT_EQ(ui::back_colour(wiring().price().promc), rgb(180, 180, 180));
    probe::click(QStringLiteral("promc"));
    EXPECT_EQ(c.product(3).extended.promotion, 1);
    EXPECT_EQ(ui::caption(wiring().price().eedit.value(27)), QStringLiteral("   Tak "));
    EXPECT_EQ(ui::back_colour(wiring().price().promc), rgb(255, 50, 50));
    // Żurek's group takes the flag instead.
    press(enazwa, 2001, {20, 10});
    probe::click(QStringLiteral("promc"));
    EXPECT_EQ(c.groups[3].group_in_promotion, 1);
    EXPECT_EQ(c.product(1).extended.promotion, 0);
    // The editor's fields go back into the product; the flag stays its own.
    ui::set_caption(wiring().price().eedit.value(21), QStringLiteral("  Żurek staropolski "));
    wiring().price().commit_row_editor(1);
    EXPECT_EQ(c.product(1).item_name, QStringLiteral("Żurek staropolski"));
    EXPECT_EQ(c.product(1).extended.promotion, 0);

    // The price step wheel over the step label, 10 gr a notch, 1 gr with Shift.
    QWidget* efrm1 = wiring().main().efrm1;
    wiring().price().kroklabel->show();
    const QPoint at = wiring().price().kroklabel->geometry().center();
    for (auto [delta, keys] : {std::pair{120, Qt::KeyboardModifiers{}}, std::pair{120, Qt::KeyboardModifiers{}},
                               std::pair{-120, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        QWheelEvent e(QPointF(at), QPointF(efrm1->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(efrm1, &e);
    }
    EXPECT_EQ(c.price_step, 119);
    EXPECT_EQ(ui::caption(wiring().price().kroklabel), QStringLiteral("1.19"));
    wiring().price().ww_KeyPress(13);
    EXPECT_FALSE(wiring().price().kroklabel->isVisible());
    EXPECT_EQ(ui::caption(wiring().price().filtr3), QStringLiteral("1.19"));

    // The set page's right click offers the printing view alone.
    wiring().price().open_page(1);
    script.choices = {0};
    press(enazwa, 1001, {20, 10}, {}, Qt::RightButton);
    EXPECT_EQ(script.popups.last(), QStringLiteral("Drukowanie cen"));
    EXPECT_EQ(c.view_mode, 1);
}

namespace {

void press_button(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, {}, QPoint(5, 5));
    QTest::mouseRelease(w, button, {}, QPoint(5, 5));
    probe::settle();
}

}  // namespace

TEST_F(PriceWindowTest, GroupingEditingAndTheMenuFilterButtons)
{
    open_window();
    const PriceWindow& w = wiring().price();
    // Grouping on, then individual prices; the list rebuilt each time.
    press_button(w.filtr2);
    EXPECT_EQ(c.group_link_on, 1);
    EXPECT_EQ(ui::back_colour(w.filtr2), rgb(255, 100, 100));
    EXPECT_TRUE(w.cell(enazwa, 2001) != nullptr);
    press_button(w.filtr2);
    EXPECT_EQ(c.group_link_on, 0);
    EXPECT_EQ(notices.statuses, (QStringList{QStringLiteral("Grupowanie cen"), QStringLiteral("end"),
                                             QStringLiteral("Ceny indywidualne"), QStringLiteral("end")}));
    EXPECT_TRUE(w.cell(enazwa, 2001) != nullptr);

    // A new group typed in eta: number 1 is free (groups 3 and 7).
    script.choices = {2};
    press_button(w.filtr2, Qt::RightButton);
    EXPECT_EQ(script.popups.last(), QStringLiteral("- Zupy|- Dania główne| + dodaj nową grupę| - usuń grupę"));
    ASSERT_TRUE(w.eta->isVisible());
    w.eta->setText(QStringLiteral("Napoje_zimne"));
    QTest::keyClick(w.eta, Qt::Key_Return);
    probe::settle();
    EXPECT_FALSE(w.eta->isVisible());
    EXPECT_EQ(notices.messages.last(), QStringLiteral("Dodano grupę Napojezimne"));
    Ceny read;
    read_price_bytes(read, probe::read_bytes(working(true)), probe::read_bytes(working(false)));
    EXPECT_EQ(read.groups.value(1).group_name, QStringLiteral("Napojezimne"));

    // Removing "Zupy" (the second of three named groups): Żurek loses it.
    script.choices = {4, 2};
    press_button(w.filtr2, Qt::RightButton);
    EXPECT_EQ(script.popups.last(), QStringLiteral("- **** Usuń: ****| - Napojezimne| - Zupy| - Dania główne"));
    EXPECT_EQ(notices.messages.last(), QStringLiteral("Usuwanie grupy Zupy"));
    EXPECT_EQ(c.product(1).extended.group, 0);
    EXPECT_EQ(stored(1).extended.group, 0);

    // The editing switch starts off; filtr3 toggles it.
    EXPECT_EQ(wiring().price().list().edit_mode, 0);
    press_button(w.filtr3);
    EXPECT_EQ(wiring().price().list().edit_mode, 1);
    EXPECT_EQ(ui::back_colour(w.filtr3), rgb(255, 100, 100));
    press_button(w.filtr3);
    EXPECT_EQ(wiring().price().list().edit_mode, 0);

    // The menu filter: one menu, then all.
    notices.statuses.clear();
    script.choices = {1, 3};
    press_button(w.filtr4);
    EXPECT_EQ(script.popups.last(), QStringLiteral("Wirmola|Tembo|Smakol|Wszystkie"));
    EXPECT_EQ(wiring().price().list().menu_filter, 2);
    EXPECT_EQ(ui::back_colour(w.filtr4), rgb(255, 100, 100));
    press_button(w.filtr4);
    EXPECT_EQ(wiring().price().list().menu_filter, 0);
    EXPECT_EQ(ui::back_colour(w.filtr4), rgb(50, 120, 180));
    EXPECT_EQ(notices.statuses,
              (QStringList{QStringLiteral("Tembo"), QStringLiteral("end"), QStringLiteral("Wszystkie produkty"),
                           QStringLiteral("end")}));

    // Without a till: only the message.
    c.selected_till = 0;
    notices.messages.clear();
    press_button(w.filtr1);
    EXPECT_EQ(notices.messages, QStringList{QStringLiteral("Wybierz kasę.")});
}

// The printing view: a click on a product row lays out its tag with the new price,
// keeps it as cenowka.rtf on the desktop, and "Drukuj" prints one A4 page.
TEST_F(PriceWindowTest, APrintingViewClickBuildsTheTagAndDrukujPrintsIt)
{
    open_window();
    wiring().price().set_view_mode(1);
    press(enazwa, 2001, {20, 10});  // Żurek, new price 13.50
    ASSERT_NE(wiring().tags().preview(), nullptr);
    const QStringList lines = wiring().tags().document().lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("13.50 zł."))) << lines.join('|').toStdString();
    EXPECT_EQ(wiring().price().list().selected_row, 1);
    EXPECT_TRUE(wiring().tags().preview()->toPlainText().contains(QStringLiteral("13.50 zł.")));
    EXPECT_EQ(wiring().tags().page()->pageSize(), QSizeF(790, 1123));
    const QByteArray rtf = probe::read_bytes(folders.desktop() + QStringLiteral("/cenowka.rtf"));
    EXPECT_TRUE(rtf.contains("13.50 z\\'b3.")) << rtf.toStdString();

    const QString pdf = folders.program() + QStringLiteral("/tag.pdf");
    qputenv("CENY_PRINTER_PDF", pdf.toLocal8Bit());
    QTest::mouseClick(wiring().main().data(7), Qt::LeftButton, {}, QPoint(5, 5));
    probe::settle();
    qunsetenv("CENY_PRINTER_PDF");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000)) << "pdfinfo (poppler-utils) is needed";
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(probe::pdf_text(pdf).contains(QStringLiteral("13.50 zł.")));
}

// The tag file and the promotion's copy past a full disk (a file-size limit
// here): each is said and keeps what it held.
TEST_F(PriceWindowTest, TheTagAndThePromotionCopyCutShortByAFullDiskAreSaid)
{
    open_window();
    const struct {
        const char* file;
        QString path;
        std::function<void()> run;
    } saves[] = {
        {"cenowka.rtf", folders.desktop() + QStringLiteral("/cenowka.rtf"),
         [&] {
             wiring().price().set_view_mode(1);
             press(enazwa, 2001, {20, 10});
         }},
        {"atest.txt", folders.program() + QStringLiteral("/atest.txt"),
         [&] {
             QTest::mouseClick(wiring().main().data(8), Qt::LeftButton, {}, QPoint(5, 5));
             probe::settle();
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.file);
        probe::write_bytes(save.path, "stary");
        notices.messages.clear();
        {
            const probe::FileSizeLimit limit(5);
            ASSERT_TRUE(limit.held());
            save.run();
        }
        const QString said = QStringLiteral("Nie można zapisać pliku ") + QString::fromLatin1(save.file);
        EXPECT_TRUE(notices.messages.contains(said)) << notices.messages.join('|').toStdString();
        EXPECT_EQ(probe::read_bytes(save.path), "stary");
    }
}

// The link window of the marked set: sources, "brak", the switch and its colours,
// and the flag and source in the set's line of the working menu file.
TEST_F(PriceWindowTest, TheLinkWindowRecordsTheSourceAndTheFlag)
{
    c.product(6).item_name = QStringLiteral("Frytki");
    c.item_count = std::max(c.item_count, 6);
    c.menu_slots[20] = {.slot_type = QStringLiteral("1"), .slot_caption = QString(), .slot_products = {6, 3}};
    c.menu_slots[30] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Jeden"), .slot_products = {3}};
    c.menu_slots[402] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Wysoki"),
                         .slot_products = {3, 6}};
    open_window(1);
    const int control = wiring().price().table().slot_control.value(12);
    ASSERT_GT(control, 0);
    press(enazwa, control, {20, 10});
    ASSERT_TRUE(wiring().price().promd->isVisible());
    probe::click(QStringLiteral("promd"));
    const LinkWindow& w = wiring().links().controls();
    ASSERT_NE(w.panel, nullptr);
    ASSERT_TRUE(w.panel->isVisible());
    EXPECT_EQ(wiring().links().set(), 12);
    // The set's own components beside an empty source column.
    EXPECT_EQ(ui::caption(w.choose), QStringLiteral("Wybierz zestaw"));
    EXPECT_TRUE(w.zrodlo.isEmpty());

    // The choice offers sets of two components below slot 400: the set itself
    // (named "Zestaw", not "Zestaw Zestaw") and slot 20.
    script.choices = {2};
    wiring().links().powiazanie_Click(1);
    EXPECT_EQ(script.popups.last(), QStringLiteral("brak|Zestaw|Zestaw Frytki"));
    EXPECT_EQ(c.menu_slots[12].slot_list.value(1), 20);
    EXPECT_EQ(wiring().links().controls().zrodlo.size(), 2);
    EXPECT_EQ(ui::caption(wiring().links().controls().choose), QString());
    // The switch: linked, then not, with its colours and promd's.
    wiring().links().powiazanie_Click(4);
    EXPECT_EQ(c.menu_slots[12].slot_list.value(0), 1);
    EXPECT_EQ(ui::caption(wiring().links().controls().aktywacja), QStringLiteral("Rozłącz"));
    EXPECT_EQ(ui::back_colour(wiring().price().promd), rgb(255, 50, 50));
    const QString line = text::from_cp1250(probe::read_bytes(working(false)))
                             .split(QStringLiteral("\r\n"))
                             .filter(QStringLiteral("*012="))
                             .value(0);
    // The sixth piece: the price kind, then the link flag and the source.
    EXPECT_EQ(line.section('{', 5, 5), QStringLiteral("0_1_20_7")) << line.toStdString();
    wiring().links().powiazanie_Click(4);
    EXPECT_EQ(c.menu_slots[12].slot_list.value(0), 0);
    EXPECT_EQ(ui::caption(wiring().links().controls().aktywacja), QStringLiteral("Połącz ceny zestawów"));
    EXPECT_EQ(ui::back_colour(wiring().links().controls().aktywacja), rgb(100, 255, 100));
    EXPECT_EQ(ui::back_colour(wiring().price().promd), rgb(180, 180, 180));
    // "brak" clears the source.
    script.choices = {0};
    wiring().links().powiazanie_Click(5);
    EXPECT_EQ(c.menu_slots[12].slot_list.value(1), 0);
    EXPECT_EQ(ui::caption(wiring().links().controls().choose), QStringLiteral("Wybierz zestaw"));
    wiring().links().powiazanie_Click(3);
    EXPECT_FALSE(wiring().links().controls().panel->isVisible());
}

// The promotion window from an empty promotion: its grid, the cells' cycle, the
// hours, the running switch, the reduction's price and atest.txt.
TEST_F(PriceWindowTest, ThePromotionWindowEditsTheWeekAndTheReduction)
{
    c.promotion_text.clear();
    c.product(4).extended.new_price = 1234;  // Danie dnia, on the first product page
    open_window();
    QTest::mouseClick(wiring().main().data(8), Qt::LeftButton, {}, QPoint(5, 5));
    probe::settle();
    const PromotionWindow& w = wiring().promotion().controls();
    ASSERT_FALSE(w.promx.isEmpty());
    auto control = [](PromotionControl kind) { return wiring().promotion().controls().control(kind); };
    auto hour_cell = [](int day, int hour) { return wiring().promotion().controls().cell(day, hour); };
    // Five day rows, hours 11-12 to 17-18, nothing set, "Start", no product.
    EXPECT_NE(hour_cell(4, 11), nullptr);
    EXPECT_EQ(hour_cell(5, 11), nullptr);
    EXPECT_NE(hour_cell(0, 17), nullptr);
    EXPECT_EQ(hour_cell(0, 18), nullptr);
    EXPECT_EQ(ui::caption(control(PromotionControl::start_stop)), QStringLiteral("Start"));
    EXPECT_EQ(ui::caption(control(PromotionControl::reduction_product)), QStringLiteral("- Wybierz produkt -"));
    EXPECT_FALSE(control(PromotionControl::reduction_discount)->isVisible());

    // A cell cycles 10 %, 20 %, 50 %, empty.
    const int cell = int(w.promx.indexOf(hour_cell(0, 12)));
    QStringList seen;
    for (int k = 0; k < 4; ++k) {
        wiring().promotion().promx_MouseDown(cell, 1);
        seen << ui::caption(wiring().promotion().controls().promx[cell]);
    }
    EXPECT_EQ(seen, (QStringList{"10%", "20%", "50%", ""}));
    wiring().promotion().promx_MouseDown(cell, 1);  // 10 %

    // The reduction: Danie dnia at 20 %: 1234 gr -> 987 -> 990.
    script.choices = {1, 3};
    wiring().promotion().promx_MouseDown(int(w.promx.indexOf(control(PromotionControl::reduction_product))), 1);
    EXPECT_EQ(script.popups.last().section('|', 3, 3), QStringLiteral("Danie dnia  12.34"));
    const int discount = int(wiring().promotion().controls().promx.indexOf(control(PromotionControl::reduction_discount)));
    wiring().promotion().promx_MouseDown(discount, 1);
    wiring().promotion().promx_MouseDown(discount, 1);
    EXPECT_EQ(ui::caption(control(PromotionControl::reduction_discount)), QStringLiteral("20%"));
    EXPECT_TRUE(ui::caption(control(PromotionControl::reduction_product)).endsWith(QStringLiteral("9.90")))
        << ui::caption(control(PromotionControl::reduction_product)).toStdString();

    // "Otwarcie" 20 with closing 18: closing 21; the window is built again.
    script.choices = {2, 40};
    wiring().promotion().promx_MouseDown(cell, 2);
    EXPECT_EQ(c.promotion.promotion_open_hour, 20);
    EXPECT_EQ(c.promotion.promotion_close_hour, 21);
    EXPECT_NE(hour_cell(0, 20), nullptr);

    // Started: edits are refused.
    const int sw = int(wiring().promotion().controls().promx.indexOf(control(PromotionControl::start_stop)));
    wiring().promotion().promx_MouseDown(sw, 1);
    EXPECT_EQ(ui::caption(control(PromotionControl::start_stop)), QStringLiteral("Stop"));
    EXPECT_EQ(ui::caption(wiring().main().data(8)), QStringLiteral("Promocja\naktywna"));
    notices.messages.clear();
    wiring().promotion().promx_MouseDown(int(wiring().promotion().controls().promx.indexOf(hour_cell(0, 20))), 1);
    EXPECT_EQ(notices.messages, QStringList{QStringLiteral("Naciśnij Stop")});
    EXPECT_EQ(ui::caption(hour_cell(0, 20)), QString());

    // atest.txt holds the text (the cell of 12:00 left the window with the new hours).
    const QString expected = QStringLiteral("<1/0/20/21_\r\n9/0/4_9/1/2\r\n>");
    EXPECT_EQ(c.promotion_text, expected);
    EXPECT_EQ(probe::read_bytes(folders.program() + QStringLiteral("/atest.txt")),
              text::to_cp1250(expected + QStringLiteral("\r\n")));
    // The next working product file carries it.
    write_price_files(c, PriceForm::edit);
    Ceny read;
    read_price_bytes(read, probe::read_bytes(working(true)), probe::read_bytes(working(false)));
    EXPECT_EQ(read.promotion_text, expected);
}

// The row editor: a typed name, the picture, VAT, promotion and group choices on a
// product; adding, changing and removing a set's components by picking products.
TEST_F(PriceWindowTest, TheRowEditorStoresFieldsAndChangesASet)
{
    open_window();
    const PriceWindow& w = wiring().price();
    press(enazwa, 2002, {20, 10});  // Sałatka ważona
    // The name: "Edycja" opens eta; Enter stores it without the field mark.
    script.choices = {0};
    wiring().editor().eedit_MouseDown(21, 2, 0);
    ASSERT_TRUE(w.eta->isVisible());
    w.eta->setText(QStringLiteral("Sałatka #duża"));
    QTest::keyClick(w.eta, Qt::Key_Return);
    probe::settle();
    EXPECT_EQ(c.product(3).item_name, QStringLiteral("Sałatka duża"));
    EXPECT_EQ(stored(3).item_name, QStringLiteral("Sałatka duża"));
    // The picture: the file's name alone.
    script.chosen_file = folders.program() + QStringLiteral("/Potrawy/lato/salatka.jpg");
    script.choices = {0};
    wiring().editor().eedit_MouseDown(24, 2, 0);
    EXPECT_EQ(stored(3).item_link, QStringLiteral("salatka.jpg"));
    // VAT: the popup of the letters.
    script.choices = {0, 6};
    wiring().editor().eedit_MouseDown(26, 2, 0);
    EXPECT_EQ(script.popups.last(), QStringLiteral("A|B|C|D|E|F|G"));
    EXPECT_EQ(stored(3).item_vat, QStringLiteral("G"));
    // In promotion: "Tak", then "nie".
    for (const int choice : {0, 1}) {
        script.choices = {0, choice};
        wiring().editor().eedit_MouseDown(27, 2, 0);
        EXPECT_EQ(c.product(3).extended.promotion, choice == 0 ? 1 : 0);
    }
    // The group: "Dania główne" (new price 0) takes the product's price; "Brak" clears it.
    script.choices = {2};  // the group field opens its popup at once
    wiring().editor().eedit_MouseDown(28, 2, 0);
    EXPECT_EQ(script.popups.last(), QStringLiteral("Brak|Zupy|Dania główne"));
    EXPECT_EQ(c.product(3).extended.group, 7);
    EXPECT_EQ(c.groups[7].group_new_price, 450);
    EXPECT_EQ(c.till_to_open, c.selected_till);
    script.choices = {0};
    wiring().editor().eedit_MouseDown(28, 2, 0);
    EXPECT_EQ(c.product(3).extended.group, 0);
    EXPECT_EQ(ui::caption(w.eedit.value(28)), QStringLiteral(" - - -"));

    // The set: Zestaw (slot 12) of 5 and 12 (the removed place left with the files read back).
    wiring().price().open_page(1);
    press(enazwa, wiring().price().table().slot_control.value(12), {20, 10});
    const QList<int> before = c.menu_slots[12].slot_products;
    ASSERT_EQ(before.size(), 2);
    // Add at 2: picking shows the strip and the first product page.
    script.choices = {1};  // the component's popup: "Dodaj skladnik"
    wiring().editor().eedit_MouseDown(71, 2, 0);
    EXPECT_EQ(wiring().price().list().component_picking, 2);
    EXPECT_EQ(wiring().price().list().current_page, 2);
    EXPECT_FALSE(w.tab(1)->isVisible());
    press(enazwa, 2003, {20, 10});  // Danie dnia, product 4
    EXPECT_EQ(wiring().price().list().component_picking, 0);
    EXPECT_EQ(wiring().price().list().current_page, 1);
    EXPECT_TRUE(w.tab(1)->isVisible());
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{before[0], 4, before[1]}));
    // Change 1 to Kompot (12).
    press(enazwa, wiring().price().table().slot_control.value(12), {20, 10});
    script.choices = {0};
    wiring().editor().eedit_MouseDown(70, 2, 0);
    EXPECT_EQ(wiring().price().list().component_picking, 1);
    press(enazwa, 2004, {20, 10});
    EXPECT_EQ(c.menu_slots[12].slot_products.value(0), 12);
    // Remove 1.
    press(enazwa, wiring().price().table().slot_control.value(12), {20, 10});
    script.choices = {2};
    wiring().editor().eedit_MouseDown(70, 2, 0);
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{4, before[1]}));
    // Full: a ninth is refused.
    c.menu_slots[12].slot_products = {1, 2, 3, 4, 1, 2, 3, 4};
    wiring().price().build_price_table();
    press(enazwa, wiring().price().table().slot_control.value(12), {20, 10});
    notices.messages.clear();
    script.choices = {1};
    wiring().editor().eedit_MouseDown(70, 2, 0);
    EXPECT_EQ(notices.messages.last(), QStringLiteral("Brak miejsca"));
    EXPECT_EQ(wiring().price().list().component_picking, 0);
}
