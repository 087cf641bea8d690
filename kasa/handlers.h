// Event handlers of the till by name. A window is built by one subsystem while the
// handlers of its controls often belong to another; the builder connects a control
// to a handler name, and the owning subsystem registers the function under that
// name. The name is looked up when the event arrives, so the order of building and
// registering does not matter; an event with no registered handler does nothing.
#pragma once
#include "common/ui/kit.h"

#include <QString>
#include <QStringList>

class QTimer;

namespace handlers {

void set_click(const QString& name, ui::Handler handler);
void set_mouse_down(const QString& name, ui::MouseHandler handler);
bool has_click(const QString& name);
bool has_mouse_down(const QString& name);

// Runs a registered handler (nothing when none is registered).
void run_click(const QString& name, int index);
void run_mouse_down(const QString& name, int index, int button, int shift, int x, int y);

// Connects a control's click or touch to the handler of that name.
void connect_click(QWidget* control, const QString& name);
void connect_mouse_down(QWidget* control, const QString& name);
// Connects a timer's tick to the click handler of that name (run with index -1).
void connect_timer(QTimer* timer, const QString& name);

// The handler names controls and timers were connected to so far, so that the
// wired till can check that every one of them has a procedure.
QStringList connected_clicks();
QStringList connected_mouse_downs();

}  // namespace handlers
