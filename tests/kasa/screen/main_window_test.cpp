/*
 * Builds the till's start, main and pick-up windows as real Qt widgets and checks their places,
 * looks, stacking and touches. A test makes a Fresh, writes the settings it needs into the shared
 * till(), runs the builders and then finds forms and controls again by name and index. The order
 * counts: Fresh resets the till, so settings come after it, and build_splash_forms makes frm1, the
 * parent of the frm3 that build_main_window makes. TouchRecorder replaces the window's handlers
 * with ones that note their names, so a touch at a point can be compared as text.
 */
#include "common/ui/kit.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/pickup_display.h"
#include "kasa/screen/screen_layout.h"
#include "kasa/screen/splash_form.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace screen;
using fiscal::PrinterMode;
using kasa::till;

namespace {

// Gives a test a reset till and its own folders, and removes the forms at the end. The destructor
// body runs before the member is destroyed, so the folders outlive the forms.
struct Fresh {
    probe::TempFolders folders;
    Fresh() { kasa::reset_till(); }
    ~Fresh()
    {
        // The list covers the forms of all the tests here, so a test may not have made each one:
        // frm20 needs the fiscal printer and frm21 comes from build_serving_form.
        for (const char* f : {"frm1", "frm3", "frm20", "frm21", "frm37", "frm37a"})
            ui::destroy_form(QString::fromLatin1(f));
    }
};

// Asks whether the control would be seen if frm3 were shown. Plain isVisible() would be false for
// every control, since frm3 is still hidden after the build. A control that was not made also
// gives false.
bool shown_in_frm3(const char* name)
{
    QWidget* w = probe::control(QString::fromLatin1(name));
    return w && w->isVisibleTo(ui::find_form(QStringLiteral("frm3")));
}

// A label that does not exist and a label whose picture did not load both give false.
bool has_picture(const char* name)
{
    auto* l = ui::find_as<QLabel>(QString::fromLatin1(name));
    return l && !l->pixmap().isNull();
}

}  // namespace

// Each row sets the till up, builds the window and compares the top row. With the kitchen system
// the pause key moves from x 90 to 460 and the phone key appears; the icon stays 13 right of and 3
// below the key's corner, so 103 becomes 473.
TEST(MainWindow, TopRowByKitchenSystemAndPrinterMode)
{
    const struct {
        int kitchen;
        qint32 printer_mode;
        int scale_mode;
        const char* cashier;
        QRect pause, pause_icon;
        bool phone;
        const char* drawer_picture;
    } cases[] = {
        {0, PrinterMode::fiscal_printer, 1, "", QRect(90, 7, 72, 52), QRect(103, 10, 45, 45), false,
         "otwieranie.jpg"},
        {1, PrinterMode::no_printer_found, 2, "Anna", QRect(460, 7, 72, 52), QRect(473, 10, 45, 45), true,
         "grosze.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitchen);
        // Made anew in each pass, so that no form or setting of the row before is left when the
        // next window is built.
        Fresh fresh;
        // Only the drawer picture of the mode is there: it loads, the other does not.
        QDir().mkpath(fresh.folders.program() + QStringLiteral("/Ikonki"));
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(fresh.folders.program() + QStringLiteral("/Ikonki/") + QString::fromLatin1(c.drawer_picture)));
        // The settings go in after Fresh has reset the till and before the builders run; set
        // later, they would not show in the controls already made.
        till().fiscal.printer_mode = c.printer_mode;
        till().startup.kitchen_system = c.kitchen;
        till().startup.scale_mode = c.scale_mode;
        till().order.current_employee_name = QString::fromUtf8(c.cashier);
        till().screen.till_screen_width = 1024;
        build_splash_forms();
        build_main_window();

        QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
        ASSERT_NE(frm3, nullptr);
        // Building leaves the window hidden, which is why the checks below ask about visibility
        // relative to frm3.
        EXPECT_FALSE(frm3->isVisible());
        EXPECT_EQ(frm3->geometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(frm3->windowTitle(),
                  QString::fromUtf8("Obsługa kasowa.           Kasjer:") + QString::fromUtf8(c.cashier));
        EXPECT_EQ(frm3->parentWidget(), ui::find_form(QStringLiteral("frm1")));
        EXPECT_NE(ui::find_form(QStringLiteral("frm37")), nullptr);
        EXPECT_NE(ui::find_form(QStringLiteral("frm37a")), nullptr);

        EXPECT_EQ(probe::geometry(QStringLiteral("logpause")), c.pause);
        EXPECT_EQ(probe::geometry(QStringLiteral("logpausd")), c.pause_icon);
        EXPECT_EQ(shown_in_frm3("logtelefon"), c.phone);
        EXPECT_EQ(shown_in_frm3("logtelefont"), c.phone);
        EXPECT_FALSE(shown_in_frm3("logtelefona"));
        EXPECT_FALSE(shown_in_frm3("telend"));
        EXPECT_TRUE(has_picture("szuflada"));
        EXPECT_EQ(probe::geometry(QStringLiteral("szuflada")), QRect(170, 7, 72, 52));
        EXPECT_EQ(probe::geometry(QStringLiteral("stankasy")), QRect(250, 7, 72, 52));
        // The key is made and placed as usual, but the Ikonki folder holds just the drawer's
        // picture, so this one stays empty.
        EXPECT_FALSE(has_picture("stankasy"));

        EXPECT_TRUE(shown_in_frm3("logstart"));
        EXPECT_FALSE(shown_in_frm3("waganormal"));
        EXPECT_FALSE(shown_in_frm3("wagaczer"));
        EXPECT_FALSE(shown_in_frm3("logkosz"));
        EXPECT_FALSE(shown_in_frm3("tlok"));
        EXPECT_FALSE(shown_in_frm3("loglist"));
        EXPECT_EQ(probe::caption(QStringLiteral("lognet")), QStringLiteral("1.47"));
        EXPECT_EQ(probe::geometry(QStringLiteral("lognet")), QRect(49, 8, 80, 52));
        EXPECT_EQ(probe::caption(QStringLiteral("tlo"), 1), QString::fromUtf8("Zamówienie nr:"));
        EXPECT_EQ(probe::geometry(QStringLiteral("tlo"), 3), QRect(518, 70, 480, 608));
        EXPECT_FALSE(probe::control(QStringLiteral("tlo"), 3)->isVisibleTo(frm3));
        EXPECT_EQ(probe::geometry(QStringLiteral("loglistj")), QRect(87, 23, 80, 52));
        EXPECT_EQ(probe::geometry(QStringLiteral("tloa")), QRect(0, 0, 1024, 768));
    }
}

TEST(MainWindow, FrameControlsComeInTheirOrderWithTheirPlacesAndLooks)
{
    Fresh fresh;
    till().fiscal.printer_mode = PrinterMode::no_printer_found;
    build_splash_forms();
    build_main_window();
    QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
    ASSERT_NE(frm3, nullptr);

    // Without the kitchen system, in the order the window makes them.
    const struct {
        const char* name;
        // The index is -1 for a control that stands alone; the tlo labels share one name and are
        // told apart by their index.
        int index;
        QRect place;
        bool shown;
    } controls[] = {
        {"tloa", -1, {0, 0, 1024, 768}, true},        {"tlo", 1, {4, 4, 1000, 40}, true},
        {"tlok", -1, {720, 4, 40, 40}, false},        {"tlo", 3, {518, 70, 480, 608}, false},
        {"logstart", -1, {10, 7, 72, 52}, true},      {"waganormal", -1, {10, 7, 72, 52}, false},
        {"wagaczer", -1, {10, 7, 72, 52}, false},     {"lognet", -1, {49, 8, 80, 52}, true},
        {"logkosz", -1, {10, 7, 72, 52}, false},      {"logpause", -1, {90, 7, 72, 52}, true},
        {"logpausd", -1, {103, 10, 45, 45}, true},    {"logtelefont", -1, {90, 7, 72, 52}, false},
        {"logtelefon", -1, {103, 10, 45, 45}, false}, {"logtelefona", -1, {103, 10, 45, 45}, false},
        {"telend", -1, {103, 10, 45, 45}, false},     {"loglist", -1, {90, 7, 72, 52}, false},
        {"loglisti", -1, {87, 15, 80, 52}, false},    {"loglistj", -1, {87, 23, 80, 52}, false},
        {"szuflada", -1, {170, 7, 72, 52}, true},     {"stankasy", -1, {250, 7, 72, 52}, true},
    };
    // Qt keeps the children of a widget in stacking order, a new one last and on top, so this list
    // shows both the order of making and which control covers which.
    const QList<QWidget*> made = frm3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Guards the made.at() calls below against running past the end. More children than the 20 of
    // the table are allowed, because the window's order controls follow them.
    ASSERT_GE(made.size(), int(std::size(controls)));
    for (size_t k = 0; k < std::size(controls); ++k) {
        const auto& c = controls[k];
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.index << ")");
        EXPECT_EQ(made.at(int(k))->objectName(), QLatin1String(c.name));
        EXPECT_EQ(ui::index_of(made.at(int(k))), c.index);
        EXPECT_EQ(probe::geometry(QLatin1String(c.name), c.index), c.place);
        // isHidden() reads the control's own flag, so it gives an answer although the parent
        // window is not shown.
        EXPECT_EQ(!probe::control(QLatin1String(c.name), c.index)->isHidden(), c.shown);
    }

    // The labels' texts, faces and colours.
    const auto face = [](const QWidget* w) {
        const QFont f = w->font();
        return f.families().isEmpty() ? f.family() : f.families().first();
    };
    const QString default_face = face(frm3);
    const struct {
        const char* name;
        int index;
        const char* caption;
        const char* face;  // empty: the default face
        // Zero means that the size is not checked, as for tlo(3).
        double points;
        bool bold;
        QColor back;  // invalid: no background of its own
        // An invalid colour here skips the check, unlike an invalid back, which demands that the
        // label does not fill its background.
        QColor fore;
        Qt::Alignment across;
        bool multi_line;
    } labels[] = {
        {"tlo", 1, "Zamówienie nr:", "arial black", 24, false, QColor(64, 255, 32), QColor(255, 0, 0),
         Qt::AlignHCenter, true},
        {"tlok", -1, ":", "arial black", 24, false, QColor(64, 255, 32), QColor(255, 0, 0), Qt::AlignHCenter, true},
        {"tlo", 3, "", "", 0, false, QColor(255, 255, 100), QColor(), Qt::AlignLeft, false},
        {"lognet", -1, "1.47", "", 8, true, QColor(), QColor(255, 255, 255), Qt::AlignLeft, false},
        {"loglisti", -1, "", "", 15, true, QColor(), QColor(255, 20, 0), Qt::AlignHCenter, false},
        {"loglistj", -1, "", "", 12, true, QColor(), QColor(255, 20, 0), Qt::AlignHCenter, false},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(testing::Message() << l.name << "(" << l.index << ")");
        auto* w = qobject_cast<QLabel*>(probe::control(QLatin1String(l.name), l.index));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QString::fromUtf8(l.caption));
        EXPECT_EQ(face(w).toLower(), *l.face ? QString::fromLatin1(l.face) : default_face.toLower());
        if (l.points > 0) {
            EXPECT_EQ(w->font().pointSizeF(), l.points);
        }
        EXPECT_EQ(w->font().bold(), l.bold);
        EXPECT_EQ(w->autoFillBackground(), l.back.isValid());
        if (l.back.isValid()) {
            EXPECT_EQ(w->palette().color(QPalette::Window), l.back);
        }
        if (l.fore.isValid()) {
            EXPECT_EQ(w->palette().color(QPalette::WindowText), l.fore);
        }
        // The alignment also carries a vertical part, which the mask removes before the
        // comparison.
        EXPECT_EQ(w->alignment() & Qt::AlignHorizontal_Mask, l.across);
        EXPECT_EQ(w->wordWrap(), l.multi_line);
    }
}

namespace {

// The touches the frame's keys and labels take, recorded as "procedure(index)"
// with the name of the procedure each raises: the keys' presses and the labels'
// clicks, listened to on the controls of the built window.
struct TouchRecorder {
    std::vector<QString> calls;
    static inline const char* const mouse_downs[] = {
        "tloa",       "logstart",    "waganormal", "wagaczer", "logkosz", "logpause", "logpausd",
        "logtelefont", "logtelefon", "logtelefona", "telend",  "loglist", "szuflada", "stankasy"};
    // The tiles tlo(1) .. tlo(5) and the mail count.
    static inline const std::pair<const char*, int> clicks[] = {{"tlo", 1}, {"tlo", 2}, {"tlo", 3},
                                                                 {"tlo", 4}, {"tlo", 5}, {"loglisti", -1}};
    // The recorder takes the place of the window's own handlers, so that a touch
    // changes nothing on the row it probes.
    void listen()
    {
        for (const char* name : mouse_downs) {
            const QString procedure = QLatin1String(name) + QStringLiteral("_MouseDown");
            auto* key = qobject_cast<ui::ClickLabel*>(probe::control(QLatin1String(name)));
            // With null receiver and method this drops every connection of the signal. It has to
            // come before the recorder's own handler is connected, or that one would be dropped
            // too.
            QObject::disconnect(key, &ui::ClickLabel::pressed, nullptr, nullptr);
            ui::on_mouse_down(key, [this, procedure](int i, int, int, int, int) { record(procedure, i); });
        }
        for (const auto& [name, index] : clicks) {
            const QString procedure = QLatin1String(name) + QStringLiteral("_Click");
            auto* tile = qobject_cast<ui::ClickLabel*>(probe::control(QLatin1String(name), index));
            QObject::disconnect(tile, &ui::ClickLabel::clicked, nullptr, nullptr);
            ui::on_click(tile, [this, procedure](int i) { record(procedure, i); });
        }
    }
    void record(const QString& procedure, int index)
    {
        // A control without an index gives for example "logstart_MouseDown(-1)", the first strip
        // "tlo_Click(1)".
        calls.push_back(procedure + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
    }
    // Touches frm3 at a point as the window system does: the topmost control there
    // that takes touches gets the press and the release. Returns what was raised.
    QString touch(QWidget* frm3, QPoint at)
    {
        // Emptied first, so that the returned text belongs to this touch alone.
        calls.clear();
        // childAt passes over hidden children and those transparent to the mouse, and takes the
        // topmost of the rest. It does not need frm3 to be shown.
        QWidget* w = frm3->childAt(at);
        if (!w)
            w = frm3;
        const QPoint local = w->mapFrom(frm3, at);
        // Both halves of the touch are sent, since the keys are listened to by their press and the
        // tiles by their click.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, local);
        // Nothing raised gives an empty text and two handlers give two names with a space between,
        // so comparing with a single name catches both.
        QStringList all(calls.begin(), calls.end());
        return all.join(QLatin1Char(' '));
    }
};

}  // namespace

// Checks chosen points against the procedure expected there, then scans the shown keys for points
// that no key answers.
TEST(MainWindow, TopRowKeysTakeTouchesOverTheirWholeFace)
{
    // Shown later by the scale, phone, mail and blink code.
    const char* const later[] = {"waganormal", "logkosz", "tlok", "loglist", "loglisti", "loglistj"};
    const struct {
        int kitchen;
        bool later_states;
        // The points are picked around overlaps. The pause icon covers y 10 to 54 of its key, so y
        // 55 reaches the key and (139, 32) the icon. The mail count starts at y 15, so (158, 10)
        // still reaches loglist and (150, 40) the count.
        std::vector<std::pair<QPoint, const char*>> touches;
    } cases[] = {
        {0, false,
         {{{20, 30}, "logstart_MouseDown(-1)"},
          {{78, 55}, "logstart_MouseDown(-1)"},  // under the version label
          {{60, 12}, "logstart_MouseDown(-1)"},
          {{105, 55}, "logpause_MouseDown(-1)"},
          {{139, 32}, "logpausd_MouseDown(-1)"},
          {{200, 30}, "szuflada_MouseDown(-1)"},
          {{315, 55}, "stankasy_MouseDown(-1)"},
          {{500, 20}, "tlo_Click(1)"}}},
        {1, false,
         {{{78, 55}, "logstart_MouseDown(-1)"},
          {{105, 55}, "logtelefont_MouseDown(-1)"},
          {{139, 32}, "logtelefon_MouseDown(-1)"},
          {{465, 55}, "logpause_MouseDown(-1)"},
          {{499, 32}, "logpausd_MouseDown(-1)"}}},
        {0, true,
         {{{15, 30}, "logkosz_MouseDown(-1)"},
          {{740, 20}, "tlo_Click(1)"},  // the blinking colon lies over the strip
          {{158, 10}, "loglist_MouseDown(-1)"},
          {{150, 40}, "loglisti_Click(-1)"}}},
        {0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kitchen " << c.kitchen << " later " << c.later_states);
        Fresh fresh;
        TouchRecorder recorder;
        till().startup.kitchen_system = c.kitchen;
        build_splash_forms();
        build_main_window();
        recorder.listen();
        QWidget* frm3 = ui::find_form(QStringLiteral("frm3"));
        ASSERT_NE(frm3, nullptr);
        if (c.later_states) {
            for (const char* name : later)
                probe::control(QLatin1String(name))->show();
            // Without the basket the scale key is the key of slot 0.
            if (c.touches.empty())
                probe::control(QStringLiteral("logkosz"))->hide();
        }
        for (const auto& [at, expected] : c.touches)
            EXPECT_EQ(recorder.touch(frm3, at).toStdString(), expected) << at.x() << "," << at.y();

        // No point of a shown key of the row is dead: some key's procedure answers.
        for (const char* name : {"logstart", "waganormal", "logkosz", "logpause", "logtelefont", "loglist",
                                 "szuflada", "stankasy"}) {
            QWidget* key = probe::control(QLatin1String(name));
            if (key->isHidden())
                continue;
            // right() and bottom() are the last pixels inside, hence the <= in the loops. A 72 by
            // 52 key is touched at 24 by 18 points, 432 in all.
            const QRect r = key->geometry();
            for (int x = r.left(); x <= r.right(); x += 3) {
                for (int y = r.top(); y <= r.bottom(); y += 3) {
                    const QString raised = recorder.touch(frm3, {x, y});
                    // The mail count lies over the loglist key, so its click counts as an answer.
                    // The background tloa is ruled out, because a touch that falls through to it
                    // has missed the key.
                    const bool a_key = raised == QLatin1String("loglisti_Click(-1)")
                        || (raised.endsWith(QLatin1String("_MouseDown(-1)"))
                            && !raised.startsWith(QLatin1String("tloa")));
                    // ASSERT leaves the test at the first dead point instead of reporting each one
                    // of a dead area.
                    ASSERT_TRUE(a_key)
                        << name << " at " << x << "," << y << " raised " << raised.toStdString();
                }
            }
        }
    }
}

// Runs just the first builder in both printer modes: frm20 must exist in one and be absent in the
// other, while frm1 and the stored screen size are the same in both.
TEST(StartForms, SplashOnlyWithTheFiscalPrinterAndTheBackgroundAsLargeAsTheScreen)
{
    for (qint32 mode : {PrinterMode::fiscal_printer, PrinterMode::no_printer_found}) {
        SCOPED_TRACE(mode);
        Fresh fresh;
        till().fiscal.printer_mode = mode;
        build_splash_forms();
        QWidget* splash = ui::find_form(QStringLiteral("frm20"));
        EXPECT_EQ(splash != nullptr, mode == PrinterMode::fiscal_printer);
        if (splash) {
            EXPECT_TRUE(splash->isVisible());
            EXPECT_EQ(splash->geometry(), QRect(600, 0, 400, 200));
            EXPECT_EQ(probe::caption(QStringLiteral("reklama")), QStringLiteral("\r\nSystem kasowy\r\nDORVA 2014"));
        }
        EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->geometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->windowTitle(), QStringLiteral("kasa"));
        EXPECT_EQ(till().screen.till_screen_width, 1024);
        EXPECT_EQ(till().screen.till_screen_height, 768);
    }
}

// The display needs neither frm1 nor the main window; build_serving_form makes it alone.
TEST(StartForms, PickUpDisplayColumnsAndCells)
{
    Fresh fresh;
    build_serving_form();
    QWidget* f = ui::find_form(QStringLiteral("frm21"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("wydawka"));
    EXPECT_EQ(f->size(), QSize(1366, 750));
    // The thirds of 1366 rounded to whole pixels: 455.33 gives 455 and 910.67 gives 911. With
    // columns 455 wide the second ends at 909, so pixel 910 belongs to no column.
    const int xs[3] = {0, 455, 911};
    const QColor colours[3] = {QColor(255, 130, 180), QColor(180, 255, 255), QColor(180, 180, 50)};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(probe::geometry(QStringLiteral("obiad"), c), QRect(xs[c], 0, 455, 750));
        EXPECT_EQ(probe::control(QStringLiteral("obiad"), c)->palette().color(QPalette::Window), colours[c]);
        for (int r = 0; r < 8; ++r) {
            // A cell's index is ten times its column plus its row, so column 1, row 7 is 17. That
            // row starts at 70 + 560 = 630 and ends at 700, inside the height of 750.
            EXPECT_EQ(probe::geometry(QStringLiteral("wydimg"), 10 * c + r), QRect(xs[c] + 10, 70 + 80 * r, 80, 70));
            EXPECT_EQ(probe::geometry(QStringLiteral("wydtxt"), 10 * c + r), QRect(xs[c] + 100, 70 + 80 * r, 340, 70));
        }
    }
    EXPECT_EQ(probe::geometry(QStringLiteral("obiad"), 2).right() + 1, 1366);
    // With eight rows to a column, the indexes 8 and 9 after each run of ten stay unused; a
    // control there would mean a row too many.
    for (int missing : {8, 9, 18, 19, 28})
        EXPECT_EQ(probe::control(QStringLiteral("wydimg"), missing), nullptr) << missing;
    // An offset inside a column is added to the column's rounded start: 911 + 100 = 1011.
    EXPECT_EQ(layout::column_x(2, 100, 1366), 1011);
}
