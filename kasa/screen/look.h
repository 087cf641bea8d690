// How the till screen's labels and pictures look: the looks its windows share
// and the window kit's frame codes and colour access under the screen's names.
#pragma once
#include "common/ui/control_table.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"

#include <QColor>

namespace screen {

using ui::Look;
// Frame codes of the till screen.
inline constexpr int frame_none = ui::frame::none;
inline constexpr int frame_kitchen_row = ui::frame::kitchen_row;
inline constexpr int frame_kitchen_key = ui::frame::kitchen_key;
inline constexpr int frame_row = ui::frame::row;
inline constexpr int frame_key = ui::frame::key;
inline constexpr int frame_selected_tab = ui::frame::selected_tab;
inline constexpr int frame_panel = ui::frame::panel;

using ui::apply_look;
using ui::back_colour;
using ui::fore_colour;
using ui::frame_code;
using ui::has_picture;
using ui::set_back_colour;
using ui::set_fore_colour;
using ui::set_frame_code;
using ui::set_picture;

// An ordinary key: default face 12 on a coloured back, key frame, centred.
Look key_look(const QColor& back);

// A dish picture (order row, kitchen cell, menu button): white, fitted, row frame.
Look dish_picture_look();

// The fore colour of a control, or the default text colour without one.
QColor fore_colour_or_default(const QWidget* control);

// Shows or hides a control; a control not made is skipped.
void set_shown(QWidget* control, bool shown);

}  // namespace screen
