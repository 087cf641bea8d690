#include "common/ui/look.h"
#include "common/ui/messages.h"
#include "kasa/services.h"
#include "kasa/startup/settings.h"
#include "kasa/startup/settings_form.h"
#include "kasa/startup/settings_locks.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using kasa::till;
using namespace startup;

namespace {

class SettingsForm : public ::testing::Test {
protected:
    probe::TempFolders folders;
    MessageLog messages;
    TillSettingsForm settings;

    void SetUp() override
    {
        ui::destroy_form(QStringLiteral("frm17"));
        ui::destroy_form(QStringLiteral("Win_1"));
        kasa::reset_till();
        kasa::reset_services();
        seed_settings_filler(1234);
        for (const char* seed : {"produkty.baz", "menu.baz", "baza.dat", "pracownicy.baz"})
            probe::write_bytes(folders.program() + QLatin1Char('/') + QLatin1String(seed), "seed");
        load_settings();
        settings.build_now();
        messages.take();
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("frm17"));
        ui::destroy_form(QStringLiteral("Win_1"));
        seed_settings_filler(0);
    }
    SettingsWindow& w() { return settings.window(); }
    std::string shown() { return messages.take().join(QLatin1Char('|')).toStdString(); }

    // A press on a mask at the middle of a 9-pixel cell, with modifier keys held.
    void press_mask(int mask, int cell, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QWidget* m = w().ftpmask[mask];
        const QPoint at(cell * 9 + 4, 10);
        QTest::mousePress(m, Qt::LeftButton, held, at);
        QTest::mouseRelease(m, Qt::LeftButton, held, at);
    }
    static QString text_of(const QWidget* c)
    {
        if (auto* l = qobject_cast<const QLabel*>(c))
            return l->text();
        if (auto* e = qobject_cast<const QLineEdit*>(c))
            return e->text();
        return {};
    }
};

// The window as it is built: hidden, with the places and captions of its table;
// only the background, the tabs, "X" and "Zapisz" are not hidden themselves.
TEST_F(SettingsForm, BuiltHiddenWithItsPlacesAndCaptions)
{
    ASSERT_NE(w().form, nullptr);
    EXPECT_TRUE(w().form->isHidden());
    EXPECT_EQ(w().form->geometry(), QRect(0, 0, 1024, 768));

    struct Case {
        const char* name;
        int index;
        QRect rect;
        const char* caption;
        bool shown;
    };
    const Case cases[] = {
        {"utlo", -1, {0, 0, 1000, 1000}, "", true},
        {"ust", 0, {20, 15, 125, 60}, "Raporty", true},
        {"ust", 5, {670, 15, 125, 60}, "System", true},
        {"uzamknij", -1, {820, 10, 50, 50}, "X", true},
        {"infomail", 3, {510, 125, 865, 20}, "Sprzedaż", false},
        {"adrestlo", 7, {10, 565, 865, 50}, "8.", false},
        {"adresbox", 0, {40, 152, 220, 36}, "", false},
        {"uboxd", 2, {630, 270, 50, 40}, nullptr, false},
        {"reklambox", 1, {700, 207, 100, 46}, nullptr, false},
        {"podgladbox", 0, {822, 150, 40, 40}, "@", false},
        {"internettlo", 3, {10, 340, 360, 48}, "4.", false},
        {"internetbox", 3, {40, 345, 325, 38}, "  Waga", false},
        {"iboxa", 5, {316, 474, 40, 40}, nullptr, false},
        {"ftptlo", 6, {410, 535, 410, 48}, " Klucz", false},
        {"ftpbox", 4, {555, 409, 260, 40}, nullptr, false},
        {"ftpmask", 0, {555, 279, 260, 40}, "*******************", false},
        {"ftpmask", 3, {555, 539, 260, 40}, "*************", false},
        {"ftpmask", 1, {555, 344, 260, 40}, "", false},
        {"adresml", 30, {640, 630, 220, 36}, "", false},
        {"mailnr", 15, {301, 380, 35, 36}, "16", false},
        {"logwer", -1, {33, 32, 380, 152}, "System DORVA NET ver.1.47", false},
        {"edxceny", -1, {670, 305, 110, 60}, "  Tryb    kasowanie", false},
        {"monitorbox", 0, {40, 150, 325, 38}, "  Monitor systemu", false},
        {"mboxa", 2, {316, 279, 40, 40}, nullptr, false},
        {"ustzapisz", -1, {750, 635, 125, 60}, "Zapisz", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        QWidget* control = probe::control(QString::fromLatin1(c.name), c.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.rect);
        if (c.caption) {
            EXPECT_EQ(text_of(control), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(!control->isHidden(), c.shown);
    }
    // Eight recipient rows, 31 address fields, four masks, six options, seven server rows.
    EXPECT_EQ(w().adresbox.size(), 8);
    EXPECT_EQ(w().adresml.size(), 31);
    EXPECT_EQ(w().ftpmask.size(), 4);
    EXPECT_EQ(w().iboxa.size(), 6);
    EXPECT_EQ(w().ftpbox.size(), 7);
    // The masks lie over their boxes.
    EXPECT_EQ(w().ftpmask[2]->geometry(), w().ftpbox[4]->geometry());
}

// Opening shows the Sieć tab with the names readable and the secrets covered; the
// empty tabs keep only the tabs, "X" and "Zapisz"; Raporty with the internet off.
TEST_F(SettingsForm, TabsShowTheirFieldsFromTheSettings)
{
    kasa::StartupState& s = till().startup;
    s.report_recipients[1].address = QStringLiteral("szef@bistro.pl");
    s.report_recipients[1].advert = QStringLiteral("Obiad dnia");
    s.report_recipients[2].advert = QStringLiteral("bez adresu");
    s.scale_mode = 2;

    settings.open();
    EXPECT_TRUE(w().form->isVisible());
    EXPECT_EQ(s.settings_tab_state, 2);
    EXPECT_EQ(ui::back_colour(w().ust[2]), QColor(255, 100, 100));
    EXPECT_EQ(ui::back_colour(w().ust[0]), QColor(150, 255, 150));
    EXPECT_EQ(w().ftpmask[0]->text(), QStringLiteral("***********"));
    EXPECT_EQ(w().ftpmask[1]->text(), QStringLiteral("Firma"));
    EXPECT_EQ(w().ftpmask[2]->text(), QStringLiteral("Kasa"));
    EXPECT_EQ(w().ftpmask[3]->text(), QStringLiteral("***********"));
    EXPECT_TRUE(w().ftpbox[6]->isVisible());
    EXPECT_FALSE(w().adresbox[0]->isVisible());
    // The scale simulated without a printer is shown as it is.
    EXPECT_EQ(w().iboxa[3]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(shown(), "");

    ASSERT_TRUE(probe::click(QStringLiteral("ust"), 3));
    EXPECT_EQ(s.settings_tab_state, 3);
    int fields_shown = 0;
    for (QWidget* c : w().form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        fields_shown += c->isVisible() && !w().ust.contains(c) && c != w().utlo && c != w().utloa
                        && c != w().uzamknij && c != w().ustzapisz && c != w().upusty;
    EXPECT_EQ(fields_shown, 0);

    ASSERT_TRUE(probe::click(QStringLiteral("ust"), 0));
    EXPECT_EQ(shown(), "Internet zablokowany");
    EXPECT_TRUE(w().adresbox[7]->isVisible());
    EXPECT_FALSE(w().adresml[0]->isVisible());
    // A row with an address keeps its colours; one without is blanked.
    EXPECT_EQ(ui::back_colour(w().adresbox[1]), QColor(255, 255, 100));
    EXPECT_EQ(ui::back_colour(w().podgladbox[1]), QColor(255, 100, 100));
    EXPECT_EQ(w().reklambox[1]->toPlainText(), QStringLiteral("Obiad dnia"));
    EXPECT_EQ(ui::back_colour(w().adresbox[2]), QColor(Qt::white));
    EXPECT_EQ(ui::back_colour(w().podgladbox[2]), QColor(Qt::white));
    EXPECT_EQ(w().reklambox[2]->toPlainText(), QString());

    ASSERT_TRUE(probe::click(QStringLiteral("ust"), 1));
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(w().adresml[29]->isVisible());
    EXPECT_FALSE(w().adresml[30]->isVisible());

    // Reopened after "X": the tab chosen last.
    ASSERT_TRUE(probe::click(QStringLiteral("uzamknij")));
    EXPECT_FALSE(w().form->isVisible());
    settings.open();
    EXPECT_EQ(s.settings_tab_state, 1);
    EXPECT_TRUE(w().adresml[0]->isVisible());
}

// Presses on the masks: the password's click code of three cells with a modifier
// held on the last press, and the plain masks that a modifier lifts.
TEST_F(SettingsForm, MasksRefuseEditingUntilTheUnlockPress)
{
    settings.open();
    const QString password = QString::fromUtf8("Nie można zmienić hasła");
    const QString position = QString::fromUtf8("Nie można zmienić tej pozycji");
    struct Step {
        const char* what;
        int mask;
        int cell;
        Qt::KeyboardModifiers held;
        bool lifted_after;
        bool tab_first = false;
    };
    const Step steps[] = {
        {"mark A", 0, password_cell_a, Qt::NoModifier, false},
        {"mark B", 0, password_cell_b, Qt::NoModifier, false},
        {"mark C without a modifier", 0, password_cell_c, Qt::NoModifier, false},
        {"mark C with Shift", 0, password_cell_c, Qt::ShiftModifier, true},
        {"the tab covers it again, the marks stay", 0, password_cell_a, Qt::ControlModifier, true, true},
        {"another cell clears the marks", 0, 10, Qt::NoModifier, false, true},
        {"so a code cell with Shift does not lift", 0, password_cell_b, Qt::ShiftModifier, false},
        {"the firm without a modifier", 1, 2, Qt::NoModifier, false},
        {"the firm with Alt", 1, 2, Qt::AltModifier, true},
        {"the key with Shift", 3, 20, Qt::ShiftModifier, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (st.tab_first)
            w().ust_Click(2);
        ASSERT_TRUE(w().ftpmask[st.mask]->isVisible());
        press_mask(st.mask, st.cell, st.held);
        EXPECT_EQ(messages.take(), QStringList{st.mask == 0 ? password : position});
        EXPECT_EQ(w().ftpmask[st.mask]->isHidden(), st.lifted_after);
    }
    // The box under a lifted mask takes typing.
    EXPECT_TRUE(w().ftpbox[3]->isVisible());
    EXPECT_FALSE(w().ftpbox[3]->isReadOnly());
}

// The key preview's rule, message by message.
TEST_F(SettingsForm, KeyPreviewCollectsArmsAndStartsTheTest)
{
    struct Step {
        int kind;
        int code;
        KeyStep step;
        const char* typed_after;
        int armed_after;
    };
    const int down = key_down_message;
    const int up = key_up_message;
    const Step steps[] = {
        {down, 65, KeyStep::none, "A", 0},
        {up, 65, KeyStep::none, "A", 0},
        {down, 40, KeyStep::none, "A(", 0},  // Down without Enter is collected
        {down, 13, KeyStep::none, "A(", 1},
        {down, 27, KeyStep::output_window, "\x1b", 1},  // Esc empties, then is collected
        {up, 27, KeyStep::output_window, "", 1},
        {down, 66, KeyStep::none, "B", 1},
        {down, 40, KeyStep::access_test, "", 0},
        {down, 40, KeyStep::none, "(", 0},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.kind) + " " + std::to_string(st.code));
        QString typed;
        EXPECT_EQ(key_preview(st.kind, st.code, &typed), st.step);
        if (st.step == KeyStep::access_test) {
            EXPECT_EQ(typed, QStringLiteral("B"));
        }
        EXPECT_EQ(till().startup.typed_keys, QString::fromLatin1(st.typed_after));
        EXPECT_EQ(till().startup.typed_keys_armed, st.armed_after);
    }
}

// Keys typed into any till window reach the preview as their codes: letters as
// capitals whatever the Shift, Esc opens the output window, Enter then Down starts
// the account test (here without a server, so it ends in the failure message).
TEST_F(SettingsForm, KeysOfTheWindowReachThePreview)
{
    settings.open();
    QWindow* window = w().form->windowHandle();
    ASSERT_NE(window, nullptr);
    w().form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_B, Qt::ShiftModifier);
    // Shift is a key of its own (16) on the way.
    EXPECT_EQ(till().startup.typed_keys, QStringLiteral("A") + QChar(16) + QStringLiteral("B"));

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(till().startup.typed_keys, QString());
    ASSERT_NE(ui::output_window().form, nullptr);
    EXPECT_TRUE(ui::output_window().form->isVisible());

    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_X);
    messages.take();
    QTest::keyClick(window, Qt::Key_Down);
    const QStringList seen = messages.take();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QString::fromUtf8("Łączenie z serwerem.."));
    EXPECT_EQ(seen.last(), QString::fromUtf8("Brak dostępu do serwera"));
    EXPECT_EQ(till().startup.typed_keys, QString());
    EXPECT_EQ(till().startup.typed_keys_armed, 0);
}

// "Zapisz" on a tab other than Sieć: the fields go into the settings as the block
// keeps them, the file is written, and nothing connects.
TEST_F(SettingsForm, SaveTakesTheFieldsWithoutTheServer)
{
    settings.open();
    w().ust_Click(0);
    w().adresbox[0]->setText(QStringLiteral("szef~@bistro.pl"));
    w().uboxb[0]->setChecked(true);
    w().reklambox[0]->setPlainText(QStringLiteral("Zupa dnia"));
    w().iboxa[2]->setChecked(true);
    w().adresml[30]->setText(QStringLiteral("ukryty@bistro.pl"));
    w().mboxa[0]->setChecked(true);
    messages.take();

    ASSERT_TRUE(probe::click(QStringLiteral("ustzapisz")));
    // The tab is chosen again after the save.
    EXPECT_EQ(shown(), "Zapisywanie ustawień|Internet zablokowany");
    kasa::reset_till();
    load_settings();
    const kasa::StartupState& s = till().startup;
    EXPECT_EQ(s.report_recipients[0].address, QStringLiteral("szef@bistro.pl"));
    EXPECT_EQ(s.report_recipients[0].statistics, 1);
    EXPECT_EQ(s.report_recipients[0].reports, 0);
    EXPECT_EQ(s.report_recipients[0].advert, QStringLiteral("Zupa dnia"));
    EXPECT_EQ(s.kitchen_system, 1);
    EXPECT_EQ(s.mail_address[30], QStringLiteral("ukryty@bistro.pl"));
    EXPECT_EQ(s.system_monitor_flag, 1);
}

// A save whose texts do not fit the settings block, or that a full disk cuts
// short, is refused on screen, and the file stays as it was.
TEST_F(SettingsForm, ASaveThatDoesNotFitIsRefusedOnScreen)
{
    const QString file = folders.program() + QStringLiteral("/Firma/Kasa/ustawienia.dat");
    const QByteArray before = probe::read_bytes(file);
    ASSERT_EQ(before.size(), 5001);
    settings.open();
    for (QLineEdit* box : w().adresml)
        box->setText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(w().adresml[0]->text().size(), settings_text_limit);
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("ustzapisz")));
    EXPECT_EQ(shown(), "Za długie teksty w ustawieniach, nie zapisano.");
    EXPECT_EQ(probe::read_bytes(file), before);

    for (QLineEdit* box : w().adresml)
        box->setText(QStringLiteral("x@bistro.pl"));
    messages.take();
    {
        const probe::FileSizeLimit limit(before.size() / 2);
        ASSERT_TRUE(limit.held());
        ASSERT_TRUE(probe::click(QStringLiteral("ustzapisz")));
    }
    EXPECT_EQ(shown(), "error write w save_settings");
    EXPECT_EQ(probe::read_bytes(file), before);
}

// An advert box grows while it is pressed for editing and shrinks when it loses
// the focus.
TEST_F(SettingsForm, AdvertBoxGrowsWhileEdited)
{
    settings.open();
    w().ust_Click(0);
    QApplication::setActiveWindow(w().form);
    QPlainTextEdit* box = w().reklambox[3];
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(box->height(), 80);
    box->setFocus();
    probe::settle();
    ASSERT_TRUE(probe::press(QStringLiteral("utlo"), -1, QPoint(5, 700)));
    probe::settle();
    EXPECT_EQ(box->height(), 46);
}

}  // namespace
