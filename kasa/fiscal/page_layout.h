// The arithmetic of page printing: the page in page units, the factors that turn
// page units into the units of the printer and of the picture, and the size of the
// picture behind the preview. (An invoice lays out its own pages.)
#pragma once
#include "kasa/fiscal/page_printer.h"

#include <QPointF>
#include <QSize>
#include <optional>

namespace fiscal::page {

// The page: 300 x 440 page units on one sheet.
inline constexpr int width = 300;
inline constexpr int height = 440;
// page_scale of each output.
inline constexpr double picture_scale = 4;
inline constexpr double printer_scale = 1.3;
// The height of one page in the preview's scroll range (print_line_pitch).
inline constexpr int line_pitch = 340;
// The takings report scrolls over this many page units.
inline constexpr int report_scroll_range = 270;

// Output units per page unit: 15 x page_scale on the printer (19.5), page_scale
// on the picture (4).
double unit_factor(PageOutput output);
// The font size of a text size code: size x page_scale x 3 on the printer (10
// gives 39), size x page_scale on the picture (10 gives 40).
double font_size(PageOutput output, int size);
// A point of the page in output units.
QPointF point(PageOutput output, int x, int y);
// The size code whose text comes nearest to a font of that many points on the
// printer (8 points: 2, 12 points: 3); at least 1.
int size_code_for_points(double points);

// The visible preview (and the picture's width): (width x 4 - 190) x (height x 4 - 1020).
QSize preview_size();
// The preview's vertical scroll range in page units: 270 for the takings report,
// pages x line_pitch for an invoice.
int scroll_range(std::optional<int> invoice_pages);
// The picture behind the preview: the visible size and the scroll range below it.
QSize picture_size(std::optional<int> invoice_pages);
// The preview's scroll position (page units) after a mouse wheel turn: 10 units
// down for a negative turn, up for a positive one, kept between 0 and 180 for the
// takings report or pages x line pitch - 90 for an invoice.
int preview_wheel_position(int position, int wheel, std::optional<int> invoice_pages);

}  // namespace fiscal::page
