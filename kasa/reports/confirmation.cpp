/*
 * Asks a yes/no question and runs the work that belongs to the answer. ask_confirmation stores a
 * numeric code in the till's pending_action, and the TAK and NIE handlers read it back to find
 * their work. Two tables are keyed by this code: the fixed steps say whether the code is cleared,
 * whether the till window comes forward and whether NIE does anything, while the action table
 * holds the work itself. There is one pending code at a time, so a new question replaces the one
 * still waiting.
 */
#include "kasa/reports/confirmation.h"

#include "common/io/debug_log.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "common/ui/yes_no.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QHash>
#include <cmath>

using kasa::services;
using kasa::till;

namespace reports {

namespace {

// The fixed steps of every code, in the order TAK tests them. Codes 12 to 18
// stop before the till window comes forward and keep their value; 1 clears it
// and stops; 2 and 5 to 9 come forward, clear, then work.
constexpr CodeSteps steps_table[] = {
    {.code = 19, .cleared = false, .front_first = false, .acts_on_no = true},
    {.code = 18, .cleared = false, .front_first = false},
    {.code = 12, .cleared = false, .front_first = false},
    {.code = 14, .cleared = false, .front_first = false},
    {.code = 15, .cleared = false, .front_first = false},
    {.code = 16, .cleared = false, .front_first = false},
    {.code = 17, .cleared = false, .front_first = false},
    {.code = 13, .cleared = false, .front_first = false},
    // Whether an advance typed while an equal one waits is a new payment: NIE
    // books the waiting one.
    {.code = 31, .cleared = false, .front_first = false, .acts_on_no = true},
    // Whether an operation kept by the version before is this till's: NIE puts it
    // aside.
    {.code = 32, .cleared = true, .front_first = true, .acts_on_no = true},
    {.code = 1, .cleared = true, .front_first = false, .acts_on_no = true},
    {.code = 2, .cleared = true, .front_first = true, .acts_on_no = true},
    {.code = 3, .cleared = true, .front_first = false, .acts_on_no = true},
    {.code = 5, .cleared = true, .front_first = true},
    {.code = 6, .cleared = true, .front_first = true, .acts_on_no = true},
    {.code = 7, .cleared = true, .front_first = true},
    {.code = 8, .cleared = true, .front_first = true},
    {.code = 9, .cleared = true, .front_first = true},
};

void shut_down()
{
    ui::show_message(QStringLiteral("Zamykanie systemu, czekac...."));
    services().program_end.get().end();
}

void operation_done()
{
    ui::show_message(QString::fromUtf8("Operacja została wykonana"));
}

// The printer's daily report, then the cash count at its end-count page.
void daily_report()
{
    // The printer's report is requested before the cash count opens. The last settlement is looked
    // up before the section is opened, so that the page can start from it.
    services().printer.get().operation(fiscal::PrinterOperation::raport);
    screen::reset_screen();
    CashUp& cash_up = services().cash_up.get();
    cash_up.find_last_settlement();
    cash_up.open_section(1);
}

// The takings report on the page printer, not in the preview.
void print_takings_report()
{
    ui::show_message(QStringLiteral("Drukowanie, czekac...."));
    services().takings_report.get().print();
}

// An empty lambda and an empty slot differ: the lambda is work that does nothing, while an empty
// slot makes the handler log missing work when it would have run it. So TAK on information_only
// passes silently.
QHash<int, ConfirmedAction> built_in_actions()
{
    QHash<int, ConfirmedAction> t;
    t.insert(action::daily_report, ConfirmedAction{action::daily_report, daily_report, [] {}});
    t.insert(action::operation_done, ConfirmedAction{action::operation_done, operation_done, operation_done});
    t.insert(action::information_only, ConfirmedAction{action::information_only, [] {}, {}});
    t.insert(action::print_takings_report, ConfirmedAction{action::print_takings_report, print_takings_report, {}});
    t.insert(action::shut_down, ConfirmedAction{action::shut_down, shut_down, shut_down});
    return t;
}

QHash<int, ConfirmedAction>& actions()
{
    // Built at the first use and kept until the program ends; set_confirmed_actions replaces its
    // content.
    static QHash<int, ConfirmedAction> table = built_in_actions();
    return table;
}

void close_overlays()
{
    screen::reset_screen();
    if (QWidget* w = ui::yes_no_window().form)
        w->hide();
}

void bring_till_window_forward()
{
    if (QWidget* w = ui::main_form()) {
        w->raise();
        w->activateWindow();
    }
}

void note_missing_work(int code, const char* key)
{
    // A missing action is only logged; the question is already closed and the till carries on.
    io::debug_log(QStringLiteral("brak akcji %1 dla kodu %2").arg(QLatin1String(key)).arg(code));
}

}  // namespace

CodeSteps code_steps(int code)
{
    for (const CodeSteps& s : steps_table) {
        if (s.code == code)
            return s;
    }
    // A code outside the table brings the till window forward on TAK, keeps its value and is
    // ignored by NIE.
    return CodeSteps{.code = code, .cleared = false, .front_first = true, .acts_on_no = false};
}

QList<int> known_codes()
{
    QList<int> codes;
    for (const CodeSteps& s : steps_table)
        codes << s.code;
    return codes;
}

void ask_confirmation(const QString& question, double action)
{
    services().function_menu.get().hide();
    const ui::YesNoForm& window = ui::yes_no_window();
    if (QWidget* w = window.form) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    // The code arrives as a double and is rounded to the nearest whole number, so 4.9999 still
    // means 5.
    till().reports.pending_action = qint32(std::lround(action));
    window.set_question(question);
}

// Closes the question first, then brings the till window forward, clears the code and runs the
// work, the middle two only where the code's steps ask for them.
void ptak_Click()
{
    close_overlays();
    qint32& pending = till().reports.pending_action;
    // A copy is needed because pending refers to the stored value, which may be set to 0 before
    // the lookup.
    const int code = pending;
    const CodeSteps steps = code_steps(code);
    if (steps.front_first)
        bring_till_window_forward();
    // Cleared before the work runs, so that work which asks a further question keeps the new code;
    // clearing afterwards would wipe it.
    if (steps.cleared)
        pending = 0;
    const auto it = actions().constFind(code);
    if (it != actions().constEnd() && it.value().on_yes)
        it.value().on_yes();
    else if (known_codes().contains(code))
        note_missing_work(code, "TAK");
}

// For a code that does not act on NIE, such as 5, the question closes and the code keeps its
// value. For the others the code is cleared here whatever its cleared flag says: code 19 survives
// TAK but not NIE.
void pnie_Click()
{
    close_overlays();
    qint32& pending = till().reports.pending_action;
    const int code = pending;
    if (!code_steps(code).acts_on_no)
        return;
    pending = 0;
    const auto it = actions().constFind(code);
    if (it != actions().constEnd() && it.value().on_no)
        it.value().on_no();
    else
        note_missing_work(code, "NIE");
}

// Starts again from the built-in actions, so those of an earlier call are dropped. An entry with a
// built-in code replaces that action whole, both answers included, and of two entries with the
// same code the later one counts.
void set_confirmed_actions(const QList<ConfirmedAction>& list)
{
    QHash<int, ConfirmedAction> table = built_in_actions();
    for (const ConfirmedAction& a : list)
        table.insert(a.code, a);
    actions() = table;
}

}  // namespace reports
