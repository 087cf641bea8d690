/*
 * Checks the arithmetic behind the touch keypads without building a window: which key a copy's
 * index stands for, how the PIN text grows, and where the serving keys and payment windows go. The
 * PIN entry is not kept by the functions, so the test hands each result to the next call.
 */
#include "kasa/startup/keypad_layout.h"

#include <gtest/gtest.h>

using namespace startup;

TEST(KeypadLayout, EveryCopyStandsForTheSameKeyAndThePinEntryShowsStars)
{
    for (int n = 0; n < 12; ++n) {
        for (int copy = 1; copy < keypads::pause_copies; ++copy)
            ASSERT_EQ(keypads::key_of(n + 100 * copy), keypads::key_of(n));
    }
    // Taking off the hundreds leaves the key: 108 is key 8 with value 9, and 209 is key 9 with
    // value 10, which takes back a digit.
    const struct {
        int index;
        int value;
    } values[] = {{0, 1}, {108, 9}, {209, 10}, {310, 0}, {10, 0}};
    for (const auto& v : values)
        EXPECT_EQ(keypads::pin_key_value(v.index), v.value) << v.index;

    QString entry;
    for (int value : {7, 9, 10, 9, 4})
        entry = keypads::pin_entry_after(entry, value);
    EXPECT_EQ(entry, QStringLiteral("794"));
    EXPECT_EQ(keypads::pin_display(entry), QStringLiteral("***"));
    EXPECT_EQ(keypads::pin_entry_after(QString(), 10), QString());
}

TEST(PaymentWindowLayout, ServingKeysFollowTheFilledSlots)
{
    using SK = QVector<std::pair<int, int>>;
    const struct {
        QStringList names;
        SK keys;
    } cases[] = {
        {{"", "", ""}, {{3, 140}}},
        {{}, {{3, 140}}},
        {{"Ala", "Ola", "Ela"}, {{0, 20}, {1, 190}, {2, 360}}},
        {{"Ala", "", "Ela"}, {{0, 100}, {2, 280}}},
        {{"", "Ola", "Ela"}, {{1, 100}, {2, 280}}},
        {{"", "", "Ela"}, {{2, 190}}},
        {{"Ala"}, {{0, 190}}},
    };
    for (const auto& c : cases) {
        SK got;
        for (const keypads::ServingKey& k : keypads::serving_keys(c.names))
            got.push_back({k.index, k.x});
        EXPECT_EQ(got, c.keys) << c.names.join(QLatin1Char('|')).toStdString();
    }
}

TEST(PaymentWindowLayout, KeypadOpensBesideTheBanknoteAndTheListBesideTheKeypad)
{
    // 509 is 400 + 100 + 9 and 480 is 500 - 20; the list stands 450 further right.
    EXPECT_EQ(keypads::order_keypad_place(QRect(400, 500, 100, 60)), QPoint(509, 480));
    EXPECT_EQ(keypads::collective_order_place(QPoint(509, 480)), QPoint(959, 480));
}
