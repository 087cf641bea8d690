// Every caption of the price list's main window fits its control, on the product
// page and on the set page, its server menu opens inside the window under the
// key that opened it, and the calendar of the new prices' date shows its weekday
// heads whole, and the transfer status panel shows its text beside a close key a
// finger finds; the pictures in SCREENSHOT_DIR.
#include "ceny/main_window.h"
#include "ceny/wiring.h"
#include "ceny/price_table.h"
#include "ceny/price_window.h"
#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "common/ui/prompt.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/temp_folders.h"
#include "tests/support/text_fit.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

class CenyTextFit : public ::testing::Test {
protected:
    probe::TempFolders folders;
    Ceny& c = reset_ceny();

    void SetUp() override
    {
        io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
        fill_fixture_till(c);
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("efrm1"));
        io::set_clock(QDateTime());
    }
};

// The calendar's weekday heads that it draws cut: its view elides a text wider than
// the cell less the style's margin on either side.
QStringList cut_weekday_heads(const QCalendarWidget* calendar)
{
    const auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!days)
        return {QStringLiteral("no days' view")};
    const int margin = days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1;
    QStringList cut;
    for (int column = 0; column < days->model()->columnCount(); ++column) {
        const QModelIndex head = days->model()->index(0, column);
        const QVariant font = head.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : days->font());
        const QString text = head.data().toString();
        if (metrics.horizontalAdvance(text) > days->visualRect(head).width() - 2 * margin)
            cut << text;
    }
    return cut;
}

}  // namespace

TEST_F(CenyTextFit, MainWindowAndServerMenuShowTheirTextsWhole)
{
    const QString shots = QStringLiteral(SCREENSHOT_DIR);
    wiring().price().list().current_page = 2;
    QWidget* window = build_main_window().efrm1;
    window->show();
    probe::settle();
    // The lists that open over the window (the till list, the server menu) are
    // held to a finger's size: rows 40 pixels high at least.
    fit::Walk walk({}, [](const QWidget* w) { return qobject_cast<const QMenu*>(w) != nullptr; });
    walk.look(QStringLiteral("ceny_products"));
    EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_products"), {window}));
    wiring().price().open_page(1);
    probe::settle();
    walk.look(QStringLiteral("ceny_sets"));
    EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_sets"), {window}));

    // The server menu as a finger opens it: the pointer where the key was touched.
    QWidget* key = ui::find(QStringLiteral("edata"), 6);
    ASSERT_TRUE(key && key->isVisible());
    const QPoint at = key->mapToGlobal(key->rect().center());
    QCursor::setPos(at);
    QRect menu_place;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu_place = menu->geometry();
        walk.look(QStringLiteral("ceny_server_menu"));
        EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_server_menu"), {window, menu}));
        menu->close();
    });
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    probe::settle();
    ASSERT_TRUE(menu_place.isValid());
    EXPECT_TRUE(window->frameGeometry().contains(menu_place))
        << menu_place.x() << "," << menu_place.y() << " " << menu_place.width() << "x" << menu_place.height();
    EXPECT_LE(menu_place.top(), at.y() + key->height());

    // The till list as a finger opens it on the till's name, with three tills.
    probe::write_bytes(folders.program() + QStringLiteral("/einit.inf"),
                       "~Bistro=Kasa1#\r\n~Bistro=Kasa2#\r\n~Bar=Kasa1#\r\n");
    QWidget* till_key = ui::find(QStringLiteral("edata"), 3);
    ASSERT_TRUE(till_key && till_key->isVisible());
    QCursor::setPos(till_key->mapToGlobal(till_key->rect().center()));
    int tills_listed = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        tills_listed = int(menu->actions().size());
        walk.look(QStringLiteral("ceny_till_list"));
        EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_till_list"), {window, menu}));
        menu->close();
    });
    QTest::mouseClick(till_key, Qt::LeftButton, {}, till_key->rect().center());
    probe::settle();
    EXPECT_EQ(tills_listed, 3);

    // The calendar as a finger opens it under "Nowe ceny od:".
    QWidget* date_key = ui::find(QStringLiteral("edata"), 5);
    ASSERT_TRUE(date_key && date_key->isVisible());
    QCursor::setPos(date_key->mapToGlobal(date_key->rect().center()));
    probe::click(QStringLiteral("edata"), 5);
    auto* calendar = ui::find_as<QCalendarWidget>(QStringLiteral("eczas"));
    ASSERT_TRUE(calendar && calendar->isVisible());
    probe::settle();
    walk.look(QStringLiteral("ceny_calendar"));
    EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_calendar"), {window}));
    EXPECT_TRUE(window->rect().contains(calendar->geometry()));
    const QStringList cut = cut_weekday_heads(calendar);
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(", ")).toStdString();

    // The transfer status panel (no server here) closes on a key a finger finds, as
    // large as the menu pages' close keys, and nothing of its text lies under it.
    calendar->hide();
    wiring().main().show_transfer_status_panel();
    probe::settle();
    walk.look(QStringLiteral("ceny_status"));
    EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_status"), {window}));
    const QWidget* panel = ui::find(QStringLiteral("estatus"), 0);
    const QWidget* close = ui::find(QStringLiteral("estatus"), 1);
    ASSERT_TRUE(panel && panel->isVisible() && close && close->isVisible());
    EXPECT_GE(close->width(), 50);
    EXPECT_GE(close->height(), 50);
    EXPECT_TRUE(panel->geometry().contains(close->geometry()));
    probe::click(QStringLiteral("estatus"), 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(close->isVisible());
    walk.report();
}
