// Drives windows in tests: click a control found by name and index, read back its
// caption, visibility and geometry.
#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

namespace probe {

QWidget* control(const QString& name, int index = -1);
// Clicks the middle of the control (press and release); false when it is missing.
bool click(const QString& name, int index = -1);
// Presses the mouse at a point of the control (pixels), for MouseDown handlers.
bool press(const QString& name, int index, QPoint at = {1, 1});
QString caption(const QString& name, int index = -1);
bool visible(const QString& name, int index = -1);
QRect geometry(const QString& name, int index = -1);
// The lines the text output window shows (none when it was never opened), which
// are then cleared for the next look.
QString take_output_text();
// Lets posted events (timers at zero, repaints) run.
void settle();

}  // namespace probe
