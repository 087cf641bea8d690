// Questions answered TAK or NIE in the yes/no window frm16, and the action each
// answer runs. A caller asks with a text and an action code; the code waits in
// pending_action until a key is touched. The work behind each code comes from one
// table, which the program sets when it is wired.
#pragma once
#include "kasa/reports/confirmation_service.h"

#include <QList>
#include <QString>
#include <functional>

namespace reports {

// Hides the function menu frm15, shows frm16 in front with the question (as
// ui::confirmation_text sets it out) and stores the action code (rounded to the
// nearest whole number) in pending_action. Returns at once; a new question
// replaces an unanswered one.
void ask_confirmation(const QString& question, double action);

// "TAK" of frm16: closes the overlays and the window, then runs the action of
// pending_action. "NIE": closes them and drops the action (codes with a NO action
// run it).
void ptak_Click();
void pnie_Click();

// What the two keys do for one action code.
struct ConfirmedAction {
    int code = 0;
    // Run by TAK (every action has one).
    std::function<void()> on_yes;
    // Run by NIE after the code is cleared; without one NIE leaves the code set
    // (harmless: only these keys read it, and the next question replaces it).
    std::function<void()> on_no;
    // TAK clears pending_action before on_yes.
    bool clears_code = true;
    // TAK brings the till window frm1 to the front before on_yes.
    bool front_first = true;
};
// The actions of the codes, in place of the ones before; the built-in ones stay: 2
// shows "Operacja została wykonana" on either key, 19 shows "Zamykanie systemu,
// czekac...." and ends the program (services().program_end) on either key. A code
// with no action (100 ...) only closes the window and brings frm1 to the front.
void set_confirmed_actions(const QList<ConfirmedAction>& actions);

// The question window as a service for the other parts.
class YesNoWindow final : public Confirmation {
public:
    void ask(const QString& question, int action) override { ask_confirmation(question, action); }
};

}  // namespace reports
