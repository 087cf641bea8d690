/*
 * Keeps the programs' windows in a registry by name, and makes, dresses and finds the controls on
 * them. make_form enters a new form there, or hands a running builder the empty one it was given;
 * find_form and find first run builders that still wait, while built_form just looks. A control
 * carries its name and an "index" property, which name_control writes and find, on_click and
 * on_mouse_down read. Labels report their own touches and condense a caption too wide for its area
 * when they paint.
 */
#include "common/ui/kit.h"

#include "common/io/folders.h"
#include "common/ui/built_later.h"
#include "common/ui/faces.h"
#include "common/ui/one_touch.h"
#include "common/ui/pictures_ahead.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <utility>

namespace ui {

namespace {

// The pointers turn null when a form is destroyed elsewhere, for instance with its parent, so an
// entry may outlive its form.
QHash<QString, QPointer<QWidget>>& forms()
{
    static QHash<QString, QPointer<QWidget>> registry;
    return registry;
}

// Gives nullptr both for a name never entered and for a form that is gone.
QWidget* registered_form(const QString& name)
{
    const auto it = forms().constFind(name);
    return it == forms().constEnd() ? nullptr : it.value().data();
}

void name_control(QWidget* w, const QString& name, int index, const QRect& geometry)
{
    w->setObjectName(name);
    w->setProperty("index", index);
    w->setGeometry(geometry);
}

}  // namespace

// Adds 1 for Shift, 2 for Ctrl and 4 for Alt: Shift with Alt gives 5.
int shift_state(Qt::KeyboardModifiers modifiers)
{
    return int(modifiers & Qt::ShiftModifier ? 1 : 0) | int(modifiers & Qt::ControlModifier ? 2 : 0)
        | int(modifiers & Qt::AltModifier ? 4 : 0);
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    took_press_ = true;
    const QPointF p = e->position();
    // The right button is 2 and every other button 1. The position is cut to whole pixels before
    // it is turned into twips, so 10.7 counts as 10.
    emit pressed(e->button() == Qt::RightButton ? 2 : 1, shift_state(e->modifiers()), int(p.x()) * twips_per_pixel,
                 int(p.y()) * twips_per_pixel);
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A release counts as a click when the press began on this label, was not ended by hiding it,
    // and the release lies inside it. The flag is cleared before clicked runs its handlers.
    const bool own_touch = std::exchange(took_press_, false);
    if (own_touch && rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

void ClickLabel::hideEvent(QHideEvent* e)
{
    // A label that leaves the screen during a touch no longer holds it.
    took_press_ = false;
    QLabel::hideEvent(e);
}

// QLabel paints whatever keeps its own font, pictures and rich text included; just a condensed
// caption is drawn here.
void ClickLabel::paintEvent(QPaintEvent* e)
{
    const QFont drawn = caption_font(this);
    if (drawn == font()) {
        QLabel::paintEvent(e);
        return;
    }
    // The plain caption as QLabel draws it, in the condensed face.
    QPainter p(this);
    drawFrame(&p);
    p.setFont(drawn);
    QStyleOption opt;
    opt.initFrom(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&p, caption_area(this), flags, opt.palette, isEnabled(), text(), foregroundRole());
}

// Follows QLabel's own layout, so that the fit is measured in, and the condensed text drawn in,
// the place where the label would put it.
QRect caption_area(const QLabel* l)
{
    const int m = l->margin();
    QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    int indent = l->indent();
    // A negative indent on a framed label means half the width of an "x", less the margin: with an
    // x of 8 and a margin of 1 it is 3.
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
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

// Tries the label's font, then widths of 95, 90, 85, 80, 75 and 70 percent, and returns the first
// that fits. When none does, the label's own font comes back and the caption is drawn at full
// width.
QFont caption_font(const QLabel* l)
{
    const QFont own = l->font();
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
        return own;
    const QRect area = caption_area(l);
    if (area.width() <= 0 || area.height() <= 0)
        return own;
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    // Fits: the lines are no wider than the area, and text that wraps takes no
    // more lines than the area holds.
    const auto fits = [&](const QFont& f) {
        const QFontMetrics fm(f);
        const QRect need = fm.boundingRect(area, flags, text);
        // One line passes even if it is higher than the area, since condensing cannot lower it.
        // With lines of 20 in an area 30 high, one line fits but two, needing 40, do not.
        return need.width() <= area.width() && (need.height() <= fm.height() || need.height() <= area.height());
    };
    if (fits(own))
        return own;
    for (int stretch = 95; stretch >= 70; stretch -= 5) {
        QFont narrow = own;
        narrow.setStretch(stretch);
        if (fits(narrow))
            return narrow;
    }
    return own;
}

QWidget* make_form(const QString& name, const QString& caption, const QRect& geometry, QWidget* owner)
{
    detail::default_face_before_form();
    detail::watch_touches();
    // A window built later takes the empty form made for it when it was named
    // (one named with its place keeps that place).
    if (QWidget* waiting = detail::take_waiting_form(name)) {
        // A builder that names no owner leaves the form on the place it was given.
        if (owner && waiting->parentWidget() != owner)
            waiting->setParent(owner, Qt::Window);
        waiting->setWindowTitle(caption);
        waiting->setGeometry(geometry);
        waiting->hide();
        return waiting;
    }
    // A form of this name is replaced, including one that take_waiting_form has just had built.
    destroy_form(name);
    // A frame, so that a form can be given a frame code as a control is.
    auto* w = new QFrame(owner, owner ? Qt::Window : Qt::WindowFlags());
    w->setObjectName(name);
    w->setWindowTitle(caption);
    w->setGeometry(geometry);
    w->hide();
    forms().insert(name, w);
    return w;
}

QWidget* find_form(const QString& name)
{
    // The window is built first if its build waits.
    detail::build_if_waiting(name);
    return registered_form(name);
}

// Runs no builder: a form still waiting counts as not built, though its empty widget is already
// registered. Once its builder has started it is returned, even if not yet complete.
QWidget* built_form(const QString& name)
{
    return detail::is_waiting(name) ? nullptr : registered_form(name);
}

namespace {
QPointer<QWidget>& main_form_slot()
{
    static QPointer<QWidget> form;
    return form;
}
}  // namespace

void set_main_form(QWidget* form)
{
    main_form_slot() = form;
}

QWidget* main_form()
{
    return main_form_slot();
}

// Deletes at once, with the form's controls, so pointers to any of them are dead on return. The
// entry goes even when the form was already gone.
void destroy_form(const QString& name)
{
    if (QWidget* old = registered_form(name))
        delete old;
    forms().remove(name);
}

QRect design_screen()
{
    QRect screen(0, 0, 1024, 768);
    // The smaller of screen and design size is taken each way: 1920 x 1080 gives 1024 x 768, and
    // 800 x 480 stays as it is. With no screen the design size at the origin is used.
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = QRect(s->geometry().topLeft(), s->geometry().size().boundedTo(screen.size()));
    return screen;
}

QRect centred(int width, int height)
{
    // A larger screen shows the programs' windows at its top left corner, as laid
    // out for the design screen: a window centred on all of it would leave them.
    const QRect screen = design_screen();
    // On a 1024 x 768 area a 400 x 300 window lands 312 from the left and 234 from the top.
    return QRect(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2,
                 width, height);
}

void fill_with_picture_view(QWidget* form, const QString& name, const QImage& picture)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(form);
    area->setObjectName(name);
    auto* page = new QLabel(area);
    page->setPixmap(QPixmap::fromImage(picture));
    // The scroll area leaves its page at this size, so a picture larger than the form scrolls
    // instead of shrinking.
    page->resize(picture.size());
    area->setWidget(page);
    layout->addWidget(area);
    area->verticalScrollBar()->setValue(0);
}

ClickLabel* make_label(QWidget* parent, const QString& name, int index, const QRect& geometry,
                       const QString& caption)
{
    auto* l = new ClickLabel(caption, parent);
    name_control(l, name, index, geometry);
    return l;
}

QPushButton* make_button(QWidget* parent, const QString& name, int index, const QRect& geometry,
                         const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    name_control(b, name, index, geometry);
    return b;
}

QWidget* find(const QString& name, int index)
{
    // Every window is looked through, the ones still waiting to be built too.
    build_waiting();
    const auto matches = [&](QWidget* w) {
        // A form, which has no index, is found as a single control.
        return w->objectName() == name && index_of(w) == index;
    };
    // The hash has no fixed order, so when two forms hold the same name and index, either control
    // may be returned. The search goes through all levels below a form, not just its direct
    // children.
    for (const auto& form : forms()) {
        if (!form)
            continue;
        if (matches(form))
            return form;
        const auto children = form->findChildren<QWidget*>(name);
        for (QWidget* c : children) {
            if (matches(c))
                return c;
        }
    }
    return nullptr;
}

int index_of(const QObject* control)
{
    const QVariant v = control->property("index");
    // Without the property the answer is -1, the index of a single control.
    return v.isValid() ? v.toInt() : -1;
}

void on_click(QWidget* control, Handler handler)
{
    // The index is read once, when connecting, so the control must have been given it before. Each
    // call adds a handler beside the earlier ones, and the connection ends with the control;
    // widgets other than these labels and buttons are ignored.
    const int index = index_of(control);
    if (auto* l = qobject_cast<ClickLabel*>(control))
        QObject::connect(l, &ClickLabel::clicked, l, [handler, index] { handler(index); });
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::clicked, b, [handler, index] { handler(index); });
}

void on_mouse_down(QWidget* control, MouseHandler handler)
{
    const int index = index_of(control);
    if (auto* l = qobject_cast<ClickLabel*>(control)) {
        QObject::connect(l, &ClickLabel::pressed, l, [handler, index](int b, int s, int x, int y) {
            handler(index, b, s, x, y);
        });
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        // A button's pressed signal carries no details, so the handler gets the left button, no
        // shift keys and position 0, 0.
        QObject::connect(b, &QAbstractButton::pressed, b, [handler, index] { handler(index, 1, 0, 0, 0); });
    }
}

void set_font(QWidget* w, const QString& family, double points, bool bold)
{
    // Starting from the control's present font keeps whatever is not set here.
    QFont f = w->font();
    // An empty family keeps the control's default face; a named face is drawn
    // with itself or its twin of the same metrics (faces.h).
    if (!family.isEmpty())
        f = with_face(f, family);
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

void set_colours(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette p = w->palette();
    // Different widgets paint from different roles, labels from Window, buttons from Button and
    // fields from Base, so one call serves them all.
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    // A plain label would otherwise leave its background unpainted and the colour unseen.
    w->setAutoFillBackground(true);
}

void set_caption(QWidget* w, const QString& caption)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(caption);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(caption);
    else if (w)
        w->setWindowTitle(caption);
}

void set_field_text(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    field->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text so that its beginning
    // is hidden.
    field->setCursorPosition(0);
}

QString caption(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return w ? w->windowTitle() : QString();
}

// Returns false, leaving the control as it was, when the file does not load or the control is
// neither label nor button.
bool load_picture(QWidget* control, const QString& path)
{
    QPixmap pm;
    const QString resolved = io::resolve_path(path);
    if (!load_pixmap(pm, resolved))
        return false;
    if (auto* l = qobject_cast<QLabel*>(control)) {
        // The picture is stretched to the label's present size, so the geometry must be set first;
        // a later resize does not scale it again.
        l->setPixmap(pm.scaled(l->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setIcon(QIcon(pm));
        b->setIconSize(b->size());
        return true;
    }
    return false;
}

}  // namespace ui
