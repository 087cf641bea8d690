// The customer accounts window kontofrm1: the account card with its fields, the
// statement, the buttons of each mode, the on-screen keyboard, the search box and
// in office mode the office tab with its list. Every element of fpole runs
// fpole_Click with its index, fbiuro fbiuro_Click; the keyboard goes through the
// input control literki to literki_KeyDown.
#pragma once
#include "common/ui/kit.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/backoffice/universal_keypad.h"

#include <QLineEdit>
#include <QList>
#include <QListWidget>

namespace backoffice {

// The window's controls and the handlers its rows name.
struct AccountsForm {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> fpole;   // every element by its index (ui::element)
    QList<ui::ClickLabel*> fpolex;  // field names 0..5, error marks 6..9, slot title 55
    QList<ui::ClickLabel*> fbiuro;  // office panel 0, list choice 11..16, date 20..32, title 35, actions 36..41, close 42
    ui::ClickLabel* flupka = nullptr;
    ui::ClickLabel* ssss = nullptr;
    QListWidget* listF = nullptr;
    QLineEdit* literki = nullptr;

    // Every element of fpole runs the account form's key of its index.
    void fpole_Click(int index);
    // A date value lies over its word ("dzień", "miesiac", "rok"): a touch on it
    // chooses that period as the word does. "X" hides every window: the till ends.
    void fbiuro_Click(int index);
};

// The physical key of a Qt key event as the window's key code and shift state
// (1 Shift, 6 Ctrl+Alt); code 0 when the key has none.
struct WindowsKey {
    int code = 0;
    int shift = 0;
};
WindowsKey windows_key(int qt_key, Qt::KeyboardModifiers modifiers);

// The accounts window as the till's service: it holds the window's controls.
class AccountsScreen final : public AccountsWindow {
public:
    // Builds kontofrm1 in a mode (its button group, the keyboard or the office
    // tab) and shows it.
    const AccountsForm& build(AccountsMode mode);
    const AccountsForm& controls() const { return form_; }

    bool show(AccountsMode mode) override;
    bool show(AccountsMode mode, AccountLink& link) override;
    void show_statement(const Statement& statement) override;
    void take_typed_advance() override;
    void close() override;
    void relabel_keys() override;
    void redraw_fields() override;
    void open_advance_keypad() override;
    void search_key_down(bool down) override;
    void open_settings() override;
    void show_link(bool online) override;

private:
    ui::ClickLabel* fpole(int index) const;

    AccountsForm form_;
    // The keypad of an advance, over the window.
    UniversalKeypad keypad_;
};

}  // namespace backoffice
