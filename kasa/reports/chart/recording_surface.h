// A drawing surface that writes down every call, one line each, with its window,
// pixels, colour, pen and text: the interpreter's behaviour as a list that tests
// compare.
#pragma once
#include "kasa/reports/chart/chart_surface.h"

#include <QStringList>

namespace chart {

// "rgb(255,0,0)" of a colour value.
QString colour_text(qint32 colour);

class RecordingSurface final : public ChartSurface {
public:
    void set_geometry(QSize axis, QSize plot, QPoint plot_offset) override;
    void clear(int window, qint32 background) override;
    void set_visible(int window, bool visible) override;
    void point(int window, QPoint at, qint32 colour, int width) override;
    void line(int window, QPoint from, QPoint to, qint32 colour, int width) override;
    void box(int window, QPoint corner, QPoint opposite, qint32 colour) override;
    void text(int window, QPoint top_left, const QString& text, const TextLook& look) override;
    void compose() override;
    QString save(const QString& path) override;

    QStringList calls;
    // What save answers (empty: saved).
    QString save_failure;
};

}  // namespace chart
