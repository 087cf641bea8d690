// The universal keypad frm33, offscreen: its layout, key lists, the keyboard, the
// hand-over to the accounts window and the drawer.
#include "kasa/backoffice/keypad_entry.h"
#include "kasa/backoffice/universal_keypad.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/ui_probe.h"

#include <QTest>

using namespace backoffice;

namespace {

// The keys by their caption.
int key_index(const QString& caption)
{
    static const char* const captions[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7",
                                           " 8", " 9", " C", " 0", " ,", " DODAJ", " ZAPISZ"};
    for (int i = 0; i < 14; ++i) {
        if (caption == QLatin1String(captions[i]))
            return i;
    }
    return -1;
}

class Keypad : public AccountsTill {
protected:
    UniversalKeypad keypad;
    void SetUp() override
    {
        AccountsTill::SetUp();
        office().account.row(0).firm = QStringLiteral("Bar Pod Lipami");
        office().account.row(0).person = QStringLiteral("Jan Nowak");
        office().advance_sum = 2500;
        keypad.build();
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("frm33"));
        AccountsTill::TearDown();
    }
    QWidget* form() const { return keypad.form; }
    // Clicks the keys one by one, each on the look of it that shows.
    void keys(std::initializer_list<const char*> captions)
    {
        for (const char* c : captions) {
            const int i = key_index(QLatin1String(c));
            ASSERT_GE(i, 0) << c;
            ASSERT_TRUE(probe::click(QStringLiteral("unikey"), probe::visible(QStringLiteral("unikey"), i + 100) ? i + 100 : i))
                << c;
        }
    }
    static QString shown() { return probe::caption(QStringLiteral("unikey"), 20); }
};

}  // namespace

TEST_F(Keypad, LayoutOfTheWindow)
{
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("klawiatura uniwersalna"));
    EXPECT_EQ(form()->geometry(), QRect(250, 100, 445, 615));
    const struct {
        int index;
        QRect rect;
        const char* caption;
    } cases[] = {
        {0, {10, 210, 90, 90}, " 1 "},    {2, {210, 210, 90, 90}, " 3 "},    {4, {110, 310, 90, 90}, " 5 "},
        {9, {10, 510, 90, 90}, " C "},    {10, {110, 510, 90, 90}, " 0 "},   {11, {210, 510, 90, 90}, " , "},
        {12, {310, 210, 117, 90}, " DODAJ "}, {13, {310, 410, 117, 90}, " ZAPISZ "},
        {104, {110, 310, 90, 90}, " 5 "}, {113, {310, 410, 117, 90}, " ZAPISZ "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probe::geometry(QStringLiteral("unikey"), c.index), c.rect) << c.index;
        EXPECT_EQ(probe::caption(QStringLiteral("unikey"), c.index), QLatin1String(c.caption)) << c.index;
    }
    EXPECT_EQ(probe::caption(QStringLiteral("unikey"), 24), QString::fromUtf8("Wpłata zaliczki"));
    EXPECT_EQ(probe::caption(QStringLiteral("unikey"), 25), QStringLiteral("Bar Pod Lipami Jan Nowak"));
    EXPECT_EQ(probe::caption(QStringLiteral("unikey"), 21), QStringLiteral("25.00"));
    EXPECT_EQ(probe::caption(QStringLiteral("unikey"), 26), QStringLiteral("Suma zaliczek :"));
}

// A press shows the key's other look; a press on that one brings the first back.
TEST_F(Keypad, EveryKeyHasTwoLooks)
{
    ASSERT_TRUE(probe::click(QStringLiteral("unikey"), 3));
    EXPECT_FALSE(probe::visible(QStringLiteral("unikey"), 3));
    EXPECT_TRUE(probe::visible(QStringLiteral("unikey"), 103));
    ASSERT_TRUE(probe::click(QStringLiteral("unikey"), 103));
    EXPECT_TRUE(probe::visible(QStringLiteral("unikey"), 3));
    EXPECT_FALSE(probe::visible(QStringLiteral("unikey"), 103));
    EXPECT_EQ(shown(), QStringLiteral("0.44"));
}

// Key lists and what they store, read as the payment keypad reads them: digits
// count grosze until the comma, the amount shown as it will be booked. Every
// accept hands the amount to the accounts window (take_typed_advance), which
// opens the drawer for an advance it booked or kept: the keypad opens it itself
// only while it keeps its amount to itself.
TEST_F(Keypad, KeyListsStoreTheirAmount)
{
    const struct {
        std::initializer_list<const char*> keys;
        std::initializer_list<const char*> shown;
        qint64 stored;
    } cases[] = {
        {{" 5", " 2", " 0", " 0"}, {"0.05", "0.52", "5.20", "52.00"}, 5200},
        {{" 1", " 2", " ,", " 5"}, {"0.01", "0.12", "12.00", "12.50"}, 1250},
        {{" 7", " ,", " 0", " 5", " 3"}, {"0.07", "7.00", "7.00", "7.05", "7.05"}, 705},
        // Seven digits at most.
        {{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"},
         {"0.01", "0.12", "1.23", "12.34", "123.45", "1234.56", "12345.67", "12345.67"}, 1234567},
        {{" 9", " ,", " ,", " 1"}, {"0.09", "9.00", "9.00", "9.10"}, 910},
    };
    for (const auto& c : cases) {
        accounts.calls.clear();
        drawer.operations.clear();
        auto expected = c.shown.begin();
        for (const char* key : c.keys) {
            keys({key});
            EXPECT_EQ(shown(), QLatin1String(*expected++)) << key;
        }
        form()->show();
        keys({" ZAPISZ"});
        EXPECT_FALSE(form()->isVisible());
        EXPECT_EQ(office().advance_amount, c.stored);
        EXPECT_EQ(accounts.calls, QStringList{QStringLiteral("advance typed amount %1").arg(c.stored)});
        EXPECT_TRUE(drawer.operations.isEmpty());
        EXPECT_EQ(office().keypad_amount, 0);
        EXPECT_EQ(office().keypad_stage, 0);
        form()->show();
    }
    // " DODAJ" accepts as " ZAPISZ".
    keys({" 3", " 0", " 0", " DODAJ"});
    EXPECT_EQ(office().advance_amount, 300);
}

// With the hold flag the amount is kept but not handed over; the drawer opens all the same.
TEST_F(Keypad, HoldFlagKeepsTheAmount)
{
    office().keypad_hold_flag = 1;
    keys({" 4", " 0", " 0", " 0", " ZAPISZ"});
    EXPECT_EQ(office().advance_amount, 4000);
    EXPECT_TRUE(accounts.calls.isEmpty());
    EXPECT_EQ(drawer.operations, QStringList{QStringLiteral("szuflada")});
}

// " C" clears an entry; on an empty entry it closes the keypad.
TEST_F(Keypad, ClearThenClose)
{
    keys({" 5", " ,", " 5"});
    keys({" C"});
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("0,00"));
    keys({" C"});
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(drawer.operations.isEmpty());
}

// The keyboard: digits, comma and point, Backspace and Delete as " C", Enter as
// " ZAPISZ", the number block's "+" as " DODAJ".
TEST_F(Keypad, KeyboardActsAsTheKeys)
{
    QWidget* f = form();
    QTest::keyClicks(f, QStringLiteral("12.5"));
    EXPECT_EQ(shown(), QStringLiteral("12.50"));
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("0,00"));
    QTest::keyClicks(f, QStringLiteral("8,05"));
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(office().advance_amount, 805);
    EXPECT_FALSE(f->isVisible());
    f->show();
    QTest::keyClicks(f, QStringLiteral("3"));
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_FALSE(f->isVisible());
    f->show();
    QTest::keyClicks(f, QStringLiteral("600"));
    QTest::keyClick(f, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(office().advance_amount, 600);
    EXPECT_TRUE(drawer.operations.isEmpty());
}

// The keypad opens over the window that asks for it, at the place it is given.
TEST_F(Keypad, PlacedOverItsOwner)
{
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    keypad.build({&owner, QPoint(40, 60)});
    EXPECT_EQ(form()->geometry().topLeft(), QPoint(40, 60));
    EXPECT_EQ(form()->parentWidget(), &owner);
    ui::destroy_form(QStringLiteral("frm33"));
}
