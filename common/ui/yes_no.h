// The yes/no window frm16: a large question text ptekst with the keys ptak "TAK"
// and pnie "NIE". Built once, hidden; each program handles the two keys itself.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace ui {

using Action = std::function<void()>;

// Builds frm16 with ptekst, ptak and pnie, hidden and kept in front of the other
// windows while shown. on_yes and on_no run on a click of ptak and pnie;
// on_lost_focus (optional) when the window loses the focus.
QWidget* build_yes_no_window(Action on_yes, Action on_no, Action on_lost_focus = {});

}  // namespace ui
