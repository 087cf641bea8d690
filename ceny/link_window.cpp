/*
 * Builds and runs the panel that links one set's price to another's. open takes the slot of the
 * selected row, and build lays out the source's components on the left and the set's own on the
 * right. A click on the switch or the set choice changes the link in the shared ceny() state,
 * saves the price files and then repaints or rebuilds the panel. powiazanie_disp takes its colours
 * and switch caption from the link flag, so it has to run after each change of the flag.
 */
#include "ceny/link_window.h"

#include "ceny/linked_sets.h"
#include "ceny/price_files.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "ceny/price_list.h"
#include "common/ui/control_table.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"

namespace ceny {

namespace {

constexpr int panel_width = 400;
constexpr int first_row_y = 80;
constexpr int row_height = 30;

ui::Look cell_look(QColor back, double size = 10)
{
    return {.size = size, .back = back, .fore = QColor(0, 0, 0), .align = Qt::AlignCenter,
            .placement = ui::placement::centre};
}

// The fixed controls use indexes 1 to 7 and the component cells follow from 8. They share one
// click handler that tells them apart by index alone, so a new fixed control would shift the
// arithmetic in build and powiazanie_Click.
const ui::Control<LinkPricesWindow> fixed_controls[] = {
    {.name = "powiazanie", .index = 1, .rect = {20, first_row_y, 150, 30}, .caption = "Wybierz zestaw",
     .look = cell_look(QColor(200, 200, 200)), .one = &LinkWindow::choose,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 2, .rect = {0, 40, panel_width, 3}, .look = {.back = QColor(100, 100, 100)},
     .one = &LinkWindow::strip,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 3, .rect = {panel_width - 35, 5, 30, 30}, .caption = " X",
     .look = {.size = 16, .bold = true, .back = QColor(254, 60, 60), .fore = QColor(254, 255, 255),
              .placement = ui::placement::centre},
     .one = &LinkWindow::close,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 4, .rect = {20, 5, 220, 30}, .caption = "Połącz ceny zestawów",
     .look = cell_look(QColor(100, 255, 100), 10), .one = &LinkWindow::aktywacja,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 5, .rect = {20, 50, 150, 20}, .caption = "Zestaw: ",
     .look = {.size = 8, .back = QColor(100, 180, 100), .fore = QColor(255, 255, 255)},
     .one = &LinkWindow::source_header,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 6, .rect = {230, 50, 150, 20}, .caption = "Zestaw: ",
     .look = {.size = 8, .back = QColor(100, 100, 180), .fore = QColor(255, 255, 255)},
     .one = &LinkWindow::own_header,
     .click = &LinkPricesWindow::powiazanie_Click},
    {.name = "powiazanie", .index = 7, .rect = {185, first_row_y, 30, 30}, .caption = ">",
     .look = cell_look(QColor(220, 220, 220), 12), .one = &LinkWindow::arrow,
     .click = &LinkPricesWindow::powiazanie_Click},
};

QString component_name(const Ceny& c, int n)
{
    const Product* p = c.find_product(n);
    return p ? p->item_name : QString();
}

// The slot's own caption wins; without one the set is named after its first component, and a slot
// with neither gives an empty text.
QString set_caption(const Ceny& c, int slot)
{
    const Slot s = c.menu_slots.value(slot);
    if (!s.slot_caption.isEmpty())
        return s.slot_caption;
    return s.slot_products.isEmpty() ? QString() : component_name(c, s.slot_products.first());
}

void save()
{
    write_price_files(ceny(), PriceForm::edit);
}

}  // namespace

LinkPricesWindow::LinkPricesWindow(PriceList& list) : list_(list) {}

// Lays the whole panel out again from the current state. It serves the first opening as well as a
// change of source, because another source can change the number of cells and so the panel's
// height.
void LinkPricesWindow::build(int set)
{
    const Ceny& c = ceny();
    set_ = set;
    const int source = link_source(c, set);
    QList<int> theirs = source > 0 ? set_components(c, source) : QList<int>{};
    if (theirs.size() < 2)
        theirs.clear();  // a source of one component has none to show
    const QList<int> mine = set_components(c, set);
    const int rows = std::max<int>(theirs.size(), mine.size());
    QWidget* efrm1 = list_.main_form();
    // The old panel is removed while its pointer still tells that there is one. The reset after it
    // then clears the pointers and both cell lists, which would otherwise go on naming controls of
    // the old panel and spoil the index arithmetic.
    if (panel)
        ui::remove_control(efrm1, QStringLiteral("powiazanie"), 0);
    static_cast<LinkWindow&>(*this) = LinkWindow{};
    // The longer of the two columns sets the height: three rows give 115 + 90 = 205, where the
    // rows reach from 80 to 170 and 35 pixels remain below.
    const int height = 115 + row_height * rows;
    // Centred in the main window; a panel higher than the window starts at its top edge instead of
    // above it.
    panel = static_cast<ui::ClickLabel*>(ui::make_look_control(
        efrm1, QStringLiteral("powiazanie"), 0,
        QRect((efrm1->width() - panel_width) / 2, std::max(0, (efrm1->height() - height) / 2), panel_width, height),
        QString(), {.back = QColor(160, 160, 160)}, QString(), false));
    ui::make_controls(panel, fixed_controls, *this);
    // The first source cell gets the same rectangle as this control, so the invitation to choose
    // is shown only when there are no source cells.
    ui::set_caption(choose, theirs.isEmpty() ? QStringLiteral("Wybierz zestaw") : QString());
    ui::set_caption(source_header, QStringLiteral("Zestaw: ") + (source > 0 ? set_caption(c, source) : QString()));
    ui::set_caption(own_header, QStringLiteral("Zestaw: ") + set_caption(c, set));
    // One running index spans both columns: with two source cells and three own cells, the source
    // takes 8 and 9 and the set 10 to 12.
    int index = 8;
    for (int r = 0; r < theirs.size(); ++r, ++index) {
        auto* cell = static_cast<ui::ClickLabel*>(ui::make_look_control(
            panel, QStringLiteral("powiazanie"), index, QRect(20, first_row_y + row_height * r, 150, 30),
            component_name(c, theirs[r]), cell_look(QColor(200, 200, 200)), QString(), false));
        cell->setProperty("tag", QStringLiteral("zrodlo"));
        ui::on_click(cell, [this](int i) { powiazanie_Click(i); });
        zrodlo << cell;
    }
    // One value for each own cell, so a click can use the cell's row as the index here.
    cell_values_ = QList<int>(mine.size(), 0);
    for (int r = 0; r < mine.size(); ++r, ++index) {
        auto* cell = static_cast<ui::ClickLabel*>(ui::make_look_control(
            panel, QStringLiteral("powiazanie"), index, QRect(230, first_row_y + row_height * r, 150, 30),
            component_name(c, mine[r]), cell_look(QColor(240, 240, 240)), QString(), false));
        // The row is padded to two digits: row 3 is tagged "tabela03".
        cell->setProperty("tag", QStringLiteral("tabela%1").arg(r, 2, 10, QLatin1Char('0')));
        ui::on_click(cell, [this](int i) { powiazanie_Click(i); });
        tabela << cell;
    }
    panel->show();
    panel->raise();
    powiazanie_disp();
}

void LinkPricesWindow::open()
{
    // Only a row that stands for a set has components to link; without a selected row or on
    // another kind of row no panel is built.
    const PriceRow* row = list_.table().row(list_.list().selected_row);
    if (!row || row->kind != RowKind::set)
        return;
    build(row->slot);
}

void LinkPricesWindow::powiazanie_Click(int index)
{
    Ceny& c = ceny();
    if (!panel)
        return;
    if (index == 3) {
        panel->hide();
        return;
    }
    // The flag is changed before the save, so the files written already carry the new state, and
    // the repaint then reads it back.
    if (index == 4) {
        toggle_link(c, set_);
        save();
        powiazanie_disp();
        return;
    }
    if (index == 1 || index == 5) {
        const QList<LinkSource> sources = link_sources(c);
        // Entry 0 of the menu is "brak", so entry k belongs to sources[k - 1]: entry 2 takes
        // sources[1]. A negative entry leaves the link as it was.
        const int entry = ui::popup_menu(link_source_menu(sources));
        if (entry < 0 || entry > sources.size())
            return;
        set_link_source(c, set_, entry == 0 ? 0 : sources[entry - 1].slot);
        save();
        build(set_);
        return;
    }
    // Turns the running index into a row of the own column. With two source cells, index 10 gives
    // row 0, while index 8 gives -2, so a click on a source cell does nothing.
    const int own = index - 8 - int(zrodlo.size());
    if (own >= 0 && own < cell_values_.size()) {
        // The cell's value is read and written back; values above 2 become 0.
        if (cell_values_[own] > 2)
            cell_values_[own] = 0;
        powiazanie_disp();
    }
}

void LinkPricesWindow::powiazanie_disp()
{
    if (!panel)
        return;
    const bool linked = link_flag(ceny(), set_) == 1;
    // This control belongs to the price list, not to the panel; it is tinted along with the link
    // state and may be absent.
    ui::ClickLabel* promd = list_.controls().promd;
    if (linked) {
        ui::set_caption(aktywacja, QStringLiteral("Rozłącz"));
        ui::set_colours(aktywacja, QColor(255, 100, 100), QColor(255, 255, 255));
        ui::set_font(aktywacja, QString(), 10, true);
        ui::set_colours(panel, QColor(255, 255, 255), QColor(255, 0, 0));
        ui::set_colours(arrow, QColor(255, 255, 255), QColor(255, 100, 100));
        if (promd)
            ui::set_back_colour(promd, QColor(255, 50, 50));
    } else {
        ui::set_caption(aktywacja, QStringLiteral("Połącz ceny zestawów"));
        ui::set_colours(aktywacja, QColor(100, 255, 100), QColor(50, 50, 50));
        ui::set_font(aktywacja, QString(), 10, false);
        ui::set_colours(panel, QColor(160, 160, 160), QColor(255, 255, 250));
        ui::set_colours(arrow, QColor(220, 220, 220), QColor(50, 50, 50));
        if (promd)
            ui::set_back_colour(promd, QColor(180, 180, 180));
    }
}

}  // namespace ceny
