// Event procedures of the till screen's controls and timers. The screen connects
// every control it makes to its procedure by name; the procedures themselves belong
// to the subsystems that own them and are put in by name (install_screen_handlers
// puts in all that exist). A touch whose procedure is not there does nothing.
#pragma once
#include "common/ui/kit.h"

#include <QString>

class QTimer;

namespace screen {

// The procedures themselves live in the till's table by name (kasa/handlers.h):
// handlers::set_click / set_mouse_down put them in, handlers::run_click runs one.
// Timer and plain procedures are run as clicks with index -1.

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
