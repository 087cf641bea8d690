#include "common/ui/faces.h"
#include "common/ui/kit.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
std::vector<int> g_clicks;
void klawisz_Click(int index)
{
    g_clicks.push_back(index);
}
}  // namespace

TEST(WindowKit, BuildsFindsAndClicksControlsByNameAndIndex)
{
    g_clicks.clear();
    QWidget* form = ui::make_form(QStringLiteral("frmtest"), QStringLiteral("Test"), QRect(10, 20, 300, 200));
    for (int i = 0; i < 3; ++i) {
        auto* key = ui::make_label(form, QStringLiteral("klawisz"), 100 + i, QRect(10 + 60 * i, 10, 50, 40),
                                   QString::number(i + 1));
        ui::on_click(key, klawisz_Click);
    }
    auto* ok = ui::make_button(form, QStringLiteral("ok"), -1, QRect(10, 100, 80, 30), QStringLiteral("OK"));
    ui::on_click(ok, klawisz_Click);
    ui::set_font(ok, QStringLiteral("Arno pro"), 14, true);
    ui::set_colours(ok, QColor(255, 220, 225), Qt::black);

    EXPECT_FALSE(form->isVisible());
    form->show();
    EXPECT_EQ(probe::caption(QStringLiteral("klawisz"), 101), QStringLiteral("2"));
    EXPECT_EQ(probe::geometry(QStringLiteral("klawisz"), 102), QRect(130, 10, 50, 40));
    EXPECT_TRUE(probe::click(QStringLiteral("klawisz"), 102));
    EXPECT_TRUE(probe::click(QStringLiteral("ok")));
    EXPECT_FALSE(probe::click(QStringLiteral("klawisz"), 7));
    EXPECT_EQ(g_clicks, (std::vector<int>{102, -1}));
    EXPECT_EQ(ok->font().pointSizeF(), 14);

    // A builder that runs again makes the form anew.
    QWidget* again = ui::make_form(QStringLiteral("frmtest"), QStringLiteral("Test"), QRect(0, 0, 10, 10));
    EXPECT_EQ(ui::find_form(QStringLiteral("frmtest")), again);
    EXPECT_EQ(probe::control(QStringLiteral("klawisz"), 101), nullptr);
    ui::destroy_form(QStringLiteral("frmtest"));
}

TEST(WindowKit, MouseDownGivesTwips)
{
    QWidget* form = ui::make_form(QStringLiteral("frmmouse"), QString(), QRect(0, 0, 200, 200));
    auto* l = ui::make_label(form, QStringLiteral("tlo"), 3, QRect(0, 0, 100, 100));
    int got_index = -1, got_x = -1, got_y = -1;
    ui::on_mouse_down(l, [&](int index, int, int, int x, int y) {
        got_index = index;
        got_x = x;
        got_y = y;
    });
    form->show();
    probe::press(QStringLiteral("tlo"), 3, QPoint(4, 10));
    EXPECT_EQ(got_index, 3);
    EXPECT_EQ(got_x, 60);
    EXPECT_EQ(got_y, 150);
    ui::destroy_form(QStringLiteral("frmmouse"));
}

TEST(WindowKit, PicturesLoadInAProtectedStep)
{
    probe::TempFolders t;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(t.program() + QStringLiteral("/Ikonki"));
    ASSERT_TRUE(img.save(t.program() + QStringLiteral("/Ikonki/x.jpg")));
    QWidget* form = ui::make_form(QStringLiteral("frmpic"), QString(), QRect(0, 0, 100, 100));
    auto* l = ui::make_label(form, QStringLiteral("img"), 0, QRect(0, 0, 20, 20));
    EXPECT_TRUE(ui::load_picture(l, QStringLiteral("ikonki\\X.JPG")));
    EXPECT_FALSE(l->pixmap().isNull());
    auto* m = ui::make_label(form, QStringLiteral("img"), 1, QRect(0, 0, 20, 20));
    EXPECT_FALSE(ui::load_picture(m, QStringLiteral("Ikonki\\brak.jpg")));
    EXPECT_TRUE(m->pixmap().isNull());
    ui::destroy_form(QStringLiteral("frmpic"));
}

// Each face the windows name is drawn with the installed face of the same metrics
// (or the stated fallback) and still reads as the named face; a control that
// names none has the Arial-metric face.
TEST(WindowKit, NamedFacesAreDrawnWithTheirTwinsOfTheSameMetrics)
{
    QWidget* form = ui::make_form(QStringLiteral("frmfaces"), QString(), QRect(0, 0, 100, 100));
    auto* l = ui::make_label(form, QStringLiteral("napis"), -1, QRect(0, 0, 50, 20), QStringLiteral("Aa"));
    const struct {
        const char* named;
        bool bold;
        const char* drawn;
        const char* style;
    } faces[] = {
        {"arial", false, "Liberation Sans", "Regular"},
        {"arial", true, "Liberation Sans", "Bold"},
        {"arial black", false, "Liberation Sans", "Bold"},
        {"Times New Roman", false, "Liberation Serif", "Regular"},
        {"Courier New", false, "Liberation Mono", "Regular"},
        {"courier", true, "Liberation Mono", "Bold"},
        {"inkpen2 chords", true, "DejaVu Sans", "Bold"},
        {"Arno pro", false, "DejaVu Sans", "Book"},
        {"Comic sans ms", false, "DejaVu Sans", "Book"},
    };
    for (const auto& f : faces) {
        SCOPED_TRACE(std::string(f.named) + (f.bold ? " bold" : ""));
        ui::set_font(l, QLatin1String(f.named), 20, f.bold);
        EXPECT_EQ(l->font().family(), QLatin1String(f.named));
        EXPECT_EQ(l->font().bold(), f.bold);
        EXPECT_EQ(l->font().pointSizeF(), 20);
        const QFontInfo drawn(l->font());
        EXPECT_EQ(drawn.family(), QLatin1String(f.drawn));
        EXPECT_EQ(drawn.styleName(), QLatin1String(f.style));
    }
    // Resolved once: the same name gives the same record.
    EXPECT_EQ(&ui::resolve_face(QStringLiteral("arial")), &ui::resolve_face(QStringLiteral("arial")));

    auto* plain = ui::make_label(form, QStringLiteral("napis"), 1, QRect(0, 0, 50, 20), QStringLiteral("Aa"));
    EXPECT_EQ(QFontInfo(plain->font()).family(), QStringLiteral("Liberation Sans"));
    ui::destroy_form(QStringLiteral("frmfaces"));
}

// A touch belongs to the label that took the press: a key whose press shows
// another key over it does not make that key act on the release.
TEST(WindowKit, ATouchActsOnlyOnTheLabelThatTookThePress)
{
    g_clicks.clear();
    QWidget* form = ui::make_form(QStringLiteral("frmtouch"), QString(), QRect(0, 0, 200, 200));
    auto* under = ui::make_label(form, QStringLiteral("klawisz"), 1, QRect(10, 10, 80, 80), QStringLiteral("1"));
    auto* over = ui::make_label(form, QStringLiteral("klawisz"), 2, QRect(10, 10, 80, 80), QStringLiteral("2"));
    over->hide();
    ui::on_mouse_down(under, [over](int, int, int, int, int) { over->show(); });
    ui::on_click(under, klawisz_Click);
    ui::on_click(over, klawisz_Click);
    form->show();

    // The finger lifts over the key the press brought up.
    QTest::mousePress(under, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(over->isVisible());
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(g_clicks.empty());

    // A whole touch on the key now on top acts once; one that left the key
    // before the finger lifted does not act.
    QTest::mouseClick(over, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(g_clicks, (std::vector<int>{2}));
    QTest::mousePress(over, Qt::LeftButton, {}, QPoint(40, 40));
    over->hide();
    over->show();
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(g_clicks, (std::vector<int>{2}));
    ui::destroy_form(QStringLiteral("frmtouch"));
}

// One touch acts on the screen it was made on (one_touch.h), with touches as the
// window system delivers them: a key on a window over another closes it by a click;
// a key of the lower window lies beside the upper one.
TEST(WindowKit, ATouchActsOnTheScreenItWasMadeOn)
{
    g_clicks.clear();
    QWidget* lower = ui::make_form(QStringLiteral("frmlower"), QString(), QRect(0, 0, 300, 200));
    QWidget* upper = ui::make_form(QStringLiteral("frmupper"), QString(), QRect(0, 0, 200, 200));
    auto* key = ui::make_label(lower, QStringLiteral("klawisz"), 1, QRect(10, 10, 80, 80), QStringLiteral("1"));
    auto* beside = ui::make_label(lower, QStringLiteral("klawisz"), 4, QRect(210, 10, 80, 80), QStringLiteral("4"));
    ui::on_click(beside, klawisz_Click);
    auto* closing = ui::make_label(upper, QStringLiteral("klawisz"), 2, QRect(10, 10, 80, 80), QStringLiteral("X"));
    auto* list = ui::make_control<QListWidget>(upper, QStringLiteral("lista"), -1, QRect(100, 100, 80, 80));
    list->addItem(QStringLiteral("Kasa1"));
    ui::on_click(key, klawisz_Click);
    ui::on_click(closing, [upper](int index) {
        klawisz_Click(index);
        upper->hide();
    });
    QObject::connect(list, &QListWidget::itemClicked, [] { klawisz_Click(3); });
    lower->show();
    upper->show();
    probe::settle();
    QWindow* below = lower->windowHandle();
    QWindow* above = upper->windowHandle();
    const QPoint at = closing->mapToGlobal(closing->rect().center());
    probe::Finger finger;

    // "X" closes its window; a touch made meanwhile, which the window system
    // gives to the window under the finger once the work is done, acts on nothing.
    finger.touch(above, at);
    EXPECT_FALSE(upper->isVisible());
    finger.next_made_meanwhile();
    finger.touch(below, at);
    EXPECT_EQ(g_clicks, (std::vector<int>{2}));
    // Given to the closed window, a later touch acts on nothing; on the window
    // shown, on its key.
    finger.touch(above, at);
    EXPECT_EQ(g_clicks, (std::vector<int>{2}));
    finger.touch(below, at);
    EXPECT_EQ(g_clicks, (std::vector<int>{2, 1}));

    // A touch made meanwhile on a key that lay beside the closed window, and lies
    // there still, acts once.
    upper->show();
    probe::settle();
    finger.touch(above, at);
    finger.next_made_meanwhile();
    finger.touch(below, beside->mapToGlobal(beside->rect().center()));
    EXPECT_EQ(g_clicks, (std::vector<int>{2, 1, 2, 4}));

    // A list whose window closed between press and release chooses nothing.
    upper->show();
    probe::settle();
    const QPoint on_item = list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center());
    finger.press(above, on_item);
    upper->hide();
    probe::settle();
    finger.lift(below, on_item);
    probe::settle();
    EXPECT_EQ(g_clicks, (std::vector<int>{2, 1, 2, 4}));
    ui::destroy_form(QStringLiteral("frmupper"));
    ui::destroy_form(QStringLiteral("frmlower"));
}
