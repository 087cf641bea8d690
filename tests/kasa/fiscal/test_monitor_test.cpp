// The printer test monitor: its two forms and ten keys with their places, texts
// and colours, the debug log in its text box, and its keys.
#include "common/io/debug_log.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"
#include "kasa/fiscal/test_monitor.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct Monitor : ::testing::Test {
    probe::TempFolders folders;
    fiscal::TestMonitorWindows monitor;
    int closed = 0;
    void SetUp() override
    {
        kasa::reset_till();
        // No fiscal device: the frames go nowhere and the reply is faked.
        kasa::till().fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
        io::reset_debug_log();
        monitor.build([this] { ++closed; });
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("monitortesty"));
        ui::destroy_form(QStringLiteral("klawiszetesty"));
    }
};

}  // namespace

TEST_F(Monitor, BuildsWithItsPlacesAndTexts)
{
    fiscal::TestMonitor& m = monitor.monitor();
    ASSERT_NE(m.form, nullptr);
    EXPECT_EQ(m.form->windowTitle(), QString::fromUtf8("Monitor do testów"));
    EXPECT_EQ(m.form->size(), QSize(600, 800));
    EXPECT_TRUE(m.form->isHidden());
    EXPECT_EQ(m.tk_monitor->geometry(), QRect(2, 2, 580, 770));
    EXPECT_EQ(ui::back_colour(m.tk_monitor), QColor(190, 190, 190));
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(m.keys->geometry(), QRect(width - 130, 3, 130, 820));
    EXPECT_TRUE(m.keys->windowTitle().isEmpty());

    const struct {
        const char* tag;
        QColor back;
    } keys[] = {{"GoTo", {255, 100, 100}}, {"Disp", {100, 255, 100}}, {"Cls", {255, 100, 255}},
                {"Reset drukarki", {255, 220, 100}}, {"", {100, 255, 220}}, {"2", {180, 220, 255}},
                {"3", {255, 180, 220}}, {"4", {190, 190, 190}}, {"5", {255, 100, 250}}, {"6", {100, 250, 250}}};
    ASSERT_EQ(m.T_key.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ui::ClickLabel* key = m.T_key[i];
        EXPECT_EQ(key->geometry(), QRect(15, 10 + 77 * i, 90, 70));
        EXPECT_EQ(key->property("tag").toString(), QString::fromUtf8(keys[i].tag));
        EXPECT_EQ(ui::back_colour(key), keys[i].back);
    }
    // Several words take a line each, in a smaller face.
    EXPECT_EQ(ui::caption(m.T_key[3]), QStringLiteral("Reset\ndrukarki"));
    EXPECT_LT(m.T_key[3]->font().pointSizeF(), m.T_key[1]->font().pointSizeF());
}

// The log shows in the text box; "Cls" empties both; "Disp" twice leaves the
// window as it was; closing the key column closes the monitor and ends the run.
TEST_F(Monitor, KeysShowClearAndClose)
{
    fiscal::TestMonitor& m = monitor.monitor();
    io::debug_log(QStringLiteral("pierwsza"));
    io::debug_log(QStringLiteral("druga"));
    EXPECT_EQ(m.tk_monitor->toPlainText(), QStringLiteral("pierwsza\ndruga\n"));
    m.T_key_Click(2);
    EXPECT_TRUE(m.tk_monitor->toPlainText().isEmpty());
    EXPECT_EQ(probe::read_bytes(io::debug_log_path()), QByteArray());

    m.T_key_Click(1);
    EXPECT_TRUE(m.form->isVisible());
    m.T_key_Click(1);
    EXPECT_TRUE(m.form->isHidden());

    // The test frames go nowhere without a fiscal device; the faked reply is an answer.
    m.T_key_Click(3);
    m.T_key_Click(4);
    EXPECT_GT(kasa::till().fiscal.printer_reply.count, 0);

    m.T_key_Click(1);
    m.keys->show();
    m.keys->close();
    EXPECT_TRUE(m.form->isHidden());
    EXPECT_EQ(closed, 1);
}
