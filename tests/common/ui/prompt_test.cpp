// The window prompt: a line typed into the request's window and ended with Enter,
// the popup a click on that window opens, and a popup menu's answer.
#include "common/ui/kit.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"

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

namespace {

class PopupRecorder final : public ui::Prompt {
public:
    QStringList popups;
    QString read_line(const ui::LineRequest&) override { return {}; }
    int popup(const QString& entries) override
    {
        popups << entries;
        return 0;
    }
    QString choose_file(const ui::FileRequest&) override { return {}; }
};

QLineEdit* entry()
{
    QWidget* form = ui::find_form(QStringLiteral("Win_8"));
    return form ? form->findChild<QLineEdit*>(QStringLiteral("entry")) : nullptr;
}

}  // namespace

TEST(WindowPrompt, ALineIsTypedIntoTheRequestsWindowAndEndedWithEnter)
{
    PopupRecorder recorder;
    ui::set_prompt(&recorder);
    const ui::LineRequest request{.form = QStringLiteral("Win_8"),
                                  .geometry = {0, 0, 220, 65},
                                  .back = QColor(255, 150, 100),
                                  .font_size = 12,
                                  .lines = {QString::fromUtf8("Wprowadź komende:"), QStringLiteral("Info")},
                                  .initial = QStringLiteral("ab"),
                                  .max_length = 5,
                                  .popup = QStringLiteral("serwer|instal")};
    QStringList labels;
    QTimer::singleShot(0, [&] {
        QWidget* form = ui::find_form(QStringLiteral("Win_8"));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(form->size(), QSize(220, 65));
        EXPECT_EQ(ui::back_colour(form), QColor(255, 150, 100));
        for (const QLabel* l : form->findChildren<QLabel*>())
            labels << l->text();
        QTest::mouseClick(form, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
        EXPECT_EQ(entry()->text(), QStringLiteral("ab"));
        QTest::keyClicks(entry(), QStringLiteral("cdefg"));
        QTest::keyClick(entry(), Qt::Key_Return);
    });
    EXPECT_EQ(ui::WindowPrompt().read_line(request), QStringLiteral("abcde"));
    EXPECT_EQ(labels, (QStringList{QString::fromUtf8("Wprowadź komende:"), QStringLiteral("Info")}));
    EXPECT_EQ(recorder.popups, QStringList{QStringLiteral("serwer|instal")});
    EXPECT_EQ(ui::find_form(QStringLiteral("Win_8")), nullptr);

    // A window closed without Enter gives what its entry held.
    QTimer::singleShot(0, [] {
        QTest::keyClicks(entry(), QStringLiteral("x"));
        ui::destroy_form(QStringLiteral("Win_8"));
    });
    EXPECT_EQ(ui::WindowPrompt().read_line(request), QStringLiteral("ab"));
    ui::set_prompt(nullptr);
}

TEST(WindowPrompt, APopupGivesThePositionOfTheChosenEntryWithItsSeparators)
{
    const struct {
        int pick;  // action to trigger, -1 none
        int answer;
    } cases[] = {{0, 0}, {2, 2}, {-1, -1}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->actions().size(), 3);
            EXPECT_TRUE(menu->actions().value(1) && menu->actions()[1]->isSeparator());
            if (c.pick < 0 || c.pick >= menu->actions().size()) {
                menu->close();
                return;
            }
            menu->setActiveAction(menu->actions()[c.pick]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_EQ(ui::WindowPrompt().popup(QString::fromUtf8("Więcej|-|Mniej")), c.answer) << c.pick;
    }
}

TEST(WindowPrompt, AFileDialogShowsItsTitleAndFilterAndGivesThePathChosen)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/kasa.g32");
    QFile(file).open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const ui::FileRequest request{.title = QStringLiteral("Wybierz plik GFA"), .filter_name = QStringLiteral("GFA-Files"),
                                  .patterns = QStringLiteral("*.g32;*.g32")};
    EXPECT_EQ(ui::file_filter(request), QStringLiteral("GFA-Files (*.g32 *.g32)"));
    for (const bool choose : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wybierz plik GFA"));
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("GFA-Files (*.g32 *.g32)")});
            if (choose) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        EXPECT_EQ(ui::WindowPrompt().choose_file(request), choose ? file : QString()) << choose;
    }
    QDir::setCurrent(before);
}

TEST(WindowPrompt, IsTheProgramsPromptUntilAnotherIsSet)
{
    EXPECT_NE(dynamic_cast<ui::WindowPrompt*>(&ui::prompt()), nullptr);
    PopupRecorder recorder;
    ui::set_prompt(&recorder);
    EXPECT_EQ(&ui::prompt(), &recorder);
    ui::set_prompt(nullptr);
    EXPECT_NE(dynamic_cast<ui::WindowPrompt*>(&ui::prompt()), nullptr);
}
