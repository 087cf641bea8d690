// Drives windows in tests: click a control found by name and index, read back its
// caption, visibility and geometry.
#pragma once
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QWindow;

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
// Calls `seen` each time the control comes on screen, as it is then: for what a
// window shows only while the program waits (the watch goes with the control).
void on_show(QWidget* control, std::function<void(QWidget*)> seen);

// A finger on the screen: touches delivered through the window system to a window
// (as the platform delivers them, before any control has them), each with the
// window system's time stamp. A touch is lifted 80 ms after its press; the next
// one comes a minute after, when the till has long shown what the last one did,
// unless it is made while the last one's work still ran.
class Finger {
public:
    // Presses at a point of the screen (global pixels) on the window under it.
    void press(QWindow* window, QPoint at);
    // Lifts at a point of the screen on the window the window system gives the
    // release to (the pressing one while it is shown, else the one under it).
    void lift(QWindow* window, QPoint at);
    // Both, on one window, and the events they bring run.
    void touch(QWindow* window, QPoint at);
    // The next press is made at the moment the last touch was lifted: while its work
    // ran, before the screen showed what it did.
    void next_made_meanwhile();

private:
    bool meanwhile_ = false;
};

}  // namespace probe
