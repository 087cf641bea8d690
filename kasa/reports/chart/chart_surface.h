// What the chart interpreter draws on: the drawing windows 4 and 3 of frm22 and
// window 9, into which the picture is composed. Coordinates are pixels of the
// window named; colours are the script's colour values.
#pragma once
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace chart {

struct TextLook {
    qint32 colour = 0;
    int pixel_size = 10;
    bool opaque = false;  // the text's box filled with background first
    qint32 background = 0;
};

class ChartSurface {
public:
    virtual ~ChartSurface() = default;
    // Sizes of windows 4 and 3 and where window 3 lies on window 4; window 9 has
    // the size of window 4. Drawing made before is lost when a size changes.
    virtual void set_geometry(QSize axis, QSize plot, QPoint plot_offset) = 0;
    virtual void clear(int window, qint32 background) = 0;
    virtual void set_visible(int window, bool visible) = 0;
    // A dot of the pen's width centred on at.
    virtual void point(int window, QPoint at, qint32 colour, int width) = 0;
    virtual void line(int window, QPoint from, QPoint to, qint32 colour, int width) = 0;
    // A filled box with both corners inside it.
    virtual void box(int window, QPoint corner, QPoint opposite, qint32 colour) = 0;
    // Text with its top-left corner at top_left; a text that would run past the
    // window's right edge is drawn ending at it.
    virtual void text(int window, QPoint top_left, const QString& text, const TextLook& look) = 0;
    // Window 4 at (0, 0), then window 3 at its offset, into window 9.
    virtual void compose() = 0;
    // Saves window 9 in the format of the path's extension; an empty text when it
    // was saved, else why not.
    virtual QString save(const QString& path) = 0;
};

}  // namespace chart
