// A window's controls made from its table: names, indexes, places, captions,
// looks and pictures, and the struct's fields filled in table order.
#include "common/ui/control_table.h"
#include "common/ui/window_tables.h"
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
    QStringList calls;
    void key_Click(int index) { calls << QStringLiteral("key %1").arg(index); }
    void disp_MouseDown(int index, int button, int, int x, int y)
    {
        calls << QStringLiteral("disp %1 %2 %3,%4").arg(index).arg(button).arg(x).arg(y);
    }
};

const ui::Look key{.size = 20, .back = QColor(200, 240, 255), .frame = ui::frame::key,
                   .placement = ui::placement::centre};

const ui::Control<Pad> pad_controls[] = {
    {.name = "disp", .rect = {10, 10, 290, 70}, .caption = "Wpłata : ", .one = &Pad::display,
     .press = &Pad::disp_MouseDown},
    {.name = "key", .index = 100, .rect = {10, 100, 90, 90}, .caption = "Ż", .look = key, .count = 3,
     .step = {100, 0}, .many = &Pad::keys, .click = &Pad::key_Click},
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

    // Each row's members are connected: a click with the key's index, a press with
    // where it landed (in twips).
    ASSERT_TRUE(probe::click(QStringLiteral("key"), 101));
    ASSERT_TRUE(probe::press(QStringLiteral("disp"), -1, QPoint(7, 9)));
    EXPECT_EQ(pad.calls, (QStringList{"key 101", "disp -1 1 105,135"}));

    // Built again, the window's controls are made anew: the old ones leave at once,
    // and the new ones call the new object.
    Pad again;
    ui::make_controls(form, pad_controls, again);
    EXPECT_NE(again.display, pad.display);
    EXPECT_EQ(ui::find(QStringLiteral("disp")), again.display);
    EXPECT_EQ(ui::find(QStringLiteral("key"), 101), again.keys[1]);
    ASSERT_TRUE(probe::click(QStringLiteral("key"), 102));
    EXPECT_EQ(again.calls, QStringList{"key 102"});
    EXPECT_EQ(pad.calls.size(), 2);
    ui::destroy_form(QStringLiteral("pad"));
}

namespace {

struct Keys {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> keys;
};

const ui::Control<Keys> two_keys[] = {
    {.name = "k", .index = 0, .rect = {0, 0, 10, 10}, .caption = "a", .many = &Keys::keys},
    {.name = "k", .index = 1, .rect = {20, 0, 10, 10}, .caption = "b", .many = &Keys::keys},
};

QStringList made(const Keys& w)
{
    QStringList out;
    for (ui::ClickLabel* k : w.keys)
        out << QStringLiteral("%1%2@%3,%4").arg(ui::caption(k)).arg(ui::index_of(k)).arg(k->x()).arg(k->y());
    return out;
}

}  // namespace

// Stacked copies come copy by copy or key by key, each copy's index raised; a kept
// window's struct is emptied when its form goes, and only then.
TEST(ControlTable, CopiesInTheirOrderAndAKeptWindowForgottenWithItsForm)
{
    Keys by_copy;
    by_copy.form = ui::make_form(QStringLiteral("copies"), QString(), QRect(0, 0, 100, 100));
    ui::make_controls(by_copy.form, ui::repeat_table(two_keys, 3, 100, {0, 30}), by_copy);
    EXPECT_EQ(made(by_copy), (QStringList{"a0@0,0", "b1@20,0", "a100@0,30", "b101@20,30", "a200@0,60", "b201@20,60"}));
    EXPECT_EQ(ui::element(by_copy.keys, 101), by_copy.keys[3]);
    EXPECT_EQ(ui::element(by_copy.keys, 2), nullptr);

    Keys by_key;
    by_key.form = ui::make_form(QStringLiteral("stacked"), QString(), QRect(0, 0, 100, 100));
    ui::make_controls(by_key.form, ui::repeat_rows(two_keys, 2, 100), by_key);
    EXPECT_EQ(made(by_key), (QStringList{"a0@0,0", "a100@0,0", "b1@20,0", "b101@20,0"}));

    static Keys kept;
    ui::keep_window(kept, by_key);
    ui::keep_window(kept, by_copy);
    // The end of a form kept before leaves the struct alone.
    ui::destroy_form(QStringLiteral("stacked"));
    EXPECT_EQ(kept.form, by_copy.form);
    EXPECT_EQ(kept.keys.size(), 6);
    // The window made anew: the struct of the old one is emptied with its form.
    Keys again;
    again.form = ui::make_form(QStringLiteral("copies"), QString(), QRect(0, 0, 100, 100));
    EXPECT_EQ(kept.form, nullptr);
    EXPECT_TRUE(kept.keys.isEmpty());
    ui::make_controls(again.form, two_keys, again);
    ui::keep_window(kept, again);
    EXPECT_EQ(kept.keys.size(), 2);
    ui::destroy_form(QStringLiteral("copies"));
    EXPECT_EQ(kept.form, nullptr);
    EXPECT_TRUE(kept.keys.isEmpty());
}
