// The row editor's behaviour: choosing a field or a set's component, the value
// label etb and the text box eta over it, the picture, VAT, promotion and group
// choices, and the commands that change a set's composition.
#pragma once
#include "ceny/price_services.h"
#include "common/ui/kit.h"

namespace ceny {

class PriceList;

struct EditorState {
    int editor_field = 0;      // cell - 20; 0 none
    int editor_component = 0;  // 1..9; 0 none
    int component_target = 0;
};
// The row editor over the price list; it gives the price table the set
// composition, the typed value of eta and what a press on its fields does.
class RowEditor final : public SetComposition, public TypedValue, public EditorFields {
public:
    explicit RowEditor(PriceList& list);

    EditorState& state();
    void eedit_MouseDown(int index, int button, int shift) override;
    void etb_MouseDown(int button, int shift) override;
    // Enter in eta outside a new group's name: the typed value is stored.
    void store_typed_value() override;
    void eta_LostFocus() override;
    // A component_mode with its argument: the component's place, or the row chosen.
    void component_command(int mode, int argument) override;
    // The set's component at position (1..9) marked in the row editor, as a touch
    // on its field marks it: the value label etb lies over the field.
    void select_component(int position);
    // What the right button on etb runs: the menu of the component or the field
    // that etb lies over.
    void show_value_menu();

private:
    bool sets_list();
    // The product or slot of the selected row; 0 without one.
    int selected_item();
    void show_etb_over(ui::ClickLabel* cell);
    void show_strip(bool on);
    // The set's row selected again after a change of its composition.
    void select_set_again();
    void end_picking();
    void store_components_now();
    void open_field_editor();
    // etb over the field of the component at position; false (nothing shown) when
    // the place holds no component.
    bool mark_component(int position);

    PriceList& list_;
    EditorState editor_;
    QWidget* strip_ = nullptr;  // etlo: the grey strip while a component is picked
};

}  // namespace ceny
