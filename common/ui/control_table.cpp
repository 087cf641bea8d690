/*
 * Makes a window's controls so that one made again takes the place of the control with its name
 * and index on the same parent. A lone control searches the parent's direct children, while a
 * table loads them once into a hash and keeps that in step with what it makes. Either way the old
 * control is retired before the new one is made.
 */
#include "common/ui/control_table.h"

namespace ui {

namespace {

bool has_index(const QWidget* c, int index)
{
    // A control without the property reads as 0 here, not as -1 as in index_of.
    return c->property("index").toInt() == index;
}

// A control may be made anew from its own touch: it leaves the screen and every
// search at once and is destroyed once that touch is over.
void retire(QWidget* c)
{
    c->hide();
    // Signals emitted from here on, such as a button's click after its press handler made it anew,
    // reach no handler.
    c->blockSignals(true);
    c->setObjectName(QString());
    c->setProperty("index", -1);
    c->deleteLater();
}

QWidget* make_new_control(QWidget* parent, const QString& name, int index, const QRect& rect,
                          const QString& caption, const Look& look, const QString& picture, bool button)
{
    QWidget* w = button ? static_cast<QWidget*>(make_button(parent, name, index, rect, caption))
                        : static_cast<QWidget*>(make_label(parent, name, index, rect, caption));
    apply_look(w, look);
    if (!picture.isEmpty()) {
        if (button)
            load_picture(w, picture);
        else
            load_control_picture(w, picture);
    }
    return w;
}

}  // namespace

void remove_control(QWidget* parent, const QString& name, int index)
{
    if (!parent)
        return;
    // The list is a copy, so clearing names in the loop does not disturb it.
    const auto children = parent->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        if (has_index(c, index))
            retire(c);
    }
}

QWidget* make_look_control(QWidget* parent, const QString& name, int index, const QRect& rect,
                           const QString& caption, const Look& look, const QString& picture, bool button)
{
    remove_control(parent, name, index);
    return make_new_control(parent, name, index, rect, caption, look, picture, button);
}

ControlsOnParent::ControlsOnParent(QWidget* parent, QSet<QString> names) : parent_(parent), names_(std::move(names))
{
    take_children();
}

void ControlsOnParent::take_children()
{
    by_name_.clear();
    if (!parent_)
        return;
    for (QObject* o : parent_->children()) {
        // Children that no row can replace stay out, and so do retired ones, whose name is empty.
        if (o->isWidgetType() && !o->objectName().isEmpty() && names_.contains(o->objectName()))
            by_name_.insert({o->objectName(), o->property("index").toInt()}, static_cast<QWidget*>(o));
    }
}

QWidget* ControlsOnParent::make(const QString& name, int index, const QRect& rect, const QString& caption,
                                const Look& look, const QString& picture, bool button)
{
    if (name.isEmpty()) {
        // The empty name is every control's: the parent is searched as it is.
        remove_control(parent_, name, index);
        QWidget* w = make_new_control(parent_, name, index, rect, caption, look, picture, button);
        // The search may have retired controls the hash still points to, so it is filled again.
        take_children();
        return w;
    }
    const Key key{name, index};
    // Several controls may share the key; all of them go.
    for (QWidget* old : by_name_.values(key))
        retire(old);
    by_name_.remove(key);
    QWidget* w = make_new_control(parent_, name, index, rect, caption, look, picture, button);
    // A later row of the same name and index then replaces this control too.
    if (parent_)
        by_name_.insert(key, w);
    return w;
}

}  // namespace ui
