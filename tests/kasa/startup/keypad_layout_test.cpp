#include "kasa/startup/keypad_layout.h"

#include <gtest/gtest.h>

using keypads::Key;

namespace {
QRect rect_of(const QVector<Key>& keys, int n)
{
    return keys.at(n).rect;
}
}  // namespace

TEST(KeypadLayout, KeyPlacesOfThePinPauseAndPaymentKeypads)
{
    const QVector<Key> pin = keypads::pin_keys();
    const QVector<Key> pause = keypads::pause_keys();
    const QVector<Key> pay = keypads::payment_keys();
    ASSERT_EQ(pin.size(), 12);
    ASSERT_EQ(pause.size(), 12);
    ASSERT_EQ(pay.size(), 14);

    struct Case {
        const QVector<Key>* keys;
        int n;
        QRect rect;
        const char* caption;
    };
    const Case cases[] = {
        {&pin, 0, QRect(10, 100, 90, 90), " 1 "},       {&pin, 4, QRect(110, 200, 90, 90), " 5 "},
        {&pin, 8, QRect(210, 300, 90, 90), " 9 "},      {&pin, 9, QRect(10, 400, 90, 90), " C "},
        {&pin, 10, QRect(110, 400, 189, 90), " 0 "},    {&pin, 11, QRect(210, 400, 0, 90), " 0 "},
        {&pause, 0, QRect(10, 10, 90, 90), " 1 "},      {&pause, 8, QRect(210, 210, 90, 90), " 9 "},
        {&pause, 9, QRect(64, 310, 180, 90), " 0 "},    {&pause, 10, QRect(110, 310, 0, 90), " 0 "},
        {&pay, 0, QRect(10, 210, 90, 90), " 1 "},       {&pay, 8, QRect(210, 410, 90, 90), " 9 "},
        {&pay, 9, QRect(10, 510, 90, 90), " C "},       {&pay, 10, QRect(110, 510, 90, 90), " 0 "},
        {&pay, 11, QRect(210, 510, 90, 90), " , "},     {&pay, 12, QRect(310, 210, 117, 189), " DODAJ "},
        {&pay, 13, QRect(310, 410, 117, 189), " WPŁATA "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(rect_of(*c.keys, c.n), c.rect);
        EXPECT_EQ(c.keys->at(c.n).caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(pay.at(12).font_points, 16);
    EXPECT_EQ(pay.at(3).font_points, 24);
}

TEST(KeypadLayout, EveryCopyStandsForTheSameKeyAndThePinEntryShowsStars)
{
    for (int n = 0; n < 12; ++n) {
        for (int copy = 1; copy < keypads::pause_copies; ++copy)
            ASSERT_EQ(keypads::key_of(n + 100 * copy), keypads::key_of(n));
    }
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
    EXPECT_EQ(keypads::order_keypad_place(QRect(400, 500, 100, 60)), QPoint(509, 480));
    EXPECT_EQ(keypads::collective_order_place(QPoint(509, 480)), QPoint(959, 480));
}
