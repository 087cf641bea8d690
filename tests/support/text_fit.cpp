#include "tests/support/text_fit.h"

#include "common/ui/kit.h"
#include "common/ui/look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <optional>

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

// The till's screen, which every window and message of the programs must keep
// inside (whatever screen the code under test takes for it).
const QRect till_screen(0, 0, 1024, 768);

// The order the windows came on screen, the latest last: a window shown after
// another lies over it, as a screen without a window manager stacks them. (A
// window raised while it is shown is not seen here.)
class Stacking final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (e->type() == QEvent::Show && w && w->isWindow()) {
            order_.removeAll(w);
            order_.append(w);
        }
        return false;
    }
    // -1 for a window not seen coming on screen.
    qsizetype rank(const QWidget* w) const
    {
        for (qsizetype i = 0; i < order_.size(); ++i)
            if (order_[i] == w)
                return i;
        return -1;
    }

private:
    QList<QPointer<QWidget>> order_;
};

Stacking* stacking = nullptr;

void watch_stacking()
{
    stacking = new Stacking(qApp);
    qApp->installEventFilter(stacking);
}
Q_COREAPP_STARTUP_FUNCTION(watch_stacking)

// Whether a window is owned by another, directly or through its owners.
bool owned_by(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* p = window->parentWidget(); p; p = p->parentWidget()) {
        if (p->window() == owner)
            return true;
    }
    return false;
}

// Whether window `over` lies over window `under`: a window lies over its owner,
// and over a window shown before it.
bool lies_over(const QWidget* over, const QWidget* under)
{
    if (owned_by(over, under))
        return true;
    if (owned_by(under, over) || !stacking)
        return false;
    return stacking->rank(over) > stacking->rank(under);
}

// Where the program placed a window on the screen (a window frame the test
// platform adds is not the program's).
QRect placed(const QWidget* window)
{
    return QRect(window->pos(), window->size());
}

// A window shown past the screen's edges.
QString window_overflow(const QWidget* w)
{
    if (!w->isVisible() || till_screen.contains(placed(w)))
        return {};
    return QStringLiteral("window at %1 past the screen %2").arg(rect_text(placed(w)), rect_text(till_screen));
}

// Whether a touch on the control acts: a key, a touchable label with a handler,
// an entry box, a list or a text box.
bool takes_touches(const QWidget* c)
{
    // QObject::receivers is the object's own to ask.
    struct Signals : QObject {
        static bool connected(const QObject* o, const char* signal) { return (o->*(&Signals::receivers))(signal) > 0; }
    };
    if (qobject_cast<const ui::ClickLabel*>(c))
        return Signals::connected(c, SIGNAL(clicked())) || Signals::connected(c, SIGNAL(pressed(int, int, int, int)));
    return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c)
           || qobject_cast<const QAbstractScrollArea*>(c);
}

// The smallest a key or a row a finger touches may be, across and down.
constexpr int finger = 40;

// The part of a control inside its window and every control it lies on: what a
// finger can reach of it, on its window.
QRect reachable(const QWidget* w)
{
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && !w->isWindow(); p = p->parentWidget()) {
        r &= QRect(p->mapTo(w->window(), QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return r;
}

// A shown key (a button, a touchable label, a tick box) smaller than a finger, or
// a shown row of a list smaller than one.
QString small_for_a_finger(const QWidget* w)
{
    // A control touches pass through to the one under it is no key of its own.
    if (!w->isVisible() || !w->window()->isVisible() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return {};
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {
        for (QAction* a : menu->actions()) {
            const QRect at = menu->actionGeometry(a);
            if (!a->isSeparator() && a->isVisible() && (at.height() < finger || at.width() < finger))
                return QStringLiteral("row \"%1\" %2 x %3, under %4 x %4 px")
                    .arg(a->text())
                    .arg(at.width())
                    .arg(at.height())
                    .arg(finger);
        }
        return {};
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = view->model();
        const QRect room = view->viewport()->rect();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
            const QRect at = view->visualRect(model->index(row, 0, view->rootIndex())) & room;
            if (!at.isEmpty() && (at.height() < finger || at.width() < finger))
                return QStringLiteral("row %1 \"%2\" %3 x %4, under %5 x %5 px")
                    .arg(row)
                    .arg(model->index(row, 0, view->rootIndex()).data().toString())
                    .arg(at.width())
                    .arg(at.height())
                    .arg(finger);
        }
        return {};
    }
    if (!takes_touches(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return {};
    const QRect at = reachable(w);
    if (at.isEmpty() || (at.width() >= finger && at.height() >= finger))
        return {};
    return QStringLiteral("key %1 x %2, under %3 x %3 px").arg(at.width()).arg(at.height()).arg(finger);
}

// A window of on-screen keys (one shown without taking the focus from the box it
// types into) that lies over a shown control of the window it belongs to that a
// touch acts on: a touch meant for that control types a letter.
QString keys_over_own_keys(const QWidget* keys)
{
    const QWidget* owner = keys->parentWidget() ? keys->parentWidget()->window() : nullptr;
    if (!owner || !keys->isVisible() || !keys->testAttribute(Qt::WA_ShowWithoutActivating))
        return {};
    const QRect over(keys->mapToGlobal(QPoint(0, 0)), keys->size());
    const QRect window(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    for (const QWidget* c : owner->findChildren<QWidget*>()) {
        // Only the part of a control inside its window can be touched.
        const QRect at = QRect(c->mapToGlobal(QPoint(0, 0)), c->size()).intersected(window);
        if (c->window() == owner && c->isVisible() && takes_touches(c) && at.intersects(over))
            return QStringLiteral("keys at %1 over %2(%3) at %4 of their window %5")
                .arg(rect_text(over), c->objectName())
                .arg(ui::index_of(c))
                .arg(rect_text(at), owner->objectName());
    }
    return {};
}

// The windows read while a pop-up lies over them, whose captions a pop-up inside
// them covers whole or not at all: the login form under its PIN keypad (which
// once left "nie" of "Logowanie"), the cash-up under its keypads (which once cut
// "Stan początkowy", "WYŚLIJ" and its "X") and the till's screen under the
// analyses (which once cut "ANULUJ").
bool read_under_popups(const QWidget* window)
{
    static const QStringList read{QStringLiteral("frm6"), QStringLiteral("frm28"), QStringLiteral("frm1")};
    return read.contains(window->objectName());
}

// A shown window of the same owner (a panel of the same screen) that lies partly
// over the window of a caption and over its ink: the caption's window peeks out
// from under it. A window wholly under another is out of sight; one wholly over
// another is a pop-up over it, which over a window read under it covers a
// caption whole or not at all; windows of other owners (messages, forms over the
// till's screen) lie over it on purpose.
QString under_window(const QWidget* w, const QRect& ink_on_window)
{
    const QWidget* own = w->window();
    const QRect ink = ink_on_window.translated(own->pos());
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == own || !other->isVisible() || other->parentWidget() != own->parentWidget()
            || qobject_cast<QMenu*>(other) || !lies_over(other, own))
            continue;
        const QRect g = placed(other);
        if (g.contains(placed(own)) || !g.intersects(ink))
            continue;
        if (placed(own).contains(g)) {
            if (!read_under_popups(own) || g.contains(ink))
                continue;
            return QStringLiteral("ink %1 on the screen cut by the edge of the pop-up window %2 at %3")
                .arg(rect_text(ink), other->objectName(), rect_text(g));
        }
        return QStringLiteral("ink %1 on the screen under the window %2 at %3")
            .arg(rect_text(ink), other->objectName(), rect_text(g));
    }
    return {};
}

// A control under a caption that shows (a picture, a key, a panel), whose edge
// the ink of a word of the caption crosses: a caption with no background of its
// own is drawn over it. A panel the words lie wholly on is their background.
QString over_edge(const QWidget* w, const QList<QRect>& words_on_parent)
{
    if (w->autoFillBackground())
        return {};
    const QObjectList siblings = w->parentWidget()->children();
    for (qsizetype i = 0; i < siblings.indexOf(w); ++i) {
        auto* s = qobject_cast<QWidget*>(siblings[i]);
        auto* l = qobject_cast<QLabel*>(s);
        if (!s || !s->isVisible() || s->isWindow() || !((l && !l->pixmap().isNull()) || s->autoFillBackground()))
            continue;
        for (const QRect& word : words_on_parent) {
            if (s->geometry().intersects(word) && !s->geometry().contains(word))
                return QStringLiteral("ink %1 over the edge of %2(%3) at %4").arg(rect_text(word), s->objectName())
                    .arg(ui::index_of(s))
                    .arg(rect_text(s->geometry()));
        }
    }
    return {};
}

// The ink of each word of a caption on one line (the blanks between words place
// them), of each line of a caption that breaks its lines itself, else of the whole.
QList<QRect> ink_pieces(const QString& text, const QFontMetrics& fm, const QRect& area, int flags,
                        const QRect& lines, const QRect& ink)
{
    QList<QRect> pieces;
    if (lines.height() <= fm.height()) {
        qsizetype start = -1;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool blank = i == text.size() || text[i].isSpace();
            if (!blank && start < 0)
                start = i;
            if (blank && start >= 0) {
                const QRect glyphs = fm.tightBoundingRect(text.mid(start, i - start));
                const int x = lines.left() + fm.horizontalAdvance(text.left(start));
                pieces << QRect(x + glyphs.left(), ink.top(), glyphs.width(), ink.height());
                start = -1;
            }
        }
        return pieces;
    }
    const QStringList rows = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int advance = fm.horizontalAdvance(rows[r]);
        if (advance > area.width())
            return {ink};  // wrapped: its lines are not the caption's own
        const QString shown = rows[r].trimmed();
        if (shown.isEmpty())
            continue;
        int x = area.left();
        if (flags & Qt::AlignRight)
            x = area.right() + 1 - advance;
        else if (flags & Qt::AlignHCenter)
            x = area.left() + (area.width() - advance) / 2;
        x += fm.horizontalAdvance(rows[r].left(rows[r].indexOf(shown)));
        const QRect glyphs = fm.tightBoundingRect(shown);
        pieces << QRect(x + glyphs.left(), lines.top() + int(r) * fm.lineSpacing() + fm.ascent() + glyphs.top(),
                        glyphs.width(), glyphs.height());
    }
    return pieces;
}

// A field one types into (the till's on-screen keys or a keyboard).
bool is_entry_field(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w);
}

// The box of another shown caption, panel or entry field (which paints its own
// ground) made after a caption that lies over a piece of its ink (pictures laid
// over the screen, the banknotes over the order at the payment, cover on purpose).
QString covered(const QWidget* w, const QList<QRect>& pieces_on_parent)
{
    const QObjectList siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<QWidget*>(siblings[i]);
        // A control wholly under another is not cut but out of sight.
        // A pop-up opened over the window covers on purpose.
        if (!s || !s->isVisible() || s->isWindow() || s->geometry().contains(w->geometry())
            || s->property("popup").toBool())
            continue;
        // Captions and panels cover; pictures and empty labels lie over the
        // screen on purpose. A key with a caption paints its own ground (the
        // release tool's "> Upuść plik tutaj... <" over "Wyślij" and "Wyjście").
        auto* sl = qobject_cast<QLabel*>(s);
        auto* sb = qobject_cast<QAbstractButton*>(s);
        const bool covers = sl ? sl->pixmap().isNull() && !sl->text().isEmpty()
                               : s->metaObject() == &QWidget::staticMetaObject;
        if (!is_entry_field(s) && !(sb && !sb->text().isEmpty()) && (!s->autoFillBackground() || !covers))
            continue;
        for (const QRect& piece : pieces_on_parent) {
            if (s->geometry().intersects(piece))
                return QStringLiteral("ink %1 covered by %2(%3) at %4").arg(rect_text(piece), s->objectName())
                    .arg(ui::index_of(s))
                    .arg(rect_text(s->geometry()));
        }
    }
    return {};
}

// A window of the kit laid inside another over the controls holding a caption
// (a menu page over part of the till's screen) whose edge runs across the
// caption's ink: the caption is cut at its edge. A caption wholly under it is out
// of sight.
QString cut_by_panel_over(const QWidget* w, const QRect& ink_on_parent)
{
    QRect ink = ink_on_parent;
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow() && a->parentWidget(); a = a->parentWidget()) {
        ink.translate(a->pos());
        const QObjectList siblings = a->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(a) + 1; i < siblings.size(); ++i) {
            auto* s = qobject_cast<QWidget*>(siblings[i]);
            if (!s || !s->isVisible() || s->isWindow() || s->property("popup").toBool()
                || ui::built_form(s->objectName()) != s)
                continue;
            // A page lying wholly on a picture has it for its ground.
            if (s->geometry().intersects(ink) && !s->geometry().contains(ink) && !ink.contains(s->geometry()))
                return QStringLiteral("ink %1 cut at the edge of %2 at %3")
                    .arg(rect_text(ink), s->objectName(), rect_text(s->geometry()));
        }
    }
    return {};
}

// A shown window taking the place of the till's screen, lying over most of it,
// whose edge runs across a word of a caption of the screen: what is left in
// sight of the screen is a strip along its edges, and the word there is cut in
// two (the supplier order's foot over the till's "PARAGON"). A word wholly under
// it is out of sight. A smaller window (a keypad, a message) is a pop-up over the
// screen, gone at a touch.
QString cut_by_window_over(const QWidget* w, const QList<QRect>& pieces_on_parent)
{
    const QWidget* own = w->window();
    if (!placed(own).contains(till_screen))
        return {};
    const QPoint on_screen = w->parentWidget()->mapTo(own, QPoint(0, 0)) + own->pos();
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == own || !other->isVisible() || qobject_cast<QMenu*>(other) || !lies_over(other, own))
            continue;
        const QRect g = placed(other);
        if (2 * area(g & placed(own)) <= area(placed(own)))
            continue;
        for (const QRect& piece : pieces_on_parent) {
            const QRect word = piece.translated(on_screen);
            if (g.intersects(word) && !g.contains(word))
                return QStringLiteral("word at %1 on the screen cut by the edge of the window %2 at %3")
                    .arg(rect_text(word), other->objectName(), rect_text(g));
        }
    }
    return {};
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

// How a caption is laid out in its control: its text, the rectangle and flags it
// is laid out with and its face; the lines as laid out, blanks included (they
// place the text), and down the ink, from the top of the highest glyph on the
// first line to the foot of the lowest on the last (the room a face keeps above
// and below its glyphs may be cut without cutting any of them).
struct Laid {
    QString text;
    QRect area;
    int flags = 0;
    QFont font;
    QRect lines;
    int top = 0;
    int bottom = 0;
    QRect ink;

    bool fits() const
    {
        return lines.left() >= area.left() && lines.right() <= area.right() && top >= area.top()
            && bottom <= area.bottom() + 1;
    }
    // The ink of each word or line (ink_pieces) where it lies on the control's parent.
    QList<QRect> pieces_on_parent(const QWidget* w) const
    {
        QList<QRect> pieces = ink_pieces(text, QFontMetrics(font), area, flags, lines, ink);
        for (QRect& piece : pieces)
            piece.translate(w->pos());
        return pieces;
    }
};

// The caption of a label (not a picture) or a button as it is laid out; none for
// another control, an empty caption or a control of no size.
std::optional<Laid> lay_out(const QWidget* w)
{
    Laid c;
    c.font = w->font();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull())
            return std::nullopt;
        c.text = l->text();
        c.area = ui::caption_area(l);
        // A caption too wide for its label is drawn condensed.
        c.font = ui::caption_font(l);
        c.flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        c.text = b->text();
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            c.area = option_text_area(b);
            c.flags = Qt::AlignLeft | Qt::AlignVCenter;
        } else {
            // Within the button's frame, as the style draws its caption.
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            c.area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
            c.flags = Qt::AlignCenter;
        }
    }
    if (c.text.trimmed().isEmpty() || w->width() <= 0 || w->height() <= 0)
        return std::nullopt;
    const QFontMetrics fm(c.font);
    c.lines = fm.boundingRect(c.area, c.flags, c.text);
    const QRect glyphs = fm.tightBoundingRect(QString(c.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    c.top = c.lines.top() + fm.ascent() + glyphs.top();
    c.bottom = c.lines.bottom() + 1 - fm.descent() + glyphs.bottom();
    // Across, the ink of a caption on one line starts and ends at its glyphs.
    const bool one_line = c.lines.height() <= fm.height();
    c.ink = QRect(QPoint(one_line ? c.lines.left() + glyphs.left() : c.lines.left(), c.top),
                  QPoint(one_line ? c.lines.left() + glyphs.right() : c.lines.right(), c.bottom - 1));
    return c;
}

// The caption of a control on the same parent, made after this one, whose ink
// crosses a word of this caption: the two are drawn over each other. A pop-up
// covers on purpose, and a control with a ground of its own (or a key) over the
// whole of this one hides it.
QString over_caption(const QWidget* w, const QList<QRect>& pieces_on_parent)
{
    const QObjectList siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<QWidget*>(siblings[i]);
        if (!s || !s->isVisible() || s->isWindow() || s->property("popup").toBool())
            continue;
        const auto* key = qobject_cast<const QPushButton*>(s);
        if ((s->autoFillBackground() || (key && !key->isFlat())) && s->geometry().contains(w->geometry()))
            continue;
        const std::optional<Laid> other = lay_out(s);
        // A stacked copy of the control draws the same ink on it.
        if (!other || (s->geometry() == w->geometry() && ui::caption(s) == ui::caption(w)))
            continue;
        for (const QRect& b : other->pieces_on_parent(s)) {
            for (const QRect& a : pieces_on_parent) {
                if (a.intersects(b))
                    return QStringLiteral("ink %1 drawn over by %2(%3) \"%4\" at %5")
                        .arg(rect_text(a), s->objectName())
                        .arg(ui::index_of(s))
                        .arg(ui::caption(s), rect_text(b));
            }
        }
    }
    return {};
}

// The shown controls laid over a control on its parent (made or raised after it),
// those `counts` takes.
QRegion laid_over(const QWidget* w, const std::function<bool(const QWidget*)>& counts)
{
    QRegion over;
    const QObjectList siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<QWidget*>(siblings[i]);
        if (s && s->isVisible() && !s->isWindow() && counts(s))
            over += s->geometry();
    }
    return over;
}

// A caption partly under a pop-up opened over its window (a list, its "anuluj",
// the letter keys): the slice of its letters that peeks out from under it cannot
// be read. A word wholly under the pop-up is out of sight.
QString under_popup(const QWidget* w, const QList<QRect>& pieces_on_parent)
{
    if (w->property("popup").toBool())
        return {};
    const QRegion popups = laid_over(w, [](const QWidget* s) { return s->property("popup").toBool(); });
    for (const QRect& piece : pieces_on_parent) {
        const QRegion out = QRegion(piece) - popups;
        if (!out.isEmpty() && out != QRegion(piece))
            return QStringLiteral("ink %1 peeks out from under a pop-up at %2")
                .arg(rect_text(piece), rect_text(out.boundingRect()));
    }
    return {};
}

// Two captions side by side on one background, neither framed: where the ink of
// a line of one comes closer to the ink of the other than a blank, the last word
// of the one and the first of the other read as one ("lubnumer").
QString runs_into(const QWidget* w, const QList<QRect>& pieces_on_parent, const QFont& font)
{
    const auto background = [](const QWidget* c) {
        return c->autoFillBackground() ? ui::back_colour(c) : QColor();
    };
    if (!qobject_cast<const QLabel*>(w) || ui::frame_code(w) != ui::frame::none)
        return {};
    const int blank = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    for (QObject* o : w->parentWidget()->children()) {
        auto* s = qobject_cast<QLabel*>(o);
        if (!s || s == w || !s->isVisible() || s->isWindow() || ui::frame_code(s) != ui::frame::none
            || background(s) != background(w))
            continue;
        for (const QRect& a : pieces_on_parent) {
            // Only a caption whose control begins within a blank of this ink's end.
            if (!s->geometry().intersects(QRect(a.right() + 1, a.top(), blank, a.height())))
                continue;
            const std::optional<Laid> other = lay_out(s);
            if (!other || !other->fits())
                continue;
            for (const QRect& b : other->pieces_on_parent(s)) {
                const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
                if (b.left() > a.right() && b.left() - a.right() - 1 < blank
                    && 2 * shared > std::min(a.height(), b.height()))
                    return QStringLiteral("ink %1 runs into %2(%3) \"%4\" at %5, closer than a blank")
                        .arg(rect_text(a), s->objectName())
                        .arg(ui::index_of(s))
                        .arg(s->text(), rect_text(b));
            }
        }
    }
    return {};
}

// A caption on a ground of its own (a white box on the window's colour).
bool boxed_caption(const QWidget* c)
{
    const auto* l = qobject_cast<const QLabel*>(c);
    return l && l->pixmap().isNull() && !l->text().trimmed().isEmpty() && c->autoFillBackground()
        && c->parentWidget() && ui::back_colour(c) != ui::back_colour(c->parentWidget());
}

// Two boxed captions of one window, on grounds of one colour, whose boxes lie
// partly over each other: one box cuts a corner out of the other and the two read
// as one ragged box, its captions run together (the change window's white boxes
// once did). A box wholly over another hides it; a bar of another colour laid
// across boxes (an account sheet's balance under its columns) stands apart.
QString box_over_box(const QWidget* w)
{
    if (!boxed_caption(w))
        return {};
    for (QObject* o : w->parentWidget()->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || !s->isVisible() || s->isWindow() || s->property("popup").toBool() || !boxed_caption(s)
            || ui::back_colour(s) != ui::back_colour(w))
            continue;
        const QRect a = w->geometry(), b = s->geometry();
        if (a.intersects(b) && !a.contains(b) && !b.contains(a))
            return QStringLiteral("box %1 partly under or over the box of %2(%3) \"%4\" at %5")
                .arg(rect_text(a), s->objectName())
                .arg(ui::index_of(s))
                .arg(ui::caption(s), rect_text(b));
    }
    return {};
}

// A field partly under the controls laid over it: the part out from under them
// shows an empty frame at the window's edge or between its controls. A field
// wholly under them is out of sight.
QString field_overflow(const QWidget* w)
{
    if (!w->isVisible() || !w->parentWidget())
        return {};
    const QRegion whole(w->geometry());
    const QRegion out = whole - laid_over(w, [](const QWidget*) { return true; });
    if (out.isEmpty() || out == whole)
        return {};
    return QStringLiteral("field at %1 partly under the controls over it, the rest shown within %2")
        .arg(rect_text(w->geometry()), rect_text(out.boundingRect()));
}

// A field whose text is longer than the room it shows it in, not being typed
// into, with its cursor so far along that the field shows the text's end: its
// start, which says what the field holds, is out of sight.
QString field_start_hidden(const QLineEdit* field)
{
    if (!field->isVisible() || field->hasFocus() || field->cursorPosition() == 0)
        return {};
    QStyleOptionFrame o;
    o.initFrom(field);
    // The room for the text: the contents less the text margins and Qt's 2 pixels a side.
    const QMargins m = field->textMargins();
    const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &o, field).width() - m.left()
                   - m.right() - 4;
    const QString shown = field->displayText();
    const int cursor_x = QFontMetrics(field->font()).horizontalAdvance(shown.left(field->cursorPosition()));
    if (cursor_x < room)
        return {};
    return QStringLiteral("text \"%1\" shown from its character %2 on (%3 pixels along, in %4), not from its start")
        .arg(shown).arg(field->cursorPosition()).arg(cursor_x).arg(room);
}

}  // namespace

QString overflow(const QWidget* w)
{
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) {
        const QString why = window_overflow(w);
        return why.isEmpty() ? keys_over_own_keys(w) : why;
    }
    if (auto* l = qobject_cast<const QListWidget*>(w))
        return list_overflow(l);
    if (auto* m = qobject_cast<const QMenu*>(w))
        return menu_overflow(m);
    if (is_entry_field(w)) {
        const QString why = field_overflow(w);
        const auto* line = qobject_cast<const QLineEdit*>(w);
        return why.isEmpty() && line ? field_start_hidden(line) : why;
    }
    // A picture (a key drawn with its caption in it) is cut as a caption is.
    if (const auto* l = qobject_cast<const QLabel*>(w);
        l && !l->pixmap().isNull() && l->isVisible() && l->parentWidget() && !l->isWindow())
        return cut_by_panel_over(w, w->geometry());
    const std::optional<Laid> c = lay_out(w);
    if (!c)
        return {};
    if (c->fits()) {
        if (!w->isVisible() || !w->parentWidget())
            return {};
        const QList<QRect> pieces = c->pieces_on_parent(w);
        const QRect on_parent = c->ink.translated(w->pos());
        QString why = over_edge(w, pieces);
        if (why.isEmpty())
            why = under_window(w, QRect(w->parentWidget()->mapTo(w->window(), on_parent.topLeft()), on_parent.size()));
        if (why.isEmpty())
            why = covered(w, pieces);
        if (why.isEmpty())
            why = under_popup(w, pieces);
        if (why.isEmpty())
            why = over_caption(w, pieces);
        if (why.isEmpty())
            why = cut_by_panel_over(w, on_parent);
        if (why.isEmpty())
            why = cut_by_window_over(w, pieces);
        if (why.isEmpty())
            why = box_over_box(w);
        return why.isEmpty() ? runs_into(w, pieces, c->font) : why;
    }
    return QStringLiteral("lines %1 x %2, ink down %3..%4, in %5 x %6 at %7,%8")
        .arg(c->lines.width())
        .arg(c->lines.height())
        .arg(c->top)
        .arg(c->bottom)
        .arg(c->area.width())
        .arg(c->area.height())
        .arg(c->area.left())
        .arg(c->area.top());
}

QString under_a_finger(const QWidget* w)
{
    return small_for_a_finger(w);
}

QString form_of(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (ui::built_form(p->objectName()) == p)
            return p->objectName();
    }
    return w->window()->objectName();
}

Walk::Walk(Filter excepted, Filter touched) : excepted_(std::move(excepted)), touched_(std::move(touched)) {}

void Walk::look(const QString& step)
{
    for (QWidget* w : QApplication::allWidgets()) {
        const QString key = QStringLiteral("%1 %2(%3) \"%4\"")
                                .arg(form_of(w), w->objectName())
                                .arg(ui::index_of(w))
                                .arg(ui::caption(w));
        const QString small = !touched_ || touched_(w) ? under_a_finger(w) : QString();
        if (!small.isEmpty() && !clipped_.contains(key + QStringLiteral(" small")))
            clipped_.insert(key + QStringLiteral(" small"), small + QStringLiteral(", at ") + step);
        if (excepted_ && excepted_(w))
            continue;
        const QString why = overflow(w);
        if (!why.isEmpty() && !clipped_.contains(key))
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
