// The supplier-order window offscreen: fonts to the screen's width (no larger
// than on the till's screen), the notice without a firm, a firm chosen, a
// position entered with the keyboard and raised by plus, the entry line closed by
// a touch on the list, the changes that take a key or a finger held, the text
// saved on every key, the check icon and action 5; the letter keys of the entry
// line, the subject, a firm's name, a row's step and the order text, off the
// window's keys, and "Anuluj", which gives the till screen its login key back.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "common/ui/look.h"
#include "tests/support/ui_probe.h"

#include "common/io/clock.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <vector>

using namespace backoffice;

namespace {

class SupplierWindow : public AccountsTill {
protected:
    SupplierOrderWindows windows;
    void SetUp() override
    {
        AccountsTill::SetUp();
        kasa::services().supplier_orders.set(&windows);
        windows.build_forms();
    }
    void TearDown() override
    {
        for (const char* f : {"frm23", "frm25", "frm3", "frm1"})
            ui::destroy_form(QLatin1String(f));
        AccountsTill::TearDown();
    }
    OrderWindow& w() { return windows.window(); }
    // The till screen under the window: the till window with its top row, and the
    // menu page frm25, on the background form.
    static const screen::TillWindow& show_till_screen()
    {
        QWidget* background = ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1024, 768));
        ui::set_main_form(background);
        background->show();
        const screen::TillWindow& main = screen::build_main_window();
        screen::build_menu_page_d(background);
        main.form->show();
        return main;
    }
    // Touches on the letter keys.
    static void keys(std::initializer_list<int> touched)
    {
        for (int k : touched)
            ASSERT_TRUE(probe::click(QStringLiteral("order_key"), k)) << k;
    }
    static QRect on_screen(const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); }
    // The positions P1 .. Pn of the first firm, shown in the list view.
    void list_positions(int n)
    {
        QByteArray file;
        for (int i = 1; i <= n; ++i)
            file += "~1*=P" + QByteArray::number(i) + "*+0*+0*!szt.=?0#\r\n";
        probe::write_bytes(local(QStringLiteral("zamowienia.szb")), file);
        touch(w().firma[1]);
        if (!w().frm24->isVisible())
            touch(w().trybtxt[5]);
    }
    // The firm's positions in the list view (the pencil, unless the firm's
    // template keeps that view), with the entry line for a new one.
    void open_new_position(int firm)
    {
        touch(w().firma[firm]);
        if (!w().frm24->isVisible())
            touch(w().trybtxt[5]);
        ASSERT_TRUE(w().frm24->isVisible());
        ASSERT_TRUE(probe::click(QStringLiteral("listdodaj")));
        ASSERT_TRUE(w().frm26->isVisible());
    }
    SupplierOrderState& s() { return office().supplier; }
    // A touch, with keys held, lifted held_ms later by its time stamps (no real wait).
    static void touch(QWidget* c, Qt::KeyboardModifiers mods = Qt::NoModifier, int held_ms = -1)
    {
        QTest::mousePress(c, Qt::LeftButton, mods, QPoint(2, 2));
        QTest::mouseRelease(c, Qt::LeftButton, mods, QPoint(2, 2), held_ms);
    }
    static void hold(QWidget* c) { touch(c, Qt::NoModifier, 1000); }
    // The controls of the order window a touch acts on that lie under its letter keys.
    QStringList under_keys()
    {
        QStringList under;
        const QRect keys = on_screen(w().order_keyboard);
        for (QWidget* c : w().frm23->findChildren<QWidget*>()) {
            const bool touchable = qobject_cast<ui::ClickLabel*>(c) || qobject_cast<QLineEdit*>(c)
                                   || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QListWidget*>(c);
            if (c->window() == w().frm23 && touchable && c->isVisible() && on_screen(c).intersects(keys))
                under << c->objectName() + QLatin1Char(' ') + QString::number(ui::index_of(c));
        }
        return under;
    }
    // What is wrong with the window while the letter keys are up for row
    // typed_row (1..10) of the list's page: the keys lie at the foot of the screen
    // beside the mode icons, over no control a touch acts on; the page keys are
    // shown; the rows shown are whole (name, X, minus and plus) and a run of the
    // page's rows that holds the row typed into, from the page's first row (six
    // at least where the page has them) or down to its tenth row's place (six
    // places at least). Empty when nothing is.
    std::string faults_with_keys_up(int typed_row)
    {
        QStringList faults;
        const QRect screen(0, 0, 1024, 768), keys = on_screen(w().order_keyboard);
        if (!w().order_keyboard->isVisible())
            return "no keys";
        if (!screen.contains(keys) || keys.bottom() != screen.bottom())
            faults << QStringLiteral("keys not at the foot of the screen");
        if (keys.left() <= on_screen(w().trybtxt[5]).right())
            faults << QStringLiteral("keys over the mode icons");
        if (!under_keys().isEmpty())
            faults << QStringLiteral("under the keys: ") + under_keys().join(',');
        for (QWidget* c : {w().liststrona, w().listnrstrony, w().listwstecz, w().listnastepna}) {
            if (!c->isVisible())
                faults << c->objectName() + QStringLiteral(" hidden");
        }
        QList<int> rows{typed_row};
        for (int r = 1; r <= 10; ++r) {
            if (!w().lista[r - 1]->isVisible())
                continue;
            if (!w().listkas[r - 1]->isVisible() || !w().listminus[r - 1]->isVisible()
                || !w().listplus[r - 1]->isVisible())
                faults << QStringLiteral("row %1 not whole").arg(r);
            if (r != typed_row)
                rows << r;
        }
        std::sort(rows.begin(), rows.end());
        // The page from its first row, or down to its tenth row's place: never a
        // list scrolled part way under the caption that names the whole page.
        if (rows.front() > 1 && on_screen(w().lista[9]).bottom() >= on_screen(w().liststrona).top())
            faults << QStringLiteral("rows %1..%2 of the page scrolled part way").arg(rows.front()).arg(rows.back());
        if (rows.back() - rows.front() + 1 != rows.size())
            faults << QStringLiteral("rows shown not in a run with %1: ").arg(typed_row)
                          + QString::number(rows.front()) + QStringLiteral("..") + QString::number(rows.back());
        const int page = ui::caption(w().listnrstrony).toInt();
        const int on_page = qMax(typed_row, qBound(0, s().supplier_position_count[1] - (page - 1) * 10, 10));
        // Six places at least: six rows from the first where the page has them, a
        // part down to the tenth place from the fifth row at the latest.
        if (rows.front() == 1 ? rows.size() < qMin(on_page, 6) : rows.front() > 5)
            faults << QStringLiteral("%1 rows shown of %2").arg(rows.size()).arg(on_page);
        return faults.join(QStringLiteral("; ")).toStdString();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString local(const QString& name) const { return program(QStringLiteral("Firma/Kasa1/") + name); }
    // The window's sizes are given for a screen of 1920 x 1200.
    static QSizeF scale()
    {
        return order_window_scale(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    }
};

// The letter keys by their captions in capitals (the Polish letters share the
// keys of their plain ones: Ą is A's); A/a and Enter are the home row's ends.
namespace key {
constexpr int m = 39, a = 22, k = 29, g = 26, i = 18, e = 13, s = 23, o = 19;
constexpr int del = 10, zero = 9, five = 4, polish = 32, space = 40;
constexpr int small = ui::home_row_left, enter = ui::home_row_right;
}  // namespace key

}  // namespace

// The window is laid out in pixels of the till's 1024 x 768 screen: a smaller
// screen draws its letters smaller, a larger one no larger than the till's screen
// does (at 1280 x 1024 "Wyślij", "Anuluj" and "Firmy:" no longer fitted).
TEST(SupplierWindowScale, LettersNoLargerThanOnTheTillsScreen)
{
    const QSize till(1024, 768);
    const QSizeF on_till(1024 / 1920.0, 768 / 1200.0);
    const struct {
        QSize screen;
        QSizeF scale;
    } cases[] = {
        {{800, 600}, {800 / 1920.0, 600 / 1200.0}},
        {{1024, 768}, on_till},
        {{1280, 1024}, on_till},
        {{1920, 1080}, {1024 / 1920.0, 768 / 1200.0}},
        {{1920, 600}, {1024 / 1920.0, 600 / 1200.0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(order_window_scale(c.screen, till), c.scale) << c.screen.width() << " x " << c.screen.height();
}

TEST_F(SupplierWindow, ChooseAFirmEnterAPositionAndSendItToTheText)
{
    const double x = scale().width(), y = scale().height();
    const struct {
        QWidget* control;
        double points;
    } fonts[] = {{w().tlozamow, 38}, {w().firma[1], 26},   {w().wyslij, 34},    {w().lista[0], 26},
                 {w().listplus[0], 30}, {w().pozycjatl, 26}, {w().tlotekst, 16}};
    for (const auto& f : fonts)
        EXPECT_DOUBLE_EQ(f.control->font().pointSizeF(), f.points * x) << f.control->objectName().toStdString();

    EXPECT_TRUE(probe::visible(QStringLiteral("tlozamowb")));
    EXPECT_EQ(ui::caption(w().firma[3]), QStringLiteral("Szablon 1"));
    // The firm's template shows its name and recipients when the firm is chosen.
    QByteArray firm1 = "~Masarnia#\r\n~a@x.pl#\r\n~b@x.pl#\r\n~c@x.pl#\r\n~#\r\n~Mieso#\r\n~#\r\n";
    for (int i = 0; i < 10; ++i)
        firm1 += "~0#\r\n";
    probe::write_bytes(local(QStringLiteral("Szablon1.txt")), firm1);

    // No firm: " + " shows its notice on the window for a moment.
    w().listdodaj_Click(-1);
    EXPECT_TRUE(notices.take().isEmpty());
    ASSERT_NE(w().infododaj, nullptr);
    EXPECT_EQ(ui::caption(w().infododaj), QString::fromUtf8(" Wybierz firmę !!!"));
    EXPECT_TRUE(w().infododaj->isHidden());
    EXPECT_EQ(w().infododaj->geometry(), QRect(qRound(300 * x), qRound(700 * y), qRound(750 * x), qRound(120 * y)));
    EXPECT_DOUBLE_EQ(w().infododaj->font().pointSizeF(), 70 * x);
    EXPECT_TRUE(w().infododaj->font().bold());
    EXPECT_TRUE(w().infododaj->wordWrap());
    EXPECT_EQ(ui::back_colour(w().infododaj), QColor(152, 233, 235));
    EXPECT_EQ(ui::fore_colour(w().infododaj), QColor(150, 0, 200));
    EXPECT_FALSE(w().frm26->isVisible());
    touch(w().firma[1]);
    EXPECT_EQ(s().order_template_number, 1);
    EXPECT_EQ(ui::caption(w().firma[1]), QStringLiteral("Masarnia"));
    EXPECT_EQ(ui::caption(w().tloadres), QStringLiteral("a@x.pl,b@x.pl,c@x.pl"));
    EXPECT_EQ(ui::caption(w().tlotemat), QStringLiteral("Mieso"));
    EXPECT_FALSE(probe::visible(QStringLiteral("tlozamowb")));
    EXPECT_TRUE(w().tlotekst->isVisible());

    // Typing saves the template on every key.
    QTest::keyClicks(w().tlotekst, QStringLiteral("Dzi~ekuje"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("~Dziekuje#"));

    // The pencil: the list view; " + " opens the entry line.
    touch(w().trybtxt[5]);
    EXPECT_TRUE(w().frm24->isVisible());
    probe::click(QStringLiteral("listdodaj"));
    EXPECT_TRUE(w().frm26->isVisible());
    // The unit box takes a touch with its whole text selected.
    w().frm23->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w().frm23));
    QTest::mouseClick(w().pozycjato, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w().pozycjato->hasFocus());
    EXPECT_EQ(w().pozycjato->selectedText(), QStringLiteral("szt."));
    type(w().pozycjatl, QStringLiteral("Schabowy"));
    type(w().pozycjatm, QStringLiteral("0"));
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Podaj prawidłową liczbę")});
    type(w().pozycjatm, QStringLiteral("2"));
    type(w().pozycjato, QStringLiteral("kg"));
    ASSERT_EQ(s().supplier_position_count[1], 1);
    EXPECT_EQ(s().positions[1][1].name, QStringLiteral("Schabowy"));
    EXPECT_EQ(ui::caption(w().lista[0]), QStringLiteral("1. Schabowy"));
    EXPECT_EQ(ui::caption(w().listile[0]), QStringLiteral("2 kg"));
    // The next position is offered at once; a touch on the list closes the entry
    // line, and with an empty name " + " comes back.
    ASSERT_TRUE(w().frm26->isVisible());
    const QPoint background(300, 300);
    ASSERT_EQ(w().frm24->childAt(background), nullptr);
    QTest::mouseClick(w().frm24, Qt::LeftButton, {}, background);
    EXPECT_FALSE(w().frm26->isVisible());
    EXPECT_TRUE(w().listdodaj->isVisible());
    // A typed name stays in its box and is stored nowhere.
    probe::click(QStringLiteral("listdodaj"));
    QTest::keyClicks(w().pozycjatl, QStringLiteral("Boczek"));
    QTest::mouseClick(w().frm24, Qt::LeftButton, {}, background);
    EXPECT_FALSE(w().frm26->isVisible());
    EXPECT_FALSE(w().listdodaj->isVisible());
    EXPECT_EQ(w().pozycjatl->text(), QStringLiteral("Boczek"));
    EXPECT_EQ(s().supplier_position_count[1], 1);
    EXPECT_FALSE(probe::read_bytes(local(QStringLiteral("zamowienia.szb"))).contains("Boczek"));
    touch(w().listplus[0]);
    EXPECT_EQ(s().positions[1][1].quantity, 3);
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("zamowienia.szb"))).contains("~1*=Schabowy*+3*+0*!kg=?0#"));

    // The check icon: the lines before the text, quantities kept as first ones.
    touch(w().trybtxt[3]);
    EXPECT_TRUE(s().order_text.startsWith(QStringLiteral("Schabowy  3  kg")));
    EXPECT_TRUE(s().order_text.endsWith(QStringLiteral("Dziekuje")));
    EXPECT_EQ(s().positions[1][1].first, 3);
    EXPECT_EQ(s().positions[1][1].quantity, 0);
    EXPECT_TRUE(w().tlotekst->isVisible());

    // Action 5 empties the text and the template's copy of it.
    w().empty_order_text();
    EXPECT_TRUE(w().tlotekst->toPlainText().isEmpty());
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("~#\r\n~0#"));
}

// A touch that changes the order's header, a firm's name or a position acts as
// meant with a key held (Ctrl) or with the finger held a second; a shorter touch
// is the control's plain touch, and on the header's fields only the notice of
// what makes them change the order.
TEST_F(SupplierWindow, ChangesNeedAKeyOrAFingerHeld)
{
    till().startup.mail_address[1] = QStringLiteral("a@x.pl");
    const QString ask = QString::fromUtf8("Naciśnij klawisz CTRL lub przytrzymaj palec ok. 1 s");
    const struct {
        const char* how;
        Qt::KeyboardModifiers keys;
        int held_ms;
        bool meant;
    } touches[] = {
        {"a short touch", {}, -1, false},
        {"a finger lifted just before the second", {}, 999, false},
        {"a finger held a second", {}, 1000, true},
        {"Ctrl with a short touch", Qt::ControlModifier, -1, true},
    };
    // The first firm's positions P1 and P2 (3 szt.), the recipient b@x.pl.
    auto step_box_open = [&](int row) {
        return w().listmulti[row]->isVisible() && w().order_keyboard->isVisible()
               && w().typing_box() == w().listmulti[row];
    };
    const struct {
        const char* control;
        std::function<QWidget*()> find;
        bool asks;  // a touch not meant shows the notice
        std::function<void(bool meant)> check;
    } controls[] = {
        {"\" Do:\"", [&] { return w().tloadresa; }, true,
         [&](bool meant) { EXPECT_EQ(w().listaadr && w().listaadr->isVisible(), meant); }},
        {"the recipients", [&] { return w().tloadres; }, true,
         [&](bool meant) { EXPECT_EQ(w().listaadr && w().listaadr->isVisible(), meant); }},
        {"\" Temat:\"", [&] { return w().tloadresb; }, true,
         [&](bool meant) {
             EXPECT_EQ(w().temattext && w().temattext->isVisible(), meant);
             EXPECT_EQ(w().order_keyboard->isVisible(), meant);
         }},
        {"the subject", [&] { return w().tlotemat; }, true,
         [&](bool meant) { EXPECT_EQ(w().temattext && w().temattext->isVisible(), meant); }},
        {"\" X \" beside the recipients", [&] { return w().mailclr; }, true,
         [&](bool meant) {
             EXPECT_EQ(s().order_recipient[0], meant ? QString() : QStringLiteral("b@x.pl"));
             EXPECT_EQ(ui::caption(w().tloadres).isEmpty(), meant);
         }},
        {"a firm's key", [&] { return w().firma[2]; }, false,
         [&](bool meant) {
             EXPECT_EQ(s().order_template_number, 2);
             EXPECT_EQ(w().nazwaszablonu && w().nazwaszablonu->isVisible(), meant);
             EXPECT_EQ(w().order_keyboard->isVisible(), meant);
         }},
        {"a row's name", [&] { return w().lista[1]; }, false,
         [&](bool meant) {
             EXPECT_EQ(w().frm26->isVisible(), meant);
             if (meant)
                 EXPECT_EQ(w().pozycjatl->text(), QStringLiteral("P2"));
         }},
        {"a row's plus", [&] { return w().listplus[1]; }, false,
         [&](bool meant) {
             EXPECT_EQ(step_box_open(1), meant);
             EXPECT_EQ(s().positions[1][2].quantity, meant ? 3 : 4);
         }},
        {"a row's minus", [&] { return w().listminus[1]; }, false,
         [&](bool meant) {
             EXPECT_EQ(step_box_open(1), meant);
             EXPECT_EQ(s().positions[1][2].quantity, meant ? 3 : 2);
         }},
        {"a row's X", [&] { return w().listkas[1]; }, false,
         [&](bool meant) {
             EXPECT_EQ(s().supplier_position_count[1], meant ? 1 : 2);
             EXPECT_EQ(s().positions[1][2].name, meant ? QString() : QStringLiteral("P2"));
             EXPECT_EQ(s().positions[1][2].quantity, 0);
         }},
    };
    QByteArray firm1 = "~Hurtownia#\r\n~b@x.pl#\r\n~#\r\n~Mieso#\r\n~#\r\n~1#\r\n";
    for (int i = 1; i < 10; ++i)
        firm1 += "~0#\r\n";
    for (const auto& c : controls) {
        for (const auto& t : touches) {
            SCOPED_TRACE(std::string(c.control) + ", " + t.how);
            probe::write_bytes(local(QStringLiteral("Szablon1.txt")), firm1);
            probe::write_bytes(local(QStringLiteral("zamowienia.szb")), "~1*=P1*+0*+0*!szt.=?0#\r\n~1*=P2*+3*+0*!szt.=?0#\r\n");
            ASSERT_TRUE(probe::set_modified(local(QStringLiteral("zamowienia.szb")), io::now()));
            windows.build_forms();
            touch(w().firma[1]);
            ASSERT_TRUE(w().frm24->isVisible());
            notices.take();
            touch(c.find(), t.keys, t.held_ms);
            c.check(t.meant);
            EXPECT_EQ(notices.take().contains(ask), c.asks && !t.meant);
        }
    }
}

// With a key held: the address book's entries, the recipient chosen and saved, the
// list closed by its finger-sized "X" inside the screen, the recipients cleared;
// a firm's name box, another firm waiting meanwhile, the name saved; each box used
// again.
TEST_F(SupplierWindow, HeaderEditsWithAKeyHeld)
{
    till().startup.mail_address[0] = QString();
    till().startup.mail_address[1] = QStringLiteral("a@x.pl");
    till().startup.mail_address[3] = QStringLiteral("b@x.pl");
    // A firm without a template keeps its key's caption, and its template takes it.
    touch(w().firma[2]);
    EXPECT_EQ(ui::caption(w().firma[2]), QStringLiteral("Masarnia"));
    EXPECT_EQ(s().order_template_name, QStringLiteral("Masarnia"));
    touch(w().tloadresb, Qt::ControlModifier);
    ASSERT_NE(w().temattext, nullptr);
    EXPECT_TRUE(w().temattext->isVisible());
    w().temattext->hide();
    touch(w().tloadresa, Qt::ControlModifier);
    ASSERT_NE(w().listaadr, nullptr);
    ASSERT_EQ(w().listaadr->count(), 2);
    EXPECT_EQ(w().listaadr->item(0)->text(), QStringLiteral("a@x.pl"));
    emit w().listaadr->itemClicked(w().listaadr->item(1));
    EXPECT_EQ(ui::caption(w().tloadres), QStringLiteral("b@x.pl"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon2.txt"))).contains("~b@x.pl#\r\n~#"));
    const QRect x = on_screen(w().listaadrx);
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(x));
    EXPECT_GE(x.width(), 60);
    EXPECT_GE(x.height(), 60);
    touch(w().listaadrx);
    EXPECT_FALSE(w().listaadr->isVisible());
    EXPECT_FALSE(w().listaadrx->isVisible());
    touch(w().mailclr, Qt::ControlModifier);
    EXPECT_TRUE(ui::caption(w().tloadres).isEmpty());

    // A held modifier on a firm opens its name box; another firm waits meanwhile.
    touch(w().firma[3], Qt::ShiftModifier);
    ASSERT_NE(w().nazwaszablonu, nullptr);
    EXPECT_DOUBLE_EQ(w().nazwaszablonu->font().pointSizeF(), 18 * scale().width());
    touch(w().firma[4]);
    EXPECT_EQ(s().order_template_number, 3);
    w().nazwaszablonu->setText(QStringLiteral("Piekarnia#"));
    emit w().nazwaszablonu->editingFinished();
    EXPECT_EQ(ui::caption(w().firma[3]), QStringLiteral("Piekarnia"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon3.txt"))).startsWith("~Piekarnia#"));

    // Each rename and each subject edit uses the one box of its kind again, placed
    // over the key or field it edits.
    QLineEdit* const name_box = w().nazwaszablonu;
    touch(w().firma[1], Qt::ShiftModifier);
    EXPECT_EQ(w().nazwaszablonu, name_box);
    EXPECT_TRUE(name_box->isVisible());
    EXPECT_EQ(name_box->text(), ui::caption(w().firma[1]));
    EXPECT_EQ(name_box->pos(), w().firma[1]->pos() + QPoint(10, 10));
    emit name_box->editingFinished();
    touch(w().tloadresb, Qt::ControlModifier);
    EXPECT_EQ(w().frm23->findChildren<QLineEdit*>(QStringLiteral("nazwaszablonu")).size(), 1);
    EXPECT_EQ(w().frm23->findChildren<QLineEdit*>(QStringLiteral("temattext")).size(), 1);
}

// An address-book entry that is no mail address (a line break and a command after
// it, angle brackets) is refused when chosen: a message, and the recipients and
// the template stay as they were.
TEST_F(SupplierWindow, AddressThatIsNoMailAddressIsRefused)
{
    till().startup.mail_address[0] = QStringLiteral("a@x.pl");
    till().startup.mail_address[1] = QStringLiteral("b@x.pl\r\nRCPT TO:<x@evil.pl>");
    till().startup.mail_address[2] = QStringLiteral("<x@evil.pl>");
    touch(w().firma[2]);
    touch(w().tloadres, Qt::ControlModifier);
    ASSERT_EQ(w().listaadr->count(), 3);
    emit w().listaadr->itemClicked(w().listaadr->item(0));
    notices.take();
    for (int row : {1, 2}) {
        emit w().listaadr->itemClicked(w().listaadr->item(row));
        EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Nieprawidłowy adres email")}) << row;
        EXPECT_EQ(ui::caption(w().tloadres), QStringLiteral("a@x.pl")) << row;
        EXPECT_EQ(s().order_recipient[1], QString()) << row;
    }
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon2.txt"))).contains("~a@x.pl#\r\n~#\r\n"));
    EXPECT_FALSE(probe::read_bytes(local(QStringLiteral("Szablon2.txt"))).contains("evil"));
}

// Page 2 of eleven positions: a held modifier on the row's "X" deletes the
// position shown there; the name box moves a position with Shift+Up.
TEST_F(SupplierWindow, RowKeysOnTheSecondPage)
{
    list_positions(11);
    probe::click(QStringLiteral("listnastepna"));
    EXPECT_EQ(ui::caption(w().listnrstrony), QStringLiteral("2"));
    EXPECT_EQ(ui::caption(w().lista[0]), QStringLiteral("11. P11"));
    notices.take();
    touch(w().listkas[0], Qt::ControlModifier);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("kasowanie 1")});
    EXPECT_EQ(s().supplier_position_count[1], 10);
    EXPECT_FALSE(probe::read_bytes(local(QStringLiteral("zamowienia.szb"))).contains("P11"));

    // Shift with a touch on row 2 opens it in the entry line; Shift+Up moves it up.
    probe::click(QStringLiteral("listwstecz"));
    touch(w().lista[1], Qt::ShiftModifier);
    EXPECT_TRUE(w().frm26->isVisible());
    EXPECT_EQ(w().pozycjatl->text(), QStringLiteral("P2"));
    QTest::keyClick(w().pozycjatl, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(s().positions[1][1].name, QStringLiteral("P2"));
    EXPECT_EQ(s().positions[1][2].name, QStringLiteral("P1"));
    QTest::keyClick(w().pozycjatl, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(s().positions[1][1].name, QStringLiteral("P2"));
}

// The entry line typed on the letter keys alone: a small and a Polish letter in the
// name, Enter to the quantity, a quantity of 0 refused as the keyboard's Enter
// refuses it, "del", the unit over its selected "szt.", and Enter stores the
// position and offers the next one, the keys staying where they are.
TEST_F(SupplierWindow, LetterKeysTypeThePositionAndEnterStoresIt)
{
    open_new_position(1);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* keyboard = w().order_keyboard;
    ASSERT_TRUE(keyboard && keyboard->isVisible());
    const QRect keys_at = on_screen(keyboard);
    EXPECT_EQ(probe::caption(QStringLiteral("order_key"), key::m), QStringLiteral("M"));
    // The Polish letters stay up until their key is touched again.
    keys({key::m, key::small, key::polish, key::a, key::polish, key::k, key::a});
    EXPECT_EQ(w().pozycjatl->text(), QString::fromUtf8("Mąka"));
    EXPECT_EQ(probe::caption(QStringLiteral("order_key"), key::a), QStringLiteral("a"));
    keys({key::enter});
    EXPECT_EQ(w().frm23->focusWidget(), w().pozycjatm);
    keys({key::zero, key::enter});
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Podaj prawidłową liczbę")});
    EXPECT_EQ(w().frm23->focusWidget(), w().pozycjatm);
    keys({key::del, key::five, key::enter});
    EXPECT_EQ(w().frm23->focusWidget(), w().pozycjato);
    keys({key::k, key::g});
    EXPECT_EQ(w().pozycjato->text(), QStringLiteral("kg"));
    keys({key::enter});
    ASSERT_EQ(s().supplier_position_count[1], 1);
    EXPECT_EQ(ui::caption(w().lista[0]), QString::fromUtf8("1. Mąka"));
    EXPECT_EQ(ui::caption(w().listile[0]), QStringLiteral("5 kg"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("zamowienia.szb")))
                    .contains(text::to_cp1250(QString::fromUtf8("~1*=Mąka*+5*+0*!kg=?0#"))));
    // The next position on the second row, the keys in capitals where they were,
    // a finger's next touch on them the key it was before.
    ASSERT_TRUE(w().frm26->isVisible());
    EXPECT_EQ(ui::caption(w().pozycjatlo[1]), QStringLiteral("2."));
    EXPECT_EQ(w().frm23->focusWidget(), w().pozycjatl);
    EXPECT_TRUE(w().pozycjatl->text().isEmpty());
    EXPECT_EQ(on_screen(keyboard), keys_at);
    EXPECT_EQ(probe::caption(QStringLiteral("order_key"), key::a), QStringLiteral("A"));
}

// A finger held on a firm's key opens its name box, one held on a row's plus its
// step box, each with the letter keys, whose Enter ends the typing: the firm's
// new name kept, the step taken by the next plus.
TEST_F(SupplierWindow, HeldTouchesOpenBoxesTypedOnTheLetterKeys)
{
    list_positions(1);
    hold(w().firma[3]);
    ASSERT_TRUE(w().nazwaszablonu && w().nazwaszablonu->isVisible());
    ASSERT_TRUE(w().order_keyboard->isVisible());
    EXPECT_TRUE(under_keys().isEmpty()) << under_keys().join(',').toStdString();
    keys({key::g, key::e, key::s, key::enter});
    EXPECT_EQ(ui::caption(w().firma[3]), QStringLiteral("GES"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon3.txt"))).startsWith("~GES#"));
    EXPECT_FALSE(w().order_keyboard->isVisible());

    touch(w().firma[1]);
    hold(w().listplus[0]);
    ASSERT_TRUE(w().listmulti[0]->isVisible());
    ASSERT_TRUE(w().order_keyboard->isVisible());
    EXPECT_TRUE(under_keys().isEmpty()) << under_keys().join(',').toStdString();
    keys({key::del, key::five, key::enter});
    EXPECT_EQ(s().positions[1][1].step, 5);
    EXPECT_FALSE(w().order_keyboard->isVisible());
    touch(w().listplus[0]);
    EXPECT_EQ(s().positions[1][1].quantity, 5);
}

// The letter keys at any number of positions, typed into a new position's entry
// line (" + " on the last page), a row's entry line (a finger held on its name) or
// a row's step box (a finger held on its plus): always at the foot of the screen,
// the page keys just over them, the rows that do not fit above them scrolled off
// so that the keys cover no row's key and the row typed into stays in sight; the
// keys' own close key gives the whole page back.
TEST_F(SupplierWindow, LetterKeysCoverNoControlAtAnyNumberOfPositions)
{
    QWidget* keyboard = w().order_keyboard;
    ASSERT_TRUE(keyboard);
    for (const int positions : {1, 6, 7, 8, 9, 10, 12, 19, 20, 25}) {
        SCOPED_TRACE(std::to_string(positions) + " positions");
        list_positions(positions);
        ASSERT_TRUE(w().frm24->isVisible());
        // The last page, and " + " below its last row.
        for (int page = 1; page * 10 < positions; ++page)
            touch(w().listnastepna);
        ASSERT_TRUE(w().listdodaj->isVisible());
        touch(w().listdodaj);
        ASSERT_TRUE(w().frm26->isVisible());
        const int new_row = positions % 10 + 1;
        EXPECT_EQ(ui::caption(w().pozycjatlo[1]), QString::number(positions + 1) + QLatin1Char('.'));
        EXPECT_TRUE(on_screen(w().frm26).bottom() < on_screen(keyboard).top());
        EXPECT_EQ(faults_with_keys_up(new_row), "") << "new position";
        touch(w().order_keys_close);
        ASSERT_FALSE(keyboard->isVisible());

        // Each row of the page now shown: its entry line, then its step box.
        const int page = ui::caption(w().listnrstrony).toInt();
        for (int row = 1; row <= qMin(10, positions - (page - 1) * 10); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            hold(w().lista[row - 1]);
            ASSERT_TRUE(w().frm26->isVisible());
            EXPECT_EQ(ui::caption(w().pozycjatlo[1]), QString::number(row + (page - 1) * 10) + QLatin1Char('.'));
            EXPECT_TRUE(on_screen(w().frm26).bottom() < on_screen(keyboard).top());
            EXPECT_EQ(faults_with_keys_up(row), "") << "entry line";
            touch(w().order_keys_close);
            ASSERT_FALSE(keyboard->isVisible());
            hold(w().listplus[row - 1]);
            ASSERT_TRUE(w().listmulti[row - 1]->isVisible());
            EXPECT_TRUE(on_screen(w().listmulti[row - 1]).bottom() < on_screen(keyboard).top());
            EXPECT_EQ(faults_with_keys_up(row), "") << "step box";
            touch(w().order_keys_close);
            ASSERT_FALSE(keyboard->isVisible());
            for (QWidget* c : {w().lista[0], w().lista[row - 1], w().listplus[row - 1], w().liststrona})
                EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
            EXPECT_EQ(on_screen(w().liststrona).top(), on_screen(w().frm24).top() + 510);
        }
    }
}

// The keys for the subject box (a finger held on " Temat:") while the entry line
// of the lowest row is open: at the foot too, off the subject box; its Enter keeps
// the typed subject and gives the keys back to the entry line, still in sight.
// The keys' own close key closes the line and the keys, and the list is whole again.
TEST_F(SupplierWindow, LetterKeysStayOnTheScreenAndOffTheWindowsKeys)
{
    list_positions(10);
    QWidget* keyboard = w().order_keyboard;
    ASSERT_TRUE(keyboard);
    EXPECT_FALSE(keyboard->isVisible());
    const QRect screen(0, 0, 1024, 768);
    hold(w().lista[9]);
    ASSERT_TRUE(w().frm26->isVisible());
    EXPECT_EQ(faults_with_keys_up(10), "");

    hold(w().tloadresb);
    ASSERT_TRUE(w().temattext && w().temattext->isVisible());
    EXPECT_TRUE(screen.contains(on_screen(keyboard)));
    EXPECT_GT(on_screen(keyboard).top(), on_screen(w().temattext).bottom());
    EXPECT_EQ(faults_with_keys_up(10), "");
    keys({key::m, key::i, key::e, key::s, key::o});
    EXPECT_EQ(w().temattext->text(), QStringLiteral("MIESO"));
    keys({key::enter});
    EXPECT_FALSE(w().temattext->isVisible());
    EXPECT_EQ(ui::caption(w().tlotemat), QStringLiteral("MIESO"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("~MIESO#"));
    ASSERT_TRUE(keyboard->isVisible());
    EXPECT_FALSE(on_screen(keyboard).intersects(on_screen(w().frm26)));
    EXPECT_EQ(faults_with_keys_up(10), "");

    touch(w().order_keys_close);
    EXPECT_FALSE(w().frm26->isVisible());
    EXPECT_FALSE(keyboard->isVisible());
    for (QWidget* c : {w().lista[0], w().lista[5], w().listplus[9], w().listwstecz, w().listnastepna, w().liststrona})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
}

// The order text typed on the letter keys: they stay down as the text view opens;
// a touch low in the text brings them up at the foot of the screen, the box ending
// above them with the caret the touch placed still in sight; Enter, "Mąka 5 kg"
// and "del" go in at the caret and, key by key, into the template file as the
// keyboard's keys do. A touch elsewhere on the window, the view switch, "Anuluj"
// and the window's hiding under the basket key take them down (the window shown
// again leaves them down), and the box has its whole height back.
TEST_F(SupplierWindow, LetterKeysTypeTheOrderTextAtTheCaret)
{
    QStringList lines;
    for (int i = 1; i <= 45; ++i)
        lines << QStringLiteral("Linia %1").arg(i);
    const QString template_file = local(QStringLiteral("Szablon1.txt"));
    auto field = [](const QStringList& text) { return text::to_cp1250(QLatin1Char('~') + text.join('\n') + '#'); };
    QByteArray firm1 = "~Hurtownia#\r\n~#\r\n~#\r\n" + field(lines) + "\r\n";
    for (int i = 0; i < 10; ++i)
        firm1 += "~0#\r\n";
    probe::write_bytes(template_file, firm1);
    ASSERT_TRUE(probe::set_modified(template_file, QDateTime(QDate(2026, 3, 5), QTime(9, 0))));
    touch(w().firma[1]);
    QPlainTextEdit* text = w().tlotekst;
    ASSERT_TRUE(text->isVisible());
    ASSERT_EQ(text->toPlainText(), lines.join('\n'));
    QWidget* keyboard = w().order_keyboard;
    EXPECT_FALSE(keyboard->isVisible());
    const QRect full = on_screen(text);

    // The end of line 44, where the keys come up.
    QTextCursor end_of_44(text->document()->findBlockByNumber(43));
    end_of_44.movePosition(QTextCursor::EndOfBlock);
    const QPoint at(text->viewport()->width() - 5, text->cursorRect(end_of_44).center().y());
    const int touched_at = text->viewport()->mapToGlobal(at).y();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(keyboard->isVisible());
    EXPECT_EQ(text->textCursor().position(), end_of_44.position());
    const QRect screen(0, 0, 1024, 768), keys_at = on_screen(keyboard), box = on_screen(text);
    EXPECT_TRUE(screen.contains(keys_at));
    EXPECT_TRUE(screen.contains(box));
    EXPECT_FALSE(keys_at.intersects(box));
    EXPECT_GT(touched_at, keys_at.top());
    EXPECT_EQ(box.topLeft(), full.topLeft());
    EXPECT_EQ(box.width(), full.width());
    EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect()));

    const struct {
        const char* what;
        std::vector<int> touched;
        const char* line;  // the line typed after line 44
    } steps[] = {
        {"Enter", {key::enter}, ""},
        {"Mąka 5 kg", {key::m, key::small, key::polish, key::a, key::polish, key::k, key::a, key::space, key::five,
                       key::space, key::k, key::g},
         "Mąka 5 kg"},
        {"del", {key::del}, "Mąka 5 k"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        for (int k : step.touched)
            ASSERT_TRUE(probe::click(QStringLiteral("order_key"), k)) << k;
        QStringList typed = lines;
        typed.insert(44, QString::fromUtf8(step.line));
        EXPECT_EQ(text->toPlainText(), typed.join('\n'));
        EXPECT_TRUE(probe::read_bytes(template_file).contains(field(typed)));
        EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect()));
        EXPECT_TRUE(keyboard->isVisible());
    }

    const struct {
        const char* what;
        std::function<void()> close;
    } closings[] = {
        {"a touch on \"Firmy:\"", [&] { touch(w().tlofirm); }},
        {"the view switch", [&] { touch(w().trybtxt[5]); }},
        {"Anuluj", [&] { touch(w().zzamknij); }},
        {"the keys' own close key", [&] { touch(w().order_keys_close); }},
        {"the basket key", [&] {
             w().frm23->hide();
             w().frm23->show();
         }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.what);
        windows.build_forms();
        touch(w().firma[1]);
        // The view switch leaves the firm's template in the list view.
        if (!w().tlotekst->isVisible())
            touch(w().trybtxt[5]);
        const QRect whole = w().tlotekst->geometry();
        touch(w().tlotekst->viewport());
        ASSERT_TRUE(w().order_keyboard->isVisible());
        ASSERT_LT(w().tlotekst->height(), whole.height());
        c.close();
        EXPECT_TRUE(w().order_keyboard->isHidden());
        EXPECT_EQ(w().tlotekst->geometry(), whole);
    }
}

// "Anuluj", at once or after "Wyślij": the order's windows with their letter keys,
// the menu page frm25 and the basket key go, and the key at the top left of the
// till screen is the login key ("Klucz") again.
TEST_F(SupplierWindow, AnulujHidesTheOrderAndGivesTheLoginKeyBack)
{
    const screen::TillWindow& main = show_till_screen();
    const QPoint slot0 = main.logstart->geometry().center();
    const struct {
        const char* what;
        bool send;
    } cases[] = {{"Anuluj", false}, {"Wyślij, then Anuluj", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As the function menu's key opens the orders, over the page frm25.
        windows.build_forms();
        main.logkosz->show();
        screen::menu_page(3).form->show();
        ASSERT_EQ(main.form->childAt(slot0), main.logkosz);
        open_new_position(1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(w().order_keyboard->isVisible());
        if (c.send) {
            keys({key::s, key::o, key::k, key::enter, key::enter, key::enter});
            ASSERT_EQ(s().supplier_position_count[1], 1);
            notices.take();
            touch(w().wyslij);
            EXPECT_FALSE(notices.take().isEmpty());
        }
        touch(w().zzamknij);
        for (QWidget* hidden : {w().frm23.data(), w().frm24.data(), screen::menu_page(3).form,
                                w().order_keyboard.data(), static_cast<QWidget*>(main.logkosz)})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        EXPECT_TRUE(main.logstart->isVisible());
        EXPECT_EQ(main.form->childAt(slot0), main.logstart);
    }
}
