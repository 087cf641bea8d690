#include "tests/support/text_fit.h"

#include "common/ui/kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

namespace fit {

namespace {

// The fit is measured on the till's design screen, 1024 x 768, set before the
// application starts: windows that scale their faces to the screen are drawn as
// a till shows them.
const bool on_design_screen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DESIGN_SCREEN);
    return true;
}();

QString rect_text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rectangle a tick box or a round option lays its caption out in, beside its mark.
QRect option_text_area(const QAbstractButton* b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    const bool tick = qobject_cast<const QCheckBox*>(b) != nullptr;
    return b->style()->subElementRect(tick ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
}

// The rows of a list wider than it shows, or a scroll bar across it.
QString list_overflow(const QListWidget* l)
{
    if (!l->isVisible())
        return {};
    if (l->horizontalScrollBar() && l->horizontalScrollBar()->isVisible())
        return QStringLiteral("a scroll bar across %1").arg(rect_text(l->geometry()));
    const QFontMetrics fm(l->font());
    const int room = l->viewport()->width();
    for (int i = 0; i < l->count(); ++i) {
        const QString text = l->item(i)->text();
        const int need = fm.horizontalAdvance(text) + 2 * l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l);
        if (need > room)
            return QStringLiteral("row \"%1\" %2 wide in %3").arg(text).arg(need).arg(room);
        const QRect row = l->visualItemRect(l->item(i));
        if (row.height() < fm.height() && row.height() > 0)
            return QStringLiteral("row \"%1\" %2 high for %3").arg(text).arg(row.height()).arg(fm.height());
    }
    return {};
}

// A popup that reaches past the screen's edge.
QString menu_overflow(const QMenu* m)
{
    if (!m->isVisible())
        return {};
    const QScreen* screen = m->screen() ? m->screen() : QGuiApplication::primaryScreen();
    const QRect edge = screen ? screen->geometry() : QRect();
    if (!edge.isValid() || edge.contains(m->geometry()))
        return {};
    return QStringLiteral("menu at %1 past the screen %2").arg(rect_text(m->geometry()), rect_text(edge));
}

}  // namespace

QString overflow(const QWidget* w)
{
    if (auto* l = qobject_cast<const QListWidget*>(w))
        return list_overflow(l);
    if (auto* m = qobject_cast<const QMenu*>(w))
        return menu_overflow(m);
    QString text;
    QRect area;
    int flags = 0;
    QFont font = w->font();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull())
            return {};
        text = l->text();
        area = ui::caption_area(l);
        // A caption too wide for its label is drawn condensed.
        font = ui::caption_font(l);
        flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            area = option_text_area(b);
            flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else {
            // Within the button's frame, as the style draws its caption.
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
            flags = Qt::AlignCenter;
        }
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
            // A pop-up opened over the window covers on purpose.
            if (!s || !s->isVisible() || s->isWindow() || !s->geometry().intersects(on_parent)
                || s->geometry().contains(w->geometry()) || s->property("popup").toBool())
                continue;
            // Captions and panels cover; pictures and empty labels lie over the
            // screen on purpose.
            auto* sl = qobject_cast<QLabel*>(s);
            const bool covers = sl ? sl->pixmap().isNull() && !sl->text().isEmpty()
                                   : s->metaObject() == &QWidget::staticMetaObject;
            if (s->autoFillBackground() && covers)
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

QString form_of(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (ui::built_form(p->objectName()) == p)
            return p->objectName();
    }
    return w->window()->objectName();
}

Walk::Walk(std::function<bool(const QWidget*)> excepted) : excepted_(std::move(excepted)) {}

void Walk::look(const QString& step)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (excepted_ && excepted_(w))
            continue;
        const QString why = overflow(w);
        if (why.isEmpty())
            continue;
        const QString key = QStringLiteral("%1 %2(%3) \"%4\"")
                                .arg(form_of(w), w->objectName())
                                .arg(ui::index_of(w))
                                .arg(ui::caption(w));
        if (!clipped_.contains(key))
            clipped_.insert(key, why + QStringLiteral(", at ") + step);
    }
}

void Walk::report() const
{
    for (auto it = clipped_.cbegin(); it != clipped_.cend(); ++it)
        ADD_FAILURE() << qPrintable(it.key()) << ": " << qPrintable(it.value());
}

bool save_screen(const QString& folder, const QString& name, const QList<QWidget*>& windows, QSize screen)
{
    if (!QDir().mkpath(folder))
        return false;
    QApplication::processEvents();
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 40));
    QPainter p(&picture);
    for (QWidget* w : windows) {
        if (!w || !w->isVisible())
            return false;
        // A window where it lies on the screen, a control of a window where it lies in it.
        const QPoint at = w->isWindow() ? w->geometry().topLeft() : w->mapTo(w->window(), QPoint(0, 0))
                                                                          + w->window()->geometry().topLeft();
        p.drawPixmap(at, w->grab());
    }
    p.end();
    return picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace fit
