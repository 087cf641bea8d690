/*
 * Converts page units to printer or picture units and sizes the preview and its scrolling. It
 * keeps no state: results depend on the arguments and the header's constants alone.
 */
#include "kasa/fiscal/page_layout.h"

#include <algorithm>
#include <cmath>

namespace fiscal::page {

double unit_factor(PageOutput output)
{
    return output == PageOutput::printer ? 15 * printer_scale : picture_scale;
}

double font_size(PageOutput output, int size)
{
    return output == PageOutput::printer ? size * printer_scale * 3 : size * picture_scale;
}

QPointF point(PageOutput output, int x, int y)
{
    const double f = unit_factor(output);
    return QPointF(x * f, y * f);
}

int size_code_for_points(double points)
{
    return std::max(1, int(std::lround(points / font_size(PageOutput::printer, 1))));
}

QSize preview_size()
{
    return QSize(int(std::lround(width * picture_scale)) - 190, int(std::lround(height * picture_scale)) - 1020);
}

int scroll_range(std::optional<int> invoice_pages)
{
    return invoice_pages ? *invoice_pages * line_pitch : report_scroll_range;
}

QSize picture_size(std::optional<int> invoice_pages)
{
    const QSize visible = preview_size();
    // For two invoice pages the height is 740 + 680 x 4 = 3460 pixels.
    return QSize(visible.width(), visible.height() + int(std::lround(scroll_range(invoice_pages) * picture_scale)));
}

int preview_wheel_position(int position, int wheel, std::optional<int> invoice_pages)
{
    if (wheel < 0)
        position += 10;
    else if (wheel > 0)
        position -= 10;
    // Two invoice pages stop at 2 x 340 - 90 = 590. With 0 pages the limit is -90, which the max
    // below lifts to 0, as clamp needs an upper bound not under its lower one.
    const int limit = invoice_pages ? *invoice_pages * line_pitch - 90 : 180;
    return std::clamp(position, 0, std::max(0, limit));
}

}  // namespace fiscal::page
