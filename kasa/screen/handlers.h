// Event procedures of the till screen's controls and timers. The screen connects
// every control it makes to its procedure by name; the procedures themselves belong
// to the subsystems that own them and are put in by name (install_screen_handlers
// puts in all that exist). A touch whose procedure is not there does nothing.
#pragma once
#include "common/ui/kit.h"

#include <QString>

class QTimer;

namespace screen {

// Puts in (or, with an empty function, takes out) the procedure of a name:
// "akasa_Click", "mimg_MouseDown", "tmr_Timer", "kitchen_order_caption" ...
// Timer and plain procedures are called with index -1.
void set_handler(const QString& procedure, ui::Handler handler);
void set_mouse_handler(const QString& procedure, ui::MouseHandler handler);
bool has_handler(const QString& procedure);
// Takes every procedure out (tests start clean).
void clear_handlers();

// Runs a procedure by name; false when it is not there.
bool run(const QString& procedure, int index = -1);
bool run_mouse(const QString& procedure, int index, int button, int shift, int x, int y);

enum class Event { click, mouse_down, timer };
struct Connection {
    QString procedure;
    Event event = Event::click;
};
// The procedure a control or timer of this name raises; an empty procedure for a
// control that raises none.
Connection connection_of(const QString& control);

// Connects a control (or a timer) made by the screen to its procedure.
void wire(QWidget* control);
void wire_timer(QTimer* timer);

}  // namespace screen
