// The buttons above the list: the list view, the price grouping, the editing step
// and the menu filter; and the name of a new group typed into eta.
#include "ceny/price_window.h"
#include "ceny/price_window_parts.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"
#include "ceny/price_groups.h"

namespace ceny {

using namespace window_parts;

void filtr1_Click()
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    c.list_view_mode = (c.list_view_mode + 1) % 3;
    const QColor looks[] = {QColor(160, 200, 220), QColor(200, 160, 100), QColor(255, 100, 100)};
    set_button_state(window_state().w.filtr1, c.list_view_mode == 2, looks[c.list_view_mode]);
    build_price_table();
    write_edit();
    emeni_Click(std::clamp(window_state().list.last_page, 1, page_count));
}

void set_price_grouping(int mode)
{
    Ceny& c = ceny();
    if (mode == 1) {
        set_button_state(window_state().w.filtr2, true, QColor(255, 100, 100));
        c.group_link_on = 1;
        io::notices().status(QStringLiteral("Grupowanie cen"));
    } else {
        set_button_state(window_state().w.filtr2, false, QColor(160, 225, 200));
        c.group_link_on = 0;
        if (mode == 0)
            io::notices().status(QStringLiteral("Ceny indywidualne"));
    }
    build_price_table();
    write_edit();
    read_price_files(c);
    refresh_list();
    io::notices().status(QStringLiteral("end"));
}

void filtr2_MouseDown(int button, int, int x, int y)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        set_price_grouping(ui::frame_code(window_state().w.filtr2) == framed_style ? 0 : 1);
        return;
    }
    if (button != 2)
        return;
    const QList<int> groups = named_groups(c);
    const int entry = ui::popup_menu(group_menu_text(c));
    if (entry == groups.size()) {
        // The name of the new group is typed where the mouse was.
        const QPoint at = window_state().w.filtr2->mapTo(window_state().w.eta->parentWidget(), QPoint(x / 15, y / 15));
        window_state().w.eta->setGeometry(std::max(0, at.x() - 100), at.y(), 150, 35);
        window_state().w.eta->setFont(QFont(QString(), 12));
        window_state().w.eta->setText(QStringLiteral("  nazwa grupy..."));
        window_state().w.eta->show();
        window_state().w.eta->raise();
        window_state().w.eta->setFocus();
        window_state().list.awaiting_group_name = 1;
    } else if (entry == groups.size() + 1) {
        const int chosen = ui::popup_menu(group_removal_text(c));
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

void eta_KeyPress(int key)
{
    if (key != 13)
        return;
    if (window_state().list.awaiting_group_name != 1) {
        price_window_services().typed_value.get().entered();
        return;
    }
    Ceny& c = ceny();
    window_state().list.awaiting_group_name = 0;
    window_state().w.eta->hide();
    const int number = add_group(c, window_state().w.eta->text());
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

void filtr3_Click(int button)
{
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 2) {
        if (ui::popup_menu(QStringLiteral("Edycja")) == 0) {
            window_state().w.kroklabel->show();
            window_state().w.kroklabel->raise();
            window_state().w.kroklabel_c->show();
            window_state().w.kroklabel_c->raise();
        }
        return;
    }
    if (button != 1)
        return;
    const bool on = ui::frame_code(window_state().w.filtr3) != framed_style;
    set_button_state(window_state().w.filtr3, on, on ? QColor(255, 100, 100) : QColor(160, 200, 220));
    window_state().list.edit_mode = on ? 1 : 0;
}

void kroklabel_c_Click()
{
    window_state().w.kroklabel->hide();
    window_state().w.kroklabel_c->hide();
    ui::set_caption(window_state().w.filtr3, money_text(ceny().price_step));
}

void filtr4_Click(int button)
{
    Ceny& c = ceny();
    if (!till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę."));
        return;
    }
    if (button == 1) {
        const QStringList entries = menu_filter_entries(c);
        const int entry = ui::popup_menu(entries.join(QLatin1Char('|')));
        if (entry < 0 || entry >= entries.size())
            return;
        window_state().list.menu_choice = entry + 1;
        window_state().list.menu_filter = menu_filter_of_entry(c, entry);
        if (window_state().list.menu_filter > 0) {
            filtr4_disp(0);
            io::notices().status(entries[entry]);
        } else {
            filtr4_disp(1);
            io::notices().status(QStringLiteral("Wszystkie produkty"));
        }
    }
    refresh_list();
    io::notices().status(QStringLiteral("end"));
}

void filtr4_disp(int state)
{
    if (state == 2)
        state = window_state().list.filter_display_state;
    window_state().list.filter_display_state = state == 0 ? 0 : 1;
    if (!window_state().w.filtr4)
        return;
    if (window_state().list.filter_display_state == 1) {
        set_button_state(window_state().w.filtr4, false, QColor(50, 120, 180));
        ui::set_fore_colour(window_state().w.filtr4, QColor(255, 255, 255));
    } else {
        set_button_state(window_state().w.filtr4, true, QColor(255, 100, 100));
        ui::set_fore_colour(window_state().w.filtr4, QColor(0, 0, 0));
    }
}

}  // namespace ceny
