// The yes/no window's question text: short questions stand lower in the window.
#include "common/ui/yes_no.h"

#include <gtest/gtest.h>

TEST(ConfirmationText, LineBreaksByLength)
{
    const struct {
        int length;
        int breaks;
    } cases[] = {{0, 2}, {10, 2}, {21, 2}, {22, 1}, {30, 1}, {47, 1}, {48, 0}, {90, 0}};
    for (const auto& c : cases) {
        const QString q(c.length, QLatin1Char('q'));
        EXPECT_EQ(ui::confirmation_text(q), QStringLiteral("\r\n").repeated(c.breaks) + q) << c.length;
    }
}
