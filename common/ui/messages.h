// The common windows every program reports through: the self-closing message,
// the status line closed by "end", the copy progress, the wait window frm19 and
// the text output window.
#pragma once
#include "common/io/notices.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// The notices of logic code shown in these windows (the program sets them with
// io::set_notices when it is wired). While io::quiet_mode() is 1 the status and
// copy-progress windows show nothing.
io::Notices& window_notices();

// Shows text in the message window frm13 for 1099 ms, then closes it.
void show_message(const QString& text);
// Opens the status window frm13 with text and returns; "end" closes it.
void show_status_message(const QString& text);
// The copy-progress window frm13i; "end" closes it after 1648 ms.
void show_copy_progress(const QString& text);

// Width of the message window for a text: 18 pixels a character plus 50, at least
// 400; counted in characters, not bytes.
int message_window_width(const QString& text);

// Builds the wait window frm19 ("Proszę czekać...", label postinfo) with the
// progress bar postwysyl (0 to 8, at 4), hidden; users show it and step the bar.
void build_wait_window();

// Opens the text output window (window number 1, "Win_1", at 740, 20, 400 x 720)
// and returns it; output_print adds one line to it, opening it when needed.
QWidget* show_output_window();
void output_print(const QString& line);

// Tests see every text the three common windows show, in order, while the window
// shows it: the window ("frm13" message, "status", "frm13i") and the text. Quiet
// texts are not seen.
using MessageRecorder = std::function<void(const QString& window, const QString& text)>;
void set_message_recorder(MessageRecorder recorder);

}  // namespace ui
