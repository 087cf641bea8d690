// Questions answered TAK or NIE in the yes/no window frm16, and the action each
// answer runs. A caller asks with a text and an action code; the code waits in
// pending_action until a key is touched. One table holds, per code, the fixed
// steps of the two keys (whether TAK clears the code, whether the till window
// comes forward first, whether NIE acts); the parts of the till register only
// the work of their codes.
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

// "TAK" of frm16: closes the overlays and the window, then runs the fixed steps
// and the work of pending_action. "NIE": closes them; the codes that act on NIE
// clear the code and run their NIE work, the others stay set (harmless: only
// these keys read the code, and the next question replaces it).
void ptak_Click();
void pnie_Click();

// The fixed steps of one code's keys.
struct CodeSteps {
    int code = 0;
    bool cleared = true;      // TAK clears pending_action before the work
    bool front_first = true;  // TAK brings the till window frm1 to the front first
    bool acts_on_no = false;  // NIE clears the code and runs the NIE work
};
// The steps of a code; a code not in the table (100, unknown codes) keeps its
// value and only brings frm1 forward.
CodeSteps code_steps(int code);
// Every code of the table, in its order.
QList<int> known_codes();

// The work of one code's keys, registered by the part that owns it.
struct ConfirmedAction {
    int code = 0;
    std::function<void()> on_yes;
    std::function<void()> on_no;  // only for codes that act on NIE
};
// The work of the parts, in place of the registrations before. The work built
// here stays: 1 the daily report and the end count, 2 "Operacja została
// wykonana", 17 nothing, 18 the takings report on the printer, 19 the end of the
// program. A code whose work no part has registered yet runs its fixed steps only
// and writes one line to debug.txt.
void set_confirmed_actions(const QList<ConfirmedAction>& actions);

// The question window as a service for the other parts.
class YesNoWindow final : public Confirmation {
public:
    void ask(const QString& question, int action) override { ask_confirmation(question, action); }
};

}  // namespace reports
