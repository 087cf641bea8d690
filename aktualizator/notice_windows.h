// The tool's own small windows: the message window frminf that stays until it is
// closed (then hidden, kept for the next text), and the copy-progress window
// frm13i. With the common self-closing message window they are what the tool's
// logic tells the user (tool_notices).
#pragma once
#include "common/io/notices.h"
#include "common/ui/messages.h"

namespace aktualizator {

// frminf with its label komunikatc (tool_notices' status): made at the first text
// of the run, then shown and hidden; the close shows "end", empties and hides it.
const ui::MessageWindow& status_window();
const ui::MessageWindow& progress_window();

// The notices of the tool: the common message window, frminf, frm13i; trace lines
// go to the debug log. frm13i with its label komkat is opened by the first copy
// progress text; its close closes it after 1648 ms (a close while it is not open
// shows "end" for that time).
io::Notices& tool_notices();

}  // namespace aktualizator
