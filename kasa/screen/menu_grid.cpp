/*
 * Makes, fills, finds and hides the product buttons, each built of six overlapping labels that
 * share one element number. make_cell copies a common table of rows and stamps the button's
 * number, places, tag and text size on the copy; fill_page_cell then replaces the provisional
 * texts with what the product and menu tables give for that number. Pages keep their buttons in a
 * GridCells and look them up by element number. The looks of the shared keys and the making of a
 * page's form are here too, so that the pages agree on them.
 */
#include "kasa/screen/menu_grid.h"

#include "kasa/screen/menu_cells.h"
#include "kasa/screen/pictures.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/till.h"

using kasa::till;

namespace screen {

namespace {

const QString arial = QStringLiteral("arial");
const QString comic = QStringLiteral("comic sans ms");

const Look set_mark{.font = arial, .size = 8, .bold = true, .back = QColor(240, 240, 240), .fore = QColor(10, 10, 10),
                    .visible = false};
const Look name_tag{.font = arial, .size = 8, .bold = true, .back = QColor(160, 255, 160), .visible = false,
                    .placement = ui::placement::centre};
const Look dish_text{.font = arial, .size = 12, .bold = true, .transparent = true, .multi_line = true};
const Look cross{.font = comic, .size = 72, .fore = QColor(255, 0, 0), .transparent = true, .visible = false};
const Look ordered{.font = comic, .size = 12, .back = QColor(255, 0, 0), .fore = QColor(255, 255, 255),
                   .visible = false};

// A touch on the dish (index: the element number), or on a label over it: the dish's.
constexpr ui::RowAction dish_touch = ui::act<&MenuPageActions::mimg_MouseDown>;

// One button; its element number, places, tag and text size are the button's own.
const ui::Control<GridCell> cell_controls[] = {
    {.name = "mimg", .look = dish_picture_look(), .one = &GridCell::mimg, .act = dish_touch},
    {.name = "mzest", .caption = " Zestaw ", .look = set_mark, .one = &GridCell::mzest},
    {.name = "mmenu", .look = name_tag, .one = &GridCell::mmenu, .act = dish_touch},
    {.name = "mtxt", .look = dish_text, .one = &GridCell::mtxt},
    {.name = "mbrak", .caption = "X", .look = cross, .one = &GridCell::mbrak, .act = dish_touch},
    {.name = "mzamowienie", .caption = "Zamówione", .look = ordered, .one = &GridCell::mzamowienie,
     .act = dish_touch},
};

}  // namespace

// Columns are 135 apart and rows 155, below a band of 85 left for the keys at the top. For r = 1,
// c = 2 the offsets are x = 270 and y = 155, so the picture lies at 280, 240 and the caption under
// it at 280, 345.
CellPlaces page_places(int r, int c)
{
    const int x = 135 * c, y = 155 * r;
    return {{{10 + x, 85 + y, 120, 100},
             {40 + x, 165 + y, 60, 15},
             {20 + x, 127 + y, 100, 16},
             {10 + x, 190 + y, 120, 40},
             {10 + x, 85 + y, 120, 100},
             {10 + x, 145 + y, 95, 20}}};
}

// The controls go on calling cell after this returns, so it has to stay at its address; that is
// why pages keep their buttons in a deque and not in a vector.
void make_cell(QWidget* parent, GridCell& cell, int i, const CellPlaces& at, const char* tag, double text_size)
{
    // A copy for this button, because cell_controls is constant and shared by all of them.
    std::array<ui::Control<GridCell>, std::size(cell_controls)> rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k] = cell_controls[k];
        rows[k].index = i;
        // Matched by position alone: cell_controls and CellPlaces must keep the same order and the
        // same length.
        rows[k].rect = at[k];
    }
    // Rows 2 and 3 are mmenu and mtxt; a row put in before them in cell_controls would shift these
    // numbers.
    rows[2].caption = tag;
    rows[3].look.size = text_size;
    // Clears the pointers left from an earlier build before the new controls are stored.
    cell = {.index = i};
    ui::make_controls(parent, std::span<const ui::Control<GridCell>>(rows), cell);
    // A stand-by text: fill_page_cell puts the product's caption over it.
    ui::set_caption(cell.mtxt, QString::number(i));
    // The set mark has no event of its own, and the name tag and the "Zamówione"
    // mark act as the dish: a touch on them is a touch on the dish below.
    for (ui::ClickLabel* mark : {cell.mzest, cell.mmenu, cell.mzamowienie})
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Needs a cell that make_cell has filled, as it uses the cell's number and labels without a check.
void fill_page_cell(const GridCell& c, const char* page_tag)
{
    const MenuCell cell = page_cell(c.index, QString::fromUtf8(page_tag));
    ui::set_caption(c.mtxt, cell.text);
    // The caption is written only when the tag shows; a hidden tag keeps its earlier text.
    if (cell.show_tag)
        ui::set_caption(c.mmenu, cell.tag);
    c.mmenu->setVisible(cell.show_tag);
    c.mzest->setVisible(cell.is_set);
    // The menu entry's own picture goes before that of its first product.
    const QPixmap own = menu_entry_picture(c.index);
    const QPixmap photo = own.isNull() ? product_picture(cell.product) : own;
    set_picture(c.mimg, photo);
    if (photo.isNull())
        c.mimg->hide();
}

void hide_cell(const GridCell& cell)
{
    for (QWidget* w : {cell.mimg, cell.mtxt, cell.mbrak, cell.mzamowienie, cell.mzest, cell.mmenu})
        set_shown(w, false);
}

// Returns a copy, so changing its fields does not alter the stored button, though its pointers
// lead to the same controls. Without a match the index is -1 and the pointers are null.
GridCell cell_of(const GridCells& cells, int i)
{
    for (const GridCell& c : cells) {
        if (c.index == i)
            return c;
    }
    return {};
}

// A new place has index -1 until make_cell gives it its number, so a second call for the same i
// before that would add another place.
GridCell& cell_slot(GridCells& cells, int i)
{
    for (GridCell& c : cells) {
        if (c.index == i)
            return c;
    }
    return cells.emplace_back();
}

Look close_key(const QColor& back)
{
    return {.font = QStringLiteral("inkpen2 chords"), .size = 36, .bold = true,
            .back = back, .fore = QColor(255, 0, 0), .frame = frame_key,
            .placement = ui::placement::centre};
}

Look modifier_key(const QColor& back)
{
    Look l = key_look(back);
    l.font = QStringLiteral("arial black");
    return l;
}

Look checkout_key()
{
    Look l = modifier_key({240, 240, 240});
    l.size = 22;
    return l;
}

// In Qt, setParent moves the form to 0, 0 of its new parent, so the geometry is set again. The
// explicit hide keeps the form from appearing when the owner is shown.
QWidget* make_page_form(QWidget* owner, const QString& name, const QString& caption, const QRect& geometry)
{
    QWidget* form = ui::make_form(name, caption, geometry);
    if (owner) {
        form->setParent(owner);
        form->setGeometry(geometry);
        form->hide();
    }
    return form;
}

int screen_w()
{
    return till().screen.till_screen_width;
}

int screen_h()
{
    return till().screen.till_screen_height;
}

}  // namespace screen
