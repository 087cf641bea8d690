// How the till screen's labels and pictures look: caption, colours, face, frame
// code and placement, applied in one step when a control is made.
#pragma once
#include "common/ui/kit.h"
#include "common/ui/control_table.h"
#include "common/ui/look.h"

#include <QColor>
#include <QRect>
#include <QString>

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
using ui::remove_control;
using ui::set_back_colour;
using ui::set_fore_colour;
using ui::set_frame_code;
using ui::set_picture;

// An ordinary key: default face 12 on a coloured back, key frame, centred.
Look key_look(const QColor& back);

// A dish picture (order row, kitchen cell, menu button): white, fitted, row frame.
Look dish_picture_look();

// A label (or a picture, which is a label without text) made by name and index on
// parent with the look; a control of the same name and index already on parent is
// destroyed first, so that builders that run again make it anew. The control is
// connected to its event procedure (see connections.h).
ui::ClickLabel* make_label(QWidget* parent, const QString& name, int index, const QRect& geometry,
                           const QString& caption, const Look& look);
ui::ClickLabel* make_picture(QWidget* parent, const QString& name, int index, const QRect& geometry,
                             const Look& look);

// The fore colour of a control found by name and index, or the default text colour
// when it does not exist.
QColor fore_colour_of(const QString& name, int index);

// Loads a picture file in a protected step; a missing or unreadable file leaves the
// control empty. Returns whether it loaded.
inline bool load_picture(QWidget* control, const QString& path) { return ui::load_control_picture(control, path); }

// Shows or hides a control found by name and index; a missing one is skipped.
void set_shown(const QString& name, int index, bool shown);

}  // namespace screen
