// The till's question windows: the yes/no window frm16 (its keys answer through
// ptak_Click and pnie_Click) and the question window frm9.
#pragma once
#include "common/ui/kit.h"

#include <functional>

// Builds frm16 (ptekst, ptak "TAK", pnie "NIE"), hidden.
void build_yes_no_window();
// Builds frm9 (owned by frm1 when it exists), its background (200, 240, 255), with
// the control array pyt: 0 and 3 the two text lines, 1 "Tak", 2 "Nie"; hidden.
void build_question_window();

// frm16 losing the focus runs frm16_LostFocus, a click on a pyt element runs
// pyt_Click with its index: the procedures registered under those names, or the
// ones set here, which go first. Without any pyt handler "Tak" and "Nie" hide frm9.
void set_frm16_LostFocus(std::function<void()> handler);
void set_pyt_Click(ui::Handler handler);
