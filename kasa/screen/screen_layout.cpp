/*
 * Works out pixel positions on the till screen and the pick-up display from slot and column
 * numbers.
 */
#include "kasa/screen/screen_layout.h"

#include <cmath>

namespace screen::layout {

QRect slot_key(int slot)
{
    return QRect(origin_x + slot_pitch * slot, 7, slot_width, 52);
}

int pause_x(int kitchen_system)
{
    return kitchen_system == 1 ? origin_x + 450 : slot_key(1).x();
}

// Each column is rounded from its exact place, so errors do not add up: width 1366 and offset 0
// give 0, 455 and 911.
int column_x(int c, int offset, int width)
{
    return int(std::lround(offset + c * (width / 3.0)));
}

}  // namespace screen::layout
