// The till's question windows: the yes/no window frm16 (its keys answer through
// ptak_Click and pnie_Click, and losing the focus runs frm16_LostFocus) and the
// question window frm9.
#pragma once
#include "common/ui/kit.h"

// Builds frm16 (ptekst, ptak "TAK", pnie "NIE"), hidden.
void build_yes_no_window();
// Builds frm9 (owned by frm1 when it exists), its background (200, 240, 255), with
// the control array pyt: 0 and 3 the two text lines, 1 "Tak", 2 "Nie"; hidden. A
// click on a pyt element runs the procedure with its index (the till's pyt_Click).
void build_question_window(ui::Handler pyt);
