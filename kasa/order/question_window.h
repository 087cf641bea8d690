// The question window frm9: two text lines and the answers "Tak" and "Nie".
#pragma once
#include "common/ui/kit.h"

namespace order {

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

}  // namespace order
