/*
 * Builds the shared look records from a few fixed values and wraps two control accesses so that a
 * null control gives the default text colour or is skipped.
 */
#include "kasa/screen/look.h"

#include <QApplication>

namespace screen {

Look key_look(const QColor& back)
{
    return {.size = 12, .back = back, .frame = frame_key, .placement = ui::placement::centre};
}

Look dish_picture_look()
{
    return {.back = QColor(255, 255, 255), .frame = frame_row, .stretch = true};
}

QColor fore_colour_or_default(const QWidget* control)
{
    return control ? fore_colour(control) : QApplication::palette().color(QPalette::WindowText);
}

void set_shown(QWidget* control, bool shown)
{
    if (control)
        control->setVisible(shown);
}

}  // namespace screen
