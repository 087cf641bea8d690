/*
 * Runs the editing of the selected row: a press on a field or component lays the label etb over it
 * and records it in editor_, and from there a menu or a Ctrl press leads to a file choice, a popup
 * or typing in eta. Typed text travels from eta to etb, from etb to the cell, and then by
 * commit_row_editor and write_edit to the price files. Changing or adding a component takes two
 * commands: the first starts the picking and keeps the place in component_target, the second uses
 * the picked row.
 */
#include "ceny/row_editor.h"

#include "ceny/price_files.h"
#include "ceny/price_groups.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "ceny/price_table.h"
#include "ceny/price_list.h"
#include "ceny/set_composition.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"

#include <QGuiApplication>

namespace ceny {

namespace {

void write_edit()
{
    write_price_files(ceny(), PriceForm::edit);
}

}  // namespace

RowEditor::RowEditor(PriceList& list) : list_(list) {}

bool RowEditor::sets_list()
{
    return list_.list().current_page == sets_page;
}

// The product or slot of the selected row; 0 without one.
int RowEditor::selected_item()
{
    // The number alone does not tell a set from a product: slot 5 and product 5 both give 5. Code
    // that passes it to c.product must first know that the list is not the sets list, as
    // open_field_editor checks.
    const PriceRow* row = list_.table().row(list_.list().selected_row);
    if (!row || !row->marked)
        return 0;
    return row->kind == RowKind::set ? row->slot : row->product;
}

void RowEditor::show_etb_over(ui::ClickLabel* cell)
{
    const PriceWindow& w = list_.controls();
    w.etb->setGeometry(cell->geometry());
    ui::set_caption(w.etb, QStringLiteral("  ") + ui::caption(cell).trimmed());
    w.etb->show();
    w.etb->raise();
}

void RowEditor::show_strip(bool on)
{
    QWidget* efrm1 = list_.main_form();
    if (!strip_ || strip_->parentWidget() != efrm1) {
        strip_ = ui::make_control<QWidget>(efrm1, QStringLiteral("etlo"), 0, QRect(0, 0, efrm1->width(), 8));
        strip_->setAutoFillBackground(true);
        ui::set_back_colour(strip_, QColor(170, 170, 170));
    }
    strip_->setVisible(on);
    if (on)
        strip_->raise();
    if (ui::ClickLabel* sets = list_.controls().tab(sets_page))
        sets->setVisible(!on);
}

// The set's row selected again after a change of its composition.
void RowEditor::select_set_again()
{
    // Place 0 of set_components holds the set's slot, taken here before the page is opened again.
    // A slot without a control on the page selects nothing.
    const int slot = list_.list().set_components[0];
    list_.open_page(sets_page);
    const int control = list_.table().slot_control.value(slot);
    if (control > 0)
        list_.select_set_row(control);
}

void RowEditor::end_picking()
{
    list_.list().component_picking = 0;
    list_.filtr4_disp(0);
    // The filter goes back to the menu choice before the table is built, since the change command
    // sets it to 0 for the picking.
    list_.list().menu_filter = list_.list().menu_choice;
    list_.build_price_table();
    show_strip(false);
}

void RowEditor::store_components_now()
{
    store_components(ceny(), list_.list().set_components);
}

void RowEditor::open_field_editor()
{
    Ceny& c = ceny();
    const PriceWindow& w = list_.controls();
    const int cell_index = editor_.editor_field + 20;
    ui::ClickLabel* cell = w.eedit.value(cell_index);
    const int item = selected_item();
    if (!cell || item == 0)
        return;
    const bool sets = sets_list();
    // The file field is cell 23 for a set and 24 for a product. Only the name after the last slash
    // or backslash is kept: C:\a\b.jpg gives b.jpg.
    if ((sets && cell_index == 23) || (!sets && cell_index == 24)) {
        const QString file = ui::prompt().choose_file({QStringLiteral("Wybierz plik"), QString(), QStringLiteral("*.*")});
        if (file.isEmpty())
            return;
        const QString name = file.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        ui::set_caption(cell, name);
        ui::set_caption(w.etb, name);
        list_.commit_row_editor(item);
        write_edit();
        return;
    }
    if (!sets && cell_index == 26) {
        const int k = ui::popup_menu({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                      QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")});
        if (k < 0)
            return;
        const QString letter = QStringLiteral("  ") + QChar(QLatin1Char('A').unicode() + k);
        ui::set_caption(cell, letter);
        ui::set_caption(w.etb, letter);
        store_typed_value();
        return;
    }
    if (!sets && cell_index == 27) {
        const int k = ui::popup_menu({QStringLiteral("Tak"), QStringLiteral("nie")});
        if (k < 0)
            return;
        c.product(item).extended.promotion = k == 0 ? 1 : 0;
        list_.render_row(list_.list().selected_row);
        w.etb->hide();
        write_edit();
        return;
    }
    if (!sets && cell_index == 28) {
        const QList<int> groups = named_groups(c);
        QStringList entries{QStringLiteral("Brak")};
        for (int g : groups)
            entries << c.groups.value(g).group_name;
        // Entry 0 is "Brak", so entry k stands for groups[k - 1]: k = 1 is the first named group.
        const int k = ui::popup_menu(entries);
        if (k < 0)
            return;
        if (k == 0) {
            ui::set_caption(cell, QStringLiteral(" - - -"));
            ui::set_caption(w.etb, QStringLiteral(" - - -"));
            c.product(item).extended.group = 0;
        } else {
            const int g = groups[k - 1];
            ui::set_caption(cell, QStringLiteral("   ") + c.groups.value(g).group_name);
            ui::set_caption(w.etb, QStringLiteral("   ") + c.groups.value(g).group_name);
            // apply_group_template is given only the item, so the product's group has to be stored
            // before the call.
            c.product(item).extended.group = g;
            apply_group_template(c, item);
        }
        list_.commit_row_editor(item);
        write_edit();
        c.till_to_open = c.selected_till;
        return;
    }
    // Any other field: typed in eta over the cell.
    w.eta->setGeometry(cell->geometry());
    w.eta->setText(QStringLiteral("  ") + ui::caption(cell).trimmed());
    w.eta->show();
    w.eta->raise();
    w.eta->setFocus();
}

EditorState& RowEditor::state()
{
    return editor_;
}

void RowEditor::eedit_MouseDown(int index, int button, int shift)
{
    Ceny& c = ceny();
    const PriceWindow& w = list_.controls();
    w.etb->hide();
    w.eta->hide();
    const int item = selected_item();
    // Ctrl with a press on cell 27 flips the promotion flag at once. It needs a row with a product
    // but not a marked one, so it stands ahead of the item check.
    if (!sets_list() && index == 27 && (shift & 2)) {
        const PriceRow* row = list_.table().row(list_.list().selected_row);
        if (!row || row->product <= 0)
            return;
        qint32& flag = c.product(row->product).extended.promotion;
        flag = flag == 0 ? 1 : 0;
        list_.render_row(list_.list().selected_row);
        write_edit();
        return;
    }
    if (item == 0)
        return;
    if (index >= 21 && index <= 30) {
        // A field's title lies 18 places before it: cell 21 has title 3, cell 30 title 12. An
        // empty title drops the press.
        ui::ClickLabel* title = w.eedit.value(index - 18);
        ui::ClickLabel* cell = w.eedit.value(index);
        if (!title || !cell || ui::caption(title).isEmpty())
            return;
        show_etb_over(cell);
        editor_.editor_field = index - 20;
        editor_.editor_component = 0;
        if (button == 2)
            show_value_menu();
        return;
    }
    if (sets_list() && index >= 70 && index <= 78) {
        const int position = index - 69;
        if (!mark_component(position)) {
            if (button == 2 && ui::popup_menu({QStringLiteral(" + Dodaj składnik")}) == 0)
                component_command(component_mode::add, position);
            return;
        }
        if (button == 2)
            show_value_menu();
    }
}

void RowEditor::select_component(int position)
{
    const PriceWindow& w = list_.controls();
    w.etb->hide();
    w.eta->hide();
    if (selected_item() == 0 || !sets_list() || position < 1 || position > 9)
        return;
    mark_component(position);
}

bool RowEditor::mark_component(int position)
{
    // Position must be 1 or more, since place 0 holds the slot; both callers see to that. A field
    // and a component are never marked together: marking one zeroes the other, because
    // etb_MouseDown and show_value_menu go by which of them is set.
    if (position > set_places || list_.list().set_components[position] == 0)
        return false;
    show_etb_over(list_.controls().eedit.value(position + 69));
    editor_.editor_component = position;
    editor_.editor_field = 0;
    return true;
}

void RowEditor::etb_MouseDown(int button, int shift)
{
    if (ceny().view_mode == 1)
        return;
    const bool ctrl = shift & 2;
    // With Ctrl, a left press on a component acts as the right button, while one on a field opens
    // its editor without the menu.
    if (button == 1 && ctrl && editor_.editor_component > 0)
        button = 2;
    if (button == 1 && ctrl && editor_.editor_field > 0) {
        open_field_editor();
        return;
    }
    if (button == 2)
        show_value_menu();
}

void RowEditor::show_value_menu()
{
    if (ceny().view_mode == 1 || selected_item() == 0)
        return;
    if (editor_.editor_component > 0) {
        const int k = ui::popup_menu(
            {QStringLiteral("Zmień składnik"), QStringLiteral("Dodaj skladnik"), QStringLiteral("Usuń składnik")});
        const int modes[] = {component_mode::change, component_mode::add, component_mode::remove};
        if (k >= 0 && k < 3)
            component_command(modes[k], editor_.editor_component);
        return;
    }
    if (editor_.editor_field > 0) {
        // Field 8 is cell 28; for a product its editor is itself a menu of groups, so the
        // one-entry menu is passed over.
        if (editor_.editor_field == 8 || ui::popup_menu({QStringLiteral("Edycja")}) == 0)
            open_field_editor();
    }
}

void RowEditor::store_typed_value()
{
    Ceny& c = ceny();
    const PriceWindow& w = list_.controls();
    // An open eta still holds the newest text, so it is carried to etb first; a popup choice has
    // already put its value in etb.
    if (w.eta->isVisible()) {
        w.eta->hide();
        eta_LostFocus();
    }
    const int item = selected_item();
    ui::ClickLabel* cell = w.eedit.value(editor_.editor_field + 20);
    if (!cell || item == 0)
        return;
    ui::set_caption(cell, ui::caption(w.etb));
    // The order matters: reading the files before the first write would bring back the value from
    // before the edit.
    list_.commit_row_editor(item);
    write_edit();
    read_price_files(c);
    write_edit();
}

void RowEditor::eta_LostFocus()
{
    const PriceWindow& w = list_.controls();
    ui::set_caption(w.etb, QStringLiteral("  ") + w.eta->text().trimmed());
    w.eta->hide();
}

void RowEditor::component_command(int mode, int argument)
{
    Ceny& c = ceny();
    ListState& list = list_.list();
    const PriceWindow& w = list_.controls();
    switch (mode) {
    case component_mode::change:
        // The place is remembered because the argument of the next command is the picked row, not
        // a place.
        editor_.component_target = argument;
        io::notices().status(QStringLiteral("Wybierz składnik"));
        list.component_picking = 1;
        list_.filtr4_disp(1);
        list.menu_filter = 0;
        list_.build_price_table();
        list_.open_page(first_product_page);
        show_strip(true);
        io::notices().close_status();
        break;
    case component_mode::apply_change: {
        io::notices().status(QStringLiteral("Zmiana składnika"));
        const PriceRow* row = list_.table().row(argument);
        // A row without a product changes nothing in the set, yet the picking still ends and the
        // set is selected again.
        if (row && row->product > 0)
            change_component(list.set_components, editor_.component_target, row->product);
        store_components_now();
        w.etb->hide();
        end_picking();
        write_edit();
        select_set_again();
        io::notices().close_status();
        break;
    }
    case component_mode::add:
        io::notices().message(QStringLiteral("Wybierz składnik"));
        // The room is checked before the picking starts, so a full set leaves the target and the
        // page as they were.
        if (component_count(list.set_components) >= set_places) {
            io::notices().message(QStringLiteral("Brak miejsca"));
            return;
        }
        editor_.component_target = argument;
        list.component_picking = 2;
        list_.open_page(first_product_page);
        w.etb->hide();
        show_strip(true);
        break;
    case component_mode::insert: {
        const PriceRow* row = list_.table().row(argument);
        if (row && row->product > 0)
            insert_component(list.set_components, editor_.component_target, row->product);
        store_components_now();
        end_picking();
        write_edit();
        select_set_again();
        // select_component needs the set's row selected on the sets page, so it can only follow
        // select_set_again.
        select_component(editor_.component_target);
        break;
    }
    case component_mode::remove:
        if (!remove_component(list.set_components, argument))
            return;
        store_components_now();
        w.etb->hide();
        write_edit();
        select_set_again();
        break;
    default:
        break;
    }
    (void)c;
}

}  // namespace ceny
