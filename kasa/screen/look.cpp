#include "kasa/screen/look.h"

#include "kasa/screen/connections.h"

#include <QApplication>

namespace screen {

QColor fore_colour_of(const QString& name, int index)
{
    if (QWidget* w = ui::find(name, index))
        return fore_colour(w);
    return QApplication::palette().color(QPalette::WindowText);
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

void set_shown(const QString& name, int index, bool shown)
{
    if (QWidget* w = ui::find(name, index))
        w->setVisible(shown);
}

}  // namespace screen
