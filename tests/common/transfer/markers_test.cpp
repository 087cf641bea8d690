// The firm and till marker files of the server folders.
#include "common/transfer/markers.h"

#include <gtest/gtest.h>

using namespace transfer;

TEST(Markers, FilesAsTheTillWritesThem)
{
    EXPECT_EQ(firm_marker_text(QStringLiteral("  48213 ")), QByteArray(" \r\n~48213#\r\n \r\n"));
    EXPECT_EQ(till_marker_text({QStringLiteral("37"), QStringLiteral("41")}), QByteArray(" \r\n~37#\r\n~41#\r\n \r\n"));
    EXPECT_EQ(till_marker_text({}), QByteArray(" \r\n \r\n"));
}

TEST(Markers, TheFirstPositiveNumberIsTheMarkersValue)
{
    const struct {
        QByteArray bytes;
        double value;
    } cases[] = {
        {firm_marker_text(QString::number(firm_marker_value)), firm_marker_value},
        {till_marker_text({QString::number(till_marker_value), QStringLiteral("12")}), till_marker_value},
        // Text fields and zeros are passed over; a text field never matches.
        {" \r\n~abc#\r\n~0#\r\n~37#\r\n", 37},
        {" \r\n~abc#\r\n \r\n", 0},
        {"", 0},
        {"~-5#~12x#", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marker_number(c.bytes), c.value) << c.bytes.toStdString();
}
