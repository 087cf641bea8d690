// What a long operation tells the user while it runs: the self-closing message,
// the status line, the copy progress and the lines of the text output window.
// Logic code reports through this interface and never opens a window itself;
// the program hands it the common windows (ui::window_notices) when it is wired,
// and until then every notice is dropped.
#pragma once
#include <QString>

namespace io {

class Notices {
public:
    virtual ~Notices() = default;
    // The message window: shows the text for about a second, then closes.
    virtual void message(const QString& text) = 0;
    // A message the user reads at leisure (a figure asked for, the answer of a
    // test): it stays until a touch on it closes it or the next message takes its
    // place, and the caller goes on at once. Where no window can stay, a message.
    virtual void lasting_message(const QString& text) { message(text); }
    // The status window: stays until close_status.
    virtual void status(const QString& text) = 0;
    virtual void close_status() = 0;
    // The copy-progress window: one line per step, until close_copy_progress.
    virtual void copy_progress(const QString& text) = 0;
    virtual void close_copy_progress() = 0;
    // One line of the text output window (traces).
    virtual void output_line(const QString& line) = 0;
};

// Says nothing: what a program without windows, or a test that does not listen, gets.
class SilentNotices final : public Notices {
public:
    void message(const QString&) override {}
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// The notices of the running program (a SilentNotices until one is set).
Notices& notices();
// Sets them; nullptr goes back to the silent ones. The object must outlive its use.
void set_notices(Notices* n);

// The message of a save that failed (the file keeps what it held): "Nie można
// zapisać pliku " + the name of the file at path (a bare name will do).
void say_not_saved(const QString& path);

// While 1 the status and copy-progress notices are not shown (the start-up import).
int& quiet_mode();

}  // namespace io
