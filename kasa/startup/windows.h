// The till's question windows: the yes/no window frm16 (its keys answer through
// ptak_Click and pnie_Click, and losing the focus runs frm16_LostFocus) and the
// question window frm9.
#pragma once
#include "common/ui/kit.h"
#include "common/ui/yes_no.h"

// Builds frm16 (ptekst, ptak "TAK", pnie "NIE"), hidden.
const ui::YesNoForm& build_yes_no_window();

// The controls of frm9: the control array pyt, 0 and 3 the two text lines (the
// second over the first), 1 "Tak", 2 "Nie".
struct QuestionWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* first_line = nullptr;   // pyt(0)
    ui::ClickLabel* second_line = nullptr;  // pyt(3)
    ui::ClickLabel* yes = nullptr;          // pyt(1)
    ui::ClickLabel* no = nullptr;           // pyt(2)
};

// Builds frm9 (owned by frm1 when it exists), its background (200, 240, 255), with
// the control array pyt; hidden. A click on a pyt element runs the procedure with
// its index (the till's pyt_Click).
const QuestionWindow& build_question_window(ui::Handler pyt);
// The controls of the frm9 built last (all null while there is none).
const QuestionWindow& question_window();
