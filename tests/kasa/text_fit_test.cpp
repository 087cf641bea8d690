// Every caption of every window the till builds fits its control, drawn with the
// faces the program draws with (offscreen): the till is started in a folder laid
// out from the demo and walked through a sale, and at each step every label, key
// and button with a text is measured as Qt lays its text out.
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"
#include "tools/demo_pictures/demo_pictures.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QStyle>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Controls whose documented rectangle cannot show their caption whole in a face
// of the metrics they name, with the reason.
const struct {
    const char* name;
    int index;  // -2: every element
    const char* reason;
} cannot_fit[] = {
    {"kasownikrabat", -1,
     "a 26-point \"X\" in a 26 x 26 key: the caption stands at the key's top and the face's baseline lies "
     "32 pixels below it, under the key's foot"},
    {"dkeydispb", -1,
     "the paid amount is centred in 220..500 and its title \"Wpłata :\", white, created after it, covers "
     "110..310: an amount of five characters or more at 30 points reaches under the title"},
};

bool excepted(const QWidget* w)
{
    for (const auto& e : cannot_fit) {
        if (w->objectName() == QLatin1String(e.name) && (e.index == -2 || ui::index_of(w) == e.index))
            return true;
    }
    return false;
}

// The rectangle a label lays its text out in, as QLabel does: the contents less
// the margin, and less the indent that a framed label keeps on its aligned sides.
QRect text_area(const QLabel* l)
{
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

QString rect_text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What does not fit, or empty.
QString overflow(const QWidget* w)
{
    QString text;
    QRect area;
    int flags = 0;
    QFont font = w->font();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull())
            return {};
        text = l->text();
        area = text_area(l);
        // A caption too wide for its label is drawn condensed.
        font = ui::caption_font(l);
        flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        // The button's own frame and padding, as the style draws them.
        const int m = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
            + b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        area = b->rect().adjusted(m, m, -m, -m);
        flags = Qt::AlignCenter;
    }
    if (text.trimmed().isEmpty() || w->width() <= 0 || w->height() <= 0)
        return {};
    const QFontMetrics fm(font);
    // Across: the lines as laid out, blanks included (they place the text).
    // Down: the ink, from the top of the highest glyph on the first line to the
    // foot of the lowest on the last (the room a face keeps above and below its
    // glyphs may be cut without cutting any of them).
    const QRect lines = fm.boundingRect(area, flags, text);
    const QRect glyphs = fm.tightBoundingRect(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    const int top = lines.top() + fm.ascent() + glyphs.top();
    const int bottom = lines.bottom() + 1 - fm.descent() + glyphs.bottom();
    // Across, the ink of a caption on one line starts and ends at its glyphs.
    const bool one_line = lines.height() <= fm.height();
    const QRect ink(QPoint(one_line ? lines.left() + glyphs.left() : lines.left(), top),
                    QPoint(one_line ? lines.left() + glyphs.right() : lines.right(), bottom - 1));
    if (lines.left() >= area.left() && lines.right() <= area.right() && top >= area.top() && bottom <= area.bottom() + 1) {
        // The box of another shown caption that lies over part of it (pictures laid
        // over the screen, the banknotes over the order at the payment, cover on
        // purpose).
        if (!w->isVisible() || !w->parentWidget())
            return {};
        const QRect on_parent = ink.translated(w->pos());
        const QObjectList siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* s = qobject_cast<QWidget*>(siblings[i]);
            // A control wholly under another is not cut but out of sight.
            if (!s || !s->isVisible() || s->isWindow() || !s->geometry().intersects(on_parent)
                || s->geometry().contains(w->geometry()))
                continue;
            auto* sl = qobject_cast<QLabel*>(s);
            if (s->autoFillBackground() && sl && sl->pixmap().isNull() && !sl->text().isEmpty())
                return QStringLiteral("ink %1 covered by %2(%3) at %4").arg(rect_text(on_parent), s->objectName())
                    .arg(ui::index_of(s))
                    .arg(rect_text(s->geometry()));
        }
        return {};
    }
    return QStringLiteral("lines %1 x %2, ink down %3..%4, in %5 x %6 at %7,%8")
        .arg(lines.width())
        .arg(lines.height())
        .arg(top)
        .arg(bottom)
        .arg(area.width())
        .arg(area.height())
        .arg(area.left())
        .arg(area.top());
}

// The form a control lies on.
QString form_of(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (ui::find_form(p->objectName()) == p)
            return p->objectName();
    }
    return w->window()->objectName();
}

// The till started in a folder laid out from the demo with its pictures (printer
// simulator on a pseudo-terminal) and taken through a sale; `at` is called at
// each step.
class TillThroughASale : public ::testing::Test {
protected:
    FreshTill fresh;
    sim::FiscalPrinterSim printer;

    void SetUp() override
    {
        // The demo folder as the demo script lays it out, pictures included.
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        ASSERT_TRUE(demo::write_demo_pictures(fresh.folders.program()).error.isEmpty());
        start_demo_till(fresh.folders.program(), printer);
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
    }

    // start: the login form; pin: two digits typed on the PIN keypad over it;
    // login: the cashier logged in; menu: the MENU page with two dishes ordered;
    // keypad: the payment keypad with 50.00 typed; change: the change window.
    void sell(const std::function<void(const char* step)>& at)
    {
        ASSERT_FALSE(HasFatalFailure());
        at("start");
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
        type_keys("keylog", "79", "frm7");
        at("pin");
        type_keys("keylog", "42", "frm7");
        at("login");
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
        if (form_shown("frm16")) {
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        }
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 1));
        at("menu");
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        type_keys("ckeylog", "5000", "frm10");
        at("keypad");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(form_shown("frm11"));
        at("change");
    }
};

TEST_F(TillThroughASale, EveryCaptionFitsItsControl)
{
    // "form name(index) "caption"" -> what does not fit and where first.
    QMap<QString, QString> clipped;
    sell([&](const char* step) {
        for (QWidget* w : QApplication::allWidgets()) {
            if (excepted(w))
                continue;
            const QString why = overflow(w);
            const QString key = QStringLiteral("%1 %2(%3) \"%4\"")
                                    .arg(form_of(w), w->objectName())
                                    .arg(ui::index_of(w))
                                    .arg(ui::caption(w));
            if (!why.isEmpty() && !clipped.contains(key))
                clipped.insert(key, why + QStringLiteral(", at ") + QLatin1String(step));
        }
    });
    for (auto it = clipped.cbegin(); it != clipped.cend(); ++it)
        ADD_FAILURE() << qPrintable(it.key()) << ": " << qPrintable(it.value());
}

// Pictures of the windows a cashier meets in a sale, drawn offscreen, in
// SCREENSHOT_DIR: each step's forms over the till screen, as they are shown.
TEST_F(TillThroughASale, ScreenshotsOfTheSale)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QMap<QString, QStringList> shots = {
        {"start", {"frm6"}},    {"pin", {"frm6", "frm7"}},       {"login", {"frm6"}},
        {"menu", {"frm1"}},     {"keypad", {"frm1", "frm10"}}, {"change", {"frm1", "frm11"}},
    };
    QStringList written;
    sell([&](const char* step) {
        probe::settle();
        QImage screen(1024, 768, QImage::Format_RGB32);
        screen.fill(QColor(40, 40, 40));
        QPainter p(&screen);
        for (const QString& name : shots.value(QLatin1String(step))) {
            QWidget* form = ui::find_form(name);
            ASSERT_TRUE(form && form->isVisible()) << qPrintable(name);
            p.drawPixmap(form->geometry().topLeft(), form->grab());
        }
        p.end();
        const QString file = folder + QLatin1Char('/') + QLatin1String(step) + QStringLiteral(".png");
        ASSERT_TRUE(screen.save(file)) << qPrintable(file);
        written << file;
    });
    EXPECT_EQ(written.size(), shots.size());
}

}  // namespace
