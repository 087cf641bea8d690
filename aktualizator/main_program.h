// The tool's main program: the start-up state from the running file and the
// command line, the terminal's settings (key file or prompt), the role of the
// run, and the message loop of the release and export windows.
#pragma once
#include <QByteArray>
#include <QString>
#include <Qt>

namespace aktualizator {

struct Tool;

struct ProgramStart {
    QString running_file;  // the running file's full path
    QString command_line;  // the arguments joined by blanks
    Qt::KeyboardModifiers held = Qt::NoModifier;
};

// The keys held at start: as queried, unless AKTUALIZATOR_CTRL says "1" (Ctrl
// alone held) or "0" (nothing held): offscreen and Wayland sessions report no
// keys before a window has the focus.
Qt::KeyboardModifiers held_at_start(Qt::KeyboardModifiers queried, const QByteArray& override_value);

// Sets update_channel: from the key file when nothing is held and the command
// line is empty (the input box asks for a terminal name when there is no key
// file); from the prompt when Ctrl alone is held. A prompt command other than
// "instal" and "serwer" is stored in the key file. message becomes the start's
// message for the channel. False when the input box was closed by its close key:
// nothing is stored, and the start ends.
bool read_terminal_settings(Tool& t, Qt::KeyboardModifiers held, QString& message);

// The start's command prompt asked again while the window is open, as a start
// with Ctrl held asks it (the first start's "Ustawienia" on a touch screen): the
// terminal's settings from the prompt, then the start's message for the channel.
// False when the prompt was closed: nothing changes.
bool ask_start_command(Tool& t);

// The start up to the message loop; false when the run is over (a launcher
// started its program, the helper took over, or there is nothing to do). A
// refused launcher's reason stays shown, and the loop runs until it is closed.
bool start_program(const ProgramStart& start);
// Waits for and dispatches messages while a window of the program is open.
void main_loop();
int main_program(const ProgramStart& start);

// The program's notices and services.
void wire_tool();

}  // namespace aktualizator
