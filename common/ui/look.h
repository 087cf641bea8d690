// How a control looks: caption face and size, colours, alignment, frame code and
// placement, visibility, applied in one step when the control is made. The frame
// codes are the runtime's: 0 none, 4 a thin box, 6 a thin raised panel, 8 a sunken
// panel, 10 a raised key, 11 a deeply sunken (selected) tab, 12 a double box;
// higher codes thicken the box.
#pragma once
#include "common/ui/kit.h"

#include <QColor>
#include <QPixmap>
#include <QString>

namespace ui {

namespace frame {
inline constexpr int none = 0;
inline constexpr int kitchen_row = 4;
inline constexpr int kitchen_key = 6;
inline constexpr int row = 8;
inline constexpr int key = 10;
inline constexpr int selected_tab = 11;
inline constexpr int panel = 12;
}  // namespace frame

// Where a caption sits in its control (the runtime's placement codes).
namespace placement {
inline constexpr int top = 0;
inline constexpr int top_left = 1;
inline constexpr int centre = 2;
}  // namespace placement

struct Look {
    QString font{};        // empty: the default face
    double size = 0;       // points; 0 keeps the default size
    bool bold = false;
    bool emphasis = false;  // the selected tab's mark on top of bold
    QColor back{};         // invalid: the default background
    QColor fore{};         // invalid: the default text colour
    Qt::Alignment align = Qt::AlignHCenter;
    bool transparent = false;
    bool multi_line = false;
    bool visible = true;
    int frame = frame::none;
    int placement = placement::top;
    bool stretch = false;  // pictures: fit the picture to the control
};

// The close key "X" of a window whose description gives it no way out (a till has
// no title bar): a raised key, the cross bold and centred on red.
Look close_key_look();

void apply_look(QWidget* w, const Look& look);
void set_frame_code(QWidget* w, int code);
int frame_code(const QWidget* w);
void set_back_colour(QWidget* w, const QColor& c);
void set_fore_colour(QWidget* w, const QColor& c);
QColor back_colour(const QWidget* w);
QColor fore_colour(const QWidget* w);

// Loads a picture file in a protected step; a missing or unreadable file leaves the
// control empty. A picture that is not stretched keeps its own size. Returns
// whether it loaded.
bool load_control_picture(QWidget* control, const QString& path);
void set_picture(QWidget* control, const QPixmap& picture);
bool has_picture(const QWidget* control);

}  // namespace ui
