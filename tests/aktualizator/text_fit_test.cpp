// Every caption of the release tool's main window fits its control in each of
// its layouts (the first start above all, which a new terminal meets), and so do
// the first start's question for the terminal's name and its on-screen keys, and
// a refused launcher's reason beside its close key;
// drawn offscreen into SCREENSHOT_DIR.
#include "aktualizator/boxes.h"
#include "aktualizator/notice_windows.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_window.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/text_fit.h"

#include <QTimer>

using namespace aktualizator;

TEST_F(ToolTest, EveryLayoutShowsItsTextsWhole)
{
    const struct {
        const char* picture;
        int argument, channel;
    } layouts[] = {
        {"aktualizator_first_start", 1, 0},
        {"aktualizator_export", 0, 2},
        {"aktualizator_instal", 1, 3},
        {"aktualizator_serwer", 1, 4},
    };
    fit::Walk walk;
    // Before any window, a first start asks the terminal's name on its on-screen keys.
    ui::set_prompt(nullptr);
    QTimer::singleShot(0, [&] {
        QWidget* box = ui::find_form(QStringLiteral("Win_8"));
        ASSERT_NE(box, nullptr);
        probe::settle();
        walk.look(QStringLiteral("aktualizator_terminal_name"));
        EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("aktualizator_terminal_name"), {box}));
        probe::click(QLatin1String(ui::prompt_close_name), -1);
    });
    QString typed = QString::fromUtf8("Wprowadź nazwę terminala:");
    EXPECT_FALSE(input_box(typed));
    // A refused launcher's longest reason (a name of 20 letters that no terminal has)
    // shows whole beside its close key, inside the screen.
    tool->update_channel = channel::all;
    tool->typed_terminal_name = QStringLiteral("wwwwwwwwwwwwwwwwwwww");
    const RefusalWindow& refusal = show_refusal(refusal_reason(*tool, true));
    probe::settle();
    walk.look(QStringLiteral("aktualizator_refusal"));
    EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("aktualizator_refusal"), {refusal.form}));
    probe::click(QStringLiteral("refusal_close"), -1);
    EXPECT_FALSE(refusal.form->isVisible());
    for (const auto& l : layouts) {
        const ReleaseWindow& w = build_window(l.argument, l.channel);
        w.form->show();
        probe::settle();
        walk.look(QLatin1String(l.picture));
        EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QLatin1String(l.picture), {w.form}))
            << l.picture;
    }
    walk.report();
}
