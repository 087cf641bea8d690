// Every caption of the price list's main window fits its control, on the product
// page and on the set page, and its server menu opens inside the window under the
// key that opened it; the pictures in SCREENSHOT_DIR.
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
#include <QCursor>
#include <QMenu>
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

}  // namespace

TEST_F(CenyTextFit, MainWindowAndServerMenuShowTheirTextsWhole)
{
    const QString shots = QStringLiteral(SCREENSHOT_DIR);
    wiring().price().list().current_page = 2;
    QWidget* window = build_main_window().efrm1;
    window->show();
    probe::settle();
    fit::Walk walk;
    walk.look(QStringLiteral("ceny_products"));
    EXPECT_TRUE(fit::save_screen(shots, QStringLiteral("ceny_products"), {window}));
    wiring().price().emeni_Click(1);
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
    walk.report();
}
