// A window's controls made from its table: names, indexes, places, captions,
// looks and pictures, and the struct's fields filled in table order.
#include "common/ui/control_table.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Pad {
    ui::ClickLabel* display = nullptr;
    QList<ui::ClickLabel*> keys;
    QPushButton* close = nullptr;
};

const ui::Look key{.size = 20, .back = QColor(200, 240, 255), .frame = ui::frame::key,
                   .placement = ui::placement::centre};

const ui::Control<Pad> pad_controls[] = {
    {.name = "disp", .rect = {10, 10, 290, 70}, .caption = "Wpłata : ", .one = &Pad::display},
    {.name = "key", .index = 100, .rect = {10, 100, 90, 90}, .caption = "Ż", .look = key, .count = 3,
     .step = {100, 0}, .many = &Pad::keys},
    {.name = "close", .rect = {10, 200, 90, 40}, .look = {.visible = false}, .picture = "Ikonki\\x.png",
     .button = true, .one_button = &Pad::close},
};

}  // namespace

TEST(ControlTable, RowsBecomeControlsAndFillTheStruct)
{
    probe::TempFolders folders;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QDir().mkpath(folders.program() + QStringLiteral("/Ikonki"));
    ASSERT_TRUE(picture.save(folders.program() + QStringLiteral("/Ikonki/x.png")));
    QWidget* form = ui::make_form(QStringLiteral("pad"), QString(), QRect(0, 0, 400, 300));
    Pad pad;
    ui::make_controls(form, pad_controls, pad);

    ASSERT_NE(pad.display, nullptr);
    EXPECT_EQ(pad.display, ui::find(QStringLiteral("disp")));
    EXPECT_EQ(ui::caption(pad.display), QStringLiteral("Wpłata : "));
    ASSERT_EQ(pad.keys.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pad.keys[k], ui::find(QStringLiteral("key"), 100 + k)) << k;
        EXPECT_EQ(pad.keys[k]->geometry(), QRect(10 + 100 * k, 100, 90, 90)) << k;
        EXPECT_EQ(ui::caption(pad.keys[k]), QStringLiteral("Ż"));
        EXPECT_EQ(ui::frame_code(pad.keys[k]), ui::frame::key);
        EXPECT_EQ(ui::back_colour(pad.keys[k]), QColor(200, 240, 255));
        EXPECT_EQ(pad.keys[k]->font().pointSizeF(), 20);
    }
    ASSERT_NE(pad.close, nullptr);
    EXPECT_TRUE(pad.close->isHidden());
    EXPECT_FALSE(pad.close->icon().isNull());

    // Built again, the window's controls are made anew: the old ones leave at once.
    Pad again;
    ui::make_controls(form, pad_controls, again);
    EXPECT_NE(again.display, pad.display);
    EXPECT_EQ(ui::find(QStringLiteral("disp")), again.display);
    EXPECT_EQ(ui::find(QStringLiteral("key"), 101), again.keys[1]);
    ui::destroy_form(QStringLiteral("pad"));
}
