/*
 * Draws the chart into three in-memory images and writes the composed one to a picture file.
 * Drawing calls find their image through target and do nothing for a window number it does not
 * know. Each call paints at once with a painter of its own, so later calls cover earlier ones.
 * compose copies the axis and plot images into the third, which is what save writes, so it has to
 * run after the last drawing and before save.
 */
#include "kasa/reports/chart/image_surface.h"

#include "common/io/files.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace chart {

namespace {

// The lowest byte is red, then green, then blue: 255 is pure red and 16711680 pure blue.
QColor colour_of(qint32 value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Qt accepts only pixel sizes above 0, hence the lower limit. Smoothing is off so that letters
// consist of full-colour pixels.
QFont chart_font(int pixel_size)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(pixel_size, 1));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A wide pen is centred on the pixel, not on its corner, so that a dot or a line
// of an odd width lies evenly around it.
QPointF centre(QPoint p)
{
    return QPointF(p) + QPointF(0.5, 0.5);
}

// The round cap is what makes a point drawn with a wide pen a round dot.
QPen chart_pen(qint32 colour, int width)
{
    return QPen(colour_of(colour), std::max(width, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

ImageSurface::ImageSurface()
{
    // Gives all three images a size at once, so that drawing works before a script sets its own
    // geometry.
    set_geometry(QSize(572, 363), QSize(522, 318), QPoint(40, 5));
}

QImage* ImageSurface::target(int window)
{
    switch (window) {
    case axis_window:
        return &axis_;
    case plot_window:
        return &plot_;
    case composition_window:
        return &composed_;
    default:
        return nullptr;
    }
}

// Unlike target, any number other than those of the axis and plot windows yields the composed
// image.
const QImage& ImageSurface::image(int window) const
{
    return window == axis_window ? axis_ : window == plot_window ? plot_ : composed_;
}

// An image whose size stays the same keeps its drawing. A new one has undefined pixels until clear
// fills it. The size is raised to at least 1x1, because a painter cannot open an empty image.
void ImageSurface::set_geometry(QSize axis, QSize plot, QPoint plot_offset)
{
    plot_offset_ = plot_offset;
    const auto sized = [](QImage& img, QSize s) {
        s = s.expandedTo(QSize(1, 1));
        if (img.size() != s)
            img = QImage(s, QImage::Format_RGB32);
    };
    sized(axis_, axis);
    sized(plot_, plot);
    sized(composed_, axis);
}

void ImageSurface::clear(int window, qint32 background)
{
    if (QImage* img = target(window))
        img->fill(colour_of(background));
}

void ImageSurface::set_visible(int window, bool visible)
{
    // Only remembered for visible(); a hidden window is still drawn on and composed.
    visible_[window] = visible;
}

void ImageSurface::point(int window, QPoint at, qint32 colour, int width)
{
    QImage* img = target(window);
    if (!img)
        return;
    // A thin dot is one pixel set directly, which needs its own bounds check; for wide dots the
    // painter clips at the edge.
    if (width <= 1) {
        if (img->rect().contains(at))
            img->setPixelColor(at, colour_of(colour));
        return;
    }
    QPainter p(img);
    p.setPen(chart_pen(colour, width));
    p.drawPoint(centre(at));
}

void ImageSurface::line(int window, QPoint from, QPoint to, qint32 colour, int width)
{
    QImage* img = target(window);
    if (!img)
        return;
    QPainter p(img);
    p.setPen(chart_pen(colour, width));
    if (width <= 1)
        p.drawLine(from, to);
    else
        p.drawLine(centre(from), centre(to));
}

void ImageSurface::box(int window, QPoint corner, QPoint opposite, qint32 colour)
{
    QImage* img = target(window);
    if (!img)
        return;
    // Both corners belong to the box, so (2,2) to (4,4) fills 3 x 3 pixels. A box wholly outside
    // the image leaves nothing to fill.
    const QRect r = QRect(corner, opposite).normalized().intersected(img->rect());
    if (r.isEmpty())
        return;
    QPainter p(img);
    p.fillRect(r, colour_of(colour));
}

void ImageSurface::text(int window, QPoint top_left, const QString& t, const TextLook& look)
{
    QImage* img = target(window);
    if (!img || t.isEmpty())
        return;
    QPainter p(img);
    const QFont f = chart_font(look.pixel_size);
    p.setFont(f);
    const QFontMetrics m(f);
    // A text that would run past the window's right edge (the last hour under the
    // chart's right end) ends at that edge.
    const int width = m.horizontalAdvance(t);
    // On an image 572 wide, a text of width 50 asked for at x = 540 starts at 522. A text wider
    // than the image starts at 0 and loses its right end.
    const QPoint at(qMax(0, qMin(top_left.x(), img->width() - width)), top_left.y());
    if (look.opaque)
        p.fillRect(QRect(at, QSize(width, m.height())), colour_of(look.background));
    p.setPen(colour_of(look.colour));
    // drawText expects the baseline, so the ascent is added to turn the top edge into it.
    p.drawText(QPoint(at.x(), at.y() + m.ascent()), t);
}

// The plot goes on last and covers the part of the axis image beneath it.
void ImageSurface::compose()
{
    QPainter p(&composed_);
    p.drawImage(QPoint(0, 0), axis_);
    p.drawImage(plot_offset_, plot_);
    visible_[composition_window] = false;
}

// The format is checked before the file is opened, so an unknown or absent extension touches
// nothing on disk. The suffix is put in lower case to match the names Qt lists.
QString ImageSurface::save(const QString& path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("no writer for the picture format \"%1\"").arg(QString::fromLatin1(format));
    // Writes to a temporary file that replaces the target only on commit, so a failed write leaves
    // an earlier picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, format);
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(90);
    if (!writer.write(composed_)) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!io::commit_save(file))
        return QStringLiteral("the picture could not be written whole");
    return {};
}

}  // namespace chart
