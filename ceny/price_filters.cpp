// The buttons above the list: the list view, the price grouping, the editing step
// and the menu filter; and the name of a new group typed into eta.
#include "ceny/price_window.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"
#include "ceny/price_groups.h"

namespace ceny {

// Steps the view through 0, 1, 2 and back to 0, with one colour for each; the button is set on
// only in view 2. The table is rebuilt before the page is opened because the number of pages may
// differ between views. page_count must be at least 1 here, as std::clamp needs a low bound not
// above its high one.
void PriceView::filtr1_Click(int)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    c.list_view_mode = (c.list_view_mode + 1) % 3;
    const QColor looks[] = {QColor(160, 200, 220), QColor(200, 160, 100), QColor(255, 100, 100)};
    set_button_state(filtr1, c.list_view_mode == 2, looks[c.list_view_mode]);
    build_price_table();
    write_edit();
    open_page(std::clamp(list_.last_page, 1, page_count));
}

// A mode that is neither grouped nor individual switches grouping off without a status text.
void PriceView::set_price_grouping(Grouping mode)
{
    Ceny& c = ceny();
    if (mode == Grouping::grouped) {
        set_button_state(filtr2, true, QColor(255, 100, 100));
        c.group_link_on = 1;
        io::notices().status(QStringLiteral("Grupowanie cen"));
    } else {
        set_button_state(filtr2, false, QColor(160, 225, 200));
        c.group_link_on = 0;
        if (mode == Grouping::individual)
            io::notices().status(QStringLiteral("Ceny indywidualne"));
    }
    build_price_table();
    // The write has to come before the read: read_price_files fills the tables from the working
    // pair, so a change not yet written would be replaced by the old contents.
    write_edit();
    read_price_files(c);
    refresh_list();
    io::notices().close_status();
}

void PriceView::filtr2_MouseDown(int, int button, int, int x, int y)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        // The button's frame is the record of the present state: a framed button means grouping is
        // on, so the click turns it off, and the other way round.
        set_price_grouping(ui::frame_code(filtr2) == framed_style ? Grouping::individual : Grouping::grouped);
        return;
    }
    if (button != 2)
        return;
    const QList<int> groups = named_groups(c);
    const int entry = ui::popup_menu(group_menu(c));
    // Entries below groups.size() do nothing here, the next one adds a group and the one after it
    // removes one. With three named groups these are entries 3 and 4, so group_menu must keep that
    // order.
    if (entry == groups.size()) {
        // The name of the new group is typed where the mouse was.
        const QPoint at = filtr2->mapTo(eta->parentWidget(), QPoint(x / 15, y / 15));
        eta->setGeometry(std::max(0, at.x() - 100), at.y(), 150, 35);
        eta->setFont(QFont(QString(), 12));
        eta->setText(QStringLiteral("  nazwa grupy..."));
        eta->show();
        eta->raise();
        eta->setFocus();
        list_.awaiting_group_name = 1;
    } else if (entry == groups.size() + 1) {
        const int chosen = ui::popup_menu(group_removal_menu(c));
        // Entry 0 of this menu is not a group, so entry 1 stands for groups[0]. A cancelled or
        // out-of-range choice leaves the tables alone.
        if (chosen < 1 || chosen > groups.size())
            return;
        const QString name = remove_group(c, groups[chosen - 1]);
        io::notices().message(QStringLiteral("Usuwanie grupy ") + name);
        build_price_table();
        write_edit();
        read_price_files(c);
        refresh_list();
    }
}

// eta serves two purposes, and awaiting_group_name tells which one Enter (13) completes: a group
// name, or a typed value handed to store_typed_value.
void PriceView::eta_KeyPress(int key)
{
    if (key != 13)
        return;
    if (list_.awaiting_group_name != 1) {
        services_.typed_value.get().store_typed_value();
        return;
    }
    Ceny& c = ceny();
    // Cleared before the group is added, so that even when there is no room the next Enter in eta
    // goes back to storing a typed value.
    list_.awaiting_group_name = 0;
    eta->hide();
    const int number = add_group(c, eta->text());
    if (number == 0) {
        io::notices().message(QStringLiteral("Brak miejsca"));
        return;
    }
    io::notices().message(QStringLiteral("Dodano grupę ") + c.groups.value(number).group_name);
    write_edit();
    read_price_files(c);
    write_edit();
    refresh_list();
}

void PriceView::filtr3_Click(int, int button, int, int, int)
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 2) {
        // The menu has a single entry, so 0 means it was chosen and anything else leaves the step
        // labels hidden. This branch does not change the editing mode.
        if (ui::popup_menu({QStringLiteral("Edycja")}) == 0) {
            kroklabel->show();
            kroklabel->raise();
            kroklabel_c->show();
            kroklabel_c->raise();
        }
        return;
    }
    if (button != 1)
        return;
    const bool on = ui::frame_code(filtr3) != framed_style;
    set_button_state(filtr3, on, on ? QColor(255, 100, 100) : QColor(160, 200, 220));
    list_.edit_mode = on ? 1 : 0;
}

// Closes the step labels and shows the price step now in force as the caption of filtr3.
void PriceView::kroklabel_c_Click(int)
{
    kroklabel->hide();
    kroklabel_c->hide();
    ui::set_caption(filtr3, money_text(ceny().price_step));
}

void PriceView::filtr4_Click(int, int button, int, int, int)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        const QStringList entries = menu_filter_entries(c);
        const int entry = ui::popup_menu(entries);
        if (entry < 0 || entry >= entries.size())
            return;
        // menu_choice counts from 1 while entry counts from 0, so the first entry is stored as 1.
        // The filter value comes from menu_filter_of_entry, and only a value above 0 narrows the
        // list.
        list_.menu_choice = entry + 1;
        list_.menu_filter = menu_filter_of_entry(c, entry);
        if (list_.menu_filter > 0) {
            filtr4_disp(0);
            io::notices().status(entries[entry]);
        } else {
            filtr4_disp(1);
            io::notices().status(QStringLiteral("Wszystkie produkty"));
        }
    }
    refresh_list();
    io::notices().close_status();
}

// State 0 shows the filter as active, 2 repeats the last stored state, and any other value means
// all products.
void PriceView::filtr4_disp(int state)
{
    if (state == 2)
        state = list_.filter_display_state;
    // Stored before the button is checked, so a call made while filtr4 does not exist is still
    // remembered and a later call with 2 can show it.
    list_.filter_display_state = state == 0 ? 0 : 1;
    if (!filtr4)
        return;
    if (list_.filter_display_state == 1) {
        set_button_state(filtr4, false, QColor(50, 120, 180));
        ui::set_fore_colour(filtr4, QColor(255, 255, 255));
    } else {
        set_button_state(filtr4, true, QColor(255, 100, 100));
        ui::set_fore_colour(filtr4, QColor(0, 0, 0));
    }
}

}  // namespace ceny
