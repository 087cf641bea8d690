#include "kasa/reports/cash_keypads.h"

#include "common/ui/window_tables.h"
#include "kasa/reports/cash_up_windows.h"

namespace cashup {

namespace {

const ui::Look key_look{.font = "arial black", .size = 20, .frame = ui::frame::key,
                        .placement = ui::placement::centre};
const ui::Look display{.font = "arial black", .size = 16, .back = QColor(255, 255, 255), .align = Qt::AlignRight,
                       .frame = ui::frame::row};
const ui::Look caption_look{.font = "arial black", .size = 11, .align = Qt::AlignLeft, .transparent = true};
const ui::Look clear_field{.font = "arial black", .size = 18, .fore = Qt::red, .frame = ui::frame::key,
                           .placement = ui::placement::centre};

// Where a keypad's keys lie: the left of the first column, the pitch and size of
// the twelve small keys, and the tall column's left and width.
struct KeyGrid {
    int left, pitch_x, pitch_y, width, height, tall_left, tall_width;
};
// The coin weighing's keys: 90 x 70 on a 100 x 76 grid, the tall column right of them.
constexpr KeyGrid wide_grid{10, 100, 76, 90, 70, 310, 90};
// The denomination and amount keys: 52 x 80 on a 58 x 88 grid, the tall column
// 82 wide, in the narrow keypad beside the cash-up's captions.
constexpr KeyGrid narrow_grid{5, 58, 88, 52, 80, 179, 82};

// The fourteen keys from the top of the keypad: four rows of three keys, then a
// column of two tall keys; the twelfth and the two tall captions are the
// keypad's own.
template <typename W>
std::vector<ui::Control<W>> keys(const char* name, int top, const KeyGrid& grid, const char* twelfth,
                                 const char* tall, QList<ui::ClickLabel*> W::*field, void (W::*click)(int))
{
    static const char* const digits[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " C", " 0"};
    std::vector<ui::Control<W>> rows;
    for (int i = 0; i < 14; ++i) {
        QRect r;
        const char* caption = "";
        if (i < 12) {
            r = QRect(grid.left + grid.pitch_x * (i % 3), top + grid.pitch_y * (i / 3), grid.width, grid.height);
            caption = i < 11 ? digits[i] : twelfth;
        } else {
            r = QRect(grid.tall_left, top + 2 * grid.pitch_y * (i - 12), grid.tall_width,
                      grid.pitch_y + grid.height);
            caption = i == 12 ? " DODAJ" : tall;
        }
        rows.push_back({.name = name, .index = i, .rect = r, .caption = caption, .look = key_look, .many = field,
                        .click = click});
    }
    return ui::repeat_rows(std::span<const ui::Control<W>>(rows), keypad_copies, 100);
}

using P = CoinWeighingForm;
const ui::Control<P> coin_displays[] = {
    {.name = "pwagatlo", .rect = {5, 5, 400, 190}, .look = {.font = "arial", .back = QColor(230, 230, 230)},
     .one = &P::pwagatlo},
    {.name = "pwagatotal", .rect = {100, 10, 200, 40}, .caption = "0",
     .look = {.font = "arial", .size = 20, .back = QColor(255, 255, 255), .align = Qt::AlignRight},
     .one = &P::pwagatotal},
    {.name = "pekeydisp", .rect = {305, 10, 30, 40}, .caption = "g", .look = caption_look, .one = &P::pekeydisp},
    {.name = "pewtkeydisp", .rect = {100, 55, 300, 30}, .caption = "Ilość :                  szt. ",
     .look = caption_look, .one = &P::pewtkeydisp},
    {.name = "pwagamasa", .rect = {175, 55, 110, 30}, .caption = "0",
     .look = {.font = "arial ", .size = 16, .align = Qt::AlignRight, .transparent = true}, .one = &P::pwagamasa},
    {.name = "fktkeydisp", .rect = {100, 90, 300, 30}, .caption = "Kwota :                   zł. ",
     .look = caption_look, .one = &P::fktkeydisp},
    // The amount ends before its caption's "zł.", never over it.
    {.name = "pwagacena", .rect = {150, 90, 75, 30}, .caption = "200",
     .look = {.font = "arial black", .size = 14, .align = Qt::AlignRight, .transparent = true},
     .one = &P::pwagacena},
    {.name = "fetkeydisp", .rect = {100, 120, 300, 20}, .caption = "-----------------------------",
     .look = caption_look, .one = &P::fetkeydisp},
    {.name = "pwagatalerz", .rect = {100, 140, 300, 40}, .caption = "+ 500.20 zł.",
     .look = {.font = "arial black", .size = 16, .align = Qt::AlignRight, .transparent = true},
     .one = &P::pwagatalerz},
    {.name = "grnominal", .rect = {10, 10, 80, 80}, .look = {.stretch = true}, .picture = "Ikonki\\5 zl.jpg",
     .one = &P::grnominal},
    {.name = "grtara", .rect = {10, 100, 80, 60}, .look = {.stretch = true}, .picture = "Ikonki\\pp252.jpg",
     .one = &P::grtara, .press = &P::grtara_MouseDown},
    {.name = "grtarb", .rect = {10, 160, 90, 25}, .caption = "Tara ",
     .look = {.font = "arial black", .size = 9, .transparent = true}, .one = &P::grtarb},
    {.name = "grtarc", .rect = {10, 100, 80, 60}, .caption = "X",
     .look = {.font = "arial", .size = 36, .fore = QColor(255, 0, 0), .transparent = true, .visible = false},
     .one = &P::grtarc, .press = &P::grtara_MouseDown},
    {.name = "pzamknijwage", .rect = {360, 8, 40, 40}, .caption = "X",
     .look = {.font = "arial black", .size = 18, .fore = Qt::red, .frame = ui::frame::key}, .one = &P::pzamknijwage,
     .click = &P::pzamknijwage_Click},
};

using G = DenominationKeypadForm;
const ui::Control<G> denomination_displays[] = {
    {.name = "skeydisp", .rect = {5, 10, 256, 50}, .caption = "0,00", .look = display, .one = &G::skeydisp},
    {.name = "swtkeydisp", .rect = {5, 65, 110, 30}, .caption = "Nominał : ", .look = caption_look,
     .one = &G::swtkeydisp},
    {.name = "swkeydisp", .rect = {115, 65, 146, 30}, .look = caption_look, .one = &G::swkeydisp},
    {.name = "stkeydisp", .rect = {5, 95, 110, 30}, .look = caption_look, .one = &G::stkeydisp},
    {.name = "podkeydisp", .rect = {115, 100, 100, 40}, .caption = "+ 0.00", .look = caption_look,
     .one = &G::podkeydisp},
    {.name = "podkaskeydisp", .rect = {221, 100, 40, 40}, .caption = "x", .look = clear_field,
     .one = &G::podkaskeydisp, .click = &G::podkaskeydisp_Click},
};

using X = AmountKeypadForm;
const ui::Control<X> amount_displays[] = {
    {.name = "xswtkeydisp", .rect = {5, 5, 256, 30}, .look = caption_look, .one = &X::xswtkeydisp},
    {.name = "xskeydisp", .rect = {5, 35, 256, 50}, .caption = "0,00", .look = display, .one = &X::xskeydisp},
    {.name = "xswkeydisp", .rect = {5, 95, 150, 40}, .caption = "+ 0,00", .look = caption_look,
     .one = &X::xswkeydisp},
    {.name = "yswkeydisp", .rect = {155, 95, 62, 40}, .caption = "(0)", .look = caption_look, .one = &X::yswkeydisp},
    {.name = "kaskeydisp", .rect = {221, 95, 40, 40}, .caption = "x", .look = clear_field, .one = &X::kaskeydisp,
     .click = &X::kaskeydisp_Click},
};

constexpr int keys_top = 150;
// Each keypad lies under the cash-up's column heads and above its bottom row of
// keys, where its edges cut none of the cash-up's captions: the coin weighing
// over the whole note side, the denominations right of the coins' "=", the
// amounts right of the settlement's captions ("Stan początkowy" and the others).
const QRect coin_keypad_rect(17, 130, 480, 505);
const QRect denomination_keypad_rect(741, 130, 266, 500);
const QRect amount_keypad_rect(718, 130, 266, 500);

// A keypad form on its owner, frameless and hidden: its displays, then its keys.
template <typename W>
void build_keypad(W& w, QWidget* owner, const char* name, const char* caption, const QRect& rect,
                  std::span<const ui::Control<W>> displays, const std::vector<ui::Control<W>>& key_rows)
{
    w = W{};
    w.form = ui::make_form(QString::fromLatin1(name), QString::fromLatin1(caption), rect, owner);
    w.form->setWindowFlag(Qt::FramelessWindowHint);
    ui::set_colours(w.form, QColor(200, 240, 255), Qt::black);
    ui::make_controls(w.form, displays, w);
    ui::make_controls(w.form, key_rows, w);
}

}  // namespace

void CoinWeighingForm::build(QWidget* owner, CashUpWindows& holder)
{
    build_keypad<P>(*this, owner, "frm29", "klawiaturf", coin_keypad_rect, coin_displays,
                    keys<P>("fkeylog", keys_top + 50, wide_grid, " T", " WAGA", &P::fkeylog, &P::fkeylog_Click));
    holder.keep(*this);
}

void DenominationKeypadForm::build(QWidget* owner, CashUpWindows& holder)
{
    build_keypad<G>(*this, owner, "frm30", "klawiaturg", denomination_keypad_rect, denomination_displays,
                    keys<G>("gkeylog", keys_top, narrow_grid, " ,", " ZAPISZ", &G::gkeylog, &G::gkeylog_Click));
    holder.keep(*this);
}

void AmountKeypadForm::build(QWidget* owner, CashUpWindows& holder)
{
    build_keypad<X>(*this, owner, "frm31", "klawiaturh", amount_keypad_rect, amount_displays,
                    keys<X>("xgkeylog", keys_top, narrow_grid, " ,", " ZAPISZ", &X::xgkeylog, &X::xgkeylog_Click));
    holder.keep(*this);
}

}  // namespace cashup
