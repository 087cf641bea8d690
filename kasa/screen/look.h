// How the till screen's labels and pictures look: caption, colours, face, frame
// code and placement, applied in one step when a control is made.
#pragma once
#include "common/ui/kit.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace screen {

// Frame codes of the till screen.
enum FrameCode {
    frame_none = 0,
    frame_kitchen_row = 4,
    frame_kitchen_key = 6,
    frame_row = 8,
    frame_key = 10,
    frame_selected_tab = 11,
    frame_panel = 12,
};

struct Look {
    QString font;          // empty: the default face
    double size = 0;       // points; 0 keeps the default size
    bool bold = false;
    bool emphasis = false;  // the selected tab's mark on top of bold
    QColor back;           // invalid: the default background
    QColor fore;           // invalid: the default text colour
    Qt::Alignment align = Qt::AlignHCenter;
    bool transparent = false;
    bool multi_line = false;
    bool visible = true;
    int frame = frame_none;
    int placement = 0;
    bool stretch = false;  // pictures: fit the picture to the control
};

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

void apply_look(QWidget* w, const Look& look);
void set_frame_code(QWidget* w, int code);
int frame_code(const QWidget* w);
void set_back_colour(QWidget* w, const QColor& c);
void set_fore_colour(QWidget* w, const QColor& c);
QColor back_colour(const QWidget* w);
QColor fore_colour(const QWidget* w);
// The fore colour of a control found by name and index, or the default text colour
// when it does not exist.
QColor fore_colour_of(const QString& name, int index);

// Loads a picture file in a protected step; a missing or unreadable file leaves the
// control empty. Returns whether it loaded.
bool load_picture(QWidget* control, const QString& path);
void set_picture(QWidget* control, const QPixmap& picture);
bool has_picture(const QWidget* control);

// Destroys the control of this name and index that lies directly on parent: it is
// hidden and can no longer be found at once, and deleted when the event that made
// it anew is over.
void remove_control(QWidget* parent, const QString& name, int index);
// Shows or hides a control found by name and index; a missing one is skipped.
void set_shown(const QString& name, int index, bool shown);

}  // namespace screen
