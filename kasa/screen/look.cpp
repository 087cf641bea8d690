#include "kasa/screen/look.h"

#include "common/io/folders.h"

#include "kasa/screen/connections.h"

#include <QApplication>
#include <QPixmap>

namespace screen {

void set_frame_code(QWidget* w, int code)
{
    w->setProperty("frame_code", code);
    auto* f = qobject_cast<QFrame*>(w);
    if (!f)
        return;
    switch (code) {
    case frame_none:
        f->setFrameStyle(QFrame::NoFrame);
        break;
    case frame_kitchen_row:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(1);
        break;
    case frame_kitchen_key:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setLineWidth(1);
        break;
    case frame_row:
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(1);
        break;
    case frame_key:
        f->setFrameStyle(QFrame::Panel | QFrame::Raised);
        f->setLineWidth(3);
        break;
    case frame_selected_tab:
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(4);
        break;
    case frame_panel:
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(2);
        break;
    default:
        // Codes above the named ones (the banner's, raised by touches) thicken the box.
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setLineWidth(qBound(1, code - frame_panel + 2, 8));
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
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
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

QColor fore_colour_of(const QString& name, int index)
{
    if (QWidget* w = ui::find(name, index))
        return fore_colour(w);
    return QApplication::palette().color(QPalette::WindowText);
}

void apply_look(QWidget* w, const Look& look)
{
    QFont f = w->font();
    if (!look.font.isEmpty()) {
        ui::set_font(w, look.font, look.size > 0 ? look.size : f.pointSizeF(), look.bold);
        f = w->font();
    } else {
        if (look.size > 0)
            f.setPointSizeF(look.size);
        f.setBold(look.bold);
    }
    f.setUnderline(look.emphasis);
    w->setFont(f);
    w->setProperty("emphasis", look.emphasis);

    w->setProperty("transparent", look.transparent);
    w->setAutoFillBackground(false);
    if (look.back.isValid())
        set_back_colour(w, look.back);
    if (look.transparent)
        w->setAutoFillBackground(false);
    if (look.fore.isValid())
        set_fore_colour(w, look.fore);

    w->setProperty("placement", look.placement);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const Qt::Alignment vertical = look.placement == 2 ? Qt::AlignVCenter : Qt::AlignTop;
        l->setAlignment(look.align | vertical);
        l->setWordWrap(look.multi_line);
        l->setScaledContents(look.stretch);
    }
    set_frame_code(w, look.frame);
    w->setVisible(look.visible);
}

Look key_look(const QColor& back)
{
    Look k;
    k.size = 12;
    k.back = back;
    k.frame = frame_key;
    k.placement = 2;
    return k;
}

Look dish_picture_look()
{
    Look l;
    l.back = QColor(255, 255, 255);
    l.stretch = true;
    l.frame = frame_row;
    return l;
}

void remove_control(QWidget* parent, const QString& name, int index)
{
    if (!parent)
        return;
    const auto children = parent->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        if (c->property("index").toInt() != index)
            continue;
        // A control may be made anew from its own touch (an extra that is itself an
        // extras product, a brand's button on its own page): it leaves the screen and
        // every search at once and is destroyed once that touch is over.
        c->hide();
        c->blockSignals(true);
        c->setObjectName(QString());
        c->setProperty("index", QVariant());
        c->deleteLater();
    }
}

ui::ClickLabel* make_label(QWidget* parent, const QString& name, int index, const QRect& geometry,
                           const QString& caption, const Look& look)
{
    remove_control(parent, name, index);
    ui::ClickLabel* l = ui::make_label(parent, name, index, geometry, caption);
    apply_look(l, look);
    wire(l);
    return l;
}

ui::ClickLabel* make_picture(QWidget* parent, const QString& name, int index, const QRect& geometry,
                             const Look& look)
{
    return make_label(parent, name, index, geometry, QString(), look);
}

void set_picture(QWidget* control, const QPixmap& picture)
{
    auto* l = qobject_cast<QLabel*>(control);
    if (!l)
        return;
    if (picture.isNull()) {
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

bool load_picture(QWidget* control, const QString& path)
{
    if (!control)
        return false;
    auto* l = qobject_cast<QLabel*>(control);
    if (l && !l->hasScaledContents()) {
        // A picture that is not fitted keeps its own size.
        QPixmap pm;
        if (!path.isEmpty() && pm.load(io::resolve_path(path))) {
            l->setPixmap(pm);
            return true;
        }
    } else if (!path.isEmpty() && ui::load_picture(control, path)) {
        return true;
    }
    set_picture(control, QPixmap());
    return false;
}

void set_shown(const QString& name, int index, bool shown)
{
    if (QWidget* w = ui::find(name, index))
        w->setVisible(shown);
}

}  // namespace screen
