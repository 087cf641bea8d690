// The looks of the till window's controls (main_window.cpp): its faces, colours
// and the look of each group of keys, labels and pictures in its tables.
#pragma once
#include "common/ui/look.h"
#include "kasa/screen/look.h"

#include <QColor>
#include <QString>

namespace screen::till_window_looks {

// Being inline, each constant is one object shared by the source files that include the header.
// The faces and colours come before the looks because those copy them during start-up, in order of
// definition.
inline const QString arial = QStringLiteral("arial");
inline const QString arial_black = QStringLiteral("arial black");
inline const QString comic = QStringLiteral("Comic sans ms");
inline const QString inkpen = QStringLiteral("inkpen2 chords");
inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);
inline const QColor red(255, 0, 0);
inline constexpr int centre = ui::placement::centre;
inline constexpr int top_left = ui::placement::top_left;

// Starts from key_look and overrides two fields, so frame, size and the rest follow changes made
// there.
inline Look register_key(const QColor& back)
{
    Look l = key_look(back);
    l.bold = true;
    l.visible = false;
    return l;
}

// C++ requires named fields in the order Look declares them, so a new one has to go in at its
// proper position, for example visible before frame and frame before placement. Fields left out
// keep the defaults of Look.
inline Look kitchen_key(const QColor& back, const QColor& fore)
{
    return {.font = comic, .size = 10, .bold = true, .back = back, .fore = fore, .visible = false,
            .frame = frame_kitchen_key, .placement = centre};
}

// Unlike the other key looks built here, this one does not set visible to false, so hiding the
// chooser is up to the code using it.
inline Look chooser_key(const QColor& back, const QColor& fore, bool multi_line)
{
    return {.size = 14, .back = back, .fore = fore, .multi_line = multi_line, .frame = frame_key,
            .placement = centre};
}

inline Look terminal_key(const QColor& back)
{
    return {.font = arial_black, .size = 20, .back = back, .visible = false, .frame = frame_key, .placement = centre};
}

// Without a second argument fore is an invalid QColor, meaning that no text colour was chosen,
// which is different from black.
inline Look quick_key(const QColor& back, const QColor& fore = {})
{
    return {.font = arial, .size = 14, .back = back, .fore = fore, .visible = false, .frame = frame_key,
            .placement = centre};
}

inline const Look card{.frame = frame_key, .stretch = true};
// Has no frame, unlike card, and starts hidden; both stretch the picture to the control's size.
inline const Look hidden_card{.visible = false, .stretch = true};
inline const Look register_caption{.font = QStringLiteral("Arno pro"), .size = 18, .back = QColor(192, 192, 240),
                            .fore = black, .transparent = true, .multi_line = true, .visible = false};
inline const Look register_amount{.size = 14, .bold = true, .align = Qt::AlignLeft, .transparent = true, .visible = false};
// The set panel, its title and the total lines start hidden.
inline const Look set_panel{.back = white, .visible = false, .placement = centre};
inline const Look set_title{.font = comic, .size = 30, .bold = true, .back = QColor(119, 187, 255),
                     .fore = QColor(238, 255, 255), .multi_line = true, .visible = false, .placement = centre};
// Differs from total_line only in size, 28 against 24.
inline const Look set_line{.font = comic, .size = 28, .fore = black, .align = Qt::AlignLeft, .transparent = true,
                    .multi_line = true, .visible = false};
inline const Look total_line{.font = comic, .size = 24, .fore = black, .align = Qt::AlignLeft, .transparent = true,
                      .multi_line = true, .visible = false};
// Same size as total_line but in the heavier face, so the sum due stands out without needing a
// taller line.
inline const Look due_line{.font = arial_black, .size = 24, .fore = black, .align = Qt::AlignLeft, .transparent = true,
                    .multi_line = true, .visible = false};
// Leaves visible unset, as line_row does, while the marks that lie on the rows start hidden.
inline const Look row_picture{.back = white, .frame = frame_row, .placement = centre, .stretch = true};
inline const Look extra_mark{.size = 8, .align = Qt::AlignLeft, .visible = false};
inline const Look quantity_badge{.size = 22, .fore = red, .visible = false};
inline const Look repeat_mark{.size = 22, .fore = QColor(200, 200, 200), .transparent = true, .visible = false};
inline const Look line_row{.size = 20, .back = white, .frame = frame_row, .placement = centre};
// A served dish: its picture, or its name where it has none.
inline const Look kitchen_picture{.size = 8, .back = white, .multi_line = true, .visible = false, .frame = frame_row,
                                  .placement = centre, .stretch = true};
// Shares face and size with set_sum but is aligned the other way; change both together to keep
// caption and amount alike.
inline const Look set_discount{.font = arial_black, .size = 20, .align = Qt::AlignRight, .transparent = true,
                        .visible = false};
inline const Look plus_key{.size = 42, .bold = true, .back = QColor(255, 120, 128), .fore = white, .visible = false,
                    .frame = frame_key, .placement = centre};
// Repeats the fields of plus_key instead of copying it, so a common change has to be made in both.
inline const Look minus_key{.size = 34, .bold = true, .back = QColor(128, 255, 128), .fore = black, .multi_line = true,
                     .visible = false, .frame = frame_key, .placement = centre};
inline const Look rule{.size = 24, .fore = black, .align = Qt::AlignLeft, .transparent = true, .multi_line = true,
                .visible = false};
inline const Look set_sum{.font = arial_black, .size = 20, .fore = black, .align = Qt::AlignLeft, .transparent = true,
                   .multi_line = true, .visible = false};
inline const Look packaging{.font = arial, .size = 16, .fore = black, .transparent = true, .multi_line = true,
                     .visible = false};
// Their back colour is a neighbour's fore colour, given after the table.
inline const Look delete_key{.font = inkpen, .size = 26, .fore = red, .multi_line = true, .visible = false};
inline const Look pay_key{.font = arial_black, .size = 22, .back = white, .fore = QColor(220, 220, 220),
                   .multi_line = true, .placement = centre};
// Shown from the start and without a frame of its own, whereas waiting_key starts hidden and has
// the key frame.
inline const Look held_key{.font = arial, .size = 14, .bold = true, .back = red, .fore = white, .multi_line = true,
                    .placement = centre};
inline const Look waiting_key{.font = arial, .size = 14, .bold = true, .back = QColor(255, 140, 0), .fore = black,
                              .multi_line = true, .visible = false, .frame = ui::frame::key, .placement = centre};
// Changes nothing except visibility; everything else stays at the defaults of Look.
inline const Look hidden{.visible = false};
inline const Look scroll_number{.size = 12, .back = white, .fore = black, .visible = false, .placement = centre};
inline const Look scroll_tick{.back = QColor(100, 100, 100), .visible = false};
// Text begins in the upper left corner, unlike the centred kitchen_row entries.
inline const Look order_list{.back = QColor(250, 250, 250), .multi_line = true, .visible = false, .frame = frame_panel,
                      .placement = top_left};
// Rows of the kitchen table: their back colours come from the row colour list.
inline const Look kitchen_row{.size = 16, .align = Qt::AlignLeft, .visible = false, .frame = frame_kitchen_row,
                       .placement = centre};
// Leaves back unset because it varies from row to row and has to be filled in for each;
// priority_mark can hold its own, being the same on each row.
inline const Look kitchen_row_key{.font = comic, .size = 18, .bold = true, .fore = QColor(255, 30, 100), .visible = false};
inline const Look priority_mark{.font = comic, .size = 8, .back = QColor(255, 100, 100), .fore = white, .multi_line = true,
                         .visible = false};
// The cover shows the background picture in its own size from the top-left
// corner, as an unstretched picture sits.
inline const Look cover{.align = Qt::AlignLeft, .visible = false};
// Matches terminal_key in face, size and frame, but its text starts at the top left instead of the
// centre.
inline const Look terminal_field{.font = arial_black, .size = 20, .back = QColor(225, 225, 225), .visible = false,
                          .frame = frame_key, .placement = top_left};
// The terminal_key look with black text and wrapping added; written out in full, so it does not
// follow changes made there.
inline const Look account_key{.font = arial_black, .size = 20, .back = QColor(130, 240, 255), .fore = black,
                       .multi_line = true, .visible = false, .frame = frame_key, .placement = centre};
inline const Look banknote{.visible = false, .frame = frame_key, .stretch = true};
inline const Look fifth_item{.font = arial, .size = 14, .bold = true, .back = white, .fore = black, .visible = false};
// Sets no fore, so unlike fifth_item it does not force black text. Both leave out the frame and
// placement that quick_key sets.
inline const Look sixth_item{.font = arial, .size = 20, .bold = true, .back = QColor(0, 190, 255), .visible = false};

}  // namespace screen::till_window_looks
