// The till's main program: identity and mode flags, the office mode chosen at
// start, the start-up sequence and import, and the message loop that reopens the
// printer port when the printer code asks for it.
#pragma once
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <Qt>

namespace startup {

// The office mode is chosen by Ctrl alone held at start; Ctrl with Shift or Alt is
// the counter mode. override_value is KASA_OFFICE: "1" chooses the office mode and
// "0" the counter mode whatever is held (offscreen and Wayland sessions report no
// keys before a window has the focus).
bool office_mode_selected(Qt::KeyboardModifiers held, const QByteArray& override_value);

// Runs the whole program with its argument string; returns the exit code when the
// program ends (the printer countdown, or no window left).
int main_program(const QString& argument);

// The start of the program up to the message loop. False when the program ended
// during start-up.
bool start_program(const QString& argument);

// One turn of the loop after a message was dispatched: reopens the printer port on
// request and, when a receipt was printed and not repeated, asks whether to repeat
// it (action 7). Nothing to do costs a test of one flag.
void main_loop_turn();
// Whether a window of the program is still open (a walk over every window).
bool any_form_left();
// Waits for and dispatches messages until no window is left. It walks the windows
// only after an event that can have taken one away (a window hidden, closed,
// deleted or put inside another) was delivered.
void main_loop();

namespace detail {
void enter_dispatch();
void leave_dispatch();
}  // namespace detail

// Delivers one event as one dispatch of the message loop: when the main loop itself
// delivered it (not a wait inside a handler, and not the loop's own turn), the loop's
// turn follows at once, so that a reconnect a handler asked for comes before the
// next event is handled.
template <typename Deliver>
bool deliver_as_one_dispatch(Deliver&& deliver)
{
    detail::enter_dispatch();
    const bool result = deliver();
    detail::leave_dispatch();
    return result;
}

// The till's application object: every event it delivers is one dispatch.
class TillApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

inline constexpr const char* repeat_question = "Czy powtórzyć ostatnią transakcje?";

}  // namespace startup
