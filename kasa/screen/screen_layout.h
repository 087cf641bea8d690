// Geometry of the till screen's frame, without windows.
#pragma once
#include <QRect>

namespace screen::layout {

// Origin of the top row of keys and of the panel tlo(3).
inline constexpr int origin_x = 10;
inline constexpr int origin_y = 20;

// The top row's keys, one a slot: the four slots up to the cash-state key end
// left of the menu page (x 330), which would cut the last of them in two.
inline constexpr int slot_pitch = 80;
inline constexpr int slot_width = 72;
// The 45 x 45 pictures of the pause and telephone keys, centred in their slot.
inline constexpr int slot_icon_offset = (slot_width - 45) / 2;

// Slot k of the top row: a slot_width x 52 key at origin_x + slot_pitch k, y 7.
QRect slot_key(int slot);
// The pause key's left edge: slot 1, or with the kitchen system right of the
// customer-card key (x 370, 80 wide), at x 460.
int pause_x(int kitchen_system);

// Pick-up display: the column c of three across width (1366 / 3 with its fraction),
// to the nearest pixel, moved right by offset.
int column_x(int c, int offset, int width);

}  // namespace screen::layout
