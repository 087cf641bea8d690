// The chart's pictures: windows 4, 3 and 9 as images. Texts are DejaVu Sans at a
// pixel size, without smoothing, so that a chart is drawn the same everywhere.
#pragma once
#include "kasa/reports/chart/chart_state.h"
#include "kasa/reports/chart/chart_surface.h"

#include <QImage>
#include <QMap>

namespace chart {

class ImageSurface final : public ChartSurface {
public:
    ImageSurface();

    void set_geometry(QSize axis, QSize plot, QPoint plot_offset) override;
    void clear(int window, qint32 background) override;
    void set_visible(int window, bool visible) override;
    void point(int window, QPoint at, qint32 colour, int width) override;
    void line(int window, QPoint from, QPoint to, qint32 colour, int width) override;
    void box(int window, QPoint corner, QPoint opposite, qint32 colour) override;
    void text(int window, QPoint top_left, const QString& text, const TextLook& look) override;
    void compose() override;
    QString save(const QString& path) override;

    const QImage& image(int window) const;
    bool visible(int window) const { return visible_.value(window, false); }
    QPoint plot_offset() const { return plot_offset_; }

private:
    QImage* target(int window);

    QImage axis_, plot_, composed_;
    QPoint plot_offset_{40, 5};
    QMap<int, bool> visible_;
};

}  // namespace chart
