// Windows built after the first window a program shows. A start-up that must show
// one window quickly names the hidden ones it would build before it: each gets its
// empty form at once (so the forms come to be in their order, and a form can be
// found by name), and its builder runs later, when the shown window has been painted
// or earlier when something needs the window:
//   - user input arrives (it is delivered once every waiting window is built),
//   - the form is looked up by name (find_form), or a control (find),
//   - a builder makes a form of the same name (the waiting one runs first),
//   - the window's own accessor is called (those of windows built later call
//     build_waiting first).
// A waiting builder's own make_form takes the empty form it was given, so the form
// a caller found stays the window's form.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Makes the empty, hidden form `name` now and runs build later; build makes the
// form of that name with make_form (and whatever it connects). A form that its
// builder lays on another widget (a page on the background form) is named with
// that place: it lies there from now on, among its siblings where it was named.
void build_later(const QString& name, std::function<void()> build, QWidget* place = nullptr);

// Runs a step on windows built later in its place among their builders: after
// the builders named before it, before those named after it (at once, when none
// waits).
void do_later(std::function<void()> step);

// Whether any builder waits.
bool builds_waiting();

// Runs every waiting builder now, in the order they were named.
void build_waiting();

// The waiting builders run once `shown` (a window on screen) has been painted, as
// the next turn of the event loop.
void build_waiting_after_paint(QWidget* shown);

namespace detail {
// For find_form: runs the builder that waits for this form, if any.
void build_if_waiting(const QString& name);
// Whether a builder waits for this form.
bool is_waiting(const QString& name);
// Whether a builder (or a step) is running now.
bool building();
// For make_form: the empty form of this name that a builder now running may take
// (nullptr when none), after running the builder that waits for the name if any.
QWidget* take_waiting_form(const QString& name);
}  // namespace detail

}  // namespace ui
