// The main window pyt offscreen: its layouts, the file status view, the server
// entry and the name box with their letter keys, the first start's settings by a
// touch, dropped files, and the tool's own message and progress windows.
#include "aktualizator/release_window.h"
#include "aktualizator/send_list.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/terminal_settings.h"
#include "common/ui/letter_keys.h"
#include "common/ui/look.h"
#include "tests/aktualizator/tool_fixture.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <set>

using namespace aktualizator;

namespace {

// visible_buttons() looks at these indices alone, so a button with a higher index goes unnoticed
// by the layout checks until it is added here.
const int all_buttons[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::set<int> visible_buttons()
{
    std::set<int> out;
    for (int index : all_buttons) {
        // The null test covers an index that has no button. isHidden() asks about the button
        // itself, while isVisible() would also be false for a button whose form is not shown yet.
        if (release_window().button(index) && !release_window().button(index)->isHidden())
            out.insert(index);
    }
    return out;
}

QStringList list_lines()
{
    QStringList out;
    QListWidget* list = release_window().listy;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Drops the files on the form in the two steps of a real drag. The enter goes first, because Qt
// hands the drop to the widget that accepted the enter. It must be accepted for several files as
// well as for one: a refusal comes at the drop. sendEvent returns once the event is handled, so
// mime can live on the stack.
void drop(const QStringList& files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    QWidget* form = release_window().form;
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &event);
}

// visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not to
// the list. The row must exist and be scrolled into view, or the click misses it.
void click_row(int row, Qt::KeyboardModifiers held)
{
    QListWidget* list = release_window().listy;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, held, list->visualItemRect(list->item(row)).center());
}

// Types text on the window's letter keys, as a finger would: a mark not on the
// letters' layout on the Polish one ("PL @?#").
void type_on_keys(const QString& text)
{
    for (const QChar ch : text) {
        // captions() holds the layout shown at the moment. The marks stay up after a mark, so the
        // next character missing there turns the layout again: in "pl:21" the colon opens the
        // marks and the "2" leaves them.
        int key = int(release_window().letter_keys.captions().indexOf(QString(ch)));
        if (key < 0) {
            probe::click(QStringLiteral("pyt_key"), int(release_window().letter_keys.captions().indexOf(ui::layout_caption)));
            // The switch changed the captions, so the position found before it no longer holds.
            key = int(release_window().letter_keys.captions().indexOf(QString(ch)));
        }
        // A failed ASSERT leaves this helper, not the test that called it; the test goes on with
        // the text cut short.
        ASSERT_GE(key, 0) << QString(ch).toStdString();
        probe::click(QStringLiteral("pyt_key"), key);
    }
}

}  // namespace

// Argument 0 builds the export window, 1 the command window, whose page follows from the channel:
// 0 the first run, 3 the installation of the tool, 4 the server entry.
TEST_F(ToolTest, EachModeHasItsLayout)
{
    const struct {
        const char* what;
        int argument, channel;
        std::set<int> buttons;
        const char* header;
        QStringList lines;
        bool name_box;
    } cases[] = {
        {"export", 0, 2, {1, 3, 4, 5, 15}, "Eksport plików do aktualizacji\r\n< kasa >", {}, false},
        {"first run", 1, 0, {3, 8, 15}, "Pierwsze uruchomienie\r\nFolder:",
         {QString::fromUtf8("   Dostępne opcje:"), QString::fromUtf8("1. Ustawienia - uruchom trzymając klawisz ctrl"),
          QString::fromUtf8("2. Nowa nazwa - Wpisz nazwę i naciśnij ENTER"),
          QString::fromUtf8("3. Serwer - pobranie nazwy z serwera.")},
         true},
        {"instal", 1, 3, {3, 9, 15}, "Instalacja/Aktualizacja aktualizatora.\r\n",
         {QString::fromUtf8("Przed instalacją/aktualizacją "), QString::fromUtf8("zapisz i skompiluj aktualizator."),
          QString::fromUtf8("Plik Aktualizator.exe zostanie zamieniony"),
          QString::fromUtf8("na Aktualizator.dll i wysłany na serwer.")},
         false},
        {"serwer", 1, 4, {3, 7, 9, 11, 12, 13, 15}, "Instalacja/Aktualizacja aktualizatora.\r\n",
         {QString::fromUtf8(" Wprowadź:"), QString::fromUtf8("1. Nazwa serwera: ftp.firma.pl"),
          QString::fromUtf8("2. login: kasa"), QString::fromUtf8("3. Hasło: *********")},
         // The settings are typed into the entry panel; the name box would lie over
         // "Przywróć ustawienia serwera".
         false},
    };
    for (const auto& c : cases) {
        const ReleaseWindow& w = build_window(c.argument, c.channel);
        EXPECT_EQ(visible_buttons(), c.buttons) << c.what;
        EXPECT_EQ(ui::caption(w.header), QString::fromUtf8(c.header)) << c.what;
        EXPECT_EQ(w.form->windowTitle(), QStringLiteral("pyt"));
        EXPECT_TRUE(w.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w.form->acceptDrops());
        EXPECT_EQ(w.listt->isEnabled(), c.name_box) << c.what;
        // The timer runs on all three command pages, also on the two where the name box is
        // disabled, and stands still in the export window.
        EXPECT_EQ(w.tmr->isActive(), c.argument == 1) << c.what;
        if (c.argument == 0) {
            // The export window's target starts as "all"; export mode then sets channel 2.
            EXPECT_EQ(tool->update_channel, 0);
            EXPECT_EQ(ui::caption(release_window().button(1)), QString::fromUtf8("Wyślij\r\nDo Wszystkich"));
            // What follows, the lines, the sizes and the fixed channel, is checked for the command
            // window.
            continue;
        }
        EXPECT_EQ(list_lines(), c.lines) << c.what;
        // Four lines: rows a finger's height, 40 x 4 + 156 high, the list 40 x 4 + 20
        // under the top row of keys 40 high, the bottom row at H - 60.
        EXPECT_EQ(w.form->height(), 316) << c.what;
        // The list ends at 66 + 180 = 246, ten above the bottom row, which begins at 316 - 60 =
        // 256.
        EXPECT_EQ(w.listy->geometry(), QRect(5, 66, 380, 180)) << c.what;
        EXPECT_EQ(release_window().button(3)->geometry(), QRect(270, 256, 110, 50)) << c.what;
        EXPECT_EQ(release_window().button(9)->geometry(), QRect(10, 256, 110, 50)) << c.what;
        EXPECT_EQ(release_window().button(8)->geometry(), QRect(262, 22, 74, 40)) << c.what;
        // The send target does not change in the command modes.
        release_window().set_send_target(1);
        // The first run, at channel 0, does take the new target 1. Channels 3 and 4 choose the
        // page itself, so they must outlast the call.
        EXPECT_EQ(tool->update_channel, c.channel == 0 ? 1 : c.channel) << c.what;
    }
}

TEST_F(ToolTest, TheWindowGrowsWithItsListUpTo626)
{
    // The window takes 156 and 40 a line, the list 20 and 40 a line. Twelve lines would need 636
    // and are held at 626, yet the list still gets its 500 and ends at 66 + 500 = 566, just where
    // the bottom row begins. From thirteen lines on the list is 480, twelve whole rows of 40.
    const struct {
        int lines, height, list;
    } sizes[] = {{0, 156, 20}, {4, 316, 180}, {11, 596, 460}, {12, 626, 500}, {13, 626, 480}, {25, 626, 480}};
    for (const auto& s : sizes) {
        EXPECT_EQ(window_height(s.lines), s.height) << s.lines;
        EXPECT_EQ(list_height(s.lines), s.list) << s.lines;
    }
    build_release_window(0);
    // The test creates none of these files; an entry whose file is missing still takes a line, so
    // all 25 count towards the height.
    for (int k = 0; k < 25; ++k)
        tool->send_file_list << program(QStringLiteral("plik%1.txt").arg(k));
    release_window().show_send_list();
    const ReleaseWindow& w = release_window();
    EXPECT_EQ(w.listy->count(), 25);
    EXPECT_EQ(w.form->height(), 626);
    EXPECT_EQ(w.listy->height(), 480);
    // The bottom row moves down with the window, 626 - 60 = 566, while the top row, with button 4,
    // stays at 2.
    EXPECT_EQ(release_window().button(1)->y(), 566);
    EXPECT_EQ(release_window().button(5)->y(), 566);
    EXPECT_EQ(release_window().button(4)->y(), 2);
    // Twelve rows of a finger's height shown; the page keys beside them, a finger's
    // size, page on to the rest and back.
    EXPECT_EQ(w.listy->visualItemRect(w.listy->item(0)).height(), list_row_height);
    // Thirteen rows are out of sight and still no scroll bar shows, so the page keys have to be
    // there.
    EXPECT_FALSE(w.listy->verticalScrollBar()->isVisible());
    for (const QPushButton* key : {w.page_up, w.page_down}) {
        ASSERT_TRUE(key && key->isVisible());
        EXPECT_EQ(key->size(), QSize(40, 40));
        EXPECT_GT(key->x(), w.listy->geometry().right());
    }
    // The row under a point just inside the list's top left corner, in viewport coordinates.
    const auto first_shown = [&] { return w.listy->indexAt(QPoint(5, 5)).row(); };
    EXPECT_EQ(first_shown(), 0);
    QTest::mouseClick(w.page_down, Qt::LeftButton);
    // A page moves on by eleven rows, one fewer than the twelve shown, so the last row of one page
    // is the first of the next.
    EXPECT_EQ(first_shown(), 11);
    QTest::mouseClick(w.page_up, Qt::LeftButton);
    EXPECT_EQ(first_shown(), 0);
}

TEST_F(ToolTest, TheFontStepStaysBetweenOneAndThree)
{
    build_release_window(0);
    tool->send_file_list = {QStringLiteral("kasa.akt")};
    // The popup's choices are 0 for more, 2 for less, 1 for the empty entry between them and -1
    // for a dismissal. The step carries over from case to case, so their order matters: 2, then 3
    // and held there, back to 2, down to 1 and held, unchanged by -1 and 1, and last 1 to 2,
    // nothing, 3.
    const struct {
        QList<int> choices;
        int step;
    } cases[] = {
        {{0}, 2}, {{0, 0, 0, 0, 0}, 3}, {{2}, 2}, {{2, 2, 2, 2}, 1}, {{-1, 1}, 1}, {{0, -1, 0}, 3},
    };
    for (const auto& c : cases) {
        prompt.choices = c.choices;
        // One right press for each prepared choice, since each press opens the popup once and uses
        // up one answer.
        for (qsizetype k = 0; k < c.choices.size(); ++k)
            QTest::mousePress(release_window().listy->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(tool->list_font_step, c.step);
        // The width follows the step, 400, 800 or 1200, so the larger letters get a wider window.
        EXPECT_EQ(release_window().form->width(), 400 * c.step);
    }
    EXPECT_EQ(prompt.popups.first(), (QStringList{QStringLiteral("Więcej"), QString(), QStringLiteral("Mniej")}));
}

TEST_F(ToolTest, TheNameBoxTakesANameAndWarnsOfDigits)
{
    tool->ui_mode = ui_mode::release;
    const ReleaseWindow& w = build_release_window(1);
    ASSERT_TRUE(w.tmr->isActive());
    // Blinking: two styles by turns while the entry panel is hidden.
    const QColor first = ui::back_colour(w.listt);
    // The tick is called directly, so the test does not wait for the timer; two ticks bring the
    // first style back.
    release_window().tmr_Timer();
    const QColor second = ui::back_colour(w.listt);
    EXPECT_NE(first, second);
    release_window().tmr_Timer();
    EXPECT_EQ(ui::back_colour(w.listt), first);

    QTest::keyClicks(w.listt, QStringLiteral("k"));
    // The first character typed ends the blinking, but a single one is not yet enough to show
    // button 6.
    EXPECT_FALSE(w.tmr->isActive());
    EXPECT_FALSE(visible_buttons().count(6));
    QTest::keyClicks(w.listt, QStringLiteral("a1"));
    // The digit stays; the message comes once, for the digit.
    EXPECT_EQ(w.listt->text(), QStringLiteral("ka1"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Nazwa nie moze mieć cyfr")});
    // More than one character in release mode offers the installation.
    EXPECT_TRUE(visible_buttons().count(6));
    w.listt->setText(QStringLiteral(" ka sa\t"));
    QTest::keyClick(w.listt, Qt::Key_Return);
    // setText replaced "ka1", so no digit is left. Enter takes out the space inside the name as
    // well as those at its ends, and the tab. Both markers are built from the cleaned name; a
    // blank left in it would end up in their file names.
    EXPECT_EQ(tool->program_name, QStringLiteral("kasa"));
    EXPECT_EQ(tool->marker_all, QStringLiteral("kasa.akt"));
    EXPECT_EQ(tool->marker_download, QStringLiteral("kasa.akx"));
    // Enter settles the name: the box is closed to further typing and the header shows the name.
    EXPECT_FALSE(w.listt->isEnabled());
    EXPECT_EQ(ui::caption(w.header), QStringLiteral("Pierwsze uruchomienie\r\n< kasa >"));
}

TEST_F(ToolTest, ServerValuesAreTypedIntoTheEntryPanel)
{
    // Set before the build, which chooses the page by the channel; the rows of the server page are
    // what open the entry panel.
    tool->update_channel = channel::serwer;
    const ReleaseWindow& w = build_release_window(1);
    EXPECT_FALSE(w.wp->isVisible());
    EXPECT_FALSE(w.wprb->isEnabled());
    // isVisible() is false for a child of a window that is not shown, so without this the checks
    // in the loop could not see the panel open.
    w.form->show();
    // In serwer.log each value stands between ~ and #, as in ~kasa#, so neither mark may be part
    // of a value: "ka~sa" is kept as "kasa" and "ha#s~lo" as "haslo". The first two rows both fill
    // the server's name, and the second must replace the first.
    const struct {
        int row;
        const char* caption;
        const char* typed;
        const char* kept;
        bool on_keys;  // typed on the window's letter keys, ended by their Enter
        // Or touched key by key, by caption, as a finger goes: "PL @?#" once for
        // the marks and once again for the digits and letters.
        const char* touches = nullptr;
    } cases[] = {
        {1, "Nazwa serwera", "", "10.0.0.5:21", true,
         "1|0|PL @?#|.|PL @?#|0|PL @?#|.|PL @?#|0|PL @?#|.|PL @?#|5|PL @?#|:|PL @?#|2|1"},
        {1, "Nazwa serwera", "ftp.firma.pl:21", "ftp.firma.pl:21", true},
        {2, "Login", "ka~sa", "kasa", false},
        {3, "Hasło", "ha#s~lo", "haslo", false},
    };
    for (const auto& c : cases) {
        // No box to type into: no keys.
        EXPECT_FALSE(w.keys_form->isVisible()) << c.caption;
        click_row(c.row, Qt::NoModifier);
        EXPECT_TRUE(w.wp->isVisible()) << c.caption;
        EXPECT_TRUE(w.wprb->isEnabled()) << c.caption;
        EXPECT_TRUE(w.keys_form->isVisible()) << c.caption;
        EXPECT_EQ(ui::caption(w.wpra), QString::fromUtf8(c.caption));
        // The blinking pauses while the panel is shown.
        const QColor before = ui::back_colour(w.listt);
        release_window().tmr_Timer();
        EXPECT_EQ(ui::back_colour(w.listt), before);
        if (c.touches) {
            bool marks = false;
            for (const QString& caption : QString::fromLatin1(c.touches).split(QLatin1Char('|'))) {
                const int key = int(release_window().letter_keys.captions().indexOf(caption));
                // The captions are those of the layout now up, so a caption not found means that
                // the last touch of the layer key did not switch.
                ASSERT_GE(key, 0) << caption.toStdString() << " not shown";
                probe::click(QStringLiteral("pyt_key"), key);
                // The layer key toggles, and no other key changes the layout. This row touches it
                // eight times, so it ends on the letters again.
                marks = caption == ui::layout_caption ? !marks : marks;
                // The layer's key is lit while the marks are up.
                const int layer = int(release_window().letter_keys.captions().indexOf(ui::layout_caption));
                // Two truth values are compared, so a key left lit over the letters fails just as
                // an unlit one over the marks does.
                EXPECT_EQ(ui::back_colour(release_window().letter_keys.keys()[layer]) == ui::layer_up_colour, marks)
                    << caption.toStdString();
            }
            // The typed text stands in the box first; it reaches the tool's settings with the
            // Enter below.
            EXPECT_EQ(w.wprb->text(), QString::fromLatin1(c.kept));
            probe::click(QStringLiteral("pyt_key"), ui::home_row_right);
            EXPECT_EQ(tool->transfer.ftp_host, QString::fromLatin1(c.kept));
        } else if (c.on_keys) {
            type_on_keys(QString::fromLatin1(c.typed));
            probe::click(QStringLiteral("pyt_key"), ui::home_row_right);
        } else {
            QTest::keyClicks(w.wprb, QString::fromLatin1(c.typed));
            QTest::keyClick(w.wprb, Qt::Key_Return);
        }
        EXPECT_FALSE(w.wp->isVisible()) << c.caption;
        // The box is emptied on Enter, or the next row's value would be typed on to the end of
        // this one.
        EXPECT_EQ(w.wprb->text(), QString()) << c.caption;
    }
    EXPECT_FALSE(w.keys_form->isVisible());
    EXPECT_EQ(tool->transfer.ftp_host, QStringLiteral("ftp.firma.pl:21"));
    EXPECT_EQ(tool->transfer.ftp_user, QStringLiteral("kasa"));
    EXPECT_EQ(tool->transfer.ftp_password, QStringLiteral("haslo"));
    EXPECT_EQ(list_lines()[1], QStringLiteral("1. Nazwa serwera: ftp.firma.pl:21"));
    // Nine stars for a password of five letters: the mask does not show the length.
    EXPECT_EQ(list_lines()[3], QString::fromUtf8("3. Hasło: *********"));
    // Row 0 is the heading.
    click_row(0, Qt::NoModifier);
    EXPECT_FALSE(w.wp->isVisible());
}

TEST_F(ToolTest, TheFirstStartsSettingsRowAsksTheStartsCommandAsCtrlHeldAtTheStartDoes)
{
    const QStringList options{QString::fromUtf8("   Dostępne opcje:"),
                              QString::fromUtf8("1. Ustawienia - uruchom trzymając klawisz ctrl"),
                              QString::fromUtf8("2. Nowa nazwa - Wpisz nazwę i naciśnij ENTER"),
                              QString::fromUtf8("3. Serwer - pobranie nazwy z serwera.")};
    const QString first_run = QString::fromUtf8("Pierwsze uruchomienie\r\nFolder:");
    const QString install = QString::fromUtf8("Instalacja/Aktualizacja aktualizatora.\r\n");
    // The answer decides among three outcomes. A command word, "serwer" or "instal", changes the
    // page and writes no key file. A terminal's name sets its channel, 13 for "ccc", writes the
    // key file and keeps the first page. A closed prompt changes nothing.
    const struct {
        const char* what;
        std::optional<QString> typed;  // none: the prompt's close key
        int from;                      // the channel before
        int channel;
        QString header;
        QString first_line;
        int stored;  // the channel in the key file, -1 none
        QStringList status;
    } cases[] = {
        {"serwer", QStringLiteral("serwer"), channel::all, channel::serwer, install, QString::fromUtf8(" Wprowadź:"), -1, {}},
        {"instal", QStringLiteral("instal"), channel::all, channel::instal, install, QString::fromUtf8("Przed instalacją/aktualizacją "),
         -1, {}},
        {"a terminal's name", QStringLiteral("ccc"), channel::all, 13, first_run, options[0], 13,
         {QStringLiteral("Terminal ccc"), QStringLiteral("end")}},
        // Closed: the channel stays as it was, and so does the page.
        {"closed", std::nullopt, 12, 12, first_run, options[0], -1, {}},
    };
    const QString key_file = program(QStringLiteral("aktualizator.key"));
    for (const auto& c : cases) {
        // The "ccc" row writes this file, and the row after it expects none.
        QFile::remove(key_file);
        tool->ui_mode = ui_mode::release;
        // The last row starts from 12 and not from 0, so a channel left alone can be told from one
        // set back to its default.
        const ReleaseWindow& w = build_window(1, c.from);
        w.form->show();
        ASSERT_EQ(list_lines(), options);
        EXPECT_TRUE(w.keys_form->isVisible()) << c.what;
        // One answer for the one prompt expected. The record of earlier prompts is cleared with
        // it, so that the count below is this row's own.
        prompt.lines = {c.typed};
        prompt.asked.clear();
        shown.clear();
        click_row(first_run_option::settings, Qt::NoModifier);
        // The prompt opens once the touch is over, on its own keys.
        EXPECT_TRUE(prompt.asked.empty()) << c.what;
        // Runs the work that the click has queued; before it the prompt must not have been asked
        // for.
        probe::settle();
        ASSERT_EQ(prompt.asked.size(), 1u) << c.what;
        EXPECT_EQ(prompt.asked[0].lines.first(), QStringLiteral("Wprowadź komende:")) << c.what;
        EXPECT_TRUE(prompt.asked[0].on_screen_keys) << c.what;
        EXPECT_EQ(tool->update_channel, c.channel) << c.what;
        EXPECT_EQ(ui::caption(w.header), c.header) << c.what;
        EXPECT_EQ(list_lines().value(0), c.first_line) << c.what;
        // Storing a terminal shows its name and then closes the status with "end"; the other
        // answers leave the status window alone.
        EXPECT_EQ(shown_in(QStringLiteral("frminf")), c.status) << c.what;
        if (c.stored < 0) {
            EXPECT_FALSE(QFileInfo::exists(key_file)) << c.what;
        } else {
            // The expected text comes from the tool's own functions, so this checks the channel,
            // the terminal and the encoding, not how the text is laid out.
            EXPECT_EQ(probe::read_bytes(key_file),
                      text::to_cp1250(key_file_text(c.stored, this_terminal(folders.program(), QStringLiteral("aktualizator")))))
                << c.what;
        }
        // The keys again where there is a box to type into: the name box of the first page.
        EXPECT_EQ(w.keys_form->isVisible(), c.header == first_run) << c.what;
    }
}

TEST_F(ToolTest, TheFileStatusViewNamesWhereEachEntryLies)
{
    QDir().mkpath(folders.desktop() + QStringLiteral("/Ikonki"));
    QDir().mkpath(program(QStringLiteral("Dane")));
    probe::write_bytes(folders.desktop() + QStringLiteral("/opis.txt"), "x");
    probe::write_bytes(program(QStringLiteral("program.dll")), "x");
    build_release_window(0);
    // One entry for each kind of line: a bare name, a file and a folder in either place, the
    // program folder itself, and a path that does not exist.
    tool->send_file_list = {QStringLiteral("kasa.akt"),
                            program(QStringLiteral("program.dll")),
                            folders.desktop() + QStringLiteral("/Ikonki"),
                            program(QStringLiteral("Dane")),
                            folders.program(),
                            folders.desktop() + QStringLiteral("/opis.txt"),
                            QStringLiteral("/nie/ma/brak.txt")};
    release_window().show_send_list();
    // A folder's line begins with ">", and the place in brackets stands for the path. The program
    // folder itself leaves no name after the bracket. A missing file keeps its full path, since no
    // place can stand for it, and sets the flag checked below.
    EXPECT_EQ(list_lines(), (QStringList{QStringLiteral("kasa.akt"), QStringLiteral("(Program) program.dll"),
                                         QStringLiteral("> (Desktop) Ikonki"), QStringLiteral("> (Program) Dane"),
                                         QStringLiteral("> Folder  (Program) "), QStringLiteral("(Desktop) opis.txt"),
                                         QStringLiteral("     Brak pliku  -  /nie/ma/brak.txt")}));
    EXPECT_EQ(tool->file_missing_flag, 1);

    // Ctrl and a click take a line's entry out; a click alone does nothing.
    click_row(6, Qt::NoModifier);
    EXPECT_EQ(tool->send_file_list.size(), 7);
    // A line's number is also its entry's place in send_file_list, here 6 for the missing file.
    click_row(6, Qt::ControlModifier);
    EXPECT_EQ(tool->send_file_list.size(), 6);
    // The flag is worked out again from the entries that remain, so taking out the one missing
    // file clears it.
    EXPECT_EQ(tool->file_missing_flag, 0);
    // Row 2 is the Ikonki folder; the entries after it move up by one.
    click_row(2, Qt::ControlModifier);
    EXPECT_EQ(list_lines(), (QStringList{QStringLiteral("kasa.akt"), QStringLiteral("(Program) program.dll"),
                                         QStringLiteral("> (Program) Dane"), QStringLiteral("> Folder  (Program) "),
                                         QStringLiteral("(Desktop) opis.txt")}));
}

TEST_F(ToolTest, OneDroppedFileJoinsThePackageAndTwoAreRefused)
{
    const QString a = program(QStringLiteral("a.txt"));
    const QString b = program(QStringLiteral("b.txt"));
    probe::write_bytes(a, "a");
    probe::write_bytes(b, "b");
    build_release_window(0);
    tool->send_file_list = {QStringLiteral("kasa.akt"), program(QStringLiteral("program.dll"))};
    drop({a, b});
    // The two files are refused together: neither joins the list, and the icon stays hidden.
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Tylko pojedynczy plik...")});
    EXPECT_EQ(tool->send_file_list.size(), 2);
    EXPECT_FALSE(release_window().icon->isVisible());
    drop({a});
    EXPECT_EQ(tool->send_file_list.size(), 3);
    // The list keeps the full path, while the window shows the place and the name.
    EXPECT_EQ(tool->send_file_list.last(), a);
    EXPECT_EQ(list_lines().last(), QStringLiteral("(Program) a.txt"));
    EXPECT_TRUE(release_window().icon->isVisible());
    EXPECT_EQ(release_window().icon->geometry().topLeft(), QPoint(10, 10));
    // The same file again is not listed twice.
    drop({a});
    EXPECT_EQ(tool->send_file_list.size(), 3);
    // Closed, the window takes no more drops.
    release_window().form->close();
    // Closing hides the window but does not destroy it: the form can still be asked.
    EXPECT_FALSE(release_window().form->acceptDrops());
}

TEST_F(ToolTest, ButtonsEndSaveAndRestore)
{
    // Two profiles of three values each, server, user and password, under the numbers 0 and 1; the
    // 2 after them ends the list. Reading it makes profile 0, a.pl, the current one.
    probe::write_bytes(program(QStringLiteral("serwer.log")),
                       "~serwer#\r\n~0#\r\n~a.pl#\r\n~u#\r\n~p#\r\n~1#\r\n~b.pl#\r\n~v#\r\n~q#\r\n~2#");
    aktualizator::read_server_settings(*tool);
    tool->update_channel = channel::serwer;
    build_release_window(1);
    probe::click(QStringLiteral("pytanie"), 12);
    // The values equal profile 0: nothing to save.
    EXPECT_EQ(shown_in(QStringLiteral("frminf")), (QStringList{QString::fromUtf8("Zapis ustawień"), QStringLiteral("end")}));
    // Cleared so that the status lines of the restore can be compared alone.
    shown.clear();
    probe::click(QStringLiteral("pytanie"), 13);
    EXPECT_EQ(shown_in(QStringLiteral("frminf")),
              (QStringList{QString::fromUtf8("Przywrócenie ustawień"), QStringLiteral("end")}));
    // The restore takes profile 1 of the file, so the host goes from a.pl to b.pl and the list is
    // filled again to match.
    EXPECT_EQ(tool->transfer.ftp_host, QStringLiteral("b.pl"));
    EXPECT_EQ(list_lines()[1], QStringLiteral("1. Nazwa serwera: b.pl"));
    // The fixture counts the ends instead of stopping the process, so the test can see that saving
    // and restoring did not end the tool and that button 3 does, once.
    EXPECT_EQ(program_end.ends, 0);
    probe::click(QStringLiteral("pytanie"), 3);
    EXPECT_EQ(program_end.ends, 1);
}

TEST_F(ToolTest, TheMessageWindowHidesOnEndAndShowsAgain)
{
    tool_notices().status(QStringLiteral("Zapis"));
    const ui::MessageWindow& w = status_window();
    ASSERT_NE(w.form, nullptr);
    EXPECT_EQ(w.form->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(w.form->size(), QSize(460, 90));
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("info"));
    EXPECT_EQ(w.text->objectName(), QStringLiteral("komunikatc"));
    EXPECT_EQ(ui::back_colour(w.text), QColor(150, 170, 200));
    EXPECT_EQ(ui::caption(w.text), QStringLiteral("Zapis"));
    EXPECT_TRUE(w.form->isVisible());
    // Kept to show further down that closing hides this form and that the next status brings the
    // same one back.
    QWidget* form = w.form;
    tool_notices().close_status();
    EXPECT_FALSE(form->isVisible());
    // The text goes with the window, so the next status cannot open on the old one.
    EXPECT_EQ(ui::caption(w.text), QString());
    tool_notices().status(QStringLiteral("Dalej"));
    // The same window, shown again with the new text.
    EXPECT_EQ(status_window().form, form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ui::caption(w.text), QStringLiteral("Dalej"));
}

TEST_F(ToolTest, TheProgressWindowOpensOnAnyTextAndClosesOnEnd)
{
    // Closing with no window open is allowed: it opens one, shows "end" in it and closes it again,
    // which is why "end" stands first in the record at the bottom.
    tool_notices().close_copy_progress();
    EXPECT_EQ(progress_window().form, nullptr);
    tool_notices().copy_progress(QStringLiteral("Kopiowanie plików  1 / 2"));
    const ui::MessageWindow& w = progress_window();
    ASSERT_NE(w.form, nullptr);
    EXPECT_EQ(w.form->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(w.form->size(), QSize(466, 128));
    EXPECT_EQ(w.form->windowTitle(), QString::fromUtf8("Kopiowanie plików"));
    // The text field is six smaller than the form each way, 460 by 122 in 466 by 128.
    EXPECT_EQ(w.text->geometry(), QRect(0, 0, 460, 122));
    EXPECT_EQ(ui::back_colour(w.text), QColor(255, 150, 255));
    tool_notices().copy_progress(QStringLiteral("Kopiowanie plików  2 / 2"));
    EXPECT_EQ(ui::caption(w.text), QStringLiteral("Kopiowanie plików  2 / 2"));
    tool_notices().close_copy_progress();
    // Unlike the status window, which is hidden and used again, this one gives up its form on
    // closing.
    EXPECT_EQ(progress_window().form, nullptr);
    // A close alone showed a window reading "end" before it closed.
    EXPECT_EQ(shown_in(QStringLiteral("frm13i")),
              (QStringList{QStringLiteral("end"), QStringLiteral("Kopiowanie plików  1 / 2"),
                           QStringLiteral("Kopiowanie plików  2 / 2"), QStringLiteral("end")}));
}
