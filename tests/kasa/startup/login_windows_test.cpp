/*
 * Builds the login, keypad, payment and notice windows in a fresh till and checks them from
 * outside, by control name, geometry, caption and mouse click. A keypad index is the key number
 * plus 100 for each copy lying above the lowest. The PIN keypad hands a finished entry to a
 * callback, which one test replaces to collect the PINs. The payment keypad takes its place from a
 * banknote picture, so the main window must be built before it. The last tests follow a notice
 * file into its window and a whole start up to the login form.
 */
#include "kasa/startup/cashier_info.h"
#include "kasa/order/login_form.h"
#include "kasa/order/pause_keypad.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/screen/main_window.h"
#include "kasa/startup/main_program.h"
#include "kasa/order/change_window.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/payment_keypad.h"
#include "common/text/codec.h"
#include "common/ui/look.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"

#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using kasa::till;
using order::build_order_keypad;
using order::build_pause_keypad;
using order::build_payment_window;
using order::build_pin_keypad;
using order::check_pin;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Without an index a form of that name comes before a control; with one, only a control is looked
// up. A missing widget gives an invalid QColor, so the comparison fails instead of the test
// crashing.
QColor background(const QString& name, int index = -1)
{
    QWidget* w = index < 0 && ui::find_form(name) ? ui::find_form(name) : probe::control(name, index);
    return w ? w->palette().color(QPalette::Window) : QColor();
}

// Touches a window at a point, as a finger would: the topmost visible control there.
void touch(const QString& form, QPoint at)
{
    QWidget* f = ui::find_form(form);
    ASSERT_NE(f, nullptr);
    // childAt passes over hidden children, so once a press has hidden the top copy of a key, the
    // next touch at the same point reaches the copy below. It gives null where the point hits bare
    // form, and the assertion then ends only this helper, not the calling test.
    QWidget* target = f->childAt(at);
    ASSERT_NE(target, nullptr) << at.x() << "," << at.y();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(f, at));
    probe::settle();
}

}  // namespace

TEST(LoginWindows, BuiltHiddenWithTheirControls)
{
    FreshTill fresh;
    order::build_login_form(ui::main_form());
    build_pin_keypad(ui::main_form(), check_pin);
    build_pause_keypad(ui::main_form());
    for (const char* form : {"frm6", "frm7", "frm8"})
        EXPECT_FALSE(form_shown(form)) << form;
    EXPECT_EQ(ui::find_form(QStringLiteral("frm6"))->geometry(), QRect(250, 100, 500, 600));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm7"))->geometry(), QRect(752, 100, 272, 510));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm8"))->geometry(), QRect(250, 100, 320, 420));
    EXPECT_EQ(background(QStringLiteral("frm6")), QColor(200, 240, 255));

    EXPECT_EQ(probe::geometry(QStringLiteral("logend")), QRect(445, 5, 50, 50));
    EXPECT_EQ(probe::caption(QStringLiteral("logend")), QStringLiteral("X"));
    EXPECT_EQ(probe::caption(QStringLiteral("logtytul")), QStringLiteral("Logowanie"));
    EXPECT_EQ(probe::geometry(QStringLiteral("logzakoncz")), QRect(150, 500, 200, 70));
    const char* rows[] = {"Kasa :", "Wydawka 1 :", "Wydawka 2 :", "Wydawka 3 :"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(probe::caption(QStringLiteral("logpos"), i), QString::fromLatin1(rows[i]));
        // Label, PIN field and logwylog key of a row share one middle line: in row 0 that is 110 +
        // 20 and 100 + 30, both 130, and each further row lies 100 lower.
        EXPECT_EQ(probe::geometry(QStringLiteral("logpos"), i), QRect(0, 110 + 100 * i, 160, 40));
        EXPECT_EQ(probe::geometry(QStringLiteral("logpin"), i), QRect(170, 100 + 100 * i, 230, 60));
        EXPECT_EQ(probe::caption(QStringLiteral("logpin"), i), QString());
        auto* wylog = ui::find_as<QPushButton>(QStringLiteral("logwylog"), i);
        ASSERT_NE(wylog, nullptr);
        EXPECT_FALSE(wylog->isEnabled());
        EXPECT_EQ(wylog->geometry(), QRect(410, 110 + 100 * i, 80, 40));
    }
    // Without Ikonki the key picture stays empty and the form is complete.
    EXPECT_TRUE(ui::find_as<QLabel>(QStringLiteral("kluczb"))->pixmap().isNull());

    // Four copies of the PIN keys, nine of the pause keys, each at its key's place.
    EXPECT_EQ(probe::geometry(QStringLiteral("keylog"), 310), QRect(96, 400, 168, 90));
    EXPECT_EQ(probe::caption(QStringLiteral("keylog"), 309), QStringLiteral(" C "));
    EXPECT_EQ(probe::control(QStringLiteral("keylog"), 400), nullptr);
    EXPECT_EQ(probe::geometry(QStringLiteral("akeylog"), 809), QRect(64, 310, 180, 90));
    EXPECT_EQ(probe::control(QStringLiteral("akeylog"), 900), nullptr);
    EXPECT_EQ(probe::geometry(QStringLiteral("keylogdisp")), QRect(8, 10, 256, 70));
}

TEST(LoginWindows, PinTypedByTouchingTheKeys)
{
    FreshTill fresh;
    QStringList pins;
    // The lambda takes the place check_pin has in the other tests, so finished PINs are only
    // collected.
    build_pin_keypad(ui::main_form(), [&pins](const QString& pin) { pins << pin; });
    ui::find_form(QStringLiteral("frm7"))->show();

    // Points in frm7's coordinates, each inside its key's rectangle. Both zero and dead fall in
    // the wide zero, which spans x 96 to 263; dead also lies right of x 184, where key 11 sits
    // with no width.
    const QPoint one(55, 145), two(155, 145), four(55, 245), seven(55, 345), nine(255, 345), clear(55, 445),
        zero(200, 445), dead(240, 445);
    // 7, 9, C, 9, 4: three stars, then the fourth digit completes the entry.
    for (QPoint p : {seven, nine, clear, nine})
        touch(QStringLiteral("frm7"), p);
    // 7, 9, C, 9 leaves 79, since C takes back one digit and not the whole entry: two stars.
    EXPECT_EQ(probe::caption(QStringLiteral("keylogdisp")), QStringLiteral("**"));
    touch(QStringLiteral("frm7"), four);
    EXPECT_EQ(probe::caption(QStringLiteral("keylogdisp")), QStringLiteral("***"));
    // The touched top copies are hidden, the lowest copy never.
    EXPECT_FALSE(probe::visible(QStringLiteral("keylog"), 306));
    // Nine was pressed twice: the first press hid 308, the second reached 208 and hid that too.
    // The lowest copy has to stay, as nothing lies under it to take the next touch.
    EXPECT_FALSE(probe::visible(QStringLiteral("keylog"), 208));
    EXPECT_TRUE(probe::visible(QStringLiteral("keylog"), 6));
    touch(QStringLiteral("frm7"), two);
    // The fourth digit passes 7942 to the callback, hides the form and empties the display, so the
    // next showing starts from nothing.
    EXPECT_EQ(pins, QStringList{QStringLiteral("7942")});
    EXPECT_FALSE(form_shown("frm7"));
    EXPECT_EQ(probe::caption(QStringLiteral("keylogdisp")), QString());
    // Completing the entry brings the hidden copies back. isVisibleTo asks whether a key would
    // show if frm7 did; plain visibility is false for every child of a hidden form.
    for (int copy = 0; copy < 4; ++copy)
        EXPECT_TRUE(ui::find(QStringLiteral("keylog"), 8 + 100 * copy)->isVisibleTo(ui::find_form("frm7")));

    // One key four times reaches the four copies in turn; the wide zero covers the
    // place of the key without width.
    ui::find_form(QStringLiteral("frm7"))->show();
    // The presses go to 300, 200, 100 and 0 in turn; the fourth completes 1111 and hides the form,
    // hence the show() before the next entry.
    for (int i = 0; i < 4; ++i)
        touch(QStringLiteral("frm7"), one);
    ui::find_form(QStringLiteral("frm7"))->show();
    for (QPoint p : {zero, dead, zero, zero})
        touch(QStringLiteral("frm7"), p);
    EXPECT_EQ(pins, (QStringList{QStringLiteral("7942"), QStringLiteral("1111"), QStringLiteral("0000")}));
}

// The lowest copy of each key of the PIN, pause and payment keypads at its place,
// framed as a key; the PIN keypad boxed apart from the login form it opens over.
TEST(KeypadLayout, KeyPlacesOfThePinPauseAndPaymentKeypads)
{
    FreshTill fresh;
    build_pin_keypad(ui::main_form(), check_pin);
    build_pause_keypad(ui::main_form());
    build_order_keypad(ui::main_form());
    const QString pin = QStringLiteral("keylog"), pause = QStringLiteral("akeylog"), pay = QStringLiteral("ckeylog");
    for (const QString& keys : {pin, pause}) {
        // Index 11 is the last key of the lowest copy and 12 must be free: these two keypads have
        // twelve keys, the payment one fourteen, 0 to 13.
        ASSERT_NE(probe::control(keys, 11), nullptr) << keys.toStdString();
        EXPECT_EQ(probe::control(keys, 12), nullptr) << keys.toStdString();
    }
    ASSERT_NE(probe::control(pay, 13), nullptr);
    EXPECT_EQ(probe::control(pay, 14), nullptr);

    struct Case {
        const QString* keys;
        int n;
        QRect rect;
        const char* caption;
    };
    const Case cases[] = {
        {&pin, 0, QRect(8, 100, 80, 90), " 1 "},        {&pin, 4, QRect(96, 200, 80, 90), " 5 "},
        {&pin, 8, QRect(184, 300, 80, 90), " 9 "},      {&pin, 9, QRect(8, 400, 80, 90), " C "},
        {&pin, 10, QRect(96, 400, 168, 90), " 0 "},     {&pin, 11, QRect(184, 400, 0, 90), " 0 "},
        {&pause, 0, QRect(10, 10, 90, 90), " 1 "},      {&pause, 8, QRect(210, 210, 90, 90), " 9 "},
        {&pause, 9, QRect(64, 310, 180, 90), " 0 "},    {&pause, 10, QRect(110, 310, 0, 90), " 0 "},
        {&pay, 0, QRect(10, 210, 90, 90), " 1 "},       {&pay, 8, QRect(210, 410, 90, 90), " 9 "},
        {&pay, 9, QRect(10, 510, 90, 90), " C "},       {&pay, 10, QRect(110, 510, 90, 90), " 0 "},
        {&pay, 11, QRect(210, 510, 90, 90), " , "},     {&pay, 12, QRect(310, 210, 117, 189), " DODAJ "},
        {&pay, 13, QRect(310, 410, 117, 189), " WPŁATA "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(probe::geometry(*c.keys, c.n), c.rect);
        EXPECT_EQ(probe::caption(*c.keys, c.n), QString::fromUtf8(c.caption));
        EXPECT_EQ(ui::frame_code(probe::control(*c.keys, c.n)), ui::frame::key);
    }
    EXPECT_EQ(ui::frame_code(ui::find_form(QStringLiteral("frm7"))), ui::frame::panel);
    EXPECT_EQ(probe::control(pay, 12)->font().pointSizeF(), 16);
    EXPECT_EQ(probe::control(pay, 3)->font().pointSizeF(), 24);
}

TEST(PaymentWindows, BuiltHiddenAndPlacedBesideTheBanknote)
{
    FreshTill fresh;
    // The till window, its 100-złoty note moved where this test wants it.
    ui::set_main_form(ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1024, 768)));
    // The main window comes first because it holds the banknot pictures, and the payment keypad
    // reads the place of number 3 while being built. Moving the picture only after
    // build_order_keypad would leave the keypad away from the place expected below.
    screen::build_main_window();
    screen::till_window().banknot[3]->setGeometry(300, 600, 120, 70);
    build_order_keypad(ui::main_form());
    order::build_collective_order_window(ui::main_form());
    build_payment_window(ui::main_form());
    for (const char* form : {"frm10", "frm11", "frm12"})
        EXPECT_FALSE(form_shown(form)) << form;

    // From the picture at (300, 600), 120 wide: x is 300 + 120 + 9 = 429 and y is 600 - 20 = 580;
    // the collective window stands 450 right of that, at 879.
    EXPECT_EQ(ui::find_form(QStringLiteral("frm10"))->geometry(), QRect(429, 580, 445, 615));
    EXPECT_EQ(ui::find_form(QStringLiteral("frm12"))->geometry(), QRect(879, 580, 270, 435));
    // Moving the picture later does not move the keypad.
    probe::control(QStringLiteral("banknot"), 3)->move(0, 0);
    EXPECT_EQ(ui::find_form(QStringLiteral("frm10"))->pos(), QPoint(429, 580));

    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("0,00"));
    EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("0,00"));
    EXPECT_EQ(probe::caption(QStringLiteral("cwtkeydisp")), u("Wpłata : "));
    EXPECT_EQ(background(QStringLiteral("ckeydisp")), QColor(255, 210, 210));
    // Fourteen keys, nine copies each: 0..13, 100..113 ... 800..813.
    EXPECT_EQ(probe::caption(QStringLiteral("ckeylog"), 813), u(" WPŁATA "));
    EXPECT_EQ(probe::geometry(QStringLiteral("ckeylog"), 412), QRect(310, 210, 117, 189));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeylog"), 511), QStringLiteral(" , "));
    EXPECT_EQ(probe::control(QStringLiteral("ckeylog"), 900), nullptr);
    EXPECT_EQ(probe::control(QStringLiteral("ckeylog"), 14), nullptr);

    EXPECT_EQ(probe::caption(QStringLiteral("listao")), u("Zamówienie zbiorcze:"));
    // Both list controls are asked relative to frm12, since the window itself is still hidden:
    // listb would show with it, while the first kasownikgrupy is hidden on its own account.
    EXPECT_TRUE(probe::control(QStringLiteral("listb"))->isVisibleTo(ui::find_form("frm12")));
    EXPECT_EQ(probe::geometry(QStringLiteral("kasownikgrupy"), 30), QRect(210, 1305, 50, 40));
    EXPECT_FALSE(probe::control(QStringLiteral("kasownikgrupy"), 0)->isVisibleTo(ui::find_form("frm12")));
    EXPECT_EQ(probe::control(QStringLiteral("kasownikgrupy"), 31), nullptr);

    EXPECT_EQ(ui::find_form(QStringLiteral("frm11"))->geometry(), QRect(0, 0, 530, 520));
    const struct {
        const char* name;
        const char* caption;
        QRect rect;
    } fields[] = {{"dkeydispd", "999,80", QRect(220, 10, 300, 55)},   {"dkeydispf", "Do zapłaty :", QRect(10, 10, 200, 55)},
                  {"dkeydispb", "999,80", QRect(220, 75, 300, 55)},   {"dkeydispc", "Wpłata :", QRect(10, 75, 200, 55)},
                  {"dkeydisp", "999,80", QRect(220, 140, 300, 90)},   {"dkeydispa", "Reszta :", QRect(10, 140, 200, 90)}};
    for (const auto& f : fields) {
        EXPECT_EQ(probe::caption(QString::fromLatin1(f.name)), u(f.caption));
        EXPECT_EQ(probe::geometry(QString::fromLatin1(f.name)), f.rect);
        // Kept to the right of its box, clear of the box's edge.
        const auto* text = ui::find_as<QLabel>(QString::fromLatin1(f.name));
        ASSERT_NE(text, nullptr);
        // The last pixel column is width() - 1 and 8 more must stay free: in a 300 wide box the
        // text may end at 291 at the latest.
        EXPECT_LE(ui::caption_area(text).right(), text->width() - 1 - 8) << f.name;
    }
    EXPECT_EQ(probe::geometry(QStringLiteral("wydawka"), 3), QRect(140, 320, 250, 100));
    EXPECT_EQ(probe::control(QStringLiteral("wydawka"), 3)->font().pointSizeF(), 32);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ui::frame_code(probe::control(QStringLiteral("wydawka"), k)), ui::frame::key) << k;
    EXPECT_EQ(probe::geometry(QStringLiteral("graf"), 7), QRect(360, 290, 140, 40));
    EXPECT_EQ(background(QStringLiteral("wydawka"), 1), QColor(155, 155, 255));
}

TEST(PaymentWindows, ServingKeysShownForTheLoggedInSlots)
{
    FreshTill fresh;
    build_payment_window(ui::main_form());
    ui::find_form(QStringLiteral("frm11"))->show();
    // The lists shown and x run in parallel: x[k] is the left edge expected for key shown[k]. All
    // cases use one window, so a key hidden by one case must reappear in a later one, as 0 to 2 do
    // after the first.
    const struct {
        QStringList names;
        QVector<int> shown;
        QVector<int> x;
    } cases[] = {{{"", "", ""}, {3}, {140}},
                 {{"Ala", "Ola", "Ela"}, {0, 1, 2}, {20, 190, 360}},
                 {{"", "Ola", "Ela"}, {1, 2}, {100, 280}},
                 {{"Ala", "", ""}, {0}, {190}}};
    for (const auto& c : cases) {
        order::change_window().arrange_serving_keys(c.names);
        for (int i = 0; i < 4; ++i) {
            // k is the key's position among the shown ones, or -1 when it must be hidden. With Ola
            // and Ela logged in, key 2 has k = 1 and so x 280.
            const int k = c.shown.indexOf(i);
            EXPECT_EQ(probe::visible(QStringLiteral("wydawka"), i), k >= 0) << i;
            // Only keys 0 to 2 are checked with a graf, at index 5 + i; the two must show, hide
            // and move together.
            if (i < 3) {
                EXPECT_EQ(probe::visible(QStringLiteral("graf"), 5 + i), k >= 0) << i;
            }
            if (k >= 0 && i < 3) {
                EXPECT_EQ(probe::geometry(QStringLiteral("wydawka"), i).x(), c.x[k]);
                EXPECT_EQ(probe::geometry(QStringLiteral("graf"), 5 + i).x(), c.x[k]);
            }
        }
    }
}

TEST(CashierInfo, NoFileEmptyFileAndANotice)
{
    // The file flag says whether a notice exists at all, the window flag whether one must open;
    // the shown text is compared only where a window is expected.
    const struct {
        const char* name;
        bool file;
        QByteArray bytes;
        bool window;
        const char* shown;
    } cases[] = {{"no file", false, {}, false, ""},
                 {"empty file", true, {}, false, ""},
                 {"two lines", true, text::to_cp1250(u("Nowe ceny od jutra\r\nZmiana menu")), true,
                  "Nowe ceny od jutra\nZmiana menu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTill fresh;
        startup::CashierInfo news;
        // The stored path has backslashes and a capital N, the file on disk has neither, so
        // show_news must resolve both separators and letter case to find it on a case-sensitive
        // disk.
        till().startup.news_file_path = QStringLiteral("Firma\\Kasa\\Nowosci.txt");
        const QString path = fresh.folders.program() + QStringLiteral("/Firma/Kasa/nowosci.txt");
        if (c.file)
            probe::write_bytes(path, c.bytes);
        news.show_news(ui::main_form());
        // Showing a notice uses the file up, and an empty one is removed too although no window
        // opens.
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(ui::find_form(QStringLiteral("frm14")) != nullptr, c.window);
        if (!c.window)
            continue;
        EXPECT_TRUE(form_shown("frm14"));
        EXPECT_EQ(ui::find_form(QStringLiteral("frm14"))->size(), QSize(600, 700));
        EXPECT_EQ(probe::caption(QStringLiteral("infkom")), QStringLiteral("INFORMACJE DLA KASJERA"));
        EXPECT_EQ(probe::caption(QStringLiteral("infkoma")), u(c.shown));
        EXPECT_EQ(probe::geometry(QStringLiteral("infkomb")), QRect(200, 600, 200, 70));
        EXPECT_TRUE(probe::click(QStringLiteral("infkomb")));
        EXPECT_FALSE(form_shown("frm14"));
    }
}

// A notice left from the last run, then the import's price notice at once: the
// second window takes the place of the first, and the file is gone.
TEST(CashierInfo, ALaterNoticeReplacesTheWindow)
{
    FreshTill fresh;
    startup::CashierInfo news;
    till().startup.news_file_path = QStringLiteral("Firma\\Kasa\\Nowosci.txt");
    const QString path = fresh.folders.program() + QStringLiteral("/Firma/Kasa/Nowosci.txt");
    probe::write_bytes(path, text::to_cp1250(u("Stara informacja")));
    news.show_news(ui::main_form());
    QWidget* first = ui::find_form(QStringLiteral("frm14"));
    ASSERT_NE(first, nullptr);
    // QPointer turns null when the widget is destroyed. Comparing addresses would not do, as the
    // second window may be allocated where the first one was.
    QPointer<QWidget> watch(first);
    probe::write_bytes(fresh.folders.program() + QStringLiteral("/Firma/Kasa/nowosci.txt"),
                       text::to_cp1250(u("Nowe ceny od 01.01.2027")));
    news.show_news(ui::main_form());
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(form_shown("frm14"));
    EXPECT_EQ(probe::caption(QStringLiteral("infkoma")), u("Nowe ceny od 01.01.2027"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(TillStart, ReachesTheLoginScreenInAnEmptyProgramFolder)
{
    FreshTill fresh;
    FakePrinter printer;
    // The printer's port refuses to open, and the start must reach the login screen all the same;
    // install() comes before start_program so that the start already meets this printer.
    printer.port_opens = false;
    printer.install();
    ASSERT_TRUE(startup::start_program(QString()));
    EXPECT_TRUE(form_shown("frm1"));
    EXPECT_TRUE(form_shown("frm6"));
    for (const char* hidden : {"frm3", "frm7", "frm8", "frm10", "frm11", "frm12", "frm37"})
        EXPECT_FALSE(form_shown(hidden)) << hidden;
    EXPECT_EQ(ui::find_form(QStringLiteral("frm6"))->parentWidget(), ui::find_form(QStringLiteral("frm1")));
}
