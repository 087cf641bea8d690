// The accounts window kontofrm1 offscreen: its controls per mode (places,
// captions, colours, what shows), the keys' layouts, and the keyboard through real
// key events.
#include "common/ui/letter_keys.h"
#include "common/ui/look.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/accounts_window.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/ui_probe.h"

#include <QTest>

using namespace backoffice;

namespace {

class AccountsWindowTest : public AccountsTill {
protected:
    AccountsScreen screen;
    void SetUp() override
    {
        AccountsTill::SetUp();
        kasa::services().accounts.set(&screen);
        reset_account_form();
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("kontofrm1"));
        AccountsTill::TearDown();
    }
    static bool shown(const char* name, int index) { return probe::visible(QLatin1String(name), index); }
    static QColor back(const char* name, int index)
    {
        return ui::back_colour(probe::control(QLatin1String(name), index));
    }
};

struct Button {
    int index;
    const char* caption;
    QColor back;
};

}  // namespace

// Each mode shows its own button group (without "test" and "76"); "biuro" hides
// the keyboard and shows the office tab, the other modes the reverse.
TEST_F(AccountsWindowTest, ControlsPerMode)
{
    struct Case {
        AccountsMode mode;
        QColor card;
        std::vector<Button> buttons;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {AccountsMode::open,
         QColor(200, 255, 255),
         {{65, "Faktura", {255, 150, 120}}, {66, "Zachowaj", {180, 255, 180}}, {67, "Dodaj adres", {255, 255, 170}},
          {68, "Usuń konto", {250, 220, 250}}, {70, "Paragon", {240, 250, 255}}},
         {69, 72, 82, 101}},
        {AccountsMode::settle,
         QColor(200, 255, 255),
         {{72, "Drukuj", {255, 210, 255}}, {73, "Zachowaj", {180, 255, 180}}, {74, "Wpłata", {255, 255, 170}},
          {75, "Zwrot", {255, 220, 190}}, {77, "Anuluj", {255, 210, 255}}},
         {76, 65, 82, 101}},
        {AccountsMode::database,
         QColor(190, 250, 190),
         {{82, "Drukuj", {255, 210, 255}}, {83, " Wpłata   zaliczki", {180, 255, 180}},
          {84, " Zwrot    zaliczki", {255, 255, 170}}, {85, "Dodaj adres", {255, 220, 190}},
          {86, "Usuń konto", {170, 220, 255}}, {87, "Powrót", {255, 100, 100}}},
         {65, 72, 101}},
        {AccountsMode::office,
         QColor(200, 255, 255),
         {{101, "Drukuj", {255, 210, 255}}, {106, "Ustawienia", {255, 100, 100}}},
         {65, 72, 82}},
    };
    for (const Case& c : cases) {
        const AccountsForm& w = screen.build(c.mode);
        ASSERT_TRUE(w.form);
        const bool office = c.mode == AccountsMode::office;
        EXPECT_EQ(back("fpole", 0), c.card) << int(c.mode);
        for (const Button& b : c.buttons) {
            EXPECT_TRUE(shown("fpole", b.index)) << b.index;
            EXPECT_EQ(probe::caption(QStringLiteral("fpole"), b.index), QString::fromUtf8(b.caption)) << b.index;
            EXPECT_EQ(back("fpole", b.index), b.back) << b.index;
            const int first = b.index >= 101 ? 101 : b.index >= 82 ? 82 : b.index >= 72 ? 72 : 65;
            EXPECT_EQ(probe::geometry(QStringLiteral("fpole"), b.index), QRect(860, 40 + 60 * (b.index - first), 130, 50))
                << b.index;
        }
        for (const int h : c.hidden)
            EXPECT_FALSE(shown("fpole", h)) << int(c.mode) << " " << h;
        for (const int key : {9, 10, 20, 42, 51})
            EXPECT_EQ(shown("fpole", key), !office) << int(c.mode) << " key " << key;
        for (const int k : {0, 11, 12, 21, 36, 37, 38, 39, office_key::close_key})
            EXPECT_EQ(shown("fbiuro", k), office) << int(c.mode) << " office " << k;
        for (const int k : {13, 14, 15, 16, 40, 41})
            EXPECT_FALSE(shown("fbiuro", k)) << k;
        EXPECT_EQ(w.listF->isVisible(), office);
        ui::destroy_form(QStringLiteral("kontofrm1"));
    }
}

// The places of the card, the statement, the marks and the office tab.
TEST_F(AccountsWindowTest, Places)
{
    screen.build(AccountsMode::office);
    struct Case {
        const char* name;
        int index;
        QRect rect;
        const char* caption;
    };
    const Case cases[] = {
        {"fpole", 0, {5, 15, 500, 405}, ""},          {"fpole", 81, {15, 20, 440, 125}, ""},
        {"fpolex", 3, {10, 210, 160, 50}, "Imię i Nazwisko:"}, {"fpolex", 5, {10, 330, 160, 50}, "Adres emal:"},
        {"fpole", 2, {190, 30, 80, 50}, ""},          {"fpole", 7, {190, 330, 250, 50}, ""},
        {"fpole", 55, {291, 40, 70, 40}, "<"},        {"fpole", 56, {371, 40, 70, 40}, ">"},
        {"fpolex", 6, {420, 95, 30, 30}, "X"},        {"fpolex", 9, {420, 275, 30, 30}, "X"},
        {"fpole", 8, {510, 15, 500, 405}, ""},        {"fpole", 62, {665, 50, 105, 360}, ""},
        {"fpole", 91, {291, 40, 70, 40}, "szukaj"},   {"fpole", 95, {120, 390, 70, 22}, "ONLINE"},
        {"fbiuro", 0, {5, 423, 1000, 300}, ""},       {"fbiuro", 11, {10, 490, 130, 50}, "Rozliczenia"},
        {"fbiuro", 36, {750, 490, 130, 50}, "Pokaż"}, {"fbiuro", 32, {828, 445, 90, 40}, "Dzisiaj"},
        {"fbiuro", 20, {310, 425, 100, 60}, "dzień"},  {"fbiuro", 21, {310, 445, 100, 40}, ""},
        {"fbiuro", office_key::close_key, {930, 460, 60, 60}, "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe::geometry(QLatin1String(c.name), c.index), c.rect) << c.name << c.index;
        if (*c.caption) {
            EXPECT_EQ(probe::caption(QLatin1String(c.name), c.index), QString::fromUtf8(c.caption)) << c.name << c.index;
        }
    }
    for (const int k : {6, 7, 8, 9})
        EXPECT_FALSE(shown("fpolex", k)) << k;
    EXPECT_EQ(screen.controls().listF->geometry(), QRect(150, 490, 570, 210));
}

// The keys carry each layout; a layout only relabels, keeping the account.
TEST_F(AccountsWindowTest, LayoutsRelabelKeys)
{
    screen.build(AccountsMode::database);
    office().selected_account_number = 4;
    office().account_operation_mode = 2;
    using ui::LetterLayout;
    for (const LetterLayout layout :
         {LetterLayout::capitals, LetterLayout::small_letters, LetterLayout::polish, LetterLayout::polish_with_case_key}) {
        account_form().layout = layout;
        screen.relabel_keys();
        const QStringList keys = ui::letter_key_captions(layout);
        for (int k = 10; k <= 51; ++k)
            EXPECT_EQ(probe::caption(QStringLiteral("fpole"), k), keys[k - 10]) << int(layout) << " " << k;
    }
    EXPECT_EQ(office().selected_account_number, 4);
    EXPECT_EQ(office().account_operation_mode, 2);
    close_account_form();
    EXPECT_EQ(office().selected_account_number, 0);
    EXPECT_EQ(office().account_operation_mode, 0);
    EXPECT_FALSE(screen.controls().form->isVisible());
}

// Real key events reach the entry field through literki.
TEST_F(AccountsWindowTest, KeyEventsType)
{
    const AccountsForm& w = screen.build(AccountsMode::database);
    account_form().entry_field = 3;
    office().account.row(0).firm.clear();
    QTest::keyClick(w.literki, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(w.literki, Qt::Key_2, Qt::ShiftModifier);
    QTest::keyClick(w.literki, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(w.literki, Qt::Key_F1);
    QTest::keyClick(w.literki, Qt::Key_A);
    QTest::keyClick(w.literki, Qt::Key_Backspace);
    EXPECT_EQ(office().account.row(0).firm, QString::fromUtf8("Ś@5"));
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 4), QString::fromUtf8("Ś@5"));
    QTest::keyClick(w.literki, Qt::Key_Return);
    EXPECT_EQ(account_form().entry_field, 4);
    // The on-screen Enter at either end of the home row does the same by touch.
    ASSERT_EQ(probe::caption(QStringLiteral("fpole"), 41), QStringLiteral("Enter"));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 41));
    EXPECT_EQ(account_form().entry_field, 5);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 31));
    EXPECT_EQ(account_form().entry_field, 6);
    EXPECT_EQ(office().account.row(0).firm, QString::fromUtf8("Ś@5"));
}

// The office date row: the 1st minus a day, December plus a month.
TEST_F(AccountsWindowTest, OfficeDates)
{
    screen.build(AccountsMode::office);
    office().office_day = 1;
    office().office_month = 3;
    office().office_year = 2026;
    fbiuro_Click(22);
    EXPECT_EQ(probe::caption(QStringLiteral("fbiuro"), 21), QStringLiteral("28"));
    EXPECT_EQ(probe::caption(QStringLiteral("fbiuro"), 25), QStringLiteral("Luty"));
    office().office_month = 12;
    fbiuro_Click(27);
    EXPECT_EQ(probe::caption(QStringLiteral("fbiuro"), 25), QString::fromUtf8("Styczeń"));
    EXPECT_EQ(probe::caption(QStringLiteral("fbiuro"), 29), QStringLiteral("Rok 2027"));
    fbiuro_Click(36);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Wybierz pozycje")});

    // The values down to the chosen period show; below it their words, which
    // choose the period again; a value chooses its own.
    const struct {
        int key;
        qint32 kind;
        bool day, month;
    } touches[] = {{25, 1, false, true}, {20, 0, true, true}, {29, 2, false, false}, {24, 1, false, true}};
    for (const auto& t : touches) {
        ASSERT_TRUE(probe::click(QStringLiteral("fbiuro"), t.key)) << t.key;
        EXPECT_EQ(office().office_period_kind, t.kind) << t.key;
        EXPECT_EQ(shown("fbiuro", 21), t.day) << t.key;
        EXPECT_EQ(shown("fbiuro", 25), t.month) << t.key;
        EXPECT_TRUE(shown("fbiuro", 29)) << t.key;
        EXPECT_TRUE(shown("fbiuro", 20) && shown("fbiuro", 24)) << t.key;
    }
}

namespace {

// Notes with every message how the search key looks at that moment.
struct SearchKeyWatch final : io::Notices {
    QStringList seen;
    void message(const QString& text) override
    {
        seen << text + QStringLiteral(" %1").arg(ui::frame_code(probe::control(QStringLiteral("fpole"), 91)));
    }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

}  // namespace

// The search key stays down while the search by number runs and comes up after
// it; the fields drawn from a record name the address "Adres ".
TEST_F(AccountsWindowTest, SearchKeyIsDownWhileTheSearchRuns)
{
    screen.build(AccountsMode::database);
    EXPECT_EQ(probe::caption(QStringLiteral("fpolex"), 4), QStringLiteral("Adres:"));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 2));
    EXPECT_EQ(probe::caption(QStringLiteral("fpolex"), 4), QStringLiteral("Adres "));
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 16));  // "7"
    ASSERT_TRUE(shown("fpole", 91));
    EXPECT_EQ(ui::frame_code(probe::control(QStringLiteral("fpole"), 91)), ui::frame::key);
    SearchKeyWatch watch;
    io::set_notices(&watch);
    ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 91));
    io::set_notices(&notices);
    // No server here: the search reports the link and the account it did not
    // find with the key down, and asks for a number once it is up.
    EXPECT_EQ(watch.seen, (QStringList{QString::fromUtf8("Brak połączenia. 11"), QStringLiteral("Nie ma takiego konta. 11"),
                                       QString::fromUtf8("Wprowadź Numer klienta 10")}));
    EXPECT_EQ(ui::frame_code(probe::control(QStringLiteral("fpole"), 91)), ui::frame::key);
}

// The number field: the number of an open account in 16 points, "Zapisz" of a
// complete new record and of an account in edit in 12.
TEST_F(AccountsWindowTest, NumberFieldSizes)
{
    screen.build(AccountsMode::database);
    QWidget* number = probe::control(QStringLiteral("fpole"), 2);
    office().account.row(0).nip = QStringLiteral("5210001111");
    fpole_Click(9);
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 2), QStringLiteral("Zapisz"));
    EXPECT_EQ(number->font().pointSizeF(), 12);
    office().selected_account_number = 4;
    fpole_Click(9);
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 2), QStringLiteral("4"));
    EXPECT_EQ(number->font().pointSizeF(), 16);
    account_form().account_edit_mode = 1;
    fpole_Click(9);
    EXPECT_EQ(probe::caption(QStringLiteral("fpole"), 2), QStringLiteral("Zapisz"));
    EXPECT_EQ(number->font().pointSizeF(), 12);
}
