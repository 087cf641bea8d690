// The fit check itself, on small windows that each hold one fault a cashier met:
// each must be reported, and the same windows laid out right must not be.
#include "common/ui/kit.h"
#include "tests/support/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The windows of one case, shown in the order they were made (the last on top);
// `caption` is the control whose text must be found unreadable.
struct Screen {
    // The screen owns its top-level windows, and each window deletes its child controls, so
    // everything laid out for one case goes when the Screen does.
    std::vector<std::unique_ptr<QWidget>> windows;
    // Points into the windows above without owning anything. It may be a control, a whole window
    // or an owned window, and stays null until a case sets it.
    QWidget* caption = nullptr;

    QWidget* window(const QRect& at)
    {
        // Without a parent or frame the window's geometry is its exact rectangle in screen
        // coordinates, with no title bar or border to shift the numbers.
        windows.push_back(std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint));
        windows.back()->setGeometry(at);
        return windows.back().get();
    }
    void show()
    {
        for (auto& w : windows) {
            w->show();
            // The windows it owns come on screen over it.
            for (QWidget* owned : w->findChildren<QWidget*>()) {
                // Showing a window brings up its plain children but not children that are windows
                // themselves, so those need a show of their own. Plain children are left alone
                // here.
                if (owned->isWindow())
                    owned->show();
            }
        }
    }
};

QLabel* label(QWidget* on, const QRect& at, const QString& text, int pixels)
{
    auto* l = new QLabel(text, on);
    QFont f(QStringLiteral("Arial"));
    // A size in pixels rather than points keeps the text from growing with the screen's
    // resolution, so the rectangles of the cases stay comparable to it.
    f.setPixelSize(pixels);
    l->setFont(f);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel* panel(QWidget* on, const QRect& at, const QColor& back)
{
    auto* p = new QLabel(on);
    p->setGeometry(at);
    // A label does not fill its own ground by default; without this the colour set below would not
    // be painted.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, back);
    p->setPalette(pal);
    return p;
}

QLabel* picture(QWidget* on, const QRect& at)
{
    auto* p = new QLabel(on);
    p->setGeometry(at);
    // The pixmap is as large as the control, so the picture fills the whole rectangle.
    QPixmap px(at.size());
    px.fill(Qt::darkCyan);
    p->setPixmap(px);
    return p;
}

// The till's screen with the menu page laid over its right part, made after the
// screen's controls: the panel returned, where they go, lies under the page.
QWidget* under_menu_page(Screen& s)
{
    QWidget* till = s.window(QRect(0, 0, 1024, 768));
    // Siblings stack in the order they join the parent: controls put on this panel stay under the
    // page even when they are made after it. The page covers the panel from x = 330 rightwards.
    auto* screen = new QWidget(till);
    screen->setGeometry(0, 0, 1024, 768);
    QWidget* page = ui::make_form(QStringLiteral("fit_page"), QString(), QRect(330, 0, 694, 768));
    // Changing the parent hides a widget and moves it to the parent's corner, so the geometry and
    // the show have to follow this call.
    page->setParent(till);
    page->setGeometry(330, 0, 694, 768);
    page->show();
    return screen;
}

// Each fault as the till's main window, the accounts window, the cash count, the
// supplier order's notice and letter keys, the payment screen, the collective
// order, office mode and the menu page showed it;
// `right` lays the same out as it should be.
const struct {
    const char* fault;
    // Called twice for each case, each time with an empty Screen: it makes the windows and sets
    // the caption, but leaves showing them to the test.
    std::function<void(Screen&, bool right)> lay_out;
} cases[] = {
    {"a caption over a key's picture (\"Nr.klienta:\" over the magnifier)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 200));
         picture(form, QRect(18, 22, 50, 50));
         // The picture spans x 18 to 68. The faulty caption runs from 10 to 170 across it, the
         // right one starts at 72, clear of it.
         s.caption = label(form, right ? QRect(72, 30, 110, 50) : QRect(10, 30, 160, 50), "Nr.klienta:", 20);
     }},
    {"a caption across the edge of the panel under it (\"NIP:\" over the header box's frame)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 200));
         panel(form, QRect(15, 20, 440, 125), QColor(255, 230, 240));
         // The panel begins at x = 15: a caption from 10 straddles its left edge, one from 20 to
         // 170 lies wholly inside it.
         s.caption = label(form, right ? QRect(20, 90, 150, 50) : QRect(10, 90, 160, 50), "NIP:", 20);
     }},
    {"a message window past the screen's right edge (centred on a wider screen)",
     [](Screen& s, bool right) {
         // On a screen 1024 wide, 82 is (1024 - 860) / 2, while 210 is the same sum for a width of
         // 1280 and puts the right edge at 1070.
         QWidget* message = s.window(right ? QRect(82, 320, 860, 128) : QRect(210, 320, 860, 128));
         s.caption = message;
         label(message, QRect(0, 0, 860, 122), QString::fromUtf8("Brak adresata. Zamówienie nie zostało wysłane"), 30);
     }},
    {"a message window wider than the screen",
     [](Screen& s, bool right) {
         const int width = right ? 1024 : 1310;
         // The faulty width gives x = -143, so the window sticks out by 143 pixels on both sides;
         // the right one fills the width exactly.
         s.caption = s.window(QRect((1024 - width) / 2, 320, width, 128));
     }},
    {"letter keys over a key of their own window (the order's keys over \"Do treści\")",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(100, 10, 913, 714));
         (new QPushButton(QString::fromUtf8("Do treści"), form))->setGeometry(95, 410, 70, 60);
         auto* keys = new QWidget(form, Qt::ToolTip | Qt::FramelessWindowHint);
         keys->setAttribute(Qt::WA_ShowWithoutActivating);
         // The keys are a window, so this rectangle is in screen coordinates, while the button's
         // is relative to the form at (100, 10). On screen the button spans x 195 to 265 and y 420
         // to 480: keys from x = 14 and y = 463 cover its foot, keys from x = 285 pass beside it.
         keys->setGeometry(right ? QRect(285, 463, 732, 305) : QRect(14, 463, 995, 305));
         s.caption = keys;
     }},
    {"the till's main window 6 pixels past the screen's right and bottom edges (1030 x 774)",
     [](Screen& s, bool right) { s.caption = s.window(right ? QRect(0, 0, 1024, 768) : QRect(0, 0, 1030, 774)); }},
    {"two captions side by side, closer than a blank (\"Wprowadź   NIP   lub\" \"numer klienta\")",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 200));
         const QString wide = QString::fromUtf8("Wprowadź   NIP   lub");
         QLabel* first = label(form, QRect(), right ? QString::fromUtf8("Wprowadź NIP lub") : wide, 16);
         // The column as wide as its widest caption, the next one right after it.
         const int width = first->fontMetrics().horizontalAdvance(wide) + 1;
         first->setGeometry(10, 50, width, 30);
         label(form, QRect(10 + width, 50, 120, 30), QStringLiteral("numer klienta"), 16);
         s.caption = first;
     }},
    {"an entry field lowered under the window's panels, its frame peeking out at the top left corner",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 300));
         auto* field = new QLineEdit(form);
         // The panel is made later and lies on top. From (1, 1) the field shows 4 pixels at the
         // left and 14 above the panel's corner at (5, 15); from (5, 15) it is hidden entirely,
         // which must not count as a fault.
         field->setGeometry(right ? QRect(5, 15, 100, 100) : QRect(1, 1, 100, 100));
         panel(form, QRect(5, 15, 400, 250), QColor(200, 255, 255));
         s.caption = field;
     }},
    {"a caption's line under an entry field (the release tool's \"Folder:\" under its name box)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 400, 226));
         QLabel* header = label(form, QRect(0, 0, 400, 60), QStringLiteral("Pierwsze uruchomienie\nFolder:"), 16);
         // The entry field covers x 100 to 300 from y = 20, where the second line stands. Centred
         // in 400 pixels that line falls behind the field; aligned left it starts at x = 5, beside
         // it.
         header->setAlignment(right ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
         header->setContentsMargins(right ? 5 : 0, 0, 0, 0);
         (new QLineEdit(form))->setGeometry(100, 20, 200, 20);
         s.caption = header;
     }},
    {"an entry field longer than its box showing its end (\"a@restauracja.example\" of the server's user)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 200));
         auto* field = new QLineEdit(QStringLiteral("kasa@restauracja.example"), form);
         QFont f(QStringLiteral("Arial"));
         f.setPixelSize(24);
         field->setFont(f);
         field->setGeometry(QRect(20, 20, 260, 38));
         // A line edit made with a text has its cursor at the end and scrolls there when the text
         // is too long. Moving the cursor to the start shows the beginning; the text is longer
         // than the box either way.
         if (right)
             field->setCursorPosition(0);
         s.caption = field;
     }},
    {"a caption peeking out between a pop-up list and its \"anuluj\" (\"Suma:\" under \"Dodaj...\")",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 300));
         s.caption = label(form, QRect(10, 100, 200, 40), QStringLiteral("Suma:"), 30);
         // The first pop-up ends at y = 20 + 104 = 124. A second one at 126 leaves a two-pixel
         // slit through the caption, which spans 100 to 140; at 124 the two cover it without a
         // gap.
         for (const QRect& popup : {QRect(10, 20, 200, 104), QRect(10, right ? 124 : 126, 200, 26)})
             panel(form, popup, Qt::white)->setProperty("popup", true);
     }},
    {"a delete key under a finger's size (the collective order's \"X\", 50 x 36)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 270, 435));
         s.caption = new QPushButton(QStringLiteral("X"), form);
         // Only the height differs, 36 against 40; the width of 50 is the same in both.
         s.caption->setGeometry(right ? QRect(210, 105, 50, 40) : QRect(210, 105, 50, 36));
     }},
    {"a list's rows under a finger's height (the cash-up's names, 26 pixels)",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 400));
         auto* names = new QListWidget(form);
         names->setGeometry(10, 10, 200, 300);
         for (const char* name : {"Welkor", "Ola", "Dodaj..."})
             (new QListWidgetItem(QString::fromLatin1(name), names))->setSizeHint(QSize(150, right ? 44 : 26));
         // The size hint sets the row's height, so the rows differ between the layouts while the
         // list's own rectangle does not.
         s.caption = names;
     }},
    {"two captions drawn over each other (office mode's \"dzień\" over \"14\")",
     [](Screen& s, bool right) {
         QWidget* form = s.window(QRect(0, 0, 500, 200));
         QLabel* word = label(form, QRect(270, 25, 120, 30), QString::fromUtf8("dzień"), 16);
         // The faulty layout gives both labels the same rectangle, and centring below puts their
         // texts on one spot. The right one starts at y = 60, under the first label's foot at 55.
         QLabel* day = label(form, right ? QRect(270, 60, 120, 30) : QRect(270, 25, 120, 30), QStringLiteral("14"), 16);
         for (QLabel* l : {word, day})
             l->setAlignment(Qt::AlignCenter);
         s.caption = word;
     }},
    {"an order line cut at the edge of the menu page laid over it",
     [](Screen& s, bool right) {
         // The page starts at x = 330: the right line ends at 100 + 228 = 328, just short of it,
         // the faulty one at 470, well under it.
         s.caption = label(under_menu_page(s), right ? QRect(100, 70, 228, 70) : QRect(200, 70, 270, 70),
                           QStringLiteral("Zupa pomidorowa: 13.50"), 18);
     }},
    {"a key drawn as a picture cut at the edge of the menu page (the top row's \"Stan kasy\")",
     [](Screen& s, bool right) {
         QWidget* row = under_menu_page(s);
         // The wooden ground under the whole screen is no key the page cuts.
         picture(row, QRect(0, 0, 1024, 768));
         // The right key ends at x = 322, before the page; the faulty one runs from 280 to 360 and
         // loses its last 30 pixels.
         s.caption = picture(row, right ? QRect(250, 7, 72, 52) : QRect(280, 7, 80, 52));
     }},
    {"a sign cut mid-word by the foot of a window over it (the supplier order over \"PARAGON\")",
     [](Screen& s, bool right) {
         QWidget* till = s.window(QRect(0, 0, 1024, 768));
         s.caption = label(till, QRect(10, 700, 150, 40), QStringLiteral("PARAGON"), 26);
         // The upper window's foot is at 10 + 690 = 700, exactly where the sign begins, or at 724,
         // halfway into it. It starts at x = 100, so only the sign's right part is covered.
         s.window(QRect(100, 10, 913, right ? 690 : 714));
     }},
    {"a panel peeking out from under the keypad, its caption cut (\"Lista produktów:\")",
     [](Screen& s, bool right) {
         // The keypad is made later and lies on top, over x 283 to 728 from y = 50. The faulty
         // list spans x 450 to 720 from y = 2, so only a strip 48 pixels high shows above the
         // keypad, less than its caption's 100; the right one starts at 733, beside it.
         QWidget* list = s.window(right ? QRect(733, 50, 270, 435) : QRect(450, 2, 270, 435));
         s.caption = label(list, QRect(0, 0, 260, 100), QString::fromUtf8("Lista produktów:"), 28);
         QWidget* keypad = s.window(QRect(283, 50, 445, 615));
         label(keypad, QRect(10, 10, 415, 190), QStringLiteral("51.00"), 60);
     }},
};

TEST(TextFitCheck, FindsEachFaultAndPassesItsMend)
{
    for (const auto& c : cases) {
        for (const bool right : {false, true}) {
            // A new Screen for each layout: its windows are gone before the next are shown, so
            // none is left to cover a later case.
            Screen s;
            c.lay_out(s, right);
            s.show();
            ASSERT_TRUE(s.caption) << c.fault;
            // The two findings are joined, so a fault counts as found when either check reports
            // it, while the right layout has to satisfy both.
            const QString why = fit::overflow(s.caption) + fit::under_a_finger(s.caption);
            if (right)
                EXPECT_TRUE(why.isEmpty()) << c.fault << ", laid out right: " << why.toStdString();
            else
                EXPECT_FALSE(why.isEmpty()) << c.fault << " is not found";
        }
    }
}

}  // namespace
