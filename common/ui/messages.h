// The common windows every program reports through: the self-closing message,
// the status line, the copy progress, the wait window frm19 and
// the text output window.
#pragma once
#include "common/io/notices.h"
#include "common/ui/kit.h"

#include <QString>
#include <functional>

class QPlainTextEdit;
class QProgressBar;

namespace ui {

// The controls of the message and status window frm13 (text komunikatb) and of the
// copy-progress window frm13i (text komkat).
struct MessageWindow {
    QWidget* form = nullptr;
    ClickLabel* text = nullptr;
};

// The controls of the wait window frm19.
struct WaitWindow {
    QWidget* form = nullptr;
    ClickLabel* postinfo = nullptr;
    QProgressBar* postwysyl = nullptr;
};

// The controls of the text output window Win_1.
struct OutputWindow {
    QWidget* form = nullptr;
    QPlainTextEdit* output = nullptr;
};

// The output window open now (all null while there is none).
const OutputWindow& output_window();

// The notices of logic code shown in these windows (the program sets them with
// io::set_notices when it is wired). While io::quiet_mode() is 1 the status and
// copy-progress windows show nothing. status opens the status window frm13 with
// text and returns; close_status closes it, its text reading "end" as it goes (a
// window opened for that when none is open). copy_progress opens the copy-progress
// window frm13i at its first text; close_copy_progress closes it after 1648 ms
// (one that is not open shows "end" for that time). output_line adds one line to
// the text output window, opening it when needed.
io::Notices& window_notices();

// How a program's status window frm13 looks: every program shows the same
// window, each in its own place and colours. The till's unless a program sets its own.
struct StatusStyle {
    bool top_left = false;  // at the screen's top left corner, else in its middle
    QColor back;            // the text's background
    double points = 0;      // the text's size ("Arno pro")

    static StatusStyle till();
    static StatusStyle price_list();
};
void set_status_style(const StatusStyle& style);

// Shows text in the message window frm13 for 1099 ms, then closes it.
void show_message(const QString& text);
// Shows text in the message window frm13 and returns at once: the window stays in
// front until a touch on it hides it, or the next message or status takes its place.
void show_lasting_message(const QString& text);
// Closes the message or status window frm13 when one is open.
void close_message_window();
// Width of the message window for a text: 18 pixels a character plus 50, at least
// 400, at most the design screen's width; counted in characters, not bytes. A
// longer text wraps, and the window grows down (within the screen) to hold it.
int message_window_width(const QString& text);

// Builds the wait window frm19 ("Proszę czekać...", label postinfo) with the
// progress bar postwysyl (0 to 8, at 4), hidden; users show it and step the bar.
const WaitWindow& build_wait_window();

// Opens the text output window (window number 1, "Win_1", at 740, 20, 400 x 720)
// and returns it.
const OutputWindow& show_output_window();

// Tests see every text the three common windows show, in order, while the window
// shows it: the window ("frm13" message, "status", "frm13i") and the text. Quiet
// texts are not seen.
using MessageRecorder = std::function<void(const QString& window, const QString& text)>;
void set_message_recorder(MessageRecorder recorder);
// A program's own windows in these roles (the release tool's, the update helper's)
// report what they show to the same recorder.
void record_message(const QString& window, const QString& text);

}  // namespace ui
