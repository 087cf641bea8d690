// Every caption of the release tool's main window fits its control in each of
// its layouts (the first start above all, which a new terminal meets), and so do
// the first start's question for the terminal's name and its on-screen keys, and
// a refused launcher's reason beside its close key, the launcher's start message
// and copy count; the first page and the server entry with the letter keys under
// the window, which cover none of its keys; drawn offscreen into SCREENSHOT_DIR.
#include "aktualizator/boxes.h"
#include "aktualizator/notice_windows.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_window.h"
#include "tests/aktualizator/tool_fixture.h"
#include "common/ui/letter_keys.h"
#include "tests/support/text_fit.h"

#include <QAbstractItemView>
#include <QTimer>

using namespace aktualizator;

TEST_F(ToolTest, EveryLayoutShowsItsTextsWhole)
{
    const struct {
        const char* picture;
        int argument, channel;
        ServerEntry entry;  // the entry panel opened
        const char* named;  // a name typed on the letter keys and ended by their Enter
        bool keys;          // the letter keys shown under the window
    } layouts[] = {
        // The first page: its header's "Folder:" beside the name box, the keys under it.
        {"aktualizator_first_start", 1, 0, ServerEntry::none, nullptr, true},
        {"aktualizator_first_start_named", 1, 0, ServerEntry::none, "aktualizator", false},
        {"aktualizator_export", 0, 2, ServerEntry::none, nullptr, false},
        {"aktualizator_instal", 1, 3, ServerEntry::none, nullptr, false},
        {"aktualizator_serwer", 1, 4, ServerEntry::none, nullptr, false},
        {"aktualizator_serwer_entry", 1, 4, ServerEntry::host, nullptr, true},
    };
    // Every key and every row of the list shown is a finger's size.
    fit::Walk walk;
    // Before any window, a first start asks the terminal's name on its on-screen keys.
    ui::set_prompt(nullptr);
    QTimer::singleShot(0, [&] {
        QWidget* box = ui::find_form(QStringLiteral("Win_8"));
        ASSERT_NE(box, nullptr);
        probe::settle();
        walk.look(QStringLiteral("aktualizator_terminal_name"));
        EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("aktualizator_terminal_name"), {box}));
        probe::click(QLatin1String(ui::prompt_close_name), -1);
    });
    QString typed = QString::fromUtf8("Wprowadź nazwę terminala:");
    EXPECT_FALSE(input_box(typed));
    // A refused launcher's longest reason (a name of 20 letters that no terminal has)
    // shows whole beside its close key, inside the screen.
    tool->update_channel = channel::all;
    tool->typed_terminal_name = QStringLiteral("wwwwwwwwwwwwwwwwwwww");
    const RefusalWindow& refusal = show_refusal(refusal_reason(*tool, true));
    probe::settle();
    walk.look(QStringLiteral("aktualizator_refusal"));
    EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("aktualizator_refusal"), {refusal.form}));
    probe::click(QStringLiteral("refusal_close"), -1);
    EXPECT_FALSE(refusal.form->isVisible());
    // The launcher's start message for a named terminal in the status window, and
    // the copy's count in the progress window.
    tool_notices().status(QStringLiteral("Terminal ") + tool->typed_terminal_name);
    probe::settle();
    walk.look(QStringLiteral("launcher_status"));
    EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("launcher_status"),
                                 {status_window().form}));
    tool_notices().close_status();
    tool_notices().copy_progress(QString::fromUtf8("Kopiowanie plików 143 / 143"));
    probe::settle();
    walk.look(QStringLiteral("launcher_copy_progress"));
    EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("launcher_copy_progress"),
                                 {progress_window().form}));
    tool_notices().close_copy_progress();
    for (const auto& l : layouts) {
        build_window(l.argument, l.channel);
        ReleaseWindow& w = release_window();
        w.form->show();
        w.show_entry_panel(l.entry);
        if (l.named) {
            for (const QChar letter : QString::fromLatin1(l.named))
                probe::click(QStringLiteral("pyt_key"), int(w.letter_keys.captions().indexOf(letter)));
            probe::click(QStringLiteral("pyt_key"), ui::home_row_right);
            EXPECT_EQ(ui::caption(w.header),
                      QStringLiteral("Pierwsze uruchomienie\r\n< ") + QLatin1String(l.named) + QStringLiteral(" >"));
        }
        probe::settle();
        ASSERT_NE(w.keys_form, nullptr);
        EXPECT_EQ(w.keys_form->isVisible(), l.keys) << l.picture;
        walk.look(QLatin1String(l.picture));
        // Every key shown is a finger's size: 40 pixels high and wide at least.
        for (const QPushButton* b : w.pytanie) {
            if (b->isVisible())
                EXPECT_TRUE(b->height() >= 40 && b->width() >= 40)
                    << l.picture << ": " << qPrintable(b->text()) << " " << b->width() << " x " << b->height();
        }
        QList<QWidget*> shown{w.form};
        if (l.keys)
            shown << w.keys_form;
        EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QLatin1String(l.picture), shown)) << l.picture;
    }
    walk.report();
}
