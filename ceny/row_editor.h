// The row editor's behaviour: choosing a field or a set's component, the value
// label etb and the text box eta over it, the picture, VAT, promotion and group
// choices, and the commands that change a set's composition.
#pragma once

namespace ceny {

class PriceList;

struct EditorState {
    int editor_field = 0;      // cell - 20; 0 none
    int editor_component = 0;  // 1..9; 0 none
    int component_target = 0;
};
EditorState& editor_state();

void eedit_MouseDown(int index, int button, int shift);
void etb_MouseDown(int button, int shift);
// Enter in eta outside a new group's name: the typed value is stored.
void store_typed_value();
void eta_LostFocus();
// 1 change, 2 apply the change (row), 3 add, 4 insert (row), 5 remove.
void component_command(int mode, int argument);

// Gives the set composition to the price table, and the row editor the price list.
void provide_set_composition(PriceList& list);

}  // namespace ceny
