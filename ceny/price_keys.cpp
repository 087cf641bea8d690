// The price window's keys: the page tabs, the view buttons, the wheel and scroll
// bar, the promotion buttons, the amount box etc and the row cells' presses.
#include "ceny/price_window.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"

#include <cmath>

namespace ceny {

// A page number outside 1 to page_count only hides upa. The table is not rebuilt here: show_page
// switches the visible area and the existing rows are redrawn.
void PriceView::open_page(int page)
{
    Ceny& c = ceny();
    if (upa)
        upa->hide();
    if (page < 1 || page > page_count)
        return;
    etb->hide();
    eta->hide();
    // While a component is being picked this clearing is skipped, so the editor's texts stay
    // through the page change. close_row_editor does not empty them either; it only removes the
    // marks.
    if (list_.component_picking == 0)
        clear_row_editor();
    show_page(page);
    if (list_.component_picking == 0)
        close_row_editor();
    if (c.view_mode == 1)
        services_.price_tags.get().start();
    // The edits are written before the files are read back into c; the other way round, edits held
    // only in c could be lost. The closing that follows redraws every row from what was read.
    write_edit();
    read_price_files(c);
    close_row_editor();
}

void PriceView::end_druk_Click(int)
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    set_view_mode(0);
}

void PriceView::end_druk2_Click(int)
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    set_view_mode(1);
}

void PriceView::efrm1_Click()
{
    close_row_editor();
}

void PriceView::ww_Click()
{
    close_row_editor();
}

// With no modifier key the wheel scrolls the page; with one it edits the selected row in the
// column under the pointer.
void PriceView::ww_MouseWheel(int index, int shift, int delta, QPoint at)
{
    Ceny& c = ceny();
    if (shift == 0) {
        const int page = std::clamp(index, 1, page_count);
        // Whole notches of 120 count, so a delta of 240 scrolls by 2 and one below 120 by 0.
        list_.list_scroll_offset =
            scrolled_offset(list_.list_scroll_offset, delta / 120, table_.page_row_count[page]);
        wheel_area(page)->move(0, list_.list_scroll_offset);
        // The signals are blocked so that setValue does not come back through a change handler
        // such as przewin_Change, which would round the offset to a multiple of 40: -130 gives the
        // value 3, and 3 would give back -120.
        const QSignalBlocker quiet(przewin);
        przewin->setValue(-list_.list_scroll_offset / 40);
        return;
    }
    // Values change only in the editing view, with a row selected and a vertical turn of the
    // wheel.
    if (c.view_mode == 1 || list_.selected_row == 0 || delta == 0)
        return;
    const bool sets = list_.current_page == sets_page;
    // The pointer's column, in the list's co-ordinates.
    const WheelColumn column = wheel_column(sets, at.x() + wheel_x_shift);
    const qint64 step = wheel_step(shift & 1, shift & 2, shift & 4, list_.price_difference);
    // Only the direction of the turn counts here, so a delta of 240 is still one step. The files
    // are written only when wheel_edit reports a change.
    if (wheel_edit(c, sets, selected_item(), column, delta > 0 ? 1 : -1, step))
        write_edit();
    render_row(list_.selected_row);
}

void PriceView::efrm3_MouseWheel(int shift, int delta, QPoint at)
{
    ww_MouseWheel(list_.current_page, shift, delta, at);
}

void PriceView::efrm1_MouseWheel(int shift, int delta, QPoint at)
{
    Ceny& c = ceny();
    if (c.view_mode != 0 || !kroklabel || !kroklabel->isVisible())
        return;
    // The sensitive area reaches 4 to the right of the step label and 30 below it.
    const QRect area = kroklabel->geometry().adjusted(0, 0, 4, 30);
    if (!area.contains(at))
        return;
    // A negative step_value_ means the step has not been taken from c yet. After that this handler
    // counts on from its own copy and writes each result to c.price_step.
    if (step_value_ < 0)
        step_value_ = c.price_step;
    // The step is in grosze: 1 with Shift, otherwise 10. It stops at zero, so 5 less 10 gives 0.
    const qint64 step = (shift & 1) ? 1 : 10;
    if (delta >= 120)
        step_value_ += step;
    else if (delta <= -120)
        step_value_ = std::max<qint64>(0, step_value_ - step);
    ui::set_caption(kroklabel, money_text(step_value_));
    c.price_step = step_value_;
}

// Enter ends the setting of the price step: the label goes and the filtr3 button shows the amount
// chosen.
void PriceView::ww_KeyPress(int key)
{
    if (key != 13 || !kroklabel->isVisible())
        return;
    kroklabel->hide();
    kroklabel_c->hide();
    ui::set_caption(filtr3, money_text(ceny().price_step));
}

void PriceView::przewin_Change(int value)
{
    // One unit of the scroll bar is 40 pixels of the list, and the area moves up as the value
    // grows: value 5 puts it at -200.
    list_.list_scroll_offset = -40 * value;
    if (QWidget* area = wheel_area(std::clamp(list_.current_page, 1, page_count)))
        area->move(0, list_.list_scroll_offset);
}

void PriceView::promc_Click(int)
{
    Ceny& c = ceny();
    const PriceRow* row = table_.row(list_.selected_row);
    if (!row || row->product <= 0)
        return;
    Product& p = c.product(row->product);
    // A product in a known group switches the whole group's flag, any other product its own. The
    // contains test also keeps the [] below from inserting an entry for a group number that has
    // none.
    if (p.extended.group > 0 && c.groups.contains(p.extended.group)) {
        qint32& flag = c.groups[p.extended.group].group_in_promotion;
        flag = flag == 1 ? 0 : 1;
        // With the group link on, the template is applied to every item, so the switched flag can
        // reach all products and not just the one selected.
        if (c.group_link_on == 1)
            for (int i = 1; i <= c.item_count && i < c.products.size(); ++i)
                apply_group_template(c, i);
    } else {
        p.extended.promotion = p.extended.promotion == 1 ? 0 : 1;
    }
    write_edit();
    render_row(list_.selected_row);
}

void PriceView::promd_Click(int)
{
    services_.linked_prices.get().open();
}

void PriceView::etc_KeyPress(int key)
{
    if (list_.selection_active == 1)
        list_.selection_active = 0;
    if (key != 13)
        return;
    // The amount typed is the pending lowest price.
    Ceny& c = ceny();
    bool ok = false;
    // A comma is accepted as the decimal sign, so "12,50" becomes 12.5 and is stored as 1250
    // grosze. llround is needed because 0.29 * 100 comes out just under 29.
    const double value = etc->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    etc->hide();
    // Text that is no number, or a box opened without a product, closes the box and stores
    // nothing.
    if (!ok || etc_product_ <= 0)
        return;
    store_pending_mini(c, etc_product_, std::llround(value * 100.0));
    write_edit();
    // value gives 0 for a product that has no row in the table, and then there is nothing to
    // redraw.
    if (const int r = table_.product_row.value(etc_product_))
        render_row(r);
}

// Leaving the box drops the amount typed; only Enter stores it.
void PriceView::etc_LostFocus()
{
    if (etc)
        etc->hide();
}

// A left press on a set's row: the set is selected, and the columns of the
// discount (with Ctrl), the square and the mode change it.
void PriceView::set_row_down(PriceRow* row, int r, int index, SetColumn column)
{
    Ceny& c = ceny();
    // Closing clears the marks of all rows, so it has to come before this row is marked. It
    // redraws the rows without rebuilding the table, so the row pointer stays valid.
    close_row_editor();
    row->marked = true;
    list_.selected_row = r;
    list_.selection_active = 1;
    const int s = row->slot;
    list_.set_components = {};
    // Place 0 holds the slot number and places 1 to 8 its products: slot 12 with products 5 and 7
    // begins 12, 5, 7.
    list_.set_components[0] = s;
    const QList<int> places = c.menu_slots.value(s).slot_products;
    for (int j = 0; j < 8 && j < places.size(); ++j)
        list_.set_components[j + 1] = places[j];
    // Ctrl on the discount column gives the set the current step as its discount. The second
    // closing removes the mark again, but selected_row and the components stay set.
    if (column == SetColumn::discount && list_.edit_mode == 1) {
        set_discount_to_step(c, s);
        write_edit();
        close_row_editor();
        return;
    }
    bool changed = false;
    // Slots from 400 up have no mode to change; render_set hides their mode cells as well.
    if (column == SetColumn::mode && c.view_mode == 0 && s < 400) {
        cycle_set_mode(c, s);
        changed = true;
    }
    if (column == SetColumn::square) {
        toggle_set_square(c, s);
        changed = true;
    }
    render_row(r);
    if (changed)
        write_edit();
    services_.price_tags.get().take_control(index);
    set_view_mode(c.view_mode);
}

// A left press on a product's row: selected, its new price stepped, or taken as
// the component being picked.
void PriceView::product_row_down(PriceRow* row, int r, int index, int shift, bool ctrl_alone, int x)
{
    Ceny& c = ceny();
    const int p = row->product;
    // x is in the list's co-ordinates, with the cell's offset already added. This range covers
    // enowacena, whose presses arrive from 3600 up.
    if (ctrl_alone && x > 3550 && x < 4450 && list_.edit_mode == 1) {
        close_row_editor();
        step_new_price(c, p);
        write_edit();
    } else {
        // While a component is being picked, the press hands this row to the composition window
        // and selects nothing.
        if (list_.component_picking == 1 || list_.component_picking == 2) {
            services_.composition.get().component_command(
                list_.component_picking == 1 ? component_mode::apply_change : component_mode::insert, r);
            return;
        }
        // Shift alone leaves the earlier marks in place, so several rows can be marked one after
        // another and moved together by the row menu.
        if (shift != 1)
            close_row_editor();
    }
    group_takes_new_price(c, p);
    row->marked = true;
    list_.selected_row = r;
    list_.selection_active = 1;
    render_row(r);
    services_.price_tags.get().take_control(index);
    set_view_mode(c.view_mode);
}

// The entries of a product row's menu (the separators count).
namespace row_entry {
inline constexpr int positioning = 0;
inline constexpr int printing = 2;
inline constexpr int move = 4;
inline constexpr int remove = 6;
}  // namespace row_entry

// A right press on a row: the printing view, or the product's menu.
void PriceView::row_menu(PriceRow* row, bool sets)
{
    Ceny& c = ceny();
    if (sets) {
        if (ui::popup_menu({QStringLiteral("Drukowanie cen")}) == 0)
            set_view_mode(1);
        return;
    }
    // The number is taken now because the commands below can rebuild the table, after which row
    // would point at a row that is gone.
    const int p = row->product;
    if (list_.selected_row == 0) {
        if (ui::popup_menu({QStringLiteral("Drukowanie cen")}) == 0)
            set_view_mode(1);
        return;
    }
    const int entry = ui::popup_menu(ui::separated({QStringLiteral("Pozycjonowanie"), QStringLiteral("Drukowanie cen"),
                                                   QStringLiteral("Przenieś do.."),
                                                   QStringLiteral("Usuń ") + c.products.value(p).item_name}));
    switch (entry) {
    case row_entry::positioning: {
        services_.grouping.get().grouping_off();
        upa->show();
        upa->raise();
        // The row is looked up again by product number, so it is right even if switching the
        // grouping off built the table anew.
        const int own = table_.product_row.value(p);
        if (PriceRow* target = table_.row(own)) {
            list_.selection_active = 1;
            list_.selected_row = own;
            target->marked = true;
            render_row(own);
        }
        break;
    }
    case row_entry::printing:
        set_view_mode(1);
        break;
    case row_entry::move: {
        QStringList pages;
        for (int page = 2; page <= page_count; ++page)
            pages << ui::caption(tab(page));
        // The texts begin with page 2 and every second entry is a separator, so halving the choice
        // gives the place in pages: page 4 is the third text, entry 4, and 2 is passed on.
        const int chosen = ui::popup_menu(ui::separated(pages));
        if (chosen < 0)
            break;  // dismissed: nothing moves
        io::notices().status(QStringLiteral("Przenoszenie..."));
        // The cells are hidden while table_ still describes them; after the rebuild it holds other
        // rows.
        for (const PriceRow& each : table_.rows)
            hide_row_cells(each);
        move_marked_to_page(c, table_, chosen / 2);
        build_price_table();
        close_row_editor();
        write_edit();
        io::notices().close_status();
        break;
    }
    case row_entry::remove:
        delete_product(c, p);
        write_edit();
        c.till_to_open = c.selected_till;
        break;
    default:
        break;
    }
}

// The common end of the presses on all cells of a row. Each cell adds its own offset first, so x
// tells the column whichever cell was hit.
void PriceView::enazwa_MouseDown(int index, int button, int shift, int x, int)
{
    if (upa)
        upa->hide();
    const int r = table_.row_of_control(index);
    PriceRow* row = table_.row(r);
    if (!row)
        return;
    const bool ctrl_alone = shift == 2;
    const bool sets = list_.current_page == sets_page;
    if (button == 1 && sets) {
        // A press that meets none of the ranges just selects the set, as does one on the discount
        // without Ctrl. From ecenamaq a press at 20 arrives as 5725 and means the square.
        SetColumn column = SetColumn::name;
        if (ctrl_alone && x > 4600 && x < 5250)
            column = SetColumn::discount;
        else if (x > 5400 && x < 6100)
            column = SetColumn::square;
        else if (x > 6165 && x < 6840)
            column = SetColumn::mode;
        set_row_down(row, r, index, column);
        return;
    }
    if (button == 1) {
        product_row_down(row, r, index, shift, ctrl_alone, x);
        return;
    }
    if (button == 2)
        row_menu(row, sets);
}

void PriceView::select_set_row(int control)
{
    if (upa)
        upa->hide();
    const int r = table_.row_of_control(control);
    if (PriceRow* row = table_.row(r))
        set_row_down(row, r, control, SetColumn::name);
}

void PriceView::erodzaj_MouseDown(int index, int button, int shift, int x, int y)
{
    // The press goes to the row first, so the row is selected before the unit menu opens. With
    // 4605 added, x lies beyond the new price's range, so Ctrl does not step the price here.
    forward(index, button, shift, x, y, 4605);
    if (shift != 2)
        return;
    Ceny& c = ceny();
    const int entry =
        ui::popup_menu({QStringLiteral("szt."), QStringLiteral("1/2"), QStringLiteral("waga"), QStringLiteral("max")});
    // A dismissed menu gives a negative entry and changes no unit; the files are written all the
    // same.
    if (entry >= 0 && entry <= 3) {
        const PriceRow* row = table_.row(table_.row_of_control(index));
        if (row)
            set_pending_unit_kind(c, row->product, entry);
        render_row(list_.selected_row);
    }
    write_edit();
}

void PriceView::ecenamax_MouseDown(int index, int button, int shift, int x, int y)
{
    if (ui::ClickLabel* box = cell(ecenamax, index)) {
        const QPoint corner = box->mapTo(efrm3->window(), QPoint(0, 0));
        etc->setGeometry(corner.x() + 6, corner.y() + 6, box->width(), box->height());
        // The caption is an amount followed by "zł.", and only the part before the space is read.
        // A text that is no number gives 0.
        const QString shown = ui::caption(box).section(QLatin1Char(' '), 0, 0);
        etc->setText(money_text(std::llround(shown.toDouble() * 100.0)));
        etc->show();
        etc->raise();
        etc->setFocus();
        const PriceRow* row = table_.row(table_.row_of_control(index));
        // Remembers whose price the box edits; with 0, Enter stores nothing.
        etc_product_ = row ? row->product : 0;
    }
    // Runs after the box is shown. In the printing view, selecting the row ends in set_view_mode,
    // which hides the box again through eedit_off.
    forward(index, button, shift, x, y, 5355);
}

void PriceView::move_product(int direction)
{
    // The qualified name is needed: inside the class, plain move_product would mean this method.
    const QList<int> rows = ceny::move_product(ceny(), table_, list_, direction);
    if (rows.isEmpty())
        return;
    // The marks are cleared first and the selected row is marked afterwards, then the rows that
    // changed are drawn.
    close_row_editor();
    if (PriceRow* row = table_.row(list_.selected_row))
        row->marked = true;
    list_.selection_active = 1;
    for (int r : rows)
        render_row(r);
}

void PriceView::commit_row_editor(int k)
{
    QMap<int, QString> fields;
    for (int i = 21; i <= 27; ++i)
        if (ui::ClickLabel* e = eedit.value(i))
            fields[i] = ui::caption(e);
    // Fields 21 to 27 are the editor's value column. A field without a control is missing from the
    // map rather than empty.
    ceny::commit_row_editor(ceny(), list_.current_page == sets_page, k, fields);
}

void PriceView::upa_UpClick(int)
{
    move_product(1);
}

void PriceView::upa_DownClick(int)
{
    move_product(2);
}

}  // namespace ceny
