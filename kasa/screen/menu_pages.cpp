/*
 * Builds the four menu pages with one routine and a table of what differs between them, and keeps
 * each in a static struct chosen by its page number. The four public builders only fix that
 * number; build_menu_page makes the form, its keys and twenty product buttons, fills the buttons
 * from the menu tables and leaves all pages hidden. menu_page first runs the builds that still
 * wait, while built_menu_page returns the struct as it stands. When a form is destroyed its struct
 * is emptied, so that no pointers to dead controls remain.
 */
#include "kasa/screen/menu_pages.h"

#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/screen/virtual_restaurant_page.h"

#include "common/ui/built_later.h"

namespace screen {

namespace {

// page has to be 0 to 3; it is not checked. The structs stay at one address, so a reference handed
// out earlier sees the new contents after a rebuild.
MenuPage& page_struct(int page)
{
    static MenuPage pages[4];
    return pages[page];
}

// What tells the four pages apart: their names, grid block and name tag.
struct PageCopy {
    const char* form;
    const char* background;
    const char* zamknij;
    const char* tabs[4];
    const char* polowa;
    const char* opakowanie;
    const char* brak;
    const char* kasa;
    // First element number of the page's grid, 100 apart so that the blocks of 0 to 34 within each
    // page never meet.
    int offset;
    // Given to make_cell as the tag's first caption and to fill_page_cell as the page's own tag
    // text.
    const char* tag;
};

// The position in this table is the page number, so the order of the rows must not change.
const PageCopy page_copies[] = {
    {"frm2", "tloe", "azamknij", {"amenua", "amenub", "amenuc", "amenud"}, "apolowa", "aopakowanie", "abrak", "akasa",
     0, " podreczne "},
    {"frm4", "tlof", "bzamknij", {"bmenua", "bmenub", "bmenuc", "bmenud"}, "bpolowa", "bopakowanie", "bbrak", "bkasa",
     100, " Pizza "},
    {"frm5", "tlog", "czamknij", {"cmenua", "cmenub", "cmenuc", "cmenud"}, "cpolowa", "copakowanie", "cbrak", "ckasa",
     200, " Pizza "},
    {"frm25", "tloh", "dzamknij", {"dmenua", "dmenub", "dmenuc", "dmenud"}, "dpolowa", "dopakowanie", "dbrak",
     "dkasa", 300, " Pizza "},
};

const Look background{.back = QColor(200, 200, 255), .stretch = true};

// The four tabs; the page's own is marked selected (page d splits the marks
// between NAPOJE and WIECZÓR).
Look tab_look(int page, int tab)
{
    // The first and last tabs change shade on their own page; the two between keep one colour on
    // every page.
    const QColor backs[] = {page == 0 ? QColor(200, 255, 255) : QColor(190, 245, 245), QColor(255, 200, 200),
                            QColor(200, 255, 200), page == 3 ? QColor(180, 180, 180) : QColor(150, 150, 150)};
    Look l = key_look(backs[tab]);
    const bool own = tab == page;
    // On page 1 tab 1 is both bold and framed; on page 3 tab 2 is bold while tab 3 has the frame
    // and the emphasis.
    l.bold = page == 3 ? tab == 2 : own;
    if (own) {
        l.frame = frame_selected_tab;
        l.emphasis = true;
    }
    return l;
}

// Several lines are allowed because "Transakcja odłożona" has to fit a key 120 wide.
Look held_key()
{
    Look l = modifier_key({255, 0, 0});
    l.fore = QColor(255, 255, 255);
    l.multi_line = true;
    return l;
}

// Can run again for a page already built: the struct is emptied and filled anew with the tables'
// present contents.
const MenuPage& build_menu_page(int page, QWidget* owner)
{
    const PageCopy& copy = page_copies[page];
    // The form leaves the left 330 of the screen free: on a screen 1024 wide it runs from 330 and
    // is 694 wide.
    QWidget* form = make_page_form(owner, QLatin1String(copy.form),
                                   QString(29, QLatin1Char(' ')) + QStringLiteral("Wydawka Wirmola"),
                                   {330, 0, screen_w() - 330, screen_h()});
    keep_order_lines_beside(form);
    MenuPage& p = page_struct(page);
    // Emptying comes before the controls are made, because the tabs and cells are collected in
    // lists and a rebuild would otherwise add to the old ones.
    p = {.page = page, .form = form};
    // The comparison matters after a rebuild: an older form destroyed later must not empty the
    // struct that by then describes the new one. The captured form is only compared, never used.
    QObject::connect(form, &QObject::destroyed, [page, form] {
        if (page_struct(page).form == form)
            page_struct(page) = {};
    });

    using P = MenuPage;
    using A = MenuPageActions;
    // The page's own tab raises nothing.
    const auto tab_click = [page](int tab, ui::RowAction click) { return tab == page ? ui::RowAction{} : click; };
    // The tabs go into the list menu without names, so their rows stand in page order and the
    // position in the list tells which tab it is.
    const ui::Control<MenuPage> controls[] = {
        {.name = copy.background, .rect = {0, 0, 1000, 1000}, .look = background, .one = &P::background,
         .act = ui::press_runs<&reset_screen>},
        {.name = copy.zamknij, .rect = {620, 10, 50, 50}, .caption = "X", .look = close_key(fore_colour_or_default(till_window().tlo3)), .one = &P::zamknij,
         .act = ui::act<&A::zamknij_Click>},
        {.name = copy.tabs[0], .rect = {10, 5, 140, 60}, .caption = "MENU", .look = tab_look(page, 0),
         .many = &P::menu, .act = tab_click(0, ui::act<&A::menua_Click>)},
        {.name = copy.tabs[1], .rect = {160, 5, 140, 60}, .caption = "ZESTAWY", .look = tab_look(page, 1),
         .many = &P::menu, .act = tab_click(1, ui::act<&A::menub_Click>)},
        {.name = copy.tabs[2], .rect = {310, 5, 140, 60}, .caption = "NAPOJE", .look = tab_look(page, 2),
         .many = &P::menu, .act = tab_click(2, ui::act<&A::menuc_Click>)},
        {.name = copy.tabs[3], .rect = {460, 5, 140, 60}, .caption = "WIECZÓR", .look = tab_look(page, 3),
         .many = &P::menu, .act = tab_click(3, ui::act<&A::menud_Click>)},
        {.name = copy.polowa, .rect = {10, 700, 120, 60}, .caption = "+ Extra", .look = modifier_key(polowa_back),
         .one = &P::polowa, .act = ui::act<&A::polowa_Click>},
        {.name = copy.opakowanie, .rect = {140, 700, 120, 60}, .caption = "+ Opakow.",
         .look = modifier_key(opakowanie_back), .one = &P::opakowanie, .act = ui::act<&A::opakowanie_Click>},
        {.name = copy.brak, .rect = {270, 700, 120, 60}, .caption = "1/2 porcji", .look = modifier_key(brak_back),
         .one = &P::brak, .act = ui::act<&A::brak_Click>},
        {.name = copy.kasa, .rect = {552, 700, 120, 60}, .caption = "KASA", .look = checkout_key(), .one = &P::kasa,
         .act = ui::act<&A::kasa_Click>},
        {.name = "kasadwa", .index = page + 1, .rect = {422, 700, 120, 60}, .caption = "Transakcja odłożona",
         .look = held_key(), .one = &P::kasadwa, .act = ui::act<&OrderKeyActions::kasadwa_Click>},
    };
    ui::make_controls(form, controls, p);

    // Each row has ten numbers but uses five: page 2, row 1, column 3 is 200 + 10 + 3 = 213, and
    // the last button of page 3 is 334.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridCell& cell = p.cells.emplace_back();
            // make_cell goes first, since fill_page_cell reads the number and labels it stores.
            make_cell(form, cell, copy.offset + 10 * r + c, page_places(r, c), copy.tag, 12);
            fill_page_cell(cell, copy.tag);
        }
    }
    // Hides the other pages as well as this one, so building a page while another is open closes
    // that one.
    hide_menu_pages();
    return p;
}

}  // namespace

const MenuPage& menu_page(int page)
{
    ui::build_waiting();
    return page_struct(page);
}

// Starts no build, so the fields may be empty: check form before using it.
const MenuPage& built_menu_page(int page)
{
    return page_struct(page);
}

QString menu_page_form_name(int page)
{
    return QLatin1String(page_copies[page].form);
}

// Reads page_struct directly because menu_page would run the waiting builds, and build_menu_page
// itself ends by calling this.
void hide_menu_pages()
{
    for (QWidget* form : {empty_form(), virtual_restaurant_page().form, page_struct(0).form, page_struct(1).form,
                          page_struct(2).form, page_struct(3).form})
        set_shown(form, false);
}

const MenuPage& build_menu_page_a(QWidget* owner)
{
    return build_menu_page(0, owner);
}

const MenuPage& build_menu_page_b(QWidget* owner)
{
    return build_menu_page(1, owner);
}

const MenuPage& build_menu_page_c(QWidget* owner)
{
    return build_menu_page(2, owner);
}

const MenuPage& build_menu_page_d(QWidget* owner)
{
    return build_menu_page(3, owner);
}

}  // namespace screen
