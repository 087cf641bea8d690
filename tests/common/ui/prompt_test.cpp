// The window prompt: a line typed into the request's window and ended with Enter,
// the popup a click on that window opens, and a popup menu's answer.
#include "common/ui/kit.h"
#include "common/ui/letter_keys.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Takes the place of the program's prompt while a WindowPrompt made by the test is tried out. A
// click on that window asks the program's prompt for the popup, so the entries land in this list
// and no real menu opens to block the test.
class PopupRecorder final : public ui::Prompt {
public:
    QList<QStringList> popups;
    std::optional<QString> read_line(const ui::LineRequest&) override { return QString(); }
    int popup(const QStringList& entries) override
    {
        popups << entries;
        return 0;
    }
    QString choose_file(const ui::FileRequest&) override { return {}; }
};

// Looked up afresh at each call, because read_line builds a new window every time and destroys it
// at the end. Null while no window is open.
QLineEdit* entry()
{
    QWidget* form = ui::find_form(QStringLiteral("Win_8"));
    return form ? form->findChild<QLineEdit*>(QStringLiteral("entry")) : nullptr;
}

// The release tool's input box, window 8, with its printed lines.
ui::LineRequest window_8(const QStringList& lines, int max_length)
{
    return {.form = QStringLiteral("Win_8"),
            .geometry = {0, 0, 220, 65},
            .back = QColor(255, 150, 100),
            .font_size = 12,
            .lines = lines,
            .max_length = max_length,
            .popup = {QStringLiteral("serwer"), QStringLiteral("instal")}};
}

}  // namespace

TEST(WindowPrompt, ALineIsTypedIntoTheRequestsWindowAndEndedWithEnter)
{
    PopupRecorder recorder;
    ui::set_prompt(&recorder);
    ui::LineRequest request = window_8({QString::fromUtf8("Wprowadź komende:"), QStringLiteral("Info")}, 5);
    request.initial = QStringLiteral("ab");
    QStringList labels;
    // read_line returns only when the line is ended, so the touches and keys are queued first and
    // run from its event loop, once the window is up.
    QTimer::singleShot(0, [&] {
        QWidget* form = ui::find_form(QStringLiteral("Win_8"));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(form->size(), QSize(220, 65));
        EXPECT_EQ(ui::find(QLatin1String(ui::prompt_close_name)), nullptr);
        EXPECT_EQ(ui::back_colour(form), QColor(255, 150, 100));
        for (const QLabel* l : form->findChildren<QLabel*>())
            labels << l->text();
        // A touch on the window's lines, as a finger lands there.
        QWidget* touched = form->childAt(QPoint(200, 5));
        ASSERT_NE(touched, nullptr);
        // QTest sends the click to the very widget it is given, so the child under the point is
        // found first and the point is turned into that child's coordinates.
        QTest::mouseClick(touched, Qt::LeftButton, Qt::NoModifier, touched->mapFrom(form, QPoint(200, 5)));
        // The popup has answered 0 by now, and that answer leaves the typed line alone.
        EXPECT_EQ(entry()->text(), QStringLiteral("ab"));
        QTest::keyClicks(entry(), QStringLiteral("cdefg"));
        QTest::keyClick(entry(), Qt::Key_Return);
    });
    // The initial "ab" and the typed "cdefg" would make seven letters; the limit of 5 drops "f"
    // and "g".
    EXPECT_EQ(ui::WindowPrompt().read_line(request), QStringLiteral("abcde"));
    EXPECT_EQ(labels, (QStringList{QString::fromUtf8("Wprowadź komende:"), QStringLiteral("Info")}));
    EXPECT_EQ(recorder.popups, (QList<QStringList>{{QStringLiteral("serwer"), QStringLiteral("instal")}}));
    EXPECT_EQ(ui::find_form(QStringLiteral("Win_8")), nullptr);

    // A window closed without Enter gives what its entry held.
    QTimer::singleShot(0, [] {
        QTest::keyClicks(entry(), QStringLiteral("x"));
        ui::destroy_form(QStringLiteral("Win_8"));
    });
    // The answer is the initial "ab", not "abx": typed letters count only once Enter ends the
    // line.
    EXPECT_EQ(ui::WindowPrompt().read_line(request), QStringLiteral("ab"));
    // The recorder lives on this test's stack, so the program must let go of it before the test
    // returns.
    ui::set_prompt(nullptr);
}

TEST(WindowPrompt, OnScreenKeysTypeTheLineTheirEnterEndsItAndTheCloseKeyGivesNone)
{
    PopupRecorder recorder;
    ui::set_prompt(&recorder);
    ui::LineRequest request = window_8({QString::fromUtf8("Wprowadź nazwę terminala:"), QStringLiteral("Info"),
                                        QString::fromUtf8("...naciśnij ENTER")},
                                       4);
    request.on_screen_keys = true;
    // Keys of the small letters' layout: 0 "1", 1 "2", 10 "del", 21 "A/a", 31 Enter, 37 "b".
    constexpr int one = 0, two = 1, del = 10, case_key = 21, enter = 31, b = 37, close = -1;
    // In the second case the capitals last until switched back: "B", then "B1", del takes the "1",
    // and "2" makes "B2". The third case expects small letters again, so each window starts
    // afresh. A line given up is nullopt, which an empty line is not.
    const struct {
        const char* what;
        std::vector<int> touches;
        std::optional<QString> line;
    } cases[] = {
        {"small letters first, Enter ends the line", {b, b, b, enter}, QStringLiteral("bbb")},
        {"capitals, digits and del", {case_key, b, one, del, two, enter}, QStringLiteral("B2")},
        {"no more than the line takes", {b, b, b, b, b, enter}, QStringLiteral("bbbb")},
        {"the close key ends the window without a line", {b, close}, std::nullopt},
    };
    for (const auto& c : cases) {
        // One recorder serves all cases, so its list is emptied for the popup check below to speak
        // of this case alone.
        recorder.popups.clear();
        QTimer::singleShot(0, [&] {
            QWidget* form = ui::find_form(QStringLiteral("Win_8"));
            ASSERT_NE(form, nullptr);
            // The window grows to hold the keys, inside the screen; no key lies over
            // the lines, the entry or another key.
            EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(form->geometry())) << c.what;
            // The close key comes first, so the letter key numbered k stands at k + 1 in this list
            // and in the failure messages.
            QList<QWidget*> keys{ui::find(QLatin1String(ui::prompt_close_name))};
            for (int k = 0; k < ui::letter_key_count; ++k)
                keys << ui::find(QLatin1String(ui::prompt_key_name), k);
            QRect lines;
            for (const QLabel* l : form->findChildren<QLabel*>()) {
                // Keys can be labels too and would turn up in this search; counted among the
                // lines, each would then overlap itself. The united rectangle also covers the gaps
                // between lines, so no key may stand there either.
                if (!keys.contains(l))
                    lines |= QRect(l->mapTo(form, QPoint()), l->size());
            }
            lines |= QRect(entry()->mapTo(form, QPoint()), entry()->size());
            for (qsizetype k = 0; k < keys.size(); ++k) {
                ASSERT_NE(keys[k], nullptr) << k;
                EXPECT_TRUE(keys[k]->isVisible()) << k;
                EXPECT_TRUE(form->rect().contains(keys[k]->geometry())) << k;
                EXPECT_FALSE(keys[k]->geometry().intersects(lines)) << k;
                // Starting after k compares each pair once and no key with itself.
                for (qsizetype other = k + 1; other < keys.size(); ++other)
                    EXPECT_FALSE(keys[k]->geometry().intersects(keys[other]->geometry())) << k << " " << other;
            }
            for (const int touch : c.touches) {
                if (touch == close)
                    probe::click(QLatin1String(ui::prompt_close_name), -1);
                else
                    probe::click(QLatin1String(ui::prompt_key_name), touch);
            }
        });
        EXPECT_EQ(ui::WindowPrompt().read_line(request), c.line) << c.what;
        // A touch on a key is the key's alone: it opens no popup.
        EXPECT_EQ(recorder.popups, QList<QStringList>()) << c.what;
        EXPECT_EQ(ui::find_form(QStringLiteral("Win_8")), nullptr) << c.what;
    }
    ui::set_prompt(nullptr);
}

TEST(WindowPrompt, APopupGivesThePositionOfTheChosenEntryWithItsSeparators)
{
    // Names from files and the server are items whatever they hold: "|", a lone
    // "-", or nothing at all.
    const QStringList entries = ui::separated({QStringLiteral("kasa|2"), QStringLiteral("-"), QString()});
    // The three names come with a separator between each two, five entries in all, and answers
    // count the separators: the third name is 4, not 2. A menu closed without a choice answers -1.
    const struct {
        int pick;  // action to trigger, -1 none
        int answer;
    } cases[] = {{0, 0}, {2, 2}, {4, 4}, {-1, -1}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> actions = menu->actions();
            ASSERT_EQ(actions.size(), 5);
            // Odd positions are separators and even ones items, so the lone "-" at 2 and the empty
            // name at 4 must both remain items.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(actions[k]->isSeparator(), k % 2 == 1) << k;
            EXPECT_EQ(actions[0]->text(), QStringLiteral("kasa|2"));
            EXPECT_EQ(actions[2]->text(), QStringLiteral("-"));
            if (c.pick < 0) {
                menu->close();
                return;
            }
            menu->setActiveAction(actions[c.pick]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_EQ(ui::WindowPrompt().popup(entries), c.answer) << c.pick;
    }
}

TEST(WindowPrompt, AFileDialogShowsItsTitleAndFilterAndGivesThePathChosen)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/kasa.g32");
    // Opening for writing creates an empty file, so the dialog has a real one to select; the
    // temporary QFile closes it at once.
    QFile(file).open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const ui::FileRequest request{.title = QStringLiteral("Wybierz plik GFA"), .filter_name = QStringLiteral("GFA-Files"),
                                  .patterns = QStringLiteral("*.g32;*.g32")};
    // Semicolons become spaces inside brackets, the form Qt's name filters take. The repeated
    // pattern is kept as given.
    EXPECT_EQ(ui::file_filter(request), QStringLiteral("GFA-Files (*.g32 *.g32)"));
    for (const bool choose : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wybierz plik GFA"));
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("GFA-Files (*.g32 *.g32)")});
            if (choose) {
                dialog->selectFile(file);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        EXPECT_EQ(ui::WindowPrompt().choose_file(request), choose ? file : QString()) << choose;
    }
    // The old directory comes back before the temporary folder is removed at the end of the test,
    // so the program is not left standing in a deleted one.
    QDir::setCurrent(before);
}

TEST(WindowPrompt, IsTheProgramsPromptUntilAnotherIsSet)
{
    EXPECT_NE(dynamic_cast<ui::WindowPrompt*>(&ui::prompt()), nullptr);
    PopupRecorder recorder;
    ui::set_prompt(&recorder);
    EXPECT_EQ(&ui::prompt(), &recorder);
    // Null does not leave the program without a prompt: it brings the WindowPrompt back, which the
    // other tests rely on when they clean up.
    ui::set_prompt(nullptr);
    EXPECT_NE(dynamic_cast<ui::WindowPrompt*>(&ui::prompt()), nullptr);
}
