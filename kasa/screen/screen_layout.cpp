#include "kasa/screen/screen_layout.h"

#include <cmath>

namespace screen::layout {

QRect slot_key(int slot)
{
    return QRect(origin_x + 90 * slot, 7, 80, 52);
}

int pause_offset(int kitchen_system)
{
    return kitchen_system == 1 ? 360 : 0;
}

int column_x(int c, int offset, int width)
{
    return int(std::lround(offset + c * (width / 3.0)));
}

}  // namespace screen::layout
