/*
 * Opens the till's message, status, copy progress, wait, output and yes/no windows and reads back
 * their texts, places, colours and fonts. Windows are looked up by name, so the same lookup also
 * proves that one is gone. show_message closes its window before it returns, so its looks can be
 * read only from the message recorder, a callback that runs while the window is up; the other
 * windows stay open and are read after the call. The recorder, the status style and quiet mode
 * outlive a test, so a test that changes one puts it back.
 */
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "common/ui/yes_no.h"
#include "tests/support/text_fit.h"
#include "tests/support/ui_probe.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// One recorded text with the looks of its window. The defaulted comparison takes in every field,
// so a single wrong pixel, colour or point size makes two records differ.
struct Shown {
    QString window, text;
    QRect form, label;
    QColor background;
    double points = 0;
    bool operator==(const Shown&) const = default;
};

// Records each text while its window shows it, with the window's looks.
class Recorder {
public:
    Recorder()
    {
        ui::set_message_recorder([this](const QString& window, const QString& text) {
            // The name passed in is not always a form's name: status texts come as "status" but
            // stand in frm13, the window messages use too. Only frm13i has a form and label of its
            // own.
            const bool progress = window == QLatin1String("frm13i");
            QWidget* form = ui::find_form(progress ? QStringLiteral("frm13i") : QStringLiteral("frm13"));
            QWidget* label = ui::find(progress ? QStringLiteral("komkat") : QStringLiteral("komunikatb"));
            Shown s;
            s.window = window;
            s.text = text;
            // With no visible window the record keeps its empty rectangles and 0 points, so it
            // cannot match an expected look, yet it is still stored and counted.
            if (form && label && form->isVisible()) {
                s.form = form->geometry();
                s.label = label->geometry();
                s.background = label->palette().color(QPalette::Window);
                s.points = label->font().pointSizeF();
                // The progress window's "end" closes over the last text.
                if (!(progress && text == QLatin1String("end"))) {
                    EXPECT_EQ(ui::caption(label), text);
                }
            }
            shown.push_back(s);
        });
    }
    // The callback holds this object's address, so it must be taken out before the object goes, or
    // the next message would write into a dead vector.
    ~Recorder() { ui::set_message_recorder({}); }
    std::vector<Shown> shown;
};

// Messages and status texts share frm13, so two lookups cover all three kinds of window.
bool any_window_left()
{
    return ui::find_form(QStringLiteral("frm13")) || ui::find_form(QStringLiteral("frm13i"));
}

}  // namespace

TEST(MessageWindow, WidthCountsCharacters)
{
    // The widths follow 18 a character plus 50, held between 400 and 1024. 19 characters give 392,
    // raised to 400; 20 give 410, the first length above the minimum; 30 give 590. Counted as
    // UTF-8 bytes, the Polish letters would be 40 and give 770.
    const struct {
        QString text;
        int width;
    } cases[] = {
        {QString(), 400},
        {QString(19, QLatin1Char('x')), 400},
        {QString(20, QLatin1Char('x')), 410},
        {QString(30, QLatin1Char('x')), 590},
        // No wider than the screen: 70 characters would make 1310.
        {QString(70, QLatin1Char('x')), 1024},
        // Twenty Polish letters: 20 characters, whatever their bytes.
        {QString::fromUtf8("ąęćłńóśźżĄĘĆŁŃÓŚŹŻąę"), 410},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::message_window_width(c.text), c.width) << c.text.toStdString();
}

// Every message stays inside the till's 1024 x 768 screen with its text whole, on
// the design screen and on a larger one (MessageWindowOnALargerScreen): a long text
// wraps in a window as wide as the screen, which grows down to hold it.
TEST(MessageWindow, LongTextsStayInsideTheScreenWhole)
{
    const QString notice = QString::fromUtf8("Brak adresata. Zamówienie nie zostało wysłane");
    const QString texts[] = {
        notice,
        QString::fromUtf8("Brak połączenia z serwerem. Sprawdź ustawienia sieci i spróbuj ponownie."),
        QStringList(4, notice).join(QStringLiteral(". ")),
    };
    for (const QString& text : texts) {
        QStringList faults;
        // The fit has to be measured in here, while the window stands. ASSERT_TRUE leaves only
        // this callback, so the loop goes on to the next text.
        ui::set_message_recorder([&](const QString&, const QString&) {
            QWidget* form = ui::find_form(QStringLiteral("frm13"));
            QWidget* label = ui::find(QStringLiteral("komunikatb"));
            ASSERT_TRUE(form && label);
            faults << fit::overflow(form) << fit::overflow(label);
            // A part that fits gives an empty string; dropping those leaves the list empty when
            // the text is whole.
            faults.removeAll(QString());
        });
        ui::show_message(text);
        // The callback refers to this round's faults list, so it must not outlive the round.
        ui::set_message_recorder({});
        EXPECT_TRUE(faults.isEmpty()) << text.toStdString() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    }
}

// Each step of a copy stays on one line of the progress window, whole: the count
// is never broken off onto a second line ("Wysyłanie na serwer  1 /" over "43").
TEST(MessageWindow, ACopysProgressStaysOnOneLine)
{
    for (const char* text : {"Wysyłanie na serwer  1 / 43", "Wysyłanie na serwer  143 / 143",
                             "Kopiowanie plików  143 / 143"}) {
        // The window stays open after this call, so the label can be measured without a recorder.
        // The next text goes into the same window, and one close after the loop is enough.
        ui::window_notices().copy_progress(QString::fromUtf8(text));
        auto* label = ui::find_as<QLabel>(QStringLiteral("komkat"));
        ASSERT_NE(label, nullptr);
        // As wide as the label at most, in the face it is drawn in: one line.
        EXPECT_LE(QFontMetrics(ui::caption_font(label)).horizontalAdvance(label->text()),
                  ui::caption_area(label).width())
            << text;
        EXPECT_EQ(fit::overflow(label).toStdString(), "") << text;
    }
    ui::window_notices().close_copy_progress();
    EXPECT_FALSE(any_window_left());
}

TEST(MessageWindow, MessageStatusAndProgressShowTheirTextsAndClose)
{
    Recorder r;
    // A message window is sized by its text, 30 * 18 + 50 = 590 here, while the status and
    // progress windows are 466 wide whatever they say.
    const QRect message = ui::centred(590, 128);
    const QRect status = ui::centred(466, 128);
    const QString thirty(30, QLatin1Char('m'));
    ui::show_message(thirty);
    EXPECT_FALSE(any_window_left());
    ui::window_notices().status(QStringLiteral("Wysyłanie"));
    EXPECT_TRUE(probe::visible(QStringLiteral("frm13")));
    // A message while the status window is open replaces it and leaves nothing open.
    ui::show_message(QString());
    EXPECT_FALSE(any_window_left());
    ui::window_notices().status(QStringLiteral("Łączenie"));
    ui::window_notices().close_status();
    EXPECT_FALSE(any_window_left());
    ui::window_notices().copy_progress(QStringLiteral("plik1"));
    ui::window_notices().copy_progress(QStringLiteral("plik2"));
    EXPECT_EQ(probe::caption(QStringLiteral("frm13i")), QString::fromUtf8("Kopiowanie plików"));
    ui::window_notices().close_copy_progress();
    EXPECT_FALSE(any_window_left());

    const QColor pink(255, 220, 225), violet(255, 150, 255);
    // The records stand in the order of the calls above. Closing a status or progress window
    // records a last text "end", while a message closes without one; so two messages, two status
    // texts, two progress texts and two closes make eight.
    const std::vector<Shown> expected = {
        {QStringLiteral("frm13"), thirty, message, QRect(0, 0, 590, 122), pink, 26},
        {QStringLiteral("status"), QStringLiteral("Wysyłanie"), status, QRect(0, 0, 460, 122), violet, 22},
        {QStringLiteral("frm13"), QString(), ui::centred(400, 128), QRect(0, 0, 400, 122), pink, 26},
        {QStringLiteral("status"), QStringLiteral("Łączenie"), status, QRect(0, 0, 460, 122), violet, 22},
        {QStringLiteral("status"), QStringLiteral("end"), status, QRect(0, 0, 460, 122), violet, 22},
        {QStringLiteral("frm13i"), QStringLiteral("plik1"), status, QRect(0, 0, 460, 122), violet, 26},
        {QStringLiteral("frm13i"), QStringLiteral("plik2"), status, QRect(0, 0, 460, 122), violet, 26},
        {QStringLiteral("frm13i"), QStringLiteral("end"), status, QRect(0, 0, 460, 122), violet, 26},
    };
    // The loop indexes both lists by the same number, so a differing count has to end the test
    // here.
    ASSERT_EQ(r.shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(r.shown[i] == expected[i]) << "text " << i << " " << r.shown[i].text.toStdString();
}

TEST(MessageWindow, ThePriceListProgramsStatusWindowDiffersInLookOnly)
{
    Recorder r;
    ui::set_status_style(ui::StatusStyle::price_list());
    ui::window_notices().status(QStringLiteral("Łączenie"));
    ui::window_notices().close_status();
    // The style is put back before the first ASSERT, which could leave the test early and hand the
    // price list's look to later tests.
    ui::set_status_style(ui::StatusStyle::till());
    EXPECT_FALSE(any_window_left());
    ASSERT_EQ(r.shown.size(), 2u);
    for (const Shown& s : r.shown) {
        // At the screen's top left corner (where the platform lets it stand), not in its middle.
        EXPECT_EQ(s.form.size(), QSize(466, 128));
        EXPECT_LE(s.form.x(), 2);
        EXPECT_LE(s.form.y(), 2);
        EXPECT_EQ(s.label, QRect(0, 0, 460, 122));
        EXPECT_EQ(s.background, QColor(160, 160, 80));
        EXPECT_EQ(s.points, 26);
    }
    EXPECT_EQ(r.shown[0].text, QStringLiteral("Łączenie"));
}

TEST(MessageWindow, AStatusTextDuringTheMessageWaitIsClosedWithIt)
{
    // What a timer does while show_message waits: it puts a status text into frm13.
    bool nested = false;
    ui::set_message_recorder([&](const QString& window, const QString&) {
        // Putting up the status text calls this recorder again from within itself, now with the
        // window name "status". The name and the flag both keep that second call from starting
        // another.
        if (window == QLatin1String("frm13") && !nested) {
            nested = true;
            ui::window_notices().status(QStringLiteral("Waga"));
            EXPECT_EQ(probe::caption(QStringLiteral("komunikatb")), QStringLiteral("Waga"));
        }
    });
    ui::show_message(QStringLiteral("Brak papieru"));
    ui::set_message_recorder({});
    EXPECT_TRUE(nested);
    // The wait must close frm13 even though the text in it is no longer the message it put there.
    EXPECT_FALSE(any_window_left());
}

TEST(MessageWindow, QuietModeSilencesStatusAndProgressOnly)
{
    Recorder r;
    // This switch holds for the whole program, so it is set back to 0 before any ASSERT can leave
    // the test.
    io::quiet_mode() = 1;
    ui::window_notices().status(QStringLiteral("Pobieranie"));
    ui::window_notices().copy_progress(QStringLiteral("plik"));
    ui::window_notices().close_copy_progress();
    ui::window_notices().close_status();
    EXPECT_FALSE(any_window_left());
    ui::show_message(QStringLiteral("Pierwsze uruchomienie"));
    io::quiet_mode() = 0;
    // Two texts and two closes were silenced, "end" included, so the message is the only record.
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].text, QStringLiteral("Pierwsze uruchomienie"));
    // A close with no progress window open first shows "end", then closes.
    ui::window_notices().close_copy_progress();
    EXPECT_EQ(r.shown.size(), 2u);
    EXPECT_FALSE(any_window_left());
}

TEST(WaitAndOutputWindows, BuiltWithTheirLooks)
{
    ui::build_wait_window();
    QWidget* wait = ui::find_form(QStringLiteral("frm19"));
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isVisible());
    // The wait window stands 100 pixels below the middle of the screen.
    EXPECT_EQ(wait->geometry(), ui::centred(300, 100).translated(0, 100));
    EXPECT_EQ(probe::caption(QStringLiteral("postinfo")), QString::fromUtf8("Proszę czekać..."));
    EXPECT_EQ(probe::geometry(QStringLiteral("postinfo")), QRect(0, 0, 300, 100));
    auto* bar = ui::find_as<QProgressBar>(QStringLiteral("postwysyl"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 62, 296, 36));
    EXPECT_EQ(bar->minimum(), 0);
    // The bar opens half full, at 4 of 8, and lies over the lower part of the label, which fills
    // the whole window.
    EXPECT_EQ(bar->maximum(), 8);
    EXPECT_EQ(bar->value(), 4);
    EXPECT_EQ(ui::find(QStringLiteral("postinfo"))->font().pointSizeF(), 24);
    EXPECT_EQ(ui::find(QStringLiteral("postinfo"))->palette().color(QPalette::Window), QColor(255, 150, 150));
    EXPECT_EQ(ui::find(QStringLiteral("postinfo"))->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(wait->windowTitle(), QString());

    // The first line opens the output window by itself; the second is added below it in the same
    // window.
    ui::window_notices().output_line(QStringLiteral("linia 1"));
    ui::window_notices().output_line(QStringLiteral("linia 2"));
    QWidget* out = ui::find_form(QStringLiteral("Win_1"));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->isVisible());
    EXPECT_EQ(out->geometry(), QRect(740, 20, 400, 720));
    EXPECT_EQ(ui::find_as<QPlainTextEdit>(QStringLiteral("output"))->toPlainText(), QStringLiteral("linia 1\nlinia 2"));
    // Neither window closes by itself, and one left here would still be found by name in a later
    // test.
    ui::destroy_form(QStringLiteral("Win_1"));
    ui::destroy_form(QStringLiteral("frm19"));
}

TEST(YesNoWindow, BuiltHiddenWithItsLooksAndAnswersThroughHandlers)
{
    std::vector<QString> answers;
    // The handlers write into the local answers vector, so the form has to be destroyed before
    // this test returns.
    ui::build_yes_no_window([&] { answers.push_back(QStringLiteral("tak")); },
                            [&] { answers.push_back(QStringLiteral("nie")); });
    QWidget* form = ui::find_form(QStringLiteral("frm16"));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(0, 0, 400, 400));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("info"));
    const struct {
        const char* name;
        QRect geometry;
        const char* caption;
        double points;
        QColor background, text;
    } controls[] = {
        {"ptekst", QRect(0, 0, 400, 300), "", 26, QColor(150, 255, 255), QColor(0, 0, 0)},
        {"ptak", QRect(30, 310, 110, 60), "TAK", 32, QColor(255, 0, 0), QColor(255, 255, 255)},
        {"pnie", QRect(250, 310, 110, 60), "NIE", 32, QColor(255, 255, 255), QColor(0, 0, 0)},
    };
    for (const auto& c : controls) {
        QWidget* w = ui::find(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        EXPECT_EQ(ui::caption(w), QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(w->font().pointSizeF(), c.points) << c.name;
        EXPECT_TRUE(w->font().bold()) << c.name;
        EXPECT_EQ(w->palette().color(QPalette::Window), c.background) << c.name;
        EXPECT_EQ(w->palette().color(QPalette::WindowText), c.text) << c.name;
    }
    // A face missing on this machine falls back to one that is there.
    if (!QFontDatabase::hasFamily(QStringLiteral("Arno pro"))) {
        // QFontInfo tells the face really used, while font() would still name the one asked for.
        EXPECT_EQ(QFontInfo(ui::find(QStringLiteral("ptekst"))->font()).family(), QStringLiteral("DejaVu Sans"));
    }
    // The keys lie over the text.
    const auto children = form->children();
    // Qt paints later children over earlier ones, so a place further on in the list means the key
    // is on top and gets the touch.
    EXPECT_LT(children.indexOf(ui::find(QStringLiteral("ptekst"))), children.indexOf(ui::find(QStringLiteral("ptak"))));

    form->show();
    ui::set_caption(ui::find(QStringLiteral("ptekst")), QString(60, QLatin1Char('w')));
    EXPECT_TRUE(probe::click(QStringLiteral("ptak")));
    // The second click has to land as well: an answer only calls its handler and leaves the window
    // open, and closing it is the caller's part.
    EXPECT_TRUE(probe::click(QStringLiteral("pnie")));
    EXPECT_EQ(answers, (std::vector<QString>{QStringLiteral("tak"), QStringLiteral("nie")}));
    ui::destroy_form(QStringLiteral("frm16"));
}
