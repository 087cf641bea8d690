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
    // What a click on a pyt element runs with its index (the till's pyt_Click).
    ui::Handler on_pyt;

    // Makes frm9 over its owner, hidden.
    void build(QWidget* owner, ui::Handler pyt);
    void pyt_Click(int index);
};

// Builds frm9 (owned by owner, the till's background form, when there is one), its
// background (200, 240, 255), with the control array pyt; hidden. A click on a pyt
// element runs pyt with its index.
const QuestionWindow& build_question_window(QWidget* owner, ui::Handler pyt);
// The controls of the frm9 built last (all null while there is none).
const QuestionWindow& question_window();

}  // namespace order
