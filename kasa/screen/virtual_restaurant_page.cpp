/*
 * Keeps one page record in a function-local static and refills its form for the brand asked for.
 * build_virtual_restaurant_form makes the frame and its fixed keys when they are missing or when
 * -1 is passed; for a brand, fill_page then adds the hidden keys and 20 product cells, and
 * show_brand_banner sets the banner before the form is shown and raised. The indexes of cells made
 * are noted in the till's ScreenState, so that a later filling can hide them. The record empties
 * itself when its form is destroyed.
 */
#include "kasa/screen/virtual_restaurant_page.h"

#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/till.h"

using kasa::till;

namespace screen {

namespace {

// The brand codes: each of 4 .. 9 has a block of element numbers; 4 Tembo and
// 5 Smakol have a banner of their own.
constexpr int first_brand = 4;
constexpr int last_brand = 9;
constexpr int tembo = 4;
constexpr int smakol = 5;
// The code that makes the page without a brand.
constexpr int page_only = -1;
// The menu tab that shows this page over the four menu pages.
constexpr int virtual_restaurant_tab = 4;

VirtualRestaurantPage& page()
{
    static VirtualRestaurantPage p;
    return p;
}

// Replaces the whole record, so pointers to the controls and cells of an earlier page are dropped
// together with its form pointer.
void start_page(QWidget* form)
{
    page() = {.form = form};
    QObject::connect(form, &QObject::destroyed, [form] {
        // By the time an old form is destroyed the record may already belong to a newer one; it is
        // cleared only while it still names this form.
        if (page().form == form)
            page() = {};
    });
}

using V = VirtualRestaurantPage;

// Not fitted: the background picture lies at the page's top left corner, as it is.
const Look background{.back = QColor(200, 200, 255), .align = Qt::AlignLeft};
const Look logo{.stretch = true};
const Look banner{.font = QStringLiteral("comic"), .size = 18, .fore = QColor(0, 0, 105), .frame = frame_panel,
                  .placement = ui::placement::top_left};

// A tab starts invisible whether selected or not; selected changes only its frame and emphasis.
Look brand_tab(const QColor& back, bool bold, bool selected)
{
    Look l = key_look(back);
    l.visible = false;
    l.bold = bold;
    if (selected) {
        l.frame = frame_selected_tab;
        l.emphasis = true;
    }
    return l;
}

Look hidden_modifier(const QColor& back)
{
    Look l = modifier_key(back);
    l.visible = false;
    return l;
}

void build_page(QWidget* owner)
{
    QWidget* form =
        make_page_form(owner, QStringLiteral("frm37a"), QString(), {330, 0, screen_w() - 331, screen_h() - 1});
    keep_order_lines_beside(form);
    // Must come before make_controls: the table's rows store their labels in page(), and
    // start_page would wipe them if it ran afterwards.
    start_page(form);
    const ui::Control<V> controls[] = {
        {.name = "tloi1", .rect = {0, 0, 1000, 1000}, .look = background, .picture = "Ikonki/bg_wood.jpg",
         .one = &V::tloi1, .act = ui::press_runs<&reset_screen>},
        {.name = "tembo", .rect = {0, 0, 80, 70}, .look = logo, .picture = "Ikonki/tembo.jpg", .one = &V::tembo},
        {.name = "tembo1", .rect = {190, 10, 322, 60}, .caption = "Wirtualna Restauracja", .look = banner,
         .one = &V::tembo1, .click = &V::tembo1_Click},
        {.name = "exzamknija", .rect = {620, 10, 50, 50}, .caption = "X", .look = close_key(fore_colour_or_default(till_window().tlo3)), .one = &V::exzamknija,
         .act = ui::click_runs<&MenuPageActions::close_virtual_restaurant>},
        {.name = "exkasa", .rect = {552, 700, 120, 60}, .caption = "KASA", .look = checkout_key(), .one = &V::exkasa,
         .act = ui::act<&MenuPageActions::kasa_Click>},
        {.name = "expolowaa", .rect = {10, 700, 120, 60}, .caption = "Extra", .look = modifier_key(polowa_back),
         .one = &V::expolowaa, .act = ui::act<&MenuPageActions::polowa_Click>},
    };
    ui::make_controls(form, controls, page());
}

// Needs a page whose form exists, as the keys and cells are made on p.form;
// build_virtual_restaurant_form sees to that first.
void fill_page(int n)
{
    VirtualRestaurantPage& p = page();
    kasa::ScreenState& s = till().screen;
    till().order.current_menu_tab = virtual_restaurant_tab;
    const ui::Control<V> brand_keys[] = {
        {.name = "exmenua", .rect = {10, 5, 140, 60}, .caption = "MENU", .look = brand_tab({190, 245, 245}, false, false),
         .many = &V::exmenu},
        {.name = "exmenub", .rect = {160, 5, 140, 60}, .caption = "ZESTAWY",
         .look = brand_tab({255, 200, 200}, false, false), .many = &V::exmenu},
        {.name = "exmenuc", .rect = {310, 5, 140, 60}, .caption = "NAPOJE", .look = brand_tab({200, 255, 200}, true, false),
         .many = &V::exmenu},
        {.name = "exmenud", .rect = {460, 5, 140, 60}, .caption = "WIECZÓR",
         .look = brand_tab({180, 180, 180}, false, true), .many = &V::exmenu},
        {.name = "exopakowanie", .rect = {140, 700, 120, 60}, .caption = "+ Opakow.",
         .look = hidden_modifier(opakowanie_back), .one = &V::exopakowanie},
        {.name = "exbrak", .rect = {270, 700, 120, 60}, .caption = "Mini", .look = hidden_modifier(brak_back),
         .one = &V::exbrak, .act = ui::act<&MenuPageActions::brak_Click>},
    };
    // Emptied first so that the list holds only this filling's tabs and not those of the filling
    // before.
    p.exmenu.clear();
    ui::make_controls(p.form, brand_keys, p);

    // The blocks of brands 4 to 9 run from 400 to 999. Cells from earlier fillings are hidden
    // whichever brand they belong to, this one included, before its own are made below.
    for (int i = 400; i <= 999; ++i) {
        if (s.virtual_cells_made.contains(i))
            hide_cell(cell_of(p.cells, i));
    }
    const char* const tag = " menu podreczne ";
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Brand 5, row 2, column 3 gives 523. With five columns a row uses only the endings 0
            // to 4, so brand 5 takes 500 to 504, 510 to 514, 520 to 524 and 530 to 534.
            const int i = 100 * n + 10 * r + c;
            s.virtual_cells_made.insert(i);
            GridCell& cell = cell_slot(p.cells, i);
            make_cell(p.form, cell, i, page_places(r, c), tag, 12);
            set_fore_colour(cell.mtxt, QColor(0, 0, 0));
            fill_page_cell(cell, tag);
        }
    }
}

}  // namespace

const VirtualRestaurantPage& virtual_restaurant_page()
{
    return page();
}

// Only the form is recorded; tembo1 stays null, which marks the page itself as still to be built.
void make_empty_virtual_restaurant_page()
{
    start_page(ui::make_form(QStringLiteral("frm37a"), QString(), QRect()));
}

// A code outside 4 to 9 returns without filling or showing the page, though a missing page is
// still built first: code 3 with no page makes the frame and leaves it at that.
const VirtualRestaurantPage& build_virtual_restaurant_form(int n, QWidget* owner)
{
    // Tests tembo1 rather than form, because an empty frm37a already has a form but none of its
    // controls.
    if (n == page_only || !page().tembo1) {
        build_page(owner);
        if (n == page_only)
            return page();
    }
    // Only brand codes have a block of element numbers of their own.
    if (n < first_brand || n > last_brand)
        return page();
    fill_page(n);
    show_brand_banner(n);
    // Shown in front of the menu page whose dish opened it.
    QWidget* form = page().form;
    form->show();
    form->raise();
    return page();
}

// Brands 6 to 9 match neither branch and keep the banner set last: Smakol's after brand 5, or the
// Tembo picture and general caption that a newly built page starts with.
void show_brand_banner(int brand)
{
    const VirtualRestaurantPage& p = page();
    if (brand == tembo) {
        ui::load_control_picture(p.tembo, QStringLiteral("Ikonki/tembo.jpg"));
        ui::set_caption(p.tembo1, QStringLiteral("Wirtualna Restauracja"));
    } else if (brand == smakol) {
        ui::load_control_picture(p.tembo, QStringLiteral("Ikonki/smakol.jpg"));
        ui::set_caption(p.tembo1, QStringLiteral("Smakol"));
    }
    show_kitchen_order_caption();
    QWidget* kitchen_caption = till_window().kuchenku;
    if (till().order.phone_order_mode && kitchen_caption)
        kitchen_caption->move(24, 703);
}

void VirtualRestaurantPage::tembo1_Click(int)
{
    // The label is null before the page is built and again once its form is gone.
    if (tembo1)
        set_frame_code(tembo1, frame_code(tembo1) + 1);
}

}  // namespace screen
