/*
 * Turns each drawing call into one line of text appended to calls, in the order the calls arrive,
 * and draws nothing. Points and colours go through two shared helpers, so they read the same in
 * every line. The wording is what recorded lists are compared with, so changing a pattern changes
 * every such list.
 */
#include "kasa/reports/chart/recording_surface.h"

namespace chart {

namespace {

QString at(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

}  // namespace

// Takes the lowest byte as red, as the image surface does: 16711680 gives "rgb(0,0,255)".
QString colour_text(qint32 colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour & 0xff).arg((colour >> 8) & 0xff).arg((colour >> 16) & 0xff);
}

void RecordingSurface::set_geometry(QSize axis, QSize plot, QPoint plot_offset)
{
    // The plot offset 40, 5 ends the line as "at (40,5)".
    calls << QStringLiteral("geometry 4 %1x%2 3 %3x%4 at %5")
                 .arg(axis.width())
                 .arg(axis.height())
                 .arg(plot.width())
                 .arg(plot.height())
                 .arg(at(plot_offset));
}

void RecordingSurface::clear(int window, qint32 background)
{
    calls << QStringLiteral("clear %1 %2").arg(window).arg(colour_text(background));
}

void RecordingSurface::set_visible(int window, bool visible)
{
    calls << (visible ? QStringLiteral("show %1") : QStringLiteral("hide %1")).arg(window);
}

void RecordingSurface::point(int window, QPoint p, qint32 colour, int width)
{
    calls << QStringLiteral("point %1 %2 %3 pen %4").arg(window).arg(at(p), colour_text(colour)).arg(width);
}

void RecordingSurface::line(int window, QPoint from, QPoint to, qint32 colour, int width)
{
    calls << QStringLiteral("line %1 %2-%3 %4 pen %5").arg(window).arg(at(from), at(to), colour_text(colour)).arg(width);
}

// Corners are noted as given, neither put in order nor cut to the window.
void RecordingSurface::box(int window, QPoint corner, QPoint opposite, qint32 colour)
{
    calls << QStringLiteral("box %1 %2-%3 %4").arg(window).arg(at(corner), at(opposite), colour_text(colour));
}

void RecordingSurface::text(int window, QPoint top_left, const QString& t, const TextLook& look)
{
    // An example is: text 4 (17,2) rgb(255,255,255) size 10 clear "abc". The text is filled in by
    // the last arg call, so a "%1" inside it stays as written.
    calls << QStringLiteral("text %1 %2 %3 size %4 %5 \"%6\"")
                 .arg(window)
                 .arg(at(top_left), colour_text(look.colour))
                 .arg(look.pixel_size)
                 .arg(look.opaque ? QStringLiteral("on ") + colour_text(look.background) : QStringLiteral("clear"), t);
}

void RecordingSurface::compose()
{
    calls << QStringLiteral("compose");
}

// The attempt is noted even when save_failure makes it answer with an error; no file is written.
QString RecordingSurface::save(const QString& path)
{
    calls << QStringLiteral("save ") + path;
    return save_failure;
}

}  // namespace chart
