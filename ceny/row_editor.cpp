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

// The price list the window lies over, given by the wiring.
PriceList* g_price_list = nullptr;

EditorState g_editor;
QWidget* g_strip = nullptr;  // etlo: the grey strip while a component is picked

bool sets_list()
{
    return g_price_list->list().current_page == sets_page;
}

// The product or slot of the selected row; 0 without one.
int selected_item()
{
    const PriceRow* row = g_price_list->table().row(g_price_list->list().selected_row);
    if (!row || !row->marked)
        return 0;
    return row->kind == RowKind::set ? row->slot : row->product;
}

void write_edit()
{
    write_price_files(ceny(), PriceForm::edit);
}

void show_etb_over(ui::ClickLabel* cell)
{
    const PriceWindow& w = g_price_list->controls();
    w.etb->setGeometry(cell->geometry());
    ui::set_caption(w.etb, QStringLiteral("  ") + ui::caption(cell).trimmed());
    w.etb->show();
    w.etb->raise();
}

void show_strip(bool on)
{
    QWidget* efrm1 = g_price_list->main_form();
    if (!g_strip || g_strip->parentWidget() != efrm1) {
        g_strip = ui::make_control<QWidget>(efrm1, QStringLiteral("etlo"), 0, QRect(0, 0, efrm1->width(), 8));
        g_strip->setAutoFillBackground(true);
        ui::set_back_colour(g_strip, QColor(170, 170, 170));
    }
    g_strip->setVisible(on);
    if (on)
        g_strip->raise();
    if (ui::ClickLabel* sets = g_price_list->controls().tab(sets_page))
        sets->setVisible(!on);
}

// The set's row selected again after a change of its composition.
void select_set_again()
{
    const int slot = g_price_list->list().set_components[0];
    g_price_list->show_page(sets_page);
    const int control = g_price_list->table().slot_control.value(slot);
    if (control > 0)
        g_price_list->press_row(control, 1, 0, 15 * 20, 15 * 10);
}

void end_picking()
{
    g_price_list->list().component_picking = 0;
    g_price_list->show_menu_filter(0);
    g_price_list->list().menu_filter = g_price_list->list().menu_choice;
    g_price_list->rebuild();
    show_strip(false);
}

void store_components_now()
{
    store_components(ceny(), g_price_list->list().set_components);
}

void open_field_editor()
{
    Ceny& c = ceny();
    const PriceWindow& w = g_price_list->controls();
    const int cell_index = g_editor.editor_field + 20;
    ui::ClickLabel* cell = w.eedit.value(cell_index);
    const int item = selected_item();
    if (!cell || item == 0)
        return;
    const bool sets = sets_list();
    if ((sets && cell_index == 23) || (!sets && cell_index == 24)) {
        const QString file = ui::prompt().choose_file({QStringLiteral("Wybierz plik"), QString(), QStringLiteral("*.*")});
        if (file.isEmpty())
            return;
        const QString name = file.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        ui::set_caption(cell, name);
        ui::set_caption(w.etb, name);
        g_price_list->commit_row_editor(item);
        write_edit();
        return;
    }
    if (!sets && cell_index == 26) {
        const int k = ui::popup_menu(QStringLiteral("A|B|C|D|E|F|G"));
        if (k < 0)
            return;
        const QString letter = QStringLiteral("  ") + QChar(QLatin1Char('A').unicode() + k);
        ui::set_caption(cell, letter);
        ui::set_caption(w.etb, letter);
        store_typed_value();
        return;
    }
    if (!sets && cell_index == 27) {
        const int k = ui::popup_menu(QStringLiteral("Tak|nie"));
        if (k < 0)
            return;
        c.product(item).product_in_promotion = k == 0 ? 1 : 0;
        g_price_list->render_row(g_price_list->list().selected_row);
        w.etb->hide();
        write_edit();
        return;
    }
    if (!sets && cell_index == 28) {
        const QList<int> groups = named_groups(c);
        QStringList entries{QStringLiteral("Brak")};
        for (int g : groups)
            entries << c.groups.value(g).group_name;
        const int k = ui::popup_menu(entries.join(QLatin1Char('|')));
        if (k < 0)
            return;
        if (k == 0) {
            ui::set_caption(cell, QStringLiteral(" - - -"));
            ui::set_caption(w.etb, QStringLiteral(" - - -"));
            c.product(item).item_group = 0;
        } else {
            const int g = groups[k - 1];
            ui::set_caption(cell, QStringLiteral("   ") + c.groups.value(g).group_name);
            ui::set_caption(w.etb, QStringLiteral("   ") + c.groups.value(g).group_name);
            c.product(item).item_group = g;
            apply_group_template(c, item);
        }
        g_price_list->commit_row_editor(item);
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

class WindowComposition final : public SetComposition {
public:
    void component_chosen(int row, int code) override { component_command(code, row); }
};

}  // namespace

EditorState& editor_state()
{
    return g_editor;
}

void eedit_MouseDown(int index, int button, int shift)
{
    Ceny& c = ceny();
    const PriceWindow& w = g_price_list->controls();
    w.etb->hide();
    w.eta->hide();
    const int item = selected_item();
    if (!sets_list() && index == 27 && (shift & 2)) {
        const PriceRow* row = g_price_list->table().row(g_price_list->list().selected_row);
        if (!row || row->product <= 0)
            return;
        qint32& flag = c.product(row->product).product_in_promotion;
        flag = flag == 0 ? 1 : 0;
        g_price_list->render_row(g_price_list->list().selected_row);
        write_edit();
        return;
    }
    if (item == 0)
        return;
    if (index >= 21 && index <= 30) {
        ui::ClickLabel* title = w.eedit.value(index - 18);
        ui::ClickLabel* cell = w.eedit.value(index);
        if (!title || !cell || ui::caption(title).isEmpty())
            return;
        show_etb_over(cell);
        g_editor.editor_field = index - 20;
        g_editor.editor_component = 0;
        if (button == 2)
            etb_MouseDown(2, shift);
        return;
    }
    if (sets_list() && index >= 70 && index <= 78) {
        const int position = index - 69;
        ui::ClickLabel* cell = w.eedit.value(index);
        if (position > set_places || g_price_list->list().set_components[position] == 0) {
            if (button == 2 && ui::popup_menu(QStringLiteral(" + Dodaj składnik")) == 0)
                component_command(3, position);
            return;
        }
        show_etb_over(cell);
        g_editor.editor_component = position;
        g_editor.editor_field = 0;
        if (button == 2)
            etb_MouseDown(2, shift);
    }
}

void etb_MouseDown(int button, int shift)
{
    if (ceny().view_mode == 1)
        return;
    const bool ctrl = shift & 2;
    if (button == 1 && ctrl && g_editor.editor_component > 0)
        button = 2;
    if (button == 1 && ctrl && g_editor.editor_field > 0) {
        open_field_editor();
        return;
    }
    if (button != 2 || selected_item() == 0)
        return;
    if (g_editor.editor_component > 0) {
        const int k = ui::popup_menu(QStringLiteral("Zmień składnik|Dodaj skladnik|Usuń składnik"));
        const int modes[] = {1, 3, 5};
        if (k >= 0 && k < 3)
            component_command(modes[k], g_editor.editor_component);
        return;
    }
    if (g_editor.editor_field > 0) {
        if (g_editor.editor_field == 8 || ui::popup_menu(QStringLiteral("Edycja")) == 0)
            open_field_editor();
    }
}

void store_typed_value()
{
    Ceny& c = ceny();
    const PriceWindow& w = g_price_list->controls();
    if (w.eta->isVisible()) {
        w.eta->hide();
        eta_LostFocus();
    }
    const int item = selected_item();
    ui::ClickLabel* cell = w.eedit.value(g_editor.editor_field + 20);
    if (!cell || item == 0)
        return;
    ui::set_caption(cell, ui::caption(w.etb));
    g_price_list->commit_row_editor(item);
    write_edit();
    read_price_files(c);
    write_edit();
}

void eta_LostFocus()
{
    const PriceWindow& w = g_price_list->controls();
    ui::set_caption(w.etb, QStringLiteral("  ") + w.eta->text().trimmed());
    w.eta->hide();
}

void component_command(int mode, int argument)
{
    Ceny& c = ceny();
    ListState& list = g_price_list->list();
    const PriceWindow& w = g_price_list->controls();
    switch (mode) {
    case 1:
        g_editor.component_target = argument;
        io::notices().status(QStringLiteral("Wybierz składnik"));
        list.component_picking = 1;
        g_price_list->show_menu_filter(1);
        list.menu_filter = 0;
        g_price_list->rebuild();
        g_price_list->show_page(2);
        show_strip(true);
        io::notices().status(QStringLiteral("end"));
        break;
    case 2: {
        io::notices().status(QStringLiteral("Zmiana składnika"));
        const PriceRow* row = g_price_list->table().row(argument);
        if (row && row->product > 0)
            change_component(list.set_components, g_editor.component_target, row->product);
        store_components_now();
        w.etb->hide();
        end_picking();
        write_edit();
        select_set_again();
        io::notices().status(QStringLiteral("end"));
        break;
    }
    case 3:
        io::notices().message(QStringLiteral("Wybierz składnik"));
        if (component_count(list.set_components) >= set_places) {
            io::notices().message(QStringLiteral("Brak miejsca"));
            return;
        }
        g_editor.component_target = argument;
        list.component_picking = 2;
        g_price_list->show_page(2);
        w.etb->hide();
        show_strip(true);
        break;
    case 4: {
        const PriceRow* row = g_price_list->table().row(argument);
        if (row && row->product > 0)
            insert_component(list.set_components, g_editor.component_target, row->product);
        store_components_now();
        end_picking();
        write_edit();
        select_set_again();
        eedit_MouseDown(g_editor.component_target + 69, 1, 0);
        break;
    }
    case 5:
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

void provide_set_composition(PriceList& list)
{
    g_price_list = &list;
    static WindowComposition composition;
    price_window_services().composition.set(&composition);
}

}  // namespace ceny
