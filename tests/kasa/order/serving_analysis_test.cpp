#include "common/io/clock.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/till.h"
#include "tests/kasa/order/sample_receipt.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"
#include "common/ui/kit.h"

#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace order;

namespace {

// A touch on the analysis chart, x and y in its pixels.
void touch_chart(int button, int shift, int x, int y)
{
    serving_analysis_window().Win_10_MouseDown(-1, button, shift, x * ui::twips_per_pixel, y * ui::twips_per_pixel);
}

}  // namespace

TEST(ServingAnalysisWindow, ChartEditorAndDayKeys)
{
    probe::TempFolders folders;
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(14, 0)));
    kasa::Till& t = kasa::reset_till();
    t.fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
    t.startup.company_name = QStringLiteral("Firma");
    t.startup.till_name = QStringLiteral("Kasa1");
    const QString rap = folders.program() + "/Firma/Kasa1/Raporty/Kas 12.12.2026.rap";
    probe::write_bytes(rap, "~10:00:00= 60[a]<1>(0){1}'B#\r\n~10:30:00= 106[b]<1>(0){1}'B#\r\n"
                            "~08:00:00= 60[a]<1>(0){1}'B#\r\n~11:00:00= 26[c]<1>(0){1}'B#\r\n");

    open_serving_analysis(AnalysisShown::window);
    EXPECT_TRUE(form_shown("frm34"));
    EXPECT_TRUE(QFileInfo::exists(folders.program() + "/wydawka.Bmp"));
    ASSERT_EQ(t.order.wydawka_records.size(), 3);
    EXPECT_EQ(t.order.wydawka_group_last, 20);
    EXPECT_EQ(t.order.wydawka_groups[0].count, 2);
    EXPECT_EQ(t.order.wydawka_groups[5].count, 1);
    EXPECT_GT(t.order.served_dishes(0).sales.value_or(0), 0);
    EXPECT_EQ(probe::caption("wydkey", 2), QStringLiteral("Kasa1"));

    // Ctrl on row 0 opens the group editor; "X" empties a slot.
    touch_chart(1, 2, 10, 50);
    EXPECT_TRUE(form_shown("frm35"));
    EXPECT_EQ(ui::find_form("frm35")->windowTitle(), QStringLiteral("Kotlety mielone"));
    EXPECT_TRUE(probe::visible("kwartekstb", 0));
    EXPECT_FALSE(probe::visible("kwarteksta", 0));
    EXPECT_TRUE(probe::visible("kwarteksta", 2));
    // The sale of 10:00 lies in column 55 of row 0 (its top at 47): drawn, and
    // drawn again without it once the product left the group.
    auto chart_pixel = [] {
        auto* win = ui::find_as<QLabel>(QStringLiteral("Win_10"));
        return win ? win->pixmap().toImage().pixelColor(151 + 55, 47 + 15) : QColor();
    };
    EXPECT_EQ(chart_pixel(), QColor(50, 255, 50));
    group_editor().kwartekstb_Click(0);
    EXPECT_EQ(chart_pixel(), QColor(130, 140, 130));
    EXPECT_EQ(t.order.wydawka_groups[0].product[0], 0);
    EXPECT_TRUE(probe::visible("kwarteksta", 0));
    EXPECT_EQ(t.order.wydawka_groups[0].count, 1);

    // A product picked for the slot fills it.
    group_editor().kwarteksta_Click(0);
    EXPECT_TRUE(t.order.product_pick_mode);
    EXPECT_FALSE(form_shown("frm34"));
    pick_product_for_analysis(60);
    EXPECT_EQ(t.order.wydawka_groups[0].product[0], 60);
    EXPECT_EQ(t.order.wydawka_groups[0].count, 2);
    EXPECT_TRUE(form_shown("frm34"));

    // A touch below the last drawn row selects nothing.
    t.order.selected_group = 3;
    touch_chart(1, 2, 10, 760);
    EXPECT_EQ(t.order.selected_group, 3);

    // The right button switches gap filling.
    touch_chart(2, 0, 10, 50);
    EXPECT_FALSE(t.order.gap_fill_on);

    // "-" shows yesterday; a sale made then still goes into today's file.
    serving_analysis_window().wydkey_MouseDown(1, 1, 0, 0, 0);
    EXPECT_EQ(t.order.day_offset, -1);
    EXPECT_TRUE(t.order.wydawka_records.isEmpty());
    t.order.receipt_orders = sample::two_orders();
    fiscal::SerialPrinter printer;
    print_receipt(issue_receipt(), printer);
    EXPECT_TRUE(probe::read_bytes(rap).endsWith("\r\n\r\n" + sample::golden("receipt.rap").replace("12:34:56", "14:00:00")));
    io::set_clock({});
}
