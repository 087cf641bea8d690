// Geometry of the till screen's frame, without windows.
#pragma once
#include <QRect>

namespace screen::layout {

// Origin of the top row of keys and of the panel tlo(3).
inline constexpr int origin_x = 10;
inline constexpr int origin_y = 20;

// Slot k of the top row: an 80 x 52 key at origin_x + 90 k, y 7.
QRect slot_key(int slot);
// The pause key moves from slot 1 to slot 5 with the kitchen system.
int pause_offset(int kitchen_system);

// Pick-up display: the column c of three across width (1366 / 3 with its fraction),
// to the nearest pixel, moved right by offset.
int column_x(int c, int offset, int width);

}  // namespace screen::layout
