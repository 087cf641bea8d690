// The printer simulator's own framing, on published check values: the frames it
// builds, the bodies it takes from them, and every single-digit change of a
// checksum (a wrong digit, or the right one in the wrong case) refused.
#include "tools/fiscal_printer_sim/sim_framing.h"

#include <gtest/gtest.h>

#include <cctype>

TEST(SimFraming, BuildsAndChecksFramesOfKnownBodies)
{
    const struct {
        bool stx;
        QByteArray body;
        QByteArray frame;
    } cases[] = {
        {false, "#s", "\x1bP#sAF\x1b\\"},
        {false, "28#s", "\x1bP28#sA5\x1b\\"},
        {false, "0$h", "\x1bP0$h83\x1b\\"},
        {false, "", "\x1bP" "FF\x1b\\"},
        {true, "123456789", "\x02" "123456789#31c3\x03"},  // CRC-16/XMODEM check value
        {true, "A", "\x02" "A#58e5\x03"},
        {true, "", "\x02#0000\x03"},  // leading zeros kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.toStdString());
        EXPECT_EQ(c.stx ? sim::stx_frame(c.body) : sim::escp_frame(c.body), c.frame);
        auto body_of = [&](const QByteArray& frame) { return c.stx ? sim::stx_body(frame) : sim::escp_body(frame); };
        EXPECT_EQ(body_of(c.frame), std::optional<QByteArray>(c.body));
        const int digits = c.stx ? 4 : 2;
        const int first = int(c.frame.size()) - (c.stx ? 1 : 2) - digits;
        for (int i = first; i < first + digits; ++i) {
            QByteArray wrong = c.frame;
            wrong[i] = wrong[i] == '0' ? '1' : '0';
            EXPECT_FALSE(body_of(wrong)) << "digit " << i - first << " changed";
            const char d = c.frame[i];
            if (std::isalpha(static_cast<unsigned char>(d))) {
                QByteArray other_case = c.frame;
                other_case[i] = char(std::isupper(static_cast<unsigned char>(d)) ? std::tolower(d) : std::toupper(d));
                EXPECT_FALSE(body_of(other_case)) << "digit " << i - first << " in the other case";
            }
        }
    }
}
