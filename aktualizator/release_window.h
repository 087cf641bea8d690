// The tool's main window pyt: the header, the list listy (the package's file
// status view, or a text panel), the buttons of the control array pytanie, the
// name box listt with its blinking timer tmr, the server entry panel (wp, wpra,
// wprb, wprc) and the dropped file's icon. Files dropped on it join the package.
// The name box and the entry field are typed into on the on-screen letter keys
// under it, as a terminal has no keyboard.
#pragma once
#include "common/ui/kit.h"
#include "common/ui/letter_keyboard.h"

#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace aktualizator {

// The name box: reports each key after it has taken it, and the release of the
// mouse. It is shown while it can be typed into: disabled, it would only lie over
// the header's second line, which shows the name it took.
class NameBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(int key)> key_pressed;
    std::function<void()> mouse_up;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
};

// The buttons of pytanie by their index, as pytanie_Click takes them.
namespace release_button {
inline constexpr int header = 0;            // the header: the name box can be edited again
inline constexpr int send = 1;              // "Wyślij" (the right button chooses the target)
inline constexpr int runtime_files = 2;     // "Pliki instalacyjne"
inline constexpr int exit = 3;              // "Wyjście"
inline constexpr int help = 4;              // "?"
inline constexpr int drop = 5;              // "> Upuść plik tutaj... <"
inline constexpr int install = 6;           // "Zainstaluj w GFA.."
inline constexpr int export_files = 7;      // "Eksport plików do instalacji"
inline constexpr int from_server = 8;       // "Serwer"
inline constexpr int upload_tool = 9;       // "Uruchom aktualizacje."
inline constexpr int run_ide = 10;          // "Uruchom .g32"
inline constexpr int connection_test = 11;  // "Test połączenia"
inline constexpr int save_settings = 12;    // "Zapisz ustawienia"
inline constexpr int restore_settings = 13; // "Przywróć ustawienia serwera"
inline constexpr int run_installer = 14;    // "Uruchom INNO SETUP COMPILER"
inline constexpr int add_terminal = 15;     // "[+]"
}  // namespace release_button

// The server setting the entry panel edits, in the order of its rows in listy.
enum class ServerEntry { none, host, user, password };

// The first start's option rows in listy ("1. Ustawienia ..." and the others).
namespace first_run_option {
inline constexpr int settings = 1;
}  // namespace first_run_option

struct ReleaseWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* header = nullptr;  // pytanie(0)
    QList<QPushButton*> pytanie;       // the buttons, pytanie(1) .. pytanie(15)
    QListWidget* listy = nullptr;
    // The list's page keys beside it, shown while it holds more rows than it shows.
    QPushButton* page_up = nullptr;
    QPushButton* page_down = nullptr;
    NameBox* listt = nullptr;
    QTimer* tmr = nullptr;
    ui::ClickLabel* wp = nullptr;
    ui::ClickLabel* wpra = nullptr;
    QLineEdit* wprb = nullptr;
    ui::ClickLabel* wprc = nullptr;
    ui::ClickLabel* icon = nullptr;  // the dropped file's icon at (10, 10)
    // The name box's blink shows its second colour; the install button was offered
    // once a name was typed.
    bool blink_alternate = false;
    bool install_offered = false;
    // The setting the entry panel edits.
    ServerEntry server_entry = ServerEntry::none;
    // The on-screen letter keys of the name box and the entry field (the window
    // pyt_keys under pyt, keys pyt_key 0..41), shown while one of them can be
    // typed into and no prompt of the start is open.
    QWidget* keys_form = nullptr;
    ui::LetterKeyboard letter_keys;
    bool asking = false;
    // listy shows the first start's options.
    bool offering_options = false;

    // Makes pyt into this window (see build_release_window).
    void build(int argument);

    // Handlers. A button of pytanie touched (the right button on "Wyślij" runs
    // choose_send_target).
    void pytanie_Click(int index);
    void listt_KeyPress(int key);
    // What Enter in the name box runs: the name typed (without blanks) becomes
    // the program's, the box is closed and the header names it.
    void take_program_name();
    void listt_MouseUp();
    void tmr_Timer();
    void wprb_KeyPress(int key);
    // A left click on row k of listy, Ctrl held or not.
    void listy_Click(int row, bool ctrl_held);
    // The first start's settings by a touch, as Ctrl held at the start gives them
    // (a touch screen has no Ctrl): the start's command prompt, then the layout
    // of the channel it sets. Nothing changes when the prompt is closed.
    void ask_settings();
    // The right button on listy: "Więcej" or "Mniej" makes the list's font a
    // step larger or smaller.
    void change_list_font();
    void pyt_Drop(const QStringList& files);
    void pyt_Close();

    // Sets update_channel to the target k (0, 1, 2, from 3 on slot k + 8) and the
    // send button's caption; nothing while update_channel is 3 or 4.
    void set_send_target(int k);
    // The file status view: listy from send_file_list, the window sized to it.
    void show_send_list();
    // The server settings in listy.
    void show_server_entry();
    // The entry panel for a setting, captioned "Nazwa serwera", "Login" or "Hasło";
    // none hides it.
    void show_entry_panel(ServerEntry entry);

    QPushButton* button(int index) const;
    void show_button(int index, bool shown) const;
    void set_list(const QStringList& lines);
    void size_to_list(int width) const;
    // The page keys shown beside listy, which makes room for them, while it holds
    // more rows than it shows; hidden, listy its whole width, else.
    void place_page_keys() const;
    // The box the letter keys type into: the entry field while its panel is
    // shown, else the name box while it is enabled; none else.
    QLineEdit* typing_box() const;
    // Shows the letter keys under the window while there is a box to type into,
    // else hides them.
    void place_letter_keys();

private:
    void connect_events();
    void build_letter_keys();
    void show_first_run();
    void style_name_box(bool alternate) const;
    void stop_blinking();
};

// Key codes the handlers take: Enter, and characters by their code.
inline constexpr int key_enter = 13;

// Builds pyt: argument 0 the export layout, 1 the first-run layout (and the
// "instal" and "serwer" layouts by update_channel). Shown.
ReleaseWindow& build_release_window(int argument);
// The window built last (all null while there is none).
ReleaseWindow& release_window();

// The window's inner height for a list of that many lines, and the list's height.
// Each row of listy is a finger's height.
inline constexpr int list_row_height = 40;
int window_height(int lines);
int list_height(int lines);

}  // namespace aktualizator
