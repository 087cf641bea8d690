// Questions a program asks in small windows of its own: a line typed into an
// entry and ended with Enter, an entry chosen from a popup menu, or a file chosen
// in an open-file dialog. Programs ask
// through prompt(); the window prompt answers with real windows, and a test sets
// a prompt of its own that answers from a script.
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// A small window on top of the others, without caption: the printed lines one
// under the other, then the entry.
struct LineRequest {
    QString form;            // the window's name ("Win_8")
    QRect geometry;          // screen pixels
    QColor back;             // background
    double font_size = 12;   // points
    QStringList lines;       // printed above the entry
    QString initial;         // the entry's text at the start
    int max_length = 0;      // characters the entry takes; 0 no limit
    QStringList popup;       // a popup that a click on the window opens (empty none); its choice is not used
    // For a screen without a keyboard: the on-screen letter keys under the entry,
    // starting in small letters, their Enter ending the line, and a close key
    // that ends the window without a line.
    bool on_screen_keys = false;
};

// The on-screen keys of a line's window: the letter keys (indexes 0..41) and the close key.
inline constexpr const char* prompt_key_name = "prompt_key";
inline constexpr const char* prompt_close_name = "prompt_close";

// An open-file dialog: its title and one filter, a name and its patterns
// separated by ";" ("GFA-Files", "*.g32;*.g32").
struct FileRequest {
    QString title;
    QString filter_name;
    QString patterns;
};

class Prompt {
public:
    virtual ~Prompt() = default;
    // The line typed, ended with Enter; the entry's text when the window is closed
    // otherwise; none when its close key closed it.
    virtual std::optional<QString> read_line(const LineRequest& request) = 0;
    // A popup menu, one entry per item; an empty entry is a separator line. The
    // position of the chosen entry counted from 0, separators included; -1 when
    // dismissed.
    virtual int popup(const QStringList& entries) = 0;
    // The full path of the file chosen, starting in the current folder; "" when
    // the dialog is cancelled.
    virtual QString choose_file(const FileRequest& request) = 0;
};

// Real windows: the request's window for a line, a menu at the pointer for a
// popup, the system's open-file dialog for a file.
class WindowPrompt final : public Prompt {
public:
    std::optional<QString> read_line(const LineRequest& request) override;
    int popup(const QStringList& entries) override;
    QString choose_file(const FileRequest& request) override;
};

// The dialog's filter text for a request: "GFA-Files (*.g32 *.g32)".
QString file_filter(const FileRequest& request);

// The program's prompt (a WindowPrompt until another is set).
Prompt& prompt();
// A popup menu at the mouse through the program's prompt: one entry per item, an
// empty entry is a separator line; the position of the chosen entry counted with
// the separators, -1 when the menu is dismissed.
int popup_menu(const QStringList& entries);
// A name as a menu entry: an empty one (a page without a caption, say) stays an
// item that can be chosen, shown blank, not a separator line.
QString menu_item(const QString& name);
// The names as entries (menu_item) with a separator line between each two.
QStringList separated(const QStringList& entries);
// Sets it; nullptr goes back to the window prompt. The object must outlive its use.
void set_prompt(Prompt* p);

}  // namespace ui
