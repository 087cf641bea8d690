// The login form frm6 with its four staff slots, and its handlers; with the login
// side of the till window's keys (logstart shows the form, logpause and the
// telephone switch).
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QString>

class QPushButton;

namespace order {

// The controls of frm6 and their handlers; the slot arrays hold the elements 0
// (the cashier) to 3.
struct LoginForm {
    QWidget* form = nullptr;
    ui::ClickLabel* kluczb = nullptr;
    ui::ClickLabel* logend = nullptr;
    ui::ClickLabel* logtytul = nullptr;
    QList<ui::ClickLabel*> logpos;
    QList<ui::ClickLabel*> logpin;
    QList<QPushButton*> logwylog;
    ui::ClickLabel* logzakoncz = nullptr;

    // Makes frm6 over its owner, hidden.
    void build(QWidget* owner);
    void show() const;
    // A slot's name and its log-out key, which is on while the slot holds a name.
    void set_slot(int slot, const QString& name) const;

    // An empty slot opens the PIN keypad for it.
    void logpin_Click(int index);
    // A complete PIN typed on frm7 for the slot chosen last: the slot is emptied,
    // then filled with the employee of that PIN unless there is none ("Nieprawidłowy
    // PIN" said), that person
    // already stands in a slot, or the slot is the cashier's and the employee's
    // role is 0. A login is written to the staff day journal.
    void check_pin(const QString& pin);
    void logwylog_Click(int index);
    // The form closes: with no cashier the program ends, else the till window and
    // the day start. The end key and "Zamknij" (logzakoncz) both call it.
    void logend_Click(int index = -1);
};

// Starts decoding the login form's pictures on another thread, for a start-up
// that builds and shows the form soon (ui::decode_ahead).
void decode_login_pictures_ahead();
// Builds frm6 (owned by owner, the till's background form), hidden.
const LoginForm& build_login_form(QWidget* owner);
// The frm6 built last (its controls all null while there is none); its members
// are the handlers its keys call.
LoginForm& login_form();

// A complete PIN typed on the PIN keypad, for the login form built last
// (LoginForm::check_pin).
void check_pin(const QString& pin);

}  // namespace order
