// The common windows every program reports through: the self-closing message,
// the status line closed by "end", and the copy progress.
#pragma once
#include <QString>

namespace ui {

// While 1 the status and copy-progress windows show nothing (the start-up import).
int& quiet_mode();

// Shows text in the message window frm13 for 1099 ms, then closes it.
void show_message(const QString& text);
// Opens the status window frm13 with text and returns; "end" closes it.
void show_status_message(const QString& text);
// The copy-progress window frm13i; "end" closes it after 1648 ms.
void show_copy_progress(const QString& text);

// Width of the message window for a text: 18 pixels a character plus 50, at least 400.
int message_window_width(const QString& text);

}  // namespace ui
