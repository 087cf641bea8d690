// The tool's own small windows: the message window frminf that stays until it is
// closed (then hidden, kept for the next text), and the copy-progress window
// frm13i. With the common self-closing message window they are what the tool's
// logic tells the user (tool_notices). And the launcher's refusal, which stays.
#pragma once
#include "common/io/notices.h"
#include "common/ui/messages.h"

namespace aktualizator {

// frminf with its label komunikatc (tool_notices' status): made at the first text
// of the run, then shown and hidden; the close shows "end", empties and hides it.
const ui::MessageWindow& status_window();
const ui::MessageWindow& progress_window();

// The launcher's refusal window: the reason it started nothing, and the close key
// that takes it away.
struct RefusalWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* text = nullptr;
    ui::ClickLabel* close = nullptr;

    void close_Click(int index);
};

// Shows why the launcher started nothing in the refusal window, as wide as the
// message window would be for it (its lines wrapped, the window as high as they
// need), in the middle of the screen; it stays until its close key is touched, as
// the terminal's user must be able to read it whole. Hidden by that key.
const RefusalWindow& show_refusal(const QString& reason);
const RefusalWindow& refusal_window();

// The notices of the tool: the common message window, frminf, frm13i; trace lines
// go to the debug log. frm13i with its label komkat is opened by the first copy
// progress text; its close closes it after 1648 ms (a close while it is not open
// shows "end" for that time).
io::Notices& tool_notices();

}  // namespace aktualizator
