/*
 * Turns a Look into the font, palette, alignment and frame of a Qt widget, and puts pictures on
 * labels. Frame code, placement, emphasis and transparency are also stored as properties on the
 * widget, and the later calls here read some of them back. apply_look sets everything in one pass,
 * and the single setters change one aspect afterwards. A picture is loaded after the look, because
 * the look's stretch setting decides which way load_control_picture takes.
 */
#include "common/ui/look.h"

#include "common/io/folders.h"
#include "common/ui/faces.h"
#include "common/ui/pictures_ahead.h"

#include <QFrame>
#include <QLabel>

namespace ui {

void set_frame_code(QWidget* w, int code)
{
    // Stored before the cast, so a control that is no QFrame still reports its code through
    // frame_code, though no frame is drawn.
    w->setProperty("frame_code", code);
    auto* f = qobject_cast<QFrame*>(w);
    if (!f)
        return;
    switch (code) {
    case frame::none:
        f->setFrameStyle(QFrame::NoFrame);
        break;
    case frame::kitchen_row:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(1);
        break;
    case frame::kitchen_key:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setLineWidth(1);
        break;
    case frame::row:
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(1);
        break;
    case frame::key:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setLineWidth(3);
        break;
    case frame::selected_tab:
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(4);
        break;
    case frame::panel:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(2);
        break;
    default:
        // Codes above the named ones (the banner's, raised by touches) thicken the box.
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Code 13 gives 13 - 12 + 2 = 3 pixels, and 18 or more stays at 8. An unnamed lower code
        // such as 5 comes to -5 and is held at 1.
        f->setLineWidth(qBound(1, code - frame::panel + 2, 8));
        break;
    }
}

int frame_code(const QWidget* w)
{
    return w ? w->property("frame_code").toInt() : 0;
}

void set_back_colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // Labels, buttons and entry fields take their background from different roles; with one colour
    // in all three, back_colour needs to read only Window.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    // A transparent control takes the colour into its palette, but its background filling is not
    // switched on.
    if (!w->property("transparent").toBool())
        w->setAutoFillBackground(true);
}

void set_fore_colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QColor back_colour(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

QColor fore_colour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

Look close_key_look()
{
    return Look{.size = 12, .bold = true, .back = QColor(255, 100, 100), .fore = QColor(0, 0, 0),
                .frame = frame::key, .placement = placement::centre};
}

void apply_look(QWidget* w, const Look& look)
{
    // The font and the palette are made whole first and set once each: every
    // setting of either is an event to the control.
    QFont f = w->font();
    if (!look.font.isEmpty()) {
        // As set_font: the named face (or its twin), its size, its weight.
        const double points = look.size > 0 ? look.size : f.pointSizeF();
        // The size is set after the face, so the points worked out above hold whatever size
        // with_face returns.
        f = with_face(f, look.font);
        f.setPointSizeF(points);
    } else if (look.size > 0) {
        f.setPointSizeF(look.size);
    }
    f.setBold(look.bold);
    f.setUnderline(look.emphasis);
    w->setFont(f);
    w->setProperty("emphasis", look.emphasis);

    w->setProperty("transparent", look.transparent);
    // An invalid colour leaves its roles alone: a second look without a colour keeps the one set
    // before.
    if (look.back.isValid() || look.fore.isValid()) {
        QPalette p = w->palette();
        if (look.back.isValid()) {
            p.setColor(QPalette::Window, look.back);
            p.setColor(QPalette::Button, look.back);
            p.setColor(QPalette::Base, look.back);
        }
        if (look.fore.isValid()) {
            p.setColor(QPalette::WindowText, look.fore);
            p.setColor(QPalette::ButtonText, look.fore);
            p.setColor(QPalette::Text, look.fore);
        }
        w->setPalette(p);
    }
    // Set in both directions, so a control that filled its background stops when its new look is
    // transparent or has no back colour.
    w->setAutoFillBackground(look.back.isValid() && !look.transparent);

    w->setProperty("placement", look.placement);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Only centre changes the height of the caption; top and top_left both start at the top,
        // and the horizontal place comes from look.align.
        const Qt::Alignment vertical = look.placement == placement::centre ? Qt::AlignVCenter : Qt::AlignTop;
        l->setAlignment(look.align | vertical);
        l->setWordWrap(look.multi_line);
        l->setScaledContents(look.stretch);
    }
    set_frame_code(w, look.frame);
    // Comes last, so a control on a visible form appears with its look complete.
    w->setVisible(look.visible);
}

void set_picture(QWidget* control, const QPixmap& picture)
{
    auto* l = qobject_cast<QLabel*>(control);
    if (!l)
        return;
    if (picture.isNull()) {
        // Clearing a QLabel removes its text as well as its picture.
        l->clear();
        return;
    }
    // A stretched picture is fitted by the label; another keeps its own size.
    l->setPixmap(picture);
}

bool has_picture(const QWidget* control)
{
    auto* l = qobject_cast<const QLabel*>(control);
    return l && !l->pixmap().isNull();
}

bool load_control_picture(QWidget* control, const QString& path)
{
    if (!control)
        return false;
    auto* l = qobject_cast<QLabel*>(control);
    // Only a label without stretch is loaded here; a stretched label or another kind of control
    // goes through load_picture.
    if (l && !l->hasScaledContents()) {
        // A picture that is not fitted keeps its own size.
        QPixmap pm;
        if (!path.isEmpty() && load_pixmap(pm, io::resolve_path(path))) {
            l->setPixmap(pm);
            return true;
        }
    } else if (!path.isEmpty() && load_picture(control, path)) {
        return true;
    }
    // Reached on an empty path or a failed load: a label loses its old picture and caption, while
    // set_picture ignores other controls.
    set_picture(control, QPixmap());
    return false;
}

}  // namespace ui
