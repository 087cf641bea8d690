#include "common/ui/control_table.h"

namespace ui {

void remove_control(QWidget* parent, const QString& name, int index)
{
    if (!parent)
        return;
    const auto children = parent->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        if (c->property("index").toInt() != index)
            continue;
        // A control may be made anew from its own touch: it leaves the screen and
        // every search at once and is destroyed once that touch is over.
        c->hide();
        c->blockSignals(true);
        c->setObjectName(QString());
        c->setProperty("index", QVariant());
        c->deleteLater();
    }
}

QWidget* make_look_control(QWidget* parent, const QString& name, int index, const QRect& rect,
                           const QString& caption, const Look& look, const QString& picture, bool button)
{
    remove_control(parent, name, index);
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

}  // namespace ui
