#include "common/io/clock.h"
#include "common/ui/messages.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

TEST(TillState, StartUpDefaultsOtherSubsystemsRelyOn)
{
    probe::TempFolders t;
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    Till& s = reset_till();

    for (int i : {0, 1, 500, 999})
        EXPECT_EQ(s.backoffice.product_menu_entry(i), -1);
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 20; ++b)
            for (int c = 0; c <= 2; ++c)
                ASSERT_EQ(s.reports.cash_count_line(a, b, c), QStringLiteral("0"));

    EXPECT_EQ(s.backoffice.invoice_header(8), QStringLiteral("12.12.2026"));
    EXPECT_EQ(s.backoffice.invoice_header(8), s.backoffice.invoice_header(10));
    EXPECT_EQ(s.backoffice.invoice_header(11), s.backoffice.invoice_header(10));
    EXPECT_EQ(s.backoffice.invoice_header(9), QString::fromUtf8("Gotówka"));
    EXPECT_EQ(s.backoffice.invoice_header(0), QStringLiteral("FA"));
    EXPECT_EQ(s.backoffice.invoice_item_template(1), QString::fromUtf8("Faktura szczegółowa"));
    EXPECT_TRUE(s.backoffice.mail_program_path.isEmpty());

    EXPECT_EQ(s.order.wydawka_dish_name(0), QStringLiteral("Nazwa produktu"));
    EXPECT_EQ(s.order.wydawka_dish_name(99), QStringLiteral("Nazwa produktu"));
    EXPECT_EQ(s.startup.startup_setting(0), QStringLiteral("0"));
    EXPECT_EQ(s.startup.listing_file_path, t.program() + QStringLiteral("\\FTPLOG.LOG"));
    EXPECT_EQ(s.startup.update_file_name, QStringLiteral("update.inf"));
    EXPECT_EQ(s.startup.version_string, QStringLiteral("1.47"));
    EXPECT_EQ(s.fiscal.last_receipt_state, 2);
    EXPECT_EQ(s.fiscal.printer_mode, 0);
    EXPECT_EQ(s.order.packaging_price, 150);
    EXPECT_EQ(s.screen.screen_width_a.toInt(), 1024);
    EXPECT_EQ(s.reports.report_body, QString::fromUtf8("pierogi\r\nkluski śląskie"));

    // A fresh state forgets what the last one held.
    s.order.potrawa[3] = 7;
    ui::quiet_mode() = 1;
    EXPECT_FALSE(reset_till().order.potrawa(3).isValid());
    EXPECT_EQ(ui::quiet_mode(), 0);
    io::set_clock({});
}
