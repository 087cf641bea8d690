// The yes/no window frm16: a large question text ptekst with the keys ptak "TAK"
// and pnie "NIE". Built once, hidden; each program handles the two keys itself.
#pragma once
#include "common/ui/kit.h"

#include <QString>
#include <functional>

namespace ui {

using Action = std::function<void()>;

// The controls of frm16.
struct YesNoForm {
    QWidget* form = nullptr;
    ClickLabel* ptekst = nullptr;
    ClickLabel* ptak = nullptr;
    ClickLabel* pnie = nullptr;
    // What TAK and NIE do.
    Action on_yes;
    Action on_no;

    // Makes frm16 into this window, hidden.
    void build(Action yes, Action no, Action lost_focus);
    // Shows the question in ptekst (as confirmation_text sets it out) and lays
    // the window out round it: the whole text above the keys, the window growing
    // down, and wider where it must, within the design screen.
    void set_question(const QString& question) const;
    void ptak_Click(int index);
    void pnie_Click(int index);
};

// Builds frm16 with ptekst, ptak and pnie, hidden and kept in front of the other
// windows while shown. on_yes and on_no run on a click of ptak and pnie;
// on_lost_focus (optional) when the window loses the focus.
const YesNoForm& build_yes_no_window(Action on_yes, Action on_no, Action on_lost_focus = {});
// The controls of the frm16 built last (all null while there is none).
const YesNoForm& yes_no_window();

// The question as ptekst shows it: one CR LF in front of a text shorter than 48
// characters, and a second when the result is still shorter than 24 (so texts of
// up to 21 characters get two, 22 to 47 one, longer ones none).
QString confirmation_text(const QString& question);

}  // namespace ui
