// Every caption of the release tool's main window fits its control in each of
// its layouts (the first start above all, which a new terminal meets), drawn
// offscreen into SCREENSHOT_DIR.
#include "aktualizator/release_window.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/text_fit.h"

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
